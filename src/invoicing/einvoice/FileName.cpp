/*
 * Builds and checks the file names of electronic invoices. progressiveText turns a counter into
 * five characters and validFiscalCode checks the code. invoiceFileName joins the two, or returns
 * "" if either fails. isInvoiceFileName checks only the shape of a finished name, not whether its
 * progressive is in range.
 */
#include "invoicing/einvoice/FileName.h"

#include <QtCore/QRegularExpression>

namespace invoicing {

namespace {

constexpr qint64 kLastNumeric = 99999;
constexpr qint64 kBase = 36;
// 26 * 36^4 = 43 670 016 alphanumeric names, so lastProgressive() is 99 999 + 43 670 016 = 43 770
// 015.
constexpr qint64 kAlphaSpan = 26 * kBase * kBase * kBase * kBase;   // a letter and four base-36 characters

// Maps 0..35 to '0'..'9' and then to 'A'..'Z', for example 10 -> 'A' and 35 -> 'Z'.
QChar base36Digit(qint64 v)
{
    return v < 10 ? QChar(u'0' + char16_t(v)) : QChar(u'A' + char16_t(v - 10));
}

} // namespace

qint64 lastProgressive()
{
    return kLastNumeric + kAlphaSpan;
}

QString progressiveText(qint64 progressive)
{
    if (progressive < 1 || progressive > lastProgressive())
        return {};
    if (progressive <= kLastNumeric)
        return QStringLiteral("%1").arg(progressive, 5, 10, QLatin1Char('0'));
    // Past the numeric range, counting starts again at 0: 100 000 gives rest 0 and "A0000"; 100
    // 037 gives rest 37 = 1*36 + 1 and "A0011".
    qint64 rest = progressive - kLastNumeric - 1;
    QString tail(4, QLatin1Char('0'));
    for (int i = 3; i >= 0; --i) {
        tail[i] = base36Digit(rest % kBase);
        rest /= kBase;
    }
    // After four divisions, rest is the index of the leading letter, at most 25 because of the
    // range check: 43 770 015 -> "ZZZZZ".
    return QChar(u'A' + char16_t(rest)) + tail;
}

bool validFiscalCode(const QString& code)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9]{11,16}$"));
    return pattern.match(code).hasMatch();
}

QString invoiceFileName(const QString& fiscalCode, qint64 progressive)
{
    const QString p = progressiveText(progressive);
    if (!validFiscalCode(fiscalCode) || p.isEmpty())
        return {};
    return QStringLiteral("IT") + fiscalCode + QStringLiteral("_") + p + QStringLiteral(".xml");
}

bool isInvoiceFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^IT[A-Z0-9]{11,16}_[A-Z0-9]{5}\\.xml$"));
    return pattern.match(name).hasMatch();
}

} // namespace invoicing
