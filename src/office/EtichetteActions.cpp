// The actions of the labels window: selecting, printing, exporting, mailing.

#include "app/DM_TarselloU.h"
#include "office/EtichetteU.h"
#include "office/LabelExports.h"
#include "office/PostaMultiplaU.h"
#include "reports/ReportPreview.h"
#include "widgets/DbGrid.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QLineEdit>

namespace office {

namespace {

// Shared by the workbook and address exports when the selection yields no rows or no addresses.
const QString kNothingExtracted = QStringLiteral("Nessun dato estratto.");
const QString kExportDone = QStringLiteral("Esportazione terminata.");

} // namespace

// Loads the current page's result from the filter. On the orders page a non-empty refusal from
// orderedClientsRefusal stops it with a warning before the query is touched; the master data page
// has no such check.
void TEtichette::selezionaClienti()
{
    const LabelFilter f = filter();
    if (currentPage() == Page::Orders) {
        if (const QString refusal = orderedClientsRefusal(f); !refusal.isEmpty()) {
            dm_.messages().warning(this, refusal);
            return;
        }
    }
    const BoundQuery q = currentPage() == Page::Orders ? orderedClientsQuery(f) : masterDataClientsQuery(f);
    db::Dataset& rows = result();
    // The dataset is closed before its query is replaced; when setQuery or open throws, the error
    // is shown and the result is not reopened.
    try {
        rows.close();
        rows.setQuery(q.sql, q.params);
        rows.open();
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e.message());
    }
}

// Any selection in the current page's grid passes. With none, Yes keeps the window open so rows
// can be ticked, and any other answer rejects and closes it; both cases return false, so the
// caller stops.
bool TEtichette::checkSelection()
{
    if (!grid()->selectedBookmarks().isEmpty())
        return true;
    platform::Message m;
    m.icon = platform::MessageIcon::Warning;
    m.buttons = platform::MessageButtons::YesNo;
    m.text = QStringLiteral("Nessun Cliente selezionato.\r\nSelezionarli ora ? ");
    if (dm_.messages().show(this, m) != platform::MessageAnswer::Yes)
        reject();
    return false;
}

int TEtichette::fillMemoryTable()
{
    db::Dataset& table = memoryTable();
    // The callback reports a client the copy cannot insert, naming it in an error message.
    const int copied = copyLabelRows(result(), grid()->selectedBookmarks(), table, [this](const QString& client) {
        platform::Message m;
        m.icon = platform::MessageIcon::Error;
        m.title = QStringLiteral("ERRORE");
        m.text = QStringLiteral("Impossibile inserire Cliente <") + client + QStringLiteral(" >");
        dm_.messages().show(this, m);
    });
    // Only the orders page sorted by "Storico Ordinato" orders by value, highest first; every
    // other case, the blank sort choice included, orders by company name.
    const bool byValue = currentPage() == Page::Orders && filter().sort == LabelSort::ByOrderedValue;
    table.setSort({byValue ? QStringLiteral("StoricoOrdinato DESC") : QStringLiteral("RagioneSociale")});
    // Rewinds so readers of the table start from its first row.
    table.first();
    return copied;
}

void TEtichette::stampaEtichette()
{
    if (!checkSelection())
        return;
    if (!dm_.messages().question(this, QStringLiteral("Confermi la Stampa dei Clienti selezionati ?")))
        return;
    fillMemoryTable();
    db::Dataset& table = memoryTable();
    std::vector<QStringList> labels;
    // The title is taken afresh at every print.
    const QString title = txt_Tit_Etichette->text();
    // One label per row of the memory table, in its sorted order, each with the same title.
    for (table.first(); !table.eof(); table.next())
        labels.push_back(labelLines(title, table));
    Rep_Etichette.setLabels(std::move(labels));
    reports::showPreview(Rep_Etichette, dm_.platform(), this);
}

void TEtichette::exportExcel()
{
    if (!checkSelection())
        return;
    if (!dm_.messages().question(this, QStringLiteral("Confermi esportazione dei Clienti selezionati ?")))
        return;
    // Zero rows copied means nothing to write, so no file dialog opens.
    if (fillMemoryTable() == 0) {
        dm_.messages().warning(this, kNothingExtracted);
        return;
    }
    const QString name = currentPage() == Page::Orders ? QStringLiteral("Export Clienti con Ordini nel periodo")
                                                       : QStringLiteral("Export Clienti Anagrafica");
    const QString path = dm_.platform().fileDialogs->saveFile(this, QStringLiteral("Esporta in Excel"), name + QStringLiteral(".xlsx"),
                                                              QStringLiteral("Tutti (*.xls *.xlsx)"));
    if (path.isEmpty())
        return;
    // The sheet is built from the memory table, so the workbook follows its sort.
    const reports::XlsxResult written = reports::writeWorkbook(path, {labelSheetOf(memoryTable())});
    if (!written.ok) {
        dm_.messages().error(this, written.error);
        return;
    }
    dm_.messages().information(this, kExportDone);
}

void TEtichette::exportIndirizziMail()
{
    if (!checkSelection())
        return;
    const QString question = currentPage() == Page::Orders
                                 ? QStringLiteral("Confermi esportazione indirizzi mail dei Clienti selezionati ?")
                                 : QStringLiteral("Confermi esportazione dei Clienti selezionati ?");
    if (!dm_.messages().question(this, question))
        return;
    // Addresses come from the selected rows of the query result, not from the memory table, so its
    // sort plays no part here.
    const QStringList addresses = emailsOf(result(), grid()->selectedBookmarks());
    if (addresses.isEmpty()) {
        dm_.messages().warning(this, kNothingExtracted);
        return;
    }
    QString path = dm_.platform().fileDialogs->saveFile(this, QStringLiteral("Esporta indirizzi mail"),
                                                        QStringLiteral("Indirizzi Mail.txt"), QStringLiteral("Tutti (*.txt)"));
    if (path.isEmpty())
        return;
    // A name typed without an extension gets ".txt": "Indirizzi" becomes "Indirizzi.txt", while
    // "lista.csv" is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    const TextFileResult written = writeAddressList(path, addresses);
    if (!written.ok) {
        dm_.messages().error(this, written.error);
        return;
    }
    dm_.messages().information(this, kExportDone);
}

void TEtichette::invioMail()
{
    // An inactive result yields no addresses, so a page never queried adds an empty list.
    const auto selected = [](db::Dataset& rows, widgets::DbGrid* g) -> QStringList {
        return rows.isActive() ? emailsOf(rows, g->selectedBookmarks()) : QStringList();
    };
    // Mail looks at both pages whatever tab is shown and needs a selection on at least one; with
    // none it warns and, unlike checkSelection, leaves the window open.
    const bool anySelected = (Qry_Etich_Anag.isActive() && !Grid_Etich_Anag->selectedBookmarks().isEmpty())
                             || (Qry_Etichette.isActive() && !Grid_Etichette->selectedBookmarks().isEmpty());
    if (!anySelected) {
        dm_.messages().warning(this, QStringLiteral("Nessun Cliente selezionato."));
        return;
    }
    // The addresses of both pages, master data first, become the blind copies of one message shown
    // modally.
    TPostaMultipla mail(dm_, blindCopies(selected(Qry_Etich_Anag, Grid_Etich_Anag), selected(Qry_Etichette, Grid_Etichette)),
                        this);
    dm_.platform().windows->showModal(mail);
}

void TEtichette::parametriEtichetta()
{
    // The settings window is opened by its class name, with this window as owner and the data
    // module passed on.
    dm_.windows().open(QStringLiteral("TConfig_Etichette"), this, dm_);
}

} // namespace office
