/*
 * Builds the frameless dialog for the agent records of the "Rivova" table, keyed by IdAgente: a
 * header with the agent's name, code and logo, three tabbed pages of bound edits, navigators, and
 * buttons to print, get help and exit. The constructor lays out the widgets, then wireTable
 * attaches the dataset's handlers (insert check, defaults, validation before saving, delete
 * confirmation, requery), then opens the table. The logo menu's load and delete actions follow the
 * dataset's editing state through updateLogoMenu. Closing goes through done, which closes the
 * table only when mayClose allows it.
 */
#include "masterdata/RivovaU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/AgentRules.h"
#include "masterdata/AgentReports.h"
#include "masterdata/MasterDataShared.h"
#include "reports/ReportPreview.h"
#include "shell/DeleteCheck.h"
#include "shell/Promemoria.h"
#include "widgets/DbEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbPicture.h"
#include "widgets/KeyFilter.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

namespace {

// Context number handed to the help system when Guida is clicked.
constexpr int kHelpContext = 2600;

// One bound edit as a pair of UTF-8 literals, so a page can list its fields as a table.
struct FieldRow {
    const char* field;
    const char* label;
};

// Names the edit after its field, binds it and adds it as a labelled row; it is returned so a
// caller can keep it in a member or give it a validator.
widgets::DbEdit* addEdit(QFormLayout* form, db::Dataset& table, const QString& field, const QString& label)
{
    auto* edit = new widgets::DbEdit(form->parentWidget());
    edit->setObjectName(field);
    edit->bind(&table, field);
    form->addRow(label, edit);
    return edit;
}

// Rows are added in list order, which is the order they appear on the page.
void addEdits(QFormLayout* form, db::Dataset& table, std::initializer_list<FieldRow> rows)
{
    for (const FieldRow& r : rows)
        addEdit(form, table, QString::fromUtf8(r.field), QString::fromUtf8(r.label));
}

} // namespace

TRivova::TRivova(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), tb_Rivova(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Rivova"));
    // Each time the dialog is activated FormActivate runs, which may show the agent reminder.
    shell::remindOnActivation(this, [this] { return FormActivate(); });
    tb_Rivova.setObjectName(QStringLiteral("tb_Rivova"));
    tb_Rivova.setTable(QStringLiteral("Rivova"), QStringLiteral("IdAgente"));

    auto* layout = new QVBoxLayout(this);
    Pan_Titolo = makeTitlePanel(tb_Rivova, QStringLiteral("Gestione Schede Rivova"), this);
    layout->addWidget(Pan_Titolo);

    // The agent's name, code and logo above the pages.
    auto* top = new QHBoxLayout;
    auto* topForm = new QFormLayout;
    addEdit(topForm, tb_Rivova, QStringLiteral("Agente"), QStringLiteral("Denominazione :"));
    CodAgente = addEdit(topForm, tb_Rivova, QStringLiteral("CodAgente"), QStringLiteral("Codice :"));
    // The logo field's edit stays disabled: the logo changes only through the Logo menu, and
    // Img_Logo shows it.
    addEdit(topForm, tb_Rivova, QStringLiteral("LogoAgente"), QStringLiteral("Logo :"))->setEnabled(false);
    top->addLayout(topForm, 1);
    Img_Logo = new widgets::DbPicture(this);
    Img_Logo->setObjectName(QStringLiteral("Img_Logo"));
    Img_Logo->setFixedSize(140, 80);
    Img_Logo->setFrameShape(QFrame::Box);
    // Bound to the same LogoAgente field as the disabled edit, so the picture always shows what
    // the field holds.
    Img_Logo->bind(&tb_Rivova, QStringLiteral("LogoAgente"));
    top->addWidget(Img_Logo);
    Btn_Logo = new QToolButton(this);
    Btn_Logo->setObjectName(QStringLiteral("Btn_Logo"));
    Btn_Logo->setText(QStringLiteral("Logo"));
    Btn_Logo->setPopupMode(QToolButton::InstantPopup);
    auto* logoMenu = new QMenu(Btn_Logo);
    CaricaLogo1 = logoMenu->addAction(QStringLiteral("&Carica Logo"));
    CaricaLogo1->setObjectName(QStringLiteral("CaricaLogo1"));
    EliminaLogo1 = logoMenu->addAction(QStringLiteral("&Elimina Logo"));
    EliminaLogo1->setObjectName(QStringLiteral("EliminaLogo1"));
    VisualizzaLogo1 = logoMenu->addAction(QStringLiteral("&Visualizza Logo"));
    VisualizzaLogo1->setObjectName(QStringLiteral("VisualizzaLogo1"));
    Btn_Logo->setMenu(logoMenu);
    top->addWidget(Btn_Logo, 0, Qt::AlignTop);
    layout->addLayout(top);

    PG_Agente = new QTabWidget(this);
    PG_Agente->setObjectName(QStringLiteral("PG_Agente"));
    layout->addWidget(PG_Agente, 1);
    // The pages must exist before wireTable, whose handlers use PG_Agente and CodAgente.
    buildPages();

    auto* bottom = new QHBoxLayout;
    const Navigators navigators = makeNavigators(dm, this, &tb_Rivova, QStringLiteral("Nav_Modifica"), QStringLiteral("Nav_Sposta"));
    Nav_Modifica = navigators.edit;
    Nav_Sposta = navigators.move;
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

    wireTable();
    // Rep_Agente is prepared over tb_Rivova here and only previewed later by BTNStampa.
    declareAgentReport(Rep_Agente, tb_Rivova);
    connect(CaricaLogo1, &QAction::triggered, this,
            [this] { chooseLogo(dm_, this, tb_Rivova, QStringLiteral("LogoAgente")); });
    connect(EliminaLogo1, &QAction::triggered, this, [this] { eliminaLogo(); });
    connect(VisualizzaLogo1, &QAction::triggered, this,
            [this] { showLogo(dm_, this, tb_Rivova.field(QStringLiteral("LogoAgente")).asString()); });
    connect(BTNStampa, &QPushButton::clicked, this, [this] { reports::showPreview(Rep_Agente, dm_.platform(), this); });
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    // reject goes through the overridden done, so Esci is also subject to the mayClose check.
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);

    // The table is opened only after every handler is attached, so its first state change already
    // updates the logo menu.
    tb_Rivova.open();
    PG_Agente->setCurrentIndex(0);
    // Sets the load and delete actions for the state after opening, whether or not open emitted
    // stateChanged.
    updateLogoMenu();
}

