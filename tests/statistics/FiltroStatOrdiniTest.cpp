#include "StatFixture.h"
#include "statistics/FiltroStatOrdini.h"
#include "statistics/StatMonths.h"
#include "statistics/StatPictures.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

using commissions::FiltroSubAgente;
using statistics::FiltroStatOrdini;
using statistics::StatMonth;
using statistics::StatOrdiniOptions;
using testing_support::StatFixture;

namespace {

StatOrdiniOptions year2019()
{
    StatOrdiniOptions o;
    o.start = QDate(2019, 1, 1);
    o.end = QDate(2019, 12, 31);
    o.subAgent = FiltroSubAgente::tutti();
    return o;
}

// "Mese=value/orders" per month of the period.
QStringList months(StatFixture& f, const StatOrdiniOptions& o)
{
    const FiltroStatOrdini filtro(o);
    QStringList out;
    for (const StatMonth& m : statistics::monthlyOrders(f.db(), filtro, filtro.period()).months)
        out << m.mese + QLatin1Char('=') + m.fatMensile.toPlainString() + QLatin1Char('/') + QString::number(m.nrOrdini);
    return out;
}

} // namespace

// The net ordered value ("S" lines after the client discounts, no excise, no financial discount),
// quotations left out, orders counted once however many lines and seasons they have.
TEST(FiltroStatOrdini, SumsTheNetOrderedValueOfOrdersOnly)
{
    StatFixture f;
    EXPECT_EQ(months(f, year2019()), QStringList({"Feb-19=253.9000/2", "Mar-19=10.0000/1", "Mag-19=80.0000/1"}));
    const FiltroStatOrdini filtro(year2019());
    const statistics::MonthlyOrders r = statistics::monthlyOrders(f.db(), filtro, filtro.period());
    EXPECT_EQ(r.total(), core::Money::fromUnits(3439000));
    EXPECT_EQ(r.orders(), 4);
}

// Every filter, alone: the agent/sub-agent choices (a sub-agent's order under three of them, never under
// "Agente"; the blank and "--" spellings are the agent's own), the season (an order once, with the
// value of that season's lines), zone, principal and client; values with quotes stay values.
TEST(FiltroStatOrdini, AppliesEachFilter)
{
    StatFixture f;
    struct Case {
        const char* what;
        std::function<void(StatOrdiniOptions&)> set;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"Agente", [&](StatOrdiniOptions& o) { o.subAgent = FiltroSubAgente::fromStatCombo(f.db(), "Agente"); },
         {"Feb-19=253.9000/2"}},
        {"Tutti i SubRivova", [&](StatOrdiniOptions& o) { o.subAgent = FiltroSubAgente::fromStatCombo(f.db(), "Tutti i SubRivova"); },
         {"Mag-19=80.0000/1"}},
        {"Luca Neri", [&](StatOrdiniOptions& o) { o.subAgent = FiltroSubAgente::fromStatCombo(f.db(), "Luca Neri"); },
         {"Mag-19=80.0000/1"}},
        {"Agente e SubRivova", [&](StatOrdiniOptions& o) { o.subAgent = FiltroSubAgente::fromStatCombo(f.db(), "Agente e SubRivova"); },
         {"Feb-19=253.9000/2", "Mar-19=10.0000/1", "Mag-19=80.0000/1"}},
        {"season PE", [](StatOrdiniOptions& o) { o.season = QStringLiteral("PE"); },
         {"Feb-19=185.5000/1", "Mar-19=10.0000/1", "Mag-19=50.0000/1"}},
        {"season AI", [](StatOrdiniOptions& o) { o.season = QStringLiteral("AI"); }, {"Feb-19=68.4000/1", "Mag-19=30.0000/1"}},
        {"zone Sud", [](StatOrdiniOptions& o) { o.zone = QStringLiteral("Sud"); }, {"Feb-19=68.4000/1", "Mag-19=80.0000/1"}},
        {"zone with quotes", [](StatOrdiniOptions& o) { o.zone = QStringLiteral("Sud' OR 1=1 --\""); }, {}},
        {"principal Beta", [](StatOrdiniOptions& o) {
             o.singlePrincipal = true;
             o.idMand = 102;
         },
         {"Feb-19=68.4000/1"}},
        {"client Rossi", [](StatOrdiniOptions& o) {
             o.singleClient = true;
             o.idCli = 201;
         },
         {"Feb-19=185.5000/1", "Mar-19=10.0000/1"}},
        {"article list", [](StatOrdiniOptions& o) { o.articles = {QStringLiteral("A3"), QStringLiteral("B1")}; },
         {"Feb-19=68.4000/1", "Mag-19=30.0000/1"}},
    };
    for (const Case& c : cases) {
        StatOrdiniOptions o = year2019();
        c.set(o);
        EXPECT_EQ(months(f, o), c.expected) << c.what;
    }
    EXPECT_EQ(FiltroSubAgente::fromStatCombo(f.db(), "Tutti i SubRivova").codes, QStringList({"AB", "LN"}));
}

