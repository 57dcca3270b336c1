/*
 * Prepares order rows and headers for saving inside a transaction. OrderContext collects the
 * header values that row computation needs, and RowNumbers hands out UniRiga numbers that no other
 * row of the order uses. prepareRow fills insert defaults and the computed totals. RowSave::begin
 * and HeaderSave::begin open the transaction, run their checks and stock moves, then either return
 * with it still open or abandon it on a refusal or exception. Saving an existing header recomputes
 * and rewrites every row, because the client discounts and sub-agent feed each row's values.
 */
#include "orders/OrderSave.h"

#include "app/Settings.h"
#include "core/Random.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "orders/OrderHeader.h"
#include "orders/OrderRecord.h"
#include "orders/OrderStock.h"

#include <QtCore/QStringList>
#include <vector>

namespace orders {

namespace {

constexpr std::uint32_t kUniRigaRange = 999999;   // a random number from 0 to 999998

// stockOnEdit is true only when Flg_TaglieColori is "S" or "N". A missing principal or any other
// value leaves it false.
OrderContext contextOf(db::Database& db, qint64 codOrd, qint64 idMand, double sc1, double sc2, double sc3, const QVariant& codSubAge)
{
    OrderContext c;
    c.codOrd = codOrd;
    c.idMand = idMand;
    c.line.sc1Cli = sc1;
    c.line.sc2Cli = sc2;
    c.line.sc3Cli = sc3;
    c.line.provvSubAge = provvSubAge(db, idMand, codSubAge);
    c.priceDecimals = app::ParametriVex::load(db).unitPriceDecimals();
    const QString sizes = db.scalar(QStringLiteral("SELECT Flg_TaglieColori FROM Mandante WHERE Idmand = ?"), {idMand}).toString();
    c.stockOnEdit = sizes == QLatin1String("S") || sizes == QLatin1String("N");
    return c;
}

// Only a null or empty-text value is replaced; an existing 0 is kept.
void setIfEmpty(Record& row, const QString& field, const QVariant& value)
{
    const QVariant current = row.value(field);
    if (current.isNull() || current.toString().isEmpty())
        row.setValue(field, value);
}

} // namespace

OrderContext OrderContext::load(db::Database& db, qint64 codOrd)
{
    // Reads the stored header, so unsaved edits to discounts or sub-agent are not seen here;
    // fromHeader reads them from the record instead.
    const db::QueryResult h =
        db.query(QStringLiteral("SELECT IdMand, Sc1Cli, Sc2Cli, Sc3Cli, CodSubAge FROM TestaOrdine WHERE CodOrd = ?"), {codOrd});
    if (h.isEmpty())
        throw db::Error(QStringLiteral("Ordine inesistente: ") + QString::number(codOrd));
    return contextOf(db, codOrd, h.first(QStringLiteral("IdMand")).toLongLong(), h.first(QStringLiteral("Sc1Cli")).toDouble(),
                     h.first(QStringLiteral("Sc2Cli")).toDouble(), h.first(QStringLiteral("Sc3Cli")).toDouble(),
                     h.first(QStringLiteral("CodSubAge")));
}

OrderContext OrderContext::fromHeader(db::Database& db, const Record& header)
{
    // Empty fields become 0 through integer and number.
    return contextOf(db, header.integer(QStringLiteral("CodOrd")), header.integer(QStringLiteral("IdMand")),
                     header.number(QStringLiteral("Sc1Cli")), header.number(QStringLiteral("Sc2Cli")),
                     header.number(QStringLiteral("Sc3Cli")), header.value(QStringLiteral("CodSubAge")));
}

RowNumbers RowNumbers::ofOrder(db::Database& db, qint64 codOrd, const QVariant& prgRiga)
{
    RowNumbers numbers(0);
    // A new row gets -1 instead of null, because "PrgRiga <> NULL" is never true in SQL and would
    // match no row at all.
    const QVariant own = prgRiga.isNull() ? QVariant(qlonglong(-1)) : prgRiga;
    db.forEach(QStringLiteral("SELECT UniRiga FROM RigheOrdine WHERE CodOrd = ? AND PrgRiga <> ?"), {codOrd, own},
               [&numbers](const db::Statement& st) {
                   ++numbers.rows_;
                   // Each other row is counted, but a null or 0 UniRiga is not reserved.
                   if (!st.isNull(0) && st.value(0).toLongLong() != 0)
                       numbers.used_.insert(st.value(0).toLongLong());
                   return true;
               });
    return numbers;
}

RowNumbers::RowNumbers(int rows) : rows_(rows) {}

qint64 RowNumbers::numberFor(const QVariant& uniRiga, core::RandomSource& random)
{
    // A given nonzero number that is not yet used is kept. Otherwise numbers are drawn as rows_
    // plus 0..999998 until a free one appears. For example, with 3 other rows the draws fall in
    // 3..1000001.
    qint64 number = uniRiga.isNull() ? 0 : uniRiga.toLongLong();
    while (number == 0 || used_.contains(number))
        number = rows_ + qint64(random.bounded(kUniRigaRange));
    // Reserved so later calls on the same object never hand it out again.
    used_.insert(number);
    return number;
}

void prepareRow(const OrderContext& order, Record& row, bool inserting)
{
    // Defaults are filled only for a new row; an edited row keeps what it has.
    if (inserting) {
        setIfEmpty(row, QStringLiteral("IdMand"), order.idMand);
        setIfEmpty(row, QStringLiteral("FlagSC"), QStringLiteral("S"));
        setIfEmpty(row, QStringLiteral("FlagConf"), QStringLiteral("C"));
        setIfEmpty(row, QStringLiteral("QtaEvasa"), 0);
    }
    const LineValues values =
        computeLine(LineInput::fromValues([&row](const QString& field) { return row.value(field); }), order.line, order.priceDecimals);
    const QVariantHash totals = values.storedTotals();
    for (auto it = totals.begin(); it != totals.end(); ++it)
        row.setValue(it.key(), it.value());
}

void applyNewRow(const masterdata::NewOrderRow& row, Record& record)
{
    const QVariantHash values = row.values();
    for (auto it = values.begin(); it != values.end(); ++it)
        record.setValue(it.key(), it.value());
    // Applied after the other values, so a preset UniRiga wins over any value of that name in the
    // map.
    if (row.uniRiga)
        record.setValue(QStringLiteral("UniRiga"), *row.uniRiga);
}

void recomputeRows(db::Database& db, const OrderContext& order, core::RandomSource& random)
{
    // Rows come in PrgRiga order, so "earlier" means a lower PrgRiga.
    std::vector<ValuesRecord> rows = orderRows(db, order.codOrd);
    // A row keeps its number unless it has none or an earlier row has it; the others draw new ones.
    RowNumbers numbers(int(rows.size()));
    std::vector<bool> renumber(rows.size());
    // For example, UniRiga 5, 5, 0 in that order: the first row keeps 5, the second draws because
    // 5 is taken, and the third draws because it has none.
    for (size_t i = 0; i < rows.size(); ++i) {
        const qint64 n = rows[i].integer(QStringLiteral("UniRiga"));
        renumber[i] = n == 0 || numbers.uses(n);
        if (!renumber[i])
            numbers.add(n);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        ValuesRecord& row = rows[i];
        if (renumber[i])
            row.setValue(QStringLiteral("UniRiga"), numbers.numberFor(QVariant(), random));
        // inserting is false, so no defaults are filled; only the totals are recomputed.
        prepareRow(order, row, false);
        // UniRiga is rewritten with the totals, so a redrawn number is stored as well.
        writeComputedRow(db, row, QStringLiteral("UniRiga"));
    }
}

std::vector<ValuesRecord> orderRows(db::Database& db, qint64 codOrd, bool confirmedOnly)
{
    std::vector<ValuesRecord> rows;
    db.forEach(QStringLiteral("SELECT * FROM RigheOrdine WHERE CodOrd = ?") + (confirmedOnly ? QStringLiteral(" AND FlagConf = 'C'") : QString())
                   + QStringLiteral(" ORDER BY PrgRiga"),
               {codOrd}, [&rows](const db::Statement& st) {
                   QVariantHash values;
                   for (int i = 0; i < st.columnCount(); ++i)
                       values.insert(st.columnName(i), st.value(i));
                   rows.emplace_back(std::move(values));
                   return true;
               });
    return rows;
}

void writeComputedRow(db::Database& db, const Record& row, const QString& alsoField)
{
    // alsoField is placed into the SQL unquoted. The row is found by PrgRiga, so the record must
    // carry it.
    QString sql = QStringLiteral("UPDATE RigheOrdine SET ") + alsoField + QStringLiteral(" = ?");
    QVariantList params{row.value(alsoField)};
    for (const QString& field : storedTotalFields()) {
        sql += QStringLiteral(", ") + field + QStringLiteral(" = ?");
        params << row.value(field);
    }
    params << row.value(QStringLiteral("PrgRiga"));
    db.exec(sql + QStringLiteral(" WHERE PrgRiga = ?"), params);
}

std::optional<platform::Message> RowSave::begin(Record& row, bool inserting, bool lowerStockOnInsert)
{
    // Drops any transaction left by an earlier begin before starting again.
    abandon();
    // Refused before the transaction opens, so nothing needs rolling back.
    if (row.text(QStringLiteral("CodArt")).trimmed().isEmpty())
        return orderMessage(platform::MessageIcon::Warning, QStringLiteral("Inserire almeno un articolo."));
    // Opened before the reads, so the numbers, values and stock moves all belong to one
    // transaction.
    tx_.open();
    try {
        const qint64 codOrd = row.integer(QStringLiteral("CodOrd"));
        const OrderContext order = OrderContext::load(db_, codOrd);
        const QVariant prgRiga = inserting ? QVariant() : row.value(QStringLiteral("PrgRiga"));
        RowNumbers numbers = RowNumbers::ofOrder(db_, codOrd, prgRiga);
        // The number is set before prepareRow, so the totals are computed on the row as it will be
        // stored.
        row.setValue(QStringLiteral("UniRiga"), numbers.numberFor(row.value(QStringLiteral("UniRiga")), random_));
        prepareRow(order, row, inserting);
        const ArticleKey article{row.integer(QStringLiteral("IdMand")), row.text(QStringLiteral("CodArt")), row.text(QStringLiteral("Stagione"))};
        if (inserting) {
            // Stock is lowered on insert only when the caller asks. An edit moves stock by the old
            // and new quantity only for principals with stockOnEdit, reading the stored Qta, which
            // begin has not changed.
            if (lowerStockOnInsert)
                lowerStock(db_, article, row.number(QStringLiteral("Qta")));
        } else if (order.stockOnEdit) {
            const QVariant old = db_.scalar(QStringLiteral("SELECT Qta FROM RigheOrdine WHERE PrgRiga = ?"), {prgRiga});
            moveStockOnEdit(db_, article, row.number(QStringLiteral("Qta")), old.toDouble());
        }
    } catch (...) {
        abandon();
        throw;
    }
    return std::nullopt;
}

std::optional<platform::Message> HeaderSave::begin(Record& header, bool inserting)
{
    try {
        // A busy database while opening gives the counter-locked message; there is nothing to
        // abandon yet.
        tx_.open();
    } catch (const db::BusyError&) {
        return counterLockedMessage();
    }
    try {
        // -1 on insert, so the header check excludes no existing order.
        const qint64 own = inserting ? -1 : header.integer(QStringLiteral("CodOrd"));
        if (auto refusal = checkHeaderBeforePost(db_, header, own)) {
            abandon();
            return refusal;
        }
        if (inserting) {
            // The new key is taken inside the transaction, so abandoning also gives it up.
            header.setValue(QStringLiteral("CodOrd"), takeNextOrderKey(db_));
        } else {
            const qint64 codOrd = header.integer(QStringLiteral("CodOrd"));
            const QVariant stored = db_.scalar(QStringLiteral("SELECT IdMand FROM TestaOrdine WHERE CodOrd = ?"), {codOrd});
            // A missing stored header reads as 0. Changing the principal is refused only when the
            // order already has rows.
            if (stored.toLongLong() != header.integer(QStringLiteral("IdMand")) && orderHasRows(db_, codOrd)) {
                abandon();
                return orderMessage(platform::MessageIcon::Warning, principalChangeRefusal());
            }
            // Uses the header record, with its unsaved discounts and sub-agent, so every stored
            // row matches the header about to be written.
            recomputeRows(db_, OrderContext::fromHeader(db_, header), random_);
        }
    } catch (...) {
        abandon();
        throw;
    }
    return std::nullopt;
}

} // namespace orders
