/*
 * Checks, without any window, how order values are written to the exchange files and what
 * exportOrders and exportList produce for the fixture orders. valueText is tested kind by kind,
 * and the column tables against their enum counts. Each OrderExport test gets a fresh database
 * filled by fillOrders and a temporary output folder, then runs exportOrders with a period, or a
 * chosen order, and reads the pair back with the import's reader. The chosen-order pair is also
 * compared with reviewed golden files.
 */
#include "common/Golden.h"
#include "common/TestDatabase.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/ExchangeValues.h"
#include "exchange/OrderExchangeLayout.h"
#include "exchange/OrderExport.h"
#include "masterdata/RecordsReader.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using exchange::ValueKind;

namespace {

// A file that cannot be opened gives an empty text, so the golden comparison fails instead of the
// test stopping.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// One "Records" per line, so that a reviewed reference reads record by record.
QString byRecord(const QString& xml)
{
    // For example "<Qry_Testa><Records>a</Records><Records>b</Records>" becomes one record per
    // line, plus a final newline.
    return QString(xml).replace(QStringLiteral("<Records>"), QStringLiteral("\n<Records>")) + QLatin1Char('\n');
}

std::vector<QStringList> records(const QString& path)
{
    const masterdata::RecordsFile file = masterdata::readRecordsFile(path);
    // EXPECT rather than ASSERT: a read error is reported while the records read so far are still
    // returned.
    EXPECT_TRUE(file.ok()) << file.error.toStdString();
    return file.records;
}

} // namespace

TEST(ExchangeValues, TextOfEveryKind)
{
    // Each case pairs a kind and a stored value with its exact text. Blank or control-only text
    // becomes "--"; decimals use a comma, with exponent form below 0.0001 (1E-5, but 0,0001); -0.0
    // prints as "0"; null dates give "--" and null times "00:00:00".
    const struct {
        ValueKind kind;
        QVariant value;
        QString text;
    } cases[] = {
        {ValueKind::Text, QVariant(), QStringLiteral("--")},
        {ValueKind::Text, QString(), QStringLiteral("--")},
        {ValueKind::Text, QString(40, u' '), QStringLiteral("--")},
        {ValueKind::Text, QString(39, u' '), QStringLiteral("--")},   // blanks only are no value, however many
        {ValueKind::Text, QStringLiteral(" a b "), QStringLiteral(" a b ")},
        {ValueKind::Text, QStringLiteral("riga\r\nsotto\x07\x1f fine"), QStringLiteral("riga\r\nsotto fine")},
        {ValueKind::Text, QStringLiteral("\x01\x02"), QStringLiteral("--")},
        {ValueKind::Whole, QVariant(), QStringLiteral("0")},
        {ValueKind::Whole, qlonglong(0), QStringLiteral("0")},
        {ValueKind::Whole, qlonglong(1234567), QStringLiteral("1234567")},
        {ValueKind::Whole, qlonglong(-5), QStringLiteral("-5")},
        {ValueKind::Decimal, QVariant(), QStringLiteral("0")},
        {ValueKind::Decimal, 0.0, QStringLiteral("0")},
        {ValueKind::Decimal, -0.0, QStringLiteral("0")},
        {ValueKind::Decimal, 12.5, QStringLiteral("12,5")},
        {ValueKind::Decimal, 1234.5678, QStringLiteral("1234,5678")},
        {ValueKind::Decimal, -1.25, QStringLiteral("-1,25")},
        {ValueKind::Decimal, 0.1 + 0.2, QStringLiteral("0,3")},
        {ValueKind::Decimal, qlonglong(22), QStringLiteral("22")},
        {ValueKind::Decimal, 0.0000025, QStringLiteral("2,5E-6")},
        {ValueKind::Decimal, 0.00001, QStringLiteral("1E-5")},
        {ValueKind::Decimal, 0.0001, QStringLiteral("0,0001")},
        {ValueKind::Decimal, 1.5e20, QStringLiteral("1,5E20")},
        {ValueKind::Boolean, true, QStringLiteral("True")},
        {ValueKind::Boolean, qlonglong(0), QStringLiteral("False")},
        {ValueKind::Boolean, QVariant(), QStringLiteral("False")},
        {ValueKind::Date, QStringLiteral("2019-03-05"), QStringLiteral("05/03/2019")},
        {ValueKind::Date, QStringLiteral("2019-04-30 10:30:00"), QStringLiteral("30/04/2019")},
        {ValueKind::Date, QDate(2020, 2, 29), QStringLiteral("29/02/2020")},
        {ValueKind::Date, QVariant(), QStringLiteral("--")},
        {ValueKind::Date, QString(), QStringLiteral("--")},
        {ValueKind::Time, QStringLiteral("2019-04-30 08:05:09"), QStringLiteral("08:05:09")},
        {ValueKind::Time, QStringLiteral("17:30:00"), QStringLiteral("17:30:00")},
        {ValueKind::Time, QVariant(), QStringLiteral("00:00:00")},
    };
    // On failure, the input value is printed next to the mismatch.
    for (const auto& k : cases)
        EXPECT_EQ(exchange::valueText(k.kind, k.value), k.text) << k.value.toString().toStdString();
}

