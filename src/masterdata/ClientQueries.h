#pragma once
// The queries of the client window: the titles of the list, the totals per principal of one client, the export of every client.

#include <QtCore/QString>

namespace masterdata::clients {

// The print kinds of the list.
inline constexpr int kPlainList = 0;
inline constexpr int kOrderedAmountList = 222;
// The list's title: "Elenco Clienti", or for the ordered-amount list "Elenco Clienti Attivi (n)" /
// "Elenco Clienti Non Attivi (n)".
QString clientListTitle(int printKind, bool activeClients, int rows);

// One row per principal the client ordered from (orders and quotations): the principal's name and
// address, SommaDiTotArt (net rows) and SommaDiTotProvv; parameter :IdCli.
QString ditteUtilizzateSql();

// Every client with its 28 export columns (Codice ... Qualità), clients without a type included.
QString clientExportSql();

// The highest client key, the client inserted last.
QString lastInsertedClientSql();

// "Via Roma 1 - 20100 - Milano (MI)": the address of the compact lists.
QString compactAddress(const QString& indirizzo, const QString& cap, const QString& localita, const QString& prov);

} // namespace masterdata::clients
