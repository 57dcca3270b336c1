/*
 * Runs the expense-note window, which shows one NotaSpese record at a time through data-bound
 * widgets. Three look-up datasets feed its combos, and all four datasets share the same
 * connection. The constructor builds the form, then wireTable hooks the note dataset's new-record,
 * post, post-error and delete callbacks and makes its state, scroll and reset signals refresh the
 * reimbursement controls. Actions that leave the record (printing, lists, search) are refused
 * while the note is in edit. Closing goes through done, which may be vetoed before the note
 * dataset is closed.
 */
#include "office/SpeseAgenteU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/MasterDataShared.h"
#include "office/ExpenseRules.h"
#include "office/OfficeFiles.h"
#include "office/OfficeReminders.h"
#include "office/Trova_NoteSpesaU.h"
#include "shell/DeleteCheck.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtCore/QFileInfo>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace office {

namespace {

// Help context id passed to the platform help when Guida is clicked; the button itself is hidden.
constexpr int kHelpContext = 2100;

// The Delete key empties the look-up field of the record being edited.
class ClearOnDelete : public QObject {
public:
    // Parented to the combo, so the filter is destroyed with it; field names the dataset field the
    // combo is bound to.
    ClearOnDelete(widgets::DbLookupCombo* combo, db::Dataset& table, QString field)
        : QObject(combo), table_(table), field_(std::move(field))
    {
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Swallows Delete only while the record is in edit, clearing the bound field; in browse
        // mode, or for any other key, the event goes on to the combo.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete
            && table_.isEditing()) {
            table_.field(field_).clear();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    db::Dataset& table_;
    QString field_;
};

} // namespace

// Only tb_NotaSpese is bound to the form; the other three datasets supply the combos' lists.
TSpeseAgente::TSpeseAgente(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_NotaSpese(dm.cnTarsello()), tb_TipoCostiSpese(dm.cnTarsello()), tb_TipoModPagamento(dm.cnTarsello()),
      tb_SogPertinenze(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("SpeseAgente"));
    setWindowTitle(QStringLiteral("Gestione Spese Agente"));
    tb_NotaSpese.setObjectName(QStringLiteral("tb_NotaSpese"));
    tb_NotaSpese.setTable(QStringLiteral("NotaSpese"), QStringLiteral("IdNotaSpesa"));
    tb_TipoCostiSpese.setTable(QStringLiteral("TipoCostiSpese"), QStringLiteral("TipoCosto"));
    tb_TipoModPagamento.setTable(QStringLiteral("TipoModPagamento"), QStringLiteral("ModPag"));
    tb_SogPertinenze.setTable(QStringLiteral("SogPertinenze"), QStringLiteral("Pertinenze"));

    auto* layout = new QVBoxLayout(this);
    Pan_Titolo = masterdata::makeTitlePanel(tb_NotaSpese, QStringLiteral("Gestione Spese Agente"), this);
    layout->addWidget(Pan_Titolo);
    // buildForm fetches the vertical layout set just above and creates the buttons and check boxes
    // that wireTable and the connects below use, so it must run here.
    buildForm();

    auto* bottom = new QHBoxLayout;
    const masterdata::Navigators navigators =
        masterdata::makeNavigators(dm_, this, &tb_NotaSpese, QStringLiteral("Nav_Modifica"), QStringLiteral("Nav_Sposta"));
    Nav_Modifica = navigators.edit;
    Nav_Sposta = navigators.move;
    bottom->addWidget(Nav_Modifica);
    bottom->addWidget(Nav_Sposta);
    bottom->addStretch(1);
    Btn_Cerca = masterdata::makeToolButton(QStringLiteral("Btn_Cerca"), QStringLiteral("Cerca"), QStringLiteral("Cerca nota spesa"), this);
    BTNStampa = masterdata::makeToolButton(QStringLiteral("BTNStampa"), QStringLiteral("Stampe"), QStringLiteral("Gestione Stampe"), this);
    Btn_Guida = masterdata::makeToolButton(QStringLiteral("Btn_Guida"), QStringLiteral("Guida"), QStringLiteral("Guida"), this);
    Btn_Guida->hide();
    Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    for (QPushButton* b : {Btn_Cerca, BTNStampa, Btn_Guida, Btn_Esci})
        bottom->addWidget(b);
    layout->addLayout(bottom);

    // The menu is popped up only by gestioneStampe; its two actions open the list windows by class
    // name through openList.
    MenuStampe = new QMenu(this);
    MenuStampe->setObjectName(QStringLiteral("MenuStampe"));
    ElencoSpese = MenuStampe->addAction(QStringLiteral("&Lista voci di  Spesa"));
    ElencoSpese->setObjectName(QStringLiteral("ElencoSpese"));
    ElencoRimborsi = MenuStampe->addAction(QStringLiteral("Lista rimborsi &chilometrici"));
    ElencoRimborsi->setObjectName(QStringLiteral("ElencoRimborsi"));

    wireTable();
    connect(Btn_CaricaDoc, &QPushButton::clicked, this, &TSpeseAgente::caricaDocumento);
    connect(Btn_VisualizzaDoc, &QPushButton::clicked, this, &TSpeseAgente::visualizzaDocumento);
    connect(BTNStampa, &QPushButton::clicked, this, &TSpeseAgente::gestioneStampe);
    connect(ElencoSpese, &QAction::triggered, this, [this] { openList(QStringLiteral("TSelSpeseAgente")); });
    connect(ElencoRimborsi, &QAction::triggered, this, [this] { openList(QStringLiteral("TSelSpeseAgenteRim")); });
    connect(Btn_Cerca, &QPushButton::clicked, this, &TSpeseAgente::cercaNotaSpesa);
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    // QDialog routes reject through done, so Esci meets the same close check as any other close.
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);

