#pragma once
// The statistics of the orders imported from sub-agents (CA_TestaOrdine with its CA_RigheOrdine):
// - the value of one order: the sum of its lines' TotArt, less TotArt x ScontoCli / 100 on the lines
//   whose FlagSC is "S" (ScontoCli of the header); only orders count (FlagPreventivo "O"), quotations
//   never;
// - the monthly series of one calendar year, for every sub-agent or one: a bucket per month holding
//   orders, labelled with the month's abbreviation alone ("Mar") and ordered by the month number;
// - the client series of one sub-agent and one month: the order values summed per client name, the
//   largest first.

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <vector>

namespace db {
class Database;
}

namespace exchange::subagents {

// The sub-agents to choose from: the distinct CodAgente, Agente pairs of the imported orders, by name.
QString subAgentListSql();

// The years of the sub-agents' order dates, newest first.
QList<int> subAgentOrderYears(db::Database& db);
// The year a list offers first: the current year when present, else the list's first; -1 for none.
int defaultYearIndex(const QList<int>& years, int currentYear);

struct SubAgentMonth {
    QString mese;   // "Mar"
    int numMese = 0;
    core::Money fatMensile;
};

struct SubAgentMonths {
    std::vector<SubAgentMonth> months;   // month order, only months holding orders

    core::Money total() const;   // the sum of FatMensile, rounded to cents
};

// `codAgente` null or empty: every sub-agent.
SubAgentMonths subAgentMonths(db::Database& db, int year, const QVariant& codAgente);

struct ClientTotal {
    QString nomeCliente;
    core::Money ordinatoCli;
};

// The first and the last day of a month (February 29 days in a leap year).
struct MonthPeriod {
    QDate first;
    QDate last;
};
MonthPeriod monthPeriod(int year, int month);

std::vector<ClientTotal> subAgentClients(db::Database& db, const QVariant& codAgente, const MonthPeriod& month);

// "Marzo 2019": how the month of a clicked bar is named in the titles.
QString monthOfYearName(int year, int month);

// The chart's title lines: "Agente : <name>" for one sub-agent, then
// "Periodo : 01/01/2019 - 31/12/2019 Totale ordinato : € 1.234,50".
QStringList subAgentStatsTitle(int year, bool single, const QString& agentName, core::Money total);

// "Ordinato mese di Marzo 2019 migliori clienti": the pie's title.
QString clientPieTitle(const QString& monthName);
// The full view's title names the month and the sub-agent of the clients it shows: "Agente : Rossi"
// over "Ordinato mese di Marzo 2019" (the month alone while it shows no clients).
QStringList fullViewTitle(const QString& monthName, const QString& agentName);

// A client's name as the pie and the full view write it under a slice or a bar: its first 12 characters.
QString clientChartLabel(const QString& name);

// The pie takes the first clients of the series only.
constexpr int kPieSlices = 5;

// What the pie's note shows over a slice: a blank, the client's name, a line break and the value as a
// plain number (up to four decimals, decimal comma, no thousands separator, no currency sign).
QString clientSliceNote(const QString& name, double value);

} // namespace exchange::subagents
