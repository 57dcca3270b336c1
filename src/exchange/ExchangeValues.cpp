/*
 * Turns database values into the texts of the order exchange files. valueText picks one helper by
 * the kind, and each helper maps null input, failed conversions and unparsable text to a fixed
 * text ("--", "0", "00:00:00"), so no field ever comes out empty. Text values pass through
 * xmlCharacters before the blank test.
 */
#include "exchange/ExchangeValues.h"

#include "core/Format.h"
#include "orders/OrderDocumentTexts.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

namespace exchange {

namespace {

// An empty text counts as blank too, since the loop then finds no character.
bool blankOnly(const QString& text)
{
    for (const QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

QString textValue(const QVariant& value)
{
    if (value.isNull())
        return noneMark();
    // Stripping comes before the blank test, so a memo made only of control characters, such as
    // "\x01\x02", ends empty and gets the mark.
    const QString text = xmlCharacters(value.toString());
    return blankOnly(text) ? noneMark() : text;
}

QString wholeValue(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("0");
    bool ok = false;
    // A string column converts here too. "12.7" fails the whole-number conversion and falls to the
    // whole part below, giving "12". The whole part is cut toward zero, so -3.9 gives "-3".
    const qlonglong n = value.toLongLong(&ok);
    if (ok)
        return QString::number(n);
    // A whole-number column that holds a real number: its whole part.
    return QString::number(qlonglong(value.toDouble()));
}

QString decimalValue(const QVariant& value)
{
    const double number = value.isNull() ? 0 : value.toDouble();
    // Zero is caught before generalNumber, so a negative zero is also written "0".
    if (number == 0)
        return QStringLiteral("0");
    return orders::generalNumber(number);
}

QString dateValue(const QVariant& value)
{
    if (value.isNull())
        return noneMark();
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else
        date = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.isValid() ? core::fmt::date(date) : noneMark();
}

QString timeValue(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("00:00:00");
    QTime time;
    if (value.typeId() == QMetaType::QTime)
        time = value.toTime();
    else if (value.typeId() == QMetaType::QDateTime)
        time = value.toDateTime().time();
    else {
        const QString text = value.toString();
        // 'HH:MM:SS' or 'YYYY-MM-DD HH:MM:SS'
        time = QTime::fromString(text.size() > 8 ? text.right(8) : text, QStringLiteral("HH:mm:ss"));
    }
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("00:00:00");
}

} // namespace

QString noneMark()
{
    return QStringLiteral("--");
}

QString valueText(ValueKind kind, const QVariant& value)
{
    switch (kind) {
    case ValueKind::Text:
        return textValue(value);
    case ValueKind::Whole:
        return wholeValue(value);
    case ValueKind::Decimal:
        return decimalValue(value);
    case ValueKind::Boolean:
        // A null Boolean is written "False", never the mark.
        return !value.isNull() && value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Date:
        return dateValue(value);
    case ValueKind::Time:
        return timeValue(value);
    }
    // Reached only for a value outside the enumerators, such as an integer cast to ValueKind.
    return noneMark();
}

QString xmlCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // A well-formed pair is copied whole, and the index skips its low half, so only lone
        // surrogates reach the drop below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += c;
            kept += text[++i];
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        kept += c;
    }
    return kept;
}

bool isNone(const QString& text)
{
    // Only the exact mark or an empty text count as no value: "  " or " -- " are read as values.
    return text.isEmpty() || text == noneMark();
}

} // namespace exchange
