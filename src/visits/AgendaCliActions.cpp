/*
 * Implements TAgendaCli's behaviour over four tables: visits, appointments, persons and topics.
 * wireEvents connects the buttons, the tabs and the focus changes, and installs the datasets'
 * callbacks that fill defaults, refuse or confirm saves and deletes, and refresh the dependent
 * lists. bindNavigators points both navigators at the part that has focus. followStates, run after
 * every state change, enables and disables the panels so that one level is edited at a time. The
 * page handlers refuse to leave a page while it is being edited. Activation re-reads the lists,
 * and the print actions build the visit card or the project history into a report and preview it.
 */
#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "masterdata/ClientWindowView.h"
#include "platform/Help.h"
#include "visits/AgendaCliU.h"
#include "visits/AgendaRules.h"
#include "visits/VisitReports.h"
#include "visits/VisitsHelp.h"
#include "widgets/DbDate.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace visits {

namespace {

const QString kCancelled = QStringLiteral("Operazione annullata");
const QString kFinishFirst = QStringLiteral("Terminare prima le modifiche.");
const QString kNoReport = QStringLiteral("Nessun report da stampare/inviare.");
const QString kNoVisit = QStringLiteral("Mancano i dati della Visita da registrare.");
const QString kProjectEditing = QStringLiteral("QComboBox:enabled { background-color: #ADD8E6; }");

} // namespace

// The message is only shown with a question icon; no answer is read from it.
void TAgendaCli::showCheck(const QString& text)
{
    platform::Message m;
    m.icon = platform::MessageIcon::Question;
    m.text = text;
    dm_.messages().show(this, m);
}

// A refusal is not silent: it tells the user "Operazione annullata" before returning false, so
// callers only need to stop.
bool TAgendaCli::confirmOrCancel(const QString& question)
{
    if (dm_.messages().question(this, question))
        return true;
    dm_.messages().standardError(this, kCancelled);
    return false;
}

bool TAgendaCli::editingVisitOrAppointment() const
{
    return tb_AgendaCli.isEditing() || tb_AppuntamCli.isEditing();
}

