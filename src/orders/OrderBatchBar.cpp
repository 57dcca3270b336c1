/*
 * A widget that shows a batch's progress and lets the user stop it between orders. run disables
 * the given controls, enables "Interrompi" and hands work a progress callback. Each callback call
 * updates the bar and label, pumps events so the stop click is processed, and reports whether to
 * go on. running_ blocks a second run, and stopAsked_ is reset at each start. showLastOrder is a
 * separate static helper for leaving the order window on the batch's last order.
 */
#include "orders/OrderBatchBar.h"

#include "orders/OrdiniU.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <algorithm>

namespace orders {

OrderBatchBar::OrderBatchBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // A 0..1 range with hidden text shows an empty bar until the first progress call sets the real
    // range.
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    ProgressBar->setFormat(QStringLiteral("%v di %m"));
    ProgressBar->setTextVisible(false);   // until a batch starts
    lbl_Stato = new QLabel(this);
    lbl_Stato->setObjectName(QStringLiteral("lbl_Stato"));
    btn_Interrompi = new QPushButton(QStringLiteral("Interrompi"), this);
    btn_Interrompi->setObjectName(QStringLiteral("btn_Interrompi"));
    btn_Interrompi->setToolTip(QStringLiteral("Ferma il lavoro prima dell'ordine successivo"));
    btn_Interrompi->setEnabled(false);
    layout->addWidget(ProgressBar, 1);
    layout->addWidget(lbl_Stato, 1);
    layout->addWidget(btn_Interrompi);
    connect(btn_Interrompi, &QPushButton::clicked, this, &OrderBatchBar::stop);
}

void OrderBatchBar::showLastOrder(QWidget* owner, qint64 codOrd, bool reread)
{
    auto* ordini = qobject_cast<TOrdini*>(owner);
    // Returns without effect when the owner is not a TOrdini, the key is not positive, or the
    // header or rows are being edited.
    if (!ordini || codOrd <= 0 || ordini->TestaOrdine.isEditing() || ordini->RigheOrdine.isEditing())
        return;
    if (reread)
        ordini->TestaOrdine.requery();
    ordini->showOrder(codOrd);
}

bool OrderBatchBar::progress(int done, int total)
{
    ProgressBar->setTextVisible(true);
    // At least 1, so an empty batch still gets a real range and not a 0..0 busy bar.
    ProgressBar->setRange(0, std::max(total, 1));
    ProgressBar->setValue(done);
    // Example: done 0 of 5 shows "Ordine 1 di 5"; done 5 of 5 shows "Terminato".
    lbl_Stato->setText(done < total ? QStringLiteral("Ordine %1 di %2").arg(done + 1).arg(total) : QStringLiteral("Terminato"));
    // The window answers between two orders: the bar repaints and "Interrompi" is heard.
    QCoreApplication::processEvents();
    return !stopAsked_;
}

bool OrderBatchBar::run(const std::function<void(const BatchProgress&)>& work, const QList<QWidget*>& controls)
{
    if (running_)
        return false;
    // Whatever way the work ends, the window is given back as it was.
    struct Running {
        OrderBatchBar& bar;
        QList<QPointer<QWidget>> disabled;
        // The destructor runs on every way out of run, including an exception from work. It
        // re-enables only the widgets run itself disabled, and skips any that were deleted
        // meanwhile.
        ~Running()
        {
            bar.running_ = false;
            bar.btn_Interrompi->setEnabled(false);
            for (const QPointer<QWidget>& w : disabled)
                if (w)
                    w->setEnabled(true);
        }
    } guard{*this, {}};
    running_ = true;
    stopAsked_ = false;
    for (QWidget* w : controls) {
        // Controls that were already disabled are left alone, so they stay disabled afterwards.
        if (w && w->isEnabled()) {
            w->setEnabled(false);
            guard.disabled << w;
        }
    }
    btn_Interrompi->setEnabled(true);
    work([this](int done, int total) { return progress(done, total); });
    return true;
}

} // namespace orders
