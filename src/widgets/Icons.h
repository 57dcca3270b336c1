#pragma once
// The program's pictures on buttons, frame-bar items and links: one set, at one size, one picture per
// kind of action (the table "Pictures" of the window conventions, README.md). Each picture is the
// desktop theme's icon of its name, or, where the theme has none, the style's own picture. Windows
// name a picture by the kind of what the button does (Icon), never by a picture of their own.
//
//   button->setIcon(widgets::icon(widgets::Icon::Mail));
//   button->setIconSize(widgets::iconSize());

#include <QtCore/QSize>
#include <QtGui/QIcon>
#include <QtWidgets/QStyle>

class QAbstractButton;
class QLabel;
class QWidget;

namespace widgets {

enum class Icon {
    // records and navigation
    New, Delete, Edit, Save, Cancel, First, Prior, Next, Last, Refresh,
    // the window and its outputs
    Exit, Print, Help, Info, Search, Filter, Excel, Export, Import, Send, Mail, Web, Map, Folder,
    ZoomIn, ZoomOut, ZoomFit, ZoomWidth,
    // what a button opens
    Settings, Document, Money, Statistics, List, Person, Clients, Articles, Calendar, Reminder, Check,
    Route, Copy, Backup, Password, Video, Remote, Yes, No,
};

QIcon icon(Icon picture);

// The one size of pictures on buttons and frame-bar items.
QSize iconSize();

// Where the desktop names no icon theme of its own (a bare window manager), the theme's pictures come
// from the Adwaita theme when it is installed; called once at start.
void setUpIconTheme();

// Sets the picture and the size on a button.
void setIcon(QAbstractButton* button, Icon picture);

// The mark beside a field that a filter narrows ("Cliente filtrato"): the filter's picture with its
// hint, hidden until a filter names the field, keeping its place while hidden so that setting or
// removing a filter moves nothing.
QLabel* makeFilterMark(const char* name, const QString& hint, QWidget* parent);

} // namespace widgets
