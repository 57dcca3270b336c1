/*
 * Checks the client-invoice rules as plain functions, apart from any window: row amounts from
 * price, quantity, three discounts and rate at a chosen number of price decimals, VAT footers
 * grouped by rate, the discount text, the header checks with document numbering, and appending a
 * row from outside. Money is compared through its plain four-decimal text, so each expected string
 * fixes the rounding exactly. The database tests start from the fixture, whose invoice n. 1 of
 * 10/09/2019 in series "" is the number that collisions and counters are measured against.
 */
#include "ClientInvoiceFixture.h"
#include "db/Dataset.h"
#include "invoicing/DocumentNumbering.h"
#include "invoicing/client/ClientInvoiceRules.h"

#include <gtest/gtest.h>
#include <functional>

using testing_support::ClientInvoiceFixture;

namespace {

// Dereferences the parsed value without a check, so every literal passed here must be valid money
// text.
core::Money money(const char* text)
{
    return *core::Money::parse(QString::fromLatin1(text));
}

// Always four decimals: 6.78 reads "6.7800", and 1.49 reads "1.4900".
QString plain(core::Money m)
{
    return m.toPlainString();
}

} // namespace

// The row amounts at 2, 3 and 4 decimals of unit prices.
TEST(ClientInvoiceRules, RowAmounts)
{
    // cosProd keeps four decimals of the discounted price and impProd is that value rounded to d.
    // cosProdIvato is the VAT at d decimals, impIvato is the VAT in cents, and impTot is impProd
    // plus impIvato.
    struct Case {
        const char* what;
        invoicing::ClientRowInput row;
        int d;
        const char* cosProd;
        const char* cosProdIvato;
        const char* impProd;
        const char* impIvato;
        const char* impTot;
    };
    // Case 1 traced: 7.77 less 10 % is 6.993, less 3 % is 6.78321, kept as 6.7832. At d 2 the
    // taxable is 6.78, its 22 % VAT 1.4916 gives 1.49, and the total is 8.27. For 1.2345 × 10 at d
    // 2, the price is cut to 1.23 before the quantity, giving 12.30. At d 4 the VAT on 12.345 is
    // 2.7159 as cosProdIvato but 2.72 in cents, so the total is 15.065.
    const Case cases[] = {
        {"10 % and 3 %, d 2", {money("7.77"), 1, 10, 3, 0, 22}, 2, "6.7832", "1.4900", "6.7800", "1.4900", "8.2700"},
        {"10 % and 3 %, d 3", {money("7.77"), 1, 10, 3, 0, 22}, 3, "6.7832", "1.4920", "6.7830", "1.4900", "8.2730"},
        {"10 % and 3 %, d 4", {money("7.77"), 1, 10, 3, 0, 22}, 4, "6.7832", "1.4923", "6.7832", "1.4900", "8.2732"},
        {"price rounded to d first", {money("1.2345"), 10, 0, 0, 0, 22}, 2, "12.3000", "2.7100", "12.3000", "2.7100", "15.0100"},
        {"price kept at d 4", {money("1.2345"), 10, 0, 0, 0, 22}, 4, "12.3450", "2.7159", "12.3450", "2.7200", "15.0650"},
        {"no discounts: the gross", {money("19.99"), 3, 0, 0, 0, 4}, 2, "59.9700", "2.4000", "59.9700", "2.4000", "62.3700"},
        {"only the third discount", {money("100"), 1, 0, 0, 50, 22}, 2, "50.0000", "11.0000", "50.0000", "11.0000", "61.0000"},
        {"a negative discount is not applied", {money("100"), 1, -5, 0, 0, 22}, 2, "100.0000", "22.0000", "100.0000", "22.0000",
         "122.0000"},
        {"negative quantity (a return)", {money("10"), -2, 10, 0, 0, 22}, 2, "-18.0000", "-3.9600", "-18.0000", "-3.9600", "-21.9600"},
        {"exempt", {money("5"), 2, 0, 0, 0, 0}, 2, "10.0000", "0.0000", "10.0000", "0.0000", "10.0000"},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const invoicing::ClientRowAmounts a = invoicing::clientRowAmounts(c.row, c.d);
        EXPECT_EQ(plain(a.cosProd), QString::fromLatin1(c.cosProd));
        EXPECT_EQ(plain(a.cosProdIvato), QString::fromLatin1(c.cosProdIvato));
        EXPECT_EQ(plain(a.impProd), QString::fromLatin1(c.impProd));
        EXPECT_EQ(plain(a.impIvato), QString::fromLatin1(c.impIvato));
        EXPECT_EQ(plain(a.impTot), QString::fromLatin1(c.impTot));
    }
    // Only zero against nonzero matters here: a zero price gives rate 0 whatever rate is passed,
    // and even one cent keeps the 22.
    EXPECT_EQ(invoicing::vatRateForPrice(core::Money(), 22), 0.0);
    EXPECT_EQ(invoicing::vatRateForPrice(money("0.01"), 22), 22.0);
}

