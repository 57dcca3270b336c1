/*
 * Provides a guide window of first steps with a do-not-show-again marker, and the dialog that
 * checks and plans client visits. The dialog shows either the clients with visits due in a period
 * (QryVisite, whose last-visit date may be corrected and written back to Cliente) or the visit
 * situation as of today (Qry_SituazVisite, read only). openRows checks the period, rebinds and
 * opens one of them, and showRows switches the grid's columns, the navigator and the appointment
 * detail AppuntamCli to it. Maps, printing and the client agenda start from the current rows.
 */
#include "visits/CheckVisiteU.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "db/Errors.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Messages.h"
#include "shell/WebMap.h"
#include "visits/AgendaCliU.h"
#include "visits/FilterLists.h"
#include "visits/VisitAnalysis.h"
#include "visits/VisitCheckReports.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtGui/QCursor>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace visits {

namespace {

const QString kDueListName = QStringLiteral("DSQryVisite");

// Collects the first column of each row of sql in query order, skipping empty values; the callback
// returns true to keep iterating.
QStringList column(db::Database& db, const QString& sql)
{
    QStringList out;
    db.forEach(sql, {}, [&](const db::Statement& st) {
        const QString v = st.value(0).toString();
        if (!v.isEmpty())
            out << v;
        return true;
    });
    return out;
}

} // namespace

// Built once and shared: the guide passes it to its base class, and changeEvent checks its file to
// decide whether to offer the guide.
const shell::Marker& TGuida_checkVisite::marker()
{
    static const shell::Marker m{QStringLiteral("VGuidaCheck.txt"),
                                 QStringLiteral("Ok Non visualizzo più la richiesta di vedere la guida...")};
    return m;
}

TGuida_checkVisite::TGuida_checkVisite(app::TDM_Tarsello& dm, QWidget* owner)
    : shell::GuideWindow(marker(), QStringLiteral("Guida Check visite ...."),
                         {QStringLiteral("Ecco una breve guida dei primi passi per geolocalizzare i propri clienti ...."),
                          QStringLiteral("1) scegliere i criteri (Periodo - Zona - ecc ) con cui estrarre l'elenco dei clienti da "
                                         "geolocalizzare."),
                          QStringLiteral("2) Premere il bottone \"Genera Elenco Clienti\"."),
                          QStringLiteral("3) Premere il bottone \"Mappa giro visite\" per geolocalizzare i clienti selezionati sulla "
                                         "mappa."),
                          QStringLiteral("4) Premere il bottone \"Mappa situazione visite\" per vedere, oltre alla posizione, le "
                                         "visite in ritardo, segnate con colori diversi secondo il ritardo rispetto alla data "
                                         "concordata.")},
                         true, dm, owner)
{
    setObjectName(QStringLiteral("Guida_checkVisite"));
}

