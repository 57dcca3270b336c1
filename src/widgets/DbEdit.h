#pragma once
// A one-line edit bound to a field: read-only while the dataset browses (and looking so, see
// ReadOnlyLook.h), it writes every change the user types into the record being edited. A text field's
// size limits the length; a short text field (a CAP, a province, a code) makes the edit as wide as that
// many characters. A key filter (KeyFilter) limits the keys.
//
//   auto* code = new widgets::DbEdit(this);
//   code->setObjectName(QStringLiteral("CodAgente"));
//   code->bind(&tb_Rivova, QStringLiteral("CodAgente"));
//   freqVisita->setValidator(widgets::KeyFilter::digits(freqVisita));
//   budget->setNumberStyle(widgets::NumberStyle::Money);      // "€ 45.000,00", typed as "45000"

#include "widgets/FieldText.h"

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
    // A money, percent or number field: its display format (FieldText.h), aligned right, and, unless a
    // key filter is set already, only digits, the comma and the minus sign typed.
    void setNumberStyle(NumberStyle style, int decimals = 2);
    // How the value reads when the record starts being edited (for example a price with its decimals,
    // "1,20"); what the user then types is kept as typed. Without it the plain text is shown.
    void setEditFormat(std::function<QString(const QVariant&)> format);

private:
    void show();
    FieldLink* link_;
    std::function<QString(const QVariant&)> displayFormat_;
    std::function<QString(const QVariant&)> editFormat_;
    bool widthSet_ = false;
};

} // namespace widgets
