// The printed documents of one order of 50 rows (sizes and colours, excise, a client and a financial
// discount): the order sheet and the size/colour matrix written to PDF, from reading the order to the
// closed file. Target: under 300 ms each.
// Run on an optimised build without sanitizers: QT_QPA_PLATFORM=offscreen bench_order_documents

#include "BenchContext.h"
#include "db/Database.h"
#include "orders/OrderDocuments.h"
#include "orders/OrderModel.h"
#include "principals/ArticleRules.h"
#include "principals/PrincipalRules.h"
#include "reports/ReportOutput.h"

#include <QtCore/QDir>

namespace {

// Builds one fixture per process: a principal with excise and sizes/colours, a client, an agent,
// ten articles and one order of kRows rows. Each benchmark then gives that order to its own
// OrderDocuments and writes one report to PDF run after run, overwriting the same file in the
// context's data directory. The page count of the report is reported after the last run.
constexpr int kRows = 50;

// The constructor body uses `context`, which is already built because members are initialised
// before the body runs.
struct OrderBench {
    OrderBench()
    {
        db::Database& db = context.db();
        const qint64 idMand = principals::createPrincipal(db, {{QStringLiteral("CodDitta"), QStringLiteral("D1")},
                                                               {QStringLiteral("RagioneSociale"), QStringLiteral("Ditta Uno Spa")},
                                                               {QStringLiteral("Prov"), QStringLiteral("BO")},
                                                               {QStringLiteral("Flg_Accisa"), QStringLiteral("S")},
                                                               {QStringLiteral("Flg_TaglieColori"), QStringLiteral("S")}});
        db.exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C1', 'Bar Centrale')"));
        const qint64 idCli = db.lastInsertId();
        db.exec(QStringLiteral("INSERT INTO Rivova (Agente, CodAgente) VALUES ('Mario Rossi', 'A1')"));
        // Ten articles, ART0 to ART9, each with the size set XS;S;M;L;XL. The rows below pick them
        // in turn through i % 10, so every article gets five rows.
        for (int a = 0; a < 10; ++a)
            principals::insertArticle(db, idMand, {{QStringLiteral("CodiceArticolo"), QStringLiteral("ART%1").arg(a)},
                                                   {QStringLiteral("DesArticolo"), QStringLiteral("Articolo numero %1").arg(a)},
                                                   {QStringLiteral("UM"), QStringLiteral("PZ")},
                                                   {QStringLiteral("SetTaglie"), QStringLiteral("XS;S;M;L;XL")}});
        orders::OrderModel model(db, context.clock, *context.random);
        const orders::HeaderResult h = model.createHeader({{QStringLiteral("IdMand"), idMand},
                                                           {QStringLiteral("IdCli"), idCli},
                                                           {QStringLiteral("NOrd_Ditta"), 12},
                                                           {QStringLiteral("Sc1Cli"), 10},
                                                           {QStringLiteral("D_SCFin"), QStringLiteral("Sconto cassa")},
                                                           {QStringLiteral("P_SCFin"), 2}});
        codOrd = h.codOrd;
        const QStringList sizes{QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL")};
        for (int i = 0; i < kRows; ++i) {
            orders::NewOrderRow r;
            r.codArt = QStringLiteral("ART%1").arg(i % 10);
            r.stagione = QStringLiteral("Art. non Stagionale");
            r.unMis = QStringLiteral("PZ");
            // Cycles the five sizes and switches colour every ten rows. For example, i = 0 gives
            // "XS / Rosso", and i = 12 gives sizes.at(2) with 12 % 20 = 12, so "M / Blu".
            r.tgColore = sizes.at(i % 5) + (i % 20 < 10 ? QStringLiteral(" / Rosso") : QStringLiteral(" / Blu"));
            // The quantity runs 1 to 7 and wraps, so i = 8 gives 2.
            r.qta = 1 + i % 7;
            // The unit price rises by one per row, from 9.9 to 58.9 for row 49.
            r.przUn = core::Money::fromDouble(9.9 + i);
            r.aliIva = 22;
            // Parsed as (i % 3) * 5, so the row discount cycles 0, 5, 10.
            r.sc1 = i % 3 * 5;
            r.accisaArt = core::Money::fromDouble(0.25);
            model.appendRow(codOrd, r);
        }
    }

    bench::BenchContext context;
    qint64 codOrd = 0;
};

OrderBench& fixture()
{
    // Allocated once on first call and never deleted, so the base and the order stay alive until
    // the process ends.
    static auto* f = new OrderBench;
    return *f;
}

void BM_OrderSheetOf50RowsToPdf(benchmark::State& state)
{
    OrderBench& f = fixture();
    orders::OrderDocuments documents(f.context.db(), {});
    documents.setOrder(f.codOrd);
    const QString path = QDir(f.context.dm.paths().dataDir()).filePath(QStringLiteral("ordine.pdf"));
    bench::Runs runs(state);
    for (auto _ : runs) {
        // Only the writing is timed: the order is set on the documents before the loop.
        if (!reports::writePdf(documents.Rep_Ordini, path).ok)
            state.SkipWithError("PDF non scritto");
    }
    // Read after the loop, so it counts the pages of the last run's report.
    state.counters["pagine"] = documents.Rep_Ordini.pageCount();
}
BENCHMARK(BM_OrderSheetOf50RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SizeColourMatrixOf50RowsToPdf(benchmark::State& state)
{
    OrderBench& f = fixture();
    orders::OrderDocuments documents(f.context.db(), {});
    documents.setOrder(f.codOrd);
    const QString path = QDir(f.context.dm.paths().dataDir()).filePath(QStringLiteral("griglia.pdf"));
    bench::Runs runs(state);
    for (auto _ : runs) {
        // The grid is rebuilt inside the timed loop before each write. A true result from
        // buildSizeColourGrid, like a failed write, marks the run as an error.
        if (documents.buildSizeColourGrid() || !reports::writePdf(documents.Rep_Ord_TGC2, path).ok)
            state.SkipWithError("PDF non scritto");
    }
    state.counters["pagine"] = documents.Rep_Ord_TGC2.pageCount();
}
BENCHMARK(BM_SizeColourMatrixOf50RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