// All three datasets use the one connection of dm; AppuntamCli gets its query here but is opened
// only once it has a master, in showRows.
TCheckVisite::TCheckVisite(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), QryVisite(dm.cnTarsello()), Qry_SituazVisite(dm.cnTarsello()), AppuntamCli(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("CheckVisite"));
    setWindowTitle(QStringLiteral("Check e programmazione Visite Clienti"));
    QryVisite.setObjectName(QStringLiteral("QryVisite"));
    Qry_SituazVisite.setObjectName(QStringLiteral("Qry_SituazVisite"));
    AppuntamCli.setObjectName(QStringLiteral("AppuntamCli"));

    auto* layout = new QVBoxLayout(this);
    // "(Modifica)" while the last visit of a client of the list is corrected.
    Pan_Titolo = masterdata::makeTitlePanel(QryVisite, QStringLiteral("Check e programmazione Visite Clienti"), this);
    layout->addWidget(Pan_Titolo);
    auto* filters = new QWidget(this);
    buildFilters(filters);
    layout->addWidget(filters);

    // "Modifica", "Conferma" and "Annulla" on the left: the guide stands at the top right of the screen.
    auto* searchRow = new QHBoxLayout;
    Nav_Visite = new widgets::DbNavigator(this);
    Nav_Visite->setObjectName(QStringLiteral("Nav_Visite"));
    // Only edit, post and cancel: rows of the list are corrected here, never added or deleted.
    Nav_Visite->setButtons({widgets::DbNavigator::Edit, widgets::DbNavigator::Post, widgets::DbNavigator::Cancel});
    Nav_Visite->setMasterDataHints();
    Nav_Visite->setMessages(&dm_.messages());
    searchRow->addWidget(Nav_Visite);
    searchRow->addSpacing(fontMetrics().averageCharWidth() * 4);
    searchRow->addWidget(new QLabel(QStringLiteral("Posizionamento rapido "), this));
    Edt_Posiziona = new QLineEdit(this);
    Edt_Posiziona->setObjectName(QStringLiteral("Edt_Posiziona"));
    searchRow->addWidget(Edt_Posiziona, 1);
    layout->addLayout(searchRow);

    // Column widths are counted in average character widths, so 12 * ch holds about twelve
    // characters in the current font.
    const int ch = fontMetrics().averageCharWidth();
    Grid_Visite = new widgets::DbGrid(this);
    Grid_Visite->setObjectName(QStringLiteral("Grid_Visite"));
    layout->addWidget(Grid_Visite, 3);

    Grid_Appuntamenti = new widgets::DbGrid(this);
    Grid_Appuntamenti->setObjectName(QStringLiteral("Grid_Appuntamenti"));
    // mid(11, 5) keeps the time of an ISO date-time text: in yyyy-MM-ddTHH:mm:ss, characters 11 to
    // 15 are HH:mm.
    Grid_Appuntamenti->setColumns({{.field = QStringLiteral("DataApp"), .title = QStringLiteral("Data"), .width = 12 * ch, .readOnly = true},
                                   {.field = QStringLiteral("OraApp"), .title = QStringLiteral("Ora"), .width = 8 * ch, .readOnly = true,
                                    .format = [](const QVariant& v) -> QString { return v.toString().mid(11, 5); }},
                                   {.field = QStringLiteral("NoteApp"), .title = QStringLiteral("Note"), .width = 50 * ch, .readOnly = true},
                                   {.field = QStringLiteral("Esito"), .title = QStringLiteral("Esito"), .width = 6 * ch,
                                    .kind = widgets::GridColumn::Kind::CheckBox, .readOnly = true}});
    // :IdCli is filled from the current row of the master set in showRows; the newest appointments
    // come first.
    AppuntamCli.setQuery(QStringLiteral("SELECT IdCli, DataApp, OraApp, NoteApp, Esito FROM AppuntamCli WHERE IdCli = :IdCli "
                                        "ORDER BY IdCli, DataApp DESC"));
    Grid_Appuntamenti->setDataset(&AppuntamCli);
    auto* appointments = new QVBoxLayout;
    appointments->addWidget(new QLabel(QStringLiteral("Agenda Appuntamenti Extra"), this));
    appointments->addWidget(Grid_Appuntamenti, 1);
    layout->addLayout(appointments, 1);

    // Hidden except while openMap opens a map window.
    Pan_Caricamento = new QLabel(QStringLiteral("Dati mappa in caricamento ....\nAttendere ...."), this);
    Pan_Caricamento->setObjectName(QStringLiteral("Pan_Caricamento"));
    Pan_Caricamento->setAlignment(Qt::AlignCenter);
    Pan_Caricamento->setVisible(false);
    layout->addWidget(Pan_Caricamento);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(b);
        return b;
    };
    // Added in call order, left to right; the stretch before Esci holds that button at the right
    // edge.
    Button4 = button("Button4", QStringLiteral("Genera elenco\nclienti"));
    btn_Mappa_Giro = button("btn_Mappa_Giro", QStringLiteral("Mappa giro visite"));
    Button3 = button("Button3", QStringLiteral("Mappa situazione\nvisite"));
    Button1 = button("Button1", QStringLiteral("Stampa giro\nvisite"));
    Btn_Mappa = button("Btn_Mappa", QStringLiteral("Visualizza mappa\nCliente corrente"));
    btn_gestVisite = button("btn_gestVisite", QStringLiteral("Gestione\nAppuntamenti"));
    buttons->addStretch(1);
    btn_Esci = button("btn_Esci", QStringLiteral("Esci"));
    layout->addLayout(buttons);

    // A last visit that is not a date changes nothing: the client would drop out of the planning.
    QryVisite.beforePost = [this](db::Dataset& d) {
        // The refusal text comes from lastVisitRefusal on the entered date; after the warning,
        // throwing db::Abort breaks out of the post.
        if (const QString refusal = lastVisitRefusal(d.field(QStringLiteral("UltimaVisita")).asDate()); !refusal.isEmpty()) {
            dm_.messages().warning(this, refusal);
            throw db::Abort();
        }
    };
    // The client id is read before requery, since after reloading the current row may differ;
    // correctLastVisit applies the corrected date, the list is reloaded so due dates reflect it,
    // and locate puts the cursor back on the same client.
    QryVisite.afterPost = [this](db::Dataset& d) {
        dm_.messages().warning(this, QStringLiteral("Data ultima visita aggiornata"));
        const qint64 id = d.field(QStringLiteral("IdCliente")).asInteger();
        correctLastVisit(dm_.cnTarsello(), id, d.field(QStringLiteral("UltimaVisita")).asDate());
        d.requery();
        d.locate(QStringLiteral("IdCliente"), id);
    };
    connect(Button4, &QPushButton::clicked, this, &TCheckVisite::generaElenco);
    connect(btn_Mappa_Giro, &QPushButton::clicked, this, &TCheckVisite::mappaGiro);
    connect(Button3, &QPushButton::clicked, this, &TCheckVisite::mappaSituazione);
    // A popup at the pointer picks the layout: the cards entry passes true to stampa, the table
    // entry false.
    connect(Button1, &QPushButton::clicked, this, [this] {
        QMenu menu(this);
        menu.addAction(QStringLiteral(" Stampa a schede"), this, [this] { stampa(true); });
        menu.addAction(QStringLiteral("Stampa tabulare"), this, [this] { stampa(false); });
        menu.exec(QCursor::pos());
    });
    connect(Btn_Mappa, &QPushButton::clicked, this, &TCheckVisite::mappaCliente);
    connect(btn_gestVisite, &QPushButton::clicked, this, &TCheckVisite::gestioneAppuntamenti);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires only on typing, not on programmatic changes; it searches whichever dataset
    // the grid shows, matching the start of RagioneSociale regardless of case, and an emptied
    // field leaves the cursor where it is.
    connect(Edt_Posiziona, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (db::Dataset* rows = Grid_Visite->dataset(); rows && !text.isEmpty())
            rows->locate(QStringLiteral("RagioneSociale"), text, {.caseInsensitive = true, .partialKey = true});
    });

    // Stays disabled until showRows finds an open dataset with rows.
    btn_gestVisite->setEnabled(false);
    fillLists();
    const int year = dm_.clock().today().year();
    // The start is a fixed date, while the end follows the current year of dm_'s clock.
    DT_Ini->setDate(QDate(2015, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    // Sets up the list layout before any query: QryVisite is not open yet, so AppuntamCli stays
    // closed and the agenda button disabled until a list is loaded.
    showRows(QryVisite, false);
    resize(1200, 700);
}

TCheckVisite::~TCheckVisite() = default;

void TCheckVisite::buildFilters(QWidget* box)
{
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    DT_Ini = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(), box);
    DT_Fin = widgets::makeDateEdit(QStringLiteral("DT_Fin"), QDate(), box);
    CB_Zona = listBox("CB_Zona", box, 14);
    CB_QualCli = listBox("CB_QualCli", box, 16);
    CB_Tipologia = listBox("CB_Tipologia", box, 15);
    CB_SubAgente = listBox("CB_SubAgente", box, 20);
    CBProvincia = listBox("CBProvincia", box, 3);
    CB_OrdStampa = listBox("CB_OrdStampa", box, 15);
    // Only these two texts; currentOrder maps Percorso and treats anything else as RagioneSociale.
    CB_OrdStampa->addItems({QStringLiteral("Ragione Sociale"), QStringLiteral("Percorso")});
    const auto label = [box](const char* text) { return new QLabel(QString::fromUtf8(text), box); };
    grid->addWidget(label("Dal :"), 0, 0, Qt::AlignRight);
    grid->addWidget(DT_Ini, 0, 1);
    grid->addWidget(label("Al :"), 0, 2, Qt::AlignRight);
    grid->addWidget(DT_Fin, 0, 3);
    grid->addWidget(label("Ordinamento stampa per ..."), 0, 4, Qt::AlignRight);
    grid->addWidget(CB_OrdStampa, 0, 5);
    grid->addWidget(label("Zona"), 1, 0, Qt::AlignRight);
    grid->addWidget(CB_Zona, 1, 1);
    grid->addWidget(label("Qualità Cliente"), 1, 2, Qt::AlignRight);
    grid->addWidget(CB_QualCli, 1, 3);
    grid->addWidget(label("Tipologia Cliente"), 1, 4, Qt::AlignRight);
    grid->addWidget(CB_Tipologia, 1, 5);
    grid->addWidget(label("SubAgente"), 2, 0, Qt::AlignRight);
    grid->addWidget(CB_SubAgente, 2, 1);
    grid->addWidget(label("Provincia"), 2, 2, Qt::AlignRight);
    grid->addWidget(CBProvincia, 2, 3);
    grid->setColumnStretch(6, 1);
}