    // The look-up lists first, so that the combos show the first note's choices.
    tb_TipoCostiSpese.open();
    tb_TipoModPagamento.open();
    tb_SogPertinenze.open();
    tb_NotaSpese.open();
    // Sets the enabled state for the first note; later changes come from the dataset signals
    // connected in wireTable.
    updateReimbursementControls();
    resize(780, 620);
    shell::remindOnActivation(this, [this] { return FormActivate(); });
}

// Creates every bound control, then lays them out in three blocks: a four-column grid of the main
// fields, two side-by-side boxes for mileage and the attached document, and a row for the notes.
void TSpeseAgente::buildForm()
{
    // Each helper uses the field name as object name and binds to that field of tb_NotaSpese; only
    // the combo helper takes a separate object name and bound field.
    const auto edit = [this](const char* field) -> widgets::DbEdit* {
        auto* e = new widgets::DbEdit(this);
        e->setObjectName(QString::fromUtf8(field));
        e->bind(&tb_NotaSpese, QString::fromUtf8(field));
        return e;
    };
    const auto combo = [this](const char* name, db::Dataset& list, const char* key, const char* display,
                              const char* field) -> widgets::DbLookupCombo* {
        auto* c = new widgets::DbLookupCombo(this);
        c->setObjectName(QString::fromUtf8(name));
        c->setList(&list, QString::fromUtf8(key), QString::fromUtf8(display));
        c->bind(&tb_NotaSpese, QString::fromUtf8(field));
        // Every look-up combo gets a ClearOnDelete, so Delete in an edited note empties that
        // look-up field.
        new ClearOnDelete(c, tb_NotaSpese, QString::fromUtf8(field));
        return c;
    };
    const auto date = [this](const char* field) -> widgets::DbDate* {
        auto* d = new widgets::DbDate(this);
        d->setObjectName(QString::fromUtf8(field));
        d->bind(&tb_NotaSpese, QString::fromUtf8(field));
        return d;
    };
    const auto label = [this](const char* text) -> QLabel* { return new QLabel(QString::fromUtf8(text), this); };
    // The cast relies on the constructor having set a QVBoxLayout before calling buildForm.
    auto* page = static_cast<QVBoxLayout*>(layout());

    DataSpesa = date("DataSpesa");
    Intestatario = edit("Intestatario");
    CB_TipoCosto = combo("CB_TipoCosto", tb_TipoCostiSpese, "IdTipoCosto", "TipoCosto", "IdTipoCosto");
    DesCosto = edit("DesCosto");
    ValSpesa = edit("ValSpesa");
    Deducib = edit("Deducib");
    Deducib->setMaxLength(6);
    CB_Pagamento = combo("CB_Pagamento", tb_TipoModPagamento, "IdModPag", "ModPag", "IdModPag");
    Flg_Rimborsabile = new widgets::DbCheck(QStringLiteral("Rimborsabile"), this);
    Flg_Rimborsabile->setObjectName(QStringLiteral("Flg_Rimborsabile"));
    Flg_Rimborsabile->bind(&tb_NotaSpese, QStringLiteral("Flg_Rimborsabile"));
    // Ticked writes S and unticked writes N to the bound field; Flg_Rimborsato uses the same pair.
    Flg_Rimborsabile->setValues(QStringLiteral("S"), QStringLiteral("N"));
    Lbl_Pertinenze = label("da :");
    CB_Pertinenze = combo("CB_Pertinenze", tb_SogPertinenze, "IdPertin", "Pertinenze", "IdPertin");
    Flg_Rimborsato = new widgets::DbCheck(QStringLiteral("Rimborsato"), this);
    Flg_Rimborsato->setObjectName(QStringLiteral("Flg_Rimborsato"));
    Flg_Rimborsato->bind(&tb_NotaSpese, QStringLiteral("Flg_Rimborsato"));
    Flg_Rimborsato->setValues(QStringLiteral("S"), QStringLiteral("N"));
    Lbl_DataRimborso = label("Data rimborso :");
    DataRimborso = date("DataRimborso");
    Distanza = edit("Distanza");
    CostoKM = edit("CostoKM");
    ExtraKM = edit("ExtraKM");
    DocAllegato = edit("DocAllegato");
    // Disabled so they take no typing; caricaDocumento writes both from the chosen file.
    DocAllegato->setEnabled(false);
    PathAllegato = edit("PathAllegato");
    PathAllegato->setEnabled(false);
    Note = edit("Note");
    Note->setMaxLength(250);
    for (widgets::DbEdit* money : {ValSpesa, CostoKM, ExtraKM})
        money->setNumberStyle(widgets::NumberStyle::Money);
    Deducib->setNumberStyle(widgets::NumberStyle::Percent);
    Distanza->setNumberStyle(widgets::NumberStyle::Number);

    auto* form = new QGridLayout;
    int row = 0;
    // Caption in column 0, widget from column 1 across span columns; the default 3 fills columns 1
    // to 3, while a span of 1 keeps the date box narrow.
    const auto addRow = [&](const char* caption, QWidget* w, int span = 3) {
        form->addWidget(label(caption), row, 0);
        form->addWidget(w, row, 1, 1, span);
        ++row;
    };
    addRow("Data Spesa :", DataSpesa, 1);
    addRow("Intestatario :", Intestatario);
    addRow("Tipo costo :", CB_TipoCosto);
    addRow("Descr. spesa :", DesCosto);
    // The amount row splits the grid, with the amount in column 1 and the deductible percentage in
    // column 3, which is why columns 1 and 3 both stretch.
    form->addWidget(label("Importo :"), row, 0);
    form->addWidget(ValSpesa, row, 1);
    form->addWidget(label("Deducibilità % :"), row, 2, Qt::AlignRight);
    form->addWidget(Deducib, row, 3);
    ++row;
    addRow("Mod. Pagam.to :", CB_Pagamento);
    form->addWidget(Flg_Rimborsabile, row, 0);
    form->addWidget(Lbl_Pertinenze, row, 1, Qt::AlignRight);
    form->addWidget(CB_Pertinenze, row, 2, 1, 2);
    ++row;
    form->addWidget(Flg_Rimborsato, row, 0);
    form->addWidget(Lbl_DataRimborso, row, 1, Qt::AlignRight);
    form->addWidget(DataRimborso, row, 2);
    ++row;
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    page->addLayout(form);

    auto* groups = new QHBoxLayout;
    auto* fuel = new QGroupBox(QStringLiteral("Conteggio per rimborso carburante"), this);
    auto* fuelForm = new QGridLayout(fuel);
    fuelForm->addWidget(label("Km percorsi :"), 0, 0);
    fuelForm->addWidget(Distanza, 0, 1);
    fuelForm->addWidget(label("Costo per Km :"), 1, 0);
    fuelForm->addWidget(CostoKM, 1, 1);
    fuelForm->addWidget(label("Extra per Km :"), 2, 0);
    fuelForm->addWidget(ExtraKM, 2, 1);
    groups->addWidget(fuel);

    auto* document = new QGroupBox(QStringLiteral("Documento relativo alla spesa"), this);
    auto* docForm = new QGridLayout(document);
    Btn_CaricaDoc = new QPushButton(QStringLiteral("Carica documento"), document);
    Btn_CaricaDoc->setObjectName(QStringLiteral("Btn_CaricaDoc"));
    Btn_VisualizzaDoc = new QPushButton(QStringLiteral("Visualizza documento"), document);
    Btn_VisualizzaDoc->setObjectName(QStringLiteral("Btn_VisualizzaDoc"));
    docForm->addWidget(label("Documento :"), 0, 0);
    docForm->addWidget(DocAllegato, 0, 1);
    docForm->addWidget(Btn_CaricaDoc, 0, 2);
    docForm->addWidget(label("Posizione file :"), 1, 0);
    docForm->addWidget(PathAllegato, 1, 1);
    docForm->addWidget(Btn_VisualizzaDoc, 1, 2);
    docForm->setColumnStretch(1, 1);
    groups->addWidget(document, 1);
    page->addLayout(groups);

    auto* notes = new QHBoxLayout;
    notes->addWidget(label("Note :"));
    notes->addWidget(Note, 1);
    page->addLayout(notes);
    page->addStretch(1);
}