void TAgendaCli::wireEvents()
{
    connect(btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpAgenda); });
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_StampaReport, &QPushButton::clicked, this, &TAgendaCli::stampaReport);
    connect(btn_StoricoProgetto, &QPushButton::clicked, this, &TAgendaCli::storicoProgetto);
    connect(btn_SchedaInterlocutore, &QPushButton::clicked, this, &TAgendaCli::showPersonCard);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TAgendaCli::pageChanging);
    // F2 on the history shows the whole report of the visit.
    auto* fullReport = new QShortcut(QKeySequence(Qt::Key_F2), Grid_Storico, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut fires only while the history grid has focus. An inactive or empty history does
    // nothing, so there is always a current row to read.
    connect(fullReport, &QShortcut::activated, this, [this] {
        if (!qry_Storico.isActive() || qry_Storico.isEmpty())
            return;
        platform::Message m;
        m.icon = platform::MessageIcon::Information;
        m.title = QStringLiteral("Rapporto del ") + qry_Storico.field(QStringLiteral("DataVisita")).asString();
        m.text = qry_Storico.field(QStringLiteral("RapportoVisita")).asString();
        dm_.messages().show(this, m);
    });
    connect(PageControl2, &QTabWidget::currentChanged, this, &TAgendaCli::innerPageChanging);
    // Focus changes in other windows are ignored. Focus that lands outside the listed areas keeps
    // the last part bound, but it still refreshes the panel states.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this)
            return;
        if (Grp_Visita->isAncestorOf(now))
            bindNavigators(Part::Visits);
        else if (Tab_Appuntamenti->isAncestorOf(now))
            bindNavigators(Part::Appointments);
        else if (now == Grid_Interlocutori || Grid_Interlocutori->isAncestorOf(now))
            bindNavigators(Part::Persons);
        else if (now == Grid_Argomenti || Grid_Argomenti->isAncestorOf(now))
            bindNavigators(Part::Topics);
        else if (now == Grid_Storico || Grid_Storico->isAncestorOf(now))
            bindNavigators(Part::Visits);
        followStates();
    });

    // Without a client nothing can be added; a person or a topic needs a visit.
    DBNEdit->beforeAction = [this](widgets::DbNavigator::Button b) {
        // Only Insert is checked; every other navigator action goes through.
        if (b != widgets::DbNavigator::Insert)
            return true;
        if (idCli_ == 0) {
            showCheck(QStringLiteral("Nessun cliente selezionato."));
            return false;
        }
        // part_ tells which table Insert will add to; persons and topics hang off the current
        // visit, so an empty visit table blocks them.
        if ((part_ == Part::Persons || part_ == Part::Topics) && tb_AgendaCli.isEmpty()) {
            showCheck(kNoVisit);
            return false;
        }
        return true;
    };

    // IdCli is set before the defaults, so the new visit belongs to the shown client whatever the
    // defaults write. The flag tells the defaults whether the window runs in full mode.
    tb_AgendaCli.onNewRecord = [this](db::Dataset& d) {
        d.field(QStringLiteral("IdCli")).setValue(idCli_);
        applyNewVisitDefaults(d, dm_.clock().now(), mode_ == Mode::Full);
    };
    // A check that refuses shows its message and cancels the save; a delete asks first.
    const auto refusing = [this](QString (*check)(db::Dataset&)) {
        return [this, check](db::Dataset& d) {
            if (const QString refusal = check(d); !refusal.isEmpty()) {
                showCheck(refusal);
                throw db::Abort();
            }
        };
    };
    // The question is built from the row being deleted, so the prompt names its date or name.
    const auto confirming = [this](std::function<QString(db::Dataset&)> question) {
        return [this, question](db::Dataset& d) {
            if (!confirmOrCancel(question(d)))
                throw db::Abort();
        };
    };
    tb_AgendaCli.beforePost = refusing(&checkVisitBeforePost);
    tb_AgendaCli.afterPost = [this](db::Dataset&) { afterVisitPosted(); };
    tb_AgendaCli.beforeDelete =
        confirming([](db::Dataset& d) { return confirmDeleteVisit(d.field(QStringLiteral("DataVisita")).asDate()); });
    // After a delete, the projects and the history are re-read so that neither still shows the
    // removed visit.
    tb_AgendaCli.afterDelete = [this](db::Dataset&) {
        refreshProjects();
        qry_Storico.requery();
    };

    tb_AppuntamCli.onNewRecord = [this](db::Dataset& d) {
        d.field(QStringLiteral("IdCli")).setValue(idCli_);
        applyNewAppointmentDefaults(d, dm_.clock().now());
    };
    tb_AppuntamCli.beforePost = refusing(&checkAppointmentBeforePost);
    // The reminder lists the open appointments, so it is rebuilt after each save and delete of an
    // appointment.
    tb_AppuntamCli.afterPost = [this](db::Dataset&) { refreshReminder(); };
    tb_AppuntamCli.beforeDelete =
        confirming([](db::Dataset& d) { return confirmDeleteAppointment(d.field(QStringLiteral("DataApp")).asDate()); });
    tb_AppuntamCli.afterDelete = [this](db::Dataset&) { refreshReminder(); };

    tb_Interlocutori.beforeDelete =
        confirming([](db::Dataset& d) { return confirmDeletePerson(d.field(QStringLiteral("Referente")).asString()); });
    tb_CliEleArgomenti.beforeDelete =
        confirming([](db::Dataset& d) { return confirmDeleteTopic(d.field(QStringLiteral("DesArg")).asString()); });

    // Any state change of the four tables re-runs followStates, so the enabled panels and the
    // caption follow editing as it starts and ends.
    for (db::Dataset* table : {&tb_AgendaCli, &tb_AppuntamCli, &tb_Interlocutori, &tb_CliEleArgomenti})
        connect(table, &db::Dataset::stateChanged, this, &TAgendaCli::followStates);
    connect(&tb_AgendaCli, &db::Dataset::stateChanged, this, [this] {
        // On entering edit, focus goes to the project field when it can take it.
        if (tb_AgendaCli.isEditing() && OggettoVisita->isEnabled())
            OggettoVisita->setFocus();
    });
}

