#pragma once
// A multi-line text bound to a memo or text field; read-only while the dataset browses.

#include <QtWidgets/QPlainTextEdit>

namespace db {
class Dataset;
}

namespace widgets {

class FieldLink;

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& fieldName);
    db::Dataset* dataset() const;
    QString fieldName() const;

private:
    void show();
    FieldLink* link_;
    bool showing_ = false;
};

} // namespace widgets
