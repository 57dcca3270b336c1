/*
 * Tests the invoice search in both of its kinds, client documents and commission documents, on the
 * rows of the search-statistics fixture. Each search test builds the query from a kind and
 * criteria, runs it on the fixture's database and compares the rows, flattened to one line each.
 * The other tests check the criteria's refusals, the wording of the link question, and the
 * last-search file that each kind writes under its own name and key.
 */
#include "SearchStatsFixture.h"
#include "core/IniFile.h"
#include "db/Database.h"
#include "invoicing/search/InvoiceSearch.h"

#include <gtest/gtest.h>

using namespace invoicing;
using testing_support::SearchStatsFixture;

namespace {

// Criteria for the whole of 2019; the party defaults to a null QVariant, which with `single` left
// false stands for every party.
InvoiceSearchCriteria year2019(bool single = false, QVariant party = {})
{
    return InvoiceSearchCriteria{QDate(2019, 1, 1), QDate(2019, 12, 31), single, party};
}

// The rows of a search as "number series date amount name".
QStringList found(SearchStatsFixture& f, InvoiceSearchKind kind, const InvoiceSearchCriteria& criteria)
{
    // The query comes back as SQL plus bound parameters, so the criteria never enter the SQL text.
    const InvoiceSearchQuery q = invoiceSearchQuery(kind, criteria);
    const db::QueryResult r = f.c.db().query(q.sql, q.params);
    QStringList lines;
    for (const QVariantList& row : r.rows) {
        // The two kinds place their columns differently: the client rows give the series at 6 and
        // the name at 7, the commission rows at 7 and 8. A commission net at 6 can be null for a
        // document without rows, so it is printed as "null" to tell it from zero.
        if (kind == InvoiceSearchKind::Client)
            lines << QStringLiteral("%1 %2 '%3' %4 %5 %6").arg(row.at(0).toString(), row.at(1).toString(), row.at(6).toString(),
                                                               row.at(2).toString(), row.at(5).toString(), row.at(7).toString());
        else
            lines << QStringLiteral("%1 %2 '%3' %4 %5 %6").arg(row.at(0).toString(), row.at(1).toString(), row.at(7).toString(),
                                                               row.at(2).toString(), row.at(6).isNull() ? QStringLiteral("null") : row.at(6).toString(),
                                                               row.at(8).toString());
    }
    return lines;
}

} // namespace

// Client documents without rows stay out; two documents numbered alike in two series are two rows.
TEST(InvoiceSearch, ClientDocumentsWithRowsOnly)
{
    SearchStatsFixture f;
    EXPECT_EQ(found(f, InvoiceSearchKind::Client, year2019()),
              QStringList({"1 1 '' 2019-03-10 183 Rossi Mario", "2 1 'B' 2019-03-10 50 Rossi Mario"}));
    // Party 202 has nothing in 2019, yet a search on 31/12/2018 alone finds its document, so a
    // period whose start and end fall on one day takes in that day.
    EXPECT_EQ(found(f, InvoiceSearchKind::Client, year2019(true, 202)), QStringList());
    EXPECT_EQ(found(f, InvoiceSearchKind::Client, {QDate(2018, 12, 31), QDate(2018, 12, 31), true, 202}),
              QStringList({"4 3 '' 2018-12-31 10 Bianchi Sas"}));
}

// Commission documents without rows are found with an empty net; a credit note's net is summed as stored;
// a row without a stored withholding still counts.
TEST(InvoiceSearch, CommissionDocumentsAlsoWithoutRows)
{
    SearchStatsFixture f;
    EXPECT_EQ(found(f, InvoiceSearchKind::Commission, year2019()),
              QStringList({"1 1 '' 2019-01-15 45400 Alfa Spa", "2 2 '' 2019-03-05 306 Alfa Spa", "3 3 '' 2019-03-20 102 Alfa Spa",
                           "4 1 'B' 2019-06-01 null Beta Srl", "5 4 '' 2019-06-10 113.5 Beta Srl"}));
    EXPECT_EQ(found(f, InvoiceSearchKind::Commission, {QDate(2019, 3, 5), QDate(2019, 6, 1), true, 102}),
              QStringList({"4 1 'B' 2019-06-01 null Beta Srl"}));
}