void TRivova::buildPages()
{
    auto* anagrafica = new QWidget(PG_Agente);
    auto* form = new QFormLayout(anagrafica);
    addEdits(form, tb_Rivova,
             {{"IndAgente", "Indirizzo :"},
              {"TelAgente", "Tel :"},
              {"FaxAgente", "Fax :"},
              {"EmailAgente", "E-mail :"},
              {"PIva", "Partita IVA :"},
              {"CFisc", "Codice Fiscale :"},
              {"Libero1", "Info 1 :"},
              {"Libero2", "Info 2 :"},
              {"Libero3", "Info 3 :"},
              {"Libero4", "Info 4 :"},
              {"SedeOperat", "Altro Ind."},
              {"FA_Age_CodDest", "Cod. SDI per FE :"}});
    PG_Agente->addTab(anagrafica, QStringLiteral("Anagrafica"));

    auto* fattura = new QWidget(PG_Agente);
    form = new QFormLayout(fattura);
    addEdits(form, tb_Rivova,
             {{"FA_Age_Nome", "Nome :"},
              {"FA_Age_Cognome", "Cognome :"},
              {"FA_Age_Ind", "Indirizzo :"},
              {"FA_Age_Cap", "CAP :"},
              {"FA_Age_Comune", "Comune :"},
              {"FA_Age_Prov", "Provincia :"},
              {"FA_Age_Naz", "Nazione :"},
              {"FA_Age_PEC", "PEC :"}});
    auto* regimi = new widgets::DbLookupCombo(fattura);
    regimi->setObjectName(QStringLiteral("FA_Age_RegFisc"));
    // The empty first item lets the field be left without a tax regime.
    regimi->addFixedItem(QString());
    for (const TaxRegime& r : taxRegimes())
        regimi->addFixedItem(r.description + QStringLiteral(" - ") + r.code, r.code);
    regimi->bind(&tb_Rivova, QStringLiteral("FA_Age_RegFisc"));
    form->addRow(QStringLiteral("Reg. Fis. :"), regimi);
    FA_Age_FisGiur = addEdit(form, tb_Rivova, QStringLiteral("FA_Age_FisGiur"), QStringLiteral("Persona Fisica/Giuridica :"));
    FA_Age_FisGiur->setToolTip(
        QStringLiteral("F=Persona Fisica (anche Ditte Individuali) ; G=Persona Giuridica (Società snc, srl etc)"));
    // Accepts only F or G, turned to upper case, matching the tooltip's two choices.
    auto* fisGiurKeys = new widgets::KeyFilter(QStringLiteral("FG"), FA_Age_FisGiur);
    fisGiurKeys->setUpperCase(true);
    FA_Age_FisGiur->setValidator(fisGiurKeys);
    auto* progInvio = addEdit(form, tb_Rivova, QStringLiteral("FA_Age_ProgInvio"), QStringLiteral("Prog. Inv. :"));
    // The send progressive accepts digits only.
    progInvio->setValidator(widgets::KeyFilter::digits(progInvio));
    addEdits(form, tb_Rivova,
             {{"FA_Age_RifNormativa", "Rif. normativa per esenzione IVA enasarco :"},
              {"FA_Age_RifNormativaOMG", "Rif. norm. per esenzione IVA su  omaggi in fattura :"}});
    PG_Agente->addTab(fattura, QStringLiteral("Dati aggiuntivi Fattura Elettronica"));

    auto* terzo = new QWidget(PG_Agente);
    form = new QFormLayout(terzo);
    addEdits(form, tb_Rivova,
             {{"FA_Terz_Denominazione", "Denominazione Terzo intermediario :"},
              {"FA_Terz_Naz", "Nazione :"},
              {"FA_Terz_PIVA", "Partita IVA :"}});
    PG_Agente->addTab(terzo, QStringLiteral("Anagrafica Terzo Intermediario"));
}

