/*
 * Gives every kind of action one picture: pictureOf maps each Icon to a desktop theme name, an
 * optional second theme name and a style picture, and themed asks the theme with the style picture
 * as its fallback. icon wraps the chosen picture in FadedWhenDisabled, so the disabled state is
 * always the normal picture drawn at a third of its opacity rather than the style's greying.
 * setIcon and makeFilterMark build on icon and on the one size from iconSize, so every button and
 * filter mark shares that size. setUpIconTheme only names the theme that lookups fall back to, and
 * so it must run before pictures are made.
 */
#include "widgets/Icons.h"

#include <QtGui/QIconEngine>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace widgets {

namespace {

// One row of the picture table: the theme name asked first and the style's picture used when the
// theme has none. An empty themeName skips the theme entirely.
struct Picture {
    const char* themeName;
    QStyle::StandardPixmap fallback;
    const char* otherThemeName = "";   // tried when the theme has no icon of the first name
};

// The table "Pictures" of the window conventions (README.md): keep the two in step.
Picture pictureOf(Icon picture)
{
    // Every enumerator of Icon has its case, so the final return is reached only by a value
    // outside the enumerators, such as an integer cast to Icon.
    switch (picture) {
    case Icon::New: return {"document-new", QStyle::SP_FileIcon};
    case Icon::Delete: return {"edit-delete", QStyle::SP_TrashIcon};
    case Icon::Edit: return {"document-properties", QStyle::SP_FileDialogDetailedView};
    case Icon::Save: return {"document-save", QStyle::SP_DialogSaveButton};
    case Icon::Cancel: return {"edit-undo", QStyle::SP_DialogCancelButton};
    case Icon::First: return {"go-first", QStyle::SP_MediaSkipBackward};
    case Icon::Prior: return {"go-previous", QStyle::SP_MediaSeekBackward};
    case Icon::Next: return {"go-next", QStyle::SP_MediaSeekForward};
    case Icon::Last: return {"go-last", QStyle::SP_MediaSkipForward};
    case Icon::Refresh: return {"view-refresh", QStyle::SP_BrowserReload};
    case Icon::Exit: return {"application-exit", QStyle::SP_DialogCloseButton};
    case Icon::Print: return {"document-print", QStyle::SP_FileDialogContentsView};
    case Icon::Help: return {"help-browser", QStyle::SP_DialogHelpButton};
    // With an empty theme name, themed returns the style's information picture directly and the
    // theme is never asked.
    case Icon::Info: return {"", QStyle::SP_MessageBoxInformation};   // the theme's is a light bulb
    case Icon::Search: return {"edit-find", QStyle::SP_FileDialogContentsView};
    // The only row with a second theme name, which gives a three-step chain: view-filter, then
    // system-search, then the style's list picture.
    case Icon::Filter: return {"view-filter", QStyle::SP_FileDialogListView, "system-search"};
    case Icon::Excel: return {"x-office-spreadsheet", QStyle::SP_FileDialogListView};
    case Icon::Export: return {"document-send", QStyle::SP_ArrowUp};
    case Icon::Import: return {"document-open", QStyle::SP_ArrowDown};
    case Icon::Send: return {"folder-remote", QStyle::SP_DriveNetIcon};
    case Icon::Mail: return {"mail-message-new", QStyle::SP_FileDialogContentsView};
    case Icon::Web: return {"web-browser", QStyle::SP_DriveNetIcon};
    case Icon::Map: return {"applications-internet", QStyle::SP_DriveNetIcon};
    case Icon::Folder: return {"folder-open", QStyle::SP_DirOpenIcon};
    case Icon::ZoomIn: return {"zoom-in", QStyle::SP_ArrowUp};
    case Icon::ZoomOut: return {"zoom-out", QStyle::SP_ArrowDown};
    case Icon::ZoomFit: return {"zoom-fit-best", QStyle::SP_TitleBarMaxButton};
    case Icon::ZoomWidth: return {"zoom-original", QStyle::SP_TitleBarNormalButton};
    case Icon::Settings: return {"preferences-system", QStyle::SP_ComputerIcon};
    case Icon::Document: return {"x-office-document", QStyle::SP_FileIcon};
    case Icon::Money: return {"accessories-calculator", QStyle::SP_FileDialogDetailedView};
    case Icon::Statistics: return {"x-office-presentation", QStyle::SP_FileDialogContentsView};
    case Icon::List: return {"accessories-dictionary", QStyle::SP_FileDialogListView};
    case Icon::Person: return {"user-info", QStyle::SP_FileDialogInfoView};
    case Icon::Clients: return {"system-users", QStyle::SP_DirHomeIcon};
    case Icon::Articles: return {"package-x-generic", QStyle::SP_DriveFDIcon};
    case Icon::Calendar: return {"x-office-calendar", QStyle::SP_FileDialogDetailedView};
    case Icon::Reminder: return {"appointment-soon", QStyle::SP_MessageBoxWarning};
    case Icon::Check: return {"emblem-default", QStyle::SP_DialogApplyButton};
    case Icon::Route: return {"go-jump", QStyle::SP_ArrowRight};
    case Icon::Copy: return {"edit-copy", QStyle::SP_FileDialogNewFolder};
    case Icon::Backup: return {"drive-harddisk", QStyle::SP_DriveHDIcon};
    case Icon::Password: return {"dialog-password", QStyle::SP_DialogYesButton};
    case Icon::Video: return {"media-playback-start", QStyle::SP_MediaPlay};
    case Icon::Remote: return {"preferences-desktop-remote-desktop", QStyle::SP_ComputerIcon};
    // Shares its theme name with Check, so on a theme that has emblem-default both show the same
    // picture; they differ only in their style fallbacks.
    case Icon::Yes: return {"emblem-default", QStyle::SP_DialogYesButton};
    case Icon::No: return {"process-stop", QStyle::SP_DialogNoButton};
    }
    return {"", QStyle::SP_FileIcon};
}

// A disabled button's picture is the picture faded to a third, so that a button that cannot act never
// looks like one that can (the theme's grey arrows look alike in both states when the style only greys
// them further).
class FadedWhenDisabled final : public QIconEngine {
public:
    // Takes the icon by value and keeps it; every mode and size request is answered from that one
    // icon.
    explicit FadedWhenDisabled(QIcon icon) : icon_(std::move(icon)) {}

