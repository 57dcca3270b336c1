#pragma once
// A picture box bound to a text field that holds the full path of a picture file (files attached to
// master data are linked by path, never copied). It shows the picture scaled into the box, keeping
// its proportions; an empty path or a file that cannot be read shows an empty box. It never writes
// the field: the window stores a chosen path in it.

#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

namespace db {
class Dataset;
}

namespace widgets {

class FieldLink;

class DbPicture : public QLabel {
    Q_OBJECT
public:
    explicit DbPicture(QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& fieldName);
    QString path() const { return path_; }
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void show();
    void showScaled();

    FieldLink* link_;
    QString path_;
    QPixmap picture_;
};

} // namespace widgets
