/*
 * Builds the client agenda dialog and binds its widgets to seven datasets that all use the
 * connection from cnTarsello: visits, appointments, the persons and topics of each visit, the
 * topic table, the client's contacts and the visit history. The protected constructor configures
 * the datasets and their master-detail links, builds the three tab pages, wires the events and
 * then calls setClient with client 0. setClient closes every dataset, reopens them through
 * openTables and then calls FormActivate. Mode decides which pages, buttons and history columns
 * are shown.
 */
#include "visits/AgendaCliU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientWindowView.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "visits/AgendaRules.h"
#include "visits/DbTime.h"
#include "visits/VisitsHelp.h"
#include "visits/HintGrid.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbGrid.h"
#include "widgets/DbMemo.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbRadioGroup.h"
#include "widgets/FieldLink.h"
#include "widgets/FormGrid.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace visits {

namespace {

// Maximum number of characters the edit line of the project box accepts.
constexpr int kProjectLength = 60;

// Creates a button owned by parent and gives it an object name converted from UTF-8, so each
// button carries the same name as its member.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

} // namespace

// Delegates to the Full mode constructor, which has already opened every dataset for client 0, and
// then switches to the client window's current client when there is one.
TAgendaCli::TAgendaCli(app::TDM_Tarsello& dm, QWidget* owner) : TAgendaCli(dm, owner, Mode::Full)
{
    // The client window opens the agenda for its current client.
    if (masterdata::ClientWindowView* clients = masterdata::openClientWindow(dm_)) {
        db::Dataset& client = clients->currentClient();
        // A null window, or a client dataset that is inactive or empty, leaves the agenda on
        // client 0 with an empty name.
        if (client.isActive() && !client.isEmpty())
            setClient(client.field(QStringLiteral("IdCliente")).asInteger(), client.field(QStringLiteral("RagioneSociale")).asString());
    }
}

// The datasets are configured before build(), because build binds widgets to them. wireEvents runs
// after build, because it connects widgets that build creates.
TAgendaCli::TAgendaCli(app::TDM_Tarsello& dm, QWidget* owner, Mode mode)
    : QDialog(owner), tb_AgendaCli(dm.cnTarsello()), tb_AppuntamCli(dm.cnTarsello()), tb_Interlocutori(dm.cnTarsello()),
      tb_CliEleArgomenti(dm.cnTarsello()), tb_TabArgomenti(dm.cnTarsello()), qry_Rubrica(dm.cnTarsello()),
      qry_Storico(dm.cnTarsello()), dm_(dm), mode_(mode)
{
    setObjectName(mode == Mode::Full ? QStringLiteral("AgendaCli") : QStringLiteral("AgendaCli1"));
    tb_AgendaCli.setObjectName(QStringLiteral("tb_AgendaCli"));
    tb_AppuntamCli.setObjectName(QStringLiteral("tb_AppuntamCli"));
    tb_Interlocutori.setObjectName(QStringLiteral("tb_Interlocutori"));
    tb_CliEleArgomenti.setObjectName(QStringLiteral("tb_CliEleArgomenti"));
    // The topic table is sorted by description and serves as the lookup source for the DesArg
    // field of the topic rows.
    tb_TabArgomenti.setQuery(QStringLiteral("SELECT CodArg, DesArg FROM TabArgomenti ORDER BY DesArg"));
    tb_Interlocutori.setTable(QStringLiteral("Interlocutori"), QStringLiteral("PrgInterloc"));
    // Persons are a detail of tb_AgendaCli, linked on IdCli and PrgVisita, so they follow the
    // current visit row.
    tb_Interlocutori.setMaster(&tb_AgendaCli, {QStringLiteral("IdCli"), QStringLiteral("PrgVisita")},
                               {QStringLiteral("IdCli"), QStringLiteral("PrgVisita")});
    // The Interlocutore field shows the Referente column of qry_Rubrica, matched on the row's
    // Referente value.
    tb_Interlocutori.addLookupField(QStringLiteral("Interlocutore"), QStringLiteral("Referente"), &qry_Rubrica,
                                   QStringLiteral("Referente"), QStringLiteral("Referente"));
    tb_CliEleArgomenti.setTable(QStringLiteral("CliEleArgomenti"), QStringLiteral("PrgArg"));
    tb_CliEleArgomenti.setMaster(&tb_AgendaCli, {QStringLiteral("IdCli"), QStringLiteral("PrgVisita")},
                                 {QStringLiteral("IdCli"), QStringLiteral("PrgVisita")});
    // The DesArg field shows the description from tb_TabArgomenti, found by the row's CodArg.
    tb_CliEleArgomenti.addLookupField(QStringLiteral("DesArg"), QStringLiteral("CodArg"), &tb_TabArgomenti,
                                     QStringLiteral("CodArg"), QStringLiteral("DesArg"));
    build();
    wireEvents();
    // In Reduced mode the visit page is hidden, so the navigators start on appointments. Full mode
    // keeps the default part, Visits.
    if (mode_ == Mode::Reduced)
        bindNavigators(Part::Appointments);
    // Opens every dataset with IdCli 0 and runs FormActivate once, before any real client has been
    // chosen.
    setClient(0, {});
    resize(980, 660);
}

