/*
 * Shows the picture file named by the bound field's trimmed path, scaled into the label with its
 * proportions kept. show() reloads the file only when the path changes, and resizeEvent rescales
 * the pixmap already loaded without reading the file again.
 */
#include "widgets/DbPicture.h"

#include "widgets/FieldLink.h"

namespace widgets {

DbPicture::DbPicture(QWidget* parent) : QLabel(parent), link_(new FieldLink(this, [this] { show(); }, nullptr))
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
}

void DbPicture::bind(db::Dataset* dataset, const QString& fieldName)
{
    link_->bind(dataset, fieldName);
}

void DbPicture::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showScaled();
}

void DbPicture::show()
{
    const QString path = link_->value().toString().trimmed();
    if (path == path_)
        return;
    path_ = path;
    picture_ = path.isEmpty() ? QPixmap() : QPixmap(path);
    showScaled();
}

void DbPicture::showScaled()
{
    // A null pixmap, from an empty path or an unreadable file, clears the label.
    if (picture_.isNull()) {
        clear();
        return;
    }
    setPixmap(picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace widgets
