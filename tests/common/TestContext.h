#pragma once
// A data module on a temporary data folder, with a fixed clock, a seeded random source and the fake
// platform: what a window or a rule of the program gets, without touching the machine.

#include "app/DM_TarselloU.h"
#include "common/QtPrinters.h"
#include "common/FakePlatform.h"
#include "core/Clock.h"
#include "core/Random.h"

#include <QtCore/QTemporaryDir>
#include <memory>

namespace testing_support {

class TestContext {
public:
    // The clock stands at 12 September 2019, 15:07.
    TestContext();
    ~TestContext();

    // Opens (creating) the database as the program's start does, without the password prompt.
    app::TDM_Tarsello& connected();
    app::TDM_Tarsello& dm() { return *dm_; }
    db::Database& db() { return dm_->cnTarsello(); }
    QString dataDir() const { return dir_.path(); }

    FakePlatform fakes;
    core::FixedClock clock;
    std::unique_ptr<core::RandomSource> random;

private:
    QTemporaryDir dir_;
    std::unique_ptr<app::TDM_Tarsello> dm_;
};

} // namespace testing_support
