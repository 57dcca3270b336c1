/*
 * Checks an IBAN: an empty text is accepted, otherwise it needs 27 characters and a mod-97
 * remainder of 1. IbanMod97 moves the first four characters to the end, turns letters into
 * two-digit numbers and reduces the digits nine at a time, so no intermediate number overflows.
 */
#include "masterdata/Iban.h"

namespace {

constexpr int ibanLength = 27;
constexpr int chunkDigits = 9;   // every intermediate number fits in 9 digits

} // namespace

bool IbanValido(const QString& text, QString* warning)
{
    if (text.isEmpty())
        return true;
    // The length is taken before spaces are removed.
    if (text.size() != ibanLength) {
        if (warning)
            *warning = QStringLiteral("LUNGHEZZA CODICE IBAN NON VALIDA");
        return false;
    }
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    if (IbanMod97(compact) == 1)
        return true;
    if (warning)
        *warning = QStringLiteral("CODICE IBAN NON VALIDO");
    return false;
}

QString IbanLettersToDigits(const QString& text)
{
    QString result;
    result.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            result += QString::number(c.unicode() - u'A' + 10);
        else
            result += c;
    }
    return result;
}

int IbanMod97(const QString& text)
{
    QString s = text.toUpper();
    const qsizetype prefix = s.indexOf(QLatin1String("IBAN"));
    if (prefix >= 0)
        s.remove(prefix, 4);
    // The country code and check digits move to the end.
    s = s.mid(4) + s.left(4);
    const QString digits = IbanLettersToDigits(s);
    for (const QChar c : digits) {
        // Any character left that is not a digit gives 0, which never counts as valid.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    // Chunk by chunk: the remainder so far followed by as many digits as keep the number at nine.
    QString remainder;
    qsizetype position = 0;
    qsizetype chunk = chunkDigits;
    while (position < digits.size()) {
        remainder += digits.mid(position, chunk);
        remainder = QString::number(remainder.toLongLong() % 97);
        position += chunk;
        // The remainder is below 97, so the next chunk takes 7 or 8 digits. After "123456789"
        // leaves 39, the next chunk is 7 digits.
        chunk = chunkDigits - remainder.size();
    }
    // Text with no digits leaves the remainder empty and gives 0.
    return remainder.isEmpty() ? 0 : remainder.toInt();
}
