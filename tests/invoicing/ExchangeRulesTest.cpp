/*
 * Drives exchangeRuleFailures with small invoices built from text templates and checks which rule
 * codes it reports, the wording of a reason, and how unreadable input is handled. line and summary
 * each produce one row or one VAT summary as text; invoice wraps the concatenated goods into a
 * document with a chosen number, recipient code, buyer country and optional PEC; codes keeps only
 * the codes of the failures. Each case compares sorted lists, so the order of reporting is free,
 * but a code reported twice must also be expected twice.
 */
#include "invoicing/einvoice/ExchangeRules.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

using invoicing::exchangeRuleFailures;

namespace {

// An empty qta leaves out Quantita and an empty natura leaves out Natura; sconti is inserted as
// written between unit price and total, so a case can supply any number of discount elements.
// Every row has NumeroLinea 1 and the description x.
QString line(const char* qta, const char* prezzo, const char* sconti, const char* totale, const char* aliquota, const char* natura = "")
{
    QString s = QStringLiteral("<DettaglioLinee><NumeroLinea>1</NumeroLinea><Descrizione>x</Descrizione>");
    if (*qta)
        s += QStringLiteral("<Quantita>%1</Quantita>").arg(QLatin1String(qta));
    s += QStringLiteral("<PrezzoUnitario>%1</PrezzoUnitario>%2<PrezzoTotale>%3</PrezzoTotale><AliquotaIVA>%4</AliquotaIVA>")
             .arg(QLatin1String(prezzo), QLatin1String(sconti), QLatin1String(totale), QLatin1String(aliquota));
    if (*natura)
        s += QStringLiteral("<Natura>%1</Natura>").arg(QLatin1String(natura));
    return s + QStringLiteral("</DettaglioLinee>");
}

// When given, Natura goes between the rate and the taxable amount.
QString summary(const char* aliquota, const char* imponibile, const char* imposta, const char* natura = "")
{
    QString s = QStringLiteral("<DatiRiepilogo><AliquotaIVA>%1</AliquotaIVA>").arg(QLatin1String(aliquota));
    if (*natura)
        s += QStringLiteral("<Natura>%1</Natura>").arg(QLatin1String(natura));
    return s + QStringLiteral("<ImponibileImporto>%1</ImponibileImporto><Imposta>%2</Imposta></DatiRiepilogo>")
                   .arg(QLatin1String(imponibile), QLatin1String(imposta));
}

QByteArray invoice(const QString& goods, const char* numero = "1", const char* destinatario = "ABC1234", const char* paese = "IT",
                   const char* pec = "")
{
    // PECDestinatario is added after the recipient code only when pec is not empty; the cases use
    // this to report a PEC beside "XYZ9876" as 00426 and to accept one beside "0000000".
    const QString recipient = QStringLiteral("<CodiceDestinatario>%1</CodiceDestinatario>").arg(QLatin1String(destinatario))
                              + (*pec ? QStringLiteral("<PECDestinatario>%1</PECDestinatario>").arg(QLatin1String(pec)) : QString());
    // Numero carries the values the 00425 cases vary ("ABC/B" has no digit and is reported,
    // "FT-9/B" has one and passes), and IdPaese decides whether the recipient code "XXXXXXX" is
    // reported (IT) or accepted (FR).
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" versione=\"FPR12\">"
               "<FatturaElettronicaHeader><DatiTrasmissione><FormatoTrasmissione>FPR12</FormatoTrasmissione>"
               "%1</DatiTrasmissione>"
               "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>%2</IdPaese><IdCodice>1</IdCodice></IdFiscaleIVA>"
               "</DatiAnagrafici></CessionarioCommittente></FatturaElettronicaHeader>"
               "<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><Numero>%3</Numero><Arrotondamento>5.00</Arrotondamento>"
               "</DatiGeneraliDocumento></DatiGenerali><DatiBeniServizi>%4</DatiBeniServizi></FatturaElettronicaBody>"
               "</p:FatturaElettronica>")
        .arg(recipient, QLatin1String(paese), QLatin1String(numero), goods)
        .toUtf8();
}

// Reduces each failure to its code, so the cases ignore the reason text.
QStringList codes(const QByteArray& xml)
{
    QStringList out;
    for (const auto& f : exchangeRuleFailures(xml))
        out.append(f.code);
    return out;
}

} // namespace

