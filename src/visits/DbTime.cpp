/*
 * Shows a FieldLink-bound date-time field as an hours:minutes editor. The link calls show() to
 * display the field and enables the editor only while the field can be edited. During show() the
 * showing_ flag is set, so the timeChanged handler does not write the displayed value back to the
 * field.
 */
#include "visits/DbTime.h"

#include "widgets/FieldLink.h"

#include <QtCore/QDateTime>

namespace visits {

namespace {

// The lowest time stands for an empty field.
const QTime emptyTime(0, 0);
// This date is used for the date part when the field holds no valid date-time.
const QDate timeOnlyDate(1899, 12, 30);

} // namespace

DbTime::DbTime(QWidget* parent)
    : QTimeEdit(parent),
      link_(new widgets::FieldLink(this, [this] { show(); }, [this](bool editable) { setEnabled(editable); }))
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setEnabled(false);
    connect(this, &QTimeEdit::timeChanged, this, [this](const QTime& t) {
        // Writes happen only for user typing on a bound field. Changes made by show() are ignored.
        if (showing_ || !link_->fieldDef())
            return;
        const QDateTime stored = link_->field().asDateTime();
        // The stored date is kept and only hours and minutes are replaced, so seconds are always
        // dropped.
        link_->write(QDateTime(stored.isValid() ? stored.date() : timeOnlyDate, QTime(t.hour(), t.minute())));
    });
}

void DbTime::bind(db::Dataset* dataset, const QString& fieldName)
{
    link_->bind(dataset, fieldName);
}

void DbTime::show()
{
    const QDateTime value = link_->fieldDef() && !link_->value().isNull() ? link_->field().asDateTime() : QDateTime();
    showing_ = true;
    // A null or unbound field shows 00:00.
    setTime(value.isValid() ? value.time() : emptyTime);
    showing_ = false;
}

} // namespace visits
