/*
 * Collects the filters for veline prints (period, kind of date, principal, client, state, zone,
 * sub-agent, notes and grouping) into VelinaRowOptions, then shows a schedule or the annual
 * turnover report in a preview. Each print first checks the options' refusal text, then builds its
 * report inside a PrintJob that lives as long as the preview. This lets the report outlive the
 * panel, which the menu prints close with accept(). When the panel is opened from the order
 * window, the current order's principal and client are preset, and the schedule without
 * commissions appears once, when the panel is first shown.
 */
#include "commissions/SelVelineU.h"

#include "app/DM_TarselloU.h"
#include "commissions/AnnualTurnover.h"
#include "db/Database.h"
#include "masterdata/MasterDataShared.h"
#include "masterdata/OrderAccess.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DateEdit.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbLookupCombo.h"

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace commissions {

namespace {

// The context number handed to the help viewer by the Guida button.
constexpr int kHelpContext = 3400;   // the veline's page, with a section on this panel

// A report with its rows, kept alive as long as its preview: the panel closes after printing.
template <class Output> class PrintJob : public QObject {
public:
    // The arguments are forwarded to the Output's constructor. The QObject parent deletes the job
    // together with the preview's owner if the preview is still open.
    template <class... Args> explicit PrintJob(QObject* parent, Args&&... args) : QObject(parent), output(std::forward<Args>(args)...) {}
    Output output;
};

} // namespace

TSelVeline::TSelVeline(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_Mandanti(dm.cnTarsello()), tb_Clienti(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("SelVeline"));
    setWindowTitle(QStringLiteral("Stampa Dettaglio Veline"));
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Clienti.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente"));
    tb_Mandanti.open();
    tb_Clienti.open();

    auto* layout = new QVBoxLayout(this);
    buildToolbar(layout);

    auto* grid = new QGridLayout;
    auto* period = new QGroupBox(QStringLiteral("  Periodo  "), this);
    auto* periodLayout = new QGridLayout(period);
    DT_Ini = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(), period);
    DT_Fin = widgets::makeDateEdit(QStringLiteral("DT_Fin"), QDate(), period);
    periodLayout->addWidget(new QLabel(QStringLiteral("Inizio periodo"), period), 0, 0);
    periodLayout->addWidget(DT_Ini, 0, 1);
    periodLayout->addWidget(new QLabel(QStringLiteral("fine periodo"), period), 1, 0);
    periodLayout->addWidget(DT_Fin, 1, 1);
    grid->addWidget(period, 0, 0);
    // options() casts the index of this group to VelinaDate, and the index of RG_StatoVel to
    // VelinaState, so the order of these choices must follow those enums.
    RG_TipoData = new widgets::ChoiceGroup(
        QStringLiteral("RG_TipoData"), QStringLiteral("  Data di riferimento  "),
        {QStringLiteral("Data Documento"), QStringLiteral("Data Scadenza pag."), QStringLiteral("Data Pagamento")}, this, Qt::Vertical);
    grid->addWidget(RG_TipoData, 0, 1);

    RG_Ditta = new widgets::ChoiceBox(QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"), QStringLiteral("RagioneSociale"), &tb_Mandanti,
                                      QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"), true, this);
    RG_Clienti = new widgets::ChoiceBox(QStringLiteral("  Clienti    "), QStringLiteral("RG_Clienti"), QStringLiteral("Cli_RagioneSociale"),
                                        &tb_Clienti, QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale"), true, this);
    grid->addWidget(RG_Ditta, 1, 0, 1, 2);
    grid->addWidget(RG_Clienti, 2, 0, 1, 2);

    RG_StatoVel = new widgets::ChoiceGroup(QStringLiteral("RG_StatoVel"), QStringLiteral("  Stato veline   "),
                                           {QStringLiteral("Tutte"), QStringLiteral("Saldate"), QStringLiteral("Non Saldate")}, this);
    grid->addWidget(RG_StatoVel, 3, 0);
    auto* zoneBox = new QGroupBox(QStringLiteral(" Zone "), this);
    auto* zoneLayout = new QHBoxLayout(zoneBox);
    CBZone = new QComboBox(zoneBox);
    CBZone->setObjectName(QStringLiteral("CBZone"));
    CBZone->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    zoneLayout->addWidget(CBZone, 1);
    grid->addWidget(zoneBox, 3, 1);

    auto* subAgentBox = new QWidget(this);
    auto* subAgentLayout = new QHBoxLayout(subAgentBox);
    subAgentLayout->setContentsMargins(0, 0, 0, 0);
    RG_SubAge = new widgets::ChoiceGroup(QStringLiteral("RG_SubAge"), QStringLiteral(" Agente / SubRivova  "),
                                         {QStringLiteral("Tutti"), QStringLiteral("Selezione")}, subAgentBox);
    // The sub-agent combo lives inside the RG_SubAge group's own layout, next to its two choices.
    SubAgente = new QComboBox(RG_SubAge);
    SubAgente->setObjectName(QStringLiteral("SubAgente"));
    SubAgente->setMinimumContentsLength(24);
    SubAgente->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    RG_SubAge->layout()->addWidget(SubAgente);
    subAgentLayout->addWidget(RG_SubAge, 1);
    grid->addWidget(subAgentBox, 4, 0, 1, 2);

    RG_StampaNote = new widgets::ChoiceGroup(QStringLiteral("RG_StampaNote"), QStringLiteral("  Stampa con Note  "),
                                             {QStringLiteral("No"), QStringLiteral("Si")}, this);
    RG_Raggruppa = new widgets::ChoiceGroup(QStringLiteral("RG_Raggruppa"), QStringLiteral("  Raggruppa dati per    "),
                                            {QStringLiteral("Ditte"), QStringLiteral("Clienti")}, this);
    grid->addWidget(RG_StampaNote, 5, 0);
    grid->addWidget(RG_Raggruppa, 5, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    // The period is this year; every zone and the agent are offered; the turnover is of this year.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    db::Database& db = dm_.cnTarsello();
    // "Tutte" at index 0 is read by options() as no zone filter.
    CBZone->addItem(QStringLiteral("Tutte"));
    CBZone->addItems(clientZones(db));
    CBZone->setCurrentIndex(0);
    SubAgente->addItems(subAgentComboItems(db));
    // Sets the combo to match the group's current choice before any signal is connected.
    applySubAgentState();
    // The menu entry shows the same year that stampaFatturato prints.
    act_Fatturato->setText(QStringLiteral("Prospetto Annuale Fatturato Clienti (") + QString::number(year) + QStringLiteral(")"));
    connect(RG_SubAge, &widgets::ChoiceGroup::indexChanged, this, [this] { applySubAgentState(); });
    // A change of the reference date also resets the sub-agent combo: back to its first entry
    // under "Selezione", or cleared otherwise.
    connect(RG_TipoData, &widgets::ChoiceGroup::indexChanged, this, [this] { applySubAgentState(); });

    // Runs last, so fromOrder_ is already set when showEvent first runs.
    takeOrder(owner);
}

void TSelVeline::buildToolbar(QVBoxLayout* layout)
{
    auto* bar = new QHBoxLayout;
    // The print button only opens MenuStampe; each menu action starts its own print.
    Btn_Stampa = masterdata::makeToolButton(QStringLiteral("Btn_Stampa"), QStringLiteral("Stampa"), QStringLiteral("Gestione Stampe"), this);
    Btn_Guida = masterdata::makeToolButton(QStringLiteral("Btn_Guida"), QStringLiteral("Guida"), QStringLiteral("Guida"), this);
    Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    bar->addWidget(Btn_Stampa);
    bar->addWidget(Btn_Guida);
    bar->addStretch(1);
    bar->addWidget(Btn_Esci);
    layout->addLayout(bar);

    MenuStampe = new QMenu(this);
    MenuStampe->setObjectName(QStringLiteral("MenuStampe"));
    act_SenzaProvvigioni = masterdata::addMenuItem(MenuStampe, "act_SenzaProvvigioni", QStringLiteral("Scadenzario senza provvigioni"));
    act_ConProvvigioni = masterdata::addMenuItem(MenuStampe, "act_ConProvvigioni", QStringLiteral("Scadenzario con provvigioni"));
    act_Fatturato = masterdata::addMenuItem(MenuStampe, "act_Fatturato", QStringLiteral("Prospetto Annuale Fatturato Clienti"));
    Btn_Stampa->setMenu(MenuStampe);

    connect(act_SenzaProvvigioni, &QAction::triggered, this, [this] { stampaScadenzario(ScheduleKind::SenzaProvvigioni); });
    connect(act_ConProvvigioni, &QAction::triggered, this, [this] { stampaScadenzario(ScheduleKind::ConProvvigioni); });
    connect(act_Fatturato, &QAction::triggered, this, [this] { stampaFatturato(); });
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

// "Selezione" offers the sub-agents from the agent on; "Tutti" leaves the combo empty and disabled.
void TSelVeline::applySubAgentState()
{
    // Index 1 is "Selezione". Setting index -1 clears the combo, so its current text is empty when
    // all sub-agents are wanted.
    const bool selezione = RG_SubAge->index() == 1;
    SubAgente->setEnabled(selezione);
    SubAgente->setCurrentIndex(selezione ? 0 : -1);
}

// Opened from an order: its principal and its client, when it has them, become "Singola".
void TSelVeline::takeOrder(QWidget* owner)
{
    // Only the order window qualifies: its object name is checked first, then the cast.
    if (!owner || owner->objectName() != QLatin1String("Ordini"))
        return;
    auto* orders = dynamic_cast<masterdata::OrderWindowView*>(owner);
    if (!orders)
        return;
    const std::optional<masterdata::OrderRef> order = orders->currentOrderRef();
    if (!order)
        return;
    // Both a non-blank name and a positive key are needed. setKey is called before the ||, so it
    // always runs, and fromOrder_ becomes true if either key is found.
    if (!order->principalName.trimmed().isEmpty() && order->idMand > 0) {
        RG_Ditta->setSingle(true);
        fromOrder_ = RG_Ditta->setKey(order->idMand) || fromOrder_;
    }
    if (!order->clientName.trimmed().isEmpty() && order->idCli > 0) {
        RG_Clienti->setSingle(true);
        fromOrder_ = RG_Clienti->setKey(order->idCli) || fromOrder_;
    }
}

// From an order the schedule without commissions comes at once, above the panel, which stays open for
// the other prints.
void TSelVeline::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // orderScheduleShown_ limits this to the first show. The zero timer waits until the panel is
    // on screen, so the preview opens above it and is owned by the panel.
    if (fromOrder_ && !orderScheduleShown_) {
        orderScheduleShown_ = true;
        QTimer::singleShot(0, this, [this] { showSchedule(ScheduleKind::SenzaProvvigioni, this); });
    }
}

VelinaRowOptions TSelVeline::options()
{
    VelinaRowOptions o;
    o.start = DT_Ini->date();
    o.end = DT_Fin->date();
    // With no choice ticked the index is -1, which max turns into the first choice.
    o.date = static_cast<VelinaDate>(std::max(0, RG_TipoData->index()));
    o.singlePrincipal = RG_Ditta->single();
    o.idMand = RG_Ditta->key();
    o.singleClient = RG_Clienti->single();
    o.idCli = RG_Clienti->key();
    o.zona = CBZone->currentIndex() > 0 ? CBZone->currentText() : QString();
    o.state = static_cast<VelinaState>(std::max(0, RG_StatoVel->index()));
    // fromPanel reads the combo's text only when "Selezione" is ticked, and sets subAgentMissing
    // through the pointer.
    o.subAgent = FiltroSubAgente::fromPanel(dm_.cnTarsello(), RG_SubAge->index() == 1, SubAgente->currentText(), &o.subAgentMissing);
    o.printNotes = RG_StampaNote->index() == 1;
    o.grouping = RG_Raggruppa->index() == 1 ? VelinaGrouping::Clienti : VelinaGrouping::Ditte;
    return o;
}

bool TSelVeline::checked(const VelinaRowOptions& o)
{
    // An empty refusal means the options are accepted; any other text is shown as a warning.
    const QString refusal = o.refusal();
    if (refusal.isEmpty())
        return true;
    dm_.messages().warning(this, refusal);
    return false;
}

bool TSelVeline::showSchedule(ScheduleKind kind, QWidget* previewOwner)
{
    const VelinaRowOptions o = options();
    if (!checked(o))
        return false;
    // The job is owned by previewOwner and is deleted by hand on each early return below.
    auto* job = new PrintJob<VelinaSchedule>(previewOwner, dm_.cnTarsello(), kind, o.grouping, dm_.clock().today());
    try {
        // A false select means no rows matched the filters.
        if (!job->output.select(velinaRowQuery(o))) {
            delete job;
            dm_.messages().warning(this, QStringLiteral("Nessun elenco da stampare."));
            return false;
        }
    } catch (const db::Error& e) {
        delete job;
        dm_.messages().standardError(this, e);
        return false;
    }
    // The title comes from the period, the subtitle from the kind of schedule and the sub-agent
    // filter.
    job->output.setHeadings(scheduleTitle(o.start, o.end), scheduleSubtitle(kind, o.subAgent), o.printNotes);
    return preview(job, job->output.report, previewOwner);
}

bool TSelVeline::preview(QObject* job, reports::Report& report, QWidget* previewOwner)
{
    // When no preview is returned the job is deleted here, so callers must not touch it after a
    // false result.
    reports::ReportPreview* shown = reports::showPreview(report, dm_.platform(), previewOwner);
    if (!shown) {
        delete job;
        return false;
    }
    // Once a preview is shown, the job is deleted only after the preview is destroyed. lastJob_
    // and lastReport_ keep the most recent print.
    connect(shown, &QObject::destroyed, job, &QObject::deleteLater);
    lastJob_ = job;
    lastReport_ = &report;
    return true;
}

bool TSelVeline::stampaScadenzario(ScheduleKind kind)
{
    // The preview is owned by the panel's parent, so it stays open after accept() closes the
    // panel.
    if (!showSchedule(kind, parentWidget()))
        return false;
    accept();
    return true;
}

bool TSelVeline::stampaFatturato()
{
    const VelinaRowOptions o = options();
    if (!checked(o))
        return false;
    // The turnover always covers the current year, whatever period the panel shows.
    const int year = dm_.clock().today().year();
    auto* job = new PrintJob<AnnualTurnoverReport>(parentWidget(), dm_.cnTarsello());
    try {
        // The work data is filled first; an empty result means nothing to print.
        if (fillAnnualTurnover(dm_.cnTarsello(), o, year).empty()) {
            delete job;
            dm_.messages().warning(this, QStringLiteral("Nessun elenco da stampare."));
            return false;
        }
        // The selection line is built from the sub-agent combo's text and the principal combo's
        // text as displayed.
        job->output.open(year, turnoverSelectionLine(SubAgente->currentText(), o.singlePrincipal, RG_Ditta->combo->currentText()));
    } catch (const db::Error& e) {
        delete job;
        dm_.messages().standardError(this, e);
        return false;
    }
    if (!preview(job, job->output.report, parentWidget()))
        return false;
    accept();
    return true;
}

} // namespace commissions
