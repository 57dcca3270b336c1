// What the buttons, combos, the corner of the grids and the picture of the invoice article picker do.

#include "invoicing/picker/ListinoFattureU.h"

#include "app/DM_TarselloU.h"
#include "db/Errors.h"
#include "invoicing/InvoiceRowSink.h"
#include "invoicing/picker/InvoicePicks.h"
#include "masterdata/MasterDataShared.h"
#include "orders/PickerControls.h"
#include "orders/PickerGrid.h"
#include "platform/Messages.h"
#include "principals/BulkArticleChange.h"
#include "widgets/DbGrid.h"
#include "widgets/DbSearchBox.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <algorithm>

namespace invoicing {

void TListinoFatture::CBCampiRicercaChange()
{
    const QString field = CBCampiRicerca->currentData().toString();
    // The search box is switched to the new field before the current list is re-sorted by it.
    PosizionaVeloce->setFieldName(field);
    // A list is sorted only by a field it has: the lists 1 to 4 have no PrezzoUnitario.
    orders::sortBySearchField(list(PG_Listini->currentIndex()), field);
}

void TListinoFatture::applyFilter()
{
    const principals::CategorySeason choice = orders::categorySeasonChoice(CBCategorie, CBStagione);
    // Every list gets the same category and season choice, not only the shown one, so switching
    // tabs keeps the filter.
    for (int l = 0; l < kLists; ++l)
        orders::filterList(list(l), choice);
}

void TListinoFatture::Btn_ModificaClick()
{
    // A quantity or discount being typed is kept either way.
    postEdits();
    // Only the base list (grid 0) becomes correctable, on or off according to the toggle's checked
    // state.
    static_cast<orders::PickerGrid*>(grid(0))->setCorrectable(Btn_Modifica->isChecked());
}

void TListinoFatture::Imm_ArtClick()
{
    if (!previewed_.isEmpty())
        masterdata::showLogo(dm_, this, previewed_);
}

void TListinoFatture::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape is intercepted; when pickerMayClose refuses, the event is consumed so
    // QDialog never rejects.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !orders::pickerMayClose(dm_, this, grids_)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TListinoFatture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Imm_Art && event->type() == QEvent::MouseButtonRelease) {
        Imm_ArtClick();
        // The click on the picture is consumed once the picture is opened.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TListinoFatture::cornerClicked(int list)
{
    // Toggling every row needs a loaded principal; idMand_ stays 0 until Btn_DittaClick loads one.
    if (idMand_ == 0) {
        dm_.messages().warning(this, QStringLiteral("Selezionare prima una Ditta."));
        return;
    }
    grid(list)->toggleAllRows();
}

bool TListinoFatture::anyTicked() const
{
    // True when any grid, shown or hidden, has at least one ticked row.
    return std::any_of(grids_.begin(), grids_.end(), [](widgets::DbGrid* g) { return !g->selectedBookmarks().isEmpty(); });
}

bool TListinoFatture::postEdits()
{
    for (const auto& rows : lists_) {
        if (rows && rows->isEditing()) {
            try {
                // Stops at the first list that fails to post and shows its error; the lists after
                // it are left in edit.
                rows->post();
            } catch (const db::Error& e) {
                dm_.messages().error(this, e);
                return false;
            }
        }
    }
    return true;
}

std::vector<orders::PickerTab> TListinoFatture::tabsInOrder() const
{
    std::vector<orders::PickerTab> tabs;
    // Lists not loaded are skipped, so the tabs come in list order 0..4 with only the loaded ones.
    for (int l = 0; l < kLists; ++l) {
        if (db::Dataset* rows = list(l)) {
            orders::PickerTab tab;
            tab.kind = orders::PickerListKind::PriceList;
            tab.list = principals::PriceList(l);
            tab.rows = rows;
            tab.selected = grid(l)->selectedBookmarks();
            tabs.push_back(std::move(tab));
        }
    }
    return tabs;
}

void TListinoFatture::Btn_InserisciClick()
{
    // running_ ignores further clicks while rows are being inserted.
    if (running_)
        return;
    if (!anyTicked()) {
        platform::Message question;
        question.text = orders::nothingSelectedQuestion();
        question.buttons = platform::MessageButtons::YesNo;
        // With nothing ticked, answering No closes the picker and Yes leaves it open.
        if (dm_.messages().show(this, question) == platform::MessageAnswer::No)
            accept();
        return;
    }
    if (!postEdits())
        return;
    // Insertion needs a sink from the owner and an invoice with a non-zero id.
    if (!sink_ || sink_->invoiceId() == 0) {
        dm_.messages().warning(this, noOpenInvoiceMessage());
        return;
    }
    running_ = true;
    Btn_Inserisci->setEnabled(false);
    try {
        // On success the picker closes; only an exception keeps it open, with the button enabled
        // again.
        insertIntoInvoice(tabsInOrder(), *sink_, orders::windowInsertSteps(dm_, this, ProgressBar));
    } catch (const std::exception& e) {
        // The rows already saved stay; the picker stays open.
        running_ = false;
        Btn_Inserisci->setEnabled(true);
        dm_.messages().standardError(this, e);
        return;
    }
    running_ = false;
    accept();
}

} // namespace invoicing
