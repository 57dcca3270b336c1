// The fulfilment report and the delivery schedule: their lines and measures on a fixture, their checks
// and choices, and each report rendered to PDF and read back.

#include "OrderListsFixture.h"

#include "common/PdfText.h"
#include "core/Money.h"
#include "db/Database.h"
#include "orders/DeliverySchedule.h"
#include "orders/FulfilmentReport.h"
#include "orders/Rapp_EvasoU.h"
#include "orders/ScadenzarioU.h"
#include "reports/ReportOutput.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

using orders::FulfilmentCriteria;
using orders::FulfilmentRows;
using testing_support::asText;
using testing_support::pdfLines;

// The values of one column of a query's rows as texts (money at 4 decimals).
QStringList column(const db::QueryResult& r, const QString& name, bool money = false)
{
    // Looks the column up by name, so the name must be one of the result's columns. Money values
    // go through Money::fromDb, so 100 prints as 100.0000.
    const qsizetype i = r.columns.indexOf(name);
    QStringList values;
    for (const QVariantList& row : r.rows)
        values << (money ? core::Money::fromDb(row.at(i)).toPlainString() : row.at(i).toString());
    return values;
}

// True when any line contains the text, since a PDF line can hold other text around it.
bool hasLine(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

// Fixture for the fulfilment report query, which runs straight on the database.
class Fulfilment : public orders_test::OrderListsFixture {
protected:
    // Covers all 2019 orders, with every other criterion at its default: all rows, and the agent's
    // own report.
    FulfilmentCriteria all2019() const
    {
        FulfilmentCriteria k;
        k.orders.start = QDate(2019, 1, 1);
        k.orders.end = QDate(2019, 12, 31);
        return k;
    }

    // Runs the SQL that the criteria build, with the parameters they bind.
    db::QueryResult run(const FulfilmentCriteria& k) { return db().query(k.sql(), k.params()); }
};

TEST_F(Fulfilment, TheOpenValuesOfConfirmedAndUnconfirmedRows)
{
    const qint64 codOrd = header(1, QDate(2019, 4, 1));
    // Row A is confirmed, with 100 ordered and 60 fulfilled; row B is not confirmed and none of it
    // is fulfilled.
    line(codOrd, QStringLiteral("A"), 100, {{QStringLiteral("FlagConf"), QStringLiteral("C")}, {QStringLiteral("TotArtE"), 60}});
    line(codOrd, QStringLiteral("B"), 100, {{QStringLiteral("FlagConf"), QStringLiteral("N")}, {QStringLiteral("TotArtE"), 0}});
    const db::QueryResult r = run(all2019());
    EXPECT_EQ(column(r, QStringLiteral("CodArt")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The confirmed value counts only confirmed rows: 100 for A and 0 for B.
    EXPECT_EQ(column(r, QStringLiteral("Val_Conf"), true), (QStringList{QStringLiteral("100.0000"), QStringLiteral("0.0000")}));
    // Unfulfilled on confirmed is 100 - 60 = 40 for A; B, being unconfirmed, gives 0.
    EXPECT_EQ(column(r, QStringLiteral("Inev_Conf"), true), (QStringList{QStringLiteral("40.0000"), QStringLiteral("0.0000")}));
    // Unfulfilled on ordered is 100 - 60 = 40 for A and 100 - 0 = 100 for B.
    EXPECT_EQ(column(r, QStringLiteral("Inev_Ord"), true), (QStringList{QStringLiteral("40.0000"), QStringLiteral("100.0000")}));
}

TEST_F(Fulfilment, RowsQuotationsAndSubAgentsNarrowTheReport)
{
    // Adds a sub-agent whose code holds a quote; the quote is doubled only inside this literal
    // statement.
    db().exec(QStringLiteral("INSERT INTO SubRivova (SubAgente, CodSubAgente) VALUES ('Anna O''Brien', 'O''B')"));
    const qint64 agent = header(1, QDate(2019, 4, 1));
    line(agent, QStringLiteral("A"), 10, {{QStringLiteral("FlagConf"), QStringLiteral("C")}});
    line(agent, QStringLiteral("B"), 20, {{QStringLiteral("FlagConf"), QStringLiteral("N")}});
    // Order 2 belongs to sub-agent O'B, order 3 is a quotation, and order 4 belongs to sub-agent
    // LV.
    line(header(2, QDate(2019, 4, 2), {{QStringLiteral("CodSubAge"), QStringLiteral("O'B")}}), QStringLiteral("C"), 30);
    line(header(3, QDate(2019, 4, 3), {{QStringLiteral("FlagPreventivo"), QStringLiteral("P")}}), QStringLiteral("D"), 40);
    line(header(4, QDate(2019, 4, 4), {{QStringLiteral("CodSubAge"), QStringLiteral("LV")}}), QStringLiteral("E"), 50);

    struct Case {
        FulfilmentRows rows;
        const char* subAgent;   // nullptr: "Agente"
        // The expected article codes in report order, joined with commas.
        const char* codes;
    } cases[] = {
        {FulfilmentRows::All, nullptr, "A,B,C,E"},   // the agent's report covers the sub-agents' orders
        {FulfilmentRows::Confirmed, nullptr, "A,C,E"},
        {FulfilmentRows::NotConfirmed, nullptr, "B"},
        {FulfilmentRows::All, "O'B", "C"},           // the code is a value, never SQL text
        {FulfilmentRows::All, "LV", "E"},
    };
    for (const Case& t : cases) {
        FulfilmentCriteria k = all2019();
        k.rows = t.rows;
        // Only a named sub-agent switches to the single sub-agent report.
        k.singleSubAgent = t.subAgent != nullptr;
        if (t.subAgent)
            k.codSubAge = QString::fromUtf8(t.subAgent);
        // Article D, which belongs to the quotation, appears in no case, so quotations stay out of
        // the report.
        EXPECT_EQ(column(run(k), QStringLiteral("CodArt")).join(u','), QString::fromUtf8(t.codes)) << (t.subAgent ? t.subAgent : "Agente");
    }
    FulfilmentCriteria none = all2019();
    // Asking for one sub-agent without choosing one is refused with a message.
    none.singleSubAgent = true;
    EXPECT_EQ(none.refusal(), QStringLiteral("Nessun SubAgente selezionato."));
    EXPECT_EQ(all2019().agentLine(), QStringLiteral("Agente titolare"));
}

TEST_F(Fulfilment, AnArticleInSeveralSeasonsCountsOnceAndADeletedArticleStays)
{
    article(QStringLiteral("A"));
    // Adds the same code in a second season with another description; the report still lists A
    // once, with the description "Articolo A".
    article(QStringLiteral("A"), 0, {{QStringLiteral("Stagione"), QStringLiteral("Estate 2019")}, {QStringLiteral("DesArticolo"), QStringLiteral("Estivo")}});
    const qint64 codOrd = header(1, QDate(2019, 4, 1));
    line(codOrd, QStringLiteral("A"), 10);
    line(codOrd, QStringLiteral("Z"), 5);   // no longer in the price list
    const db::QueryResult r = run(all2019());
    EXPECT_EQ(column(r, QStringLiteral("CodArt")), (QStringList{QStringLiteral("A"), QStringLiteral("Z")}));
    // Code Z, with no article behind it, keeps its row with an empty description.
    EXPECT_EQ(column(r, QStringLiteral("DesArticolo")), (QStringList{QStringLiteral("Articolo A"), QString()}));
}

TEST_F(Fulfilment, TheReportPrintsGroupsAndTotals)
{
    // The agent record supplies the name and contacts printed at the foot of the report.
    db().exec(QStringLiteral("INSERT INTO Rivova (CodAgente, Agente, IndAgente, TelAgente, FaxAgente, EmailAgente) "
                             "VALUES ('A1', 'Mario Rossi', 'Via Roma 1', '051 1', '051 2', 'm@r.it')"));
    article(QStringLiteral("A"));
    const qint64 codOrd = header(12, QDate(2019, 4, 1), {{QStringLiteral("CodSubAge"), QStringLiteral("LV")},
                                                         {QStringLiteral("RifOrdDitta"), QStringLiteral("R-77")}});
    // Row A has 100 confirmed and 60 fulfilled, with commission 8 of which 4.8 is fulfilled; row B
    // has 100 not confirmed, with commission 8.
    line(codOrd, QStringLiteral("A"), 100, {{QStringLiteral("FlagConf"), QStringLiteral("C")}, {QStringLiteral("TotArtE"), 60},
                                            {QStringLiteral("TotProvv"), 8}, {QStringLiteral("TotProvvE"), 4.8}});
    line(codOrd, QStringLiteral("B"), 100, {{QStringLiteral("FlagConf"), QStringLiteral("N")}, {QStringLiteral("TotProvv"), 8}});

    // The window is built on the data module, and its sub-agent combo stays disabled until the
    // single choice is made.
    orders::TRapp_Evaso w(c.dm());
    EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 1, 1));
    EXPECT_FALSE(w.RG_SubAge->combo->isEnabled());
    // A single sub-agent with no key makes prepareReport fail and show its refusal through the
    // fake message box.
    w.RG_SubAge->setSingle(true);
    EXPECT_FALSE(w.prepareReport());
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Nessun SubAgente selezionato."));
    // Choosing LV lets the report prepare.
    ASSERT_TRUE(w.RG_SubAge->setKey(QStringLiteral("LV")));
    ASSERT_TRUE(w.prepareReport());
    const QString pdf = c.dataDir() + QStringLiteral("/evaso.pdf");
    ASSERT_TRUE(reports::writePdf(w.Rep_DistintaEvaso, pdf).ok);
    const QStringList lines = pdfLines(pdf);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Rapporto Ordinato, Confermato, Evaso : 01/01/2019 - 31/12/2019"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Ditta : Ditta Uno Spa"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Cliente : Bar Centrale"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("SubAgente : Luigi Verdi"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("N° ord. : 12 Data ord. : 01/04/2019"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Rif. ord. : R-77"))) << asText(lines);
    // Ordered is 100 + 100 = 200, fulfilled 60, commission 8 + 8 = 16 and fulfilled commission
    // 4.80. Unfulfilled is 100 - 60 = 40 on confirmed and 200 - 60 = 140 on ordered. With a single
    // order, the group totals equal the grand totals.
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Totali parziali --> € 200,00 € 60,00 € 16,00 € 4,80"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Inevaso su Confermato --> € 40,00"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Inevaso su Ordinato --> € 140,00"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Totali generali --> € 200,00 € 60,00 € 16,00 € 4,80"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Tot. Inevaso su Ordinato --> € 140,00"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Mario Rossi"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Tel./Fax. 051 1 / 051 2 - e-mail : m@r.it"))) << asText(lines);
}