TEST(InvoiceSearch, ChecksThePeriodThenTheParty)
{
    // With `single` set and no party, this case still gets the period message, which shows the
    // period is checked first.
    EXPECT_EQ((InvoiceSearchCriteria{QDate(2019, 2, 1), QDate(2019, 1, 1), true, {}}).refusal(),
              QStringLiteral("Periodo selezionato non valido."));
    EXPECT_EQ(year2019(true).refusal(), QStringLiteral("Nessuna ditta selezionata."));
    // A party of 0 is refused like a null party.
    EXPECT_EQ(year2019(true, 0).refusal(), QStringLiteral("Nessuna ditta selezionata."));
    EXPECT_EQ(year2019(true, 7).refusal(), QString());
    // Without `single`, no party is needed and the criteria pass.
    EXPECT_EQ(year2019().refusal(), QString());
    EXPECT_EQ(invoiceLinkQuestion(InvoiceSearchKind::Client, QStringLiteral("12")), QStringLiteral("Vado al Documento n° < 12 > ? "));
    EXPECT_EQ(invoiceLinkQuestion(InvoiceSearchKind::Commission, QStringLiteral("3")), QStringLiteral("Vado alla Fattura n° < 3 > ? "));
}

// Each search keeps its party under its own key; a missing file means today, every party.
TEST(InvoiceSearch, LastSearchFileRoundTrip)
{
    SearchStatsFixture f;
    const QDate today = f.c.clock.today();
    for (const InvoiceSearchKind kind : {InvoiceSearchKind::Client, InvoiceSearchKind::Commission}) {
        const QString path = f.c.dm().paths().file(invoiceSearchFile(kind));
        const InvoiceSearchCriteria none = InvoiceSearchCriteria::fromLastSearch(kind, core::readLastSearch(path, today));
        EXPECT_EQ(none.start, today);
        EXPECT_EQ(none.end, today);
        EXPECT_FALSE(none.single);

        const InvoiceSearchCriteria chosen{QDate(2019, 2, 3), QDate(2019, 11, 30), true, 202};
        ASSERT_TRUE(core::writeLastSearch(path, chosen.toLastSearch(kind)));
        core::IniFile ini(path);
        ini.load();
        const QString key = kind == InvoiceSearchKind::Client ? QStringLiteral("CodiceCliente") : QStringLiteral("CodiceDitta");
        // The party is stored as text under "CodiceCliente" for client searches and "CodiceDitta"
        // for commission ones.
        EXPECT_EQ(ini.readString(QStringLiteral("ParametriRicerca"), key), QStringLiteral("202"));
        // Dates are written day first: 3 February 2019 is stored as "03/02/2019".
        EXPECT_EQ(ini.readString(QStringLiteral("ParametriRicerca"), QStringLiteral("DTInizio")), QStringLiteral("03/02/2019"));
        const InvoiceSearchCriteria back = InvoiceSearchCriteria::fromLastSearch(kind, core::readLastSearch(path, today));
        EXPECT_EQ(back.start, chosen.start);
        EXPECT_EQ(back.end, chosen.end);
        EXPECT_TRUE(back.single);
        EXPECT_EQ(back.party.toLongLong(), 202);

        // "Singola" left without a party is kept as every party.
        ASSERT_TRUE(core::writeLastSearch(path, year2019(true).toLastSearch(kind)));
        EXPECT_FALSE(InvoiceSearchCriteria::fromLastSearch(kind, core::readLastSearch(path, today)).single);
    }
    EXPECT_EQ(invoiceSearchFile(InvoiceSearchKind::Client), QStringLiteral("UltimaRicercaFattCli.ini"));
    EXPECT_EQ(invoiceSearchFile(InvoiceSearchKind::Commission), QStringLiteral("UltimaRicercaFattProvv.ini"));
}
