/*
 * Runs the client master-data window, one client at a time with its detail tables following it.
 * The constructor first sets up and opens every dataset, then attaches their events, and only then
 * builds the widgets and points the navigators at the client. The dataset events carry the rules
 * of the client and its details: a check that returns a refusal shows it and throws db::Abort to
 * stop the save or delete, and post errors are turned into messages. An application-wide focus
 * hook moves both navigators between the client and the detail grids. Closing, paging and the
 * other client actions are held back while one of the six editable datasets is in edit.
 */
#include "masterdata/ClientiU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientRules.h"
#include "masterdata/MasterDataShared.h"
#include "shell/DeleteCheck.h"
#include "shell/Promemoria.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

namespace {

// Warning shown by refuseWhileEditing when any of the six editable datasets is still in edit.
const QString kTerminare = QStringLiteral("Terminare prima le modifiche.");

// Pages whose contents are off while the client is edited.
constexpr std::array<int, 4> kPagesOffWhileEditing = {1, 3, 5, 6};

} // namespace

// Every dataset is built on the same connection from the data module, and reports is also given
// tb_Clienti.
TClienti::TClienti(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner),
      tb_Clienti(dm.cnTarsello()),
      DestCliente(dm.cnTarsello()),
      ClienteDitta(dm.cnTarsello()),
      ClienteTraspOrd(dm.cnTarsello()),
      Rubrica(dm.cnTarsello()),
      AllegatiCliente(dm.cnTarsello()),
      tb_TipoCliente(dm.cnTarsello()),
      Qual_Cli(dm.cnTarsello()),
      SubRivova(dm.cnTarsello()),
      Sha_Mandante(dm.cnTarsello()),
      TipoTraspOrd(dm.cnTarsello()),
      TabIva(dm.cnTarsello()),
      reports(dm.cnTarsello(), tb_Clienti),
      dm_(dm)
{
    setObjectName(QStringLiteral("Clienti"));
    setWindowTitle(QStringLiteral("Gestione Anagrafica Clienti"));
    // Datasets are set up and opened before their events are attached and before any widget
    // exists.
    setUpDatasets();
    setUpClientEvents();
    setUpDetailEvents();

    auto* layout = new QVBoxLayout(this);
    buildToolbar(layout);
    buildHeader(layout);
    buildPages(layout);
    // loadZones does nothing while CBZona is null, so it has to come after the widgets are built.
    loadZones();
    applyEdition();
    pointNavigators(&tb_Clienti);
    // Sets the frames, pages and combos for the state tb_Clienti is in now, before any
    // stateChanged signal has arrived.
    clientStateChanged();
    showHourStyles();

    // focusChanged comes from the application object rather than this dialog, so the connection is
    // kept and the destructor breaks it.
    appConnections_.push_back(connect(qApp, &QApplication::focusChanged, this, &TClienti::focusMoved));
    resize(1200, 720);
}

TClienti::~TClienti()
{
    for (const auto& c : appConnections_)
        disconnect(c);
}

