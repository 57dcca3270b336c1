// Which clients the labels window lists, and what their labels and blind copies hold.

#include "LabelFixture.h"
#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "office/LabelSelection.h"

#include <gtest/gtest.h>

using office::LabelFilter;
using office::LabelSort;

namespace {

// "name | contact | value | cap_loc_prov" per row.
QStringList rowsOf(db::Database& db, const office::BoundQuery& q)
{
    // Formats each row by column name, so the column order of the query does not matter. The value
    // cell appears only when the query has StoricoOrdinato; the master-data query lacks it, and
    // indexOf then gives -1.
    QStringList rows;
    const db::QueryResult r = db.query(q.sql, q.params);
    const int value = int(r.columns.indexOf(QStringLiteral("StoricoOrdinato")));
    for (const QVariantList& row : r.rows) {
        QStringList cells{row.at(r.columns.indexOf(QStringLiteral("RagioneSociale"))).toString(),
                          row.at(r.columns.indexOf(QStringLiteral("Contatto"))).toString()};
        if (value >= 0)
            cells << QString::number(row.at(value).toDouble());
        cells << row.at(r.columns.indexOf(QStringLiteral("cap_loc_prov"))).toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// The whole year. Neri's only order, from the year before, never counts.
LabelFilter year2019()
{
    LabelFilter f;
    f.start = QDate(2019, 1, 1);
    f.end = QDate(2019, 12, 31);
    return f;
}

} // namespace

TEST(LabelSelection, ClientsWithOrdersInThePeriod)
{
    testing_support::TestDatabase t;
    addLabelClients(t.db());
    // Rossi's 500 is the sum of its two lines, 300 + 200, repeated on each contact row. The
    // leading space of ' Milano' is trimmed from the locality line.
    const QString rossiMario = QStringLiteral("Rossi Srl | Mario Rossi | 500 | 20100 Milano (MI)");
    const QString rossiAnna = QStringLiteral("Rossi Srl | Anna Rossi | 500 | 20100 Milano (MI)");
    // Bianchi's 800 leaves out the 1000 quote. Without a province the locality line has no
    // bracket, and with no contact the contact cell is empty.
    const QString bianchi = QStringLiteral("Bianchi Spa |  | 800 | 75002 Paris");
    struct Case {
        const char* name;
        std::function<void(LabelFilter&)> set;
        QString refusal;
        QStringList rows;
    };
    const Case cases[] = {
        {"orders only, one row per contact with the client's whole value", [](LabelFilter&) {}, {},
         {bianchi, rossiAnna, rossiMario}},
        {"by ordered value", [](LabelFilter& f) { f.sort = LabelSort::ByOrderedValue; }, {}, {bianchi, rossiAnna, rossiMario}},
        {"0 to 500", [](LabelFilter& f) { f.maximum = core::Money::fromDouble(500); }, {}, {rossiAnna, rossiMario}},
        {"600 to 800", [](LabelFilter& f) {
             // Both bounds are inclusive: Bianchi's 800 passes a maximum of 800, as Rossi's 500
             // passes the maximum of 500 in the case before.
             f.minimum = core::Money::fromDouble(600);
             f.maximum = core::Money::fromDouble(800);
         },
         {}, {bianchi}},
        {"a zone with an apostrophe", [](LabelFilter& f) { f.zone = QStringLiteral("Sud'Est"); }, {}, {bianchi}},
        {"type and province", [](LabelFilter& f) {
             // Type, province and cap filter together; only Rossi Srl matches all three.
             f.clientType = QStringLiteral("Bar");
             f.province = QStringLiteral("MI");
             f.cap = QStringLiteral("20100");
         },
         {}, {rossiAnna, rossiMario}},
        {"a minimum alone is refused", [](LabelFilter& f) { f.minimum = core::Money::fromDouble(1000); },
         QStringLiteral("Valori Ordinato non validi."), {}},
        {"start after end", [](LabelFilter& f) { f.start = QDate(2020, 1, 1); }, QStringLiteral("Periodo selezionato non valido."), {}},
    };
    // A case either names its refusal, and then no query is run, or has no refusal and lists its
    // rows in order.
    for (const Case& c : cases) {
        LabelFilter f = year2019();
        c.set(f);
        EXPECT_EQ(office::orderedClientsRefusal(f), c.refusal) << c.name;
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(rowsOf(t.db(), office::orderedClientsQuery(f)), c.rows) << c.name;
        }
    }
}

TEST(LabelSelection, ClientsOfTheMasterDataAndTheirChoices)
{
    testing_support::TestDatabase t;
    addLabelClients(t.db());
    // An empty filter lists every client with a type, whether or not it ordered, so Neri appears
    // here.
    LabelFilter all;
    // Verdi has no client type: never listed.
    EXPECT_EQ(rowsOf(t.db(), office::masterDataClientsQuery(all)),
              (QStringList{QStringLiteral("Bianchi Spa |  | 75002 Paris"), QStringLiteral("Neri & C. | Luca Neri | 10121 Torino (TO)"),
                           QStringLiteral("Rossi Srl | Anna Rossi | 20100 Milano (MI)"),
                           QStringLiteral("Rossi Srl | Mario Rossi | 20100 Milano (MI)")}));
    // Zone and type combine: Nord holds Rossi and Neri, but Hotel holds only Neri.
    LabelFilter nord;
    nord.zone = QStringLiteral("Nord");
    nord.clientType = QStringLiteral("Hotel");
    EXPECT_EQ(rowsOf(t.db(), office::masterDataClientsQuery(nord)), QStringList{QStringLiteral("Neri & C. | Luca Neri | 10121 Torino (TO)")});

    // Choices are distinct and sorted. The zones include Verdi's Centro although Verdi is never
    // listed, and Bianchi's missing province adds no entry.
    const office::LabelFilterChoices choices = office::labelFilterChoices(t.db());
    EXPECT_EQ(choices.zones, (QStringList{QStringLiteral("Centro"), QStringLiteral("Nord"), QStringLiteral("Sud'Est")}));
    EXPECT_EQ(choices.clientTypes, (QStringList{QStringLiteral("Bar"), QStringLiteral("Hotel")}));
    EXPECT_EQ(choices.provinces, (QStringList{QStringLiteral("MI"), QStringLiteral("RM"), QStringLiteral("TO")}));
}

// Selected rows go into the table in memory (a row it cannot hold is named and left out); each label
// reads its six lines from there.
TEST(LabelSelection, LabelLinesAndBlindCopies)
{
    testing_support::TestDatabase t;
    addLabelClients(t.db());
    t.db().exec(QStringLiteral("UPDATE Cliente SET Prov = 'TOR' WHERE IdCliente = 3"));   // longer than the field
    db::Dataset result(t.db());
    const office::BoundQuery q = office::masterDataClientsQuery({});
    result.setQuery(q.sql, q.params);
    result.open();
    db::Dataset memory(office::labelTableFields(false));
    // Bookmarks 0 to 3 are Bianchi, Neri, Anna Rossi and Mario Rossi, the master-data order shown
    // in the test above.
    const QList<db::Dataset::Bookmark> chosen{result.bookmarkAt(0), result.bookmarkAt(1), result.bookmarkAt(2),
                                              result.bookmarkAt(3)};
    QStringList failed;
    // Returns the number of rows copied, 3 of 4, and passes each client it could not hold to the
    // callback.
    EXPECT_EQ(office::copyLabelRows(result, chosen, memory, [&failed](const QString& client) { failed << client; }), 3);
    EXPECT_EQ(failed, QStringList{QStringLiteral("Neri & C.")});
    ASSERT_EQ(memory.recordCount(), 3);
    memory.first();
    // Six lines: the heading passed in, the name, the contact line (empty for Bianchi), the
    // address, the cap with locality, and the country.
    EXPECT_EQ(office::labelLines(QStringLiteral("Spett.le"), memory),
              (QStringList{QStringLiteral("Spett.le"), QStringLiteral("Bianchi Spa"), QString(), QStringLiteral("Rue de la Paix 3"),
                           QStringLiteral("75002 Paris"), QStringLiteral("Francia")}));
    memory.next();
    // The third line names the contact, prefixed with "C.A.".
    EXPECT_EQ(office::labelLines(QString(), memory).at(2), QStringLiteral("C.A. Anna Rossi"));

    // Three rows, two with an e-mail: two blind copies; an address chosen on both pages goes twice,
    // the master data's first.
    const QStringList emails = office::emailsOf(result, {chosen.at(0), chosen.at(2), chosen.at(3)});
    // One entry per chosen row, empty where there is no address: Bianchi and Anna give two empty
    // entries, Mario gives his address.
    EXPECT_EQ(emails, (QStringList{QString(), QString(), QStringLiteral("mario@rossi.it")}));
    EXPECT_EQ(office::blindCopies(emails, {QStringLiteral("luca@neri.it"), QStringLiteral(" mario@rossi.it ")}),
              (QStringList{QStringLiteral("mario@rossi.it"), QStringLiteral("luca@neri.it"), QStringLiteral("mario@rossi.it")}));
}
