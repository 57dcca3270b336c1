/*
 * Shows a bound field as text and writes what the user types back through FieldLink, converted to
 * the field's type. show() picks the text: the display format while read-only, the edit format
 * while editable, else the plain field text; the editable callback re-runs it when a format is
 * set, since the text depends on the read-only state.
 */
#include "widgets/DbEdit.h"

#include "widgets/FieldLink.h"
#include "widgets/FormGrid.h"
#include "widgets/KeyFilter.h"
#include "widgets/ReadOnlyLook.h"

namespace widgets {

namespace {
// Text fields up to this size get an edit as wide as their content.
constexpr int kShortField = 16;
}

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent),
      link_(new FieldLink(this, [this] { show(); },
                          [this](bool editable) {
                              setReadOnly(!editable);
                              showReadOnly(this, !editable);
                              if (displayFormat_ || editFormat_)
                                  show();
                          }))
{
    setReadOnly(true);
    showReadOnly(this, true);
    // textEdited comes only from the user's typing, so the text set by show() is never written
    // back.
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
    if (def && def->type == db::FieldType::Text && def->size > 0) {
        setMaxLength(def->size);
        // The width is fitted at most once, on the first show of a sized text field; widthSet_
        // turns true even for a longer field.
        if (!widthSet_ && def->size <= kShortField)
            fitWidthToChars(this, def->size);
        widthSet_ = true;
    }
    if (!def)
        setText(QString());
    else if (displayFormat_ && isReadOnly())
        setText(displayFormat_(link_->value()));
    else if (editFormat_ && !isReadOnly())
        setText(editFormat_(link_->value()));
    else
        setText(fieldText(def->type, link_->value()));
}

void DbEdit::setDisplayFormat(std::function<QString(const QVariant&)> format)
{
    displayFormat_ = std::move(format);
    show();
}

void DbEdit::setEditFormat(std::function<QString(const QVariant&)> format)
{
    editFormat_ = std::move(format);
    show();
}

void DbEdit::setNumberStyle(NumberStyle style, int decimals)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A validator already set, as by KeyFilter::digits, is kept.
    if (!validator())
        setValidator(new KeyFilter(QStringLiteral("0123456789,-"), this));
    setDisplayFormat(numberFormat(style, decimals));
}

} // namespace widgets
