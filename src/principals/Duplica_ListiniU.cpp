/*
 * Runs the copy of one principal's price list onto several others. The source combo lists every
 * principal. The grid lists the others through Qry_ElencoDitte, which is read again whenever a
 * source is chosen. Btn_DuplicaClick checks the source, the confirmation and the selection, locks
 * the dialog through running_, and calls duplicate. duplicate walks the targets with one
 * PriceListCopy inside one BatchWrites, showing progress. While running_ is set, reject and
 * closeEvent refuse to close.
 */
#include "principals/Duplica_ListiniU.h"

#include "app/DM_TarselloU.h"
#include "db/Errors.h"
#include "principals/BulkArticleChange.h"
#include "principals/PriceListDuplication.h"
#include "shell/ProgressU.h"
#include "widgets/DbGrid.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace principals {

namespace {

// These are the milliseconds between processEvents calls during the copy, so the progress dialog
// repaints without handling events after every article.
constexpr int kRepaintMs = 40;

// The message has an Ok button, or Yes and No when yesNo is set.
platform::Message message(platform::MessageIcon icon, const QString& text, bool yesNo = false)
{
    platform::Message m;
    m.icon = icon;
    m.text = text;
    m.buttons = yesNo ? platform::MessageButtons::YesNo : platform::MessageButtons::Ok;
    return m;
}

} // namespace