void TAgendaCli::bindNavigators(Part part)
{
    // part_ is stored even when the table does not change, because the Insert check reads it.
    part_ = part;
    db::Dataset* table = &tb_AgendaCli;
    if (part == Part::Appointments)
        table = &tb_AppuntamCli;
    else if (part == Part::Persons)
        table = &tb_Interlocutori;
    else if (part == Part::Topics)
        table = &tb_CliEleArgomenti;
    // The navigators are rebound only when the target differs, so repeated focus changes within
    // one part do nothing.
    if (DBNEdit->dataset() != table) {
        DBNEdit->setDataset(table);
        DBNScroll->setDataset(table);
    }
}

void TAgendaCli::followStates()
{
    const bool visitEditing = tb_AgendaCli.isEditing();
    const bool detailEditing = tb_Interlocutori.isEditing() || tb_CliEleArgomenti.isEditing();
    const bool editing = editingVisitOrAppointment();
    const QString caption = title() + (editing ? QStringLiteral(" (Modifica)") : QStringLiteral(" (Lettura)"));
    setWindowTitle(caption);
    Pan_Titolo->setText(caption);
    // While a visit is being edited, persons and topics are locked; while a person or topic is
    // being edited, the visit group is locked. Only one level is edited at a time.
    Grid_Interlocutori->setEnabled(!visitEditing);
    Grid_Argomenti->setEnabled(!visitEditing);
    btn_SchedaInterlocutore->setEnabled(!visitEditing);
    Grp_Visita->setEnabled(!detailEditing);
    // The project combo is tinted only while a visit is being edited.
    OggettoVisita->setStyleSheet(visitEditing ? kProjectEditing : QString());
    // The history only shows: no editing from there.
    DBNEdit->setEnabled(PageControl1->currentWidget() != Tab_Storico);
}

void TAgendaCli::pageChanging(int index)
{
    // changingPage_ is set while the tab is forced back, so the currentChanged that this emits
    // returns here at once.
    if (changingPage_ || index == shownPage_)
        return;
    // While a visit or an appointment is being edited, the tab snaps back to the page shown
    // before.
    if (editingVisitOrAppointment()) {
        changingPage_ = true;
        PageControl1->setCurrentIndex(shownPage_);
        changingPage_ = false;
        return;
    }
    shownPage_ = index;
    QWidget* page = PageControl1->widget(index);
    if (page == Tab_Visite) {
        bindNavigators(Part::Visits);
        DataVisita->setFocus();
    } else if (page == Tab_Appuntamenti) {
        bindNavigators(Part::Appointments);
        DataApp->setFocus();
    } else {
        bindNavigators(Part::Visits);
        Grid_Storico->setFocus();
    }
    followStates();
}

void TAgendaCli::innerPageChanging(int index)
{
    if (changingPage_ || index == shownInnerPage_)
        return;
    // The inner tabs stay put while a person or a topic is being edited; index 0 is persons and
    // any other index is topics.
    if (tb_Interlocutori.isEditing() || tb_CliEleArgomenti.isEditing()) {
        changingPage_ = true;
        PageControl2->setCurrentIndex(shownInnerPage_);
        changingPage_ = false;
        return;
    }
    shownInnerPage_ = index;
    if (index == 0) {
        bindNavigators(Part::Persons);
        Grid_Interlocutori->setFocus();
    } else {
        bindNavigators(Part::Topics);
        Grid_Argomenti->setFocus();
    }
}

void TAgendaCli::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Coming back from another window reads the lists again (never in the middle of an edit).
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !editingVisitOrAppointment() &&
        !tb_Interlocutori.isEditing() && !tb_CliEleArgomenti.isEditing())
        FormActivate();
}

void TAgendaCli::FormActivate()
{
    // A failing refresh is reported, but the client name and the panel states are still set
    // afterwards.
    try {
        qry_Rubrica.requery();
        qry_Storico.requery();
        refreshProjects();
        refreshReminder();
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
    }
    ed_Cliente->setText(clientName_);
    followStates();
}

// The combo's items as they are now, typed text excluded.
QStringList TAgendaCli::projectChoices() const
{
    QStringList items;
    for (int i = 0; i < OggettoVisita->count(); ++i)
        items << OggettoVisita->itemText(i);
    return items;
}

