#pragma once
// The one base every benchmark runs on: ten generated years of everything the program keeps, written
// once by corvalto-tenyearbase into a file that CORVALTO_BENCH_BASE names:
//     build/rel/tools/tenyearbase/corvalto-tenyearbase /tmp/tenyears.db      (a few minutes, once)
//     CORVALTO_BENCH_BASE=/tmp/tenyears.db bench_orders --benchmark_repetitions=5
// Each benchmark works on a copy of it in its own data folder, brought to the program's schema (an
// upgrade, as a user's file): the base is never written, and what a benchmark saves never reaches the next.
// Each figure a user waits for is timed run by run (Runs): its first run in the process beside the median
// of its runs, on the wall clock and in CPU time, with its target and the machine's load average; a first
// run or a median over the target, or a ratio over its target, is marked on its line and listed again at
// the end of the output. Each run ends as a turn of the event loop ends: the objects it deleted later
// (deleteLater) are deleted.

#include "db/Database.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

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

// The folders a benchmark process leaves behind on purpose (a context kept to the end holds a copy of
// the ten-year base): runBenchmarks removes them once every benchmark has run.
inline std::vector<QString>& foldersToRemove()
{
    static std::vector<QString> folders;
    return folders;
}

inline void removeAtEnd(const QString& folder)
{
    foldersToRemove().push_back(folder);
}

inline void removeFoldersLeft()
{
    for (const QString& folder : foldersToRemove())
        QDir(folder).removeRecursively();
    foldersToRemove().clear();
}

// A figure of this process's /proc/self/status in kB ("RssAnon", "VmHWM"); 0 when it cannot be read.
inline qint64 processStatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Deletes the objects whose deletion was deferred (deleteLater, a window closed with WA_DeleteOnClose), as
// the event loop does once the handler that asked for it has returned: without it, what the program
// frees piles up run after run.
inline void deliverDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The target of a figure timed by the benchmark library itself, in milliseconds, and the load average
// (1 minute) beside it.
inline void reportTarget(benchmark::State& state, double targetMs)
{
    state.counters["target_ms"] = targetMs;
    state.counters["load1"] = loadAverage();
}

// The process's CPU time, every thread of it (or the calling thread's alone, CLOCK_THREAD_CPUTIME_ID): on a
// loaded machine the wall clock also counts the time other processes run.
inline double cpuMilliseconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Reports the runs of a figure, in milliseconds, on the wall clock and in CPU time (when measured): first_ms
// and median_ms, first_cpu_ms and median_cpu_ms, target_ms (when there is one) and load1.
inline void reportRuns(benchmark::State& state, const std::vector<double>& wall, const std::vector<double>& cpu, double targetMs)
{
    if (wall.empty())
        return;
    state.counters["first_ms"] = wall.front();
    state.counters["median_ms"] = median(wall);
    if (!cpu.empty()) {
        state.counters["first_cpu_ms"] = cpu.front();
        state.counters["median_cpu_ms"] = median(cpu);
    }
    if (targetMs > 0)
        state.counters["target_ms"] = targetMs;
    state.counters["load1"] = loadAverage();
}

// The runs of a figure, each timed apart from the loop's own bookkeeping:
//
//     bench::Runs runs(state, 1000);          // target 1 s; 0: none
//     for (auto _ : runs) { ... }             // runs.pause() / runs.resume() around what is not timed
//
// When the loop ends it reports first_ms and median_ms (wall clock), first_cpu_ms and median_cpu_ms (CPU
// of the process), target_ms and load1 (reportRuns). The first run of a benchmark's first repetition is
// the first time the process does that work: what a user meets first in a session. After each run the
// deferred deletions are delivered, outside its time, as the event loop delivers them once the user's
// action has returned.
class Runs {
public:
    explicit Runs(benchmark::State& state, double targetMs = 0) : state_(state), targetMs_(targetMs) {}
    Runs(const Runs&) = delete;
    Runs& operator=(const Runs&) = delete;

    class Iterator {
    public:
        Iterator(Runs& runs, benchmark::State::StateIterator it) : runs_(&runs), it_(it) {}
        auto operator*() const { return *it_; }
        Iterator& operator++()
        {
            runs_->stop();
            ++it_;
            return *this;
        }
        bool operator!=(const Iterator& end) const
        {
            if (it_ != end.it_) {
                runs_->start();
                return true;
            }
            runs_->report();
            return false;
        }

    private:
        Runs* runs_;
        benchmark::State::StateIterator it_;
    };
    Iterator begin() { return Iterator(*this, state_.begin()); }
    Iterator end() { return Iterator(*this, state_.end()); }

