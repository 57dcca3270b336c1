/*
 * Composes the strings that the printed order documents show, from values already loaded: discount
 * texts, row descriptions, header and letterhead lines, the document title and PDF name, and the
 * block of totals. Small helpers in the anonymous namespace read header fields as text, render
 * single discounts and join the non-zero ones with "+", writing "0" when none remain. testoSconti,
 * rowDiscountText, matrixDiscountText and summaryDiscountList differ only in how each part is
 * rendered and whether ScontoProv is added. generalNumber writes numbers with a decimal comma and
 * a capital E exponent. summaryTexts adds up the rows and takes the discounted net from
 * masterdata::totaliArticoli.
 */
#include "orders/OrderDocumentTexts.h"

#include "core/Format.h"
#include "masterdata/OrderValues.h"
#include "reports/ReportOutput.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>

namespace orders {

namespace {

// A field missing from the hash yields an invalid QVariant, whose text is empty, so an absent
// header field prints as blank.
QString text(const HeaderValues& header, const char* field)
{
    return header.value(QString::fromUtf8(field)).toString();
}

QString trimmed(const HeaderValues& header, const char* field)
{
    return text(header, field).trimmed();
}

// True for any whole value, negative ones too; NaN compares unequal and counts as not whole.
bool isWhole(double value)
{
    return std::floor(value) == value;
}

// A value of TestoSconti: whole values without decimals, others to four significant digits shown
// with two decimals.
QString discountValue(double value)
{
    if (isWhole(value))
        return core::fmt::number(value, 0);
    // Digits before the decimal point, never below 0. 12.5 gives floor(1.097) + 1 = 2, leaving 2
    // significant decimals. 1234.56 gives 4, so it rounds to 0 decimals (1235) and still prints
    // with two. 0.125 gives 0, and the min below caps it at 2 decimals.
    const int magnitude = value == 0 ? 0 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    const int significantDecimals = std::max(0, 4 - magnitude);
    return core::fmt::number(core::roundHalfAwayFromZero(value, std::min(significantDecimals, 2)), 2);
}

// Parts joined by two blanks, as the documents write an address line; blanks around it dropped.
QString townLine(const QStringList& parts)
{
    // Empty parts are kept, so a missing town leaves four blanks between CAP and province ("40100
    // BO"); only the outer blanks go.
    return parts.join(QStringLiteral("  ")).trimmed();
}

QString joined(const QStringList& parts)
{
    // An empty list reads "0", the text every discount column prints when no discount applies.
    return parts.isEmpty() ? QStringLiteral("0") : parts.join(u'+');
}

QStringList discountParts(double s1, double s2, double s3)
{
    QStringList parts;
    // Zero discounts are skipped rather than printed as 0, and the rest keep their order: 0, 5, 0
    // gives just "5".
    for (double s : {s1, s2, s3}) {
        if (s != 0)
            parts << discountValue(s);
    }
    return parts;
}

} // namespace

QString generalNumber(double value)
{
    // NaN and infinities print as an empty text.
    if (!std::isfinite(value))
        return {};
    // A whole number below 15 digits reads the same in the general form: written without the
    // floating-point conversion, which the exchange files run millions of times.
    if (value != 0 && std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qlonglong(value));
    // Qt's 'g' form with 15 significant digits writes a point, which becomes the decimal comma;
    // zero also takes this path and reads "0".
    QString text = QString::number(value, 'g', 15).replace(u'.', u',');
    // The exponent as the general form writes it: a capital E, a minus sign only, no leading zeros
    // (2,5E-6 and 1E20, not 2,5e-06 and 1e+20).
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        // The exponent is read back as an integer, so "-06" becomes -6.
        const int exponent = QStringView(text).mid(e + 1).toInt();
        text.truncate(e);
        text += QStringLiteral("E") + QString::number(exponent);
    }
    return text;
}

QString testoSconti(double s1, double s2, double s3)
{
    return joined(discountParts(s1, s2, s3));
}

QString rowDiscountText(double sc1, double sc2, double sc3, const QVariant& scontoProv)
{
    QStringList parts = discountParts(sc1, sc2, sc3);
    // ScontoProv takes the general format, not TestoSconti's two decimals, so 2.5 gives "2,5". A
    // null value or 0 adds nothing, so with no Sc1..Sc3 either the text is "0".
    if (!scontoProv.isNull() && scontoProv.toDouble() != 0)
        parts << generalNumber(scontoProv.toDouble());
    return joined(parts);
}

