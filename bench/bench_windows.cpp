// Every window the program registers, opened on the ten-year base as a user opens it from the main
// window: created, fitted to a 1366x768 laptop screen, shown and painted (target: 200 ms). Each window
// is opened in a process of its own, so that its first opening is the first of a process (the data
// layer's memory, SQLite's page cache, the window's own first look-ups all start empty), and then twice
// more in that process: first_ms is the first opening, median_ms the median of the three.
// The platform layers are the test fakes: a window that asks or says something as it opens gets its
// answer at once (messaggi counts what it said), and no dialog waits for a user.
// Run on an optimised build without sanitizers:
//     CORVALTO_BENCH_BASE=/tmp/tenyears.db bench_windows [--benchmark_filter=TClienti]

#include "BenchChild.h"
#include "BenchContext.h"
#include "common/FakePlatform.h"
#include "platform/WindowFit.h"
#include "program/ProgramWindows.h"

#include <QtCore/QTranslator>
#include <QtWidgets/QDialog>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Set for a child: the window to open and the data folder whose base the parent prepared.
const char* const kWindowVariable = "CORVALTO_BENCH_WINDOW";
const char* const kDataVariable = "CORVALTO_BENCH_DATA";
constexpr int kOpenings = 3;
const QRect kLaptop(0, 0, 1366, 768 - 32);

// The child: opens the window kOpenings times and writes "wall_ms cpu_ms" for each opening on a line of
// its own, then "messaggi n". Exits with 1 when the window cannot be made.
int openInThisProcess(const QString& className, const QString& dataDir)
{
    const std::unique_ptr<QTranslator> italian = program::setUpApplication();
    FakePlatform fakes;
    const platform::Platform layers = fakes.layers();
    bench::BenchContext context(dataDir, &layers);
    program::registerProgramWindows(context.dm.windows());
    // The main window the user opens the window from, shown and painted before: what Qt does once for
    // the first window of a program is not the window's.
    QWidget owner;
    owner.setGeometry(kLaptop);
    bench::showPainted(owner);
    for (int i = 0; i < kOpenings; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = bench::cpuMilliseconds();
        std::unique_ptr<QDialog> window(context.dm.windows().create(className, &owner, context.dm));
        if (!window)
            return 1;
        platform::fitWindow(*window, &owner, kLaptop);
        bench::showPainted(*window);
        const double cpu = bench::cpuMilliseconds() - cpuStart;
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.3f %.3f\n", wall, cpu);
        window.reset();
        bench::deliverDeferredDeletions();
    }
    std::printf("messaggi %d\n", int(fakes.messages.shown.size()));
    for (const QString& text : fakes.messages.texts())
        std::fprintf(stderr, "%s: %s\n", qPrintable(className), qPrintable(text));
    return 0;
}

void timeFirstOpenings(benchmark::State& state, const QString& className, const QString& dataDir)
{
    std::vector<double> wall, cpu;
    int messages = 0;
    for (auto _ : state) {
        const bench::ChildRun child = bench::runChild({{kWindowVariable, className}, {kDataVariable, dataDir}});
        if (!child.ok) {
            state.SkipWithError("the window did not open");
            return;
        }
        for (const QByteArray& line : child.output.split('\n')) {
            const QList<QByteArray> numbers = line.split(' ');
            if (numbers.size() != 2)
                continue;
            if (numbers[0] == "messaggi") {
                messages = numbers[1].toInt();
                continue;
            }
            wall.push_back(numbers[0].toDouble());
            cpu.push_back(numbers[1].toDouble());
        }
        if (wall.empty()) {
            state.SkipWithError("no opening timed");
            return;
        }
        state.SetIterationTime(wall.front() / 1e3);
    }
    bench::reportRuns(state, wall, cpu, 200);
    state.counters["messaggi"] = messages;
}

// One benchmark per registered window, over one copy of the base that every child opens in turn.
void registerWindowBenchmarks()
{
    static const QString dataDir = bench::folderWithACopyOfTheBase();
    FakePlatform fakes;
    const platform::Platform layers = fakes.layers();
    bench::BenchContext context(dataDir, &layers);
    program::registerProgramWindows(context.dm.windows());
    for (const QString& className : context.dm.windows().classNames()) {
        benchmark::RegisterBenchmark(QString(QStringLiteral("BM_FirstOpening/") + className).toStdString().c_str(),
                                     [className](benchmark::State& state) { timeFirstOpenings(state, className, dataDir); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QString window = QString::fromLocal8Bit(qgetenv(kWindowVariable));
    if (!window.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        QApplication application(argc, argv);
        return openInThisProcess(window, QString::fromLocal8Bit(qgetenv(kDataVariable)));
    }
    return bench::runBenchmarks(argc, argv, registerWindowBenchmarks);
}
