#pragma once
// "Statistiche Fatturato": month by month on the invoice date, what the commission documents to
// principals are worth: the taxable FatMensile (the rows' Importo) and the VAT IVAMensile (ImportoIvato
// less Importo), for every principal or one, optionally of one competence year. The report adds, per
// principal and month, the pension contribution EnasarcoMensile and the withholding RitenutaMensile.
//
// A credit note (TipoDoc "N") subtracts: its taxable, its VAT, its contribution and its withholding all
// count negative, so that a credit note of 100 beside an invoice of 300 leaves what 200 would carry.

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <vector>

namespace db {
class Database;
}

namespace invoicing {

struct InvoiceStatsOptions {
    QDate start;
    QDate end;
    bool singlePrincipal = false;   // "Singola"
    QVariant idMand;                // the chosen principal, null when none
    QString principalName;          // its name, for the chart's title
    bool byYear = false;            // "Selezionato": one competence year
    QVariant year;                  // that year, null when none

    // The period, then "Singola" without a principal, then "Selezionato" without a year; "" when valid.
    QString refusal() const;
};

// The competence years of the commission documents, newest first.
QList<int> competenceYears(db::Database& db);

struct MonthlyInvoiceTotal {
    QString mese;        // "Mar-19"
    QVariant numMese;    // 1-12
    core::Money fatMensile;
    core::Money ivaMensile;
};

struct InvoiceStats {
    std::vector<MonthlyInvoiceTotal> months;   // in calendar order, only months holding rows

    // The sum of FatMensile, rounded to cents half away from zero.
    core::Money total() const;
};

InvoiceStats invoiceStats(db::Database& db, const InvoiceStatsOptions& options);

// The chart's title: for one principal "Ditta : <name>" first, then
// "Periodo : 01/01/2019 - 31/12/2019 Tot. fatturato : € 1.234,50".
QStringList invoiceStatsTitle(const InvoiceStatsOptions& options, core::Money total);

struct InvoiceStatsQuery {
    QString sql;
    QVariantList params;
};

// The report's rows, one per principal and month, by principal name then calendar order: Mese,
// FatMensile, NumMese, IVAMensile, Ditta, EnasarcoMensile, RitenutaMensile, IdMand.
InvoiceStatsQuery invoiceReportQuery(const InvoiceStatsOptions& options);

} // namespace invoicing