void TCheckVisite::fillLists()
{
    db::Database& db = dm_.cnTarsello();
    fill(CB_Zona, zoneList(db));
    fill(CB_QualCli, column(db, QStringLiteral("SELECT DesQualita FROM Qual_Cli ORDER BY DesQualita")));
    fill(CB_Tipologia, column(db, QStringLiteral("SELECT DesTipoCliente FROM TipoCliente ORDER BY DesTipoCliente")));
    fill(CB_SubAgente, column(db, QStringLiteral("SELECT SubAgente FROM SubRivova ORDER BY SubAgente")));
    fill(CBProvincia, column(db, QStringLiteral("SELECT DISTINCT Prov FROM Cliente ORDER BY Prov")));
}

// Quality and client type go as ids looked up from the shown descriptions on each call; zone,
// sub-agent and province go as text.
VisitFilters TCheckVisite::currentFilters()
{
    db::Database& db = dm_.cnTarsello();
    return {CB_Zona->currentText(), qualityId(db, CB_QualCli->currentText()), clientTypeId(db, CB_Tipologia->currentText()),
            CB_SubAgente->currentText(), CBProvincia->currentText()};
}

VisitOrder TCheckVisite::currentOrder() const
{
    return CB_OrdStampa->currentText() == QStringLiteral("Percorso") ? VisitOrder::Percorso : VisitOrder::RagioneSociale;
}