TAgendaCli::~TAgendaCli() = default;

TAgendaCli1::TAgendaCli1(app::TDM_Tarsello& dm, QWidget* owner) : TAgendaCli(dm, owner, Mode::Reduced) {}

QString TAgendaCli::title() const
{
    return mode_ == Mode::Full ? QStringLiteral("Rapporti Visite e Gestione Appuntamenti Cliente")
                               : QStringLiteral("Gestione Appuntamenti Cliente");
}

// Lays out, from top to bottom: the title with the two navigators, the read-only client name, the
// three-page tab control and the button row.
void TAgendaCli::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Pan_Titolo = masterdata::makeTitleLabel(this, QStringLiteral("Pan_Titolo"));
    top->addWidget(Pan_Titolo, 1);
    // The navigators are created on tb_AgendaCli. A caption is then registered for each of the
    // four datasets they can be switched to.
    const masterdata::Navigators nav =
        masterdata::makeNavigators(dm_, this, &tb_AgendaCli, QStringLiteral("DBNEdit"), QStringLiteral("DBNScroll"));
    DBNEdit = nav.edit;
    DBNScroll = nav.move;
    DBNEdit->setTableCaption(&tb_AgendaCli, QStringLiteral("Visite"));
    DBNEdit->setTableCaption(&tb_AppuntamCli, QStringLiteral("Appuntamenti"));
    DBNEdit->setTableCaption(&tb_Interlocutori, QStringLiteral("Interlocutori"));
    DBNEdit->setTableCaption(&tb_CliEleArgomenti, QStringLiteral("Argomenti"));
    top->addWidget(DBNEdit);
    top->addWidget(DBNScroll);
    layout->addLayout(top);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Cliente :"), this));
    ed_Cliente = new QLineEdit(this);
    ed_Cliente->setObjectName(QStringLiteral("ed_Cliente"));
    // Display only: the client name is set through setClient and never typed in.
    ed_Cliente->setReadOnly(true);
    ed_Cliente->setFocusPolicy(Qt::NoFocus);
    nameRow->addWidget(ed_Cliente, 1);
    layout->addLayout(nameRow);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Tab_Visite = buildVisitPage();
    Tab_Appuntamenti = buildAppointmentPage();
    Tab_Storico = buildHistoryPage();
    PageControl1->addTab(Tab_Visite, QStringLiteral("Rapporti visite "));
    PageControl1->addTab(Tab_Appuntamenti, QStringLiteral("Gestione Appuntamenti"));
    PageControl1->addTab(Tab_Storico, QStringLiteral("Storico Visite / Contatti"));
    layout->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    btn_Guida = makeButton(this, "btn_Guida", QStringLiteral("Guida"));
    btn_StampaReport = makeButton(this, "btn_StampaReport", QStringLiteral("Stampa e invio report corrente tramite Email"));
    btn_StoricoProgetto =
        makeButton(this, "btn_StoricoProgetto", QStringLiteral("Visualizza storico oggetto/progetto corrente"));
    btn_Esci = makeButton(this, "btn_Esci", QStringLiteral("Esci"));
    buttons->addWidget(btn_Guida);
    buttons->addStretch(1);
    buttons->addWidget(btn_StampaReport);
    buttons->addWidget(btn_StoricoProgetto);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);

    // Hiding tab 0 does not remove it, so the appointment and history pages keep the indexes 1 and
    // 2 in both modes.
    if (mode_ == Mode::Reduced) {
        // The reduced agenda: appointments and history; the visit page stays hidden.
        PageControl1->setTabVisible(0, false);
        PageControl1->setCurrentWidget(Tab_Appuntamenti);
        btn_StoricoProgetto->hide();
    }
    // Records the starting page index (1 in Reduced mode, 0 in Full mode) as the page currently
    // shown.
    shownPage_ = PageControl1->currentIndex();
}

