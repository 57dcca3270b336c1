/*
 * Checks batch printing of orders. The fixture creates dated orders for two principals, and
 * multiPrintQuery selects them by period, by principal and by the size/colour flag. listed maps
 * the query rows into BatchOrder values, which OrderMultiPrint then writes to PDF files or to a
 * printer. The tests cover which orders are chosen and their sort, the file names of orders that
 * share a number, one print dialog per batch and its cancel, a stop from the progress callback,
 * and a batch that halts at an order whose size matrix cannot be built.
 */
#include "OrderFixture.h"
#include "common/PdfText.h"
#include "db/Database.h"
#include "orders/OrderMultiPrint.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtPrintSupport/QPrinter>
#include <gtest/gtest.h>

using namespace orders;
using orders_test::OrderFixture;

namespace {

// Adds article A1 for the fixture's own principal and B1 for otherMand, so that each order made by
// orderOn can take a row of its own principal's article.
class OrderMultiPrintTest : public OrderFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first because it supplies the database and the principal keys that
        // article uses.
        OrderFixture::SetUp();
        article(QStringLiteral("A1"));
        article(QStringLiteral("B1"), 0, {}, otherMand);
    }

    // Creates order number `number` dated `date` (ISO text), appends one row of quantity 1 at
    // price 10 and returns the new order key.
    qint64 orderOn(int number, const QString& date, qint64 principal = 0)
    {
        // A principal of 0 means the fixture's idMand.
        const qint64 o = order(number, {{QStringLiteral("DataOrd"), date}, {QStringLiteral("IdMand"), principal ? principal : idMand}});
        // The row uses B1 for otherMand and A1 for every other principal, matching the articles
        // made in SetUp.
        append(o, row(principal == otherMand ? QStringLiteral("B1") : QStringLiteral("A1"), 1, 10));
        return o;
    }

    // Runs the query and maps each row by column position (date as ISO text, principal, client,
    // order number, key), so the SELECT built by multiPrintQuery must keep that column order.
    std::vector<BatchOrder> listed(const BatchQuery& q)
    {
        std::vector<BatchOrder> orders;
        for (const QVariantList& v : db().query(q.sql, q.params).rows) {
            BatchOrder o;
            o.dataOrd = QDate::fromString(v.at(0).toString(), Qt::ISODate);
            o.ditta = v.at(1).toString();
            o.cliente = v.at(2).toString();
            o.nOrdDitta = v.at(3);
            o.codOrd = v.at(4).toLongLong();
            orders.push_back(o);
        }
        return orders;
    }

    // Returns the keys in listed order, so comparing them checks both the selection and the sort.
    static QList<qint64> keys(const std::vector<BatchOrder>& orders)
    {
        QList<qint64> k;
        for (const BatchOrder& o : orders)
            k << o.codOrd;
        return k;
    }
};

} // namespace

TEST_F(OrderMultiPrintTest, ThePeriodAndThePrincipalChooseTheOrders)
{
    const qint64 first = orderOn(1, QStringLiteral("2019-09-01"));
    const qint64 other = orderOn(2, QStringLiteral("2019-09-01"), otherMand);
    const qint64 last = orderOn(3, QStringLiteral("2019-09-30"));
    // This order is one day past the period, so it must never be listed.
    orderOn(4, QStringLiteral("2019-10-01"));
    // Marks otherMand for sizes and colours, which is what the last argument true filters on
    // below.
    db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'S' WHERE Idmand = ?"), {otherMand});
    const QDate from(2019, 9, 1);
    const QDate to(2019, 9, 30);

    // Both ends of the period count; by date, then principal ("Ditta Due" before "Ditta Uno").
    EXPECT_EQ(keys(listed(multiPrintQuery(from, to, {}, false))), (QList<qint64>{other, first, last}));
    // Naming a principal keeps only its two September orders.
    EXPECT_EQ(keys(listed(multiPrintQuery(from, to, idMand, false))), (QList<qint64>{first, last}));
    // With the flag filter, only the order of the marked principal remains.
    EXPECT_EQ(keys(listed(multiPrintQuery(from, to, {}, true))), QList<qint64>{other});
    // A one-day period still includes orders dated on that day.
    EXPECT_EQ(keys(listed(multiPrintQuery(to, to, {}, false))), QList<qint64>{last});
    // A start after the end is refused with a message; equal ends are accepted.
    EXPECT_EQ(periodRefusal(to, from), QStringLiteral("Periodo selezionato non valido."));
    EXPECT_FALSE(periodRefusal(to, to));
}