void TClienti::setUpDatasets()
{
    // The lookup lists are opened first because the client and detail datasets read their display
    // values from them.
    tb_TipoCliente.setTable(QStringLiteral("TipoCliente"), QStringLiteral("DesTipoCliente"));
    Qual_Cli.setTable(QStringLiteral("Qual_Cli"), QStringLiteral("DesQualita"));
    SubRivova.setTable(QStringLiteral("SubRivova"), QStringLiteral("SubAgente"));
    Sha_Mandante.setTable(QStringLiteral("Mandante"), QStringLiteral("RagioneSociale"));
    TipoTraspOrd.setTable(QStringLiteral("TipoTraspOrd"), QStringLiteral("TrasportoOrd"));
    TabIva.setTable(QStringLiteral("TabIva"), QStringLiteral("Valore"));
    for (db::Dataset* list : {&tb_TipoCliente, &Qual_Cli, &SubRivova, &Sha_Mandante, &TipoTraspOrd, &TabIva})
        list->open();

    // One client is shown at a time: each client's key and name are read at opening, the rest of a client
    // when it is shown.
    tb_Clienti.setTable(QStringLiteral("Cliente"), QStringLiteral("RagioneSociale"));
    tb_Clienti.setReadOnDemand({QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale")});
    // TPCliente shows the DesTipoCliente of the TipoCliente row whose IdTipoCliente equals the
    // client's IdTipoCliente; QualitaCli does the same from IdQualCli through IdQualita.
    tb_Clienti.addLookupField(QStringLiteral("TPCliente"), QStringLiteral("IdTipoCliente"), &tb_TipoCliente,
                              QStringLiteral("IdTipoCliente"), QStringLiteral("DesTipoCliente"));
    tb_Clienti.addLookupField(QStringLiteral("QualitaCli"), QStringLiteral("IdQualCli"), &Qual_Cli, QStringLiteral("IdQualita"),
                              QStringLiteral("DesQualita"));

    // The details follow the current client: only its rows are read.
    const auto detail = [this](db::Dataset& d, const char* table, const char* order, const char* key) {
        d.setTable(QString::fromUtf8(table), QString::fromUtf8(order));
        // The detail's own key is tied to the client's IdCliente; its name is IdCliente only in
        // DestCliente and IdCli in the other four.
        d.setMaster(&tb_Clienti, {QStringLiteral("IdCliente")}, {QString::fromUtf8(key)});
    };
    detail(DestCliente, "DestCliente", "IdDest", "IdCliente");
    detail(ClienteDitta, "ClienteDitta", "Prg", "IdCli");
    detail(ClienteTraspOrd, "ClienteTraspOrd", "IdTrasp", "IdCli");
    detail(Rubrica, "Rubrica", "Prg", "IdCli");
    detail(AllegatiCliente, "AllegatiCliente", "PrgRiga", "IdCli");
    const QString idMand = QStringLiteral("Idmand");
    const QString name = QStringLiteral("RagioneSociale");
    // Ditta and RagSocDitta both resolve IdMan to the RagioneSociale of the Mandante row whose
    // Idmand matches.
    ClienteDitta.addLookupField(QStringLiteral("Ditta"), QStringLiteral("IdMan"), &Sha_Mandante, idMand, name);
    ClienteDitta.addLookupField(QStringLiteral("RagSocDitta"), QStringLiteral("IdMan"), &Sha_Mandante, idMand, name);
    ClienteTraspOrd.addLookupField(QStringLiteral("Ditta"), QStringLiteral("IdMan"), &Sha_Mandante, idMand, name);
    ClienteTraspOrd.addLookupField(QStringLiteral("Trasporto"), QStringLiteral("TrasportoOrd"), &TipoTraspOrd,
                                   QStringLiteral("TrasportoOrd"), QStringLiteral("TrasportoOrd"));
    // Iva matches IvaCostoTraspOrd against TabIva.Valore and shows that row's Nome.
    ClienteTraspOrd.addLookupField(QStringLiteral("Iva"), QStringLiteral("IvaCostoTraspOrd"), &TabIva, QStringLiteral("Valore"),
                                   QStringLiteral("Nome"));

    // The client opens before the details, which read only the rows of its current record.
    tb_Clienti.open();
    for (db::Dataset* d : {&DestCliente, &ClienteDitta, &ClienteTraspOrd, &Rubrica, &AllegatiCliente})
        d->open();
}

void TClienti::setUpClientEvents()
{
    db::Database& db = dm_.cnTarsello();
    // Defaults of a new client take today's date from the application clock, not the system time.
    tb_Clienti.onNewRecord = [this](db::Dataset& d) { clients::applyNewClientDefaults(d, dm_.clock().today()); };
    // The refusal check runs first; only an accepted record reaches resortAfterPost_, which for an
    // edited client compares the stored name with the new one, e.g. stored "Rossi" edited to
    // "Bianchi" gives true. For an insert the query is skipped.
    tb_Clienti.beforePost = [this, &db](db::Dataset& d) {
        const QString refusal = clients::checkBeforePost(db, d, dm_.clock().today());
        if (!refusal.isEmpty()) {
            dm_.messages().warning(this, refusal);
            throw db::Abort();
        }
        // A new client or a new name moves the client in the list, which is then read again.
        resortAfterPost_ = d.state() == db::DatasetState::Insert
            || db.scalar(QStringLiteral("SELECT RagioneSociale FROM Cliente WHERE IdCliente = ?"), {d.field(QStringLiteral("IdCliente")).value()})
                   != d.field(QStringLiteral("RagioneSociale")).value();
    };
    // An error with no message of its own returns Fail and is left to the dataset; a known one is
    // shown here and the post returns Abort.
    tb_Clienti.onPostError = [this](db::Dataset&, const db::Error& error) {
        const QString message = clients::postErrorMessage(error);
        if (message.isEmpty())
            return db::PostErrorAction::Fail;
        dm_.messages().error(this, message);
        return db::PostErrorAction::Abort;
    };
    // After each save the zone list is read again from the database, as it is after each delete.
    tb_Clienti.afterPost = [this](db::Dataset& d) {
        btn_ReferenteClick();
        loadZones();
        if (resortAfterPost_)
            d.requery();   // the saved client takes its place by name
    };
    // The client's name and a deferred search for dependent records are handed to confirmDelete.
    // The wait cursor covers that search and is restored before a refusal throws.
    tb_Clienti.beforeDelete = [this, &db](db::Dataset& d) {
        const qint64 id = d.field(QStringLiteral("IdCliente")).asInteger();
        shell::DeleteCheck check;
        check.description = d.field(QStringLiteral("RagioneSociale")).asString();
        check.findDependents = [&db, id] { return clients::findDependents(db, id); };
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool confirmed = shell::confirmDelete(this, dm_.messages(), check);
        QApplication::restoreOverrideCursor();
        if (!confirmed)
            throw db::Abort();
    };
    tb_Clienti.afterDelete = [this](db::Dataset&) { loadZones(); };
    connect(&tb_Clienti, &db::Dataset::stateChanged, this, &TClienti::clientStateChanged);
    // The hour styles follow the shown client, so they are redrawn on scrolling and on each change
    // of record.
    connect(&tb_Clienti, &db::Dataset::scrolled, this, &TClienti::showHourStyles);
    connect(&tb_Clienti, &db::Dataset::recordChanged, this, &TClienti::showHourStyles);
}

void TClienti::setUpDetailEvents()
{
    // An empty refusal lets the save go on; any other text is shown and the throw leaves the
    // beforePost handler that called this.
    const auto refuse = [this](const QString& refusal) {
        if (refusal.isEmpty())
            return;
        dm_.messages().warning(this, refusal);
        throw db::Abort();
    };
    // Builds an onPostError handler from a message function, with the same Fail or Abort choice as
    // the client's own handler.
    const auto postError = [this](QString (*message)(const db::Error&)) {
        return [this, message](db::Dataset&, const db::Error& error) {
            const QString text = message(error);
            if (text.isEmpty())
                return db::PostErrorAction::Fail;
            dm_.messages().error(this, text);
            return db::PostErrorAction::Abort;
        };
    };
    ClienteDitta.onNewRecord = [this](db::Dataset& d) {
        // A new code row takes the CodCli of the client being shown.
        clients::applyNewCodeDefaults(d, tb_Clienti.field(QStringLiteral("CodCli")).asString());
    };
    ClienteDitta.beforePost = [refuse](db::Dataset& d) { refuse(clients::checkCodeBeforePost(d)); };
    ClienteDitta.onPostError = postError(&clients::codePostErrorMessage);
    ClienteTraspOrd.onNewRecord = [](db::Dataset& d) { clients::applyNewTransportDefaults(d); };
    ClienteTraspOrd.beforePost = [refuse](db::Dataset& d) {
        // The transport check is given the Ditta lookup value of the row as text.
        refuse(clients::checkTransportBeforePost(d, d.field(QStringLiteral("Ditta")).asString()));
    };
    Rubrica.beforePost = [refuse](db::Dataset& d) { refuse(clients::checkContactBeforePost(d)); };
    Rubrica.onPostError = postError(&clients::contactPostErrorMessage);
    Rubrica.beforeDelete = [this](db::Dataset& d) {
        shell::DeleteCheck check;
        check.description = d.field(QStringLiteral("Referente")).asString();
        check.findDependents = [] { return QString(); };
        if (!shell::confirmDelete(this, dm_.messages(), check)) {
            // Unlike the client delete, a refused contact delete also shows "Operazione
            // annullata".
            dm_.messages().standardError(this, QStringLiteral("Operazione annullata"));
            throw db::Abort();
        }
    };
    AllegatiCliente.beforeDelete = [this](db::Dataset& d) {
        if (!dm_.messages().question(this, QStringLiteral("Confermi la cancellazione dell' allegato \r\n< ")
                                               + d.field(QStringLiteral("DocAllegato")).asString() + QStringLiteral(" >"))) {
            dm_.messages().standardError(this, QStringLiteral("Operazione annullata"));
            throw db::Abort();
        }
    };
}

void TClienti::loadZones()
{
    // CBZona is null until the header has been built.
    if (!CBZona)
        return;
    const QString current = CBZona->currentText();
    // Signals stay blocked while the list is emptied and refilled; the text typed before is put
    // back even if it is no longer an item.
    const QSignalBlocker block(CBZona);
    CBZona->clear();
    CBZona->addItems(clients::CaricaZone(dm_.cnTarsello()));
    CBZona->setEditText(current);
}

void TClienti::clientStateChanged()
{
    // In edit the frames open, the pages listed in kPagesOffWhileEditing close, and the four
    // combos turn light blue; out of edit they take the tooltip base colour.
    const bool editing = tb_Clienti.isEditing();
    for (QWidget* frame : editFrames_)
        frame->setEnabled(editing);
    for (int page : kPagesOffWhileEditing)
        PC_Dati->widget(page)->setEnabled(!editing);
    const QString colour = editing ? QStringLiteral("#ADD8E6") : palette().color(QPalette::ToolTipBase).name();
    for (QWidget* combo : std::initializer_list<QWidget*>{CBTipoCliente, CBSubAge, CBQualita, CBZona})
        combo->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(colour));
    if (editing) {
        CodCli->setFocus();
    } else {
        // Pickers open again only by ticking their box in the next edit.
        for (auto& pair : hourPickers)
            for (QTimeEdit* picker : pair)
                picker->setEnabled(false);
    }
}

void TClienti::pointNavigators(db::Dataset* dataset)
{
    DBNEdit->setDataset(dataset);
    DBNScroll->setDataset(dataset);
}

void TClienti::focusMoved(QWidget* old, QWidget* now)
{
    // focusChanged reports the whole application, so focus that lands outside this dialog is
    // ignored.
    if (!now || !isAncestorOf(now))
        return;
    // A detail grid that holds the focus takes the navigators first; otherwise the parents of the
    // focused widget are searched up to the dialog for a client control.
    for (widgets::DbGrid* grid : detailGrids_) {
        if (grid == now || grid->isAncestorOf(now)) {
            pointNavigators(grid->dataset());
            return;
        }
    }
    for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
        if (clientControls_.contains(w)) {
            pointNavigators(&tb_Clienti);
            return;
        }
    }
    // Leaving the grids of codes, contacts, attachments or transport gives the navigators back to the client.
    for (widgets::DbGrid* grid : detailGrids_) {
        // Grid_Dest is left out, so focus leaving the destinations grid for a neutral widget keeps
        // the navigators on DestCliente.
        if (grid != Grid_Dest && old && (grid == old || grid->isAncestorOf(old))) {
            pointNavigators(&tb_Clienti);
            return;
        }
    }
}

