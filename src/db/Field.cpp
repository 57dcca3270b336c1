/*
 * Maps SQL declared types to field definitions, converts values into the form each field type
 * stores, and reads a record's value back as text, number, money, flag or date. A Field holds only
 * a dataset pointer and a column index, and def, value and setValue go to the dataset on every
 * call, so a Field sees whatever record the dataset is on when it is read. normalizeValue writes
 * dates as ISO text, date-times as yyyy-MM-dd HH:mm:ss and flags as 0/1, and asDate, asDateTime
 * and asBool parse those forms back.
 */
#include "db/Field.h"

#include "core/Format.h"
#include "db/Dataset.h"

#include <QtCore/QRegularExpression>

namespace db {

FieldDef makeField(const QString& name, FieldType type, int size)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    return def;
}

FieldDef fieldDefFromDeclaredType(const QString& name, const QString& declaredType)
{
    FieldDef def;
    def.name = name;
    // The checks run in order and the first match wins. DATETIME and TIMESTAMP come before DATE
    // and TIME, and a sized TEXT(n) comes before the plain CHAR/TEXT test that yields Memo.
    const QString t = declaredType.trimmed().toUpper();
    // "VARCHAR(40)" or "NVARCHAR (40)" give Text of size 40. "TEXT" without a length does not
    // match and falls through to Memo.
    static const QRegularExpression sized(QStringLiteral("^(?:N?VAR)?(?:TEXT|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)"));
    if (t.isEmpty()) {
        def.type = FieldType::Variant;
    } else if (const auto m = sized.match(t); m.hasMatch()) {
        def.type = FieldType::Text;
        def.size = m.captured(1).toInt();
    } else if (t.contains(QLatin1String("INT"))) {
        def.type = FieldType::Integer;
    } else if (t.startsWith(QLatin1String("CURRENCY")) || t.startsWith(QLatin1String("MONEY"))) {
        def.type = FieldType::Currency;
    } else if (t.startsWith(QLatin1String("BOOL"))) {
        def.type = FieldType::Boolean;
    } else if (t.startsWith(QLatin1String("DATETIME")) || t.startsWith(QLatin1String("TIMESTAMP"))) {
        def.type = FieldType::DateTime;
    } else if (t.startsWith(QLatin1String("DATE"))) {
        def.type = FieldType::Date;
    } else if (t.startsWith(QLatin1String("TIME"))) {
        def.type = FieldType::Time;
    } else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))
               || t.startsWith(QLatin1String("MEMO"))) {
        def.type = FieldType::Memo;
    } else if (t.contains(QLatin1String("BLOB"))) {
        def.type = FieldType::Blob;
    } else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))) {
        def.type = FieldType::Double;
    } else {
        def.type = FieldType::Variant;
    }
    return def;
}

// The texts a flag or a Boolean field reads as true: "T", "S", "True", "1".
static bool isTrueText(const QString& text)
{
    const QString s = text.trimmed().toUpper();
    return s == QLatin1String("T") || s == QLatin1String("S") || s == QLatin1String("TRUE") || s == QLatin1String("1");
}

// Only a string counts here, and blanks count as empty; a number 0 is not empty.
static bool isEmptyText(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

QVariant normalizeValue(FieldType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case FieldType::Integer:
        if (isEmptyText(value))
            return {};
        if (value.metaType().id() == QMetaType::QString) {
            bool ok = false;
            // " 42 " becomes the integer 42.
            const qlonglong n = value.toString().trimmed().toLongLong(&ok);
            return ok ? QVariant(n) : value;   // a wrong value is kept, and refused by the database
        }
        return QVariant(value.toLongLong());
    case FieldType::Double:
        if (isEmptyText(value))
            return {};
        if (value.metaType().id() == QMetaType::QString) {
            const auto n = core::fmt::parseNumber(value.toString());
            return n ? QVariant(*n) : value;
        }
        return QVariant(value.toDouble());
    case FieldType::Currency:
        if (isEmptyText(value))
            return {};
        if (value.metaType() == QMetaType::fromType<core::Money>())
            return value.value<core::Money>().toDouble();
        if (value.metaType().id() == QMetaType::QString) {
            const auto n = core::fmt::parseNumber(value.toString());
            return n ? QVariant(core::Money::fromDouble(*n).toDouble()) : value;
        }
        return core::Money::fromDb(value).toDouble();
    case FieldType::Boolean:
        // For a flag, blank text is null, and any other text is 1 only if it reads as true, so
        // "no" or "X" is stored as 0.
        if (value.metaType().id() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return {};
            return qlonglong(isTrueText(value.toString()));
        }
        return qlonglong(value.toBool() ? 1 : 0);
    case FieldType::Date:
        // A QDate or QDateTime becomes "2019-11-05", and an invalid one becomes null. Text is
        // passed through as it is, without being checked.
        if (value.metaType().id() == QMetaType::QDate || value.metaType().id() == QMetaType::QDateTime)
            return value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate)) : QVariant();
        if (isEmptyText(value))
            return {};
        return value;
    case FieldType::DateTime:
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (value.metaType().id() == QMetaType::QDate)
            return QString(value.toDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        if (isEmptyText(value))
            return {};
        return value;
    case FieldType::Time:
        if (value.metaType().id() == QMetaType::QTime)
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        if (isEmptyText(value))
            return {};
        return value;
    case FieldType::Text:
    case FieldType::Memo:
        // Text fields keep empty text as "" instead of null, and a number becomes its text.
        return value.toString();
    case FieldType::Blob:
    case FieldType::Variant:
        return value;
    }
    return value;
}

const FieldDef& Field::def() const
{
    return dataset_->fieldDef(index_);
}

QVariant Field::value() const
{
    return dataset_->currentValue(index_);
}

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return {};
    switch (type()) {
    case FieldType::Date:
        return core::fmt::date(asDate());
    case FieldType::Double:
    case FieldType::Currency:
        if (v.metaType().id() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    default:
        return v.toString();
    }
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::Double)
        return qint64(core::roundHalfAwayFromZero(v.toDouble(), 0));
    return v.toLongLong();
}

double Field::asDouble() const
{
    return value().toDouble();
}

core::Money Field::asMoney() const
{
    return core::Money::fromDb(value());
}

bool Field::asBool() const
{
    const QVariant v = value();
    // Text uses the same true-text rule as normalizeValue; any other value is true when toLongLong
    // is nonzero.
    if (v.metaType().id() == QMetaType::QString)
        return isTrueText(v.toString());
    return v.toLongLong() != 0;
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    // Only the first ten characters are parsed, so "2019-11-05 08:30:00" gives 5 Nov 2019. Null
    // gives "" and so an invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QDateTime Field::asDateTime() const
{
    const QString s = value().toString();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A value holding only a date, such as "2019-11-05", fails the full format and is read as that
    // date at 00:00.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
    return dt;
}

void Field::setValue(const QVariant& value) const
{
    dataset_->setCurrentValue(index_, value);
}

} // namespace db
