#pragma once
// What a printed order reads, read afresh for each print: the header with the look-ups of its
// principal, client, delivery place and sub-agent, its rows with their computed values and article
// look-ups, the agent's letterhead, the settings the documents follow and the order's totals.

#include "core/Money.h"
#include "orders/OrderDocumentTexts.h"
#include "orders/OrderTotals.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <vector>

namespace db {
class Database;
}

namespace orders {

// One row of the order, in the order window's order (CodArt, TGColore).
struct PrintedRow {
    QString codArt;
    QString tgColore;
    QString unMis;
    QString notaArt;
    QString dArticolo;      // the article's description (look-up by principal and code)
    QVariant qtaxConf;      // the article's pack size; null when the article is missing
    bool clientDiscounts = true;   // FlagSC "S"
    double qta = 0;
    double aliIva = 0;
    double sc1 = 0;
    double sc2 = 0;
    double sc3 = 0;
    QVariant scontoProv;
    core::Money przUn;
    core::Money accisaArt;
    // The row's values as the order window computes them.
    core::Money costoArt;
    core::Money costoArtIvato;
    core::Money provvigione;
    double colli = 0;
    // The stored totals that the order's sums read.
    core::Money totArt;
    core::Money totAccisaArt;
};

struct OrderPrintData {
    qint64 codOrd = 0;
    HeaderValues header;
    std::vector<PrintedRow> rows;
    AgentLetterhead agent;
    OrderTotals totals;
    // Settings (Parametri_Vex).
    bool clientCodeFirst = false;   // P_Bool01
    QString packsInPieces;          // P_Bool09 as stored ("S", "N" or anything else)
    int priceDecimals = 2;          // P_Num02
    int quantityDecimals = 2;       // P_Num03 (size/colour documents)

    QString text(const char* field) const { return header.value(QString::fromUtf8(field)).toString(); }
    QDate dataOrd() const;
    bool quotation() const;         // FlagPreventivo other than "O"
    bool principalHasExcise() const;   // Flg_Accisa "S"
    bool principalSellsSizes() const;  // Flg_TaglieColori "S"
    bool hasNetRow() const;            // some row takes no client discount
    bool anyClientDiscount() const;    // Sc1Cli, Sc2Cli or Sc3Cli above 0
    SummaryHeader summaryHeader() const;
    std::vector<SummaryRow> summaryRows() const;
};

// The order of key `codOrd`; db::Error ("L'ordine da stampare non esiste più.") when there is none.
OrderPrintData loadOrderPrintData(db::Database& db, qint64 codOrd);

// The picture file at `path` when it exists, else "" (nothing is printed).
QString existingPicture(const QString& path);

} // namespace orders