TEST(OrderBatchNames, OrdersOfOneNumberGetTheirYearOrKey)
{
    // Only the key, the number and the year of the date matter to the names, so every order is
    // dated March 1.
    const auto order = [](qint64 key, int number, int year) {
        BatchOrder o;
        o.codOrd = key;
        o.nOrdDitta = number;
        o.dataOrd = QDate(year, 3, 1);
        return o;
    };
    // Distinct numbers keep the plain name.
    EXPECT_EQ(batchPdfNames({order(1, 12, 2019), order(2, 13, 2019)}),
              (QStringList{QStringLiteral("Ordine n° 12.pdf"), QStringLiteral("Ordine n° 13.pdf")}));
    // Number 12 occurs once in 2018 and twice in 2019. The year alone separates the 2018 order,
    // the two 2019 orders also need their key, and 7, being alone, stays plain. The names follow
    // the input order.
    EXPECT_EQ(batchPdfNames({order(1, 12, 2018), order(2, 12, 2019), order(3, 12, 2019), order(4, 7, 2019)}),
              (QStringList{QStringLiteral("Ordine n° 12 del 2018.pdf"), QStringLiteral("Ordine n° 12 del 2019 - cod. 2.pdf"),
                           QStringLiteral("Ordine n° 12 del 2019 - cod. 3.pdf"), QStringLiteral("Ordine n° 7.pdf")}));
}

// Two orders of one number (two principals) in one folder: two files, each with its own order.
TEST_F(OrderMultiPrintTest, PdfFilesOfOrdersWithTheSameNumberAreKeptApart)
{
    db().exec(QStringLiteral("UPDATE Cliente SET RagioneSociale = 'Bar Centrale' WHERE IdCliente = ?"), {idCli});
    const qint64 a = orderOn(12, QStringLiteral("2019-09-02"));
    // Same number, same year and different principals, so the file names must carry the key.
    const qint64 b = orderOn(12, QStringLiteral("2019-09-03"), otherMand);
    const std::vector<BatchOrder> orders = listed(multiPrintQuery(QDate(2019, 1, 1), QDate(2019, 12, 31), {}, false));
    ASSERT_EQ(keys(orders), (QList<qint64>{a, b}));

    OrderMultiPrint batch(db(), {}, MultiLayout::Standard);
    QStringList written;
    // written receives the file paths in the order of the orders.
    const BatchOutcome out = batch.toPdf(orders, c.dataDir(), {}, &written);
    EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    EXPECT_EQ(out.done, 2);
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(QFileInfo(written[0]).fileName(), QStringLiteral("Ordine n° 12 del 2019 - cod. %1.pdf").arg(a));
    // The PDF text is read back and joined so that contains can search across lines.
    const QString first = testing_support::pdfLines(written[0]).join(u'\n');
    const QString second = testing_support::pdfLines(written[1]).join(u'\n');
    EXPECT_TRUE(first.contains(QStringLiteral("Ditta Uno Spa"))) << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Ditta Due Spa"))) << second.toStdString();
    // The plain order with prices.
    EXPECT_TRUE(first.contains(QStringLiteral("Totale imponibile"))) << first.toStdString();
}

