/*
 * Turns the criteria of the client or commission invoice search into a refusal message, into a
 * last-search record and back, and into a parameterised SQL query with its bound values. The kind
 * picks the file name, the party field of the record (codiceCliente or codiceDitta), the tables of
 * the query and the words of the link question. Values are bound in the order of the placeholders:
 * start date, end date, then the party key only when the party condition is appended. Both byParty
 * tests must therefore stay in step.
 */
#include "invoicing/search/InvoiceSearch.h"

#include "orders/OrderCriteria.h"

namespace invoicing {

QString invoiceSearchFile(InvoiceSearchKind kind)
{
    // Client has its own file, and every other kind (Commission) uses the second.
    return kind == InvoiceSearchKind::Client ? QStringLiteral("UltimaRicercaFattCli.ini") : QStringLiteral("UltimaRicercaFattProvv.ini");
}

QString InvoiceSearchCriteria::refusal() const
{
    // The period is checked first, so an invalid period is reported even when the party is also
    // missing; equal start and end is a valid one-day period.
    if (!start.isValid() || !end.isValid() || start > end)
        return QStringLiteral("Periodo selezionato non valido.");
    if (single && !orders::keyChosen(party))
        return QStringLiteral("Nessuna ditta selezionata.");
    return {};
}

core::LastSearch InvoiceSearchCriteria::toLastSearch(InvoiceSearchKind kind) const
{
    core::LastSearch last;
    // Singola without a chosen party stores 0, the same as Tutte, so fromLastSearch reads it back
    // as Tutte.
    const qint64 key = single && orders::keyChosen(party) ? party.toLongLong() : 0;
    // Only this kind's key field is set, and the other keeps the record's default.
    if (kind == InvoiceSearchKind::Client)
        last.codiceCliente = key;
    else
        last.codiceDitta = key;
    last.inizio = start;
    last.fine = end;
    return last;
}

InvoiceSearchCriteria InvoiceSearchCriteria::fromLastSearch(InvoiceSearchKind kind, const core::LastSearch& last)
{
    InvoiceSearchCriteria c;
    c.start = last.inizio;
    c.end = last.fine;
    const qint64 key = kind == InvoiceSearchKind::Client ? last.codiceCliente : last.codiceDitta;
    // Example: codiceDitta 17 for Commission gives single true and party 17; 0 gives Tutte with a
    // null party.
    c.single = key != 0;
    if (c.single)
        c.party = key;
    return c;
}

InvoiceSearchQuery invoiceSearchQuery(InvoiceSearchKind kind, const InvoiceSearchCriteria& criteria)
{
    InvoiceSearchQuery q;
    // The first two placeholders; BETWEEN includes both ends, so documents dated on the start or
    // end day are found.
    q.params = {criteria.start.toString(Qt::ISODate), criteria.end.toString(Qt::ISODate)};
    // The same test as toLastSearch: Singola without a chosen key searches every party instead of
    // binding a null key.
    const bool byParty = criteria.single && orders::keyChosen(criteria.party);
    if (byParty)
        q.params << criteria.party.toLongLong();
    if (kind == InvoiceSearchKind::Client) {
        // The inner join with RigheFattAcc drops documents without rows, and GROUP BY IdDoc gives
        // one row per document with its ImpTot summed.
        q.sql = QStringLiteral(
            "SELECT TestaFattAcc.IdDoc, TestaFattAcc.NDoc, TestaFattAcc.DataDoc, TestaFattAcc.DataScadenza, TestaFattAcc.IdCli, "
            "Sum(RigheFattAcc.ImpTot) AS TotaleDoc, TestaFattAcc.Numerazione, Cliente.RagioneSociale AS Cliente, TestaFattAcc.Flg_Pagata, "
            "TestaFattAcc.Data_Pagata "
            "FROM (TestaFattAcc INNER JOIN RigheFattAcc ON TestaFattAcc.IdDoc = RigheFattAcc.IdDoc) "
            "INNER JOIN Cliente ON TestaFattAcc.IdCli = Cliente.IdCliente "
            "WHERE TestaFattAcc.DataDoc BETWEEN ? AND ? ");
        // The third placeholder, matching the key appended to params above.
        if (byParty)
            q.sql += QStringLiteral("AND TestaFattAcc.IdCli = ? ");
        // IdDoc last makes the order total when name, date and number tie.
        q.sql += QStringLiteral("GROUP BY TestaFattAcc.IdDoc "
                                "ORDER BY Cliente.RagioneSociale, TestaFattAcc.DataDoc, TestaFattAcc.NDoc, TestaFattAcc.IdDoc");
        return q;
    }
    // A document without rows has one joined row of nulls: its net stays null (empty). Within a row a
    // missing contribution or withholding counts as nothing, so that the row is not lost from the net.
    q.sql = QStringLiteral(
        "SELECT TestaFattura.IdFatt, TestaFattura.NFatt, TestaFattura.DataFatt, TestaFattura.IdMand, TestaFattura.Flg_Evasa, "
        "TestaFattura.Data_Evasa, Sum(CASE WHEN RigheFattura.PrgRiga IS NULL THEN NULL ELSE IFNULL(RigheFattura.ImportoIvato, 0) "
        "- IFNULL(RigheFattura.I_Enasarco, 0) - IFNULL(RigheFattura.I_Ritenuta, 0) END) AS NettoaPagare, TestaFattura.Numerazione, "
        "Mandante.RagioneSociale AS Ditta "
        "FROM (TestaFattura LEFT JOIN RigheFattura ON TestaFattura.IdFatt = RigheFattura.IdFatt) "
        "INNER JOIN Mandante ON TestaFattura.IdMand = Mandante.Idmand "
        "WHERE TestaFattura.DataFatt BETWEEN ? AND ? ");
    // The third placeholder, bound only together with the key above.
    if (byParty)
        q.sql += QStringLiteral("AND TestaFattura.IdMand = ? ");
    // The LEFT JOIN keeps documents without rows, and IdFatt last keeps their order stable on
    // ties.
    q.sql += QStringLiteral("GROUP BY TestaFattura.IdFatt "
                            "ORDER BY Mandante.RagioneSociale, TestaFattura.DataFatt, TestaFattura.NFatt, TestaFattura.IdFatt");
    return q;
}

QString invoiceLinkQuestion(InvoiceSearchKind kind, const QString& number)
{
    const QString head = kind == InvoiceSearchKind::Client ? QStringLiteral("Vado al Documento n° < ") : QStringLiteral("Vado alla Fattura n° < ");
    return head + number + QStringLiteral(" > ? ");
}

} // namespace invoicing
