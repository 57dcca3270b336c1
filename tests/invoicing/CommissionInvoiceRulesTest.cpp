#include "InvoiceFixture.h"
#include "db/Dataset.h"
#include "invoicing/CommissionInvoiceRules.h"
#include "invoicing/DocumentNumbering.h"

#include <deque>
#include <gtest/gtest.h>

using testing_support::InvoiceFixture;

namespace {

QString rowText(InvoiceFixture& f, qint64 prgRiga)
{
    return f.value(QStringLiteral("SELECT printf('%.4f/%g/%.4f/%g/%.4f/%.4f', Importo, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, "
                                  "ImportoIvato) FROM RigheFattura WHERE PrgRiga = ?"),
                   {prgRiga})
        .toString();
}

} // namespace

// One counter per calendar year over every kind and series; a number is taken once per year and series.
TEST(DocumentNumbering, YearAndSeries)
{
    InvoiceFixture f;
    f.c.db().execScript(QStringLiteral(
        "DELETE FROM TestaFattura;"
        "INSERT INTO TestaFattura (NFatt, DataFatt, IdMand, Pagamento, TipoDoc, Numerazione, AnnoCompet) VALUES "
        "(1, '2024-01-10', 101, 'x', 'F', '', 2024), (2, '2024-02-10', 101, 'x', 'N', '', 2024), (3, '2024-03-10', 102, 'x', 'D', 'B', 2024), "
        "(4, '2024-04-10', 101, 'x', 'F', 'C', 2023), (5, '2024-05-10', 101, 'x', 'F', 'B', 2024), (6, '2024-06-10', 101, 'x', 'F', '', 2024), "
        "(7, '2024-12-31', 102, 'x', 'N', 'B', 2024), (9, '2023-12-31', 101, 'x', 'F', '', 2023);"));
    const invoicing::NumberedTable& t = invoicing::commissionInvoices();
    db::Database& db = f.c.db();
    EXPECT_EQ(invoicing::nextDocumentNumber(db, t, QDate(2024, 7, 1)), 8);
    EXPECT_EQ(invoicing::nextDocumentNumber(db, t, QDate(2025, 1, 1)), 1);
    EXPECT_EQ(invoicing::nextDocumentNumber(db, t, QDate(2023, 3, 1)), 10);
    // A document dated anew is not counted: the year's last one keeps its number, an earlier one takes the next.
    const auto key = [&f](int number) { return f.value(QStringLiteral("SELECT IdFatt FROM TestaFattura WHERE NFatt = ?"), {number}); };
    EXPECT_EQ(invoicing::nextDocumentNumber(db, t, QDate(2024, 7, 1), key(7)), 7);
    EXPECT_EQ(invoicing::nextDocumentNumber(db, t, QDate(2024, 7, 1), key(2)), 8);

    struct Case {
        qint64 number;
        const char* series;
        QDate date;
        bool free;
    };
    const Case cases[] = {
        {5, "B", QDate(2024, 8, 1), false}, {5, "C", QDate(2024, 8, 1), true},  {5, "B", QDate(2025, 8, 1), true},
        {5, "", QDate(2024, 8, 1), true},   {1, "", QDate(2024, 8, 1), false},  {1, "B", QDate(2024, 8, 1), true},
        {4, "c", QDate(2024, 8, 1), false}, {9, "", QDate(2024, 8, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.number).arg(QString::fromLatin1(c.series)).arg(c.date.year()).toStdString());
        EXPECT_EQ(invoicing::documentNumberFree(db, t, c.number, QString::fromLatin1(c.series), c.date), c.free);
    }
    EXPECT_EQ(invoicing::documentNumberText(12, QStringLiteral("B"), QDate(2024, 3, 5)), QStringLiteral("12B/2024"));
    EXPECT_EQ(invoicing::documentNumberText(12, QString(), QDate(2024, 3, 5)), QStringLiteral("12/2024"));
}

