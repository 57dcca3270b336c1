/*
 * Lists the orders of a period in an in-memory dataset and exports the ticked ones.
 * Btn_SelezionaClick fills QryOrdini from exportList once periodAccepted passes. btn_EsportaClick
 * takes the grid's selected bookmarks and asks for a folder. It then hands exportOrders either the
 * whole period or the NOrd keys of the chosen rows, and drives the batch bar's progress bar. A
 * failure goes to the error log under "EExportOrdini" with its technical text, and the user sees a
 * short message.
 */
#include "exchange/ExportOrdiniU.h"

#include "app/DM_TarselloU.h"
#include "orders/OrderBatchBar.h"
#include "platform/Messages.h"
#include "shell/DestExportU.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/FieldText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <algorithm>

namespace exchange {

namespace {

// The field layout of QryOrdini. The grid columns and the fill loop in Btn_SelezionaClick name
// these same fields, so renaming one means changing all three places.
std::vector<db::FieldDef> listFields()
{
    using db::FieldType;
    return {db::makeField(QStringLiteral("NOrd"), FieldType::Integer),
            db::makeField(QStringLiteral("NOrd_Ditta"), FieldType::Variant),
            db::makeField(QStringLiteral("DataOrd"), FieldType::Date),
            db::makeField(QStringLiteral("Ditta"), FieldType::Text),
            db::makeField(QStringLiteral("Cliente"), FieldType::Text),
            db::makeField(QStringLiteral("DataCons"), FieldType::Date),
            db::makeField(QStringLiteral("FlagPreventivo"), FieldType::Text),
            db::makeField(QStringLiteral("TotOrdine"), FieldType::Currency)};
}

} // namespace

TExportOrdini::TExportOrdini(app::TDM_Tarsello& dm, QWidget* owner)
    : OrderBatchDialog(dm, owner, QStringLiteral("Selezione Ordini da exportare"), QStringLiteral("Selezione Ordini da esportare"),
                       QStringLiteral("Inizio periodo"), QStringLiteral("fine periodo"), kHelpContext),
      QryOrdini(listFields())
{
    setObjectName(QStringLiteral("ExportOrdini"));
    // Opened empty at once, so the grid has a dataset to show before any period is chosen.
    QryOrdini.open();

    Btn_Seleziona = addListButton();

    // The first column has no field: it holds the row selection whose bookmarks btn_EsportaClick
    // reads.
    Grid_Ordini->setColumns(
        {{.width = 28, .kind = widgets::GridColumn::Kind::Selection},
         {.field = QStringLiteral("NOrd_Ditta"), .title = QStringLiteral("N° Ord"), .width = 70, .readOnly = true},
         {.field = QStringLiteral("DataOrd"), .title = QStringLiteral("Data Ordine"), .width = 100, .readOnly = true},
         {.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 220, .readOnly = true},
         {.field = QStringLiteral("Cliente"), .title = QStringLiteral("Cliente"), .width = 220, .readOnly = true},
         {.field = QStringLiteral("DataCons"), .title = QStringLiteral("Data Cons."), .width = 100, .readOnly = true},
         {.field = QStringLiteral("FlagPreventivo"), .title = QStringLiteral("Prev."), .width = 45,
          .kind = widgets::GridColumn::Kind::CheckBox, .readOnly = true, .checkedValue = QStringLiteral("P"),
          .uncheckedValue = QStringLiteral("O")},
         {.field = QStringLiteral("TotOrdine"), .title = QStringLiteral("Tot. Ordine"), .width = 110, .readOnly = true,
          .format = widgets::numberFormat(widgets::NumberStyle::Money, 2)}});
    Grid_Ordini->setDataset(&QryOrdini);
    Grid_Ordini->setAlternatingRowColors(true);
    Grid_Ordini->setCornerToggle(QStringLiteral("Abilita o Disabilita tutte le selezioni"));
    // Only string cells get a hint, such as a long client name cut off by its column; dates and
    // totals show none.
    Grid_Ordini->setCellHint([this](int row, const QString& field) -> QString {
        const QVariant v = Grid_Ordini->datasetModel()->value(row, field);
        return v.typeId() == QMetaType::QString ? v.toString() : QString();
    });
    Grid_Ordini->setHintDuration(10000);

    btn_Esporta = addButton("btn_Esporta", QStringLiteral("Esporto Ordini"));
    btn_Esci = addButton("btn_Esci", QStringLiteral("Esci"));
    connect(Btn_Seleziona, &QPushButton::clicked, this, &TExportOrdini::Btn_SelezionaClick);
    connect(btn_Esporta, &QPushButton::clicked, this, &TExportOrdini::btn_EsportaClick);
    connect(btn_Esci, &QPushButton::clicked, this, &TExportOrdini::reject);
    resize(1000, 600);
}

TExportOrdini::~TExportOrdini() = default;

void TExportOrdini::Btn_SelezionaClick()
{
    if (!periodAccepted())
        return;
    const std::vector<ExportListRow> list = exportList(dm_.cnTarsello(), DT_Ini->date(), DT_Fin->date());
    // The grid is detached while the dataset is closed and refilled, and reattached after first(),
    // so it never reads a closed dataset or follows every append.
    Grid_Ordini->setDataset(nullptr);
    // Closing and reopening the in-memory dataset drops the rows of the previous list.
    QryOrdini.close();
    QryOrdini.open();
    for (const ExportListRow& o : list) {
        QryOrdini.append();
        const auto set = [this](const char* field, const QVariant& value) { QryOrdini.field(QString::fromLatin1(field)).setValue(value); };
        set("NOrd", o.codOrd);
        set("NOrd_Ditta", o.nOrdDitta);
        set("DataOrd", o.dataOrd);
        set("Ditta", o.ditta);
        set("Cliente", o.cliente);
        set("DataCons", o.dataCons);
        set("FlagPreventivo", o.flagPreventivo);
        set("TotOrdine", o.totOrdine.toDb());
        QryOrdini.post();
    }
    QryOrdini.first();
    Grid_Ordini->setDataset(&QryOrdini);
}

void TExportOrdini::btn_EsportaClick()
{
    // batchBar->running() keeps a second export from starting over one already in progress.
    if (batchBar->running() || !periodAccepted())
        return;
    const QList<db::Dataset::Bookmark> selected = Grid_Ordini->selectedBookmarks();
    if (selected.isEmpty()) {
        askToSelectNow();
        return;
    }
    QString folder;
    {
        shell::TDestExport folderDialog(*dm_.platform().folderDialog, dm_.messages(), this);
        dm_.platform().windows->showModal(folderDialog);
        // The folder counts however the dialog was closed.
        folder = folderDialog.folder().trimmed();
    }
    if (folder.isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Selezionare una destinazione dove \r\nsalvare il file da esportare."));
        return;
    }
    // When every listed row is ticked, wholePeriod is true and no keys are collected. For example,
    // 12 of 12 rows exports the period by its dates, while 11 of 12 sends 11 NOrd keys.
    ExportChoice choice{DT_Ini->date(), DT_Fin->date(), selected.size() == QryOrdini.recordCount(), {}};
    if (!choice.wholePeriod) {
        // A bookmark the dataset no longer finds is skipped, so there can be fewer keys than
        // selected rows.
        for (const db::Dataset::Bookmark b : selected)
            if (QryOrdini.gotoBookmark(b))
                choice.keys.push_back(QryOrdini.field(QStringLiteral("NOrd")).asInteger());
    }
    QProgressBar* bar = batchBar->ProgressBar;
    // The whole window is disabled, not just its buttons, because events keep being processed
    // while exportOrders runs.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExportResult result = exportOrders(dm_.cnTarsello(), folder, choice, [bar](int done, int total) {
        // A total of 0 becomes a range of 0..1, so the bar does not turn into a busy indicator.
        bar->setRange(0, std::max(total, 1));
        bar->setValue(done);
        // The window repaints while the files are written.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    if (!result.ok) {
        // The technical text goes only to the log. The user sees the general line, followed by
        // result.error when there is one.
        dm_.errorLog().append(QStringLiteral("EExportOrdini"), result.technical);
        QString text = QStringLiteral("Errore durante esportazione file.");
        if (!result.error.isEmpty())
            text += QStringLiteral("\r\n\r\n") + result.error;
        dm_.messages().error(this, text);
        return;
    }
    dm_.messages().information(this, QStringLiteral("Esportazione files avvenuta con successo."));
}

} // namespace exchange
