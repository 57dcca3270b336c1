/*
 * Sizes and places top-level windows inside a screen's free area. fitWindow and placeAt first
 * resize through fittedSize: it takes the size set with resize() or else the size hint, grows it
 * to the minimum sizes and the title width, then clips it to the area less the frame and to the
 * maximum size. They then build the outer rectangle with outerGeometry, centre it or offset it,
 * push it inside with keptInside, and move the window there. The frame is measured from the real
 * geometry once the window shows with one, and estimated otherwise. Resizing comes before
 * outerGeometry because that function reads the new size.
 */
#include "platform/WindowFit.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace platform {

namespace {

// The window manager's picture and buttons beside a title, and some air.
constexpr int kTitleDecoration = 140;

bool hasRealFrame(const QWidget& window)
{
    // A window that is hidden, or shown with its frame equal to its geometry, is treated as having
    // no known frame, so estimatedFrame is used.
    return window.isVisible() && window.frameGeometry() != window.geometry();
}

QMargins frameOf(const QWidget& window)
{
    if (!hasRealFrame(window))
        return estimatedFrame();
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Moves `outer` the least so that it lies inside `area` (its top-left corner wins when it cannot).
QRect keptInside(QRect outer, const QRect& area)
{
    // The right and bottom edges are pulled in first, then the left and top ones, so a rectangle
    // larger than the area ends with its top-left edge on the area. Example: area 0..99, width 150
    // at x=20: moveRight puts it at -50..99, then moveLeft puts it at 0..149.
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return outer;
}

QSize fittedSize(QWidget& window, const QRect& area)
{
    const QMargins frame = frameOf(window);
    const QSize room = area.size().shrunkBy(frame);
    // WA_Resized is set once resize() has been called on the window.
    QSize wanted = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    if (!wanted.isValid())
        wanted = window.size();
    wanted = wanted.expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
    wanted.setWidth(qMax(wanted.width(), titleWidth(window)));
    // The bounds are applied after the minimum sizes, so the room on screen wins over the
    // minimums.
    return wanted.boundedTo(room).boundedTo(window.maximumSize());
}

// move() places a window's frame, also before it shows (the window manager then puts the frame there).
void moveOuterTo(QWidget& window, const QRect& outer)
{
    window.move(outer.topLeft());
}

} // namespace

int titleWidth(const QWidget& window)
{
    if (window.windowTitle().isEmpty())
        return 0;
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleDecoration;
}

QMargins estimatedFrame()
{
    // A title bar and thin borders, as the common window managers draw them.
    return {4, 30, 4, 4};
}

QRect availableArea(const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed rectangle is used.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 728);
}

QRect outerGeometry(const QWidget& window)
{
    if (hasRealFrame(window))
        return window.frameGeometry();
    return {window.pos(), window.size().grownBy(estimatedFrame())};
}

void fitWindow(QWidget& window, const QWidget* owner, const QRect& area)
{
    // WA_Moved is read before resize, so only a move() made before this call keeps the position.
    const bool placed = window.testAttribute(Qt::WA_Moved);
    window.resize(fittedSize(window, area));
    QRect outer = outerGeometry(window);
    if (!placed) {
        const QWidget* host = owner ? owner->window() : nullptr;
        const QPoint centre = host && host->isVisible() ? host->frameGeometry().center() : area.center();
        outer.moveCenter(centre);
    }
    moveOuterTo(window, keptInside(outer, area));
}

void fitWindow(QWidget& window, const QWidget* owner)
{
    fitWindow(window, owner, availableArea(owner));
}

void placeAt(QWidget& window, QPoint offset, const QRect& area)
{
    window.resize(fittedSize(window, area));
    QRect outer = outerGeometry(window);
    outer.moveTopLeft(area.topLeft() + offset);
    moveOuterTo(window, keptInside(outer, area));
}

} // namespace platform
