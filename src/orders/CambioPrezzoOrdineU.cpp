/*
 * Shows the prices of the order row being edited in the owning order window beside the article's
 * price in the last order. The user picks which price to apply and whether to keep the customer
 * discount. The constructor builds the read-only price boxes and the two choice groups, then
 * showRow fills them and computes last_. Btn_CambioClick writes the chosen price back into the
 * same row through applyPriceChoice and accepts. With no order window as owner, or no row in edit,
 * the boxes show defaults and the change button stays disabled.
 */
#include "orders/CambioPrezzoOrdineU.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "db/Dataset.h"
#include "orders/OrderRecord.h"
#include "orders/OrdiniU.h"
#include "orders/RowToolParts.h"
#include "widgets/FormGrid.h"
#include "widgets/ReadOnlyLook.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <tuple>

namespace orders {

namespace {

// Read-only, right-aligned box sized to chars characters, for values the user only reads.
QLineEdit* shownValue(QWidget* parent, const char* name, int chars)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    widgets::showReadOnly(edit, true);
    widgets::fitWidthToChars(edit, chars);
    return edit;
}

} // namespace

// qobject_cast yields null when the owner is not a TOrdini; showRow and Btn_CambioClick both check
// for it.
TCambioPrezzoOrdine::TCambioPrezzoOrdine(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm), order_(qobject_cast<TOrdini*>(owner))
{
    setObjectName(QStringLiteral("CambioPrezzoOrdine"));
    setWindowTitle(QStringLiteral("Cambio prezzo in ordine"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buildPrices());
    top->addWidget(buildLastPrice(), 1);
    layout->addLayout(top);
    layout->addWidget(buildChoices());
    std::tie(Btn_Cambio, Btn_Esci) = addDialogButtons(this, layout, QStringLiteral("Cambio"), "Btn_Cambio", "Btn_Esci");
    connect(Btn_Cambio, &QPushButton::clicked, this, &TCambioPrezzoOrdine::Btn_CambioClick);
    // Runs last because it writes into every widget built above, including Btn_Cambio.
    showRow();
}

QWidget* TCambioPrezzoOrdine::buildPrices()
{
    auto* box = new QGroupBox(QStringLiteral(" Prezzi della riga "), this);
    widgets::FormGrid form(new QGridLayout(box), 1);
    PrzListino = shownValue(box, "PrzListino", 14);
    PrzOfferta = shownValue(box, "PrzOfferta", 14);
    PrzUn = shownValue(box, "PrzUn", 14);
    form.add(QStringLiteral("Prezzo Listino :"), PrzListino);
    form.add(QStringLiteral("Prezzo Offerta :"), PrzOfferta);
    form.add(QStringLiteral("Prezzo in Ordine :"), PrzUn);
    return box;
}

QWidget* TCambioPrezzoOrdine::buildLastPrice()
{
    auto* box = new QGroupBox(QStringLiteral(" Prezzo ultimo Ordine "), this);
    widgets::FormGrid form(new QGridLayout(box), 1);
    Prz_Ult_Ord = shownValue(box, "Prz_Ult_Ord", 14);
    Ult_Scp = shownValue(box, "Ult_Scp", 6);
    Ult_Sc1 = shownValue(box, "Ult_Sc1", 6);
    Ult_Sc2 = shownValue(box, "Ult_Sc2", 6);
    Ult_Sc3 = shownValue(box, "Ult_Sc3", 6);
    Data_Ult_Prz = shownValue(box, "Data_Ult_Prz", 10);
    form.add(QStringLiteral("Prezzo :"), Prz_Ult_Ord);
    form.addGroup({{QStringLiteral("Scp"), Ult_Scp}, {QStringLiteral("Sc1"), Ult_Sc1}, {QStringLiteral("Sc2"), Ult_Sc2},
                   {QStringLiteral("Sc3"), Ult_Sc3}});
    form.add(QStringLiteral("Data :"), Data_Ult_Prz);
    return box;
}

QWidget* TCambioPrezzoOrdine::buildChoices()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* prices = new QGroupBox(QStringLiteral(" Prezzo da applicare "), row);
    prices->setObjectName(QStringLiteral("sRadioGroup1"));
    // The buttons are fetched later by button(int(choice)), so this list follows the order of the
    // PriceChoice values.
    sRadioGroup1 = addChoices(prices, {priceChoiceText(PriceChoice::List), priceChoiceText(PriceChoice::Offer),
                                       priceChoiceText(PriceChoice::InOrder), priceChoiceText(PriceChoice::LastOrder)});
    auto* discount = new QGroupBox(QStringLiteral(" Sconto Cliente "), row);
    discount->setObjectName(QStringLiteral("RG_FlagSC"));
    RG_FlagSC = addChoices(discount, {QStringLiteral("Mantengo Sconto Cliente applicato"),
                                      QStringLiteral("Prezzo Netto (NON applica lo Sconto Cliente)")});
    layout->addWidget(prices);
    layout->addWidget(discount, 1, Qt::AlignTop);
    return row;
}

