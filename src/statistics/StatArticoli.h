#pragma once
// The article statistics: which of a principal's articles were ordered in a period, for what net
// value, in what quantity and in what variable weight, and the order lines behind them.
//
// An order line belongs to the article of its principal, code and season (the article key); a line
// whose article no longer exists under that key counts nowhere. The result has one row per
// description, category and code, so one code in two seasons forms one row. The weight of a line is
// Qta x PesoProdotto of the line when its FlagPeso is "V", else 0 (3 x 1.5 -> 4.5).
//
// The filters are those of FiltroStatOrdini (principal, client list, categories, articles, season,
// agent/sub-agent, client type); the zone only ticks clients, so it is never a term here.

#include "core/Money.h"
#include "statistics/FiltroStatOrdini.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace db {
class Database;
class Dataset;
}

namespace statistics {

// QryFattOrd: CodArt, DesArticolo, SommaDiTQtaConf (Qta), SommaDiQta (weight), SommaDiTotArt (net
// value), Categoria; by value, largest first.
StatSql statArticoliQuery(const FiltroStatOrdini& filtro);

// The grid's footers: the sums of the weight and of the value over every row of the result.
struct StatArticoliTotals {
    double peso = 0;
    core::Money totale;
};
StatArticoliTotals statArticoliTotals(db::Dataset& rows);

// The order lines of the statistic, one row per line:
// - Quantities (QryStoArtQta): DesArticolo (code, blank, description), PrzUn, Qta, UnMis, NOrd_Ditta,
//   DataOrd, Ditta, Cliente, IdCli, ScontoProv, FlagPeso, PesoProdotto, ImmagineArt, QtaPesoVariabile,
//   TotRigaPesoVar, Categoria, CodSubAge (null for the agent's own orders), SubAgente (empty then),
//   QtaEvasa, TotArtE, IdTipoCliente;
// - Prices (QryStoArt): DesArticolo followed by " [category]" when the article has one, PrzUn, Sc1,
//   Sc2, Sc3, Sc4, ScontoProv, NOrd_Ditta, DataOrd, Ditta, Cliente, IdCli, CodSubAge, SubAgente.
// - Frequencies (QryStoFreqArt): one row per order and article (its code, blank and description),
//   whatever the number of its lines: DesArticolo, Ditta, Cliente, IdCli, Categoria, CodSubAge,
//   SubAgente, Freq_Art 1.
// `orderBy` is an ORDER BY the program writes.
enum class LineQuery { Quantities, Prices, Frequencies };
StatSql articleLinesQuery(const FiltroStatOrdini& filtro, const StatPeriod& period, LineQuery kind, const QString& orderBy);

// The sums of the chart of the analytic window: the net value and the quantity of the lines.
struct LineTotals {
    core::Money valore;
    double qta = 0;
    bool any = false;   // at least one line
};
LineTotals lineTotals(db::Database& db, const FiltroStatOrdini& filtro, const StatPeriod& period);

// The selection checks of the article windows, by the two radio groups; "" when the choice is valid.
enum class SelectionChecks {
    Statistic,   // "Esegui" of the article statistics
    History,     // the history reports of its print menu
    Analytic,    // the analytic window: articles in place of categories
};
struct ArticoliSelection {
    bool principalNamed = false;    // a principal chosen, with a name
    bool singleClients = false;     // RG_Clienti on "Singoli"
    int clientsTicked = 0;
    bool singleItems = false;       // RG_Cat on "Singole" / RG_Art on "Singoli"
    int itemsTicked = 0;
};
QString selectionRefusal(SelectionChecks checks, const ArticoliSelection& s);

// The client list of a principal: IdCli, RagioneSociale, Zona of every client with a document (order
// or quotation) of it, by name; with a zone, only that zone's clients.
StatSql principalClientsQuery(const QVariant& idMand, const std::optional<QString>& zone);
// The principal's articles: IdMand, CodiceArticolo, DesArticolo, Stagione (one row per season), by
// description or by code.
StatSql principalArticlesQuery(const QVariant& idMand, bool byCode);
// Every client type: IdTipoCliente, DesTipoCliente, by name.
StatSql clientTypesQuery();
// Every category of CategorieArt (Categoria), by name.
StatSql categoriesQuery();

// The title of the history reports: "Articoli movimentati dal 01/01/2019 al 31/12/2019", the season
// and the zone part ("  Zona : < Nord > " or "  Zona : < Tutte > ").
QString historyTitle(const StatOrdiniOptions& o, const std::optional<QString>& zone);

} // namespace statistics
