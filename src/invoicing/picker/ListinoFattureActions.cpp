// What the buttons, combos, the corner of the grids and the picture of the invoice article picker do.

#include "invoicing/picker/ListinoFattureU.h"

#include "app/DM_TarselloU.h"
#include "db/Errors.h"
#include "invoicing/InvoiceRowSink.h"
#include "invoicing/picker/InvoicePicks.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Messages.h"
#include "principals/ArticleIntoOrder.h"
#include "principals/BulkArticleChange.h"
#include "widgets/DbGrid.h"
#include "widgets/DbSearchBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <algorithm>

namespace invoicing {

void TListinoFatture::CBCampiRicercaChange()
{
    const QString field = CBCampiRicerca->currentData().toString();
    PosizionaVeloce->setFieldName(field);
    // A list is sorted only by a field it has: the lists 1 to 4 have no PrezzoUnitario.
    db::Dataset* rows = list(PG_Listini->currentIndex());
    if (rows && rows->hasField(field)) {
        try {
            rows->setSort({field});
        } catch (const db::Abort&) {
        }
    }
}

void TListinoFatture::applyFilter()
{
    principals::CategorySeason choice;
    if (CBCategorie->currentIndex() > 0)
        choice.category = CBCategorie->currentText();
    if (CBStagione->isEnabled() && CBStagione->currentIndex() > 0)
        choice.season = CBStagione->currentText();
    for (int l = 0; l < kLists; ++l) {
        if (db::Dataset* rows = list(l)) {
            try {
                rows->setFilter(principals::categorySeasonFilter(choice));
            } catch (const db::Abort&) {
            }
        }
    }
}

void TListinoFatture::Btn_ModificaClick()
{
    // A quantity or discount being typed is kept either way.
    postEdits();
    const bool editable = Btn_Modifica->isChecked();
    grid(0)->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
}

void TListinoFatture::Imm_ArtClick()
{
    if (!previewed_.isEmpty())
        masterdata::showLogo(dm_, this, previewed_);
}

bool TListinoFatture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Imm_Art && event->type() == QEvent::MouseButtonRelease) {
        Imm_ArtClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TListinoFatture::cornerClicked(int list)
{
    if (idMand_ == 0) {
        dm_.messages().warning(this, QStringLiteral("Selezionare prima una Ditta."));
        return;
    }
    grid(list)->toggleAllRows();
}

bool TListinoFatture::anyTicked() const
{
    return std::any_of(grids_.begin(), grids_.end(), [](widgets::DbGrid* g) { return !g->selectedBookmarks().isEmpty(); });
}

bool TListinoFatture::postEdits()
{
    for (const auto& rows : lists_) {
        if (rows && rows->isEditing()) {
            try {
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
    if (running_)
        return;
    if (!anyTicked()) {
        platform::Message question;
        question.text = orders::nothingSelectedQuestion();
        question.buttons = platform::MessageButtons::YesNo;
        if (dm_.messages().show(this, question) == platform::MessageAnswer::No)
            accept();
        return;
    }
    if (!postEdits())
        return;
    if (!sink_ || sink_->invoiceId() == 0) {
        dm_.messages().warning(this, noOpenInvoiceMessage());
        return;
    }
    running_ = true;
    Btn_Inserisci->setEnabled(false);
    try {
        insertTicked(*sink_, tabsInOrder());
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

void TListinoFatture::insertTicked(InvoiceRowSink& sink, const std::vector<orders::PickerTab>& tabs)
{
    orders::PickerInsertSteps steps;
    steps.confirm = [this](const QString& text) { return dm_.messages().question(this, text); };
    steps.tabStarted = [this](int rows) {
        ProgressBar->setRange(0, std::max(1, rows));
        ProgressBar->setValue(0);
    };
    steps.progress = [this](int index) {
        ProgressBar->setValue(index);
        // The gauge moves and the window repaints; no click reaches the picker meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    steps.failed = [this](const QString& code, const QString& error) {
        if (!error.isEmpty())
            dm_.errorLog().append(QStringLiteral("Error"), error);
        platform::Message failure;
        failure.icon = platform::MessageIcon::Error;
        failure.title = QStringLiteral("ERRORE");
        failure.text = principals::articleIntoOrderFailure(code);
        dm_.messages().show(this, failure);
    };
    insertIntoInvoice(tabs, sink, steps);
}

} // namespace invoicing
