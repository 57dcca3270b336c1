#pragma once
// The incremental search box of a grid: bound to a dataset and a field, every typed text moves the
// dataset to the first row (in the view's order) whose field starts with it, without regard to case.
//
//   auto* search = new widgets::DbSearchBox(this);
//   search->bind(&articoli, QStringLiteral("Descrizione"));

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>

namespace db {
class Dataset;
}

namespace widgets {

class DbSearchBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DbSearchBox(QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& fieldName);
    void setFieldName(const QString& fieldName) { fieldName_ = fieldName; }
    QString fieldName() const { return fieldName_; }
    // Whether the last text typed was found.
    bool found() const { return found_; }

private:
    void search(const QString& text);

    QPointer<db::Dataset> dataset_;
    QString fieldName_;
    bool found_ = false;
};

} // namespace widgets
