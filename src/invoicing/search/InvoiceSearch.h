#pragma once
// The two invoice searches: the client documents (TestaFattAcc) and the commission documents
// (TestaFattura) of a period, of every party or of one client or principal. Each keeps its last
// criteria in its own last-search file ("UltimaRicercaFattCli.ini" with CodiceCliente,
// "UltimaRicercaFattProvv.ini" with CodiceDitta).
//
// The client search lists only documents that have rows, with their total TotaleDoc (the rows'
// ImpTot); the commission search lists every document, also one without rows, whose NettoaPagare (the
// rows' ImportoIvato less I_Enasarco less I_Ritenuta) is then empty. Amounts are summed as stored,
// whatever the document type. One row per document, with its key (IdDoc or IdFatt) so that the
// invoice window can be positioned on it.

#include "core/LastSearchFile.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

namespace invoicing {

enum class InvoiceSearchKind { Client, Commission };

// The last-search file of the search.
QString invoiceSearchFile(InvoiceSearchKind kind);

struct InvoiceSearchCriteria {
    QDate start;
    QDate end;
    bool single = false;   // "Singola": one client or principal
    QVariant party;        // its key (IdCliente or Idmand), null when none is chosen

    // The period first, then "Singola" without a party ("Nessuna ditta selezionata.", in both searches);
    // "" when valid.
    QString refusal() const;

    // The file's view of the criteria: the party key, 0 when none is chosen.
    core::LastSearch toLastSearch(InvoiceSearchKind kind) const;
    // A non-zero key chooses "Singola" with that party, 0 "Tutte".
    static InvoiceSearchCriteria fromLastSearch(InvoiceSearchKind kind, const core::LastSearch& last);
};

struct InvoiceSearchQuery {
    QString sql;
    QVariantList params;
};

// Client documents: IdDoc, NDoc, DataDoc, DataScadenza, IdCli, TotaleDoc, Numerazione, Cliente,
// Flg_Pagata, Data_Pagata, by client name, date and number.
// Commission documents: IdFatt, NFatt, DataFatt, IdMand, Flg_Evasa, Data_Evasa, NettoaPagare,
// Numerazione, Ditta, by principal name, date and number.
InvoiceSearchQuery invoiceSearchQuery(InvoiceSearchKind kind, const InvoiceSearchCriteria& criteria);

// The question of a link: "Vado al Documento n° < 12 > ? " or "Vado alla Fattura n° < 12 > ? ".
QString invoiceLinkQuestion(InvoiceSearchKind kind, const QString& number);

} // namespace invoicing
