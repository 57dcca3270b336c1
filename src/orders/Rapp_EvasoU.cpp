/*
 * Builds the dialog for the report of ordered, confirmed and fulfilled order rows. The constructor
 * opens the principal, client and sub-agent look-up lists, lays out the shared period and choice
 * controls with a sub-agent choice and a row filter, and sets the period to the current year.
 * "Stampa" reads the controls into a FulfilmentCriteria and runs QryEvaso through runCheckedQuery.
 * Only when that succeeds does it keep those criteria in shown_ and open the preview. The report's
 * beforePrint hook takes its texts from shown_, so the headings describe the rows last fetched
 * rather than whatever the controls show now.
 */
#include "orders/Rapp_EvasoU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "orders/OrderDocumentTexts.h"
#include "orders/ReportDialogParts.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

namespace {

// Creates a radio button owned by `parent`, names it and appends it to `layout`. No QButtonGroup
// is used: the buttons exclude each other because they share the same group box as parent.
QRadioButton* radio(const QString& caption, const char* name, QWidget* parent, QBoxLayout* layout)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    layout->addWidget(button);
    return button;
}

} // namespace

TRapp_Evaso::TRapp_Evaso(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), QryEvaso(dm.cnTarsello()), Mandante(dm.cnTarsello()), Cliente(dm.cnTarsello()), SubRivova(dm.cnTarsello()),
      dm_(dm)
{
    setObjectName(QStringLiteral("Rapp_Evaso"));
    setWindowTitle(QStringLiteral("Rapporto su Ordini evasi"));
    // The look-up lists are filled before the choice boxes that show them are built below.
    openPrincipalsAndClients(Mandante, Cliente);
    // Ordered by name and then by code, so sub-agents with the same name keep a fixed order.
    SubRivova.setQuery(QStringLiteral("SELECT CodSubAgente, SubAgente FROM SubRivova ORDER BY SubAgente, CodSubAgente"));
    SubRivova.open();

    auto* layout = new QVBoxLayout(this);
    addTitle(this, layout, QStringLiteral("Rapporti su Ordini, Confermato, Evaso"));
    // The shared helper returns pointers to the controls it made; they are kept in the members so
    // that criteria() can read them.
    const CriteriaControls controls = addCriteriaControls(this, layout, Mandante, Cliente, QStringLiteral("Inizio"), QStringLiteral("fine"));
    DT_Ini = controls.start;
    DT_Fin = controls.end;
    RG_Ditta = controls.principal;
    RG_Clienti = controls.client;
    // The sub-agent choice goes into the same column as Ditte and Clienti, through the column the
    // helper hands back.
    RG_SubAge = new widgets::ChoiceBox(QStringLiteral("  Agenti  "), QStringLiteral("RG_SubAge"), QStringLiteral("RagSoc_SubAge"), &SubRivova,
                                       QStringLiteral("CodSubAgente"), QStringLiteral("SubAgente"), true, this);
    setChoiceCaptions(RG_SubAge, QStringLiteral("Agente"), QStringLiteral("SubAgente"));
    controls.choices->addWidget(RG_SubAge);

    auto* righe = new QGroupBox(QStringLiteral("  Righe selezionate "), this);
    righe->setObjectName(QStringLiteral("RG_Righe"));
    auto* righeLayout = new QHBoxLayout(righe);
    RG_Righe_Tutte = radio(QStringLiteral("Tutte"), "RG_Righe_Tutte", righe, righeLayout);
    RG_Righe_Confermate = radio(QStringLiteral("Confermate"), "RG_Righe_Confermate", righe, righeLayout);
    RG_Righe_NonConfermate = radio(QStringLiteral("Non Confermate"), "RG_Righe_NonConfermate", righe, righeLayout);
    righeLayout->addStretch(1);
    // With "Tutte" checked, criteria() falls through to FulfilmentRows::All.
    RG_Righe_Tutte->setChecked(true);
    layout->addWidget(righe);

    auto* buttons = new QHBoxLayout;
    Btn_Esegui = makeButton(this, "Btn_Esegui", QStringLiteral("Stampa"));
    sButton1 = makeButton(this, "sButton1", QStringLiteral("Esci"));
    buttons->addWidget(Btn_Esegui);
    buttons->addStretch(1);
    buttons->addWidget(sButton1);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(Btn_Esegui, &QPushButton::clicked, this, &TRapp_Evaso::Btn_EseguiClick);
    connect(sButton1, &QPushButton::clicked, this, &QDialog::reject);

    // The default period is the whole year of the data module's clock: for year Y, 1 January Y to
    // 31 December Y.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));

    Rep_DistintaEvaso.setData(&QryEvaso);
    declareDistintaEvaso(Rep_DistintaEvaso);
    // Runs when the report prints and reads shown_ rather than criteria(). The price decimals and
    // the letterhead are loaded from the database on each print.
    Rep_DistintaEvaso.beforePrint = [this] {
        applyDistintaEvaso(Rep_DistintaEvaso, shown_, app::ParametriVex::load(dm_.cnTarsello()).unitPriceDecimals(),
                           loadAgentLetterhead(dm_.cnTarsello()));
    };
}

FulfilmentCriteria TRapp_Evaso::criteria() const
{
    FulfilmentCriteria c;
    c.orders = criteriaOf(DT_Ini, DT_Fin, RG_Ditta, RG_Clienti);
    // Confirmed is tested first; when neither of the other two buttons is checked, the result is
    // All.
    c.rows = RG_Righe_Confermate->isChecked()      ? FulfilmentRows::Confirmed
        : RG_Righe_NonConfermate->isChecked() ? FulfilmentRows::NotConfirmed
                                              : FulfilmentRows::All;
    c.singleSubAgent = RG_SubAge->single();
    c.codSubAge = RG_SubAge->key();
    // The combo's visible text is kept for the report heading, next to the key used by the query.
    c.subAgentName = RG_SubAge->combo->currentText();
    return c;
}

bool TRapp_Evaso::prepareReport()
{
    const FulfilmentCriteria c = criteria();
    // On a refusal or a failed query, shown_ keeps the criteria of the previous successful run.
    if (!runCheckedQuery(dm_, this, QryEvaso, c.refusal(), c.sql(), c.params()))
        return false;
    shown_ = c;
    return true;
}

void TRapp_Evaso::Btn_EseguiClick()
{
    // The preview opens only after the query has run.
    if (prepareReport())
        reports::showPreview(Rep_DistintaEvaso, dm_.platform(), this);
}

} // namespace orders
