// The visit analysis: filters, orderings, visits per client, topics per client and the workbook.

#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "visits/VisitAnalysis.h"
#include "visits/VisitsFixture.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace visits;
using visits_test::addClient;
using visits_test::addTopic;
using visits_test::addVisit;

namespace {

// Two typed clients have visits in the year. Rossi has two visits, the first with two topics and
// the second with none. L'Angolo, in another zone and postcode, has one visit with one topic. A
// client without a type has a visit with a topic, and Rossi has one more visit in the year before.
// These are the rows the filters below must include or leave out.
struct AnalysisFixture : ::testing::Test {
    AnalysisFixture()
    {
        db::Database& db = t.db();
        db.execScript(QStringLiteral(
            "INSERT INTO TipoCliente (IdTipoCliente, CodTipoCliente, DesTipoCliente) VALUES (1, 'N', 'Negozio'), (2, 'I', 'Ingrosso');"
            "INSERT INTO TabArgomenti (CodArg, DesArg) VALUES ('PRZ', 'Prezzi'), ('CAT', 'Catalogo'), ('RES', 'Resi');"));
        rossi = addClient(db, QStringLiteral("R"), QStringLiteral("Rossi"), 30, {}, {}, 1);
        angolo = addClient(db, QStringLiteral("A"), QStringLiteral("L'Angolo"), 30, {}, {}, 2);
        db.exec(QStringLiteral("UPDATE Cliente SET Zona = 'Sud', Cap = '80100' WHERE IdCliente = ?"), {angolo});
        const qint64 untyped = addClient(db, QStringLiteral("S"), QStringLiteral("Senza tipo"));
        const qint64 v1 = addVisit(db, rossi, QStringLiteral("2019-03-01"), {}, QStringLiteral("A"), QStringLiteral("Listino nuovo"));
        addTopic(db, rossi, v1, QStringLiteral("PRZ"));
        addTopic(db, rossi, v1, QStringLiteral("CAT"));
        addVisit(db, rossi, QStringLiteral("2019-04-01"), {}, QStringLiteral("A"), QStringLiteral("Solo saluti"));
        const qint64 v3 = addVisit(db, angolo, QStringLiteral("2019-05-01"));
        addTopic(db, angolo, v3, QStringLiteral("RES"));
        const qint64 v4 = addVisit(db, untyped, QStringLiteral("2019-05-02"));
        addTopic(db, untyped, v4, QStringLiteral("PRZ"));
        // This visit falls before the analysed year, so year() must leave it out everywhere.
        const qint64 v5 = addVisit(db, rossi, QStringLiteral("2018-12-31"));
        addTopic(db, rossi, v5, QStringLiteral("PRZ"));
    }

    // The filter covers the whole analysed year and leaves every other field empty, so each case
    // below changes one or two fields.
    AnalysisFilter year() const
    {
        AnalysisFilter f;
        f.from = QDate(2019, 1, 1);
        f.to = QDate(2019, 12, 31);
        return f;
    }

    // The query's bound parameters are passed with it, so filter values never become part of the
    // SQL text.
    std::vector<QVariantList> rows(const BoundQuery& q) { return t->query(q.sql, q.params).rows; }

    // Reads one named column of every row as text, in the order the query returns them.
    QStringList column(const BoundQuery& q, const QString& name)
    {
        const db::QueryResult r = t->query(q.sql, q.params);
        const int i = int(r.columns.indexOf(name));
        QStringList values;
        for (const QVariantList& row : r.rows)
            values << row.at(i).toString();
        return values;
    }

