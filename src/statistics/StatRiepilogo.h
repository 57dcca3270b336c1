#pragma once
// The order summaries per client and per principal: the documents of a period (quotations included)
// and the rankings of clients or principals by net ordered value (orders only).
//
//   StatPeriod p{QDate(2019, 1, 1), QDate(2019, 12, 31)};
//   const StatSql list = documentListQuery(p, RiepilogoPer::Cliente, idCliente);   // one client, or null for all
//   const std::vector<RankingRow> top = topRanking(db, RankingKind::Clienti, p);  // the pie of the best clients
//
// A ranking is the sum of TotaliArticoli of each client's or principal's orders in the period, largest
// first (equal sums by name). The top 20 keeps every row whose sum equals the twentieth's, so that a
// tie at the twentieth place gives more than twenty rows.

#include "core/Money.h"
#include "statistics/FiltroStatOrdini.h"

#include <vector>

namespace db {
class Database;
}

namespace statistics {

enum class RiepilogoPer { Cliente, Ditta };

// DataOrd, Cliente, Ditta, NOrd_Ditta, CodOrd, IdMand, IdCli of every document of the period, for one
// client or principal when `id` is not null; by date, client, principal and number.
StatSql documentListQuery(const StatPeriod& period, RiepilogoPer per, const QVariant& id);

// The checks of a summary's list and of the export of its principal's lines: the period, then "Singoli"
// or "Singola" without a client or principal (`text`: the look-up as shown, to tell an empty look-up
// from text without a row). The first failing message or "".
QString riepilogoRefusal(RiepilogoPer per, const StatPeriod& period, bool single, const QVariant& key, const QString& text);

enum class RankingKind {
    Clienti,            // every client
    Ditte,              // every principal
    DitteDelCliente,    // the principals of one client
    ClientiDellaDitta,  // the clients of one principal
};

struct RankingRow {
    qint64 id = 0;   // IdCliente or IdMand of the ranked row
    QString ragioneSociale;
    core::Money somma;   // SommaDiTotaliArticoli
};

// Id, RagioneSociale, SommaDiTotaliArticoli in ranking order; `of` is the client or principal of the
// drill-down kinds.
StatSql rankingQuery(RankingKind kind, const StatPeriod& period, qint64 of = 0);

std::vector<RankingRow> fullRanking(db::Database& db, RankingKind kind, const StatPeriod& period, qint64 of = 0);
// The first twenty with the ties of the twentieth.
std::vector<RankingRow> topRanking(db::Database& db, RankingKind kind, const StatPeriod& period, qint64 of = 0);
std::vector<RankingRow> keepTop(std::vector<RankingRow> rows, size_t places = 20);

} // namespace statistics