QWidget* TAgendaCli::buildVisitPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    Grp_Visita = new QWidget(page);
    Grp_Visita->setObjectName(QStringLiteral("Grp_Visita"));
    auto* grid = new QGridLayout(Grp_Visita);
    grid->setContentsMargins(0, 0, 0, 0);
    widgets::FormGrid form(grid, 2);
    DataVisita = new widgets::DbDate(Grp_Visita);
    DataVisita->setObjectName(QStringLiteral("DataVisita"));
    DataVisita->bind(&tb_AgendaCli, QStringLiteral("DataVisita"));
    OraVisita = new DbTime(Grp_Visita);
    OraVisita->setObjectName(QStringLiteral("OraVisita"));
    OraVisita->bind(&tb_AgendaCli, QStringLiteral("OraVisita"));
    // The date fits 13 characters and the time fits 7.
    widgets::fitWidthToChars(DataVisita, 13);
    widgets::fitWidthToChars(OraVisita, 7);
    form.add(QStringLiteral("Data visita :"), DataVisita);
    form.add(QStringLiteral("Ora visita :"), OraVisita);
    // The two choices store "P" or "T" in TipoVisita. visitTypeText and historySql treat every
    // value other than "P" as a phone contact.
    TipoVisita = new widgets::DbRadioGroup(QStringLiteral("Tipo visita / contatto"), Grp_Visita);
    TipoVisita->setObjectName(QStringLiteral("TipoVisita"));
    TipoVisita->addChoice(QStringLiteral("Di persona"), QStringLiteral("P"));
    TipoVisita->addChoice(QStringLiteral("Telefono"), QStringLiteral("T"));
    TipoVisita->bind(&tb_AgendaCli, QStringLiteral("TipoVisita"));
    StatoVisita = new widgets::DbRadioGroup(QStringLiteral("Stato visita / contatto"), Grp_Visita);
    StatoVisita->setObjectName(QStringLiteral("StatoVisita"));
    StatoVisita->addChoice(QStringLiteral("Aperto"), QStringLiteral("A"));
    StatoVisita->addChoice(QStringLiteral("Sospeso"), QStringLiteral("S"));
    StatoVisita->addChoice(QStringLiteral("Chiuso"), QStringLiteral("C"));
    StatoVisita->bind(&tb_AgendaCli, QStringLiteral("StatoVisita"));
    form.add(QString(), TipoVisita);
    form.add(QString(), StatoVisita);

    // The project box is a plain combo, not a data-aware widget, so it is tied to the
    // OggettoVisita field through a FieldLink. NoInsert keeps typed text out of the drop-down
    // list. The box stays disabled until the link reports that the field is editable.
    OggettoVisita = new QComboBox(Grp_Visita);
    OggettoVisita->setObjectName(QStringLiteral("OggettoVisita"));
    OggettoVisita->setEditable(true);
    OggettoVisita->setInsertPolicy(QComboBox::NoInsert);
    OggettoVisita->lineEdit()->setMaxLength(kProjectLength);
    OggettoVisita->setEnabled(false);
    // The first callback copies the field value into the edit text. The second enables or disables
    // the box as the field's editability changes.
    projectLink_ = new widgets::FieldLink(
        OggettoVisita,
        [this] {
            // The flag stops the editTextChanged handler below from writing the displayed value
            // back into the field while the value is being shown.
            showingProject_ = true;
            OggettoVisita->setEditText(projectLink_->value().toString());
            showingProject_ = false;
        },
        [this](bool editable) { OggettoVisita->setEnabled(editable); });
    projectLink_->bind(&tb_AgendaCli, QStringLiteral("OggettoVisita"));
    // Text the user types is written to the field. An empty text is written as a null QVariant, so
    // a cleared project is stored as null rather than as an empty string.
    connect(OggettoVisita, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!showingProject_)
            projectLink_->write(text.isEmpty() ? QVariant() : QVariant(text));
    });
    form.add(QStringLiteral("Oggetto / progetto :"), OggettoVisita, 2);

    RapportoVisita = new widgets::DbMemo(Grp_Visita);
    RapportoVisita->setObjectName(QStringLiteral("RapportoVisita"));
    RapportoVisita->bind(&tb_AgendaCli, QStringLiteral("RapportoVisita"));
    form.add(QStringLiteral("Rapporto :"), RapportoVisita, 2);
    layout->addWidget(Grp_Visita, 1);

    // Inner tabs under the visit form: the persons met, with a button for the person card, and the
    // topics discussed.
    PageControl2 = new QTabWidget(page);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto* persons = new QWidget;
    auto* personsLayout = new QHBoxLayout(persons);
    Grid_Interlocutori = hintGrid("Grid_Interlocutori", persons);
    Grid_Interlocutori->setColumns({{.field = QStringLiteral("Interlocutore"), .title = QStringLiteral("Interlocutore"), .width = 320}});
    Grid_Interlocutori->setDataset(&tb_Interlocutori);
    personsLayout->addWidget(Grid_Interlocutori, 1);
    btn_SchedaInterlocutore = makeButton(persons, "btn_SchedaInterlocutore", QStringLiteral("Scheda Interlocutore"));
    personsLayout->addWidget(btn_SchedaInterlocutore, 0, Qt::AlignTop);
    auto* topics = new QWidget;
    auto* topicsLayout = new QHBoxLayout(topics);
    Grid_Argomenti = hintGrid("Grid_Argomenti", topics);
    Grid_Argomenti->setColumns({{.field = QStringLiteral("DesArg"), .title = QStringLiteral("Argomento"), .width = 320}});
    Grid_Argomenti->setDataset(&tb_CliEleArgomenti);
    topicsLayout->addWidget(Grid_Argomenti, 1);
    PageControl2->addTab(persons, QStringLiteral("Interlocutori"));
    PageControl2->addTab(topics, QStringLiteral("Argomenti trattati"));
    // The inner tabs are capped at 12 font line heights, so the visit form, added with stretch 1,
    // takes the remaining height.
    PageControl2->setMaximumHeight(fontMetrics().height() * 12);
    layout->addWidget(PageControl2);
    return page;
}

