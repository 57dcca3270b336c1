#pragma once
// A time of day bound to a date-time field, shown and typed as hours and minutes; an empty field
// shows an empty box. Disabled while the dataset browses. Typing keeps the date part of the stored
// value.

#include <QtWidgets/QTimeEdit>

namespace db {
class Dataset;
}
namespace widgets {
class FieldLink;
}

namespace visits {

class DbTime : public QTimeEdit {
    Q_OBJECT
public:
    explicit DbTime(QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& fieldName);

private:
    void show();
    widgets::FieldLink* link_;
    bool showing_ = false;
};

} // namespace visits