void TAgendaCli::refreshProjects()
{
    const QString current = OggettoVisita->currentText();
    // showingProject_ is true only while the list is being rebuilt.
    showingProject_ = true;
    OggettoVisita->clear();
    OggettoVisita->addItems(openProjects(dm_.cnTarsello(), idCli_));
    // Clearing the combo loses its text. The text comes back from the current visit's project when
    // a visit is shown, otherwise from what was typed before.
    OggettoVisita->setEditText(tb_AgendaCli.isActive() && !tb_AgendaCli.isEmpty()
                                   ? tb_AgendaCli.field(QStringLiteral("OggettoVisita")).asString()
                                   : current);
    showingProject_ = false;
}

void TAgendaCli::refreshReminder()
{
    const db::QueryResult client = dm_.cnTarsello().query(
        QStringLiteral("SELECT UltimaVisita, Freq_visite FROM Cliente WHERE IdCliente = ?"), {idCli_});
    // Only the first ten characters are parsed, so a value in the yyyy-MM-dd form, with or without
    // a time after it, gives its date; any other text gives an invalid QDate.
    const QDate ultima = QDate::fromString(client.first(QStringLiteral("UltimaVisita")).toString().left(10), Qt::ISODate);
    const QStringList lines =
        agendaReminderLines(ultima, client.first(QStringLiteral("Freq_visite")), openAppointments(dm_.cnTarsello(), idCli_, dm_.clock().today()));
    Memo_Promemoria->setPlainText(lines.join(QLatin1Char('\n')));
}

void TAgendaCli::afterVisitPosted()
{
    // The date is read before any requery, because the requery moves the current record.
    const QDate visitDate = tb_AgendaCli.field(QStringLiteral("DataVisita")).asDate();
    try {
        if (advanceClientVisitDates(dm_.cnTarsello(), idCli_, visitDate)) {
            // The client window shows the new dates, on the same client.
            if (masterdata::ClientWindowView* clients = masterdata::openClientWindow(dm_)) {
                db::Dataset& client = clients->currentClient();
                // The client window's record is re-read only when it is open on a record and not
                // being edited, so an edit in progress there is never lost.
                if (client.isActive() && !client.isEditing())
                    client.requery();
            }
        }
        // The visits in date order, on the client's latest one.
        tb_AgendaCli.requery();
        tb_AgendaCli.last();
        qry_Storico.requery();
        refreshProjects();
        refreshReminder();
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
    }
}

void TAgendaCli::showPersonCard()
{
    if (!tb_Interlocutori.isActive() || tb_Interlocutori.isEmpty())
        return;
    const QString name = tb_Interlocutori.field(QStringLiteral("Referente")).asString();
    QString tel, cel1, cel2, email;
    // The look-up ignores case. A person missing from the address book shows with empty numbers
    // and email.
    if (qry_Rubrica.locate(QStringLiteral("Referente"), name, {.caseInsensitive = true})) {
        tel = qry_Rubrica.field(QStringLiteral("Tel")).asString();
        cel1 = qry_Rubrica.field(QStringLiteral("Cel1")).asString();
        cel2 = qry_Rubrica.field(QStringLiteral("Cel2")).asString();
        email = qry_Rubrica.field(QStringLiteral("Email")).asString();
    }
    platform::Message m;
    m.icon = platform::MessageIcon::Information;
    m.title = QStringLiteral("Scheda Interlocutore");
    m.text = name + QStringLiteral("\r\nTel : ") + tel + QStringLiteral("\r\nCell 1 : ") + cel1 + QStringLiteral("\r\nCell 2 : ") +
             cel2 + QStringLiteral("\r\nEmail : ") + email;
    dm_.messages().show(this, m);
}

reports::Report* TAgendaCli::lastReport() const
{
    return lastReport_;
}

