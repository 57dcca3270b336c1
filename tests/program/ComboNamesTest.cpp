#include "common/TestContext.h"
#include "orders/OrdiniU.h"
#include "platform/WindowFit.h"
#include "program/ProgramWindows.h"
#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLayout>
#include <gtest/gtest.h>
#include <memory>

// The order window on a new user's base, with an order of the example principal: every name it shows
// in a combo is whole, or cut with "…" and whole in the combo's tip ("Ditta" read "Ditta di Esempio
// (modificabile o car", cut without a sign). Maximised on a large screen, the principal, client and
// payment show whole.
TEST(ComboNames, TheOrderWindowShowsTheExampleNamesWholeOrCutWithTheirTip)
{
    testing_support::TestContext c;
    program::registerFirstStartData(c.dm());
    c.connected();
    program::registerProgramWindows(c.dm().windows());
    c.db().exec(QStringLiteral(
        "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, FlagInviato, Pagamento, D_SCFin) "
        "VALUES (1, '2019-09-12', (SELECT Idmand FROM Mandante WHERE CodDitta = 'ESEMPIO'), "
        "(SELECT IdCliente FROM Cliente WHERE RagioneSociale = 'Ingrosso Tessile Sud (Esempio)'), 1, 'O', 'N', "
        "'Ri.Ba. 30/60/90 gg d.f.f.m.', 'Rimessa diretta alla consegna')"));
    for (const QRect& screen : {QRect(0, 0, 1366, 768 - 32), QRect(0, 0, 1920, 1080 - 32)}) {
        SCOPED_TRACE(screen.width());
        QWidget owner;
        owner.setGeometry(screen);
        const std::unique_ptr<QDialog> window(c.dm().windows().create(QStringLiteral("TOrdini"), &owner, c.dm()));
        ASSERT_NE(window, nullptr);
        window->layout()->activate();
        platform::fitWindow(*window, &owner, screen);
        if (screen.width() > 1366)
            window->resize(screen.size() - QSize(20, 40));   // maximised, less its frame
        window->show();
        window->layout()->activate();
        auto* w = static_cast<orders::TOrdini*>(window.get());
        EXPECT_EQ(w->IdMand->currentText(), QStringLiteral("Ditta di Esempio (modificabile o cancellabile)"));
        for (widgets::DbLookupCombo* combo : window->findChildren<widgets::DbLookupCombo*>()) {
            SCOPED_TRACE(combo->objectName().toStdString());
            if (combo->shownText() != combo->currentText()) {
                EXPECT_TRUE(combo->shownText().endsWith(QChar(0x2026))) << combo->shownText().toStdString();
                EXPECT_TRUE(combo->tipText().startsWith(combo->currentText()));
            }
        }
        if (screen.width() > 1366) {
            for (widgets::DbLookupCombo* whole : {w->IdMand, w->IdCli, w->CB_Pagamento})
                EXPECT_EQ(whole->shownText(), whole->currentText()) << whole->objectName().toStdString();
        }
    }
}
