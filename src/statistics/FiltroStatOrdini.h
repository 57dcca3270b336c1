#pragma once
// The order statistics' shared query builder: what every window of the sales statistics reads from
// the orders of a period, with its optional filters, as bound SQL.
//
// Two rules hold for every sum, ranking and chart built on it:
// - only orders count (TestaOrdine.FlagPreventivo "O"): quotations never enter a statistic;
// - the value of an order is its net ordered value TotaliArticoli (masterdata::totaliArticoliRowSql:
//   the lines less their excise, "S" lines after the client discounts, no financial discount).
//
//   StatOrdiniOptions o;                          // the window's choices
//   o.start = QDate(2019, 1, 1); o.end = QDate(2019, 6, 30);
//   o.subAgent = commissions::FiltroSubAgente::fromStatCombo(db, combo->currentText());
//   o.season = QStringLiteral("PE");
//   o.compareYear = 2018;
//   const FiltroStatOrdini filtro(o);
//   if (const QString refusal = filtro.refusal(); !refusal.isEmpty()) ...   // show it, stop
//   const StatSql q = filtro.monthlyQuery(filtro.period());                // q.sql with "?", q.params
//
// Order-level filters (principal, client(s), zone, client type, agent/sub-agent) keep or drop whole
// orders; line-level filters (season, categories, articles) keep the lines that pass them, so that an
// order counts once with the value of those lines alone, and an order without such a line not at all.
// Every value goes in as a bound parameter; lists become IN (?, ?, ...).

#include "commissions/VelinaRowQuery.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <optional>

namespace statistics {

// The choices of a statistics window. Empty optionals and lists mean "every one".
struct StatOrdiniOptions {
    QDate start;                      // DT_Ini, included
    QDate end;                        // DT_Fin, included
    bool singlePrincipal = false;     // RG_Ditta on "Singola"
    QVariant idMand;                  // its principal; null when none is chosen
    QString principalName;            // for the title
    bool singleClient = false;        // RG_Clienti on "Singoli"
    QVariant idCli;                   // its client; null when none is chosen
    QString clientName;               // for the title
    QList<qint64> clientIds;          // the article windows' list of clients
    std::optional<QString> zone;      // CBZone; nullopt = "Tutte"
    std::optional<qint64> idTipoCliente;   // the client type; nullopt = "Tutte le Tipologie"
    std::optional<QString> season;    // CBStagione; nullopt = "Tutte"
    QStringList categories;           // Articoli.Categoria of the lines
    QStringList articles;             // RigheOrdine.CodArt of the lines
    commissions::FiltroSubAgente subAgent = commissions::FiltroSubAgente::agente();   // CBAgeSubAge
    std::optional<int> compareYear;   // CKAnno ticked with a year in CB_Anno
};

struct StatPeriod {
    QDate start;
    QDate end;
};

struct StatSql {
    QString sql;
    QVariantList params;
};

// The month buckets of an inner query that has a DataOrd column: "SELECT Mese, <first>, NumMese,
// <second> FROM (<inner>) Q7", one row per month of the period, in month order. `first` and `second`
// are sums over Q7 with their names (e.g. "Sum(Q7.FatGiorno) AS FatMensile").
QString monthBucketsSql(const QString& inner, const QString& first, const QString& second);

class FiltroStatOrdini {
public:
    explicit FiltroStatOrdini(StatOrdiniOptions options);

    const StatOrdiniOptions& options() const { return o_; }

    // The checks, in this order: "Tutti i SubRivova" without sub-agents, the period, "Singola" without a
    // principal, "Singoli" without a client. The first failing message, or "" when the choice is valid.
    // A window runs it before it changes anything.
    QString refusal() const;

    StatPeriod period() const { return {o_.start, o_.end}; }
    bool compareActive() const { return o_.compareYear.has_value(); }
    // The whole period moved back or forward by the whole years between its start's year and the compare
    // year (1/1/2019-31/3/2020 against 2018: 1/1/2018-31/3/2019; 1/11/2019-31/1/2020 against 2018:
    // 1/11/2018-31/1/2019), so that it is as long, but for the 29 Februaries. A 29 February falls on the
    // 28th of a year that has none (29/2/2020-28/2/2021 against 2019: 28/2/2019-28/2/2020); a period that
    // ends on the last day of February, and does not start on a 29 February, ends its compare period on
    // the last day of that February (February 2021 against 2020: 1/2/2020-29/2/2020).
    StatPeriod comparePeriod() const;

    // The terms of every active filter (" AND ..."), for a query whose FROM holds TestaOrdine and
    // RigheOrdine, Cliente when zoneOrClientType() and Articoli when categories are chosen (articleJoin()).
    StatSql terms() const;
    bool needsClient() const;
    // " LEFT JOIN Articoli ON ..." for the category term, or "".
    QString articleJoin() const;

    // The ORDER BY of the per-order lists: by principal, client, sub-agent for "Agente" and "Agente e
    // SubRivova"; by principal, sub-agent, client for "Tutti i SubRivova" and one sub-agent.
    QString detailOrder() const;

    // The monthly result of a period: Mese, FatMensile, NumMese, NrOrdini (distinct orders of the
    // month), one row per month holding orders, in calendar order.
    StatSql monthlyQuery(const StatPeriod& period) const;

    // One row per order of the period: DataOrd, CodOrd, FlagPreventivo, TotaliArticoli, Cliente, Ditta,
    // NOrd_Ditta, CodSubAge (null for the agent's own orders), SubAgente, Zona, IdMand, IdCli; ordered by
    // `orderBy` (an ORDER BY clause the program writes).
    StatSql orderListQuery(const QString& orderBy) const;

    // " WHERE" the period and every term, over TestaOrdine, RigheOrdine and what the terms need.
    StatSql baseWhere(const StatPeriod& period) const;

private:

    StatOrdiniOptions o_;
};

// "1/5/2019": day, month and year without leading zeros (the compare labels of the titles).
QString compareLabel(const QDate& date);

} // namespace statistics
