#pragma once
// The one way to add a row to an order. Every writer of order rows (the article picker, the quick
// entry, the size and colour grid, the article saved into the open order, the duplicate, the import)
// fills a NewOrderRow with the row's own values and appends it to a sink; the sink numbers the row
// (UniRiga), computes and stores its nine totals, and lowers the stock when the writer keeps stock,
// all in one transaction: a row that is not saved leaves nothing behind, stock included. No writer
// sets a total.
//
// The order window's sink appends through its RigheOrdine dataset, so that its grid shows the row;
// orders::OrderModel::rowSink writes without a window. Both run the same save (orders/OrderSave.h).
// The contract lives here, below the principals and the orders, so that every writer can reach it.

#include "core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantHash>
#include <optional>

namespace masterdata {

// The row's own values (RigheOrdine fields), as the writer sets them.
struct NewOrderRow {
    QString codArt;
    QString stagione;
    QString unMis;
    QString tgColore;          // size and colour, for principals that manage them
    double qta = 0;
    core::Money przUn;
    core::Money przListino;
    core::Money przOfferta;
    QString flagOfferta = QStringLiteral("N");   // "O": the offer price was applied
    double aliIva = 0;
    double sc1 = 0;
    double sc2 = 0;
    double sc3 = 0;
    int sc4 = 0;
    double scontoProv = 0;
    double diffProvv = 0;
    double provvDitta = 0;
    double provvAge = 0;
    QString flagPeso = QStringLiteral("N");      // "V": priced per weight unit
    double pesoProdotto = 0;
    core::Money accisaArt;
    QString flagSC = QStringLiteral("S");        // "S": the header's client discounts apply
    QString flagConf = QStringLiteral("C");
    double qtaEvasa = 0;
    QString notaArt;
    // A row copied from another row of the order may bring that row's number; the sink gives it a
    // number of its own when another row already has it.
    std::optional<qint64> uniRiga;
    // The writer keeps stock: the article's stock, when above 0, is lowered by the whole quantity.
    bool lowersStock = false;

    // The values as RigheOrdine fields (without CodOrd, IdMand, UniRiga and the totals).
    QVariantHash values() const;
    // A row of those RigheOrdine fields (a stored row, or one a window is editing); empty numbers as 0,
    // UniRiga and lowersStock left unset.
    static NewOrderRow fromValues(const QVariantHash& values);
};

// The commission rates of a new row (ProvvDitta, ProvvAge) from the header's sub-agent rate
// (ProvvSubAge) and the article's agent rate P and sub-agent rate Q of the chosen list: without a
// sub-agent P and 0; with one, Q and P - Q when Q is not 0, else the sub-agent's rate S and P - S.
// Writers that do not read the article's sub-agent rate pass Q = 0.
struct RowCommission {
    double provvDitta = 0;
    double provvAge = 0;
};
RowCommission rowCommission(std::optional<double> provvSubAge, double agentRate, double subAgentRate = 0);

// What a sink knows of its order.
struct SinkOrder {
    qint64 codOrd = 0;
    qint64 idMand = 0;
    qint64 idCli = 0;
    std::optional<double> provvSubAge;
};

struct AppendResult {
    bool saved = false;
    qint64 prgRiga = 0;   // the new row's key
    QString error;        // the database's text when the write failed (for error.log), else ""
};

class OrderRowSink {
public:
    virtual ~OrderRowSink() = default;
    virtual SinkOrder order() = 0;
    // Saves the row. A refused row (no article code) has had its message shown; a failed write
    // carries the database's text. Either way nothing of the row stays.
    virtual AppendResult append(const NewOrderRow& row) = 0;
    // Around several rows appended one after another: a sink that shows the order (a window's grids and
    // totals) may bring its display up to date once, at the end, rather than after every row. Each row is
    // still saved on its own by append(). Every beginRows() is followed by one endRows().
    virtual void beginRows() {}
    virtual void endRows() {}
};

// Holds a sink in beginRows() for as long as it lives.
class OrderRowBatch {
public:
    explicit OrderRowBatch(OrderRowSink& sink) : sink_(sink) { sink_.beginRows(); }
    ~OrderRowBatch() { sink_.endRows(); }
    OrderRowBatch(const OrderRowBatch&) = delete;
    OrderRowBatch& operator=(const OrderRowBatch&) = delete;

private:
    OrderRowSink& sink_;
};

} // namespace masterdata