void TAgendaCli::stampaReport()
{
    // Printing is refused while a visit or an appointment is being edited.
    if (editingVisitOrAppointment()) {
        showCheck(kFinishFirst);
        return;
    }
    if (!tb_AgendaCli.isActive() || tb_AgendaCli.isEmpty()) {
        showCheck(kNoReport);
        return;
    }
    const qint64 prg = tb_AgendaCli.field(QStringLiteral("PrgVisita")).asInteger();
    const QString visitDate = tb_AgendaCli.field(QStringLiteral("DataVisita")).asString();
    const QDateTime ora = tb_AgendaCli.field(QStringLiteral("OraVisita")).asDateTime();
    const QString oraText = tb_AgendaCli.field(QStringLiteral("OraVisita")).isNull() ? QString() : ora.toString(QStringLiteral("HH:mm"));
    try {
        reports::Report* report = nullptr;
        // Full mode builds the card from the database rows of this one visit (PrgVisita). The
        // reduced card takes the current fields and the person's address-book details instead.
        if (mode_ == Mode::Full) {
            report = &rep_SchedaVisita.fresh(visitCardRows(dm_.cnTarsello(), idCli_, {prg}));
            declareVisitCard(*report, *rep_SchedaVisita.rows(), dm_.clock().today());
        } else {
            ReducedVisitCard card;
            // "P" is read as a visit in person; any other type, empty included, as a phone
            // contact.
            card.tipo = tb_AgendaCli.field(QStringLiteral("TipoVisita")).asString() == QLatin1String("P")
                            ? QStringLiteral("passaggio di persona")
                            : QStringLiteral("contatto telefonico");
            card.data = visitDate;
            card.ora = oraText;
            card.interlocutore = tb_AgendaCli.field(QStringLiteral("Referente")).asString();
            if (!card.interlocutore.isEmpty() &&
                qry_Rubrica.locate(QStringLiteral("Referente"), card.interlocutore, {.caseInsensitive = true})) {
                card.tel = qry_Rubrica.field(QStringLiteral("Tel")).asString();
                card.cell1 = qry_Rubrica.field(QStringLiteral("Cel1")).asString();
                card.cell2 = qry_Rubrica.field(QStringLiteral("Cel2")).asString();
                card.email = qry_Rubrica.field(QStringLiteral("Email")).asString();
            }
            card.rapporto = tb_AgendaCli.field(QStringLiteral("RapportoVisita")).asString();
            report = &rep_SchedaVisita.fresh(nullptr);
            declareReducedVisitCard(*report, card);
        }
        // For a client named N with a visit at 10:30, the subject reads "Cliente : N - Report
        // visita del <date> ore : 10:30". Without a time, it ends with "ore : ".
        const QString subject = QStringLiteral("Cliente : ") + clientName_.trimmed() + QStringLiteral(" - Report visita del ") + visitDate +
                                QStringLiteral(" ore : ") + oraText;
        report->email = {{}, subject, subject};
        // The report is kept so that lastReport() returns the one last previewed.
        lastReport_ = report;
        rep_SchedaVisita.preview(dm_.platform(), this);
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
    }
}

void TAgendaCli::storicoProgetto()
{
    if (editingVisitOrAppointment()) {
        showCheck(kFinishFirst);
        return;
    }
    // The project is trimmed, so a name made only of spaces counts as none.
    const QString project = tb_AgendaCli.isActive() && !tb_AgendaCli.isEmpty()
                                ? tb_AgendaCli.field(QStringLiteral("OggettoVisita")).asString().trimmed()
                                : QString();
    if (project.isEmpty()) {
        showCheck(QStringLiteral("Nessun Oggetto / Progetto selezionato.\r\nPer vedere lo storico l'Oggetto / Progetto\r\n"
                                 "deve avere un nome."));
        return;
    }
    try {
        const std::vector<qint64> visits = projectVisits(dm_.cnTarsello(), idCli_, project);
        // A named project with no visits of this client gets a message instead of an empty report.
        if (visits.empty()) {
            showCheck(QStringLiteral("Nessuno storico da visualizzare."));
            return;
        }
        // The history is built from the card rows of every visit of the project, for this client
        // only.
        reports::Report& report = rep_Sto_Progetto.fresh(visitCardRows(dm_.cnTarsello(), idCli_, visits));
        declareProjectHistory(report, *rep_Sto_Progetto.rows(), dm_.clock().today(), project);
        const QString subject = QStringLiteral("Cliente : ") + clientName_ + QStringLiteral(" - Storico progetto ") + project;
        report.email = {{}, subject, subject};
        lastReport_ = &report;
        rep_Sto_Progetto.preview(dm_.platform(), this);
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
    }
}

} // namespace visits