    // Leaves out of the run (and of the benchmark's own time) what comes until resume().
    void pause()
    {
        state_.PauseTiming();
        lap();
    }
    void resume()
    {
        restart();
        state_.ResumeTiming();
    }

private:
    void start()
    {
        wall_.push_back(0);
        cpu_.push_back(0);
        restart();
    }
    void stop()
    {
        lap();
        deliverDeferredDeletions();
    }
    void restart()
    {
        wallStart_ = std::chrono::steady_clock::now();
        cpuStart_ = cpuMilliseconds();
    }
    void lap()
    {
        wall_.back() += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
        cpu_.back() += cpuMilliseconds() - cpuStart_;
    }
    void report() { reportRuns(state_, wall_, cpu_, targetMs_); }

    benchmark::State& state_;
    double targetMs_;
    std::vector<double> wall_;
    std::vector<double> cpu_;
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStart_ = 0;
};

// The console output with the figures over their target marked: the benchmark's line ends in "OBIETTIVO
// MANCATO" with its first run, median and target (or its ratio and the ratio's target), and the list of
// every miss closes the output. A time is marked against target_ms (first_ms, median_ms), a memory against
// target_mb (first_mb, median_mb: what a result holds; first_peak_mb, median_peak_mb: the peak on the way),
// a ratio of the medians ("ratio") or of the first runs ("first_ratio") against target_ratio.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> marked = runs;
        for (Run& run : marked) {
            const bool figure = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            const std::string miss = figure ? missText(run) : std::string();
            if (miss.empty())
                continue;
            run.report_label = "OBIETTIVO MANCATO: " + miss + (run.report_label.empty() ? "" : " - " + run.report_label);
            misses_.push_back(run.benchmark_name() + ": " + miss);
        }
        ConsoleReporter::ReportRuns(marked);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        if (misses_.empty()) {
            out << "Nessun obiettivo mancato.\n";
            return;
        }
        out << "Obiettivi mancati (" << misses_.size() << "):\n";
        for (const std::string& miss : misses_)
            out << "  " << miss << "\n";
    }

private:
    static double counter(const Run& run, const char* name)
    {
        const auto it = run.counters.find(name);
        return it == run.counters.end() ? 0 : it->second.value;
    }

    // "prima 1234 ms, mediana 800 ms, obiettivo 1000 ms (carico 3.2)" when the first run or the median is
    // over target_ms, the same in MB for a memory over target_mb ("picco: prima 95 MB, ..." for a peak);
    // "rapporto 2.07, obiettivo 2.00 (carico 3.2)" when the ratio of the medians or of the first runs is over
    // target_ratio; each miss, joined; "" otherwise.
    static std::string missText(const Run& run)
    {
        std::string text;
        const auto add = [&text, &run](const char* part) {
            char load[40];
            std::snprintf(load, sizeof load, " (carico %.1f)", counter(run, "load1"));
            text += text.empty() ? std::string() : std::string("; ");
            text += part;
            text += load;
        };
        char part[200];
        struct Figure {
            const char* name;   // first_<name>, median_<name>
            const char* unit;   // target_<unit>
            const char* shown;
            const char* label;
        };
        for (const Figure& f : {Figure{"ms", "ms", "ms", ""}, Figure{"mb", "mb", "MB", ""}, Figure{"peak_mb", "mb", "MB", "picco: "}}) {
            const double target = counter(run, ("target_" + std::string(f.unit)).c_str());
            const double first = counter(run, ("first_" + std::string(f.name)).c_str());
            const double middle = counter(run, ("median_" + std::string(f.name)).c_str());
            if (target <= 0 || (first <= target && middle <= target))
                continue;
            std::snprintf(part, sizeof part, "%sprima %.0f %s, mediana %.0f %s, obiettivo %.0f %s", f.label, first, f.shown, middle, f.shown,
                          target, f.shown);
            add(part);
        }
        const double targetRatio = counter(run, "target_ratio");
        for (const char* name : {"ratio", "first_ratio"}) {
            const double ratio = counter(run, name);
            if (targetRatio <= 0 || ratio <= targetRatio)
                continue;
            std::snprintf(part, sizeof part, "%s %.2f, obiettivo %.2f", std::string_view(name) == "ratio" ? "rapporto" : "rapporto della prima",
                          ratio, targetRatio);
            add(part);
        }
        return text;
    }

    std::vector<std::string> misses_;
};

// Runs the benchmarks the command line names (after benchmark::Initialize); on the console the missed
// targets are marked, another --benchmark_format is written as asked.
inline void runSpecifiedBenchmarks()
{
    // The library keeps the reporter it makes.
    benchmark::BenchmarkReporter* display = benchmark::CreateDefaultDisplayReporter();
    if (dynamic_cast<benchmark::ConsoleReporter*>(display)) {
        TargetReporter console(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
        benchmark::RunSpecifiedBenchmarks(&console);
        return;
    }
    benchmark::RunSpecifiedBenchmarks(display);
}

} // namespace bench
