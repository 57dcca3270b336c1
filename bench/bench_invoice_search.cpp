// The two invoice searches over the ten-year base (20 000 client documents, 8 120 commission invoices):
// "Esegui" of each search dialog over one year and over all ten years, the list read whole and painted.
// Run on an optimised build without sanitizers: bench_invoice_search.

#include "BenchBase.h"
#include "BenchContext.h"
#include "invoicing/search/CercaDocumentoU.h"
#include "invoicing/search/CercaFattureU.h"

#include <QtWidgets/QDateEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext();
    return *c;
}

// range(0): 0 the client documents, 1 the commission invoices; range(1): the years searched, from 2019 back.
void BM_InvoiceSearch(benchmark::State& state)
{
    bench::BenchContext& c = context();
    std::unique_ptr<invoicing::InvoiceSearchDialog> search;
    if (state.range(0) == 0)
        search = std::make_unique<invoicing::TCercaDocumento>(c.dm);
    else
        search = std::make_unique<invoicing::TCercaFatture>(c.dm);
    search->DT_Ini->setDate(QDate(2020 - int(state.range(1)), 1, 1));
    search->DT_Fin->setDate(QDate(2019, 12, 31));
    bench::showPainted(*search);
    bench::Runs runs(state, 1000);
    for (auto _ : runs) {
        if (!search->esegui())
            state.SkipWithError("search refused");
        bench::paintPending();
    }
    state.counters["documenti"] = search->QryRicerca.recordCount();
}
BENCHMARK(BM_InvoiceSearch)->Args({0, 1})->Args({0, 10})->Args({1, 1})->Args({1, 10})->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
