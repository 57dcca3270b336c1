/*
 * Builds FatturaPA files from the fixture's database and checks them element by element. Each test
 * makes its own EInvoiceFixture and changes its data with SQL before building. `commission` and
 * `client` turn a stored document into an FeDocument, expect `documentProblems` to be empty and
 * write the XML. `expectAccepted` runs three independent acceptance checks on the result, and
 * `text` reduces each expected element to one comparable string. Further tests cover the recipient
 * code and PEC rules, the messages of `ControlloDatiXml`, data refused before writing, number
 * formatting and progressive file names.
 */
#include "EInvoiceFixture.h"
#include "invoicing/einvoice/EInvoiceSources.h"
#include "invoicing/einvoice/ExchangeRules.h"
#include "invoicing/einvoice/FatturaPAWriter.h"
#include "invoicing/einvoice/FileName.h"
#include "invoicing/einvoiceview/InvoiceXml.h"

#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <gtest/gtest.h>

using namespace invoicing;
using testing_support::EInvoiceFixture;
using testing_support::schemaErrors;

namespace {

// The texts of every element of that name, in document order.
QStringList texts(const QByteArray& xml, const char* name)
{
    // Streams through the XML once. At each start element whose local name matches, it reads the
    // whole text including child elements. A prefixed element such as p:FatturaElettronica
    // therefore matches by its bare name, and a matching element nested inside another match is
    // consumed with it rather than listed on its own.
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String(name))
            out.append(r.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return out;
}

QString text(const QByteArray& xml, const char* name)
{
    const QStringList all = texts(xml, name);
    // Several occurrences become one string joined by "|", so a test can check count, order and
    // values at once; for example two Provincia elements give "BO|MI". No occurrence at all gives
    // the "<absent>" marker.
    return all.isEmpty() ? QStringLiteral("<absent>") : all.join(QLatin1Char('|'));
}

// The file is valid against the official schema and passes the exchange system's further checks.
void expectAccepted(const QByteArray& xml)
{
    // All three checks use EXPECT rather than ASSERT, so a file refused by the schema still
    // reports the other two verdicts.
    const QString schema = schemaErrors(xml);
    EXPECT_TRUE(schema.isEmpty()) << schema.toStdString() << xml.constData();
    const XmlOutcome shipped = validateInvoiceXml(xml);   // the program's own check agrees
    EXPECT_TRUE(shipped.ok) << shipped.technical.toStdString();
    const QString rules = exchangeRuleText(exchangeRuleFailures(xml));
    EXPECT_TRUE(rules.isEmpty()) << rules.toStdString();
}

QByteArray commission(EInvoiceFixture& f, int id, FeChoices choices = {})
{
    // Progressive 42 is what later shows up as ProgressivoInvio "00042". The file is written even
    // when problems are reported, because the check only records a failure.
    const FeDocument d = commissionDocument(f.c.db(), id, choices, progressiveText(42));
    const QString problems = documentProblems(d).join(QLatin1Char('\n'));
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
    return writeFatturaPA(d);
}

QByteArray client(EInvoiceFixture& f, int id, int priceDecimals = 2)
{
    // Builds with empty choices. `priceDecimals` is passed through to decide how many decimals
    // unit prices and line totals carry; it defaults to 2.
    const FeDocument d = clientDocument(f.c.db(), id, {}, progressiveText(42), priceDecimals);
    const QString problems = documentProblems(d).join(QLatin1Char('\n'));
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
    return writeFatturaPA(d);
}

} // namespace