void TCambioPrezzoOrdine::showRow()
{
    const auto amount = [](double v) -> QString { return core::fmt::number(v, 2); };
    // The row is read only while RigheOrdine is in edit; last_ is then looked up from the header's
    // order, principal and customer codes and the row's article.
    const bool hasRow = order_ && order_->RigheOrdine.isEditing();
    std::optional<DatasetRecord> row;
    if (hasRow) {
        db::Dataset& header = order_->TestaOrdine;
        row.emplace(order_->RigheOrdine);
        last_ = lastPrice(dm_.cnTarsello(), header.field(QStringLiteral("CodOrd")).asInteger(), header.field(QStringLiteral("IdMand")).asInteger(),
                          header.field(QStringLiteral("IdCli")).asInteger(), row->text(QStringLiteral("CodArt")));
        const auto money = [&row](const char* field) -> QString {
            return core::fmt::currency(core::Money::fromDb(row->value(QString::fromUtf8(field))), 2);
        };
        PrzListino->setText(money("PrzListino"));
        PrzOfferta->setText(money("PrzOfferta"));
        PrzUn->setText(money("PrzUn"));
    }
    // Without a last price the boxes show a default-constructed LastPrice.
    const LastPrice shown = last_.value_or(LastPrice{});
    Prz_Ult_Ord->setText(amount(shown.przUn.toDouble()));
    Ult_Scp->setText(amount(shown.scontoProv));
    Ult_Sc1->setText(amount(shown.sc1));
    Ult_Sc2->setText(amount(shown.sc2));
    Ult_Sc3->setText(amount(shown.sc3));
    Data_Ult_Prz->setText(core::fmt::date(shown.dataOrd));

    for (PriceChoice choice : {PriceChoice::List, PriceChoice::Offer, PriceChoice::InOrder, PriceChoice::LastOrder})
        sRadioGroup1->button(int(choice))->setEnabled(hasRow && priceChoiceAvailable(choice, *row, last_));
    // InOrder is preselected each time, whether or not its button is enabled.
    sRadioGroup1->button(int(PriceChoice::InOrder))->setChecked(true);
    // The discount is kept when the row's FlagSC is S, and also when there is no row; any other
    // flag preselects the net price.
    const bool keep = !hasRow || row->text(QStringLiteral("FlagSC")) == QLatin1String("S");
    RG_FlagSC->button(keep ? 0 : 1)->setChecked(true);
    Btn_Cambio->setEnabled(hasRow);
}

void TCambioPrezzoOrdine::Btn_CambioClick()
{
    if (!order_ || !order_->RigheOrdine.isEditing())
        return;
    DatasetRecord row(order_->RigheOrdine);
    // RG_FlagSC id 0 means keep the customer discount; the price choice is cast straight from the
    // checked button's id.
    applyPriceChoice(row, PriceChoice(sRadioGroup1->checkedId()), last_, RG_FlagSC->checkedId() == 0);
    accept();
}

} // namespace orders
