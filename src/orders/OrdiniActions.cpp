// What the buttons, menus and grid clicks of the order window do.

#include "orders/OrdiniU.h"

#include "app/DM_TarselloU.h"
#include "core/AppPaths.h"
#include "core/Format.h"
#include "db/Database.h"
#include "masterdata/Attachments.h"
#include "orders/FiltraOrdiniU.h"
#include "orders/OrderCards.h"
#include "orders/OrderDuplicate.h"
#include "orders/OrderHeader.h"
#include "orders/OrderModel.h"
#include "orders/OrderRecord.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

namespace orders {

namespace {

// This is the shared refusal for actions that are blocked while the order is being edited.
const QString kTerminare = QStringLiteral("Terminare prima le modifiche.");
const QString kCodOrd = QStringLiteral("CodOrd");

} // namespace

// Callers refresh or read results straight after this returns, so they rely on the opened window
// having finished by then.
void TOrdini::openFromOrder(const QString& className)
{
    dm_.windows().open(className, this, dm_);
}

// This is called after any window or model step that may have written rows of the current order,
// so the row grids and the footers show the stored state again.
void TOrdini::afterRowsChanged()
{
    RigheOrdine.requery();
    refreshFooters();
}

// Editing the header gives a warning, but the other unmet conditions below return silently.
void TOrdini::Btn_ListinoClick()
{
    if (TestaOrdine.isEditing()) {
        dm_.messages().warning(this, kTerminare);
        return;
    }
    widgets::DbGrid* grid = nullptr;
    if (PC_Ordini->currentWidget() == TS_Dettaglio)
        grid = Grid_RigheOrdine;
    else if (PC_Ordini->currentWidget() == TS_TaglieColori)
        grid = Grid_TaglieColori;
    // Only from the detail and the size and colour pages, on a saved order.
    if (!grid || TestaOrdine.isEmpty() || RigheOrdine.isEditing())
        return;
    // The grid takes focus and parts selects its rows before the price-list window opens, and the
    // rows are read again once it returns.
    grid->setFocus();
    parts.selectRows();
    openFromOrder(QStringLiteral("TListinoOrdine"));
    afterRowsChanged();
}

// The tag is stored in vRicercaOrdTag before the search window opens.
void TOrdini::cercaOrdini(int tag)
{
    if (refuseWhileEditing(kTerminare))
        return;
    vRicercaOrdTag = tag;
    openFromOrder(QStringLiteral("TCercaOrdini"));
    // The search keeps its criteria when it closes: from now on "Ultima Ricerca" is offered.
    act_UltimaRicerca->setEnabled(QFileInfo::exists(dm_.paths().file(QStringLiteral("UltimaRicercaOrdini.ini"))));
}

// Quick loading of articles goes through TMandanti2 and rereads the rows, while quick loading of
// clients goes through TClienti and requeries Cliente so the client lookup lists any client just
// added.
void TOrdini::apriCaricamentoVeloce(bool article)
{
    if (refuseWhileEditing(kTerminare))
        return;
    if (article) {
        openFromOrder(QStringLiteral("TMandanti2"));
        afterRowsChanged();   // the new row and the articles' descriptions, on the same row
        return;
    }
    openFromOrder(QStringLiteral("TClienti"));
    Cliente.requery();
}

void TOrdini::btn_InputArtClick()
{
    if (refuseWhileEditing(QStringLiteral("Se si è in modalità modifica \r\nl'inserimento con tastiera/scanner non è consentito.")))
        return;
    openFromOrder(QStringLiteral("TInputArtOrdine"));
    afterRowsChanged();
}

// The two results are copied in the dialog's finished handler into these locals, and they are read
// only after open returns, so that handler must have run by then.
void TOrdini::Btn_FiltraClick()
{
    if (refuseWhileEditing(kTerminare))
        return;
    QString filtroDitta;
    QString filtroCliente;
    dm_.windows().open(QStringLiteral("TFiltraOrdini"), this, dm_, app::Placement::Default, [&](QDialog& window) {
        auto* dialog = qobject_cast<TFiltraOrdini*>(&window);
        connect(dialog, &QDialog::finished, this, [&filtroDitta, &filtroCliente, dialog] {
            filtroDitta = dialog->Filtro_Ditta;
            filtroCliente = dialog->Filtro_Cliente;
        });
    });
    // "Esci" leaves both results empty: the filter goes.
    browse.setFilter(OrderFilter::fromResults(filtroDitta, filtroCliente));
    showFilterMarks();
}

void TOrdini::Btn_RimuoviFiltroClick()
{
    // With no active filter nothing happens, not even the editing warning, because the activity
    // check comes first.
    if (!browse.filter().active() || refuseWhileEditing(kTerminare))
        return;
    browse.setFilter({});
    showFilterMarks();
}

// Each mark follows its own part of the filter, so a filter on the client alone shows only
// Img_Filt_Cli and the remove button.
void TOrdini::showFilterMarks()
{
    const OrderFilter& filter = browse.filter();
    Img_Filt_Ditta->setVisible(filter.idMand.has_value());
    Img_Filt_Cli->setVisible(filter.idCli.has_value());
    Btn_RimuoviFiltro->setVisible(filter.active());
    Btn_RimuoviFiltro->setEnabled(filter.active());
}

void TOrdini::Btn_Exp_OrdClick()
{
    if (refuseWhileEditing(QStringLiteral("Se si è in modalità modifica \r\nl'export ordine corrente non è consentito.")))
        return;
    openFromOrder(QStringLiteral("TExport_Ord_Corrente"));
}

// The checks run in order: editing or no header, then Flg_Contab "S" (already posted), then an
// order without rows. Each check after the first shows its own warning.
void TOrdini::btn_OrdVelClick()
{
    if (refuseWhileEditing(QStringLiteral("Se si è in modalità modifica \r\nnon è consentito generare la velina.")) || TestaOrdine.isEmpty())
        return;
    if (TestaOrdine.field(QStringLiteral("Flg_Contab")).asString() == QLatin1String("S")) {
        dm_.messages().warning(this, QStringLiteral("L'ordine risulta già contabilizzato \r\nnon è consentito ri-generare la velina."));
        return;
    }
    if (!orderHasRows(dm_.cnTarsello(), TestaOrdine.field(kCodOrd).asInteger())) {
        dm_.messages().warning(this, QStringLiteral("L'ordine deve avere almeno una riga di dettaglio \r\nper poter generare la velina."));
        return;
    }
    openFromOrder(QStringLiteral("TOrdineVelina"));
    TestaOrdine.requery();   // the order now reads "Contabilizzato come velina"
}

// A price change is allowed only while a row is being edited, the reverse of the other actions
// here.
void TOrdini::btnCambioPrezzoClick()
{
    if (!RigheOrdine.isEditing()) {
        dm_.messages().warning(this, QStringLiteral("Per modificare prezzo offerta cliccare prima Modifica"));
        return;
    }
    openFromOrder(QStringLiteral("TCambioPrezzoOrdine"));
}

void TOrdini::sSpeedButton1Click()
{
    openFromOrder(QStringLiteral("TSelVeline"));
}

// A missing principal, or no header outside editing, shows the principal message, while a saved
// header that is only being browsed is left unchanged.
void TOrdini::btn_Num_OrdineClick()
{
    if ((TestaOrdine.isEmpty() && !TestaOrdine.isEditing()) || TestaOrdine.field(QStringLiteral("IdMand")).isNull()) {
        dm_.messages().show(this, missingPrincipalMessage());
        return;
    }
    if (!TestaOrdine.isEditing())
        return;
    // The proposed number depends on the header's principal and its order date as read from
    // DataOrd.
    const QDate date = orderDate(TestaOrdine.field(QStringLiteral("DataOrd")).value());
    TestaOrdine.field(QStringLiteral("NOrd_Ditta"))
        .setValue(proposeOrderNumber(dm_.cnTarsello(), TestaOrdine.field(QStringLiteral("IdMand")).asInteger(), date));
}

// The card is freed by unique_ptr when showModal returns, and an empty client lookup opens
// nothing.
void TOrdini::btn_Vis_CliClick()
{
    const QVariant key = IdCli->currentKey();
    if (key.isNull())
        return;
    std::unique_ptr<RecordCard> card(clientCard(dm_, this, key, IdCli->currentText()));
    dm_.platform().windows->showModal(*card);
}

void TOrdini::btn_Vis_DittaClick()
{
    const QVariant key = IdMand->currentKey();
    if (key.isNull())
        return;
    std::unique_ptr<RecordCard> card(principalCard(dm_, this, key, IdMand->currentText()));
    dm_.platform().windows->showModal(*card);
}

// With `sizes` the caption also carries the row's TGColore, and with no current row nothing opens.
void TOrdini::notaArticolo(bool sizes)
{
    if (RigheOrdine.isEmpty())
        return;
    const auto text = [this](const char* field) { return RigheOrdine.field(QString::fromUtf8(field)).asString(); };
    NoteDialog dialog(RigheOrdine,
                      noteCaption(text("CodArt"), text("D_Articolo"), sizes ? QString(text("TGColore") + QStringLiteral("")) : QString()),
                      this);
    dm_.platform().windows->showModal(dialog);
}

// Refusing the question reports the operation as cancelled and leaves the rows alone. A failure of
// fulfil is shown as an error, and the rows are reread in both cases because afterRowsChanged
// follows the try block.
void TOrdini::Grid_StatoOrdineIButtonClick()
{
    if (refuseWhileEditing(kTerminare) || TestaOrdine.isEmpty())
        return;
    if (!dm_.messages().question(this, QStringLiteral("Con questa funzione si renderanno uguali \r\n la Quantità Evasa con la quantità Ordinata "
                                                      "\r\ndelle righe dell' ordine Confermate. \r\n\r\nSi vuole procedere con l'operazione ?"))) {
        dm_.messages().standardError(this, operationCancelled());
        return;
    }
    try {
        OrderModel model(dm_.cnTarsello(), dm_.clock(), dm_.random());
        model.fulfil(TestaOrdine.field(kCodOrd).asInteger());
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
    }
    afterRowsChanged();
}

void TOrdini::btn_RiordinoClick()
{
    if (refuseWhileEditing(duplicateWhileEditingRefusal()) || TestaOrdine.isEmpty())
        return;
    if (!dm_.messages().question(this, duplicateQuestion(TestaOrdine.field(QStringLiteral("NOrd_Ditta")).value())))
        return;
    OrderModel model(dm_.cnTarsello(), dm_.clock(), dm_.random());
    // On a refusal the error text, when there is one, goes to the error log before the refusal is
    // shown. On success the browse moves to the new order through its codOrd.
    const DuplicateResult result = duplicateOrder(model, TestaOrdine.field(kCodOrd).asInteger());
    if (!result.saved()) {
        if (!result.error.isEmpty())
            dm_.errorLog().append(QStringLiteral("Error"), result.error);
        dm_.messages().show(this, *result.refusal);
        return;
    }
    TestaOrdine.requery();
    browse.locateOrder(result.codOrd);
}

void TOrdini::attachmentTitleClicked()
{
    masterdata::chooseAttachment(dm_, this, AllegatiOrdine);
}

// With no attachments the click only warns, so openAttachment always gets a non-empty
// AllegatiOrdine.
void TOrdini::attachmentLinkClicked(int row)
{
    if (AllegatiOrdine.isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Per l'Ordine corrente non esistono Documenti Allegati."));
        return;
    }
    masterdata::openAttachment(dm_, this, AllegatiOrdine, row);
}

// A row without an article code only beeps, and any other row opens the article information
// window.
void TOrdini::articleLinkClicked(int row)
{
    if (RigheOrdine.valueAt(row, RigheOrdine.fieldIndex(QStringLiteral("CodArt"))).toString().trimmed().isEmpty()) {
        QApplication::beep();
        return;
    }
    openFromOrder(QStringLiteral("TVisualizza_Info_Art"));
}

// For PrzUn the three checks run in order and each later match overrides the earlier one. For
// example, with FlagOfferta "O", offer 8, list 12 and price 10, yellow is set first and then
// replaced by cyan because 10 differs from both. A FlagSC of "N" turns any of these grey.
void TOrdini::setUpCellLooks()
{
    for (widgets::DbGrid* grid : rowGrids_) {
        grid->setCellStyle([grid](int row, const QString& field, widgets::CellStyle& style) {
            const auto value = [grid, row](const char* f) { return grid->datasetModel()->value(row, QString::fromUtf8(f)); };
            if (field == QLatin1String("PrzUn")) {
                const core::Money price = core::Money::fromDb(value("PrzUn"));
                const core::Money offer = core::Money::fromDb(value("PrzOfferta"));
                const core::Money list = core::Money::fromDb(value("PrzListino"));
                if (value("FlagOfferta").toString() == QLatin1String("O") && offer > core::Money()) {
                    style.foreground = Qt::red;
                    style.background = Qt::yellow;
                }
                if (price != offer && price != list) {
                    style.foreground = Qt::red;
                    style.background = Qt::cyan;
                }
                if (value("FlagSC").toString() == QLatin1String("N")) {
                    style.foreground = Qt::white;
                    style.background = QColor(192, 192, 192);
                }
            } else if (field == QLatin1String("CodArt")) {
                // A free row (no price) in money green.
                if (core::Money::fromDb(value("PrzUn")) == core::Money())
                    style.background = QColor(192, 220, 192);
            }
        });
        // The CodArt hint adds Nota_Art on a second line when the note is not blank. Other fields
        // show a hint only when their value is a string, and an empty one otherwise.
        grid->setCellHint([grid](int row, const QString& field) -> QString {
            const QVariant v = grid->datasetModel()->value(row, field);
            if (field == QLatin1String("CodArt")) {
                const QString note = grid->datasetModel()->value(row, QStringLiteral("Nota_Art")).toString().trimmed();
                return note.isEmpty() ? v.toString() : QString(v.toString() + QStringLiteral("\n") + note);
            }
            return v.typeId() == QMetaType::QString ? v.toString() : QString();
        });
    }
}

} // namespace orders
