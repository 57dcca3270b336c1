/*
 * Runs the SQL built by velinaRowQuery against the VelinaRowsFixture database and checks which
 * veline each set of options keeps, in what order, and with which columns. Each case starts from
 * VelinaRowsFixture::all(), the widest options, and changes only what it tests before run() builds
 * and executes the query. rows() and ids() read values by column name through col(), so only
 * ColumnsAndEmptyPaidAmount depends on column positions. FiltroSubAgente::fromPanel turns the
 * panel's "Selezione" flag and combo text into a filter, looking names up in the database, and
 * VelinaRowOptions::refusal() gives the first message that blocks printing.
 */
#include "VelinaRowsFixture.h"
#include "commissions/VelinaRowQuery.h"
#include "core/Money.h"
#include "db/Database.h"

#include <gtest/gtest.h>

using commissions::FiltroSubAgente;
using commissions::VelinaRowOptions;
using testing_support::VelinaRowsFixture;

namespace {

// The commission is kept as text so a failure prints readably and == compares both fields.
struct Row {
    qint64 idVelina;
    QString provvVel;
    bool operator==(const Row&) const = default;
};

// Lets gtest print a Row as "id:commission" when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << r.idVelina << ":" << r.provvVel.toStdString();
}

// The query's parameters are bound, not pasted into the SQL; the zone-with-quotes case relies on
// this.
db::QueryResult run(VelinaRowsFixture& f, const VelinaRowOptions& o)
{
    const commissions::VelinaRowQuery q = commissions::velinaRowQuery(o);
    return f.c.db().query(q.sql, q.params);
}

// Gives the column's position in the result, or -1 when no column has that name.
int col(const db::QueryResult& r, const char* name)
{
    return int(r.columns.indexOf(QString::fromLatin1(name)));
}

// The veline found, in the query's order, each with its commission column.
std::vector<Row> rows(VelinaRowsFixture& f, const VelinaRowOptions& o)
{
    const db::QueryResult r = run(f, o);
    std::vector<Row> out;
    for (const QVariantList& row : r.rows)
        out.push_back({row.at(col(r, "IdVelina")).toLongLong(), core::Money::fromDb(row.at(col(r, "ProvvVel"))).toPlainString()});
    return out;
}

std::vector<qint64> ids(VelinaRowsFixture& f, const VelinaRowOptions& o)
{
    std::vector<qint64> out;
    for (const Row& r : rows(f, o))
        out.push_back(r.idVelina);
    return out;
}

} // namespace

// The four sub-agent choices: which veline each keeps (the agent's own are those without a code, also
// a blank one) and which commission each prints.
TEST(VelinaRowQuery, FiltroSubAgenteKeepsVelineAndPicksTheCommission)
{
    VelinaRowsFixture f;
    struct Case {
        bool selezione;
        const char* text;
        std::vector<Row> expected;
    };
    // With no "Selezione" all five veline come back. "Agente" keeps only those without a
    // sub-agent, at full commission. For sub-agents the sub-agent's share is printed: velina 2
    // shows 30 instead of 50, the linked sub-agent's share of the 1220 paid, as in
    // VelinaCommission.Table.
    const std::vector<Case> cases = {
        {false, "", {{2, "50.0000"}, {1, "50.0000"}, {6, "7.0000"}, {3, "25.0000"}, {5, "15.0000"}}},
        {true, "Agente", {{1, "50.0000"}, {6, "7.0000"}, {3, "25.0000"}}},
        {true, "Tutti i SubRivova", {{2, "30.0000"}, {5, "10.0000"}}},
        {true, "Neri", {{5, "10.0000"}}},
    };
    for (const Case& c : cases) {
        VelinaRowOptions o = VelinaRowsFixture::all();
        // The combo text is taken as a sub-agent's name, or as one of the two fixed entries
        // "Agente" and "Tutti i SubRivova".
        o.subAgent = FiltroSubAgente::fromPanel(f.c.db(), c.selezione, QString::fromLatin1(c.text));
        EXPECT_EQ(rows(f, o), c.expected) << c.text;
    }
    EXPECT_EQ(FiltroSubAgente::fromPanel(f.c.db(), true, QStringLiteral("Neri")).code, QStringLiteral("SG2"));
    EXPECT_EQ(FiltroSubAgente::fromPanel(f.c.db(), true, QStringLiteral("Gialli")).subject(), QStringLiteral("Gialli"));
    // tutti()'s subject is the same phrase that ends the statistics chart's title.
    EXPECT_EQ(FiltroSubAgente::tutti().subject(), QStringLiteral("Agente e SubRivova"));
}

