#pragma once
// The duplicate of an order (btn_Riordino, "Duplica Ordine"): a new order for the same client and
// principal, dated today and numbered in the current year, with the source's rows, their list and
// offer prices and weight refreshed from the price list, and the stock lowered by the copied
// quantities. The whole duplicate is one transaction: when any part fails nothing of it stays, the
// stock included.

#include "platform/Messages.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace orders {

class OrderModel;

struct DuplicateResult {
    qint64 codOrd = 0;                          // the new order
    std::optional<platform::Message> refusal;   // a header check or a failure: nothing was written
    QString error;                              // the database's text of a failure, for error.log
    bool saved() const { return !refusal; }
};

// Copies the header's principal, client, client and financial discounts, notes, kind, delivery place,
// payment, sub-agent and free-goods text (not the transport, the principal's reference, the sent date
// or the attached document) onto a new header with the defaults of a new order and the next number of
// the principal in today's year; the header checks apply. Then every row is copied (the unit price,
// discounts, rates and flags as they are; the list price, the offer price when the offer runs today and
// the weight from the article of the principal with the row's code, the source's own when the article
// is gone), saved through the order model with its totals and a number of its own, and the article's
// stock lowered by the whole quantity.
DuplicateResult duplicateOrder(OrderModel& model, qint64 source);

QString duplicateWhileEditingRefusal();                 // "Se si è in modalità\r\nModifica la Duplica non è consentita."
QString duplicateQuestion(const QVariant& nOrdDitta);   // "Confermi la duplica del' ordine\r\n< n > ? "

} // namespace orders
