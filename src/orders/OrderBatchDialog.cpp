/*
 * Common base for the order-batch windows. It builds the bold title, a period group defaulting to
 * the current year, a multi-select order grid, an OrderBatchBar and a bottom row with "?" on the
 * left. Subclasses add their own buttons: addButton puts them in the bottom row and addListButton
 * puts "Seleziona" beside the period. They use periodAccepted and askToSelectNow before starting a
 * batch. While batchBar runs, reject only asks it to stop, so the window stays open until the
 * batch returns.
 */
#include "orders/OrderBatchDialog.h"

#include "app/DM_TarselloU.h"
#include "orders/OrderBatch.h"
#include "orders/OrderBatchBar.h"
#include "platform/Messages.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"

#include <QtGui/QFont>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

OrderBatchDialog::OrderBatchDialog(app::TDM_Tarsello& dm, QWidget* owner, const QString& title, const QString& panel,
                                   const QString& startCaption, const QString& endCaption, int helpContext)
    : QDialog(owner), dm_(dm)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    Pan_Titolo = new QLabel(panel, this);
    Pan_Titolo->setObjectName(QStringLiteral("Pan_Titolo"));
    QFont bold = Pan_Titolo->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    Pan_Titolo->setFont(bold);
    layout->addWidget(Pan_Titolo);

    // criteria_ is kept so addListButton can place its button after the period group on the same
    // row.
    criteria_ = new QHBoxLayout;
    auto* period = new QGroupBox(QStringLiteral("  Periodo  "), this);
    auto* periodLayout = new QHBoxLayout(period);
    // The year comes from dm.clock() rather than the system date, so the default period follows
    // that clock.
    const int year = dm.clock().today().year();
    DT_Ini = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(year, 1, 1), period);
    DT_Fin = widgets::makeDateEdit(QStringLiteral("DT_Fin"), QDate(year, 12, 31), period);
    periodLayout->addWidget(new QLabel(startCaption, period));
    periodLayout->addWidget(DT_Ini);
    periodLayout->addWidget(new QLabel(endCaption, period));
    periodLayout->addWidget(DT_Fin);
    criteria_->addWidget(period);
    layout->addLayout(criteria_);

    Grid_Ordini = new widgets::DbGrid(this);
    Grid_Ordini->setObjectName(QStringLiteral("Grid_Ordini"));
    Grid_Ordini->setMultiSelect(true);
    layout->addWidget(Grid_Ordini, 1);

    batchBar = new OrderBatchBar(this);
    layout->addWidget(batchBar);

    buttons_ = new QHBoxLayout;
    btn_Guida = new QPushButton(QStringLiteral("?"), this);
    btn_Guida->setObjectName(QStringLiteral("btn_Guida"));
    btn_Guida->setToolTip(QStringLiteral("Guida"));
    buttons_->addWidget(btn_Guida);
    // The stretch after "?" pushes every button added later by addButton to the right end.
    buttons_->addStretch(1);
    layout->addLayout(buttons_);
    connect(btn_Guida, &QPushButton::clicked, this, [this, helpContext] { dm_.platform().help->showContext(this, helpContext); });
}

QPushButton* OrderBatchDialog::addButton(const char* name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromUtf8(name));
    buttons_->addWidget(b);
    return b;
}

QPushButton* OrderBatchDialog::addListButton()
{
    auto* b = new QPushButton(QStringLiteral("Seleziona"), this);
    b->setObjectName(QStringLiteral("Btn_Seleziona"));
    b->setToolTip(QStringLiteral("Seleziona Ordini"));
    criteria_->addWidget(b, 0, Qt::AlignBottom);
    // The stretch keeps the period and "Seleziona" packed on the left.
    criteria_->addStretch(1);
    return b;
}

void OrderBatchDialog::reject()
{
    // Escape or closing the window during a batch only requests a stop. The dialog closes on a
    // later reject, once the batch has finished.
    if (batchBar->running()) {
        batchBar->stop();
        return;
    }
    QDialog::reject();
}

bool OrderBatchDialog::periodAccepted()
{
    if (const std::optional<QString> refusal = periodRefusal(DT_Ini->date(), DT_Fin->date())) {
        dm_.messages().warning(this, *refusal);
        return false;
    }
    return true;
}

void OrderBatchDialog::askToSelectNow()
{
    platform::Message m;
    m.icon = platform::MessageIcon::Warning;
    m.buttons = platform::MessageButtons::YesNo;
    m.text = QStringLiteral("Nessun Ordine selezionato.\r\nSelezionarli ora ? ");
    // Any answer other than Yes, such as closing the message box, closes the window through the
    // base reject. Yes leaves it open for the user to select.
    if (dm_.messages().show(this, m) != platform::MessageAnswer::Yes)
        QDialog::reject();
}

} // namespace orders