// Fixture for the delivery schedule query, whose SQL and parameters are both built from one
// OrderCriteria.
class Schedule : public orders_test::OrderListsFixture {
protected:
    db::QueryResult run(const orders::OrderCriteria& k)
    {
        return db().query(orders::deliveryScheduleSql(k), orders::deliveryScheduleParams(k));
    }
};

// The cases cover a leap-year February, a common February, a day that is the month's last, and
// December.
TEST_F(Schedule, TheDefaultPeriodIsTheCurrentMonth)
{
    struct Case {
        QDate today, start, end;
    } cases[] = {
        {QDate(2024, 2, 15), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 2, 10), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2024, 4, 30), QDate(2024, 4, 1), QDate(2024, 4, 30)},
        {QDate(2024, 12, 1), QDate(2024, 12, 1), QDate(2024, 12, 31)},
    };
    for (const Case& k : cases) {
        // The clock is set before the window is built, because the window takes its default dates
        // from it.
        c.clock.set(QDateTime(k.today, QTime(9, 0)));
        orders::TScadenzario w(c.dm());
        EXPECT_EQ(w.DT_Ini->date(), k.start) << k.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(w.DT_Fin->date(), k.end) << k.today.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(Schedule, OrdersByDeliveryDateThenKeyWithTheirNetTotal)
{
    // Each order gets a 10 % client discount and a 5 % financial discount.
    const QVariantHash discounts{{QStringLiteral("Sc1Cli"), 10}, {QStringLiteral("P_SCFin"), 5}};
    // Merges the discounts and the delivery date into the given header fields; every order is
    // dated 20 March 2024.
    auto delivered = [&](int number, const QDate& cons, QVariantHash fields = {}) {
        fields.insert(discounts);
        fields.insert(QStringLiteral("DataCons"), cons.toString(Qt::ISODate));
        return header(number, QDate(2024, 3, 20), fields);
    };
    const qint64 late = delivered(1, QDate(2024, 4, 20));
    line(late, QStringLiteral("A"), 100, {{QStringLiteral("TotAccisaArt"), 10}});                            // 90 x 0.9 + 10
    const qint64 early = delivered(2, QDate(2024, 4, 5));
    line(early, QStringLiteral("A"), 100, {{QStringLiteral("FlagSC"), QStringLiteral("N")}, {QStringLiteral("TotAccisaArt"), 10}});   // whole
    const qint64 sameDay = delivered(3, QDate(2024, 4, 5));
    line(sameDay, QStringLiteral("A"), 50);
    // Order 4 is a quotation, order 5 falls in May and order 6 has no rows, so none of them is
    // listed.
    line(delivered(4, QDate(2024, 4, 6), {{QStringLiteral("FlagPreventivo"), QStringLiteral("P")}}), QStringLiteral("A"), 10);
    line(delivered(5, QDate(2024, 5, 1)), QStringLiteral("A"), 10);
    delivered(6, QDate(2024, 4, 7));   // no rows

    orders::OrderCriteria april;
    april.start = QDate(2024, 4, 1);
    april.end = QDate(2024, 4, 30);
    const db::QueryResult r = run(april);
    // Rows are sorted by delivery date, then by key. Orders 2 and 3 share 5 April, and 2 was
    // created first; order 1 follows on 20 April.
    EXPECT_EQ(column(r, QStringLiteral("NOrd_Ditta")), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    // Order 2 is taken whole at 100, since its row is not discounted; order 3 is 50 less 10 % =
    // 45; order 1 gives 91. The 5 % financial discount shows in none of the sums.
    EXPECT_EQ(column(r, QStringLiteral("SommaTotaleOrd"), true),
              (QStringList{QStringLiteral("100.0000"), QStringLiteral("45.0000"), QStringLiteral("91.0000")}));
    // The same criteria moved to March: the period selects by delivery date, not by order date.
    orders::OrderCriteria march = april;
    march.start = QDate(2024, 3, 1);
    march.end = QDate(2024, 3, 31);
    EXPECT_TRUE(run(march).isEmpty());   // ordered in March, delivered in April
}

TEST_F(Schedule, TheReportPrintsTheChoicesTheOrdersAndTheGrandTotal)
{
    // 10 April 2024 makes the default period the whole of April.
    c.clock.set(QDateTime(QDate(2024, 4, 10), QTime(9, 0)));
    // Both orders belong to the fixture's principal: 1234.50 + 100 gives the grand total 1.334,50
    // in Italian number format.
    line(header(7, QDate(2024, 3, 1), {{QStringLiteral("DataCons"), QStringLiteral("2024-04-15")}}), QStringLiteral("A"), 1234.5);
    line(header(8, QDate(2024, 3, 2), {{QStringLiteral("DataCons"), QStringLiteral("2024-04-16")}}), QStringLiteral("A"), 100);
    orders::TScadenzario w(c.dm());
    // A single principal with no key chosen is refused.
    w.RG_Ditta->setSingle(true);
    EXPECT_FALSE(w.prepareReport());
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Nessuna ditta selezionata."));
    ASSERT_TRUE(w.RG_Ditta->setKey(idMand));
    ASSERT_TRUE(w.prepareReport());
    const QString pdf = c.dataDir() + QStringLiteral("/scadenzario.pdf");
    ASSERT_TRUE(reports::writePdf(w.Rep_Scadenzario, pdf).ok);
    const QStringList lines = pdfLines(pdf);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Scadenzario ordini periodo dal 01/04/2024 al 30/04/2024"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("Ditta < Ditta Uno Spa >"))) << asText(lines);
    // No client filter is chosen, so no client line is printed.
    EXPECT_FALSE(hasLine(lines, QStringLiteral("Cliente <"))) << asText(lines);
    // One schedule line holds the delivery date, principal, client, order number and net total.
    EXPECT_TRUE(hasLine(lines, QStringLiteral("15/04/2024 Ditta Uno Spa Bar Centrale 7 € 1.234,50"))) << asText(lines);
    EXPECT_TRUE(hasLine(lines, QStringLiteral("€ 1.334,50"))) << asText(lines);

    // The help button passes its context number to the fake help service.
    w.Btn_Guida->click();
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{3400});
}

} // namespace
