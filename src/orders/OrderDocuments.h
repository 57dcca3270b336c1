#pragma once
// The printed documents of an order, each prepared afresh from the database whenever it is previewed,
// printed, saved as PDF or e-mailed:
//
//   Rep_Ordini     the order sheet for the principal, or an offer to the client, with or without
//                  prices, with or without the VAT column: as its PrintKind says      A4 portrait
//   Rep_Ord_Provv  the order with the commission of every row                           A4 portrait
//   Rep_Ord_Ivato  the order with VAT-inclusive row costs                               A4 portrait
//   Rep_Ord_TGC    the size/colour matrix with VAT-inclusive costs                      A4 landscape
//   Rep_Ord_TGC2   the size/colour matrix with VAT-excluded costs                       A4 landscape
//
//   OrderDocuments docs(db, links.supportPhone);
//   docs.setOrder(codOrd);
//   docs.setKind(PrintKind::offer());                 // every print of Rep_Ordini states its kind
//   reports::showPreview(docs.Rep_Ordini, platform, owner);
//   if (const auto refusal = docs.buildSizeColourGrid()) show(*refusal);   // then Rep_Ord_TGC(2)
//
// The size/colour documents print the matrix as it was last built.

#include "orders/OrderPrintData.h"
#include "orders/SizeColourMatrix.h"
#include "reports/Report.h"

#include <QtCore/QString>
#include <memory>
#include <optional>

namespace db {
class Database;
class Dataset;
}

namespace orders {

// How Rep_Ordini prints. Each print states its kind: nothing of an earlier print carries over.
struct PrintKind {
    bool costsExcludingVat = false;   // the VAT column and the VAT-inclusive total hidden
    bool offer = false;               // an offer to the client instead of an order to the principal
    bool withoutPrices = false;       // no prices, discounts, row costs or totals

    static PrintKind order() { return {}; }
    static PrintKind orderWithoutPrices() { return {false, false, true}; }
    static PrintKind orderExcludingVat() { return {true, false, false}; }
    static PrintKind offerToClient() { return {false, true, false}; }
};

enum class OrderDocument { Ordini, Provv, Ivato, TGC, TGC2 };

class OrderDocuments {
public:
    // `supportPhone` ends the refusal of a matrix with more than 13 sizes.
    OrderDocuments(db::Database& db, QString supportPhone);
    ~OrderDocuments();
    OrderDocuments(const OrderDocuments&) = delete;
    OrderDocuments& operator=(const OrderDocuments&) = delete;

    void setOrder(qint64 codOrd) { codOrd_ = codOrd; }
    qint64 order() const { return codOrd_; }
    void setKind(const PrintKind& kind) { kind_ = kind; }
    const PrintKind& kind() const { return kind_; }

    // Builds the size/colour matrix of the order (MemAppoTGC, MemAppoTGColFinale); the refusal of a
    // 14th size column, after which nothing is to be printed.
    std::optional<QString> buildSizeColourGrid();
    const SizeColourGrid& sizeColourGrid() const { return grid_; }

    reports::Report& report(OrderDocument document);
    // The order as the last preparation read it (the mail steps address their confirmation from it).
    const OrderPrintData& printData() const { return data_; }

    reports::Report Rep_Ordini;
    reports::Report Rep_Ord_Provv;
    reports::Report Rep_Ord_Ivato;
    reports::Report Rep_Ord_TGC;
    reports::Report Rep_Ord_TGC2;

    // The last print of Rep_Ordini, Rep_Ord_TGC or Rep_Ord_TGC2: 2 when its print dialog was cancelled,
    // else 1 (0 before any print); and the printer it printed on.
    int Flag_ModalResult = 0;
    QString NomeStampanteInUso;

private:
    struct Rows;

    void declareOrdini();
    void declareProvv();
    void declareIvato();
    void declareGrid(reports::Report& r, db::Dataset& rows, bool withVat);
    void watchPrinting(reports::Report& r);
    // Reads the order afresh for a preparation.
    void load();
    void fillOrdiniRows();
    void fillPlainRows(db::Dataset& rows);
    void fillGridRows(db::Dataset& rows);
    void prepareOrdini();
    void prepareProvv();
    void prepareIvato();
    void prepareGrid(reports::Report& r, bool withVat);

    db::Database& db_;
    QString supportPhone_;
    qint64 codOrd_ = 0;
    PrintKind kind_;
    SizeColourGrid grid_;
    OrderPrintData data_;
    std::unique_ptr<Rows> rows_;
};

} // namespace orders