// While a code, destination or transport row is in edit the tab goes back to currentPage_. Signals
// are blocked and changingPage_ is set so the reset does not run this again.
void TClienti::pageChanging(int index)
{
    if (changingPage_)
        return;
    if (ClienteDitta.isEditing() || DestCliente.isEditing() || ClienteTraspOrd.isEditing()) {
        const QSignalBlocker block(PC_Dati);
        changingPage_ = true;
        PC_Dati->setCurrentIndex(currentPage_);
        changingPage_ = false;
        return;
    }
    currentPage_ = index;
}

bool TClienti::anyTableEditing() const
{
    // The lookup lists are not checked; only these six datasets can be edited here.
    for (const db::Dataset* d : {&tb_Clienti, &DestCliente, &ClienteDitta, &ClienteTraspOrd, &Rubrica, &AllegatiCliente}) {
        if (d->isEditing())
            return true;
    }
    return false;
}

bool TClienti::refuseWhileEditing()
{
    // A detail row being edited counts too: moving or reading the client again would save it unasked.
    if (!anyTableEditing())
        return false;
    dm_.messages().warning(this, kTerminare);
    return true;
}

// True when mayClose, given the same six datasets as anyTableEditing, returns false.
bool TClienti::refuseClose()
{
    // A detail row being edited would be lost as well.
    return !mayClose(dm_, this, {&tb_Clienti, &DestCliente, &ClienteDitta, &ClienteTraspOrd, &Rubrica, &AllegatiCliente});
}

