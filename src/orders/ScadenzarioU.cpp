/*
 * Builds the delivery schedule dialog. It opens the principal and client lists, adds a calculated
 * TotaleOrd to QryScadenzario, lays out the shared period and choice controls with help, run and
 * exit buttons, and defaults the period to the current month. Running reads the controls into an
 * OrderCriteria and runs the delivery schedule SQL through runCheckedQuery. Only when that
 * succeeds does it store a heading in heading_, which Rep_Scadenzario's beforePrint hook prints.
 */
#include "orders/ScadenzarioU.h"

#include "app/DM_TarselloU.h"
#include "core/Money.h"
#include "orders/FulfilmentReport.h"
#include "orders/OrderDocumentTexts.h"
#include "orders/ReportDialogParts.h"
#include "platform/Help.h"
#include "platform/HelpWindow.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

namespace {

constexpr int kHelpContext = 3400;   // the veline's page, with a section on the schedule
const QString kHelpSection = QStringLiteral("scadenzario");

} // namespace

TScadenzario::TScadenzario(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), QryScadenzario(dm.cnTarsello()), Mandante(dm.cnTarsello()), Cliente(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Scadenzario"));
    setWindowTitle(QStringLiteral("Scadenzario"));
    openPrincipalsAndClients(Mandante, Cliente);
    // TotaleOrd is computed per row from the summed SommaTotaleOrd column, so the schedule SQL
    // must return that column.
    addMoneyCopy(QryScadenzario, QStringLiteral("TotaleOrd"), QStringLiteral("SommaTotaleOrd"));

    auto* layout = new QVBoxLayout(this);
    addTitle(this, layout, QStringLiteral("Scadenzario ordini"));
    const CriteriaControls controls = addCriteriaControls(this, layout, Mandante, Cliente, QStringLiteral("Inizio periodo"),
                                                          QStringLiteral("fine periodo"));
    DT_Ini = controls.start;
    DT_Fin = controls.end;
    RG_Ditta = controls.principal;
    RG_Clienti = controls.client;

    auto* buttons = new QHBoxLayout;
    Btn_Guida = makeButton(this, "Btn_Guida", QStringLiteral("?"));
    Btn_Guida->setToolTip(QStringLiteral("Guida"));
    Btn_Esegui = makeButton(this, "Btn_Esegui", QStringLiteral("Esegui"));
    Btn_Esci = makeButton(this, "Btn_Esci", QStringLiteral("Esci"));
    buttons->addWidget(Btn_Guida);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Esegui);
    buttons->addWidget(Btn_Esci);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(Btn_Esegui, &QPushButton::clicked, this, &TScadenzario::Btn_EseguiClick);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    // The "?" button opens the help page for kHelpContext at the schedule's section.
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { platform::showHelpSection(*dm_.platform().help, this, kHelpContext, kHelpSection); });

    // The default period runs from the first to the last day of today's month, taken from the data
    // module's clock.
    const QDate today = dm_.clock().today();
    DT_Ini->setDate(firstDayOfMonth(today));
    DT_Fin->setDate(lastDayOfMonth(today));

    Rep_Scadenzario.setData(&QryScadenzario);
    declareScadenzario(Rep_Scadenzario);
    // heading_ is only set by a successful prepareReport, and the preview only opens after one, so
    // the hook prints the heading of the rows in the query.
    Rep_Scadenzario.beforePrint = [this] { applyScadenzario(Rep_Scadenzario, heading_, loadAgentLetterhead(dm_.cnTarsello())); };
}

bool TScadenzario::prepareReport()
{
    const OrderCriteria c = criteriaOf(DT_Ini, DT_Fin, RG_Ditta, RG_Clienti);
    if (!runCheckedQuery(dm_, this, QryScadenzario, c.refusal(), deliveryScheduleSql(c), deliveryScheduleParams(c)))
        return false;
    // Built from the combos' visible texts after the query has run, so the heading names the
    // principal and client that were used.
    heading_ = scheduleHeading(c, RG_Ditta->combo->currentText(), RG_Clienti->combo->currentText());
    return true;
}

void TScadenzario::Btn_EseguiClick()
{
    // The schedule is printed or saved; it is not sent by e-mail.
    if (prepareReport())
        reports::showPreview(static_cast<reports::Document&>(Rep_Scadenzario), dm_.platform(), this);
}

} // namespace orders