TEST_F(OrderMultiPrintTest, ThePrintDialogOnceCancelStopsAllAndTheProgressCanStop)
{
    // Creates orders 1 to 3, dated the first to the third of September.
    for (int n = 1; n <= 3; ++n)
        orderOn(n, QStringLiteral("2019-09-0%1").arg(n));
    const std::vector<BatchOrder> orders = listed(multiPrintQuery(QDate(2019, 1, 1), QDate(2019, 12, 31), {}, false));
    ASSERT_EQ(orders.size(), 3u);
    // A PDF-format printer lets the test read back what was printed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(c.dataDir()).filePath(QStringLiteral("stampa.pdf")));

    // Cancelled on the first order: nothing printed, silently.
    OrderMultiPrint batch(db(), {}, MultiLayout::Standard);
    // The fake printing service does not accept its dialog until accept is set, so this call stops
    // at the first order.
    BatchOutcome out = batch.toPrinter(orders, c.fakes.printing, printer, nullptr, {});
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.done, 0);
    EXPECT_EQ(c.fakes.printing.dialogsShown, 1);
    EXPECT_FALSE(QFileInfo::exists(printer.outputFileName()));

    // Accepted: one dialog for three orders, all on the chosen printer.
    c.fakes.printing.accept = true;
    // Reset so that the count below belongs to this run only.
    c.fakes.printing.dialogsShown = 0;
    out = batch.toPrinter(orders, c.fakes.printing, printer, nullptr, {});
    EXPECT_EQ(out.done, 3);
    EXPECT_EQ(c.fakes.printing.dialogsShown, 1);
    // The chosen printer name comes from the fake dialog and is kept on the batch's documents.
    EXPECT_EQ(batch.documents().NomeStampanteInUso, QStringLiteral("Stampante di prova"));
    EXPECT_EQ(out.lastOrder, orders.back().codOrd);
    // Finding the third order's number and date inside the single output file shows that all three
    // went to the one printer.
    EXPECT_TRUE(testing_support::pdfLines(printer.outputFileName()).join(u'\n').contains(QStringLiteral("3 del 03/09/2019")));

    // Stopped from the progress after the first order.
    QList<int> seen;
    // The callback gets the count done and the total before each order, and returning false stops
    // the batch. Here 0 < 1 continues and 1 < 1 stops, so exactly one file is written.
    out = batch.toPdf(orders, c.dataDir(), [&seen](int done, int total) {
        seen << done;
        EXPECT_EQ(total, 3);
        return done < 1;
    });
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.done, 1);
    EXPECT_EQ(seen, (QList<int>{0, 1}));
    EXPECT_TRUE(QFileInfo::exists(QDir(c.dataDir()).filePath(QStringLiteral("Ordine n° 1.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(c.dataDir()).filePath(QStringLiteral("Ordine n° 2.pdf"))));
}

// A matrix that cannot be built stops the batch at that order, with its message; the orders before are printed.
TEST_F(OrderMultiPrintTest, ASizeColourBatchStopsAtAMatrixTooWide)
{
    const qint64 fine = orderOn(1, QStringLiteral("2019-09-01"));
    // Order 2 belongs to the fixture's principal and is created without rows; the loop below gives
    // it fourteen different sizes, 36 to 49, all in one colour.
    const qint64 wide = order(2, {{QStringLiteral("DataOrd"), QStringLiteral("2019-09-02")}});
    for (int i = 0; i < 14; ++i) {
        NewOrderRow r = row(QStringLiteral("A1"), 1, 10);
        r.tgColore = QString::number(36 + i) + QStringLiteral(" / Nero");
        append(wide, r);
    }
    // A valid third order that is never reached, because the batch stops at order 2.
    orderOn(3, QStringLiteral("2019-09-03"));
    const std::vector<BatchOrder> orders = listed(multiPrintQuery(QDate(2019, 1, 1), QDate(2019, 12, 31), {}, false));
    OrderMultiPrint batch(db(), QStringLiteral("assistenza@corvalto.it"), MultiLayout::SizesWithVat);
    QStringList written;
    // The first order's file, written before the stop, carries this layout's VAT-inclusive cost
    // heading.
    const BatchOutcome out = batch.toPdf(orders, c.dataDir(), {}, &written);
    // Only the order before the wide one is counted and reported as the last order.
    EXPECT_EQ(out.done, 1);
    EXPECT_EQ(out.lastOrder, fine);
    EXPECT_TRUE(out.error.startsWith(QStringLiteral("Sono state utilizzate più di 13 Taglie/misure"))) << out.error.toStdString();
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(testing_support::pdfLines(written[0]).join(u'\n').contains(QStringLiteral("Costo Iva incl.")));
}