// The lambdas capture messages by reference, so they use the object dm_ hands out and the lambdas
// keep no copy of it.
void TSpeseAgente::wireTable()
{
    platform::Messages& messages = dm_.messages();
    // A new note gets its defaults from the application clock's today, then focus moves to the
    // expense date.
    tb_NotaSpese.onNewRecord = [this](db::Dataset& d) {
        applyNewNoteDefaults(d, dm_.clock().today());
        DataSpesa->setFocus();
    };
    // checkNoteBeforePost returns empty when the note may be saved; any other text is shown and
    // db::Abort stops the post.
    tb_NotaSpese.beforePost = [this, &messages](db::Dataset& d) {
        const QString refusal = checkNoteBeforePost(d);
        if (refusal.isEmpty())
            return;
        messages.standardError(this, refusal);
        throw db::Abort();
    };
    // A failed post is logged first and then reported with the text from notePostErrorMessage;
    // returning Abort ends the post attempt.
    tb_NotaSpese.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        dm_.errorLog().append(error);
        messages.error(this, notePostErrorMessage(error));
        return db::PostErrorAction::Abort;
    };
    // A note is deleted only once the user confirms it.
    tb_NotaSpese.beforeDelete = [this, &messages](db::Dataset& d) {
        shell::DeleteCheck check;
        const QString day = d.field(QStringLiteral("DataSpesa")).asString();
        const QString description = d.field(QStringLiteral("DesCosto")).asString().trimmed();
        // The confirmation names the note by its day, adding " - " and the description only when
        // the trimmed description is not blank; a description of "Taxi" reads as the day followed
        // by " - Taxi".
        check.description = description.isEmpty() ? day : day + QStringLiteral(" - ") + description;
        if (!shell::confirmDelete(this, messages, check))
            throw db::Abort();
    };
    connect(Flg_Rimborsabile, &QCheckBox::toggled, this, &TSpeseAgente::Flg_RimborsabileClick);
    connect(Flg_Rimborsato, &QCheckBox::toggled, this, &TSpeseAgente::Flg_RimborsatoClick);
    // Any change of state, scroll or row reset of tb_NotaSpese refreshes the controls, so they
    // follow the note on screen.
    connect(&tb_NotaSpese, &db::Dataset::stateChanged, this, &TSpeseAgente::updateReimbursementControls);
    connect(&tb_NotaSpese, &db::Dataset::scrolled, this, &TSpeseAgente::updateReimbursementControls);
    connect(&tb_NotaSpese, &db::Dataset::rowsReset, this, &TSpeseAgente::updateReimbursementControls);
}