// 1 000 at 22 %, withholding 11.5 % and contribution 8.5 %: the totals of the commission example.
TEST(EInvoiceFile, CommissionWithWithholdingAndContributionOfAPerson)
{
    EInvoiceFixture f;
    // The payment reason is passed as lower-case "a" and expected back as "A", so the builder
    // upper-cases it.
    const QByteArray xml = commission(f, 2, {QStringLiteral("MP05"), false, QStringLiteral("a")});
    expectAccepted(xml);
    EXPECT_TRUE(xml.contains("<p:FatturaElettronica")) << xml.constData();
    EXPECT_TRUE(xml.contains("versione=\"FPR12\""));
    EXPECT_FALSE(xml.contains("xml-stylesheet"));   // no local path, no stylesheet of the machine
    EXPECT_FALSE(xml.contains("<p:DatiTrasmissione"));
    EXPECT_EQ(text(xml, "ProgressivoInvio"), QStringLiteral("00042"));
    EXPECT_EQ(text(xml, "CodiceDestinatario"), QStringLiteral("ABC1234"));
    // A recipient code is present, so no PECDestinatario element is written.
    EXPECT_EQ(text(xml, "PECDestinatario"), QStringLiteral("<absent>"));   // a code: the PEC is not written
    EXPECT_EQ(text(xml, "IdCodice"), QStringLiteral("BNCMRA70A01A944X|09876543210|01234567890"));
    EXPECT_EQ(text(xml, "Nome") + text(xml, "Cognome"), QStringLiteral("MarioBianchi"));
    EXPECT_EQ(text(xml, "Provincia"), QStringLiteral("BO|MI"));
    EXPECT_EQ(text(xml, "TipoDocumento"), QStringLiteral("TD01"));
    EXPECT_EQ(text(xml, "Data"), QStringLiteral("2019-03-31"));
    EXPECT_EQ(text(xml, "TipoRitenuta"), QStringLiteral("RT01"));
    EXPECT_EQ(text(xml, "ImportoRitenuta"), QStringLiteral("115.00"));
    EXPECT_EQ(text(xml, "AliquotaRitenuta"), QStringLiteral("11.50"));
    EXPECT_EQ(text(xml, "CausalePagamento"), QStringLiteral("A"));
    EXPECT_EQ(text(xml, "ImportoTotaleDocumento"), QStringLiteral("1220.00"));
    EXPECT_EQ(text(xml, "PrezzoUnitario") + text(xml, "PrezzoTotale"), QStringLiteral("1000.001000.00"));
    EXPECT_EQ(text(xml, "Ritenuta"), QStringLiteral("SI"));
    EXPECT_EQ(text(xml, "TipoDato") + text(xml, "RiferimentoTesto"), QStringLiteral("CASSA-PREVENASARCO TC07"));
    EXPECT_EQ(text(xml, "RiferimentoNumero"), QStringLiteral("85.00"));
    EXPECT_EQ(text(xml, "Imposta"), QStringLiteral("220.00"));
    EXPECT_EQ(text(xml, "ModalitaPagamento"), QStringLiteral("MP05"));
    EXPECT_EQ(text(xml, "ImportoPagamento"), QStringLiteral("1020.00"));
    EXPECT_EQ(text(xml, "IBAN"), QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_EQ(text(xml, "TerzoIntermediarioOSoggettoEmittente"), QStringLiteral("<absent>"));
}

// A company agent through an intermediary, to a principal without PEC, without withholding nor
// contribution, with a zero-rate row: N4 with its legal reference, summaries by rate ascending; then
// the commission example of a company.
TEST(EInvoiceFile, CommissionOfACompanyThroughAnIntermediary)
{
    EInvoiceFixture f;
    // Switches the agent to the kind coded 'G' with a company name. The transmitter then carries a
    // Denominazione instead of Nome/Cognome.
    f.c.db().exec(QStringLiteral("UPDATE Rivova SET FA_Age_FisGiur = 'G', Agente = 'Bianchi Agenzie Srl'"));
    const QByteArray xml = commission(f, 3, {QStringLiteral("MP01"), true, QStringLiteral("A")});
    expectAccepted(xml);
    EXPECT_EQ(text(xml, "Nome"), QStringLiteral("<absent>"));
    EXPECT_EQ(text(xml, "Denominazione"), QStringLiteral("Bianchi Agenzie Srl|Beta Srl|Studio Rossi Srl"));
    EXPECT_EQ(text(xml, "PECDestinatario"), QStringLiteral("<absent>"));
    EXPECT_EQ(text(xml, "IdPaese"), QStringLiteral("IT|IT|IT|IT"));
    EXPECT_EQ(text(xml, "DatiRitenuta"), QStringLiteral("<absent>"));
    EXPECT_EQ(text(xml, "Ritenuta"), QStringLiteral("<absent>"));
    EXPECT_EQ(text(xml, "AltriDatiGestionali"), QStringLiteral("<absent>"));
    // Four rates in document order: the two rows (22 and 0) first, then the VAT summaries sorted
    // ascending (0 then 22). Natura likewise appears once on the zero-rate row and once on its
    // summary.
    EXPECT_EQ(text(xml, "AliquotaIVA"), QStringLiteral("22.00|0.00|0.00|22.00"));
    EXPECT_EQ(text(xml, "Natura"), QStringLiteral("N4|N4"));
    EXPECT_EQ(text(xml, "ImponibileImporto"), QStringLiteral("50.00|200.00"));
    EXPECT_EQ(text(xml, "Imposta"), QStringLiteral("0.00|44.00"));
    EXPECT_EQ(text(xml, "RiferimentoNormativo"), QStringLiteral("Art. 10 DPR 633/1972"));
    // 50 at 0 % plus 200 with 44 VAT at 22 % gives 294.00.
    EXPECT_EQ(text(xml, "ImportoTotaleDocumento"), QStringLiteral("294.00"));
    EXPECT_EQ(text(xml, "IBAN"), QStringLiteral("<absent>"));

    // The commission example for a company: its withholding is RT02.
    const QByteArray example = commission(f, 2);
    expectAccepted(example);
    EXPECT_EQ(text(example, "TipoRitenuta") + text(example, "ImportoRitenuta") + text(example, "RiferimentoNumero"), QStringLiteral("RT02115.0085.00"));
    EXPECT_EQ(text(example, "ImportoPagamento"), QStringLiteral("1020.00"));

    // A zero-rate row of a document with withholding carries no Ritenuta.
    f.c.db().exec(QStringLiteral("UPDATE TestaFattura SET Flg_Ritenuta = 1 WHERE IdFatt = 3"));
    // Withholding is applied to every row of document 3, the zero-rate one included. A single "SI"
    // in the written file means only one row element carries Ritenuta.
    f.c.db().exec(QStringLiteral("UPDATE RigheFattura SET P_Ritenuta = 11.5, I_Ritenuta = Importo * 0.115 WHERE IdFatt = 3"));
    const QByteArray company = commission(f, 3);
    expectAccepted(company);
    EXPECT_EQ(text(company, "Ritenuta"), QStringLiteral("SI"));   // the zero-rate row carries none
}

// Rates 0 and 22: the zero-rate nature is N2.2 (the generic N2 is refused since 2021), quantities and
// prices without exponent, the discounts in order, summaries 0 then 22 with the recomputed VAT.
TEST(EInvoiceFile, ClientInvoiceWithTwoRates)
{
    EInvoiceFixture f;
    const QByteArray xml = client(f, 1);
    expectAccepted(xml);
    EXPECT_EQ(text(xml, "Numero"), QStringLiteral("1B"));
    EXPECT_EQ(text(xml, "CodiceValore"), QStringLiteral("ART1"));
    // Quantities are written with at least two decimals and no exponent.
    EXPECT_EQ(text(xml, "Quantita"), QStringLiteral("12.50|1000.00"));
    EXPECT_EQ(text(xml, "UnitaMisura"), QStringLiteral("PA|NR"));
    EXPECT_EQ(text(xml, "PrezzoUnitario"), QStringLiteral("10.13|0.50"));
    EXPECT_EQ(text(xml, "Percentuale"), QStringLiteral("10.00|5.00"));
    // Line total worked: 10.13 x 12.5 = 126.625, less 10 % = 113.9625, less 5 % = 108.264, rounded
    // to 108.26. VAT is 108.26 x 22 % = 23.8172, giving 23.82. The total is 500 + 108.26 + 23.82 =
    // 632.08.
    EXPECT_EQ(text(xml, "PrezzoTotale"), QStringLiteral("108.26|500.00"));
    EXPECT_EQ(text(xml, "Natura"), QStringLiteral("N2.2|N2.2"));
    EXPECT_EQ(text(xml, "ImponibileImporto"), QStringLiteral("500.00|108.26"));
    EXPECT_EQ(text(xml, "Imposta"), QStringLiteral("0.00|23.82"));
    EXPECT_EQ(text(xml, "RiferimentoNormativo"), QStringLiteral("Art. 15 DPR 633/1972"));
    EXPECT_EQ(text(xml, "ImportoTotaleDocumento"), QStringLiteral("632.08"));
    EXPECT_EQ(text(xml, "ImportoPagamento"), QStringLiteral("632.08"));
    EXPECT_EQ(text(xml, "DatiTrasporto"), QStringLiteral("<absent>"));
    EXPECT_EQ(text(xml, "PECDestinatario"), QStringLiteral("rossi@pec.example.it"));
}

// Rows priced with 4 decimals: written with them, so that the line total matches the exchange
// system's product (with 2 decimals 10.13 x 12.5 less 10 % and 5 % would give 108.26, not 108.21).
TEST(EInvoiceFile, UnitPricesKeepTheDecimalsOfTheRows)
{
    EInvoiceFixture f;
    // The stored row amount becomes 108.2109 and the file is built with 4 price decimals. 10.125 x
    // 12.5 = 126.5625, x 0.9 = 113.90625, x 0.95 = 108.2109375, which matches the written total to
    // four places.
    f.c.db().exec(QStringLiteral("UPDATE RigheFattAcc SET ImpProd = 108.2109 WHERE IdDoc = 1 AND CodProd = 'ART1'"));
    const QByteArray xml = client(f, 1, 4);
    expectAccepted(xml);
    EXPECT_EQ(text(xml, "PrezzoUnitario"), QStringLiteral("10.1250|0.5000"));
    EXPECT_EQ(text(xml, "PrezzoTotale"), QStringLiteral("108.2109|500.0000"));
}

// An accompanying invoice carries its transport and its carrier; a credit note is TD04 without them.
TEST(EInvoiceFile, AccompanyingInvoiceAndCreditNote)
{
    EInvoiceFixture f;
    const QByteArray a = client(f, 2);
    expectAccepted(a);
    EXPECT_EQ(text(a, "TipoDocumento"), QStringLiteral("TD01"));
    EXPECT_EQ(text(a, "Denominazione"), QStringLiteral("Rossi Snc|Trasporti Veloci"));
    EXPECT_EQ(text(a, "CodiceFiscale"), QStringLiteral("05566778899"));
    // The three element texts are concatenated, so they must match together as one string.
    EXPECT_EQ(text(a, "CausaleTrasporto") + text(a, "NumeroColli") + text(a, "PesoLordo"), QStringLiteral("Vendita312.50"));
    EXPECT_EQ(text(a, "Descrizione"), QStringLiteral("Scatole|Borse"));

    const QByteArray n = client(f, 3);
    expectAccepted(n);
    // Document 3 is written as TD04 and carries no DatiTrasporto.
    EXPECT_EQ(text(n, "TipoDocumento"), QStringLiteral("TD04"));
    EXPECT_EQ(text(n, "DatiTrasporto"), QStringLiteral("<absent>"));
    EXPECT_EQ(text(n, "ImportoTotaleDocumento"), QStringLiteral("48.80"));
}

// Five rows of 10.11 at 22 %: the rows' VAT adds to 11.10, the rate's VAT is 11.12 and the file
// carries the latter, as the invoice prints it, so the exchange system accepts it.
TEST(EInvoiceFile, FiveRowsOfTenElevenAreAccepted)
{
    EInvoiceFixture f;
    const QByteArray xml = client(f, 4);
    expectAccepted(xml);
    // Each row's VAT is 10.11 x 22 % = 2.2242, giving 2.22; five rows add to 11.10. The summary
    // instead taxes 50.55 x 22 % = 11.121, giving 11.12. The total is 50.55 + 11.12 = 61.67.
    EXPECT_EQ(text(xml, "ImponibileImporto"), QStringLiteral("50.55"));
    EXPECT_EQ(text(xml, "Imposta"), QStringLiteral("11.12"));
    EXPECT_EQ(text(xml, "ImportoTotaleDocumento"), QStringLiteral("61.67"));
}

TEST(EInvoiceFile, NumbersWithAPointAndNoExponent)
{
    // 2.675 has no exact binary double and is stored slightly below it. The expected 2.68, with
    // the same magnitude for -2.675, pins rounding half away from zero through Money.
    EXPECT_EQ(feAmount(core::Money::fromDouble(2.675)), QStringLiteral("2.68"));
    EXPECT_EQ(feAmount(core::Money::fromDouble(-2.675)), QStringLiteral("-2.68"));
    EXPECT_EQ(feAmount(core::Money::fromInt(12345678)), QStringLiteral("12345678.00"));
    // The optional second argument sets the decimal count, here 3.
    EXPECT_EQ(feAmount(core::Money::fromDouble(10.125), 3), QStringLiteral("10.125"));
    EXPECT_EQ(feNumber(1e7), QStringLiteral("10000000.00"));
    EXPECT_EQ(feNumber(8.5), QStringLiteral("8.50"));
    EXPECT_EQ(feQuantity(1000), QStringLiteral("1000.00"));
    // Quantities keep two decimals as a minimum and as many more as the value needs, down to
    // 0.00000001, never in exponent form.
    EXPECT_EQ(feQuantity(1.125), QStringLiteral("1.125"));
    EXPECT_EQ(feQuantity(0.00000001), QStringLiteral("0.00000001"));
}

// The recipient of both files: a certified mail only beside the code "0000000" of a recipient without a
// channel of its own (one with no code and a PEC gets "0000000" and the PEC, one with a code the code
// alone); neither code nor PEC is missing data.
TEST(EInvoiceFile, ACertifiedMailOnlyBesideTheCodeOfNoChannel)
{
    // Columns: the stored destination code, the stored PEC, then the expected CodiceDestinatario
    // and PECDestinatario texts.
    struct Case {
        const char* code;
        const char* pec;
        const char* codice;
        const char* written;
    };
    const Case cases[] = {
        {"XYZ9876", "verdi@pec.example.it", "XYZ9876", "<absent>"},
        {"", "verdi@pec.example.it", "0000000", "verdi@pec.example.it"},
        {"0000000", "verdi@pec.example.it", "0000000", "verdi@pec.example.it"},
        {"0000000", "", "0000000", "<absent>"},
        {"XYZ9876", "", "XYZ9876", "<absent>"},
    };
    // Both kinds run the same cases. Commission uses document 2 of principal 101, client uses
    // document 1 of client 201, and each case gets a fresh fixture so the updates do not pile up.
    for (const InvoiceKind kind : {InvoiceKind::Commission, InvoiceKind::Client}) {
        const bool commissionKind = kind == InvoiceKind::Commission;
        const QString update = commissionKind ? QStringLiteral("UPDATE Mandante SET FA_CodDest_Ditta = ?, PEC = ? WHERE Idmand = 101")
                                              : QStringLiteral("UPDATE Cliente SET FA_CodDest_Cli = ?, PEC = ? WHERE IdCliente = 201");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(commissionKind ? "commission " : "client ") + c.code + " " + c.pec);
            EInvoiceFixture f;
            f.c.db().exec(update, {QString::fromLatin1(c.code), QString::fromLatin1(c.pec)});
            // None of these combinations may count as missing data, including an empty code with a
            // PEC and "0000000" with no PEC.
            EXPECT_EQ(ControlloDatiXml(f.c.db(), kind, commissionKind ? 2 : 1), QStringList());
            const QByteArray xml = commissionKind ? commission(f, 2) : client(f, 1);
            expectAccepted(xml);
            EXPECT_EQ(text(xml, "CodiceDestinatario"), QString::fromLatin1(c.codice));
            EXPECT_EQ(text(xml, "PECDestinatario"), QString::fromLatin1(c.written));
        }
        EInvoiceFixture f;
        // With both the code and the PEC null, the check names the missing recipient code on the
        // matching sheet.
        f.c.db().exec(update, {QString(), QString()});
        EXPECT_TRUE(ControlloDatiXml(f.c.db(), kind, commissionKind ? 2 : 1)
                        .contains(QStringLiteral("Manca Codice Destinatario su ") + (commissionKind ? QStringLiteral("Scheda Mandante")
                                                                                                     : QStringLiteral("Scheda Cliente"))));
    }
}

