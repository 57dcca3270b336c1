#include "widgets/Icons.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace widgets {

namespace {

struct Picture {
    const char* themeName;
    QStyle::StandardPixmap fallback;
};

Picture pictureOf(Icon picture)
{
    switch (picture) {
    case Icon::New: return {"document-new", QStyle::SP_FileIcon};
    case Icon::Delete: return {"edit-delete", QStyle::SP_TrashIcon};
    case Icon::Edit: return {"document-properties", QStyle::SP_FileDialogDetailedView};
    case Icon::Save: return {"document-save", QStyle::SP_DialogApplyButton};
    case Icon::Cancel: return {"edit-undo", QStyle::SP_DialogCancelButton};
    case Icon::First: return {"go-first", QStyle::SP_MediaSkipBackward};
    case Icon::Prior: return {"go-previous", QStyle::SP_MediaSeekBackward};
    case Icon::Next: return {"go-next", QStyle::SP_MediaSeekForward};
    case Icon::Last: return {"go-last", QStyle::SP_MediaSkipForward};
    case Icon::Refresh: return {"view-refresh", QStyle::SP_BrowserReload};
    case Icon::Exit: return {"application-exit", QStyle::SP_DialogCloseButton};
    case Icon::Print: return {"document-print", QStyle::SP_FileDialogContentsView};
    case Icon::Help: return {"help-browser", QStyle::SP_DialogHelpButton};
    case Icon::Search: return {"edit-find", QStyle::SP_FileDialogContentsView};
    case Icon::Map: return {"applications-internet", QStyle::SP_DriveNetIcon};
    case Icon::Excel: return {"x-office-spreadsheet", QStyle::SP_FileDialogListView};
    case Icon::Mail: return {"mail-message-new", QStyle::SP_FileDialogContentsView};
    case Icon::Web: return {"web-browser", QStyle::SP_DriveNetIcon};
    case Icon::Info: return {"dialog-information", QStyle::SP_MessageBoxInformation};
    case Icon::Folder: return {"folder-open", QStyle::SP_DirOpenIcon};
    case Icon::ZoomIn: return {"zoom-in", QStyle::SP_ArrowUp};
    case Icon::ZoomOut: return {"zoom-out", QStyle::SP_ArrowDown};
    case Icon::ZoomFit: return {"zoom-fit-best", QStyle::SP_TitleBarMaxButton};
    case Icon::ZoomWidth: return {"zoom-original", QStyle::SP_TitleBarNormalButton};
    case Icon::Settings: return {"preferences-system", QStyle::SP_ComputerIcon};
    }
    return {"", QStyle::SP_FileIcon};
}

// The theme's icon of the same meaning as a standard picture (empty: the style's own).
const char* themeNameOf(QStyle::StandardPixmap picture)
{
    switch (picture) {
    case QStyle::SP_FileIcon: return "document-new";
    case QStyle::SP_FileDialogListView: return "emblem-documents";
    case QStyle::SP_FileDialogContentsView: return "x-office-document";
    case QStyle::SP_FileDialogDetailedView: return "x-office-address-book";
    case QStyle::SP_FileDialogInfoView: return "dialog-information";
    case QStyle::SP_MessageBoxInformation: return "dialog-information";
    case QStyle::SP_DriveNetIcon: return "applications-internet";
    case QStyle::SP_DirHomeIcon: return "go-home";
    case QStyle::SP_DirOpenIcon: return "folder-open";
    case QStyle::SP_DriveHDIcon: return "drive-harddisk";
    case QStyle::SP_ComputerIcon: return "preferences-system";
    case QStyle::SP_TrashIcon: return "user-trash";
    case QStyle::SP_DialogSaveButton: return "document-save";
    case QStyle::SP_DialogHelpButton: return "help-browser";
    case QStyle::SP_DialogCloseButton: return "window-close";
    case QStyle::SP_BrowserReload: return "view-refresh";
    case QStyle::SP_MediaSkipBackward: return "go-first";
    case QStyle::SP_MediaSeekBackward: return "go-previous";
    case QStyle::SP_MediaSeekForward: return "go-next";
    case QStyle::SP_MediaSkipForward: return "go-last";
    case QStyle::SP_ArrowUp: return "go-up";
    case QStyle::SP_ArrowDown: return "go-down";
    case QStyle::SP_ArrowRight: return "go-next";
    default: return "";
    }
}

QIcon themed(const char* name, QStyle::StandardPixmap fallback)
{
    const QIcon own = QApplication::style()->standardIcon(fallback);
    if (!*name)
        return own;
    return QIcon::fromTheme(QString::fromUtf8(name), own);
}

} // namespace

QIcon icon(Icon picture)
{
    const Picture p = pictureOf(picture);
    return themed(p.themeName, p.fallback);
}

QIcon standardIcon(QStyle::StandardPixmap picture)
{
    return themed(themeNameOf(picture), picture);
}

void setUpIconTheme()
{
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

QSize iconSize()
{
    return {24, 24};
}

void setIcon(QAbstractButton* button, Icon picture)
{
    button->setIcon(icon(picture));
    button->setIconSize(iconSize());
}

void setIcon(QAbstractButton* button, QStyle::StandardPixmap picture)
{
    button->setIcon(standardIcon(picture));
    button->setIconSize(iconSize());
}

} // namespace widgets