TEST(ExchangeLayout, HeaderAndLineFilesCarry67And44Values)
{
    // head::Count and line::Count must equal the table sizes, so head:: and line:: names can index
    // any record read back.
    EXPECT_EQ(exchange::headerColumns().size(), size_t(exchange::head::Count));
    EXPECT_EQ(exchange::headerColumns().size(), 67u);
    EXPECT_EQ(exchange::lineColumns().size(), size_t(exchange::line::Count));
    EXPECT_EQ(exchange::lineColumns().size(), 44u);
    EXPECT_EQ(exchange::headerColumns()[exchange::head::CostoTrasportoIvato].name, QStringLiteral("CostoTrasportoIvato"));
    EXPECT_EQ(exchange::lineColumns()[exchange::line::UniRiga].name, QStringLiteral("UniRiga"));
}

class OrderExport : public ::testing::Test {
protected:
    // fixture keeps 101 as the full order and 102 as the plain one.
    void SetUp() override { fixture = exchange_test::fillOrders(t.db()); }

    exchange::ExportResult run(const exchange::ExportChoice& choice)
    {
        return exchange::exportOrders(t.db(), out.path(), choice);
    }
    QString headerPath() const { return QDir(out.path()).filePath(QStringLiteral("Qry_Testa.xml")); }
    QString linePath() const { return QDir(out.path()).filePath(QStringLiteral("Qry_Righe.xml")); }

    testing_support::TestDatabase t;
    // The temporary folder and its files are removed when the test object is destroyed.
    QTemporaryDir out;
    exchange_test::OrderFixture fixture;
};

// The two files of one order, reviewed: tests/exchange/golden/.
TEST_F(OrderExport, OneChosenOrderMatchesItsReviewedFiles)
{
    // A false "whole period" flag with one chosen code exports only order 101.
    const exchange::ExportResult r = run({QDate(2019, 1, 1), QDate(2019, 12, 31), false, {fixture.fullOrder}});
    ASSERT_TRUE(r.ok) << r.technical.toStdString();
    EXPECT_EQ(r.headers, 1);
    EXPECT_EQ(r.lines, 3);   // the chosen order's every line, also the zero UniRiga and the deleted article
    // byRecord is applied before the comparison, so the golden files hold one record per line.
    EXPECT_TRUE(testing_support::matchesGoldenFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/Qry_Testa.xml.txt"),
                                                   byRecord(readText(headerPath()))));
    EXPECT_TRUE(testing_support::matchesGoldenFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/Qry_Righe.xml.txt"),
                                                   byRecord(readText(linePath()))));
    // Read back by the reader of the import: every record whole, every value in its place.
    const std::vector<QStringList> heads = records(headerPath());
    ASSERT_EQ(heads.size(), 1u);
    ASSERT_EQ(heads[0].size(), 67);
    // The reader gives back "&" and "<" unescaped, and the CR LF in Note_Piede survives the round
    // trip.
    EXPECT_EQ(heads[0][exchange::head::Ditta], QStringLiteral("Tessitura Alfa & Figli"));
    EXPECT_EQ(heads[0][exchange::head::Cliente], QStringLiteral("Moda <Bella>"));
    EXPECT_EQ(heads[0][exchange::head::Note_Piede], QStringLiteral("Prima riga\r\nseconda"));
    EXPECT_EQ(heads[0][exchange::head::CostoTrasportoIvato], QStringLiteral("-1,25"));
    EXPECT_EQ(heads[0][exchange::head::DataCons], QStringLiteral("30/04/2019"));
    const std::vector<QStringList> lines = records(linePath());
    ASSERT_EQ(lines.size(), 3u);
    // Description, "-" and TGColore: "Maglia lana" + "-" + "M / Rosso".
    EXPECT_EQ(lines[0][exchange::line::TGDesArticolo], QStringLiteral("Maglia lana-M / Rosso"));
    EXPECT_EQ(lines[1][exchange::line::AliIVA], QStringLiteral("10,5"));
    // Article X-99 has no Articoli row, so its description is the empty-value text.
    EXPECT_EQ(lines[2][exchange::line::DesArticolo], QStringLiteral("--"));
    for (const QStringList& l : lines)
        EXPECT_EQ(l[exchange::line::CodAgente], QStringLiteral("AG1"));
}

