// What the buttons, combos, links and the picture of the article picker do.

#include "orders/ListinoOrdineU.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "masterdata/MasterDataShared.h"
#include "masterdata/OrderAccess.h"
#include "masterdata/OrderRowSink.h"
#include "orders/PickerControls.h"
#include "platform/Messages.h"
#include "principals/BulkArticleChange.h"
#include "widgets/DbGrid.h"
#include "widgets/DbSearchBox.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <algorithm>

namespace orders {

void TListinoOrdine::CBCampiRicercaChange()
{
    const QString field = CBCampiRicerca->currentData().toString();
    PosizionaVeloce->setFieldName(field);
    const int page = PG_Listini->currentIndex();
    // A list is sorted only by a field it has: the lists 1 to 4 have no PrezzoUnitario, the most-moved
    // list only the code and the description; the order pages are never sorted.
    if (page <= PageMoved)
        sortBySearchField(list(page), field);
}

void TListinoOrdine::applyFilter()
{
    const principals::CategorySeason choice = categorySeasonChoice(CBCategorie, CBStagione);
    // The five price lists and the most-moved list; the order pages are never filtered. A list not filled
    // yet keeps the filter for its rows.
    for (int page = PageBase; page <= PageMoved; ++page)
        filterList(pageRows_[size_t(page)], choice);
}

void TListinoOrdine::Imm_ArtClick()
{
    if (previewed_.isEmpty())
        return;
    masterdata::showLogo(dm_, this, previewed_);
}

bool TListinoOrdine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Imm_Art && event->type() == QEvent::MouseButtonRelease) {
        Imm_ArtClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TListinoOrdine::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !pickerMayClose(dm_, this, grids_)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TListinoOrdine::codeLinkClicked(int page, int row)
{
    db::Dataset* rows = list(page);
    const int code = rows ? rows->fieldIndex(QStringLiteral("CodiceArticolo")) : -1;
    if (code < 0 || row < 0 || row >= rows->recordCount() || rows->valueAt(row, code).toString().trimmed().isEmpty()) {
        QApplication::beep();
        return;
    }
    if (rows->recNo() != row)
        rows->moveTo(row);
    dm_.windows().open(QStringLiteral("TVisualizza_Info_Art_Listini"), this, dm_);
}

void TListinoOrdine::Btn_OrdinaClick()
{
    if (running_)
        return;
    // A quantity or discount just typed counts.
    for (db::Dataset* rows : pageRows_) {
        if (rows && rows->isEditing()) {
            try {
                rows->post();
            } catch (const db::Error& e) {
                dm_.messages().error(this, e);
                return;
            }
        }
    }
    const std::vector<PickerTab> tabs = tabsInOrder();
    const bool any = std::any_of(tabs.begin(), tabs.end(), [](const PickerTab& t) { return !t.selected.isEmpty(); });
    if (!any) {
        platform::Message question;
        question.text = nothingSelectedQuestion();
        question.buttons = platform::MessageButtons::YesNo;
        if (dm_.messages().show(this, question) == platform::MessageAnswer::No)
            accept();
        return;
    }
    if (!orderWindow_) {
        accept();
        return;
    }
    running_ = true;
    Btn_Ordina->setEnabled(false);
    const PickerInsertSteps steps = windowInsertSteps(dm_, this, ProgressBar);
    try {
        insertSelections(tabs, orderWindow_->rowSink(), steps);
    } catch (const std::exception& e) {
        // The rows already saved stay; the picker stays open.
        running_ = false;
        Btn_Ordina->setEnabled(true);
        dm_.messages().standardError(this, e);
        return;
    }
    running_ = false;
    accept();
}

} // namespace orders