void TClienti::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The reminder shows once per opening, when the window first becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !reminderShown_) {
        // Set before the reminder is shown, so the activation changes it causes cannot show it a
        // second time.
        reminderShown_ = true;
        shell::showReminder(shell::reminders::anagClienti(), dm_, this);
    }
}

void TClienti::closeEvent(QCloseEvent* event)
{
    // The close button and reject, reached by Escape, both go through refuseClose.
    if (refuseClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TClienti::reject()
{
    if (refuseClose())
        return;
    QDialog::reject();
}

void TClienti::SvuotaAppo_Cli_Ordinato()
{
    // Deletes every row of Appo_Cli_Ordinato, with no filter.
    dm_.cnTarsello().exec(QStringLiteral("DELETE FROM Appo_Cli_Ordinato"));
}

void TClienti::setStampaTag(int tag, bool activeClients)
{
    // The tag is what vStampaTag returns afterwards.
    vStampaTag_ = tag;
    activeClients_ = activeClients;
}

ClientWindowView* openClientWindow(app::TDM_Tarsello& dm)
{
    // Asks the window registry for the TClienti instance; the cast gives null if that instance is
    // not a ClientWindowView.
    return dynamic_cast<ClientWindowView*>(dm.windows().instance(QStringLiteral("TClienti")));
}

} // namespace masterdata