// Switches the grid between two layouts: the situation layout is read only and detaches and
// disables the navigator, while the list layout keeps UltimaVisita as its single editable column,
// the one the navigator edits.
void TCheckVisite::showRows(db::Dataset& rows, bool situation)
{
    showsSituation_ = situation;
    const int ch = fontMetrics().averageCharWidth();
    const auto col = [](const char* field, const char* title, int width) {
        return widgets::GridColumn{.field = QString::fromUtf8(field), .title = QString::fromUtf8(title), .width = width, .readOnly = true};
    };
    const auto dateCol = [ch](const char* field, const char* title, bool readOnly) {
        return widgets::GridColumn{.field = QString::fromUtf8(field), .title = QString::fromUtf8(title), .width = 11 * ch,
                                   .kind = widgets::GridColumn::Kind::Date, .readOnly = readOnly};
    };
    std::vector<widgets::GridColumn> columns{col("RagioneSociale", "Cliente", 30 * ch), col("Freq_visite", "Freq. (gg)", 8 * ch)};
    if (situation) {
        columns.push_back(dateCol("UltimaVisita", "Ultima Visita", true));
        columns.push_back(dateCol("ProxVisita", "Visita Sched.", true));
        columns.push_back(col("ggPassati", "gg Ritardo", 8 * ch));
        columns.push_back(col("Località", "Località", 16 * ch));
        columns.push_back(col("Tel", "Tel", 12 * ch));
        columns.push_back(col("Cell", "Cell", 12 * ch));
        columns.push_back(col("EMail", "EMail", 20 * ch));
    } else {
        columns.push_back(dateCol("UltimaVisita", "Ultima Visita", false));
        columns.push_back(col("Zona", "Zona", 10 * ch));
        columns.push_back(dateCol("ProxVisita", "Visita Sched.", true));
        columns.push_back(col("Tel", "Tel", 12 * ch));
        columns.push_back(col("Cell", "Cell", 12 * ch));
        columns.push_back(col("Note", "Note", 20 * ch));
        columns.push_back(col("DesQualita", "Qualità", 12 * ch));
        columns.push_back(col("SubAgente", "SubAgente", 14 * ch));
        columns.push_back(col("Contatto", "Referente", 16 * ch));
    }
    // The grid is detached while its columns are replaced and reattached afterwards, so columns
    // and dataset change together.
    Grid_Visite->setDataset(nullptr);
    Grid_Visite->setColumns(std::move(columns));
    Grid_Visite->setDataset(&rows);
    Nav_Visite->setDataset(situation ? nullptr : &rows);
    Nav_Visite->setEnabled(!situation);
    // The appointment detail is closed, rebound to follow rows (IdCliente of the current row fills
    // IdCli), and opened only if rows is open, since a closed master gives no key.
    AppuntamCli.close();
    AppuntamCli.setMaster(&rows, {QStringLiteral("IdCliente")}, {QStringLiteral("IdCli")});
    if (rows.isActive())
        AppuntamCli.open();
    btn_gestVisite->setEnabled(rows.isActive() && !rows.isEmpty());
}