// The Part's order of the mandatory data, for a person and for a company.
TEST(EInvoiceFile, MissingMandatoryDataInTheirOrder)
{
    EInvoiceFixture f;
    // The untouched fixture has no missing data, so every message below comes from the updates.
    EXPECT_EQ(ControlloDatiXml(f.c.db(), InvoiceKind::Commission, 2), QStringList());
    // CFisc is set to a single space and still reported missing, so blank text counts as absent.
    f.c.db().exec(QStringLiteral("UPDATE Rivova SET FA_Age_Naz = NULL, CFisc = ' ', PIva = '', FA_Age_Nome = '', FA_Age_RegFisc = NULL, "
                                 "FA_Age_Comune = ''"));
    f.c.db().exec(QStringLiteral("UPDATE Mandante SET FA_CodDest_Ditta = NULL, PEC = NULL, Cap = '' WHERE Idmand = 101"));
    // Messages follow field order, not sheet order: the principal's recipient code falls between
    // the agent's tax code and VAT number.
    EXPECT_EQ(ControlloDatiXml(f.c.db(), InvoiceKind::Commission, 2),
              QStringList({QStringLiteral("Manca Nazione su Scheda Rivova"), QStringLiteral("Manca Codice Fiscale su Scheda Rivova"),
                           QStringLiteral("Manca Codice Destinatario su Scheda Mandante"), QStringLiteral("Manca Partita IVA su Scheda Rivova"),
                           QStringLiteral("Manca Nome su Scheda Rivova"), QStringLiteral("Manca Regime Fiscale su Scheda Rivova"),
                           QStringLiteral("Manca Comune su Scheda Rivova"), QStringLiteral("Manca CAP su Scheda Mandante")}));

    // Turning the agent into a company ('G') with an empty name makes Denominazione, not Nome, the
    // missing item.
    f.c.db().exec(QStringLiteral("UPDATE Rivova SET FA_Age_FisGiur = 'G', Agente = ''"));
    f.c.db().exec(QStringLiteral("UPDATE Cliente SET Naz = '', RagioneSociale = NULL, Località = '', FA_CodDest_Cli = '', PEC = ''"));
    // `mid(2)` compares the client list only from its third message on.
    EXPECT_EQ(ControlloDatiXml(f.c.db(), InvoiceKind::Client, 1).mid(2),
              QStringList({QStringLiteral("Manca Codice Destinatario su Scheda Cliente"), QStringLiteral("Manca Partita IVA su Scheda Rivova"),
                           QStringLiteral("Manca Denominazione su Scheda Rivova"), QStringLiteral("Manca Regime Fiscale su Scheda Rivova"),
                           QStringLiteral("Manca Comune su Scheda Rivova"), QStringLiteral("Manca Nazione su Scheda Cliente"),
                           QStringLiteral("Manca Ragione Sociale su Scheda Cliente"), QStringLiteral("Manca Comune su Scheda Cliente")}));
}

