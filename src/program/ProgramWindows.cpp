/*
 * Gathers the start-up wiring of the program: every area adds its windows to one registry,
 * setUpApplication prepares the QApplication, and registerFirstStartData queues what a new
 * database receives. The orders area registers two lists, its windows and its document windows.
 */
#include "program/ProgramWindows.h"

#include "app/DM_TarselloU.h"
#include "commissions/CommissionsWindows.h"
#include "exchange/ExchangeWindows.h"
#include "invoicing/InvoicingWindows.h"
#include "masterdata/FirstStartData.h"
#include "masterdata/MasterDataWindows.h"
#include "office/OfficeWindows.h"
#include "orders/OrderDocumentWindows.h"
#include "orders/OrdersWindows.h"
#include "platform/Translations.h"
#include "principals/ExamplePrincipal.h"
#include "principals/PrincipalsWindows.h"
#include "shell/ShellWindows.h"
#include "statistics/StatisticsWindows.h"
#include "visits/VisitsWindows.h"
#include "widgets/Icons.h"
#include "widgets/WheelGuard.h"

#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

namespace program {

void registerProgramWindows(app::WindowRegistry& registry)
{
    shell::registerShellWindows(registry);
    masterdata::registerMasterDataWindows(registry);
    principals::registerPrincipalsWindows(registry);
    orders::registerOrdersWindows(registry);
    commissions::registerCommissionsWindows(registry);
    invoicing::registerInvoicingWindows(registry);
    statistics::registerStatisticsWindows(registry);
    office::registerOfficeWindows(registry);
    orders::registerOrderDocumentWindows(registry);
    visits::registerVisitsWindows(registry);
    exchange::registerExchangeWindows(registry);
}

std::unique_ptr<QTranslator> setUpApplication()
{
    QApplication::setOrganizationName(QStringLiteral("Corvalto"));
    QApplication::setApplicationName(QStringLiteral("Corvalto"));
    // The translator is returned rather than kept here, so the caller owns it and decides how long
    // Qt's Italian texts stay installed.
    std::unique_ptr<QTranslator> qtItalian = platform::installQtItalian();
    widgets::setUpIconTheme();
    widgets::guardWheel();
    return qtItalian;
}

void registerFirstStartData(app::TDM_Tarsello& dm)
{
    // The master data entries are added before the example principal, which fixes the order of the
    // first start.
    dm.firstStart().add(masterdata::firstStartData(dm.clock()));
    dm.firstStart().add(&principals::createExamplePrincipal);
}

} // namespace program