// A failed connection check still shows the list layout over QryVisite as it stands and returns
// false, so no map opens.
bool TCheckVisite::openDueClients(bool checkConnection, VisitQueryUse use)
{
    if (checkConnection && !shell::ConnessioneInternetPresente(this, dm_.platform())) {
        showRows(QryVisite, false);
        return false;
    }
    return openRows(QryVisite, false, QStringLiteral("Nessun cliente ha visite programmate nel periodo."), [&] {
        // The query is built inside openRows, only after the period has passed its check.
        return dueClientsQuery(DT_Ini->date(), DT_Fin->date(), currentFilters(), currentOrder(), use);
    });
}

bool TCheckVisite::openSituation()
{
    if (!shell::ConnessioneInternetPresente(this, dm_.platform()))
        return false;
    // The situation is computed against today, yet openRows still refuses it when the period
    // controls are refused.
    return openRows(Qry_SituazVisite, true, QStringLiteral("Nessuna situazione visite cliente visualizzabile."),
                    [&] { return situationQuery(dm_.clock().today(), currentFilters(), currentOrder()); });
}

// The query is built before anything is closed, so a throw there leaves the grid as it was; the
// detail is closed before its master. Only the list gets Cliente, keyed on IdCliente, as update
// table for its edits. An empty result is still shown, then warned about, and returns false so
// maps and print stop.
bool TCheckVisite::openRows(db::Dataset& rows, bool situation, const QString& emptyMessage, const std::function<BoundQuery()>& query)
{
    if (const QString refusal = periodRefusal(DT_Ini->date(), DT_Fin->date()); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    try {
        const BoundQuery q = query();
        AppuntamCli.close();
        rows.close();
        rows.setQuery(q.sql, q.params);
        if (!situation)
            rows.setUpdateTable(QStringLiteral("Cliente"), {QStringLiteral("IdCliente")});
        rows.open();
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
        return false;
    }
    showRows(rows, situation);
    if (rows.isEmpty()) {
        dm_.messages().warning(this, emptyMessage);
        return false;
    }
    return true;
}

bool TCheckVisite::generaElenco()
{
    return openDueClients(true);
}

void TCheckVisite::openMap(const QString& className, int rows)
{
    // Large row counts ask first, as mapNeedsQuestion decides; declining opens nothing.
    if (mapNeedsQuestion(rows) && !dm_.messages().question(this, mapQuestion(rows)))
        return;
    // The loading label is visible only for the duration of the open call.
    Pan_Caricamento->setVisible(true);
    dm_.windows().open(className, this, dm_);
    Pan_Caricamento->setVisible(false);
}

void TCheckVisite::mappaGiro()
{
    // The map gets the row count of the list just reloaded.
    if (openDueClients(true))
        openMap(QStringLiteral("TMappa_GiroVisite"), QryVisite.recordCount());
}

void TCheckVisite::mappaSituazione()
{
    if (openSituation())
        openMap(QStringLiteral("TMappa_SituazVisite"), Qry_SituazVisite.recordCount());
}

void TCheckVisite::mappaCliente()
{
    // Works on whichever dataset the grid shows; without a connection or an open dataset it
    // returns silently, while an empty set or a blank address gets a warning.
    db::Dataset* rows = Grid_Visite->dataset();
    if (!shell::ConnessioneInternetPresente(this, dm_.platform()) || !rows || !rows->isActive())
        return;
    if (rows->isEmpty() || rows->field(QStringLiteral("Indirizzo")).asString().trimmed().isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Indirizzo non valido."));
        return;
    }
    shell::ApriMappaWeb(this, dm_.platform(), dm_.paths(),
                        clientMapWords(rows->field(QStringLiteral("Indirizzo")).asString(), rows->field(QStringLiteral("Località")).asString(),
                                       rows->field(QStringLiteral("Prov")).asString(), rows->field(QStringLiteral("Naz")).asString()));
}

void TCheckVisite::gestioneAppuntamenti()
{
    db::Dataset* rows = Grid_Visite->dataset();
    if (!rows || rows->isEmpty())
        return;
    // Id and name are read before the agenda opens; the callback sets the client only if the
    // window is a TAgendaCli.
    const qint64 id = rows->field(QStringLiteral("IdCliente")).asInteger();
    const QString name = rows->field(QStringLiteral("RagioneSociale")).asString();
    dm_.windows().open(QStringLiteral("TAgendaCli1"), this, dm_, app::Placement::Default, [id, name](QDialog& window) {
        if (auto* agenda = qobject_cast<TAgendaCli*>(&window))
            agenda->setClient(id, name);
    });
    // Reopened after the agenda call, so the detail reloads the current client's appointments.
    AppuntamCli.close();
    AppuntamCli.open();
}

bool TCheckVisite::stampa(bool cards)
{
    // Reloads the list for printing without the connection check, which only the maps need; a
    // refusal or an empty list stops the print.
    if (!openDueClients(false, VisitQueryUse::Print))
        return false;
    const QDate from = DT_Ini->date();
    const QDate to = DT_Fin->date();
    try {
        // The same due query is rebuilt to feed visitCheckRows together with the period; the
        // report then reads the rows the slot now holds.
        const BoundQuery due = dueClientsQuery(from, to, currentFilters(), currentOrder(), VisitQueryUse::Print);
        reports::Report& report = rep_Visite.fresh(visitCheckRows(dm_.cnTarsello(), due, from, to));
        const QString title = visitPrintTitle(from, to, CB_Zona->currentText());
        if (cards)
            declareVisitCards(report, *rep_Visite.rows(), title);
        else
            declareVisitTable(report, *rep_Visite.rows(), title);
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
        return false;
    }
    // The preview runs only when the report was built without an error.
    rep_Visite.preview(dm_.platform(), this);
    return true;
}

// Closing (Esc, the close box, "Esci") is refused while a last visit is corrected; the guide closes with
// the window.
void TCheckVisite::done(int result)
{
    if (!masterdata::mayClose(dm_, this, {&QryVisite}))
        return;
    if (guida)
        guida->close();
    QDialog::done(result);
}

void TCheckVisite::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // opened_ makes the list load only on the first show, not each time the window is shown again.
    if (opened_)
        return;
    // Opening: the list of the period.
    opened_ = true;
    generaElenco();
}

// Once the screen stands on the screen and is active, the guide opens over it, unless the user asked not
// to see it again: opened before, it would go under the screen as the screen came up.
void TCheckVisite::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || guideOffered_)
        return;
    // Set before the marker check, so the guide is offered at most once per window, even when it
    // is not opened.
    guideOffered_ = true;
    if (dm_.paths().markerExists(TGuida_checkVisite::marker().file))
        return;
    // guida stays null when the window opened is not a TGuida_checkVisite.
    guida = qobject_cast<TGuida_checkVisite*>(dm_.windows().openModeless(QStringLiteral("TGuida_checkVisite"), this, dm_));
}

} // namespace visits
