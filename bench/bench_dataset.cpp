// Opening and walking a 100 000-row table through Dataset, against a plain SQLite step loop over the
// same query that reads the same values.

#include "db/Database.h"
#include "db/Dataset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Fixture()
    {
        db = db::Database::open(dir.filePath(QStringLiteral("bench.db")));
        db->execScript(QStringLiteral(
            "CREATE TABLE Articoli (IdArt INTEGER PRIMARY KEY AUTOINCREMENT, CodiceArticolo TEXT(30) COLLATE NOCASE,"
            " Descrizione TEXT(100) COLLATE NOCASE, PrezzoUnitario CURRENCY, Sconto1 REAL, Giacenza INTEGER);"));
        db::Transaction tx(*db);
        db::Statement insert(db->handle(), QStringLiteral("INSERT INTO Articoli (CodiceArticolo, Descrizione, "
                                                          "PrezzoUnitario, Sconto1, Giacenza) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            insert.reset();
            insert.bindAll({QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')),
                            QStringLiteral("Articolo numero %1 di prova").arg(i), 1.5 + i % 1000, double(i % 50), i % 300});
            insert.step();
        }
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const QString kQuery = QStringLiteral(
    "SELECT IdArt, CodiceArticolo, Descrizione, PrezzoUnitario, Sconto1, Giacenza FROM Articoli ORDER BY IdArt");

void PlainSqliteLoop(benchmark::State& state)
{
    sqlite3* handle = fixture().db->handle();
    const QByteArray sql = kQuery.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr);
        double total = 0;
        qsizetype chars = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            total += double(sqlite3_column_int64(st, 0));
            chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1)).size();
            chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2)).size();
            total += sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4) + double(sqlite3_column_int64(st, 5));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
}

void DatasetOpenAndWalk(benchmark::State& state)
{
    db::Database& database = *fixture().db;
    for (auto _ : state) {
        db::Dataset d(database);
        d.setQuery(kQuery);
        d.open();
        const db::Field id = d.field(QStringLiteral("IdArt"));
        const db::Field code = d.field(QStringLiteral("CodiceArticolo"));
        const db::Field text = d.field(QStringLiteral("Descrizione"));
        const db::Field price = d.field(QStringLiteral("PrezzoUnitario"));
        const db::Field discount = d.field(QStringLiteral("Sconto1"));
        const db::Field stock = d.field(QStringLiteral("Giacenza"));
        double total = 0;
        qsizetype chars = 0;
        for (d.first(); !d.eof(); d.next()) {
            total += double(id.asInteger());
            chars += code.asString().size() + text.asString().size();
            total += price.asDouble() + discount.asDouble() + double(stock.asInteger());
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
}

void DatasetOpenOnly(benchmark::State& state)
{
    for (auto _ : state) {
        db::Dataset d(*fixture().db);
        d.setQuery(kQuery);
        d.open();
        benchmark::DoNotOptimize(d.recordCount());
    }
}

} // namespace

BENCHMARK(PlainSqliteLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(DatasetOpenAndWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(DatasetOpenOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