// The header checks in their order; a number already used is refused only for a new header; the
// notice of another year.
TEST(CommissionInvoiceRules, HeaderChecks)
{
    InvoiceFixture f;
    invoicing::HeaderFields h{101, 2, QDate(2019, 3, 1), QStringLiteral("Bonifico 30 gg"), 2019, QString()};
    struct Case {
        const char* what;
        std::function<void(invoicing::HeaderFields&)> change;
        const char* refusal;
    };
    const Case cases[] = {
        {"no principal", [](auto& x) { x.idMand = QVariant(); x.nFatt = QVariant(); }, "Mancano i dati della ditta."},
        {"no number", [](auto& x) { x.nFatt = QVariant(); x.dataFatt = QVariant(); }, "Manca il numero documento."},
        {"no date", [](auto& x) { x.dataFatt = QVariant(); x.pagamento = QVariant(); }, "Manca la data documento."},
        {"no payment terms", [](auto& x) { x.pagamento = QString(); x.annoCompet = QVariant(); }, "Indicare il tipo pagamento."},
        {"no competence year", [](auto& x) { x.annoCompet = QVariant(); x.nFatt = 1; }, "Indicare anno di competenza."},
        {"number used in the year", [](auto& x) { x.nFatt = 1; }, "Numero Fattura già utilizzato nell'anno in corso."},
        {"the same number in a series", [](auto& x) { x.nFatt = 1; x.numerazione = QStringLiteral("B"); }, ""},
        {"all there", [](auto&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        invoicing::HeaderFields x = h;
        c.change(x);
        EXPECT_EQ(invoicing::headerRefusal(f.c.db(), x, true), QString::fromUtf8(c.refusal));
    }
    invoicing::HeaderFields used = h;
    used.nFatt = 1;
    EXPECT_EQ(invoicing::headerRefusal(f.c.db(), used, false), QString());

    EXPECT_FALSE(invoicing::ceilingNotWatched(h, 2019));
    h.annoCompet = 2018;
    EXPECT_TRUE(invoicing::ceilingNotWatched(h, 2019));
    h.annoCompet = 2019;
    h.dataFatt = QDate(2018, 12, 31);   // the ceiling is checked: no notice
    EXPECT_FALSE(invoicing::ceilingNotWatched(h, 2019));
}

// T and C count the principal's invoices and debit notes of the competence year less its credit notes,
// leaving a document out; for the rows of a document T counts only the documents entered before it.
TEST(CommissionInvoiceRules, YearlyBase)
{
    InvoiceFixture f;
    f.c.db().execScript(QStringLiteral(
        "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, TipoDoc, AnnoCompet) VALUES "
        "(2, 2, '2019-02-01', 101, 'x', 'N', 2019), (3, 3, '2019-02-02', 101, 'x', 'F', 2018), (4, 4, '2019-02-03', 102, 'x', 'F', 2019), "
        "(5, 5, '2019-02-04', 101, 'x', 'F', 2019), (6, 6, '2019-02-05', 101, 'x', 'd', 2019);"
        "INSERT INTO RigheFattura (PrgRiga, IdFatt, Desc_Fattura, Importo, Iva, I_Enasarco) VALUES (20, 2, 'nota', 500, 22, 42.5), "
        "(30, 3, 'vecchia', 700, 22, 59.5), (40, 4, 'beta', 900, 22, 76.5), (50, 5, 'a', 1000.25, 22, 85.0213), (51, 5, 'b', 250, 22, NULL), "
        "(60, 6, 'debito', 100, 22, 8.5);"));
    const auto year = [&](int anno, qint64 exceptDocument = 0) -> QString {
        const invoicing::YearlyEnasarco y = invoicing::yearlyEnasarco(f.c.db(), 101, anno, exceptDocument);
        return y.base.toPlainString() + QStringLiteral(" ") + y.contributions.toPlainString();
    };
    EXPECT_EQ(year(2019), QStringLiteral("40850.2500 3451.0213"));
    EXPECT_EQ(year(2019, 2), QStringLiteral("41350.2500 3493.5213"));   // without the credit note
    EXPECT_EQ(year(2019, 3), QStringLiteral("40850.2500 3451.0213"));   // a document of another year
    EXPECT_EQ(year(2019, 5), QStringLiteral("39600.0000 3366.0000"));
    EXPECT_EQ(year(2020), QStringLiteral("0.0000 0.0000"));
    // Measured for a document: T from the documents entered before it, C from every other one.
    const auto before = [&](qint64 idFatt) -> QString {
        const invoicing::YearlyEnasarco y = invoicing::yearBeforeDocument(f.c.db(), 101, 2019, idFatt);
        return y.base.toPlainString() + QStringLiteral(" ") + y.contributions.toPlainString();
    };
    EXPECT_EQ(before(2), QStringLiteral("40000.0000 3493.5213"));
    EXPECT_EQ(before(5), QStringLiteral("39500.0000 3366.0000"));
    EXPECT_EQ(before(0), year(2019));   // not saved yet: after all of them
    // "Imponibile Enasarco Residuo": M - T, unless the contributions already charged leave less.
    const invoicing::InvoiceParameters p = invoicing::invoiceParameters(f.c.db());
    EXPECT_EQ(invoicing::enasarcoResidual(f.c.db(), 101, 2019, p).toPlainString(), QStringLiteral("4149.7500"));
    EXPECT_EQ(invoicing::enasarcoResidual(f.c.db(), 101, 2020, p).toPlainString(), QStringLiteral("45000.0000"));
    f.c.db().exec(QStringLiteral("UPDATE RigheFattura SET I_Enasarco = 3740 WHERE IdFatt = 1"));
    EXPECT_EQ(invoicing::enasarcoResidual(f.c.db(), 101, 2019, p).toPlainString(), QStringLiteral("399.7500"));
    const invoicing::InvoiceTotals t = invoicing::invoiceTotals(f.c.db(), 5);
    EXPECT_EQ(t.imponibile.toPlainString(), QStringLiteral("1250.2500"));
    EXPECT_EQ(invoicing::invoiceTotals(f.c.db(), 99).netto().toPlainString(), QStringLiteral("0.0000"));
}

// A header save re-rates the rows only when a rate flag, the competence year, the kind or the principal
// changes: the flag that changed takes the current parameters and every row's amounts follow. A
// contribution switched on again goes through the ceiling row by row in order, each against the year
// without the document plus the rows before it, asking for each row past it; an answer at the ceiling
// stays across a save that changes only the withholding; a credit note refunds what it takes off the
// year; another year takes the full contribution.
TEST(CommissionInvoiceRules, ReRating)
{
    InvoiceFixture f;
    // With invoice 1 (40 000) the first row reaches the ceiling of 45 000 exactly; the second was
    // answered "No" with nothing left under it.
    f.c.db().execScript(QStringLiteral(
        "UPDATE ParametriGenerali SET Perc_Enasarco = 8.5, Perc_Ritenuta = 11.5, Massimale_Enas = 45000;"
        "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, Flg_Ritenuta, TipoDoc, AnnoCompet) VALUES "
        "(2, 2, '2019-06-01', 101, 'x', 1, 0, 'F', 2019);"
        "INSERT INTO RigheFattura (PrgRiga, IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, ImportoIvato) "
        "VALUES (60, 2, 'fino al massimale', 5000, 22, 8.5, 425, 0, 0, 6100), (61, 2, 'oltre: No', 2000, 22, 8.5, 0, 0, 0, 2440);"));
    db::Database& db = f.c.db();
    const invoicing::InvoiceParameters p = invoicing::invoiceParameters(db);
    EXPECT_EQ(p.massimaleEnas.toPlainString(), QStringLiteral("45000.0000"));
    const invoicing::RateFlags stored = invoicing::storedRateFlags(db, 2);
    EXPECT_EQ(stored, (invoicing::RateFlags{true, false, 2019, QStringLiteral("F"), 101}));
    QStringList asked;
    std::deque<bool> answers;
    const invoicing::CeilingAsk ask = [&](const QString& q) {
        asked << q;
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return yes;
    };
    const auto save = [&](invoicing::RateFlags before, invoicing::RateFlags after) {
        db.exec(QStringLiteral("UPDATE TestaFattura SET Flg_Enasarco = ?, Flg_Ritenuta = ?, AnnoCompet = ?, TipoDoc = ? WHERE IdFatt = 2"),
                {after.enasarco, after.ritenuta, after.annoCompet, after.tipoDoc});
        return invoicing::writeReRating(db, invoicing::planReRating(db, 2, before, after, invoicing::invoiceParameters(db), 2019, ask));
    };

    // Paid, a note, another payment term: nothing changes in the rows.
    EXPECT_EQ(save(stored, stored), 0);
    EXPECT_EQ(rowText(f, 61), QStringLiteral("2000.0000/8.5/0.0000/0/0.0000/2440.0000"));

    // Withholding switched on: only its rate changes, the "No" keeps its contribution, a contribution
    // typed by hand keeps its mark, nothing asked.
    const auto typed = [&](qint64 prgRiga) {
        return f.value(QStringLiteral("SELECT Flg_EnasarcoDigitato FROM RigheFattura WHERE PrgRiga = ?"), {prgRiga}).toInt();
    };
    db.exec(QStringLiteral("UPDATE RigheFattura SET Flg_EnasarcoDigitato = 1 WHERE PrgRiga = 60"));
    const invoicing::RateFlags withholding{true, true, 2019, QStringLiteral("F"), 101};
    EXPECT_EQ(save(stored, withholding), 2);
    EXPECT_EQ(rowText(f, 60), QStringLiteral("5000.0000/8.5/425.0000/11.5/575.0000/6100.0000"));
    EXPECT_EQ(rowText(f, 61), QStringLiteral("2000.0000/8.5/0.0000/11.5/230.0000/2440.0000"));
    EXPECT_EQ(typed(60), 1);
    EXPECT_TRUE(asked.isEmpty());

    // Enasarco switched off, then on again with this year's rate: the first row reaches the ceiling
    // exactly and is not asked about (the second row does not count before it); the second then has
    // nothing left ("Yes": cut to 0).
    const invoicing::RateFlags off{false, true, 2019, QStringLiteral("F"), 101};
    save(withholding, off);
    EXPECT_EQ(rowText(f, 60), QStringLiteral("5000.0000/0/0.0000/11.5/575.0000/6100.0000"));
    EXPECT_EQ(typed(60), 0);
    EXPECT_TRUE(asked.isEmpty());
    db.exec(QStringLiteral("UPDATE ParametriGenerali SET Perc_Enasarco = 9"));
    answers = {true};
    save(off, withholding);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Massimo importo disponibile : € 0,00"))) << asked[0].toStdString();
    EXPECT_EQ(rowText(f, 60), QStringLiteral("5000.0000/9/450.0000/11.5/575.0000/6100.0000"));
    EXPECT_EQ(rowText(f, 61), QStringLiteral("0.0000/9/0.0000/11.5/0.0000/0.0000"));

    // Made a credit note against the 40 000 of the year: all of its 5 000 lies below the ceiling and is
    // refunded, nothing asked.
    asked.clear();
    save(withholding, {true, true, 2019, QStringLiteral("N"), 101});
    EXPECT_EQ(rowText(f, 60), QStringLiteral("5000.0000/9/450.0000/11.5/575.0000/6100.0000"));
    EXPECT_TRUE(asked.isEmpty());

    // Another competence year: the rates stay, VAT-inclusive amounts at 4 decimals.
    db.exec(QStringLiteral("UPDATE RigheFattura SET Importo = 33.33 WHERE PrgRiga = 61"));
    save({true, true, 2019, QStringLiteral("N"), 101}, {true, true, 2018, QStringLiteral("F"), 101});
    EXPECT_EQ(rowText(f, 61), QStringLiteral("33.3300/9/2.9997/11.5/3.8330/40.6626"));
    EXPECT_TRUE(asked.isEmpty());
}
