/*
 * A dialog that changes many clients at once. It lists every client in a multi-select grid, and
 * can either set the chosen clients' last visit to one date or give them all one visit interval in
 * days. Both buttons lead to applyToSelection. It turns the grid's bookmarks into client ids, asks
 * for confirmation, and runs the matching bulk function with a callback that moves the progress
 * bar. It then shows the per-client failures and a closing summary, and closes the dialog.
 */
#include "visits/ResetDataVisiteU.h"

#include "app/DM_TarselloU.h"
#include "db/Errors.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "visits/TourRules.h"
#include "visits/VisitsHelp.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace visits {

// Sha_Cliente is built from the parameter dm, not dm_, because members initialise in declaration
// order and dm_ is declared after it.
TResetDataVisite::TResetDataVisite(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), Sha_Cliente(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("ResetDataVisite"));
    setWindowTitle(QStringLiteral("Reset Data Visite / Cambio Frequenza Visite"));
    Sha_Cliente.setObjectName(QStringLiteral("Sha_Cliente"));
    Sha_Cliente.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale, UltimaVisita, Freq_visite FROM Cliente ORDER BY RagioneSociale"));

    auto* layout = new QVBoxLayout(this);
    Grid_Clienti = new widgets::DbGrid(this);
    Grid_Clienti->setObjectName(QStringLiteral("Grid_Clienti"));
    // Column widths are given in average character widths. At 7 px per character, the client
    // column is 45 * 7 = 315 px.
    const int ch = fontMetrics().averageCharWidth();
    // The first column has no field; its Selection kind makes it the tick column that feeds
    // selectedBookmarks.
    Grid_Clienti->setColumns({{.title = QStringLiteral(" "), .width = 4 * ch,
                               .kind = widgets::GridColumn::Kind::Selection},
                              {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Cliente"), .width = 45 * ch},
                              {.field = QStringLiteral("UltimaVisita"), .title = QStringLiteral("Ult. Visita"), .width = 12 * ch, .chars = 10},
                              {.field = QStringLiteral("Freq_visite"), .title = QStringLiteral("Freq. visite"), .width = 12 * ch}});
    Grid_Clienti->setMultiSelect(true);
    Grid_Clienti->setCornerToggle(QStringLiteral("Selezione/Deselezione Multipla"));
    // The grid is bound before the dataset opens at the end of the constructor, so the first rows
    // arrive already bound.
    Grid_Clienti->setDataset(&Sha_Cliente);
    layout->addWidget(Grid_Clienti, 1);

    auto* form = new QGridLayout;
    // The date starts at today as the application clock reports it, not the system date.
    DT_UltimaVisita = widgets::makeDateEdit(QStringLiteral("DT_UltimaVisita"), dm_.clock().today(), this);
    btn_ResetData = new QPushButton(QStringLiteral("Reset Data"), this);
    btn_ResetData->setObjectName(QStringLiteral("btn_ResetData"));
    SE_Frequenza = new QSpinBox(this);
    SE_Frequenza->setObjectName(QStringLiteral("SE_Frequenza"));
    // Zero is allowed, so a bulk change can store an interval of 0 days. The default offer is 30.
    SE_Frequenza->setRange(0, 9999);
    SE_Frequenza->setValue(30);
    btn_Cambio = new QPushButton(QStringLiteral("Cambio"), this);
    btn_Cambio->setObjectName(QStringLiteral("btn_Cambio"));
    form->addWidget(new QLabel(QStringLiteral("Cambio data ultima visita in"), this), 0, 0, Qt::AlignRight);
    form->addWidget(DT_UltimaVisita, 0, 1);
    form->addWidget(btn_ResetData, 0, 2);
    form->addWidget(new QLabel(QStringLiteral("Cambio Frequenza Visite (gg)"), this), 1, 0, Qt::AlignRight);
    form->addWidget(SE_Frequenza, 1, 1);
    form->addWidget(btn_Cambio, 1, 2);
    form->setColumnStretch(3, 1);
    layout->addLayout(form);

    auto* progress = new QHBoxLayout;
    progress->addWidget(new QLabel(QStringLiteral("Stato aggiornamento :"), this));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    progress->addWidget(ProgressBar1, 1);
    layout->addLayout(progress);

    auto* buttons = new QHBoxLayout;
    btn_Guida = new QPushButton(QStringLiteral("Guida"), this);
    btn_Guida->setObjectName(QStringLiteral("btn_Guida"));
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Guida);
    buttons->addStretch(1);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);

    connect(btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpTour); });
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    // Both action buttons share one routine; only the variant picks the question text and the bulk
    // function.
    connect(btn_ResetData, &QPushButton::clicked, this, [this] { applyToSelection(Variant::Date); });
    connect(btn_Cambio, &QPushButton::clicked, this, [this] { applyToSelection(Variant::Interval); });

    Sha_Cliente.open();
    // The width follows the columns' own widths plus a 40 px margin for the frame and scrollbar.
    resize(Grid_Clienti->neededWidth() + 40, 600);
}

