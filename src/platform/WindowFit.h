#pragma once
// How a window takes its place on the screen: as large as it wants to be (the size it gave itself with
// resize(), else its size hint), never smaller than its layout needs, never larger than the free area
// of the screen its owner is on (the screen less its panels) less the frame the window manager adds,
// wide enough to show its title whole, and centred on its owner's window. A window placed on purpose (move() before it shows) keeps its
// place, only pushed back inside the area.
//
//   auto* dialog = new QDialog(owner);
//   dialog->resize(900, 640);              // the size the window prefers
//   platform::fitWindow(*dialog, owner);    // fits it to the screen before it shows
//
// Windows opened through the window registry are fitted by the registry; a window shown otherwise calls
// fitWindow itself before it shows.

#include <QtCore/QMargins>
#include <QtCore/QRect>

class QWidget;

namespace platform {

// The frame (title bar and borders) the window manager adds around a window that has not shown yet.
QMargins estimatedFrame();

// The width a window needs to show its title whole beside the window manager's picture and buttons
// (0 without a title).
int titleWidth(const QWidget& window);

// The free area of the screen `owner` is on (the primary screen without one).
QRect availableArea(const QWidget* owner);

// Sizes and places `window` in `area` as said above.
void fitWindow(QWidget& window, const QWidget* owner, const QRect& area);
void fitWindow(QWidget& window, const QWidget* owner);

// Puts the window's top-left corner at `offset` from the area's corner, then fits it in the area.
void placeAt(QWidget& window, QPoint offset, const QRect& area);

// The outer rectangle the window will take, frame included (estimated while it has not shown).
QRect outerGeometry(const QWidget& window);

} // namespace platform