// Appointment fields sit in a one-column form with stretch 3. A read-only reminder memo sits
// beside them with stretch 2.
QWidget* TAgendaCli::buildAppointmentPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* fields = new QWidget(page);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    widgets::FormGrid form(grid, 1);
    DataApp = new widgets::DbDate(fields);
    DataApp->setObjectName(QStringLiteral("DataApp"));
    DataApp->bind(&tb_AppuntamCli, QStringLiteral("DataApp"));
    widgets::fitWidthToChars(DataApp, 13);
    form.add(QStringLiteral("Data appuntamento :"), DataApp);
    OraApp = new DbTime(fields);
    OraApp->setObjectName(QStringLiteral("OraApp"));
    OraApp->bind(&tb_AppuntamCli, QStringLiteral("OraApp"));
    widgets::fitWidthToChars(OraApp, 7);
    form.add(QStringLiteral("Ora appuntam. :"), OraApp);
    NoteApp = new widgets::DbMemo(fields);
    NoteApp->setObjectName(QStringLiteral("NoteApp"));
    NoteApp->bind(&tb_AppuntamCli, QStringLiteral("NoteApp"));
    form.add(QStringLiteral("Note :"), NoteApp);
    // Esito is the column that openAppointments filters on: only rows with Esito = 0 are listed as
    // coming appointments.
    Esito = new widgets::DbCheck(QStringLiteral("Eseguito"), fields);
    Esito->setObjectName(QStringLiteral("Esito"));
    Esito->bind(&tb_AppuntamCli, QStringLiteral("Esito"));
    form.add(QString(), Esito);
    layout->addWidget(fields, 3);
    Memo_Promemoria = new QPlainTextEdit(page);
    Memo_Promemoria->setObjectName(QStringLiteral("Memo_Promemoria"));
    Memo_Promemoria->setReadOnly(true);
    Memo_Promemoria->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(Memo_Promemoria, 2);
    return page;
}

