// The document register over the ten-year base (20 000 clients) with 2 000 entries of three documents
// each: opening it until it is shown and painted on its latest entry (target 200 ms), and moving to the
// previous entry (its client and documents follow).
// Run on an optimised build without sanitizers: CORVALTO_BENCH_BASE=... bench_register

#include "BenchContext.h"
#include "db/Database.h"
#include "office/Gest_DocumentaleU.h"
#include "office/OfficeReminders.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 2000;

// Entries spread over the clients and over ten years, each with three documents.
void fillRegister(db::Database& db)
{
    db::Transaction t(db);
    const qint64 clients = db.scalar(QStringLiteral("SELECT Count(*) FROM Cliente")).toLongLong();
    const qint64 firstClient = db.scalar(QStringLiteral("SELECT Min(IdCliente) FROM Cliente")).toLongLong();
    for (int i = 0; i < kEntries; ++i) {
        db.exec(QStringLiteral("INSERT INTO TestaRegDoc (IDCli, RifDoc, PratDoc, FaldDoc, DataReg) VALUES (?, ?, ?, ?, ?)"),
                {firstClient + (qint64(i) * 7919) % clients, QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0')),
                 QStringLiteral("Pratica %1").arg(i % 50), QStringLiteral("Faldone %1").arg(i % 20),
                 QDate(2010, 1, 1).addDays(i * 3650 / kEntries).toString(Qt::ISODate)});
        const qint64 entry = db.lastInsertId();
        for (int d = 0; d < 3; ++d)
            db.exec(QStringLiteral("INSERT INTO RigheRegDoc (DesDoc, LinkDoc, DtInEf, DtFnEf, TipoDoc, IDDoc) VALUES (?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("Documento %1 della registrazione %2").arg(d + 1).arg(i), QStringLiteral("/home/agente/documenti/%1-%2.pdf").arg(i).arg(d),
                     QStringLiteral("2019-01-01"), QStringLiteral("2020-12-31"), QStringLiteral("Contratto"), entry});
    }
    t.commit();
}

bench::BenchContext& context()
{
    static auto* c = [] {
        auto* context = new bench::BenchContext();
        fillRegister(context->db());
        // The reminder stays away, as for a user who dismissed it.
        const shell::Reminder& r = office::reminders::testaRegDoc();
        context->dm.paths().createMarker(r.marker.file, r.marker.line);
        return context;
    }();
    return *c;
}

void BM_OpenRegister(benchmark::State& state)
{
    bench::BenchContext& c = context();
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        office::TGest_Documentale w(c.dm);
        bench::showPainted(w);
        benchmark::DoNotOptimize(w.tb_RigheRegDoc.recordCount());
    }
}
BENCHMARK(BM_OpenRegister)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MoveToPreviousEntry(benchmark::State& state)
{
    bench::BenchContext& c = context();
    office::TGest_Documentale w(c.dm);
    bench::showPainted(w);
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        w.tb_TestaRegDoc.prior();
        bench::paintPending();
        benchmark::DoNotOptimize(w.tb_RigheRegDoc.recordCount());
    }
}
BENCHMARK(BM_MoveToPreviousEntry)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