// The whole period: every order with a non-zero UniRiga line, also of a client without type, with only
// those lines.
TEST_F(OrderExport, TheWholePeriodLeavesOutZeroUniRigaLinesOnly)
{
    // March 2019 holds both orders, dated 5 and 7 March.
    const exchange::ExportResult r = run({QDate(2019, 3, 1), QDate(2019, 3, 31), true, {}});
    ASSERT_TRUE(r.ok) << r.technical.toStdString();
    const std::vector<QStringList> heads = records(headerPath());
    ASSERT_EQ(heads.size(), 2u);
    // The second header record is order 102, the order without type, place and sub-agent.
    const QStringList& plain = heads[1];
    EXPECT_EQ(plain[exchange::head::CliTipologia], QStringLiteral("--"));
    // Null integer fields are written as "0", null texts as "--".
    EXPECT_EQ(plain[exchange::head::IdTipoCliente], QStringLiteral("0"));
    EXPECT_EQ(plain[exchange::head::IdDest], QStringLiteral("0"));
    // With no IdDest, every delivery-place column from Destinaz to DestProv is empty.
    for (int i = exchange::head::Destinaz; i <= exchange::head::DestProv; ++i)
        EXPECT_EQ(plain[i], QStringLiteral("--"));
    EXPECT_EQ(plain[exchange::head::CodSubAge], QStringLiteral("--"));   // five blanks: the agent's own order
    EXPECT_EQ(plain[exchange::head::SubAgente], QStringLiteral("--"));
    EXPECT_EQ(plain[exchange::head::Pagamento], QStringLiteral("--"));
    EXPECT_EQ(plain[exchange::head::DataCons], QStringLiteral("--"));
    QStringList uniRighe;
    for (const QStringList& l : records(linePath()))
        uniRighe << l[exchange::line::UniRiga];
    // 1045 and 77 from order 101, then 5 from order 102; line "A-20" of order 101 has UniRiga 0
    // and is missing.
    EXPECT_EQ(uniRighe, (QStringList{QStringLiteral("1045"), QStringLiteral("77"), QStringLiteral("5")}));

    // A period without orders writes two files without records.
    const exchange::ExportResult none = run({QDate(2018, 1, 1), QDate(2018, 12, 31), true, {}});
    ASSERT_TRUE(none.ok);
    EXPECT_EQ(none.headers + none.lines, 0);
    EXPECT_TRUE(records(headerPath()).empty());
}

// Without the agent's row the lines are written all the same, with "--" as the agent's code.
TEST_F(OrderExport, LinesAreWrittenWithoutTheAgentsRow)
{
    // With Rivova empty, no agent code can be found for the lines.
    t->exec(QStringLiteral("DELETE FROM Rivova"));
    ASSERT_TRUE(run({QDate(2019, 1, 1), QDate(2019, 12, 31), true, {}}).ok);
    const std::vector<QStringList> lines = records(linePath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][exchange::line::CodAgente], QStringLiteral("--"));
}

// A folder that cannot be written: a failure, and no half pair left behind.
TEST_F(OrderExport, AFolderThatCannotBeWrittenIsAFailure)
{
    const exchange::ExportResult r = exchange::exportOrders(t.db(), QDir(out.path()).filePath(QStringLiteral("manca")),
                                                            {QDate(2019, 1, 1), QDate(2019, 12, 31), true, {}});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.technical.isEmpty());
    // Nothing may appear in the parent folder either.
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(OrderExport, TheListShowsOrdersWithTheirNetValue)
{
    const std::vector<exchange::ExportListRow> list = exchange::exportList(t.db(), QDate(2019, 1, 1), QDate(2019, 12, 31));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].codOrd, fixture.fullOrder);
    EXPECT_EQ(list[0].ditta, QStringLiteral("Tessitura Alfa & Figli"));
    EXPECT_EQ(list[0].dataCons, QDate(2019, 4, 30));
    // Lines 1045 and 77 (the zero UniRiga line is not counted): 275.4 and 4.75 after 10+5+2.5 %, then 3 %.
    const double discounted = (275.4 + 4.75) * 0.9 * 0.95 * 0.975 * 0.97;
    // (275.4 + 4.75) = 280.15 → ×0.9 = 252.135 → ×0.95 = 239.52825 → ×0.975 ≈ 233.54004 → ×0.97 ≈
    // 226.53384.
    EXPECT_NEAR(list[0].totOrdine.toDouble(), discounted, 0.0001);
    // Order 102 is stored with FlagPreventivo 'P'.
    EXPECT_EQ(list[1].flagPreventivo, QStringLiteral("P"));
    // Order 101 delivers on 30 April yet is not listed, so the period filters on the order date,
    // not the delivery date.
    EXPECT_TRUE(exchange::exportList(t.db(), QDate(2019, 4, 1), QDate(2019, 12, 31)).empty());
}
