// What the principals window prints and the budget it analyses, over a generated base of 200 principals
// and 50 000 articles (5 000 of them on principal "P0001"):
//  - the printed "Listino Base" of the 5 000 articles, from the menu item to the open preview (the list
//    query with every price from the price rule, the pages computed), and the painting of its first page;
//  - the budget of "P0001" over one year of 20 000 orders (three rows each, one in ten a quotation): the
//    ordered amounts of the seven periods, and the budget window opened on it, shown and painted.
// Run on an optimised build without sanitizers: QT_QPA_PLATFORM=offscreen bench_principal_outputs

#include "BenchContext.h"
#include "db/Database.h"
#include "principalbase/PrincipalBase.h"
#include "principals/AnalisiBudgetU.h"
#include "principals/Budget.h"
#include "principals/Mandanti2Outputs.h"
#include "principals/Mandanti2U.h"

#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kOrders = 20000;

qint64 largestPrincipal(db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT Idmand FROM Mandante WHERE CodDitta = ?"), {principalbase::principalCode(1)}).toLongLong();
}

// One year of orders of the principal, deterministic: dates spread over 2019, three rows each.
void fillOrders(db::Database& db, qint64 idMand)
{
    db::Transaction t(db);
    for (int k = 0; k < 200; ++k)
        db.exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES (?, ?)"),
                {QStringLiteral("B%1").arg(k), QStringLiteral("Cliente %1").arg(k)});
    const qint64 firstClient = db.scalar(QStringLiteral("SELECT min(IdCliente) FROM Cliente WHERE CodCli LIKE 'B%'")).toLongLong();
    for (int i = 1; i <= kOrders; ++i) {
        const QString date = QDate(2019, 1, 1).addDays(i % 365).toString(Qt::ISODate);
        db.exec(QStringLiteral("INSERT INTO TestaOrdine (DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, Sc2Cli) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {date, idMand, firstClient + i % 200, 100000 + i, i % 10 == 0 ? QStringLiteral("P") : QStringLiteral("O"), i % 3 * 5, i % 2 * 2.5});
        const qint64 codOrd = db.lastInsertId();
        for (int r = 0; r < 3; ++r)
            db.exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, FlagSC, TotArt, TotAccisaArt) VALUES (?, ?, ?, ?, ?, ?)"),
                    {codOrd, idMand, QStringLiteral("A%1").arg(r), r == 2 ? QStringLiteral("N") : QStringLiteral("S"), 10.5 * (r + 1) + i % 7,
                     r == 1 ? 0.35 : 0.0});
    }
    t.commit();
}

bench::BenchContext& context()
{
    static auto* c = [] {
        auto* context = new bench::BenchContext();
        fillOrders(context->db(), largestPrincipal(context->db()));
        return context;
    }();
    return *c;
}

void BM_PrintLargestListToPreview(benchmark::State& state)
{
    bench::BenchContext& c = context();
    principals::TMandanti2 w(c.dm);
    w.tb_Mandante.locate(QStringLiteral("Idmand"), largestPrincipal(c.db()));
    auto* item = w.findChild<QAction*>(QStringLiteral("C1"));
    auto* outputs = w.findChild<principals::Mandanti2Outputs*>();
    bench::Runs runs(state, 2000);
    for (auto _ : runs) {
        item->trigger();
        bench::paintPending();
    }
    state.counters["articoli"] = outputs->reports.listQuery(principals::PriceList::Base).dataset().recordCount();
    state.counters["pagine"] = outputs->reports.listReport(principals::PriceList::Base).pageCount();
}
BENCHMARK(BM_PrintLargestListToPreview)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PaintFirstPageOfLargestList(benchmark::State& state)
{
    bench::BenchContext& c = context();
    principals::TMandanti2 w(c.dm);
    w.tb_Mandante.locate(QStringLiteral("Idmand"), largestPrincipal(c.db()));
    w.findChild<QAction*>(QStringLiteral("C1"))->trigger();
    reports::Report& report = w.findChild<principals::Mandanti2Outputs*>()->reports.listReport(principals::PriceList::Base);
    QImage page(794, 1123, QImage::Format_ARGB32);   // A4 at 96 dpi
    bench::Runs runs(state);
    for (auto _ : runs) {
        QPainter painter(&page);
        report.paintPage(painter, 0);
    }
}
BENCHMARK(BM_PaintFirstPageOfLargestList)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BudgetOfAYear(benchmark::State& state)
{
    bench::BenchContext& c = context();
    const qint64 id = largestPrincipal(c.db());
    bench::Runs runs(state, 1000);
    for (auto _ : runs)
        benchmark::DoNotOptimize(principals::budget::orderedAmounts(c.db(), id, 2019));
    state.counters["ordini"] = kOrders;
}
BENCHMARK(BM_BudgetOfAYear)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenBudgetWindow(benchmark::State& state)
{
    bench::BenchContext& c = context();
    principals::TMandanti2 w(c.dm);
    w.tb_Mandante.locate(QStringLiteral("Idmand"), largestPrincipal(c.db()));
    bench::showPainted(w);
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        principals::TAnalisiBudget budget(c.dm, &w);
        bench::showPainted(budget);
        benchmark::DoNotOptimize(budget.achieved());
    }
}
BENCHMARK(BM_OpenBudgetWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
