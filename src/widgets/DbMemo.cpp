/*
 * A plain-text editor tied to one field through a FieldLink: the field's text is shown when the
 * link calls back, and each edit is written straight into the record.
 */
#include "widgets/DbMemo.h"

#include "widgets/FieldLink.h"
#include "widgets/ReadOnlyLook.h"

namespace widgets {

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent),
      link_(new FieldLink(this, [this] { show(); },
                          [this](bool editable) {
                              setReadOnly(!editable);
                              showReadOnly(this, !editable);
                          }))
{
    setReadOnly(true);
    showReadOnly(this, true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Skipped while show() fills the box, so text read from the field is not written back.
        if (!showing_)
            link_->write(toPlainText());
    });
}

void DbMemo::bind(db::Dataset* dataset, const QString& fieldName)
{
    link_->bind(dataset, fieldName);
}

db::Dataset* DbMemo::dataset() const
{
    return link_->dataset();
}

QString DbMemo::fieldName() const
{
    return link_->fieldName();
}

void DbMemo::show()
{
    const QString text = link_->value().toString();
    // Equal text is left alone, keeping the cursor and undo history that setPlainText would reset.
    if (text == toPlainText())
        return;
    showing_ = true;
    setPlainText(text);
    showing_ = false;
}

} // namespace widgets
