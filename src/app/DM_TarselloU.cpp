#include "app/DM_TarselloU.h"

#include "app/AccessPassword.h"
#include "app/Gest_LoginOKU.h"
#include "app/Settings.h"
#include "db/Errors.h"
#include "widgets/WindowMessages.h"

#include <QtWidgets/QApplication>

namespace app {

TDM_Tarsello* DM_Tarsello = nullptr;

TDM_Tarsello::TDM_Tarsello(core::AppPaths paths, const core::Clock& clock, core::RandomSource& random,
                           const platform::Platform& platform, QObject* parent)
    : QObject(parent), paths_(std::move(paths)), clock_(clock), random_(random), platform_(platform),
      registry_(*platform.windows, *platform.messages, paths_), errorLog_(paths_.errorLogFile(), clock)
{
    setObjectName(QStringLiteral("DM_Tarsello"));
    // The technical text of every failure shown to the user goes to error.log.
    platform_.messages->setErrorSink([this](const std::exception& error, const QString& technical) {
        errorLog_.append(error, technical);
    });
    // What a control refuses is told through the program's messages when its window has none of its own.
    widgets::setProgramMessages(platform_.messages);
}

TDM_Tarsello::~TDM_Tarsello()
{
    platform_.messages->setErrorSink({});
    if (widgets::programMessages() == platform_.messages)
        widgets::setProgramMessages(nullptr);
}

TDM_Tarsello::CreateResult TDM_Tarsello::DataModuleCreate()
{
    TipoVEX.clear();
    bool passwordSet = false;
    try {
        db_ = db::Database::open(paths_.databaseFile());
        firstStart_.migrateAndFill(*db_);
        const ParametriVex settings = ParametriVex::load(*db_);
        if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()); application && platform_.skins)
            platform_.skins->apply(*application, settings.skinName());
        TipoVEX = settings.editionFlag();
        passwordSet = isPasswordSet(*db_);
    } catch (const std::exception& e) {
        db_.reset();
        platform_.messages->standardError(nullptr, e, QStringLiteral("Impossibile aprire il database \"%1\".").arg(paths_.databaseFile()));
        return CreateResult::ConnectionFailed;
    }

    if (passwordSet) {
        TGest_LoginOK login(*this);
        platform_.windows->showModal(login);
        if (!login.passwordAccepted())
            return CreateResult::UserClosed;
    }
    // Amounts are shown by core::fmt: "€ " before the figure and the minus before the euro sign.
    return CreateResult::Ready;
}

} // namespace app
