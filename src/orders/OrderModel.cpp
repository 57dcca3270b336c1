/*
 * Carries out the order model's writes. Each save fills a ValuesRecord and hands it to HeaderSave
 * or RowSave. Their begin runs the checks and returns a refusal before anything is written. The
 * record is then written through writeWithin, which commits the save, or abandons it when the
 * write throws. Edits start from the stored record plus the changes through changedRecord.
 * ModelRowSink lets writers without a window append rows through appendRow. fulfil and deleteOrder
 * open their own transaction.
 */
#include "orders/OrderModel.h"

#include "core/Clock.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "orders/OrderHeader.h"
#include "orders/OrderRecord.h"
#include "orders/OrderSave.h"

namespace orders {

namespace {

const QString kHeaders = QStringLiteral("TestaOrdine");
const QString kRows = QStringLiteral("RigheOrdine");

// Writes a record inside the save that `begin` opened: committed when written, abandoned otherwise.
template<typename Save, typename Write>
void writeWithin(Save& save, Write write)
{
    // The exception is rethrown after abandon, so the caller still receives the database error.
    try {
        write();
    } catch (...) {
        save.abandon();
        throw;
    }
    save.commit();
}

// The stored record of `key` with `changes` on top; its key stays.
ValuesRecord changedRecord(db::Database& db, const QString& table, const QString& keyField, qint64 key, const QVariantHash& changes)
{
    ValuesRecord record(readValues(db, table, keyField, key));
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // The key is skipped regardless of case, so a change naming it cannot move the record to
        // another key.
        if (it.key().compare(keyField, Qt::CaseInsensitive) != 0)
            record.setValue(it.key(), it.value());
    }
    return record;
}

QVariantHash withoutKey(const ValuesRecord& record, const QString& keyField)
{
    QVariantHash values = record.values();
    // The update addresses the record by its key, so the key is not among the values written.
    values.remove(keyField);
    return values;
}

class ModelRowSink final : public OrderRowSink {
public:
    ModelRowSink(OrderModel& model, qint64 codOrd, ShowMessage show) : model_(model), codOrd_(codOrd), show_(std::move(show)) {}

    SinkOrder order() override
    {
        const OrderContext context = OrderContext::load(model_.database(), codOrd_);
        SinkOrder o;
        o.codOrd = codOrd_;
        o.idMand = context.idMand;
        o.idCli = model_.database().scalar(QStringLiteral("SELECT IdCli FROM TestaOrdine WHERE CodOrd = ?"), {codOrd_}).toLongLong();
        o.provvSubAge = context.line.provvSubAge;
        return o;
    }

    AppendResult append(const NewOrderRow& row) override
    {
        try {
            const RowResult r = model_.appendRow(codOrd_, row);
            // A refusal is passed to show_ only when one was given. Either way, the append reports
            // it as not saved.
            if (r.refusal && show_)
                show_(*r.refusal);
            return {r.saved(), r.prgRiga, {}};
        } catch (const db::Error& e) {
            return {false, 0, e.message()};
        }
    }

private:
    OrderModel& model_;
    qint64 codOrd_;
    ShowMessage show_;
};

} // namespace

OrderModel::OrderModel(db::Database& db, const core::Clock& clock, core::RandomSource& random)
    : db_(db), clock_(clock), random_(random)
{
}

HeaderResult OrderModel::createHeader(const QVariantHash& fields)
{
    ValuesRecord header;
    // Defaults come first, so any entry in fields overrides them. For example, a given DataOrd
    // replaces today.
    applyNewHeaderDefaults(header, clock_.today());
    for (auto it = fields.begin(); it != fields.end(); ++it)
        header.setValue(it.key(), it.value());
    HeaderSave save(db_, random_);
    if (auto refusal = save.begin(header, true))
        return {0, refusal};
    writeWithin(save, [&] { insertValues(db_, kHeaders, header.values()); });
    // CodOrd is read from the record after the write, because the save filled it in.
    return {header.integer(QStringLiteral("CodOrd")), {}};
}

HeaderResult OrderModel::saveHeader(qint64 codOrd, const QVariantHash& changes)
{
    const QString key = QStringLiteral("CodOrd");
    ValuesRecord header = changedRecord(db_, kHeaders, key, codOrd, changes);
    HeaderSave save(db_, random_);
    if (auto refusal = save.begin(header, false))
        return {codOrd, refusal};
    writeWithin(save, [&] { updateValues(db_, kHeaders, key, codOrd, withoutKey(header, key)); });
    return {codOrd, {}};
}

void OrderModel::deleteOrder(qint64 codOrd)
{
    db::Transaction tx(db_);
    db_.exec(QStringLiteral("DELETE FROM TestaOrdine WHERE CodOrd = ?"), {codOrd});   // rows and attachments cascade
    tx.commit();
}

RowResult OrderModel::appendRow(qint64 codOrd, const NewOrderRow& row)
{
    ValuesRecord record;
    applyNewRow(row, record);
    record.setValue(QStringLiteral("CodOrd"), codOrd);
    RowSave save(db_, random_);
    // true marks a new row, and row.lowersStock decides whether the save moves the stock.
    if (auto refusal = save.begin(record, true, row.lowersStock))
        return {0, refusal};
    qint64 prgRiga = 0;
    // The new PrgRiga is the value insertValues returns for the inserted row.
    writeWithin(save, [&] { prgRiga = insertValues(db_, kRows, record.values()); });
    return {prgRiga, {}};
}

RowResult OrderModel::saveRow(qint64 prgRiga, const QVariantHash& changes)
{
    const QString key = QStringLiteral("PrgRiga");
    ValuesRecord record = changedRecord(db_, kRows, key, prgRiga, changes);
    RowSave save(db_, random_);
    if (auto refusal = save.begin(record, false))
        return {prgRiga, refusal};
    writeWithin(save, [&] { updateValues(db_, kRows, key, prgRiga, withoutKey(record, key)); });
    return {prgRiga, {}};
}

void OrderModel::deleteRow(qint64 prgRiga)
{
    // Runs without a transaction and without any stock step.
    db_.exec(QStringLiteral("DELETE FROM RigheOrdine WHERE PrgRiga = ?"), {prgRiga});
}

std::unique_ptr<OrderRowSink> OrderModel::rowSink(qint64 codOrd, ShowMessage show)
{
    return std::make_unique<ModelRowSink>(*this, codOrd, std::move(show));
}

int OrderModel::fulfil(qint64 codOrd)
{
    db::Transaction tx(db_);
    const OrderContext order = OrderContext::load(db_, codOrd);
    std::vector<ValuesRecord> rows = orderRows(db_, codOrd, true);
    for (ValuesRecord& row : rows) {
        // QtaEvasa is set before prepareRow, so the recomputed fulfilled totals use the new
        // quantity.
        row.setValue(QStringLiteral("QtaEvasa"), row.number(QStringLiteral("Qta")));
        prepareRow(order, row, false);
        writeComputedRow(db_, row, QStringLiteral("QtaEvasa"));
    }
    tx.commit();
    // An order with no matching rows returns 0 and still commits.
    return int(rows.size());
}

} // namespace orders