void TRivova::wireTable()
{
    platform::Messages& messages = dm_.messages();
    // Only Insert is checked: a non-empty message from agentInsertRefusal is shown and returning
    // false stops the insert; every other button goes ahead.
    Nav_Modifica->beforeAction = [this, &messages](widgets::DbNavigator::Button b) {
        if (b != widgets::DbNavigator::Insert)
            return true;
        const QString refusal = agentInsertRefusal(tb_Rivova);
        if (refusal.isEmpty())
            return true;
        messages.warning(this, refusal);
        return false;
    };
    // A new record gets the agent defaults, and the user is taken to the first page with the
    // cursor on the code.
    tb_Rivova.onNewRecord = [this](db::Dataset& d) {
        setAgentDefaults(d);
        PG_Agente->setCurrentIndex(0);
        CodAgente->setFocus();
    };
    // An empty string means the record may be saved; otherwise the warning is shown and throwing
    // db::Abort cancels the save.
    tb_Rivova.beforePost = [this, &messages](db::Dataset& d) {
        const QString refusal = agentBeforePost(d);
        if (refusal.isEmpty())
            return;
        messages.warning(this, refusal);
        throw db::Abort();
    };
    // Any database error on saving shows one generic message and aborts the save instead of
    // retrying.
    tb_Rivova.onPostError = [this, &messages](db::Dataset&, const db::Error&) {
        messages.error(this, QStringLiteral("Impossibile salvare la scheda dell'Agente: controllare i dati inseriti."));
        return db::PostErrorAction::Abort;
    };
    tb_Rivova.beforeDelete = [this, &messages](db::Dataset& d) {
        shell::DeleteCheck check;
        check.description = d.field(QStringLiteral("Agente")).asString();
        // The dependents check is left to agentDeleteRefusal; throwing db::Abort cancels the
        // delete when confirmDelete refuses.
        check.findDependents = [] { return agentDeleteRefusal(); };
        if (!shell::confirmDelete(this, messages, check))
            throw db::Abort();
    };
    // After each save or delete the dataset is queried again, so the dialog shows what the
    // database now holds.
    tb_Rivova.afterPost = [](db::Dataset& d) { d.requery(); };
    tb_Rivova.afterDelete = [](db::Dataset& d) { d.requery(); };
    // Every state change of the table (browse, edit, insert) refreshes which logo actions are
    // enabled.
    connect(&tb_Rivova, &db::Dataset::stateChanged, this, [this] { updateLogoMenu(); });
}

// Loading and removing a logo need a record being edited or inserted; viewing it is always
// allowed.
void TRivova::updateLogoMenu()
{
    const bool editing = tb_Rivova.isEditing();
    CaricaLogo1->setEnabled(editing);
    EliminaLogo1->setEnabled(editing);
}

// Checked again here because the method also runs outside the menu; the field is cleared only
// after the user confirms.
void TRivova::eliminaLogo()
{
    if (!tb_Rivova.isEditing())
        return;
    if (dm_.messages().question(this, QStringLiteral("Confermi l'eliminazione del Logo associato ? ")))
        tb_Rivova.field(QStringLiteral("LogoAgente")).clear();
}

// Returns whatever showReminder returns for the agent reminder.
bool TRivova::FormActivate()
{
    return shell::showReminder(shell::reminders::anagAgente(), dm_, this);
}

// When mayClose refuses, the dialog stays open and the table stays open; otherwise the table is
// closed before the dialog ends.
void TRivova::done(int result)
{
    if (!mayClose(dm_, this, {&tb_Rivova}))
        return;
    tb_Rivova.close();
    QDialog::done(result);
}

} // namespace masterdata
