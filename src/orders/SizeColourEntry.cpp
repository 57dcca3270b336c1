/*
 * Turns one order row and a list of size/colour quantities into order rows. articleSizeColourSets
 * reads the article's semicolon-separated size and colour lists. writeSizeColourRows goes through
 * the cells in order, each time starting from the values of the row written last. For each cell it
 * either updates a row that already has that size/colour key or appends one through OrderModel. A
 * source row with an empty TGColore receives the first cell itself. The loop stops at the first
 * refusal or database error and returns the row numbers written so far.
 */
#include "orders/SizeColourEntry.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "orders/ArticleInfo.h"
#include "orders/OrderModel.h"
#include "orders/OrderRecord.h"

#include <QtCore/QSet>

namespace orders {

namespace {

const QString kTGColore = QStringLiteral("TGColore");

// What a copied row never brings: its key, its number (a row keeps its own) and the totals the save
// computes again.
bool copiedField(const QString& field)
{
    // Names are compared in lower case, so the spelling of a column's case does not matter.
    static const QSet<QString> skipped{QStringLiteral("prgriga"),     QStringLiteral("uniriga"),       QStringLiteral("totart"),
                                       QStringLiteral("totartivato"), QStringLiteral("totaccisaart"),  QStringLiteral("totaccisaartivato"),
                                       QStringLiteral("totprovv"),    QStringLiteral("totprovvage"),   QStringLiteral("totarte"),
                                       QStringLiteral("totprovve"),   QStringLiteral("totprovveage")};
    return !skipped.contains(field.toLower());
}

// The source's values that are RigheOrdine columns, under the columns' own names.
QVariantHash rowColumns(db::Database& db, const QVariantHash& values)
{
    // The map from lower case to original keys makes the match case-insensitive. Values that are
    // not RigheOrdine columns are dropped.
    QHash<QString, QString> byLower;
    for (auto it = values.begin(); it != values.end(); ++it)
        byLower.insert(it.key().toLower(), it.key());
    QVariantHash row;
    for (const db::ColumnInfo& column : db.columns(QStringLiteral("RigheOrdine"))) {
        const auto found = byLower.constFind(column.name.toLower());
        if (found != byLower.constEnd())
            row.insert(column.name, values.value(*found));
    }
    return row;
}

std::optional<qint64> existingRow(db::Database& db, const QVariantHash& row, const QString& key)
{
    // Takes the lowest PrgRiga with the same order, principal, article and key; a null result
    // means there is no such row.
    const QVariant prgRiga = db.scalar(
        QStringLiteral("SELECT PrgRiga FROM RigheOrdine WHERE CodOrd = ? AND IdMand = ? AND CodArt = ? AND TGColore = ? ORDER BY PrgRiga LIMIT 1"),
        {row.value(QStringLiteral("CodOrd")), row.value(QStringLiteral("IdMand")), row.value(QStringLiteral("CodArt")), key});
    if (prgRiga.isNull())
        return std::nullopt;
    return prgRiga.toLongLong();
}

} // namespace

QStringList splitSizeColourList(const QString& text)
{
    // "S;M;L;" and "S;M;L" both give S, M, L; an empty text gives a single empty name.
    QStringList names = text.split(QLatin1Char(';'));
    if (text.endsWith(QLatin1Char(';')))
        names.removeLast();
    return names;
}

SizeColourSets articleSizeColourSets(db::Database& db, qint64 idMand, const QString& codArt, const QString& stagione)
{
    const db::QueryResult r = articleOfRow(db, idMand, codArt, stagione, QStringLiteral("SetTaglie, SetColori"));
    SizeColourSets sets;
    // When no article matches, `found` stays false and both lists stay empty.
    if (r.isEmpty())
        return sets;
    sets.found = true;
    sets.sizes = splitSizeColourList(r.first(QStringLiteral("SetTaglie")).toString());
    sets.colours = splitSizeColourList(r.first(QStringLiteral("SetColori")).toString());
    return sets;
}

QString sizeColourKey(const QString& size, const QString& colour)
{
    // Size "M" and colour "Rosso" give "M / Rosso".
    return size + QStringLiteral(" / ") + colour;
}

std::optional<double> cellQuantity(const QString& text)
{
    return core::fmt::parseNumber(text.trimmed());
}

SizeColourResult writeSizeColourRows(OrderModel& model, const SizeColourSource& source, const std::vector<SizeColourQuantity>& cells)
{
    db::Database& db = model.database();
    SizeColourResult result;
    QVariantHash current = rowColumns(db, source.values);
    std::optional<qint64> currentKey = source.prgRiga;
    bool currentSaved = source.prgRiga.has_value();
    // The order code is read once from the source; every written row goes into that order.
    const qint64 codOrd = current.value(QStringLiteral("CodOrd")).toLongLong();
    for (const SizeColourQuantity& cell : cells) {
        const QString key = sizeColourKey(cell.size, cell.colour);
        QVariantHash row = current;
        row.insert(kTGColore, key);
        row.insert(QStringLiteral("Qta"), cell.qta);
        // After the first write, `current` holds a saved row with a key. So this holds only for
        // the first cell, and only when the source had no key.
        const bool sourceItself = current.value(kTGColore).toString().isEmpty();
        // For a copy, a row that already has the key is updated rather than duplicated.
        const std::optional<qint64> target = sourceItself ? currentKey : existingRow(db, current, key);
        try {
            RowResult written;
            // The update path covers a saved source row and an existing row for the key; an
            // unsaved source has no target and is appended.
            if (target && (!sourceItself || currentSaved)) {
                QVariantHash changes;
                for (auto it = row.begin(); it != row.end(); ++it) {
                    // The skipped fields are left out, so the updated row keeps its key and number
                    // and its totals are computed again.
                    if (copiedField(it.key()))
                        changes.insert(it.key(), it.value());
                }
                written = model.saveRow(*target, changes);
            } else {
                NewOrderRow added = NewOrderRow::fromValues(row);
                // The unsaved source row keeps the number it was given; a row the grid adds draws its own
                // and takes its quantity from the stock.
                if (sourceItself && !row.value(QStringLiteral("UniRiga")).isNull())
                    added.uniRiga = row.value(QStringLiteral("UniRiga")).toLongLong();
                // Only rows the grid adds lower the stock; the source row does not.
                added.lowersStock = !sourceItself;
                written = model.appendRow(codOrd, added);
            }
            if (!written.saved()) {
                result.refusal = written.refusal;
                return result;
            }
            result.written.push_back(written.prgRiga);
            // The next cell copies this row as saved, including the values the save computed.
            current = readValues(db, QStringLiteral("RigheOrdine"), QStringLiteral("PrgRiga"), written.prgRiga);
            currentKey = written.prgRiga;
            currentSaved = true;
        } catch (const db::Error& e) {
            // Rows written before the error stay, and their numbers remain in result.written.
            result.error = e.message();
            return result;
        }
    }
    return result;
}

} // namespace orders
