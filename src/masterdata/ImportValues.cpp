/*
 * Turns the text of one exchange-file field into the value stored for it, using the definitions
 * that importFieldDefs reads from the schema's declared types. importValue chooses by field type:
 * a text is checked for length, a whole number by Qt's parse, decimals and amounts by
 * parseExchangeNumber, and a date by the program's date parser. Each refusal sets problem to an
 * Italian message that quotes the value through quotedValue.
 */
#include "masterdata/ImportValues.h"

#include "core/Format.h"
#include "core/Money.h"
#include "db/Database.h"
#include "db/Errors.h"

#include <QtCore/QHash>
#include <charconv>
#include <cmath>

namespace masterdata {

namespace {

// The exchange writer's text for an empty text or date.
const QString kEmptyMark = QStringLiteral("--");

bool isDigit(QChar c)
{
    // Only ASCII digits count, so an accepted number can be copied byte by byte into the char
    // buffer of parseExchangeNumber.
    return c >= u'0' && c <= u'9';
}

} // namespace

std::vector<db::FieldDef> importFieldDefs(db::Database& db, const QString& table, const QStringList& names)
{
    QHash<QString, QString> declared;
    // Names match exactly as the schema spells them; the definitions come back in the order of
    // names.
    for (const db::ColumnInfo& column : db.columns(table))
        declared.insert(column.name, column.declaredType);
    std::vector<db::FieldDef> defs;
    for (const QString& name : names) {
        if (!declared.contains(name))
            throw db::Error(QStringLiteral("La tabella %1 non ha il campo %2.").arg(table, name));
        defs.push_back(db::fieldDefFromDeclaredType(name, declared.value(name)));
    }
    return defs;
}

QString quotedValue(const QString& text)
{
    // A 50-character text becomes its first 40 characters plus "...", in double quotes.
    return QLatin1Char('"') + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text) + QLatin1Char('"');
}

std::optional<double> parseExchangeNumber(const QString& text)
{
    // Digits, one comma among them, an exponent after them: checked by hand, then read in the C locale.
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    qsizetype digits = 0;
    bool comma = false;
    // Stops at the first character that is neither a digit nor the first comma: "1,5E+20" stops at
    // E with two digits read.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c))
            ++digits;
        else if (c == u',' && !comma)
            comma = true;
        else
            break;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size()) {
        // Only a complete exponent may follow the digits; "1.000,5" stops at the point and is
        // refused here.
        if (text[i] != u'e' && text[i] != u'E')
            return std::nullopt;
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (i == text.size())
            return std::nullopt;
        for (; i < text.size(); ++i)
            if (!isDigit(text[i]))
                return std::nullopt;
    }
    // Only ASCII is left: read it as C text with a decimal point.
    char buffer[64];
    // A text of 64 characters or more is refused, so the copy always fits the buffer.
    if (text.size() >= qsizetype(sizeof buffer))
        return std::nullopt;
    for (qsizetype k = 0; k < text.size(); ++k)
        buffer[k] = text[k] == u',' ? '.' : char(text[k].unicode());
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + text.size(), value);
    // All of the text must be read; an exponent past the range of a double, as in "1E400", is an
    // error.
    if (error != std::errc() || end != buffer + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QVariant> importValue(const db::FieldDef& def, const QString& text, QString& problem)
{
    switch (def.type) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        // A size of 0 or less sets no limit; an empty text is stored as an empty string, not as
        // null.
        if (def.size > 0 && text.size() > def.size) {
            problem = QStringLiteral("il campo %1 ammette al massimo %2 caratteri, il valore ne ha %3.")
                          .arg(def.name)
                          .arg(def.size)
                          .arg(text.size());
            return std::nullopt;
        }
        return QVariant(text);
    case db::FieldType::Integer: {
        if (text.isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return QVariant(n);
        problem = QStringLiteral("il campo %1 richiede un numero intero, non %2.").arg(def.name, quotedValue(text));
        return std::nullopt;
    }
    case db::FieldType::Double:
    case db::FieldType::Currency: {
        if (text.isEmpty())
            return QVariant();
        const std::optional<double> n = parseExchangeNumber(text);
        if (!n) {
            problem = QStringLiteral("il campo %1 richiede un numero, non %2.").arg(def.name, quotedValue(text));
            return std::nullopt;
        }
        if (def.type == db::FieldType::Double)
            return QVariant(*n);
        // An amount beyond what the program's currency holds is not an amount.
        if (std::fabs(*n) >= 1e14) {
            problem = QStringLiteral("il campo %1 richiede un importo, non %2.").arg(def.name, quotedValue(text));
            return std::nullopt;
        }
        return QVariant(core::Money::fromDouble(*n).toDb());
    }
    case db::FieldType::Date: {
        if (text.isEmpty() || text == kEmptyMark)
            return QVariant();
        const QDate date = core::fmt::parseDate(text);
        if (date.isValid())
            return QVariant(date.toString(Qt::ISODate));
        problem = QStringLiteral("il campo %1 richiede una data (gg/mm/aaaa), non %2.").arg(def.name, quotedValue(text));
        return std::nullopt;
    }
    default:
        problem = QStringLiteral("il campo %1 non si può importare.").arg(def.name);
        return std::nullopt;
    }
}

} // namespace masterdata
