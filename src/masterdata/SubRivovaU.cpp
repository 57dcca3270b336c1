/*
 * Builds the sub-agents window. It has a form bound to SubRivova and a grid of SubRivova_Ditte
 * rows linked by IdAgente, with each principal's name looked up from Mandante. Dataset hooks hand
 * the checks to SubAgentRules and show the refusals as warnings. The sub-agent's own save is
 * routed through postSubAgent by intercepting both navigators, so a renamed code reaches clients
 * and rates in one transaction. stateChanged switches the grid and the logo loader as editing
 * starts and stops. done asks closeDocument before the window closes.
 */
#include "masterdata/SubRivovaU.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "masterdata/AgentReports.h"
#include "masterdata/MasterDataShared.h"
#include "reports/ReportPreview.h"
#include "masterdata/SubAgentRules.h"
#include "shell/DeleteCheck.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/FieldText.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

namespace {

// The help topic opened by the Guida button.
constexpr int kHelpContext = 2600;
// Dialog heights: the taller one leaves room for the rates group, which is shown only in the agent
// edition.
constexpr int kHeightAgent = 429;
constexpr int kHeightOrganizer = 234;

const QString kCode = QStringLiteral("CodSubAgente");

} // namespace

// parts takes references to SubRivova and SubRivova_Ditte. It is declared after them in the class,
// so both exist before it is built.
TSubRivova::TSubRivova(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      SubRivova(dm.cnTarsello()),
      SubRivova_Ditte(dm.cnTarsello()),
      Mandante(dm.cnTarsello()),
      parts(SubRivova, SubRivova_Ditte, this),
      dm_(dm)
{
    setObjectName(QStringLiteral("SubRivova"));
    SubRivova.setObjectName(QStringLiteral("SubRivova"));
    SubRivova.setTable(QStringLiteral("SubRivova"), QStringLiteral("SubAgente, CodSubAgente"));
    Mandante.setObjectName(QStringLiteral("Mandante"));
    Mandante.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale"));
    SubRivova_Ditte.setObjectName(QStringLiteral("SubRivova_Ditte"));
    SubRivova_Ditte.setTable(QStringLiteral("SubRivova_Ditte"), QStringLiteral("PrgRiga"));
    // The rate rows follow the current sub-agent, matched on IdAgente.
    SubRivova_Ditte.setMaster(&SubRivova, {QStringLiteral("IdAgente")}, {QStringLiteral("IdAgente")});
    // Adds the display column Ditta, filled from Mandante.RagioneSociale where Idmand equals the
    // row's IdMand. Both the grid column and the delete prompt read it.
    SubRivova_Ditte.addLookupField(QStringLiteral("Ditta"), QStringLiteral("IdMand"), &Mandante,
                                   QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"));

    auto* layout = new QVBoxLayout(this);
    Pan_Titolo = makeTitlePanel(SubRivova, QStringLiteral("Gestione Schede SubRivova"), this);
    layout->addWidget(Pan_Titolo);
    buildSubAgentGroup();
    layout->addWidget(GB_SubAgente);
    buildDitteGroup();
    layout->addWidget(GB_Ditte, 1);

    auto* bottom = new QHBoxLayout;
    const Navigators navigators = makeNavigators(dm, this, nullptr, QStringLiteral("Nav_Modifica"), QStringLiteral("Nav_Sposta"));
    Nav_Modifica = navigators.edit;
    Nav_Sposta = navigators.move;
    parts.setNavigators(Nav_Modifica, Nav_Sposta, QStringLiteral("SubAgente"), QStringLiteral("Ditte gestite"));
    parts.addHeaderArea(GB_SubAgente);
    parts.addRowsArea(GB_Ditte);
    bottom->addWidget(Nav_Modifica);
    bottom->addWidget(Nav_Sposta);
    bottom->addStretch(1);
    BTNStampa = makeToolButton(QStringLiteral("BTNStampa"), QStringLiteral("Stampa"), QStringLiteral("Gestione Stampe"), this);
    Btn_Guida = makeToolButton(QStringLiteral("Btn_Guida"), QStringLiteral("Guida"), QStringLiteral("Guida"), this);
    Btn_Esci = makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    bottom->addWidget(BTNStampa);
    bottom->addWidget(Btn_Guida);
    bottom->addWidget(Btn_Esci);
    layout->addLayout(bottom);

    // Wiring comes after the navigators exist, because wireDitte sets their beforeAction hooks.
    wireSubRivova();
    wireDitte();
    declareSubAgentReport(Rep_Agente, SubRivova);
    connect(BTNStampa, &QPushButton::clicked, this, [this] { reports::showPreview(Rep_Agente, dm_.platform(), this); });
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);

    // The datasets are opened only after every hook is set, so the first records loaded already
    // have them.
    SubRivova.open();
    SubRivova_Ditte.open();
    Mandante.open();
    // In the organizer edition the rates group is hidden and the dialog shrinks to the shorter
    // height.
    const bool agentEdition = dm.edition() == app::Edition::Agent;
    GB_Ditte->setVisible(agentEdition);
    resize(640, agentEdition ? kHeightAgent : kHeightOrganizer);
    // Called once by hand so the grid and the logo button start in their browse-state setting.
    stateChanged();
}

void TSubRivova::buildSubAgentGroup()
{
    GB_SubAgente = new QGroupBox(QStringLiteral(" Anagrafica SubRivova "), this);
    GB_SubAgente->setObjectName(QStringLiteral("GB_SubAgente"));
    auto* form = new QFormLayout(GB_SubAgente);
    struct Row {
        const char* field;
        const char* label;
    };
    // Each entry becomes a DbEdit bound to that field, with its label beside it. The code edit is
    // kept in CodSubAgente so that new records can focus it.
    static const Row rows[] = {
        {"CodSubAgente", "Codice :"},  {"SubAgente", "SubAgente :"},    {"IndSubAgente", "Indirizzo :"},
        {"TelSubAgente", "Tel :"},     {"FaxSubAgente", "Fax :"},       {"EmailSubAgente", "E-mail :"},
        {"PIva", "Partita IVA :"},     {"CFisc", "Codice Fiscale :"},   {"LogoSubAgente", "Logo :"},
    };
    for (const Row& r : rows) {
        auto* edit = new widgets::DbEdit(GB_SubAgente);
        const QString field = QString::fromUtf8(r.field);
        edit->setObjectName(field);
        edit->bind(&SubRivova, field);
        form->addRow(QString::fromUtf8(r.label), edit);
        if (field == kCode)
            CodSubAgente = edit;
        if (field == QLatin1String("LogoSubAgente"))
            edit->setEnabled(false);   // set through "Carica logo"
    }
    auto* logoButtons = new QHBoxLayout;
    Btn_Carica_Imm = makeToolButton(QStringLiteral("Btn_Carica_Imm"), QStringLiteral("Carica logo"), {}, GB_SubAgente);
    Btn_Vis_Imm = makeToolButton(QStringLiteral("Btn_Vis_Imm"), QStringLiteral("Visualizza logo"), {}, GB_SubAgente);
    logoButtons->addWidget(Btn_Carica_Imm);
    logoButtons->addWidget(Btn_Vis_Imm);
    logoButtons->addStretch(1);
    form->addRow(logoButtons);
    // Carica logo can be pressed only while editing (see stateChanged). Visualizza logo shows
    // whatever LogoSubAgente currently holds.
    connect(Btn_Carica_Imm, &QPushButton::clicked, this,
            [this] { chooseLogo(dm_, this, SubRivova, QStringLiteral("LogoSubAgente")); });
    connect(Btn_Vis_Imm, &QPushButton::clicked, this,
            [this] { showLogo(dm_, this, SubRivova.field(QStringLiteral("LogoSubAgente")).asString()); });
}

void TSubRivova::buildDitteGroup()
{
    GB_Ditte = new QGroupBox(QStringLiteral(" Ditte gestite e provvigioni applicate  "), this);
    GB_Ditte->setObjectName(QStringLiteral("GB_Ditte"));
    auto* box = new QVBoxLayout(GB_Ditte);
    Grid_DitteProv = new widgets::DbGrid(GB_Ditte);
    Grid_DitteProv->setObjectName(QStringLiteral("Grid_DitteProv"));
    // The % Provv. column takes only digits and the decimal comma as typed keys, and shows the
    // value in percent format.
    Grid_DitteProv->setColumns(
        {{.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 300},
         {.field = QStringLiteral("ProvDitta"),
          .title = QStringLiteral("% Provv."),
          .width = 90,
          .format = widgets::numberFormat(widgets::NumberStyle::Percent),
          .keys = QStringLiteral("0123456789,")}});
    Grid_DitteProv->setDataset(&SubRivova_Ditte);
    box->addWidget(Grid_DitteProv);
}

void TSubRivova::wireSubRivova()
{
    platform::Messages& messages = dm_.messages();
    // A new sub-agent starts with zero withholding and zero contribution, with the cursor in the
    // code field.
    SubRivova.onNewRecord = [this](db::Dataset& d) {
        setSubAgentDefaults(d);
        CodSubAgente->setFocus();
    };
    // After the warning, throwing db::Abort cancels the post; an empty refusal lets the post go
    // ahead.
    SubRivova.beforePost = [this, &messages](db::Dataset& d) {
        const QString refusal = subAgentBeforePost(dm_.cnTarsello(), d);
        if (refusal.isEmpty())
            return;
        messages.warning(this, refusal);
        throw db::Abort();
    };
    // Only a unique-key violation, meaning a duplicate code, is turned into a message and an
    // abort. Every other error is returned as Fail.
    SubRivova.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        if (!db::isUniqueViolation(error))
            return db::PostErrorAction::Fail;
        messages.error(this, QStringLiteral("Si sta cercando di utilizzare un Codice già esistente."));
        return db::PostErrorAction::Abort;
    };
    // The code is captured when the delete starts, so findDependents checks the record being
    // deleted. If confirmDelete returns false, the delete is stopped through Abort.
    SubRivova.beforeDelete = [this, &messages](db::Dataset& d) {
        shell::DeleteCheck check;
        check.description = d.field(QStringLiteral("SubAgente")).asString();
        const QString code = d.field(kCode).asString();
        check.findDependents = [this, code] { return subAgentDeleteRefusal(dm_.cnTarsello(), code); };
        check.refusalReportsAbort = true;
        if (!shell::confirmDelete(this, messages, check))
            throw db::Abort();
    };
    // Both save and delete requery, so the list reloads from the database.
    SubRivova.afterPost = [](db::Dataset& d) { d.requery(); };
    SubRivova.afterDelete = [](db::Dataset& d) { d.requery(); };
    connect(&SubRivova, &db::Dataset::stateChanged, this, &TSubRivova::stateChanged);
}