TResetDataVisite::~TResetDataVisite() = default;

void TResetDataVisite::applyToSelection(Variant variant)
{
    const QList<db::Dataset::Bookmark> chosen = Grid_Clienti->selectedBookmarks();
    // With nothing selected, answering Yes returns and leaves the dialog open so the user can tick
    // clients. Any other answer closes it.
    if (chosen.isEmpty()) {
        platform::Message m;
        m.text = QStringLiteral("Nessun Cliente selezionato.\nSelezionarli ora ? ");
        m.buttons = platform::MessageButtons::YesNo;
        if (dm_.messages().show(this, m) != platform::MessageAnswer::Yes)
            reject();
        return;
    }
    const QDate date = DT_UltimaVisita->date();
    const int days = SE_Frequenza->value();
    // Declining the confirmation closes the dialog as well, with nothing written.
    if (!dm_.messages().question(this, variant == Variant::Date ? resetDateQuestion(date) : changeIntervalQuestion(days))) {
        reject();
        return;
    }
    QList<qint64> ids;
    // Bookmarks become ids before any write, because the bulk functions work on ids. This also
    // moves the dataset cursor. A bookmark that no longer resolves is skipped, so ids can be
    // shorter than chosen.
    for (const db::Dataset::Bookmark b : chosen) {
        if (Sha_Cliente.gotoBookmark(b))
            ids << Sha_Cliente.field(QStringLiteral("IdCliente")).asInteger();
    }
    // The bulk functions report progress as a count of clients done, 1 to ids.size(). With 40 ids,
    // the bar runs from 1 to 40.
    ProgressBar1->setMaximum(int(ids.size()));
    const BulkProgress progress = [this](int done) {
        ProgressBar1->setValue(done);
        // Events are processed so the bar repaints during the loop. User input is excluded, so no
        // button can start a second run halfway through.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    BulkOutcome outcome;
    try {
        // Only an exception escaping the bulk function lands here. The error is shown, and the
        // dialog stays open without accepting.
        outcome = variant == Variant::Date ? resetLastVisits(dm_.cnTarsello(), ids, date, progress)
                                           : changeVisitIntervals(dm_.cnTarsello(), ids, days, progress);
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
        return;
    }
    // Each database text is handed to describe wrapped in a db::Error. Failures then get one error
    // box each, in the order the clients were processed.
    for (const QString& detail : outcome.details)
        dm_.messages().describe(db::Error(detail));
    for (const QString& failure : outcome.failures) {
        platform::Message m;
        m.icon = platform::MessageIcon::Error;
        m.title = QStringLiteral("ERRORE");
        m.text = failure;
        dm_.messages().show(this, m);
    }
    // The bar is set to full even when some bookmarks were skipped and fewer progress calls
    // arrived.
    ProgressBar1->setValue(ProgressBar1->maximum());
    // The same summary text is used either way; only the kind of box changes with whether any
    // client failed.
    if (outcome.failures.isEmpty())
        dm_.messages().information(this, bulkOutcomeMessage(outcome));
    else
        dm_.messages().warning(this, bulkOutcomeMessage(outcome));
    accept();
}

} // namespace visits
