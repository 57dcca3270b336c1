// The client lists with the longest filter their titles name: a sub-agent as long as its field holds,
// chosen in "Elenco per Agente - SubRivova" and printed through the client window in every compact kind.
// Nothing is cut or overprinted (the layout check of every printed report).

#include "ClientWindowFixture.h"

#include "common/LayoutCheck.h"
#include "masterdata/ClientListDialogs.h"
#include "masterdata/MasterDataWindows.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

using clients_test::ClientWindowFixture;
using testing_support::LongestFilters;

TEST_F(ClientWindowFixture, ListTitlesWithTheLongestSubAgentPrintWhole)
{
    c.db().exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S1', ?)"), {LongestFilters::subAgent()});
    const qint64 rossi = addClient(QStringLiteral("C1"), LongestFilters::client(), QStringLiteral(", Indirizzo, Cap, Località, Zona, CodSubAge"),
                                   {QStringLiteral("Via Roma 1"), QStringLiteral("20100"), QStringLiteral("Milano"), LongestFilters::zone(),
                                    QStringLiteral("S1")});
    addRow(addOrder(rossi, 1), QStringLiteral("N"), 250, 0, 10);
    masterdata::registerMasterDataWindows(c.dm().windows());
    masterdata::TClienti& w = window();
    const QString title = QStringLiteral("Elenco Clienti di ( ") + LongestFilters::subAgent() + QStringLiteral(" )");
    const struct {
        int kind;
        reports::Report* report;
    } kinds[] = {{1, &w.reports.Rep_Elenco_Compatto}, {2, &w.reports.Rep_Elenco_Compatto_UO}, {3, &w.reports.Rep_Ele_Comp_Ord}};
    for (const auto& k : kinds) {
        c.fakes.windows.onModal = [&](QDialog& d) {
            if (auto* dialog = dynamic_cast<masterdata::TFiltra_SubAgente*>(&d)) {
                dialog->CB_SubAgente->setCurrentText(LongestFilters::subAgent());
                dialog->CB_TipoStampa->setCurrentIndex(k.kind);
                dialog->Btn_Stampa->click();
            }
            return d.result();
        };
        w.findChild<QAction*>(QStringLiteral("act_PerSubAgente"))->trigger();
        testing_support::expectLaidOutWhole(*k.report, {title});
    }
}
