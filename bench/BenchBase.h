#pragma once
// The one base every benchmark runs on: ten generated years of everything the program keeps, written
// once by corvalto-tenyearbase into a file that CORVALTO_BENCH_BASE names:
//     build/rel/tools/tenyearbase/corvalto-tenyearbase /tmp/tenyears.db      (a few minutes, once)
//     CORVALTO_BENCH_BASE=/tmp/tenyears.db bench_orders --benchmark_repetitions=5
// Each benchmark works on a copy of it in its own data folder, brought to the program's schema (an
// upgrade, as a user's file): the base is never written, and what a benchmark saves never reaches the next.
// Each figure is reported with its target and the machine's load average when it was measured.

#include "db/Database.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bench {

inline QString baseFile()
{
    const QString path = QString::fromLocal8Bit(qgetenv("CORVALTO_BENCH_BASE"));
    if (path.isEmpty() || !QFileInfo::exists(path))
        throw std::runtime_error("CORVALTO_BENCH_BASE must name the ten-year base written by corvalto-tenyearbase");
    return path;
}

// Copies the base into `dataDir` as the program's database file and brings the copy to the program's
// schema (an upgrade, as a user's file). The base itself is only read: several benchmarks may copy it at
// once, and none of them writes into it. A base left with its write-ahead log is copied with it.
inline void copyBaseInto(const QString& dataDir)
{
    const QString base = baseFile();
    const QString target = QDir(dataDir).filePath(QStringLiteral("Tarsello.db"));
    for (const char* suffix : {"", "-wal"}) {
        const QString from = base + QString::fromLatin1(suffix);
        const QString to = target + QString::fromLatin1(suffix);
        QFile::remove(to);
        if (QFileInfo::exists(from) && !QFile::copy(from, to))
            throw std::runtime_error("the ten-year base could not be copied");
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const auto db = db::Database::open(target);
    db->migrate();
    db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

inline double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The target of the figure in milliseconds and the load average (1 minute) beside it.
inline void reportTarget(benchmark::State& state, double targetMs)
{
    state.counters["target_ms"] = targetMs;
    state.counters["load1"] = loadAverage();
}

} // namespace bench