    testing_support::TestDatabase t;
    qint64 rossi = 0;
    qint64 angolo = 0;
};

TEST_F(AnalysisFixture, OneRowPerTopicAndEachVisitCountsOnce)
{
    const AnalysisFilter f = year();
    // Newest first; a visit without topics has one row with empty topic columns; clients without a
    // type are left out.
    EXPECT_EQ(column(analysisQuery(f), QStringLiteral("DataVisita")),
              (QStringList{QStringLiteral("2019-05-01"), QStringLiteral("2019-04-01"), QStringLiteral("2019-03-01"),
                           QStringLiteral("2019-03-01")}));
    // The empty text is Rossi's second visit, which has no topic. Its two topics give the first
    // visit two rows.
    EXPECT_EQ(column(analysisQuery(f), QStringLiteral("DesArg")),
              (QStringList{QStringLiteral("Resi"), QString(), QStringLiteral("Catalogo"), QStringLiteral("Prezzi")}));
    // One row per client with its visit count in the year. The untyped client and the earlier
    // visit are absent.
    const std::vector<QVariantList> frequency = rows(frequencyQuery(f));
    ASSERT_EQ(frequency.size(), 2u);
    EXPECT_EQ(frequency[0], (QVariantList{QStringLiteral("L'Angolo"), 1}));
    EXPECT_EQ(frequency[1], (QVariantList{QStringLiteral("Rossi"), 2}));
    // Four rows but three visits: each visit counts once, whatever its number of topic rows.
    EXPECT_EQ(visitCount(t.db(), f), 3);
}

TEST_F(AnalysisFixture, FiltersAndOrderings)
{
    // Each case changes the year filter through set. Then it checks the client column of the rows
    // and the count of distinct visits.
    struct Case {
        const char* name;
        std::function<void(AnalysisFilter&)> set;
        QStringList clients;   // RagioneSociale of the rows, in order
        int visits;
    };
    const std::vector<Case> cases{
        {"two topics: either of them, one row per matching topic",
         [](AnalysisFilter& f) { f.topics = {QStringLiteral("Prezzi"), QStringLiteral("Resi")}; },
         {QStringLiteral("L'Angolo"), QStringLiteral("Rossi")}, 2},
        {"the empty topic line matches no topic", [](AnalysisFilter& f) { f.topics = {QString()}; }, {}, 0},
        {"a client name with an apostrophe", [](AnalysisFilter& f) { f.cliente = QStringLiteral("L'Angolo"); },
         {QStringLiteral("L'Angolo")}, 1},
        {"postcode", [](AnalysisFilter& f) { f.cap = QStringLiteral("10100"); },
         {QStringLiteral("Rossi"), QStringLiteral("Rossi"), QStringLiteral("Rossi")}, 2},
        {"zone and type", [](AnalysisFilter& f) { f.zona = QStringLiteral("Nord"); f.tipoCliente = QStringLiteral("Negozio"); },
         {QStringLiteral("Rossi"), QStringLiteral("Rossi"), QStringLiteral("Rossi")}, 2},
        {"a value pasted as SQL stays a value", [](AnalysisFilter& f) { f.zona = QStringLiteral("x') OR ('1'='1"); }, {}, 0},
        {"ordered by client first",
         [](AnalysisFilter& f) { f.ordering = QStringLiteral("Cliente"); },
         {QStringLiteral("L'Angolo"), QStringLiteral("Rossi"), QStringLiteral("Rossi"), QStringLiteral("Rossi")}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisFilter f = year();
        c.set(f);
        EXPECT_EQ(column(analysisQuery(f), QStringLiteral("RagioneSociale")), c.clients);
        EXPECT_EQ(visitCount(t.db(), f), c.visits);
    }
    AnalysisFilter byTopic = year();
    byTopic.ordering = QStringLiteral("Argomento");
    // The topic ordering is checked on the topic column, with the topicless row still among them.
    EXPECT_EQ(column(analysisQuery(byTopic), QStringLiteral("DesArg")),
              (QStringList{QStringLiteral("Resi"), QString(), QStringLiteral("Catalogo"), QStringLiteral("Prezzi")}));
}

TEST_F(AnalysisFixture, TopicsPerClientAndPeriodCheck)
{
    AnalysisFilter f = year();
    f.zona = QStringLiteral("Sud");   // only the period and the client apply to the topics
    // With the zone set to Sud, analysisQuery would return only L'Angolo. The topics query ignores
    // the zone and also keeps the untyped client, whose topic is in the year.
    EXPECT_EQ(column(topicsQuery(f), QStringLiteral("RagioneSociale")),
              (QStringList{QStringLiteral("L'Angolo"), QStringLiteral("Rossi"), QStringLiteral("Rossi"), QStringLiteral("Senza tipo")}));
    f.cliente = QStringLiteral("Rossi");
    // Rossi's topic from the visit before the year is left out, so only the two topics from the
    // year remain.
    EXPECT_EQ(column(topicsQuery(f), QStringLiteral("DesArg")), (QStringList{QStringLiteral("Catalogo"), QStringLiteral("Prezzi")}));

    EXPECT_EQ(periodRefusal(QDate(2019, 2, 1), QDate(2019, 1, 31)), QStringLiteral("Periodo selezionato non valido."));
    // A period of a single day is allowed, so the refusal text is empty.
    EXPECT_EQ(periodRefusal(QDate(2019, 1, 31), QDate(2019, 1, 31)), QString());
}

TEST_F(AnalysisFixture, FilterListsBeginWithTheirValues)
{
    // Each list is distinct and sorted. The values come from the clients and topics in the
    // fixture.
    EXPECT_EQ(zoneList(t.db()), (QStringList{QStringLiteral("Nord"), QStringLiteral("Sud")}));
    EXPECT_EQ(clientTypeList(t.db()), (QStringList{QStringLiteral("Ingrosso"), QStringLiteral("Negozio")}));
    EXPECT_EQ(postcodeList(t.db()), (QStringList{QStringLiteral("10100"), QStringLiteral("80100")}));
    EXPECT_EQ(topicList(t.db()), (QStringList{QStringLiteral("Catalogo"), QStringLiteral("Prezzi"), QStringLiteral("Resi")}));
}

TEST_F(AnalysisFixture, WorkbookHoldsTheFieldNamesAndTheRows)
{
    db::Dataset rows(t.db());
    const BoundQuery q = analysisQuery(year());
    // The dataset is opened on the same bound query the analysis screen would run.
    rows.setQuery(q.sql, q.params);
    rows.open();
    QTemporaryDir dir;
    QString written;
    // The path is asked with the old extension. The file is written as .xlsx, and the path
    // actually used is returned through written.
    ASSERT_EQ(exportAnalysis(rows, dir.path() + QStringLiteral("/Analisi Visite.xls"), &written), QString());
    EXPECT_TRUE(written.endsWith(QStringLiteral("Analisi Visite.xlsx")));
    // An xlsx file is a zip archive, so unzip -p prints the first sheet's XML for the checks
    // below.
    const QString sheet = visits_test::run(QStringLiteral("unzip"), {QStringLiteral("-p"), written, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString& strings = sheet;   // texts are written inline in their cells
    // Five row elements: one header of field names plus the four data rows of the year.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 5);   // the field names and four rows
    for (const char* text : {"CodArg", "DataVisita", "RagioneSociale", "Località", "DesTipoCliente", "RapportoVisita",
                             "PrgVisita", "L&apos;Angolo", "Listino nuovo", "Catalogo"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text)) || strings.contains(QString::fromUtf8(text).replace(QStringLiteral("&apos;"), QStringLiteral("'"))))
            << text;
}

} // namespace