void TSpeseAgente::Flg_RimborsabileClick(bool ticked)
{
    // The warning depends on edit mode, the new tick and the current Deducib value; an empty
    // result means nothing is shown. Unticking also calls clearReimbursable before the refresh.
    if (const QString warning = reimbursableWarning(tb_NotaSpese.isEditing(), ticked,
                                                    tb_NotaSpese.field(QStringLiteral("Deducib")).asDouble());
        !warning.isEmpty())
        dm_.messages().warning(this, warning);
    if (!ticked)
        clearReimbursable(tb_NotaSpese);
    updateReimbursementControls();
}

void TSpeseAgente::Flg_RimborsatoClick(bool ticked)
{
    if (!ticked)
        clearReimbursed(tb_NotaSpese);
    updateReimbursementControls();
}

// The reimbursement controls follow the two boxes of the note shown; they take input only while
// the note is edited.
void TSpeseAgente::updateReimbursementControls()
{
    // Labels follow the boxes even while browsing; the inputs also need edit mode. Browsing a note
    // with both boxes ticked enables both labels but neither the combo nor the date, and an
    // unticked Rimborsabile disables the date as well, whatever Rimborsato holds.
    const bool editing = tb_NotaSpese.isEditing();
    const bool reimbursable = Flg_Rimborsabile->isChecked();
    const bool reimbursed = reimbursable && Flg_Rimborsato->isChecked();
    Lbl_Pertinenze->setEnabled(reimbursable);
    CB_Pertinenze->setEnabled(editing && reimbursable);
    Flg_Rimborsato->setEnabled(editing && reimbursable);
    Lbl_DataRimborso->setEnabled(reimbursed);
    DataRimborso->setEnabled(editing && reimbursed);
}

