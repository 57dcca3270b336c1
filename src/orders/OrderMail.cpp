/*
 * Offers and sends the order confirmation after a document has been mailed. The constructor hooks
 * beforeEmail and afterEmail onto the sheet's report and both size/colour reports. The destructor
 * clears the hooks, so documents_ must still exist when the object is destroyed. beforeEmail
 * raises the document's counter. afterEmail decides through asksConfirmation, and sendConfirmation
 * mails the same report again, passing back through both hooks at counter 2 before the counter
 * returns to 0.
 */
#include "orders/OrderMail.h"

#include "orders/OrderDocumentBands.h"
#include "platform/MailClient.h"
#include "platform/Messages.h"
#include "reports/ReportOutput.h"

namespace orders {

bool asksConfirmation(OrderDocument document, const std::optional<PrintKind>& kind, int counter)
{
    // Only the first send of a round can ask. The confirmation's own send runs at counter 2.
    if (counter != 1)
        return false;
    switch (document) {
    case OrderDocument::Ordini:
        return kind.has_value() && !kind->offer;
    case OrderDocument::TGC:
    case OrderDocument::TGC2:
        return true;
    case OrderDocument::Provv:
    case OrderDocument::Ivato:
        break;
    }
    return false;
}

OrderMail::OrderMail(OrderDocuments& documents, platform::Messages& messages, platform::MailClient& mail, QWidget* owner)
    : documents_(documents), messages_(messages), mail_(mail), owner_(owner)
{
    for (const OrderDocument d : {OrderDocument::Ordini, OrderDocument::TGC, OrderDocument::TGC2}) {
        reports::Report& r = documents_.report(d);
        // The lambdas capture this, which is why the destructor must clear them.
        r.beforeEmail = [this, d] { beforeEmail(d); };
        r.afterEmail = [this, d](const platform::MailResult& result) { afterEmail(d, result); };
    }
}

OrderMail::~OrderMail()
{
    for (const OrderDocument d : {OrderDocument::Ordini, OrderDocument::TGC, OrderDocument::TGC2}) {
        reports::Report& r = documents_.report(d);
        r.beforeEmail = nullptr;
        r.afterEmail = nullptr;
    }
}

int& OrderMail::counter(OrderDocument document)
{
    // Any document other than TGC and TGC2 uses the sheet's counter.
    if (document == OrderDocument::TGC)
        return Flag_Stampa_Conferma_Ordine_TC;
    if (document == OrderDocument::TGC2)
        return Flag_Stampa_Conferma_Ordine_TC2;
    return Flag_Stampa_Conferma_Ordine;
}

void OrderMail::beforeEmail(OrderDocument document)
{
    ++counter(document);
}

void OrderMail::afterEmail(OrderDocument document, const platform::MailResult& result)
{
    int& count = counter(document);
    // A document that never reached the mail program has nothing to confirm.
    const std::optional<PrintKind> kind = kindStated_ ? std::optional<PrintKind>(documents_.kind()) : std::nullopt;
    if (!result.ok || !asksConfirmation(document, kind, count)) {
        // The sheet ends every step at 0; the size/colour documents leave a confirmation's count to the
        // step that sent it.
        if (document == OrderDocument::Ordini || count == 1)
            count = 0;
        return;
    }
    // No leaves the counter at 1 until the reset below. Yes first runs the second send, whose
    // afterEmail leaves a size/colour counter at 2.
    if (messages_.question(owner_, QStringLiteral("Invio anche CONFERMA dell' ordine al cliente ?")))
        sendConfirmation(document);
    // Resetting here returns every counter to 0, whatever the answer and whatever the
    // confirmation's pass left behind.
    count = 0;
}

void OrderMail::sendConfirmation(OrderDocument document)
{
    const OrderPrintData& data = documents_.printData();
    const QString subject = QStringLiteral("CONFERMA ")
        + documentTitle(QStringLiteral("Ordine"), data.header.value(QStringLiteral("NOrd_Ditta")), data.dataOrd()) + QStringLiteral(" - ")
        + data.text("Cli").trimmed();
    reports::Report& r = documents_.report(document);
    bands::applyEmail(r, data.text("Cli_EMail"), subject, subject);
    const platform::MailResult sent = reports::emailReport(r, mail_);
    // A failed confirmation is shown to the user and is not retried.
    if (!sent.ok)
        messages_.error(owner_, sent.error);
}

} // namespace orders