// One entry per rate, ascending; VAT recomputed on each rate's taxable; the document is the plain sum,
// negative when the rows are.
TEST(ClientInvoiceRules, FootersPerRate)
{
    using R = invoicing::FooterRow;
    struct Case {
        const char* what;
        std::vector<R> rows;
        std::vector<const char*> rates;   // "rate taxable vat total"
        const char* document;             // "taxable vat total"
    };
    // For rate 10, VAT taken row by row would be 0.005 on each 0.05, while on the rate's sum of
    // 0.10 it is 0.01. Rate 22 sums to 33.35, and 7.337 gives 7.34. Two rows of 1.0049 sum to
    // 2.0098, which gives 2.01; rounding each row first would give 2.00. Entries come out
    // ascending whatever the row order.
    const Case cases[] = {
        {"two rates", {{22, money("50")}, {4, money("60")}, {4, money("40")}},
         {"4 100.0000 4.0000 104.0000", "22 50.0000 11.0000 61.0000"}, "150.0000 15.0000 165.0000"},
        {"three rates, VAT on each rate's sum",
         {{10, money("0.05")}, {10, money("0.05")}, {22, money("33.33")}, {0, money("12")}, {22, money("0.02")}},
         {"0 12.0000 0.0000 12.0000", "10 0.1000 0.0100 0.1100", "22 33.3500 7.3400 40.6900"}, "45.4500 7.3500 52.8000"},
        {"four decimals summed before cents", {{22, money("1.0049")}, {22, money("1.0049")}}, {"22 2.0100 0.4400 2.4500"},
         "2.0100 0.4400 2.4500"},
        {"a credit note stays negative", {{22, money("-100")}, {4, money("-10")}},
         {"4 -10.0000 -0.4000 -10.4000", "22 -100.0000 -22.0000 -122.0000"}, "-110.0000 -22.4000 -132.4000"},
        {"no rows", {}, {}, "0.0000 0.0000 0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const invoicing::VatFooters f = invoicing::vatFooters(c.rows);
        QStringList rates;
        for (const invoicing::VatRateFooter& r : f.rates)
            rates << QStringLiteral("%1 %2 %3 %4").arg(r.rate).arg(plain(r.taxable), plain(r.vat), plain(r.total));
        QStringList expected;
        for (const char* r : c.rates)
            expected << QString::fromLatin1(r);
        EXPECT_EQ(rates, expected);
        // The document line is the sum of the rate entries, zeros when there are no rows.
        EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(plain(f.taxable), plain(f.vat), plain(f.total)), QString::fromLatin1(c.document));
    }
}

TEST(ClientInvoiceRules, DiscountText)
{
    // Zero discounts are left out and the others are joined with "+". Each number uses a comma and
    // at most two decimals, so 7.125 becomes 7,13 and 2.005 becomes 2,01. With no discount at all
    // the text is "0".
    EXPECT_EQ(invoicing::clientDiscountText(10, 0, 5), QStringLiteral("10+5"));
    EXPECT_EQ(invoicing::clientDiscountText(7.125, 0, 0), QStringLiteral("7,13"));
    EXPECT_EQ(invoicing::clientDiscountText(0, 0, 0), QStringLiteral("0"));
    EXPECT_EQ(invoicing::clientDiscountText(12.5, 3, 2.005), QStringLiteral("12,5+3+2,01"));
}

