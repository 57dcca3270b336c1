/*
 * The reminder dialog. Its settings are read once when it is built: whether overdue clients are
 * listed, how many days ahead to look, and whether this is the organizer edition. Those settings
 * give both the window caption and the memo content. FormActivate rewrites the memo from the
 * database for today's date. It runs when the dialog is built, each time it is shown and each time
 * it becomes the active window. Printing builds a report from the memo's current lines and
 * previews it.
 */
#include "visits/Riep_VisiteU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "platform/Help.h"
#include "visits/VisitReports.h"
#include "visits/VisitsHelp.h"

#include <QtCore/QEvent>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace visits {

TRiep_Visite::TRiep_Visite(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("Riep_Visite"));
    // The parameters are loaded only here, so a change made while this dialog is open shows only
    // in a new dialog.
    const app::ParametriVex parametri = app::ParametriVex::load(dm_.cnTarsello());
    settings_.listOverdueClients = parametri.reminderListsMissedVisits();
    settings_.daysAhead = parametri.reminderDaysAhead();
    settings_.organizerEdition = dm_.edition() == app::Edition::Organizer;
    setWindowTitle(reminderCaption(settings_));

    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-pitch font, together with no wrapping, keeps lines that are padded into columns
    // aligned.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(Memo1, 1);

    auto* buttons = new QHBoxLayout;
    btn_Guida = new QPushButton(QStringLiteral("Guida"), this);
    btn_Guida->setObjectName(QStringLiteral("btn_Guida"));
    btn_Stampa = new QPushButton(QStringLiteral("Stampa"), this);
    btn_Stampa->setObjectName(QStringLiteral("btn_Stampa"));
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Guida);
    buttons->addStretch(1);
    buttons->addWidget(btn_Stampa);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);

    connect(btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpReminder); });
    connect(btn_Stampa, &QPushButton::clicked, this, &TRiep_Visite::btn_StampaClick);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 600);
    // Filling the memo here means it already has content before the first show; showEvent fills it
    // again.
    FormActivate();
}

TRiep_Visite::~TRiep_Visite() = default;

void TRiep_Visite::FormActivate()
{
    try {
        // reminderLines yields one string per memo line; they are joined with newlines. If it
        // throws, the error is shown and the memo keeps its previous text.
        Memo1->setPlainText(reminderLines(dm_.cnTarsello(), dm_.clock().today(), settings_).join(QLatin1Char('\n')));
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
    }
}

void TRiep_Visite::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Only gaining activation refreshes; losing it also raises ActivationChange, but
    // isActiveWindow() is then false.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TRiep_Visite::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TRiep_Visite::btn_StampaClick()
{
    // The print copies the memo exactly as shown, one row per line. fresh also closes any preview
    // left from an earlier print.
    reports::Report& report = rep_Promemoria.fresh(memoRows(Memo1->toPlainText().split(QLatin1Char('\n'))));
    // The report is declared over the rows that fresh has just stored, so it and its rows belong
    // to the same print.
    declareReminderReport(report, *rep_Promemoria.rows());
    rep_Promemoria.preview(dm_.platform(), this);
}

} // namespace visits