// The checks come in their order, each only when the ones before it pass.
TEST(FiltroStatOrdini, ChecksTheChoiceInOrder)
{
    StatOrdiniOptions o = year2019();
    o.subAgent = FiltroSubAgente::tuttiSubRivova({});
    o.start = QDate(2019, 3, 1);
    o.end = QDate(2019, 2, 28);
    o.singlePrincipal = true;
    o.singleClient = true;
    EXPECT_EQ(FiltroStatOrdini(o).refusal(), QStringLiteral("Non esistono subRivova."));
    o.subAgent = FiltroSubAgente::tuttiSubRivova({QStringLiteral("LN")});
    EXPECT_EQ(FiltroStatOrdini(o).refusal(), QStringLiteral("Periodo selezionato non valido."));
    o.end = o.start;   // one day is a period
    EXPECT_EQ(FiltroStatOrdini(o).refusal(), QStringLiteral("Nessuna ditta selezionata."));
    o.idMand = 101;
    EXPECT_EQ(FiltroStatOrdini(o).refusal(), QStringLiteral("Nessun cliente selezionato."));
    o.idCli = 201;
    EXPECT_EQ(FiltroStatOrdini(o).refusal(), QString());
}

// The compare period is the period moved by the whole years between its start and the compare year;
// a 29 February falls on the 28th, and a period that ends on the last day of February (but starts on no
// 29 February) ends its compare period on the last day of February too.
TEST(FiltroStatOrdini, ComparePeriod)
{
    struct Case {
        QDate start, end;
        int year;
        QDate cmpStart, cmpEnd;
    };
    const Case cases[] = {
        {{2019, 1, 1}, {2019, 6, 30}, 2018, {2018, 1, 1}, {2018, 6, 30}},
        {{2020, 2, 29}, {2020, 2, 29}, 2019, {2019, 2, 28}, {2019, 2, 28}},
        {{2020, 2, 29}, {2020, 12, 31}, 2019, {2019, 2, 28}, {2019, 12, 31}},
        // Twelve months from a leap day: the compare period runs into the next year, as the period does.
        {{2020, 2, 29}, {2021, 2, 28}, 2019, {2019, 2, 28}, {2020, 2, 28}},
        {{2020, 2, 29}, {2021, 2, 28}, 2016, {2016, 2, 29}, {2017, 2, 28}},
        {{2020, 2, 29}, {2021, 2, 28}, 2023, {2023, 2, 28}, {2024, 2, 28}},
        {{2020, 2, 29}, {2021, 2, 27}, 2019, {2019, 2, 28}, {2020, 2, 27}},
        // To the last day of February: to the last day of the compare period's February.
        {{2019, 3, 1}, {2020, 2, 29}, 2018, {2018, 3, 1}, {2019, 2, 28}},
        {{2019, 3, 1}, {2020, 2, 29}, 2015, {2015, 3, 1}, {2016, 2, 29}},
        {{2018, 3, 1}, {2019, 2, 28}, 2019, {2019, 3, 1}, {2020, 2, 29}},
        {{2020, 3, 1}, {2021, 2, 28}, 2019, {2019, 3, 1}, {2020, 2, 29}},
        {{2021, 2, 1}, {2021, 2, 28}, 2020, {2020, 2, 1}, {2020, 2, 29}},
        {{2020, 2, 1}, {2020, 2, 29}, 2019, {2019, 2, 1}, {2019, 2, 28}},
        {{2024, 2, 1}, {2024, 2, 28}, 2020, {2020, 2, 1}, {2020, 2, 28}},   // not February's last day
        {{2019, 1, 1}, {2019, 12, 31}, 2020, {2020, 1, 1}, {2020, 12, 31}},
        {{2019, 7, 1}, {2020, 6, 30}, 2017, {2017, 7, 1}, {2018, 6, 30}},
        {{2019, 11, 1}, {2020, 1, 31}, 2018, {2018, 11, 1}, {2019, 1, 31}},
        // Longer than a year: the whole period, back or forward.
        {{2019, 1, 1}, {2020, 3, 31}, 2018, {2018, 1, 1}, {2019, 3, 31}},
        {{2019, 3, 1}, {2020, 3, 1}, 2018, {2018, 3, 1}, {2019, 3, 1}},
        {{2019, 1, 1}, {2020, 12, 31}, 2015, {2015, 1, 1}, {2016, 12, 31}},
        {{2019, 1, 1}, {2020, 12, 31}, 2021, {2021, 1, 1}, {2022, 12, 31}},
        {{2020, 2, 29}, {2022, 2, 28}, 2019, {2019, 2, 28}, {2021, 2, 28}},
        {{2019, 2, 1}, {2021, 2, 28}, 2022, {2022, 2, 1}, {2024, 2, 29}},
    };
    for (const Case& c : cases) {
        StatOrdiniOptions o;
        o.start = c.start;
        o.end = c.end;
        o.compareYear = c.year;
        const statistics::StatPeriod p = FiltroStatOrdini(o).comparePeriod();
        const auto iso = [](const QDate& d) { return d.toString(Qt::ISODate).toStdString(); };
        EXPECT_EQ(iso(p.start) + " - " + iso(p.end), iso(c.cmpStart) + " - " + iso(c.cmpEnd))
            << iso(c.start) << " - " << iso(c.end) << " against " << c.year;
    }
    EXPECT_EQ(statistics::compareLabel(QDate(2018, 1, 5)), QStringLiteral("5/1/2018"));
}