TDuplica_listini::TDuplica_listini(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Qry_ElencoDitte(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Duplica_listini"));
    setWindowTitle(QStringLiteral("Duplica Listini"));
    auto* layout = new QVBoxLayout(this);

    auto* sourceBox = new QGroupBox(QStringLiteral("Ditta di cui si vuole duplicare il listino completo :"), this);
    auto* sourceRow = new QHBoxLayout(sourceBox);
    CB_Ditta = new QComboBox(sourceBox);
    CB_Ditta->setObjectName(QStringLiteral("CB_Ditta"));
    for (const QVariantList& row :
         dm.cnTarsello().query(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale")).rows)
        CB_Ditta->addItem(row.at(1).toString(), row.at(0));
    // No source is chosen at the start, so Btn_DuplicaClick asks for one until the user picks it.
    CB_Ditta->setCurrentIndex(-1);
    sourceRow->addWidget(CB_Ditta);
    layout->addWidget(sourceBox);

    auto* targetBox = new QGroupBox(QStringLiteral("Selezionare le ditte su cui duplicare il listino :"), this);
    auto* targetLayout = new QVBoxLayout(targetBox);
    Grid_Ditte = new widgets::DbGrid(targetBox);
    Grid_Ditte->setObjectName(QStringLiteral("Grid_Ditte"));
    const int ch = fontMetrics().averageCharWidth();
    Grid_Ditte->setColumns({{.title = QStringLiteral("Sel"), .width = 5 * ch, .kind = widgets::GridColumn::Kind::Selection},
                            {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ditta"), .width = 50 * ch, .readOnly = true}});
    Grid_Ditte->setMultiSelect(true);
    Grid_Ditte->setSelectionMode(QAbstractItemView::MultiSelection);   // a click toggles one principal
    Grid_Ditte->setCornerToggle(QStringLiteral("Abilita o Disabilita tutte le selezioni"));
    Grid_Ditte->horizontalHeader()->setHighlightSections(false);
    targetLayout->addWidget(Grid_Ditte);
    layout->addWidget(targetBox, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Btn_Duplica = new QPushButton(QStringLiteral("&Duplica"), this);
    Btn_Duplica->setObjectName(QStringLiteral("Btn_Duplica"));
    Btn_Esci = new QPushButton(QStringLiteral("&Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    for (QPushButton* b : {Btn_Duplica, Btn_Esci}) {
        // Turned off so that neither button becomes the dialog's default button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Every principal is listed until a source is picked.
    loadTargets({});
    connect(CB_Ditta, &QComboBox::activated, this, &TDuplica_listini::sourceChosen);
    connect(Btn_Duplica, &QPushButton::clicked, this, &TDuplica_listini::Btn_DuplicaClick);
    connect(Btn_Esci, &QPushButton::clicked, this, &TDuplica_listini::reject);
    resize(560, 520);
}

TDuplica_listini::~TDuplica_listini()
{
    // The grid is detached here because Qry_ElencoDitte is destroyed with the members, before
    // QDialog deletes the grid as a child.
    Grid_Ditte->setDataset(nullptr);
}

void TDuplica_listini::loadTargets(const QVariant& source)
{
    // The grid lets go of the dataset before it is closed and its query replaced, and reloading
    // also clears the ticked rows.
    Grid_Ditte->setDataset(nullptr);
    Qry_ElencoDitte.close();
    if (source.isValid())
        Qry_ElencoDitte.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante WHERE Idmand <> ? ORDER BY RagioneSociale"),
                                 {source});
    else
        Qry_ElencoDitte.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale"));
    Qry_ElencoDitte.open();
    Grid_Ditte->setDataset(&Qry_ElencoDitte);
}

void TDuplica_listini::sourceChosen()
{
    // The targets are not reloaded while a copy runs or when no source is chosen.
    if (!running_ && CB_Ditta->currentIndex() >= 0)
        loadTargets(CB_Ditta->currentData());
}

void TDuplica_listini::Btn_DuplicaClick()
{
    // processEvents during the copy can still deliver events, so a second start is refused here.
    if (running_)
        return;
    platform::Messages& messages = dm_.messages();
    if (CB_Ditta->currentIndex() < 0) {
        messages.show(this, message(platform::MessageIcon::Question, QStringLiteral("Mancano i dati della ditta da cui duplicare il listino.")));
        return;
    }
    if (messages.show(this, message(platform::MessageIcon::Warning,
                                    QStringLiteral("La duplica di un listino esistente su una o più \r\nditte, comporta la sovrascrittura del "
                                                   "vecchio listino \r\no la sua completa creazione. Si desidera procedere ?"),
                                    true))
        != platform::MessageAnswer::Yes)
        return;
    QList<qint64> targets;
    QStringList names;
    const int id = Qry_ElencoDitte.fieldIndex(QStringLiteral("Idmand"));
    const int name = Qry_ElencoDitte.fieldIndex(QStringLiteral("RagioneSociale"));
    // Each selected bookmark is matched to its row by scanning every record. Ids and names are
    // added in the same order, so names.at(t) belongs to targets.at(t).
    for (const db::Dataset::Bookmark mark : Grid_Ditte->selectedBookmarks()) {
        for (int p = 0; p < Qry_ElencoDitte.recordCount(); ++p) {
            if (Qry_ElencoDitte.bookmarkAt(p) == mark) {
                targets << Qry_ElencoDitte.valueAt(p, id).toLongLong();
                names << Qry_ElencoDitte.valueAt(p, name).toString();
            }
        }
    }
    if (targets.isEmpty()) {
        // Answering No closes the dialog; Yes returns to the grid so the user can tick targets.
        if (messages.show(this, message(platform::MessageIcon::Warning, QStringLiteral("Nessun Ditta selezionata.\r\nSelezionarla ora ? "), true))
            != platform::MessageAnswer::Yes)
            QDialog::reject();
        return;
    }
    running_ = true;
    // The widgets are disabled because processEvents during the copy lets user input through.
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Duplica, Btn_Esci, CB_Ditta, Grid_Ditte})
        w->setEnabled(false);
    Grid_Ditte->setCursor(Qt::WaitCursor);
    const bool complete = duplicate(CB_Ditta->currentData().toLongLong(), targets, names);
    Grid_Ditte->unsetCursor();
    running_ = false;
    if (complete)
        messages.information(this, QStringLiteral("Duplica terminata con successo."));
    else
        messages.warning(this, QStringLiteral("Duplica terminata, ma alcuni articoli non sono stati copiati."));
    // The dialog is accepted whether or not every article was copied.
    accept();
}

bool TDuplica_listini::duplicate(qint64 source, const QList<qint64>& targets, const QStringList& names)
{
    shell::TProgressDlg progress(this);
    bool complete = true;
    try {
        // A single batch and a single copy object serve all targets, and a db::Error anywhere
        // jumps to the catch and skips the remaining targets.
        BatchWrites batch(dm_.cnTarsello());
        PriceListCopy copy(dm_.cnTarsello(), source);
        // For example, 200 articles and 3 targets give a total of 600, so after 150 steps the
        // progress reads 25.
        const qint64 total = qint64(copy.articleCount()) * targets.size();
        qint64 done = 0;
        int shown = -1;
        QElapsedTimer sinceRepaint;
        sinceRepaint.start();
        for (int t = 0; t < targets.size(); ++t) {
            const QString text = QStringLiteral("Duplica su < ") + names.at(t) + QStringLiteral(" > ...");
            // Each target starts at the overall percentage so far: the second target of the
            // example above opens at 200 * 100 / 600 = 33.
            progress.ShowProgress(total > 0 ? int(done * 100 / total) : 0, text);
            const auto step = [&](int) {
                // With a total of 0, each step shows 100.
                const int percent = total > 0 ? int(++done * 100 / total) : 100;
                // The progress is redrawn only when the whole percentage changes.
                if (percent != shown) {
                    progress.ShowProgress(percent, text);
                    shown = percent;
                }
                if (sinceRepaint.elapsed() >= kRepaintMs) {
                    QCoreApplication::processEvents();
                    sinceRepaint.restart();
                }
            };
            // Each article that fails is logged with its code and season, and a warning is shown
            // for it.
            const CopyResult result = copy.DuplicaSuDitta(targets.at(t), step, [&](const CopyFailure& f) {
                dm_.errorLog().append(QStringLiteral("db::Error"), f.code + QStringLiteral(" / ") + f.season + QStringLiteral(": ") + f.error);
                dm_.messages().warning(this, QStringLiteral("Impossibile inserire in ARTICOLI"));
            });
            // One target with failures makes the result incomplete, but the loop still goes on to
            // the remaining targets.
            complete = complete && result.failed == 0;
        }
        progress.ShowProgress(100, QStringLiteral("Duplica terminata."));
    } catch (const db::Error& e) {
        dm_.errorLog().append(e);
        dm_.messages().error(this, QStringLiteral("Impossibile completare la duplica dei listini."));
        // The error ends the copy, and the caller shows the incomplete-copy warning after this
        // error message.
        complete = false;
    }
    progress.hide();
    return complete;
}

void TDuplica_listini::reject()
{
    // A close request is ignored while a copy runs.
    if (!running_)
        QDialog::reject();
}

void TDuplica_listini::closeEvent(QCloseEvent* event)
{
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace principals