// Data the schema would refuse is named to the user before any file is written; codes are
// upper-cased and texts trimmed first, typographic characters made plain.
TEST(EInvoiceFile, DataTheFileCannotHoldIsRefusedWithItsReason)
{
    struct Case {
        const char* sql;
        const char* problem;
    };
    // Each case pairs an update with a substring of the expected message. Matching by substring
    // lets a message be cut short, as with "(al massimo 60".
    const Case cases[] = {
        {"UPDATE Rivova SET FA_Age_RegFisc = 'RF03'", "Regime fiscale su Scheda Rivova non valido: \"RF03\""},
        {"UPDATE Rivova SET CFisc = 'BNC/../MRA70A01'", "Codice fiscale su Scheda Rivova non valido"},
        {"UPDATE Rivova SET FA_Age_Prov = 'Bologna'", "Valore non valido per provincia su Scheda Rivova: \"BOLOGNA\""},
        {"UPDATE Mandante SET Cap = '2010' WHERE Idmand = 101", "Valore non valido per CAP su Scheda Mandante: \"2010\""},
        {"UPDATE Mandante SET FA_CodDest_Ditta = 'ABC12' WHERE Idmand = 101", "Valore non valido per codice destinatario su Scheda Mandante: \"ABC12\""},
        {"UPDATE Mandante SET Naz = 'Italia' WHERE Idmand = 101", "Valore non valido per nazione su Scheda Mandante: \"ITALIA\""},
        {"UPDATE Mandante SET Indirizzo = 'Via ' || printf('%.60c', 'x') WHERE Idmand = 101", "Testo troppo lungo per indirizzo su Scheda Mandante (al massimo 60"},
        {"UPDATE RigheFattura SET Desc_Fattura = 'Provvigioni Łódź' WHERE IdFatt = 2", "Il carattere \"Ł\" in descrizione su riga 1 non è ammesso"},
        {"UPDATE Mandante SET FA_CodDest_Ditta = '0000000', PEC = 'alfa at pec' WHERE Idmand = 101", "Valore non valido per PEC su Scheda Mandante"},
        {"UPDATE Banche SET IBAN = 'IT60 X054' WHERE IdBanca = 7", "Valore non valido per IBAN su Scheda Banca"},
    };
    // Every case starts from a fresh fixture so that only its own update is at fault.
    for (const Case& k : cases) {
        EInvoiceFixture f;
        f.c.db().exec(QString::fromUtf8(k.sql));
        const QStringList problems = documentProblems(commissionDocument(f.c.db(), 2, {}, progressiveText(42)));
        EXPECT_TRUE(problems.join(QLatin1Char('\n')).contains(QString::fromUtf8(k.problem))) << k.sql << "\n"
                                                                                             << problems.join(QLatin1Char('\n')).toStdString();
    }
    {
        EInvoiceFixture f;
        FeDocument d = commissionDocument(f.c.db(), 2, {QStringLiteral("MP05"), false, QStringLiteral("F")}, progressiveText(42));
        // Payment reason "F" is refused with a message naming an accepted one; it is the only
        // problem reported.
        EXPECT_EQ(documentProblems(d), QStringList({QStringLiteral("Causale pagamento \"F\" non ammessa dal modello 770 (per esempio A)")}));
    }
    {
        EInvoiceFixture f;
        // Curly quotes, the dash, the euro sign and the ellipsis are replaced by plain characters,
        // and the surrounding spaces are trimmed. This happens before the problem check, so none
        // of them is reported.
        f.c.db().exec(QStringLiteral("UPDATE RigheFattura SET Desc_Fattura = '  L’agente “Mario” – € 5…  ' WHERE IdFatt = 2"));
        const FeDocument d = commissionDocument(f.c.db(), 2, {}, progressiveText(42));
        const QString problems = documentProblems(d).join(QLatin1Char('\n'));
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
        EXPECT_EQ(d.righe.front().descrizione, QStringLiteral("L'agente \"Mario\" - EUR 5..."));
    }
}