// Each rule with one case just inside its tolerance (or allowed) and one just outside.
TEST(ExchangeRules, EachRuleInsideAndOutside)
{
    // An empty expected list means the invoice must pass every rule.
    struct Case {
        const char* what;
        QByteArray xml;
        QStringList expected;
    };
    // This summary fits a 27.00 row at 22 %: 27.00 × 0.22 = 5.94, so a case that pairs it with
    // such a row fails only on the rule under test.
    const QString s22 = summary("22.00", "27.00", "5.94");
    // Row totals get one cent of slack: 3 × 10.00 less 10 % is 27.00, so 27.01 passes and 27.02
    // fails. The amount-and-surcharge case passes only if both act on the unit price: (10.00 −
    // 1.50) × 1.0588 × 3 ≈ 27.00. With no quantity the row counts as one, so 26.99 passes and
    // 26.98 fails. The tax 50.55 × 0.22 = 11.121 gives 11.12, so 11.11 and 11.13 pass and 11.10
    // fails. The summary base may be up to one euro from the rows' 100.00: 101.00 passes, 101.01
    // fails.
    const Case cases[] = {
        {"00423 a cent off", invoice(line("3.00", "10.00", "<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>10.00</Percentuale></ScontoMaggiorazione>", "27.01", "22.00") + s22), {}},
        {"00423 two cents off", invoice(line("3.00", "10.00", "<ScontoMaggiorazione><Tipo>SC</Tipo><Percentuale>10.00</Percentuale></ScontoMaggiorazione>", "27.02", "22.00") + s22), {QStringLiteral("00423")}},
        {"00423 amount discount and surcharge", invoice(line("3.00", "10.00", "<ScontoMaggiorazione><Tipo>SC</Tipo><Importo>1.50</Importo></ScontoMaggiorazione>"
                                                                              "<ScontoMaggiorazione><Tipo>MG</Tipo><Percentuale>5.88</Percentuale></ScontoMaggiorazione>", "27.00", "22.00") + s22), {}},
        {"00423 no quantity counts one", invoice(line("", "27.00", "", "26.99", "22.00") + s22), {}},
        {"00423 no quantity, off", invoice(line("", "27.00", "", "26.98", "22.00") + s22), {QStringLiteral("00423")}},
        {"00421 a cent off", invoice(line("1.00", "50.55", "", "50.55", "22.00") + summary("22.00", "50.55", "11.11")), {}},
        {"00421 rows' VAT 11.10 for 11.12", invoice(line("1.00", "50.55", "", "50.55", "22.00") + summary("22.00", "50.55", "11.10")), {QStringLiteral("00421")}},
        {"00421 a cent over", invoice(line("1.00", "50.55", "", "50.55", "22.00") + summary("22.00", "50.55", "11.13")), {}},
        {"00422 a euro off", invoice(line("1.00", "100.00", "", "100.00", "22.00") + summary("22.00", "101.00", "22.22")), {}},
        {"00422 past a euro", invoice(line("1.00", "100.00", "", "100.00", "22.00") + summary("22.00", "101.01", "22.22")), {QStringLiteral("00422")}},
        {"00400/00401 right natures", invoice(line("1.00", "5.00", "", "5.00", "0.00", "N2.2") + summary("0.00", "5.00", "0.00", "N2.2")), {}},
        {"00400 zero rate without nature", invoice(line("1.00", "5.00", "", "5.00", "0.00") + summary("0.00", "5.00", "0.00", "N2.2")), {QStringLiteral("00400"), QStringLiteral("00444"), QStringLiteral("00422")}},
        {"00401 nature with a rate", invoice(line("1.00", "27.00", "", "27.00", "22.00", "N4") + s22), {QStringLiteral("00401"), QStringLiteral("00444"), QStringLiteral("00422")}},
        {"00429 summary without nature", invoice(line("1.00", "5.00", "", "5.00", "0.00", "N4") + summary("0.00", "5.00", "0.00")), {QStringLiteral("00429"), QStringLiteral("00444"), QStringLiteral("00422")}},
        {"00430 summary nature with a rate", invoice(line("1.00", "27.00", "", "27.00", "22.00") + summary("22.00", "27.00", "5.94", "N4")), {QStringLiteral("00430"), QStringLiteral("00444"), QStringLiteral("00422")}},
        {"00419 rate without summary", invoice(line("1.00", "27.00", "", "27.00", "22.00") + line("1.00", "10.00", "", "10.00", "10.00") + s22), {QStringLiteral("00419")}},
        {"00443 summary without rows", invoice(line("1.00", "27.00", "", "27.00", "22.00") + s22 + summary("4.00", "0.00", "0.00")), {QStringLiteral("00443")}},
        {"00444 natures differ", invoice(line("1.00", "5.00", "", "5.00", "0.00", "N4") + summary("0.00", "5.00", "0.00", "N2.2")), {QStringLiteral("00444"), QStringLiteral("00444"), QStringLiteral("00422")}},
        {"00445 generic N2", invoice(line("1.00", "5.00", "", "5.00", "0.00", "N2") + summary("0.00", "5.00", "0.00", "N2")), {QStringLiteral("00445"), QStringLiteral("00445")}},
        {"00425 number without digits", invoice(line("1.00", "27.00", "", "27.00", "22.00") + s22, "ABC/B"), {QStringLiteral("00425")}},
        {"00425 one digit is enough", invoice(line("1.00", "27.00", "", "27.00", "22.00") + s22, "FT-9/B"), {}},
        {"00427 six characters", invoice(line("1.00", "27.00", "", "27.00", "22.00") + s22, "1", "ABC123"), {QStringLiteral("00427")}},
        {"00313 XXXXXXX to an Italian buyer", invoice(line("1.00", "27.00", "", "27.00", "22.00") + s22, "1", "XXXXXXX", "IT"), {QStringLiteral("00313")}},
        {"00426 a PEC beside a recipient code", invoice(line("1.00", "27.00", "", "27.00", "22.00") + s22, "1", "XYZ9876", "IT", "verdi@pec.example.it"), {QStringLiteral("00426")}},
        {"00426 a PEC beside 0000000", invoice(line("1.00", "27.00", "", "27.00", "22.00") + s22, "1", "0000000", "IT", "verdi@pec.example.it"), {}},
        {"00313 XXXXXXX to a French buyer", invoice(line("1.00", "27.00", "", "27.00", "22.00") + s22, "1", "XXXXXXX", "FR"), {}},
        {"00424 a fraction for a rate", invoice(line("1.00", "100.00", "", "100.00", "0.22") + summary("0.22", "100.00", "0.22")), {QStringLiteral("00424"), QStringLiteral("00424")}},
        {"00424 one percent is a percentage", invoice(line("1.00", "100.00", "", "100.00", "1.00") + summary("1.00", "100.00", "1.00")), {}},
    };
    // One fault can trip several rules, so a case lists every code it triggers: a zero rate with
    // no nature expects 00400 together with 00444 and 00422, and the rate 0.22, which appears in
    // both the row and the summary, expects 00424 twice.
    for (const Case& c : cases) {
        QStringList got = codes(c.xml);
        QStringList expected = c.expected;
        // Sorting both lists makes order irrelevant, while a repeated code still has to appear the
        // same number of times.
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected) << c.what;
    }
}

