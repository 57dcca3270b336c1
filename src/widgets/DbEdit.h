#pragma once
// A one-line edit bound to a field: read-only while the dataset browses, it writes every change the
// user types into the record being edited. A text field's size limits the length; a key filter
// (KeyFilter) limits the keys.
//
//   auto* code = new widgets::DbEdit(this);
//   code->setObjectName(QStringLiteral("CodAgente"));
//   code->bind(&tb_Rivova, QStringLiteral("CodAgente"));
//   freqVisita->setValidator(widgets::KeyFilter::digits(freqVisita));

#include <QtWidgets/QLineEdit>
#include <functional>

namespace db {
class Dataset;
}

namespace widgets {

class FieldLink;

class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& fieldName);
    db::Dataset* dataset() const;
    QString fieldName() const;
    // How the value reads while it is not being edited (for example money as "€ 1.234,50"); while the
    // record is edited the plain text is shown, as it is typed.
    void setDisplayFormat(std::function<QString(const QVariant&)> format);

private:
    void show();
    FieldLink* link_;
    std::function<QString(const QVariant&)> displayFormat_;
};

} // namespace widgets
