#pragma once
// A figure taken in a process of its own: the benchmark starts its own program again with a few
// environment variables set, and the child, which finds them in main(), does one task and writes
// its figures on its standard output. What is measured there is the first time a process does that work
// (its memory, SQLite's page cache, Qt's first look-ups all start empty), or what that work alone holds
// (its peak memory), apart from the benchmark's own context.
//
//     const bench::ChildRun run = bench::runChild({{"CORVALTO_BENCH_WINDOW", name}});
//     if (!run.ok) ...
//     for (const QByteArray& line : run.output.split('\n')) ...

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cerrno>
#include <chrono>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace bench {

struct ChildRun {
    bool ok = false;     // ended normally with exit code 0
    QByteArray output;   // what it wrote on its standard output
    double wallMs = 0;   // from its start to its end
    double cpuMs = 0;    // every thread of it, user and system
};

// Runs this program again with `variables` added to the environment, and waits for its end.
inline ChildRun runChild(const std::vector<std::pair<const char*, QString>>& variables)
{
    ChildRun run;
    std::vector<QByteArray> added;
    for (const auto& [name, value] : variables)
        added.push_back(QByteArray(name) + '=' + value.toLocal8Bit());
    std::vector<char*> environment;
    for (char** e = environ; *e; ++e)
        environment.push_back(*e);
    for (QByteArray& variable : added)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            run.output.append(buffer, n);
        else if (errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace bench