// Works only in edit, and an empty path from a cancelled choice changes nothing. The absolute path
// is stored first and the bare file name only if that succeeded, so DocAllegato is never set
// without its path.
void TSpeseAgente::caricaDocumento()
{
    if (!tb_NotaSpese.isEditing())
        return;
    const QString path = chooseDocument(dm_, this, expenseDocumentFilter());
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (storeDocumentPath(dm_, this, tb_NotaSpese, QStringLiteral("PathAllegato"), file.absoluteFilePath()))
        storeDocumentPath(dm_, this, tb_NotaSpese, QStringLiteral("DocAllegato"), file.fileName());
}

void TSpeseAgente::visualizzaDocumento()
{
    const QString noDocument = QStringLiteral("Non esistono Documenti Allegati.");
    // The check uses the file-name field, so a note with a path but a blank DocAllegato counts as
    // having no document; the same message is also handed to openDocument.
    if (tb_NotaSpese.field(QStringLiteral("DocAllegato")).asString().trimmed().isEmpty()) {
        dm_.messages().warning(this, noDocument);
        return;
    }
    openDocument(dm_, this, tb_NotaSpese.field(QStringLiteral("PathAllegato")).asString(), noDocument);
}

// Shared guard for the actions that leave the note: it warns and returns true while the note is in
// edit, and each caller then returns.
bool TSpeseAgente::refuseWhileEditing()
{
    if (!tb_NotaSpese.isEditing())
        return false;
    dm_.messages().warning(this, QStringLiteral("Terminare prima le modifiche."));
    return true;
}

void TSpeseAgente::gestioneStampe()
{
    if (refuseWhileEditing())
        return;
    MenuStampe->popup(QCursor::pos());
}

void TSpeseAgente::openList(const QString& className)
{
    if (refuseWhileEditing())
        return;
    // Opens a window by class name through dm_.windows(), passing dm_ along.
    dm_.windows().open(className, this, dm_);
}

void TSpeseAgente::cercaNotaSpesa()
{
    if (refuseWhileEditing())
        return;
    // The search dialog lives on the stack for the modal run; its key is read only when it is
    // accepted, so a cancelled search leaves the current note in place.
    Trova_NoteSpesa search(dm_.cnTarsello(), this);
    if (dm_.platform().windows->showModal(search) == QDialog::Accepted)
        locateNote(search.chosenId());
}

bool TSpeseAgente::locateNote(const QVariant& idNotaSpesa)
{
    // A null key, as from a search without a choice, returns false without moving the dataset.
    if (idNotaSpesa.isNull())
        return false;
    return tb_NotaSpese.locate(QStringLiteral("IdNotaSpesa"), idNotaSpesa);
}

bool TSpeseAgente::FormActivate()
{
    return shell::showReminder(reminders::notaSpesa(), dm_, this);
}

void TSpeseAgente::done(int result)
{
    // When mayClose refuses, the dialog stays open; otherwise the note dataset is closed before
    // QDialog finishes.
    if (!masterdata::mayClose(dm_, this, {&tb_NotaSpese}))
        return;
    tb_NotaSpese.close();
    QDialog::done(result);
}

} // namespace office