TEST(ExchangeRules, ReasonsAreItalianAndNameTheFigures)
{
    // At 22 %, 50.55 gives a tax of 11.12, so a stated 11.10 produces exactly one failure.
    const auto failures = exchangeRuleFailures(invoice(line("1.00", "50.55", "", "50.55", "22.00") + summary("22.00", "50.55", "11.10")));
    ASSERT_EQ(failures.size(), 1);
    // The reason gives its figures with a decimal comma and quotes both the stated tax and the
    // computed one.
    EXPECT_EQ(failures.front().reason, QStringLiteral("Riepilogo IVA 22,00 %: l'imposta 11,10 non corrisponde a imponibile per aliquota (11,12)."));
    // The text puts each reason after its code and a colon; with one failure, that is the whole
    // text.
    EXPECT_EQ(invoicing::exchangeRuleText(failures),
              QStringLiteral("00421: Riepilogo IVA 22,00 %: l'imposta 11,10 non corrisponde a imponibile per aliquota (11,12)."));
}

// What is not a plain XML document of reasonable size is refused at once.
TEST(ExchangeRules, UnreadableFilesFail)
{
    // The entity y repeats x eight times, so the expansion stays small; the document is still
    // expected to be refused.
    const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"xxxxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;\">]><a>&y;</a>";
    QByteArray huge = invoice(QString());
    // 6 × 1024 × 1024 = 6 291 456 trailing spaces, which XML allows after the root element, so the
    // document is well-formed and only its size sets it apart.
    huge.append(QByteArray(6 * 1024 * 1024, ' '));
    // "<a><b></a>" closes a tag that is not the open one, so it is not well-formed.
    for (const QByteArray& bad : {QByteArray("not xml"), QByteArray("<a><b></a>"), dtd, huge}) {
        QElapsedTimer t;
        t.start();
        const auto failures = exchangeRuleFailures(bad);
        EXPECT_LT(t.elapsed(), 500);
        // A refused file gives a single 00200 failure, with no content rule reported next to it.
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures.front().code, QStringLiteral("00200"));
    }
}
