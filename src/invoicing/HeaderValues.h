#pragma once
// How the invoice checks read a value of a header: a value is missing when it is null or blank, a key
// also when it is 0; a date may come as a date or as 'YYYY-MM-DD...' text.

#include <QtCore/QDate>
#include <QtCore/QVariant>

namespace invoicing {

inline bool valueMissing(const QVariant& v)
{
    return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty();
}

inline bool keyMissing(const QVariant& v)
{
    return valueMissing(v) || v.toLongLong() == 0;
}

inline QDate headerDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace invoicing
