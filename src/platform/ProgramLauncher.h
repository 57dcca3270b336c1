#pragma once
// Starts an outside program of the installation (the remote-assistance program) without waiting for
// it. Only an existing, executable regular file is started, with no arguments and no shell between.

#include "platform/ShellOpener.h"

namespace platform {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual ShellResult start(const QString& program) = 0;

    // The check both implementations apply.
    static ShellResult checkProgram(const QString& program);
};

class QtProgramLauncher final : public ProgramLauncher {
public:
    ShellResult start(const QString& program) override;
};

} // namespace platform