QWidget* TAgendaCli::buildHistoryPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    Grid_Storico = hintGrid("Grid_Storico", page);
    // The time column shows 5 characters starting at position 11, the HH:mm part of a text
    // timestamp shaped yyyy-MM-ddTHH:mm:ss. A shorter text yields an empty or partial cell.
    std::vector<widgets::GridColumn> columns{{.field = QStringLiteral("DataVisita"), .title = QStringLiteral("Data"), .width = 85},
                                             {.field = QStringLiteral("OraVisita"), .title = QStringLiteral("Ora"), .width = 55,
                                              .format = [](const QVariant& v) -> QString { return v.toString().mid(11, 5); }},
                                             {.field = QStringLiteral("TipoVisitaDes"), .title = QStringLiteral("Tipo Visita"), .width = 80}};
    // Reduced mode inserts a Referente column before the report. Full mode appends the StatoDes
    // column after it. Both names are aliases from historySql.
    if (mode_ == Mode::Reduced)
        columns.push_back({.field = QStringLiteral("Referente"), .title = QStringLiteral("Referente"), .width = 150});
    columns.push_back({.field = QStringLiteral("RapportoVisita"), .title = QStringLiteral("Rapporto (F2 per vista completa)"), .width = 420});
    if (mode_ == Mode::Full)
        columns.push_back({.field = QStringLiteral("StatoDes"), .title = QStringLiteral("Stato"), .width = 70});
    Grid_Storico->setColumns(std::move(columns));
    Grid_Storico->setDataset(&qry_Storico);
    layout->addWidget(Grid_Storico);
    return page;
}

// Closes every dataset, the two detail datasets before their master tb_AgendaCli. It then reopens
// them for the new client and reruns FormActivate.
void TAgendaCli::setClient(qint64 idCli, const QString& name)
{
    idCli_ = idCli;
    clientName_ = name;
    tb_CliEleArgomenti.close();
    tb_Interlocutori.close();
    tb_AgendaCli.close();
    tb_AppuntamCli.close();
    qry_Rubrica.close();
    qry_Storico.close();
    tb_TabArgomenti.close();
    openTables();
    FormActivate();
}

// Opens the two lookup sources before the datasets that look up into them, and opens the master
// tb_AgendaCli before its two details.
void TAgendaCli::openTables()
{
    tb_TabArgomenti.open();
    // Contacts exclude the Referente value 'direzione', the same filter that contactNames uses.
    qry_Rubrica.setQuery(QStringLiteral("SELECT Referente, Tel, Cel1, Cel2, Email FROM Rubrica WHERE IdCli = ? "
                                        "AND Referente <> 'direzione' ORDER BY Referente"),
                         {idCli_});
    qry_Rubrica.open();
    // Visits are sorted oldest first, so last() puts the cursor on the most recent visit, and the
    // details open on that visit. Posted changes go to AgendaCli, keyed on PrgVisita.
    tb_AgendaCli.setQuery(QStringLiteral("SELECT * FROM AgendaCli WHERE IdCli = ? ORDER BY DataVisita, OraVisita, PrgVisita"), {idCli_});
    tb_AgendaCli.setUpdateTable(QStringLiteral("AgendaCli"), {QStringLiteral("PrgVisita")});
    tb_AgendaCli.open();
    tb_AgendaCli.last();
    tb_AppuntamCli.setQuery(QStringLiteral("SELECT * FROM AppuntamCli WHERE IdCli = ? ORDER BY DataApp, OraApp, PrgApp"), {idCli_});
    tb_AppuntamCli.setUpdateTable(QStringLiteral("AppuntamCli"), {QStringLiteral("PrgApp")});
    tb_AppuntamCli.open();
    // Appointments are sorted the same way, so the cursor starts on the latest appointment.
    tb_AppuntamCli.last();
    tb_Interlocutori.open();
    tb_CliEleArgomenti.open();
    // The history query binds the client through the named parameter :IdCli rather than a
    // positional one.
    qry_Storico.setQuery(historySql());
    qry_Storico.setParam(QStringLiteral("IdCli"), idCli_);
    qry_Storico.open();
}

// Closing asks mayClose about pending visit and appointment changes. When it returns false the
// dialog stays open and nothing is cancelled. Otherwise unsaved person and topic edits are
// discarded before the dialog closes.
void TAgendaCli::done(int result)
{
    if (!masterdata::mayClose(dm_, this, {&tb_AgendaCli, &tb_AppuntamCli}))
        return;
    tb_CliEleArgomenti.cancel();
    tb_Interlocutori.cancel();
    QDialog::done(result);
}

} // namespace visits
