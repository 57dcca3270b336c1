#pragma once
// The one base every benchmark runs on: ten generated years of everything the program keeps, written
// once by corvalto-tenyearbase into a file that CORVALTO_BENCH_BASE names:
//     build/rel/tools/tenyearbase/corvalto-tenyearbase /tmp/tenyears.db      (a few minutes, once)
//     CORVALTO_BENCH_BASE=/tmp/tenyears.db bench_orders --benchmark_repetitions=5
// The file is brought to the program's schema in place the first time (an upgrade, as a user's file),
// then each benchmark works on a copy of it in its own data folder, so that what a benchmark saves never
// reaches the next one.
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

// Copies the base, upgraded, into `dataDir` as the program's database file.
inline void copyBaseInto(const QString& dataDir)
{
    const QString base = baseFile();
    {
        const auto db = db::Database::open(base);
        db->migrate();
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    const QString target = QDir(dataDir).filePath(QStringLiteral("Tarsello.db"));
    QFile::remove(target);
    if (!QFile::copy(base, target))
        throw std::runtime_error("the ten-year base could not be copied");
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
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
