#include "widgets/FieldText.h"

#include "core/Format.h"

namespace widgets {

QString fieldText(db::FieldType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case db::FieldType::Double:
    case db::FieldType::Currency: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) : value.toString();
    }
    case db::FieldType::Date: {
        const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return d.isValid() ? core::fmt::date(d) : value.toString();
    }
    default:
        return value.toString();
    }
}

QVariant fieldValueFromText(db::FieldType type, const QString& text)
{
    if (type == db::FieldType::Date) {
        const QDate d = core::fmt::parseDate(text);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    return text;
}

} // namespace widgets
