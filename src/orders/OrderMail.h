#pragma once
// The e-mail of the order documents and the confirmation to the client that may follow it.
//
// Each document prepares its own message (OrderDocuments: the order to the principal, the offer to the
// client). The sheet and the two size/colour documents also count their sends: the first mail of the
// order (counter 1) is followed by the question "Invio anche CONFERMA dell' ordine al cliente ?"; Yes
// sends the same document again to the client as "CONFERMA Ordine n° ..." (counter 2, which asks
// nothing), and the counter goes back to 0. The document with commissions and the one with
// VAT-inclusive costs never ask.
//
//   OrderDocuments docs(db, supportPhone);
//   OrderMail mail(docs, messages, mailClient, owner);       // alive as long as docs
//   docs.setOrder(codOrd);
//   docs.setKind(PrintKind::order());
//   reports::emailReport(docs.Rep_Ordini, mailClient);      // may ask and send the confirmation

#include "orders/OrderDocuments.h"

#include <optional>

class QWidget;

namespace platform {
class MailClient;
class Messages;
struct MailResult;
}

namespace orders {

// Whether the step after a mail of `document` asks for the confirmation: the sheet only for an order
// (not an offer) whose print kind was stated by the print, on its first send; the size/colour
// documents on their first send whatever the kind; the others never. `kind` is nullopt when no print
// stated it (a batch mailed without a print first).
bool asksConfirmation(OrderDocument document, const std::optional<PrintKind>& kind, int counter);

class OrderMail {
public:
    OrderMail(OrderDocuments& documents, platform::Messages& messages, platform::MailClient& mail, QWidget* owner);
    ~OrderMail();
    OrderMail(const OrderMail&) = delete;
    OrderMail& operator=(const OrderMail&) = delete;

    // The sheet's print kind counts as never set: no confirmation is offered (a batch of orders).
    void setKindNeverSet() { kindStated_ = false; }

    // The counters of the sheet and of the two size/colour documents.
    int Flag_Stampa_Conferma_Ordine = 0;
    int Flag_Stampa_Conferma_Ordine_TC = 0;
    int Flag_Stampa_Conferma_Ordine_TC2 = 0;

private:
    int& counter(OrderDocument document);
    void beforeEmail(OrderDocument document);
    void afterEmail(OrderDocument document, const platform::MailResult& result);
    void sendConfirmation(OrderDocument document);

    OrderDocuments& documents_;
    platform::Messages& messages_;
    platform::MailClient& mail_;
    QWidget* owner_;
    bool kindStated_ = true;
};

} // namespace orders