QString matrixDiscountText(double sc1, double sc2, double sc3, const QVariant& scontoProv)
{
    QString result = testoSconti(sc1, sc2, sc3);
    // Appended even when TestoSconti found no discount: all zero with ScontoProv 3 reads "0+3". A
    // null ScontoProv converts to 0 and adds nothing.
    if (scontoProv.toDouble() != 0)
        result += u'+' + generalNumber(scontoProv.toDouble());
    return result;
}

QString summaryDiscountList(double s1, double s2, double s3)
{
    QStringList parts;
    for (double s : {s1, s2, s3}) {
        if (s != 0)
            parts << generalNumber(isWhole(s) ? s : core::roundHalfAwayFromZero(s, 2));
    }
    return joined(parts);
}

QString rowDescription(const QString& dArticolo, const QString& tgColore, bool free, const QString& indOmaggio)
{
    QString description = dArticolo;
    if (!tgColore.isEmpty())
        description += QStringLiteral(" - ") + tgColore;
    // The free marker goes before the whole text, size and colour included: "Maglia", "M Rosso",
    // free, "OMAGGIO" gives "OMAGGIO Maglia - M Rosso". An empty marker still leaves a leading
    // blank.
    if (free)
        description = indOmaggio + u' ' + description;
    return description;
}

QString commissionRowDescription(const QString& dArticolo, const QString& tgColore, bool free)
{
    return rowDescription(dArticolo, tgColore, free, QStringLiteral("< OMAGGIO >"));
}

HeaderTexts headerTexts(const HeaderValues& h, bool clientCodeFirst)
{
    const QString two = QStringLiteral("  ");
    HeaderTexts t;
    const QDate date = h.value(QStringLiteral("DataOrd")).toDate();
    // The number is trimmed, then the date follows as core::fmt::date writes it; a missing DataOrd
    // converts to an invalid QDate.
    t.numerazOrd = trimmed(h, "NOrd_Ditta") + QStringLiteral(" del ") + core::fmt::date(date);
    // The locality is trimmed, but CAP, province and nation are taken as stored; the short client
    // line differs from the full one only by leaving out the nation.
    t.dittaCapLocProv = townLine({text(h, "Ditta_Cap"), trimmed(h, "Ditta_Loc"), text(h, "Ditta_Prov")});
    t.cliCapLocProvShort = townLine({text(h, "Cli_Cap"), trimmed(h, "Cli_Loc"), text(h, "Cli_Prov")});
    t.cliCapLocProv = townLine({text(h, "Cli_Cap"), trimmed(h, "Cli_Loc"), text(h, "Cli_Prov"), text(h, "Cli_Naz")});
    t.bancaAgenzia = townLine({text(h, "Cli_Banca"), trimmed(h, "Cli_AgBanca")});
    t.conIndirizzo = townLine({trimmed(h, "DestinDestinaz"), trimmed(h, "DestinInd")});
    t.conCapLocProv = townLine({text(h, "DestinCAP"), trimmed(h, "DestinLoc"), text(h, "DestinProv")});
    if (clientCodeFirst) {
        // The code at the principal wins whenever CodCliDitta is non-null, even if it is blank,
        // and then the line starts with a blank.
        const bool atPrincipal = !h.value(QStringLiteral("CodCliDitta")).isNull();
        const QString code = atPrincipal ? trimmed(h, "CodCliDitta") : trimmed(h, "Cli_Cod");
        t.cliId = code + u' ' + trimmed(h, "Cli");
    } else {
        t.cliId = trimmed(h, "Cli");
    }
    // Left without a value when SubAgente is null or absent; a present but blank code gives an
    // empty string.
    if (!h.value(QStringLiteral("SubAgente")).isNull())
        t.subAgente = trimmed(h, "SubAgente");
    t.scontoCliente = testoSconti(h.value(QStringLiteral("Sc1Cli")).toDouble(), h.value(QStringLiteral("Sc2Cli")).toDouble(),
                                  h.value(QStringLiteral("Sc3Cli")).toDouble());
    // The separators always print, so missing parts leave " - " and "  ()" in place.
    t.dittaOfferta = trimmed(h, "Ditta") + QStringLiteral(" - ") + trimmed(h, "Ditta_Ind") + u' ' + text(h, "Ditta_Cap") + two
        + trimmed(h, "Ditta_Loc") + QStringLiteral("  (") + text(h, "Ditta_Prov") + u')';
    t.dittaOffertaMail = QStringLiteral("Tel.: ") + trimmed(h, "Ditta_Tel") + QStringLiteral(" - Cell.: ") + trimmed(h, "Ditta_Cell")
        + QStringLiteral(" - Fax.: ") + trimmed(h, "Ditta_Fax") + QStringLiteral(" - email.: ") + trimmed(h, "EMailDitta");
    t.dittaIvaIbanBic = QStringLiteral("P.IVA.: ") + trimmed(h, "Ditta_PIVA") + QStringLiteral(" - IBAN.: ") + trimmed(h, "Ditta_IBAN")
        + QStringLiteral(" - BIC.: ") + trimmed(h, "Ditta_BIC");
    return t;
}