// The columns in their order; a row without a paid amount reads as paid 0 and owes its whole total.
TEST(VelinaRowQuery, ColumnsAndEmptyPaidAmount)
{
    VelinaRowsFixture f;
    VelinaRowOptions o = VelinaRowsFixture::all();
    // Narrowing to Rossi and Alfa leaves two rows, and the first is velina 1, whose paid amount is
    // NULL.
    o.singleClient = true;
    o.idCli = 201;
    o.singlePrincipal = true;
    o.idMand = 101;
    o.printNotes = true;
    const db::QueryResult r = run(f, o);
    // Only the first 19 columns are fixed; further columns are not checked.
    EXPECT_EQ(r.columns.mid(0, 19),
              QStringList({"IdMand", "Ditta", "IdCli", "Cliente", "NumVelina", "FlagSaldata", "DataVelina", "ImpVelTot", "ImpVelSaldato",
                           "ImpVel", "Note", "StampoNote", "ProvvVel", "DataScad", "DataPag", "CodSubAge", "SubAgente", "Zona", "Avere"}));
    ASSERT_EQ(r.rows.size(), 2u);
    const QVariantList& first = r.rows.front();
    EXPECT_EQ(first.at(col(r, "Cliente")).toString(), QStringLiteral("C1 - Rossi Srl"));
    EXPECT_EQ(first.at(col(r, "Ditta")).toString(), QStringLiteral("Alfa Spa"));
    EXPECT_EQ(first.at(col(r, "StampoNote")).toString(), QStringLiteral("S"));
    EXPECT_EQ(first.at(col(r, "Zona")).toString(), QStringLiteral("Nord"));
    // A NULL paid amount reads as zero, so Avere is the whole ImpVelTot of 1220.
    EXPECT_EQ(core::Money::fromDb(first.at(col(r, "ImpVelSaldato"))), core::Money());
    EXPECT_EQ(core::Money::fromDb(first.at(col(r, "Avere"))), core::Money::fromInt(1220));

    // clientNameOnly drops the "C1 - " prefix, and printNotes false turns StampoNote to "N".
    o.clientNameOnly = true;
    o.printNotes = false;
    const db::QueryResult named = run(f, o);
    EXPECT_EQ(named.rows.front().at(col(named, "Cliente")).toString(), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(named.rows.front().at(col(named, "StampoNote")).toString(), QStringLiteral("N"));
}

// The period applies to the chosen date; state, zone, principal and client narrow the rows; a zone is
// a value, never SQL.
TEST(VelinaRowQuery, ChoicesNarrowTheRows)
{
    VelinaRowsFixture f;
    struct Case {
        const char* name;
        std::function<void(VelinaRowOptions&)> set;
        std::vector<qint64> expected;
    };
    // The expected ids are in the query's own order. The quoted zone must match nothing instead of
    // becoming an always-true condition.
    const std::vector<Case> cases = {
        {"due in January 2019", [](VelinaRowOptions& o) {
             // Scadenza moves the period onto DataScad; only velina 3's row falls due on
             // 2019-01-31.
             o.date = commissions::VelinaDate::Scadenza;
             o.start = QDate(2019, 1, 1);
             o.end = QDate(2019, 1, 31);
         }, {3}},
        {"paid in June 2019", [](VelinaRowOptions& o) {
             o.date = commissions::VelinaDate::Pagamento;
             o.start = QDate(2019, 6, 1);
             o.end = QDate(2019, 6, 30);
         }, {2}},
        {"documents of 2019 only", [](VelinaRowOptions& o) { o.start = QDate(2019, 1, 1); }, {2, 1, 6, 5}},
        {"settled", [](VelinaRowOptions& o) { o.state = commissions::VelinaState::Saldate; }, {3}},
        {"not settled", [](VelinaRowOptions& o) { o.state = commissions::VelinaState::NonSaldate; }, {2, 1, 6, 5}},
        {"zone Nord", [](VelinaRowOptions& o) { o.zona = QStringLiteral("Nord"); }, {1, 6, 3}},
        {"zone of another client", [](VelinaRowOptions& o) {
             // Rossi's zone is Nord, so asking for Sud together with that client leaves nothing:
             // both filters must hold.
             o.zona = QStringLiteral("Sud");
             o.singleClient = true;
             o.idCli = 201;
         }, {}},
        {"zone with quotes", [](VelinaRowOptions& o) { o.zona = QStringLiteral("Sud\" OR \"1\"=\"1"); }, {}},
        {"principal Beta", [](VelinaRowOptions& o) {
             o.singlePrincipal = true;
             o.idMand = 102;
         }, {3, 5}},
        {"grouped by client", [](VelinaRowOptions& o) { o.grouping = commissions::VelinaGrouping::Clienti; }, {2, 1, 6, 3, 5}},
    };
    // Fresh options for every case, so one case's changes never reach the next.
    for (const Case& c : cases) {
        VelinaRowOptions o = VelinaRowsFixture::all();
        c.set(o);
        EXPECT_EQ(ids(f, o), c.expected) << c.name;
    }
}

// The checks in their order, each only when its choice is active.
TEST(VelinaRowQuery, RefusalsInOrder)
{
    // Every choice that can be refused is made wrong at once, and each step fixes the reported
    // one. This shows the order: period, principal, client, sub-agent.
    VelinaRowOptions o = VelinaRowsFixture::all();
    o.start = QDate(2020, 1, 1);
    o.singlePrincipal = true;
    o.singleClient = true;
    o.subAgentMissing = true;
    EXPECT_EQ(o.refusal(), QStringLiteral("Periodo selezionato non valido."));
    // A period of a single day (start equal to end) is valid.
    o.start = o.end;
    EXPECT_EQ(o.refusal(), QStringLiteral("Nessuna ditta selezionata."));
    o.idMand = 101;
    EXPECT_EQ(o.refusal(), QStringLiteral("Nessun cliente selezionata."));
    o.idCli = 201;
    EXPECT_EQ(o.refusal(), QStringLiteral("Nessun SubAgente selezionato."));
    o.subAgentMissing = false;
    EXPECT_EQ(o.refusal(), QString());

    // A connected context with no fixture rows: "Selezione" with empty text sets missing, and
    // without "Selezione" nothing is missing.
    testing_support::TestContext c;
    c.connected();
    bool missing = false;
    FiltroSubAgente::fromPanel(c.db(), true, {}, &missing);
    EXPECT_TRUE(missing);
    FiltroSubAgente::fromPanel(c.db(), false, {}, &missing);
    EXPECT_FALSE(missing);
}

TEST(VelinaRowQuery, PanelLists)
{
    VelinaRowsFixture f;
    // A zone of blanks is left out of the list rather than offered as an empty choice.
    f.c.db().exec(QStringLiteral("UPDATE Cliente SET Zona = '  ' WHERE IdCliente = 203"));
    EXPECT_EQ(commissions::clientZones(f.c.db()), QStringList({"Nord", "Sud"}));
    // The two fixed entries come first, then the sub-agents by name. Blu is listed first although
    // its IdAgente is 3, so the names are sorted, not taken by id.
    EXPECT_EQ(commissions::subAgentComboItems(f.c.db()), QStringList({"Agente", "Tutti i SubRivova", "Blu", "Gialli", "Neri"}));
}
