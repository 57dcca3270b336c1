/*
 * Lists the orders of a period for mailing, and mails a chosen list one message per order.
 * mailableOrders reads one result row per order line and folds consecutive lines with the same
 * CodOrd into one MailableOrder, totalling them at each change of key. send runs the list through
 * runBatch, whose step skips orders with no address, mails the rest through mailOrder and records
 * each outcome in a MailBatchOutcome. mailOrder sends the order sheet through OrderDocuments and
 * the mail client, and only then marks the header as sent through OrderModel. summary turns the
 * outcome into the text shown at the end.
 */
#include "orders/OrderCumulativeMail.h"

#include "core/Clock.h"
#include "core/Format.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "masterdata/OrderValues.h"
#include "orders/OrderDocumentTexts.h"
#include "orders/OrderDocuments.h"
#include "orders/OrderHeader.h"
#include "orders/OrderMail.h"
#include "orders/OrderModel.h"
#include "platform/MailClient.h"
#include "platform/Messages.h"
#include "reports/ReportOutput.h"

namespace orders {

std::vector<MailableOrder> mailableOrders(db::Database& db, const QDate& start, const QDate& end)
{
    // The inner joins drop any order with no rows, principal or client. Sorting by CodOrd and then
    // PrgRiga keeps each order's lines next to each other, which the folding loop below depends
    // on.
    const db::QueryResult r = db.query(
        QStringLiteral("SELECT TestaOrdine.CodOrd, TestaOrdine.DataOrd, TestaOrdine.DataCons, TestaOrdine.IdMand, TestaOrdine.IdCli, "
                       "TestaOrdine.FlagPreventivo, TestaOrdine.NOrd_Ditta, Mandante.RagioneSociale, Cliente.RagioneSociale, "
                       "Mandante.EMail, TestaOrdine.FlagInviato, TestaOrdine.DataTrasm, TestaOrdine.Sc1Cli, TestaOrdine.Sc2Cli, "
                       "TestaOrdine.Sc3Cli, RigheOrdine.TotArt, RigheOrdine.TotAccisaArt, RigheOrdine.FlagSC "
                       "FROM ((TestaOrdine INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand) "
                       "INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente) "
                       "INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                       "WHERE TestaOrdine.DataOrd BETWEEN ? AND ? "
                       "ORDER BY TestaOrdine.CodOrd, RigheOrdine.PrgRiga"),
        {start.toString(Qt::ISODate), end.toString(Qt::ISODate)});
    std::vector<MailableOrder> orders;
    std::vector<masterdata::OrderRowValues> rows;
    masterdata::OrderDiscounts discounts;
    // close() totals the lines gathered for the last order pushed and then empties them. It runs
    // at each change of key and once after the loop; with no result rows `orders` stays empty and
    // nothing is totalled.
    const auto close = [&] {
        if (!orders.empty())
            orders.back().totOrdine = masterdata::totaleNettoOrdine(rows, discounts);
        rows.clear();
    };
    for (const QVariantList& v : r.rows) {
        const qint64 codOrd = v.at(0).toLongLong();
        // For keys 7, 7, 9 the loop opens order 7, adds the second line to it, then at 9 closes 7
        // with its two lines before opening 9.
        if (orders.empty() || orders.back().order.codOrd != codOrd) {
            close();
            MailableOrder o;
            o.order.codOrd = codOrd;
            o.order.dataOrd = orderDate(v.at(1));
            o.dataCons = orderDate(v.at(2));
            o.idMand = v.at(3).toLongLong();
            o.idCli = v.at(4).toLongLong();
            o.flagPreventivo = v.at(5).toString();
            o.order.nOrdDitta = v.at(6);
            o.order.ditta = v.at(7).toString();
            o.order.cliente = v.at(8).toString();
            o.email = v.at(9).toString().trimmed();
            o.flagInviato = v.at(10).toString();
            o.dataTrasm = orderDate(v.at(11));
            orders.push_back(o);
            // The order's value has no financial discount: only the client discounts apply.
            discounts = {v.at(12).toDouble(), v.at(13).toDouble(), v.at(14).toDouble(), 0};
        }
        masterdata::OrderRowValues row;
        row.totArt = core::Money::fromDb(v.at(15));
        row.totAccisaArt = core::Money::fromDb(v.at(16));
        // Only lines flagged "S" in FlagSC take the client discounts in the total.
        row.clientDiscounts = v.at(17).toString() == QLatin1String("S");
        rows.push_back(row);
    }
    close();
    return orders;
}

QString MailBatchOutcome::summary() const
{
    QStringList parts;
    // A failure and a stop both report which orders were already marked. When neither happened,
    // only the orders left out without an address are listed, and the text is empty if there are
    // none.
    if (failed()) {
        parts << QStringLiteral("Invio interrotto: ") + batch.error;
        parts << (marked.isEmpty() ? QStringLiteral("Nessun ordine è stato segnato come inviato.")
                                   : QStringLiteral("Ordini inviati e segnati come inviati:\r\n") + marked.join(QStringLiteral("\r\n")));
    } else if (batch.stopped) {
        parts << QStringLiteral("Invio interrotto.");
        parts << (marked.isEmpty() ? QStringLiteral("Nessun ordine è stato segnato come inviato.")
                                   : QStringLiteral("Ordini inviati e segnati come inviati:\r\n") + marked.join(QStringLiteral("\r\n")));
    }
    if (!withoutAddress.isEmpty())
        parts << QStringLiteral("Ordini non inviati perché la ditta non ha un indirizzo e-mail:\r\n")
                + withoutAddress.join(QStringLiteral("\r\n"));
    return parts.join(QStringLiteral("\r\n\r\n"));
}

CumulativeMail::CumulativeMail(db::Database& db, const core::Clock& clock, core::RandomSource& random, platform::Messages& messages,
                               platform::MailClient& mail, QWidget* owner, QString supportPhone)
    : db_(db), clock_(clock), random_(random), messages_(messages), mail_(mail), owner_(owner), supportPhone_(std::move(supportPhone))
{
}

std::optional<QString> CumulativeMail::mailOrder(const MailableOrder& order)
{
    OrderDocuments documents(db_, supportPhone_);
    OrderMail protocol(documents, messages_, mail_, owner_);
    // No print stated the kind: the order sheet with prices, and no confirmation is offered.
    protocol.setKindNeverSet();
    documents.setOrder(order.order.codOrd);
    documents.setKind(PrintKind::order());
    reports::Report& sheet = documents.Rep_Ordini;
    const QString title = documentTitle(QStringLiteral("Ordine"), order.order.nOrdDitta, order.order.dataOrd);
    sheet.setDocumentName(title);
    // The single recipient is the principal's address, already trimmed; send never calls this with
    // an empty one.
    sheet.email.recipients = QStringList{order.email};
    sheet.email.subject = title + QStringLiteral(" - ") + order.order.cliente.trimmed();
    sheet.email.body = title;
    const platform::MailResult sent = reports::emailReport(sheet, mail_);
    if (!sent.ok)
        return sent.error.isEmpty() ? QStringLiteral("il messaggio non è arrivato al programma di posta.") : sent.error;
    // The header is marked only after the message reached the mail program. A refusal from
    // saveHeader or a database error becomes the failure text, and that stops the batch.
    try {
        OrderModel model(db_, clock_, random_);
        const HeaderResult saved = model.saveHeader(order.order.codOrd, {{QStringLiteral("FlagInviato"), QStringLiteral("S")},
                                                                         {QStringLiteral("DataTrasm"), clock_.today().toString(Qt::ISODate)}});
        if (saved.refusal)
            return saved.refusal->text;
    } catch (const db::Error& e) {
        return messages_.describe(e);
    }
    return std::nullopt;
}

MailBatchOutcome CumulativeMail::send(const std::vector<MailableOrder>& orders, const BatchProgress& progress)
{
    MailBatchOutcome outcome;
    std::vector<BatchOrder> list;
    // `list` follows `orders` index for index, so the step's `i` picks the matching MailableOrder.
    for (const MailableOrder& o : orders)
        list.push_back(o.order);
    outcome.batch = runBatch(list, progress, [&](size_t i, QString& error) {
        const MailableOrder& o = orders[i];
        // A missing address returns Done, not Stop: the order is listed and the batch goes on to
        // the next one.
        if (o.email.isEmpty()) {
            outcome.withoutAddress << o.order.described();
            return StepResult::Done;
        }
        if (const std::optional<QString> failure = mailOrder(o)) {
            // The error names the order, e.g. "ordine " + described() + ": " + the failure text,
            // and Stop ends the batch there.
            error = QStringLiteral("ordine ") + o.order.described() + QStringLiteral(": ") + *failure;
            return StepResult::Stop;
        }
        outcome.marked << o.order.described();
        return StepResult::Done;
    });
    return outcome;
}

} // namespace orders
