#pragma once
// "Inserisci" of the invoice article picker: the rows ticked on the principal's price lists become rows
// of the client invoice open in its window, list by list, through the window's row sink
// (invoicing/InvoiceRowSink.h), which computes the row amounts and saves each row.
//
// A row takes the article's code, description, unit and VAT rate and the quantity as shown; a running
// offer (PrezzoOfferta > 0) is its unit price with the three discounts 0, otherwise the list's price
// and its three discounts as shown. The lists are loaded with the invoice picker's price rule
// (orders::loadPriceLists with principals::PriceUse::InvoicePicker).
//
//   const orders::PickerInsertResult r = insertIntoInvoice(tabs, *sink, steps);

#include "invoicing/InvoiceRowSink.h"
#include "orders/PickerInsert.h"

#include <QtCore/QVariant>
#include <functional>
#include <vector>

namespace invoicing {

// The invoice row of a row of price list `list`, whose values `value` gives by field name.
NewInvoiceRow pickedInvoiceRow(principals::PriceList list, const std::function<QVariant(const QString&)>& value);

// Every list with ticks, in the order given: one question, then its ticked rows appended to `sink`;
// a row that is not saved is reported through `steps.failed` and the next goes on.
orders::PickerInsertResult insertIntoInvoice(const std::vector<orders::PickerTab>& tabs, InvoiceRowSink& sink,
                                             const orders::PickerInsertSteps& steps);

// "Nessuna fattura aperta ..." when the picker has no invoice to write into.
QString noOpenInvoiceMessage();

} // namespace invoicing
