#pragma once
// Mailing many orders to their principals in one go: the orders of a period with their principal's
// address, whether they were already sent and their value; each order chosen goes, as the PDF of its
// order sheet, in a message of its own to the mail program, and is then marked as sent today.
//
// An order whose principal has no address is not mailed and is listed; only an order whose message
// reached the mail program is marked; a failure stops the batch at that order.

#include "core/Money.h"
#include "orders/OrderBatch.h"

class QWidget;

namespace core {
class Clock;
class RandomSource;
}
namespace db {
class Database;
}
namespace platform {
class MailClient;
class Messages;
}

namespace orders {

// An order of the list, with the fields of its grid.
struct MailableOrder {
    BatchOrder order;          // key, number, date, principal and client
    QDate dataCons;
    qint64 idMand = 0;
    qint64 idCli = 0;
    QString flagPreventivo;
    QString email;             // the principal's address
    QString flagInviato;       // "S" once sent
    QDate dataTrasm;
    // The order's value with the client discounts and without the financial discount; the excise is
    // never discounted.
    core::Money totOrdine;
};

// The orders and quotations of the period (both days included) that have rows, by key.
std::vector<MailableOrder> mailableOrders(db::Database& db, const QDate& start, const QDate& end);

struct MailBatchOutcome {
    BatchOutcome batch;
    QStringList marked;            // the orders mailed and marked as sent (BatchOrder::described)
    QStringList withoutAddress;    // the orders left out: their principal has no address
    // What the user is told at the end; empty when every order was mailed.
    QString summary() const;
    bool failed() const { return !batch.error.isEmpty(); }
};

class CumulativeMail {
public:
    CumulativeMail(db::Database& db, const core::Clock& clock, core::RandomSource& random, platform::Messages& messages,
                   platform::MailClient& mail, QWidget* owner, QString supportPhone);

    MailBatchOutcome send(const std::vector<MailableOrder>& orders, const BatchProgress& progress);

private:
    // Mails one order; the Italian failure, if any.
    std::optional<QString> mailOrder(const MailableOrder& order);

    db::Database& db_;
    const core::Clock& clock_;
    core::RandomSource& random_;
    platform::Messages& messages_;
    platform::MailClient& mail_;
    QWidget* owner_;
    QString supportPhone_;
};

} // namespace orders