TEST(EInvoiceFileName, ProgressiveNeverRepeats)
{
    // Up to 99999 the progressive is the zero-padded decimal number.
    EXPECT_EQ(progressiveText(42), QStringLiteral("00042"));
    EXPECT_EQ(progressiveText(99999), QStringLiteral("99999"));
    // From 100000 on, a letter leads and the last four places count in base 36 (0-9 then A-Z).
    // 100035 is 35 past the start, which gives Z in the last place; 100036 carries over to "10".
    EXPECT_EQ(progressiveText(100000), QStringLiteral("A0000"));
    EXPECT_EQ(progressiveText(100035), QStringLiteral("A000Z"));
    EXPECT_EQ(progressiveText(100036), QStringLiteral("A0010"));
    EXPECT_EQ(progressiveText(lastProgressive()), QStringLiteral("ZZZZZ"));
    // Zero and anything past `lastProgressive()` yield an empty string, not a wrapped or longer
    // name.
    EXPECT_EQ(progressiveText(lastProgressive() + 1), QString());
    EXPECT_EQ(progressiveText(0), QString());
    QSet<QString> seen;
    // Windows of 2000 values start at 1, across 99000-100000 and across 1779616, which is 100000
    // plus 36^4 where the A-led block runs out, and end at the last value. Every name must be five
    // characters and unseen before.
    for (qint64 p : {qint64(1), qint64(99000), qint64(1779616), lastProgressive() - 1000})
        for (qint64 i = p; i < p + 2000 && i <= lastProgressive(); ++i) {
            const QString name = progressiveText(i);
            EXPECT_EQ(name.size(), 5);
            EXPECT_FALSE(seen.contains(name)) << i;
            seen.insert(name);
        }

    // The name is "IT", the identifier, "_", the progressive and ".xml".
    EXPECT_EQ(invoiceFileName(QStringLiteral("BNCMRA70A01A944X"), 42), QStringLiteral("ITBNCMRA70A01A944X_00042.xml"));
    EXPECT_EQ(invoiceFileName(QStringLiteral("09876543210"), 100000), QStringLiteral("IT09876543210_A0000.xml"));
    // An empty identifier, a wrong length, a path, lower case or a space each yield an empty name
    // instead of a file name.
    for (const char* bad : {"", "0987654321", "BNCMRA70A01A944XY", "../../etc/pas", "bncmra70a01a944x", "BNC MRA70A01A944"})
        EXPECT_EQ(invoiceFileName(QString::fromLatin1(bad), 42), QString()) << bad;
    EXPECT_TRUE(isInvoiceFileName(QStringLiteral("IT09876543210_A0000.xml")));
    // The check refuses a trailing extra extension, a short identifier, a four-character
    // progressive and any name carrying a directory.
    for (const char* bad : {"Tarsello.db", "IT09876543210_00042.xml.bak", "IT0987_00042.xml", "IT09876543210_0042.xml", "x/IT09876543210_00042.xml"})
        EXPECT_FALSE(isInvoiceFileName(QString::fromLatin1(bad))) << bad;
}
