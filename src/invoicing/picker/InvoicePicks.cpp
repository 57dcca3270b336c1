/*
 * Turns ticked price-list rows into invoice rows. pickedInvoiceRow builds one row from the values
 * that a lookup function gives by field name. insertIntoInvoice passes orders::insertSelectedRows
 * a callback that builds each row, appends it to the sink and reports the code, the saved flag and
 * the error back.
 */
#include "invoicing/picker/InvoicePicks.h"

#include "core/Money.h"

namespace invoicing {

namespace {

double number(const QVariant& v)
{
    // A null field reads as 0.0.
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

NewInvoiceRow pickedInvoiceRow(principals::PriceList list, const std::function<QVariant(const QString&)>& value)
{
    const QStringList discounts = principals::discountFields(list);
    const core::Money offer = core::Money::fromDb(value(QStringLiteral("PrezzoOfferta")));
    // Only a positive offer counts; an offer of 0 or below falls back to the list price and its
    // discounts.
    const bool onOffer = offer > core::Money();
    NewInvoiceRow row;
    row.codProd = value(QStringLiteral("CodiceArticolo")).toString();
    row.descProd = value(QStringLiteral("DesArticolo")).toString();
    row.qta = number(value(QStringLiteral("QtaMinima")));
    row.unMis = value(QStringLiteral("UM")).toString();
    row.iva = number(value(QStringLiteral("AliquotaIVA")));
    row.przUn = onOffer ? offer : core::Money::fromDb(value(principals::priceField(list)));
    // discountFields must give at least three names. A running offer clears all three discounts,
    // so the offer price is taken as it is.
    row.sconto = onOffer ? 0.0 : number(value(discounts.at(0)));
    row.sconto2 = onOffer ? 0.0 : number(value(discounts.at(1)));
    row.sconto3 = onOffer ? 0.0 : number(value(discounts.at(2)));
    return row;
}

orders::PickerInsertResult insertIntoInvoice(const std::vector<orders::PickerTab>& tabs, InvoiceRowSink& sink,
                                             const orders::PickerInsertSteps& steps)
{
    return orders::insertSelectedRows(tabs, steps,
                                      [&sink](const orders::PickerTab& tab, const std::function<QVariant(const QString&)>& value) {
                                          const NewInvoiceRow row = pickedInvoiceRow(tab.list, value);
                                          const InvoiceAppendResult appended = sink.append(row);
                                          return orders::PickedRowSaved{row.codProd, appended.saved, appended.error};
                                      });
}

QString noOpenInvoiceMessage()
{
    return QStringLiteral("Nessuna fattura aperta in cui inserire gli articoli.\r\nAprire prima una fattura.");
}

} // namespace invoicing