AgentLetterhead agentLetterhead(const QVariantHash& rivova)
{
    AgentLetterhead a;
    a.nome = trimmed(rivova, "Agente");
    a.indirizzo = trimmed(rivova, "IndAgente");
    // The separators print even when a part is empty, giving "Tel./Fax.  /  - e-mail : " for an
    // agent with no contacts.
    a.telFaxMail = QStringLiteral("Tel./Fax. ") + trimmed(rivova, "TelAgente") + QStringLiteral(" / ") + trimmed(rivova, "FaxAgente")
        + QStringLiteral(" - e-mail : ") + trimmed(rivova, "EmailAgente");
    a.logo = trimmed(rivova, "LogoAgente");
    return a;
}

QString documentTitle(const QString& kind, const QVariant& nOrdDitta, const QDate& dataOrd)
{
    // Kind "Ordine", number " 12 " and 12/09/2019 give "Ordine n° 12 del 12/09/2019".
    return kind + QStringLiteral(" n° ") + nOrdDitta.toString().trimmed() + QStringLiteral(" del ") + core::fmt::date(dataOrd);
}

QString documentPdfName(const QString& title)
{
    return reports::fileNameFor(title) + QStringLiteral(".pdf");
}

SummaryTexts summaryTexts(const std::vector<SummaryRow>& rows, const SummaryHeader& header)
{
    std::vector<masterdata::OrderRowValues> values;
    values.reserve(rows.size());
    core::Money goods;
    core::Money excise;
    double colli = 0;
    for (const SummaryRow& r : rows) {
        masterdata::OrderRowValues v;
        v.totArt = r.totArt;
        v.totAccisaArt = r.totAccisaArt;
        v.clientDiscounts = r.clientDiscounts;
        values.push_back(v);
        // The goods exclude the excise, so the client discounts, applied through totaliArticoli,
        // never touch it.
        goods += r.totArt - r.totAccisaArt;
        excise += r.totAccisaArt;
        colli += r.colli;
    }
    const masterdata::OrderDiscounts discounts{header.sc1Cli, header.sc2Cli, header.sc3Cli, header.pScFin};
    // The goods after the client discounts of the rows that take them: the ordered amount of the order.
    const core::Money netto = masterdata::totaliArticoli(values, discounts);
    const core::Money scontoCl = goods - netto;
    // The financial discount is pScFin percent of the net: a net of 81,00 with pScFin 2 gives
    // 81,00 - 81,00 × 0,98 = 1,62.
    const core::Money scFin = netto - netto * ((100 - header.pScFin) / 100);

    SummaryTexts t;
    t.nettoOrdine = QStringLiteral("Netto Ordine : ") + core::fmt::currency(netto);
    // Compared after rounding to cents, so a residue under half a cent prints no line; the net
    // line is always set, also when it is 0.
    if (scontoCl.roundedHalfAwayFromZero(2) != core::Money())
        t.scontoCl = QStringLiteral("Sc. Cliente (") + summaryDiscountList(header.sc1Cli, header.sc2Cli, header.sc3Cli)
            + QStringLiteral("%) : ") + core::fmt::currency(scontoCl);
    // The excise is compared unrounded, and the colli count is compared exactly.
    if (excise != core::Money())
        t.totaleAccise = QStringLiteral("Totale Accise : ") + core::fmt::currency(excise);
    if (scFin.roundedHalfAwayFromZero(2) != core::Money())
        t.scFinanziario = header.dScFin.trimmed() + QStringLiteral(" : ") + core::fmt::currency(scFin);
    if (colli != 0)
        t.nColli = QStringLiteral("Tot. colli : ") + core::fmt::number(colli, 2);
    return t;
}

QString totalLine(const QString& caption, core::Money amount)
{
    return caption + core::fmt::currency(amount, 2);
}

QString transportLine(const QVariant& idTrasp, const QVariant& costoTrasportoIvato)
{
    // There is no transport when the id is null, zero or negative. Otherwise the line shows the
    // VAT-inclusive cost from the database, rounded half away from zero to cents.
    if (idTrasp.isNull() || idTrasp.toLongLong() <= 0)
        return {};
    return totalLine(QStringLiteral("Trasporto IVA comp.:  "), core::Money::fromDb(costoTrasportoIvato).roundedHalfAwayFromZero(2));
}

} // namespace orders