void TSubRivova::wireDitte()
{
    platform::Messages& messages = dm_.messages();
    // A new rate row takes the current sub-agent's code, which is the code that rateDeleteRefusal
    // later searches orders for.
    SubRivova_Ditte.onNewRecord = [this](db::Dataset& d) { setRateDefaults(d, SubRivova.field(kCode).asString()); };
    SubRivova_Ditte.beforePost = [this, &messages](db::Dataset& d) {
        const QString refusal = rateBeforePost(dm_.cnTarsello(), d);
        if (refusal.isEmpty())
            return;
        messages.warning(this, refusal);
        throw db::Abort();
    };
    SubRivova_Ditte.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        if (!db::isUniqueViolation(error))
            return db::PostErrorAction::Fail;
        messages.error(this, QStringLiteral("Si sta cercando di utilizzare una Ditta già esistente."));
        return db::PostErrorAction::Abort;
    };
    SubRivova_Ditte.beforeDelete = [this, &messages](db::Dataset& d) {
        shell::DeleteCheck check;
        check.description = d.field(QStringLiteral("Ditta")).asString();
        const QString code = d.field(kCode).asString();
        // Code and IdMand are read before confirmDelete runs, so the order check looks at exactly
        // this sub-agent and this principal.
        const qint64 idMand = d.field(QStringLiteral("IdMand")).asInteger();
        check.findDependents = [this, code, idMand] { return rateDeleteRefusal(dm_.cnTarsello(), code, idMand); };
        check.refusalReportsAbort = true;
        if (!shell::confirmDelete(this, messages, check))
            throw db::Abort();
    };
    // The sub-agent's save carries a changed code into its clients and rates in one transaction.
    Nav_Modifica->beforeAction = [this](widgets::DbNavigator::Button b) {
        // Only Post on the sub-agent part is taken over. Returning false after saveSubAgent keeps
        // the navigator from posting a second time.
        if (b != widgets::DbNavigator::Post || Nav_Modifica->dataset() != &SubRivova)
            return true;
        saveSubAgent();
        return false;
    };
    // Moving away from a sub-agent being edited saves it the same way first; a refused save stays put.
    Nav_Sposta->beforeAction = [this](widgets::DbNavigator::Button) {
        // The button is not checked, so Insert or Delete pressed while a sub-agent is pending also
        // saves it first.
        if (Nav_Sposta->dataset() != &SubRivova || !SubRivova.isEditing())
            return true;
        return saveSubAgent();
    };
}

// Turns postSubAgent's outcomes into true or false for the navigators. An Abort thrown by a hook
// has already shown its own message, while a database error is reported here.
bool TSubRivova::saveSubAgent()
{
    try {
        return postSubAgent(dm_.cnTarsello(), SubRivova);
    } catch (const db::Abort&) {
        return false;
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
}

// Runs on every state change of SubRivova. While it is editing, the rate grid is locked and the
// logo can be loaded; in browse the reverse holds.
void TSubRivova::stateChanged()
{
    const bool editing = SubRivova.isEditing();
    Grid_DitteProv->setEnabled(!editing);
    Btn_Carica_Imm->setEnabled(editing);
}

void TSubRivova::done(int result)
{
    // A principal's rate being edited is not dropped silently either.
    if (!closeDocument(dm_, this, parts))
        return;
    // Mandante is closed only once closeDocument has let the window close.
    Mandante.close();
    QDialog::done(result);
}

} // namespace masterdata
