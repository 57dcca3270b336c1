#include "widgets/DbEdit.h"

#include "widgets/FieldLink.h"
#include "widgets/FieldText.h"

namespace widgets {

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent),
      link_(new FieldLink(this, [this] { show(); },
                          [this](bool editable) {
                              setReadOnly(!editable);
                              if (displayFormat_)
                                  show();
                          }))
{
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const db::FieldDef* def = link_->fieldDef())
            link_->write(fieldValueFromText(def->type, text));
    });
}

void DbEdit::bind(db::Dataset* dataset, const QString& fieldName)
{
    link_->bind(dataset, fieldName);
}

db::Dataset* DbEdit::dataset() const
{
    return link_->dataset();
}

QString DbEdit::fieldName() const
{
    return link_->fieldName();
}

void DbEdit::show()
{
    const db::FieldDef* def = link_->fieldDef();
    if (def && def->type == db::FieldType::Text && def->size > 0)
        setMaxLength(def->size);
    if (!def)
        setText(QString());
    else if (displayFormat_ && isReadOnly())
        setText(displayFormat_(link_->value()));
    else
        setText(fieldText(def->type, link_->value()));
}

void DbEdit::setDisplayFormat(std::function<QString(const QVariant&)> format)
{
    displayFormat_ = std::move(format);
    show();
}

} // namespace widgets