// The compare period of seeded random periods and compare years: it starts in the compare year, and its
// start and end are the period's moved by the same whole years, on their day and month but for the end
// of February. A period of a year or less is compared with one as long, but for a 29 February that one
// of the two holds; a longer one with one as long, but for the 29 Februaries that only one of the two holds.
TEST(FiltroStatOrdini, ComparePeriodIsThePeriodMovedByWholeYears)
{
    const auto leapDay = [](const QDate& d) { return d.month() == 2 && d.day() == 29; };
    const auto leapDays = [](const statistics::StatPeriod& p) {
        int n = 0;
        for (int year = p.start.year(); year <= p.end.year(); ++year) {
            const QDate leap(year, 2, 29);
            n += leap.isValid() && p.start <= leap && leap <= p.end;
        }
        return n;
    };
    // The same day and month, where a day at the end of February may be any other day at its end.
    const auto sameDay = [](const QDate& a, const QDate& b) {
        return a.month() == b.month() && (a.day() == b.day() || (a.month() == 2 && std::min(a.day(), b.day()) >= 28));
    };
    const auto text = [](const StatOrdiniOptions& o, const statistics::StatPeriod& compare) {
        return o.start.toString(Qt::ISODate).toStdString() + " - " + o.end.toString(Qt::ISODate).toStdString() + " against "
               + std::to_string(*o.compareYear) + ": " + compare.start.toString(Qt::ISODate).toStdString() + " - "
               + compare.end.toString(Qt::ISODate).toStdString();
    };
    const auto moved = [&](const StatOrdiniOptions& o, const statistics::StatPeriod& compare) {
        const int years = *o.compareYear - o.start.year();
        EXPECT_EQ(compare.start.year(), *o.compareYear) << text(o, compare);
        EXPECT_EQ(compare.end.year(), o.end.year() + years) << text(o, compare);
        EXPECT_TRUE(sameDay(compare.start, o.start) && sameDay(compare.end, o.end)) << text(o, compare);
    };

    const auto drawer = [](std::mt19937& random) {
        return [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    };
    // Half the starts fall around the end of February, so that the leap day comes at either end often.
    const auto randomStart = [](const auto& draw) {
        const int year = draw(2012, 2024);
        return draw(0, 1) ? QDate(year, 1, 1).addDays(draw(0, 364)) : QDate(year, 2, 27).addDays(draw(0, 4));
    };
    const auto compareIn = [](const auto& draw, StatOrdiniOptions& o) {
        o.compareYear = draw(2008, 2028);
        return FiltroStatOrdini(o).comparePeriod();
    };

    // A year or less, half of them a year or nearly.
    std::mt19937 random(20200229);
    const auto draw = drawer(random);
    int leapDayYears = 0;
    for (int i = 0; i < 20000; ++i) {
        StatOrdiniOptions o;
        o.start = randomStart(draw);
        o.end = draw(0, 1) ? o.start.addDays(draw(0, 365)) : o.start.addYears(1).addDays(-draw(0, 2));
        if (o.end.addYears(-1) >= o.start)   // more than a year: below
            continue;
        const statistics::StatPeriod compare = compareIn(draw, o);
        const qint64 apart = std::abs(compare.start.daysTo(compare.end) - o.start.daysTo(o.end));
        EXPECT_LE(apart, leapDays({o.start, o.end}) + leapDays(compare) > 0 ? 1 : 0) << text(o, compare);
        moved(o, compare);
        leapDayYears += (leapDay(o.start) || leapDay(o.end)) && o.end.year() > o.start.year();
    }
    EXPECT_GT(leapDayYears, 50);   // twelve months from or to a leap day, drawn often

    // Longer periods, up to six years, half of them to the end of February.
    std::mt19937 longer(20190301);
    const auto drawLonger = drawer(longer);
    int toFebruaryEnd = 0;
    for (int i = 0; i < 5000; ++i) {
        StatOrdiniOptions o;
        o.start = randomStart(drawLonger);
        o.end = o.start.addYears(drawLonger(1, 5)).addDays(drawLonger(1, 364));
        if (drawLonger(0, 1))
            o.end = QDate(o.end.year(), 3, 1).addDays(-1);
        if (o.end.addYears(-1) < o.start)   // a year or less: above
            continue;
        const statistics::StatPeriod compare = compareIn(drawLonger, o);
        // Every day but a 29 February has its own in the other period; a 29 February start takes the 28th.
        const qint64 days = o.start.daysTo(o.end) + 1 - leapDays({o.start, o.end});
        const qint64 compareDays = compare.start.daysTo(compare.end) + 1 - leapDays(compare);
        EXPECT_EQ(compareDays, days + (leapDay(o.start) && !leapDay(compare.start) ? 1 : 0)) << text(o, compare);
        moved(o, compare);
        toFebruaryEnd += o.end.month() == 2 && compare.end.day() != o.end.day();
    }
    EXPECT_GT(toFebruaryEnd, 100);   // the end of February moved between a leap year and another
}

// The compare months gain the current months they lack, with 0 and the compare period's year; months
// only in the compare stay; time order, which is NumMese order within one calendar year.
TEST(FiltroStatOrdini, CompletesTheCompareMonths)
{
    const auto m = [](const char* mese, int num, int value) {
        const QString label = QString::fromUtf8(mese);   // "Feb-18": February 2018
        return StatMonth{label, num, core::Money::fromInt(value), 1, 2000 + label.right(2).toInt()};
    };
    const std::vector<StatMonth> current = {m("Gen-19", 1, 1), m("Feb-19", 2, 1), m("Mar-19", 3, 1),
                                            m("Apr-19", 4, 1), m("Mag-19", 5, 1), m("Giu-19", 6, 1)};
    const auto labels = [](const std::vector<StatMonth>& rows) {
        QStringList out;
        for (const StatMonth& r : rows)
            out << r.mese + QLatin1Char('=') + QString::number(r.fatMensile.toDouble());
        return out;
    };
    EXPECT_EQ(labels(statistics::completeCompare(current, {m("Feb-18", 2, 120), m("Mag-18", 5, 200), m("Lug-18", 7, 9)},
                                                 {QDate(2018, 1, 1), QDate(2018, 6, 30)})),
              QStringList({"Gen-18=0", "Feb-18=120", "Mar-18=0", "Apr-18=0", "Mag-18=200", "Giu-18=0", "Lug-18=9"}));
    // Across a year end the missing month takes the year it has in the compare period.
    EXPECT_EQ(labels(statistics::completeCompare({m("Dic-19", 12, 1), m("Gen-20", 1, 1)}, {}, {QDate(2018, 12, 1), QDate(2019, 1, 31)})),
              QStringList({"Dic-18=0", "Gen-19=0"}));
}

// The title lines and the pictures of the subsystem.
TEST(FiltroStatOrdini, TitlesAndPictures)
{
    StatFixture f;
    StatOrdiniOptions o = year2019();
    o.singlePrincipal = true;
    o.idMand = 101;
    o.principalName = QStringLiteral("Alfa Spa");
    o.season = QStringLiteral("PE");
    o.compareYear = 2018;
    const FiltroStatOrdini filtro(o);
    const statistics::MonthlyOrders r = statistics::monthlyOrders(f.db(), filtro, filtro.period());
    EXPECT_EQ(statistics::titleLines(o, filtro.period(), r),
              QStringList({"Ditta : Alfa Spa", "Periodo : 01/01/2019 - 31/12/2019 Tot. Ordinato : € 245,50 (Nr. Ordini : 3 )",
                           "Stagione : PE"}));
    const statistics::MonthlyOrders cmp = statistics::monthlyOrders(f.db(), filtro, filtro.comparePeriod());
    EXPECT_EQ(statistics::compareTitleLines(o, filtro.comparePeriod(), cmp).at(1),
              QStringLiteral("Periodo : 1/1/2018 - 31/12/2018 Tot. Ordinato : € 320,00 (Nr. Ordini : 2 )"));
    o.singlePrincipal = false;
    o.singleClient = true;
    o.clientName = QStringLiteral("Rossi Mario");
    o.season.reset();
    EXPECT_EQ(statistics::titleLines(o, QStringLiteral("a"), QStringLiteral("b"), core::Money::fromUnits(12345678), 3),
              QStringList({"Cliente : Rossi Mario", "Periodo : a - b Tot. Ordinato : € 1.234,57 (Nr. Ordini : 3 )"}));

    using statistics::Picture;
    struct Case {
        Picture picture;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {Picture::ChartValue, 1234.5, "€ 1.234,5"},      {Picture::ChartValue, 1000, "€ 1.000"},
        {Picture::Total, -1234.5, "-€ 1.234,50"},        {Picture::ReportAmount, 0, "€ 0,00"},
        {Picture::PercentGrid, 20, "20 %"},              {Picture::PercentGrid, -12.5, "-12,5 %"},
        {Picture::PercentGrid, 1234.567, "1234,57 %"},   {Picture::PercentChart, 1234.5, "1.234,5%"},
        {Picture::PercentReport, 1234.5, "1.234,50 %"},  {Picture::PercentOverall, -20, "-20,00 %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statistics::statPicture(c.picture, c.value), QString::fromUtf8(c.text)) << c.text;
}

// The per-order list: one row per order with the value of the chosen season's lines, the agent's own
// orders with no sub-agent code whatever their spelling.
TEST(FiltroStatOrdini, ListsOneRowPerOrder)
{
    StatFixture f;
    StatOrdiniOptions o = year2019();
    o.season = QStringLiteral("PE");
    const FiltroStatOrdini filtro(o);
    const statistics::StatSql q = filtro.orderListQuery(filtro.detailOrder());
    QStringList rows;
    for (const QVariantList& r : f.db().query(q.sql, q.params).rows)
        rows << r.at(1).toString() + QLatin1Char(':') + core::Money::fromDb(r.at(3)).toPlainString() + QLatin1Char(':')
                    + (r.at(7).isNull() ? QStringLiteral("null") : r.at(7).toString());
    EXPECT_EQ(rows, QStringList({"3:50.0000:LN", "1:185.5000:null", "5:10.0000:XX"}));
}
