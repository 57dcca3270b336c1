#pragma once
// The program's pictures on buttons, frame-bar items and links: one set, at one size. Each picture is
// the desktop theme's icon of its name, or, where the theme has none, the style's own picture. Windows
// name a picture by what it does (Icon) or, in the frames, by the style's standard picture, which maps
// to the theme's icon of the same meaning.
//
//   button->setIcon(widgets::icon(widgets::Icon::Mail));
//   button->setIconSize(widgets::iconSize());

#include <QtCore/QSize>
#include <QtGui/QIcon>
#include <QtWidgets/QStyle>

class QAbstractButton;

namespace widgets {

enum class Icon {
    New, Delete, Edit, Save, Cancel, First, Prior, Next, Last, Refresh,
    Exit, Print, Help, Search, Map, Excel, Mail, Web, Info, Folder,
    ZoomIn, ZoomOut, ZoomFit, ZoomWidth, Settings,
};

QIcon icon(Icon picture);
QIcon standardIcon(QStyle::StandardPixmap picture);

// The one size of pictures on buttons and frame-bar items.
QSize iconSize();

// Where the desktop names no icon theme of its own (a bare window manager), the theme's pictures come
// from the Adwaita theme when it is installed; called once at start.
void setUpIconTheme();

// Sets the picture and the size on a button.
void setIcon(QAbstractButton* button, Icon picture);
void setIcon(QAbstractButton* button, QStyle::StandardPixmap picture);

} // namespace widgets