    // Non-disabled modes pass straight to the wrapped icon. The disabled mode draws the Normal
    // picture with the painter's current opacity multiplied by 0.3: at 1.0 it becomes 0.3, and at
    // 0.5 it becomes 0.15.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Disabled) {
            icon_.paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        const qreal opacity = painter->opacity();
        painter->setOpacity(opacity * kDisabledOpacity);
        icon_.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, state);
        // Restores the caller's opacity so that whatever the painter draws next is not faded.
        painter->setOpacity(opacity);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // The size asked is in device pixels, so at scale 2 a request of 48×48 becomes a logical 24×24
    // before it is passed to the wrapped icon. At scale 1 or below, the size is kept as it is.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const QSize logical = scale > 1.0 ? size / scale : size;   // the size asked is in device pixels
        if (mode != QIcon::Disabled)
            return icon_.pixmap(logical, scale, mode, state);
        const QPixmap normal = icon_.pixmap(logical, scale, QIcon::Normal, state);
        // The faded copy takes the normal pixmap's size and device pixel ratio, so it is shown at
        // the same logical size. It is filled transparent first because a new pixmap's contents
        // are undefined.
        QPixmap faded(normal.size());
        faded.setDevicePixelRatio(normal.devicePixelRatio());
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.setOpacity(kDisabledOpacity);
        painter.drawPixmap(0, 0, normal);
        return faded;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon_.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon_.availableSizes(mode, state); }
    QString iconName() override { return icon_.name(); }
    bool isNull() override { return icon_.isNull(); }
    // Each clone wraps its own copy of the icon, so a copied QIcon that detaches gets a separate
    // engine.
    QIconEngine* clone() const override { return new FadedWhenDisabled(icon_); }

private:
    static constexpr qreal kDisabledOpacity = 0.3;
    QIcon icon_;
};

// An empty name returns the style's picture. Otherwise QIcon::fromTheme returns the theme's icon,
// or the style's picture when neither the theme nor its fallback theme has that name.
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
    // With a second name, the fallback of the first theme lookup is itself a theme lookup of the
    // second name, which in turn falls back to the style picture.
    const QIcon chosen = *p.otherThemeName ? QIcon::fromTheme(QString::fromLatin1(p.themeName), themed(p.otherThemeName, p.fallback))
                                           : themed(p.themeName, p.fallback);
    // The QIcon takes ownership of the new engine.
    return QIcon(new FadedWhenDisabled(chosen));
}

void setUpIconTheme()
{
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

QSize iconSize()
{
    // Logical pixels; on a scaled screen, the engine above receives the size in device pixels and
    // converts it back.
    return {24, 24};
}

void setIcon(QAbstractButton* button, Icon picture)
{
    button->setIcon(icon(picture));
    button->setIconSize(iconSize());
}

// The label holds a pixmap rendered once at iconSize, so it does not follow later theme changes.
// It belongs to parent, or to the caller when parent is null.
QLabel* makeFilterMark(const char* name, const QString& hint, QWidget* parent)
{
    auto* mark = new QLabel(parent);
    mark->setObjectName(QString::fromUtf8(name));
    mark->setToolTip(hint);
    mark->setPixmap(icon(Icon::Filter).pixmap(iconSize()));
    QSizePolicy policy = mark->sizePolicy();
    // Keeps the label's room in the layout while it is hidden, so showing or hiding it moves no
    // neighbour.
    policy.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(policy);
    mark->hide();
    return mark;
}

} // namespace widgets