// The header checks in their order; a number already used in the year and series is refused only for
// a new header; the client documents count apart from the commission invoices.
TEST(ClientInvoiceRules, HeaderChecksAndNumbering)
{
    ClientInvoiceFixture f;
    db::Database& db = f.c.db();
    // This baseline passes every check: Verdi, n. 2, the clock's date, a known payment and series
    // "".
    const invoicing::ClientHeaderFields h{202, 2, QDate(2019, 9, 12), QStringLiteral("Bonifico 30 gg"), QString()};
    struct Case {
        const char* what;
        std::function<void(invoicing::ClientHeaderFields&)> change;
        const char* refusal;
    };
    // Each change breaks one check and also a later one, so the refusal shown proves the order:
    // recipient, number (0 counts as missing), date, payment (blank counts as missing), then the
    // year's number. N. 1 collides with the fixture's 2019 invoice in series "", but in series "B"
    // or in 2020 it is free.
    const Case cases[] = {
        {"no recipient", [](auto& x) { x.idCli = QVariant(); x.nDoc = QVariant(); }, "Mancano i dati del destinatario."},
        {"no number", [](auto& x) { x.nDoc = 0; x.dataDoc = QVariant(); }, "Manca il numero documento."},
        {"no date", [](auto& x) { x.dataDoc = QVariant(); x.pagamento = QVariant(); }, "Manca la data documento."},
        {"no payment terms", [](auto& x) { x.pagamento = QStringLiteral(" "); x.nDoc = 1; }, "Indicare il tipo pagamento."},
        {"number used in the year", [](auto& x) { x.nDoc = 1; }, "Numero Documento già utilizzato nell'anno in corso."},
        {"the same number in a series", [](auto& x) { x.nDoc = 1; x.numerazione = QStringLiteral("B"); }, ""},
        {"the same number next year", [](auto& x) { x.nDoc = 1; x.dataDoc = QDate(2020, 1, 2); }, ""},
        {"all there", [](auto&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        invoicing::ClientHeaderFields x = h;
        c.change(x);
        // The last argument marks a new header, and only then is a duplicate number refused.
        EXPECT_EQ(invoicing::clientHeaderRefusal(db, x, true), QString::fromUtf8(c.refusal));
    }
    invoicing::ClientHeaderFields used = h;
    used.nDoc = 1;
    // The same duplicate number on an existing header passes.
    EXPECT_EQ(invoicing::clientHeaderRefusal(db, used, false), QString());

    // One counter per year over every kind and series, apart from the commission invoices.
    db.execScript(QStringLiteral(
        "INSERT INTO TestaFattAcc (NDoc, DataDoc, IdCli, Pagamento, TipoDoc, Numerazione) VALUES "
        "(2, '2019-09-11', 202, 'x', 'N', 'B'), (3, '2019-09-11', 202, 'x', 'A', ''), (8, '2018-12-31', 202, 'x', 'D', '');"
        "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Indirizzo, Cap, Località, Prov) VALUES (101, 'ALFA', 'Alfa', 'Via Roma 1', '20100', 'Milano', 'MI');"
        "INSERT INTO TestaFattura (NFatt, DataFatt, IdMand, Pagamento, TipoDoc, AnnoCompet) VALUES (40, '2019-03-01', 101, 'x', 'F', 2019);"));
    // 2019 holds n. 1 ('F', ""), 2 ('N', "B") and 3 ('A', ""), so the next number is 4 whatever
    // the kind or series. The commission invoice n. 40 is not counted. 2018 holds 8, giving 9, and
    // 2020 is empty, giving 1.
    EXPECT_EQ(invoicing::nextDocumentNumber(db, invoicing::clientInvoices(), QDate(2019, 12, 1)), 4);
    EXPECT_EQ(invoicing::nextDocumentNumber(db, invoicing::clientInvoices(), QDate(2018, 1, 1)), 9);
    EXPECT_EQ(invoicing::nextDocumentNumber(db, invoicing::clientInvoices(), QDate(2020, 1, 1)), 1);

    // A new header: today, the next number, the footer note of the parameters.
    const invoicing::NewClientHeader n =
        invoicing::newClientHeader(db, QDateTime(QDate(2019, 9, 12), QTime(15, 7, 42)), QStringLiteral("Grazie per la preferenza"));
    EXPECT_EQ(n.nDoc, 4);
    EXPECT_EQ(n.dataDoc, QDate(2019, 9, 12));
    EXPECT_EQ(n.tipoDoc, QStringLiteral("F"));
    EXPECT_EQ(n.nColli, 1.0);
    // The transport time keeps the clock's minute and drops its 42 seconds.
    EXPECT_EQ(n.oreTrasp, QDateTime(QDate(2019, 9, 12), QTime(15, 7)));
    EXPECT_EQ(n.notePieFattura, QStringLiteral("Grazie per la preferenza"));
}

// A row appended from outside takes the row rule and the checks; a refused or failed row leaves
// nothing; a document with rows refuses a new recipient.
TEST(ClientInvoiceRules, AppendRow)
{
    ClientInvoiceFixture f;
    db::Database& db = f.c.db();
    EXPECT_FALSE(invoicing::clientInvoiceHasRows(db, 1));

    invoicing::NewInvoiceRow row;
    row.codProd = QStringLiteral("ART-1");
    row.descProd = QStringLiteral("Scarpa da corsa");
    row.unMis = QStringLiteral("PA");
    row.qta = 1;
    row.przUn = money("7.77");
    row.sconto = 10;
    row.sconto2 = 3;
    row.iva = 22;
    // The last argument is the price decimals; at 2 this is RowAmounts case 1, stored as 6.78,
    // 1.49 and 8.27.
    const invoicing::InvoiceAppendResult ok = invoicing::appendClientRow(db, 1, row, 2);
    ASSERT_TRUE(ok.saved) << ok.error.toStdString();
    EXPECT_EQ(f.value(QStringLiteral("SELECT printf('%s %.4f %.4f %.4f %g', CodProd, ImpProd, ImpIvato, ImpTot, Iva) FROM RigheFattAcc "
                                     "WHERE PrgRiga = ?"),
                      {ok.prgRiga})
                  .toString(),
              QStringLiteral("ART-1 6.7800 1.4900 8.2700 22"));
    EXPECT_TRUE(invoicing::clientInvoiceHasRows(db, 1));

    // A free article: price 0 takes VAT 0.
    invoicing::NewInvoiceRow free = row;
    free.przUn = core::Money();
    // The row still says iva 22, yet a zero price stores VAT 0.
    const invoicing::InvoiceAppendResult gift = invoicing::appendClientRow(db, 1, free, 2);
    ASSERT_TRUE(gift.saved);
    EXPECT_EQ(f.value(QStringLiteral("SELECT Iva FROM RigheFattAcc WHERE PrgRiga = ?"), {gift.prgRiga}).toDouble(), 0.0);

    QString userMessage;
    invoicing::NewInvoiceRow noText = row;
    noText.descProd = QStringLiteral("  ");
    // A blank description is refused before any insert, and the reason goes to the optional
    // message argument.
    EXPECT_FALSE(invoicing::appendClientRow(db, 1, noText, 2, &userMessage).saved);
    EXPECT_EQ(userMessage, QStringLiteral("Manca descrizione."));
    invoicing::NewInvoiceRow tooLong = row;
    tooLong.codProd = QString(40, QLatin1Char('X'));
    // A 40-character code makes the insert fail; the result carries an error, and a message is
    // written for the user too.
    const invoicing::InvoiceAppendResult failed = invoicing::appendClientRow(db, 1, tooLong, 2, &userMessage);
    EXPECT_FALSE(failed.saved);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_FALSE(userMessage.isEmpty());
    // The trigger makes the database abort one chosen insert, so the failure path can be run on
    // demand.
    db.exec(QStringLiteral("CREATE TRIGGER Guasto BEFORE INSERT ON RigheFattAcc WHEN NEW.CodProd = 'GUASTO' "
                           "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    invoicing::NewInvoiceRow broken = row;
    broken.codProd = QStringLiteral("GUASTO");
    const invoicing::InvoiceAppendResult refused = invoicing::appendClientRow(db, 1, broken, 2, &userMessage);
    EXPECT_FALSE(refused.saved);
    // A failed insert gives no row number and passes the database's own text through.
    EXPECT_EQ(refused.prgRiga, 0);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("disk I/O error"))) << refused.error.toStdString();
    // There is no invoice 99, so the row is not saved.
    EXPECT_FALSE(invoicing::appendClientRow(db, 99, row, 2, &userMessage).saved);
    // Only the two saved rows exist; the refused and failed attempts left nothing behind.
    EXPECT_EQ(f.value(QStringLiteral("SELECT Count(*) FROM RigheFattAcc")).toInt(), 2);
}
