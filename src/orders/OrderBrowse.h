#pragma once
// The headers the order window browses: all orders in DataOrd order, or those of one principal, one
// client or both (the order filter). Ten years of orders are too many to read at every opening, so
// without a filter the window reads the newest year first and reaches back a year at a time as the
// user moves before its first order; "Primo" and a jump to an older order read what they need. The
// user sees the same sequence of orders either way.
//
//   OrderBrowse browse(db, TestaOrdine);
//   browse.open();                            // the newest year, positioned on the last order
//   browse.setFilter({.idMand = 12});          // the principal's orders of every year, on the first
//   if (TestaOrdine.recNo() == 0) browse.reachBack();

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <optional>

namespace db {
class Database;
class Dataset;
}

namespace orders {

// The filter of the order window: each condition a typed key, bound as a value into the query.
struct OrderFilter {
    std::optional<qint64> idMand;
    std::optional<qint64> idCli;

    bool active() const { return idMand || idCli; }
    // The WHERE terms over TestaOrdine ("" when none) and their values, in order.
    QString where() const;
    QVariantList values() const;
    // From the filter dialog's results: the chosen principal's and client's keys as text, empty for
    // all; a text that is not a whole number counts as empty.
    static OrderFilter fromResults(const QString& filtroDitta, const QString& filtroCliente);
};

class OrderBrowse {
public:
    // `headers` is the window's TestaOrdine: open() sets its source and opens it.
    OrderBrowse(db::Database& db, db::Dataset& headers);

    // Opens the headers with `filter`: without a filter from the first day of the newest order's year,
    // positioned on the last header; with one, every year, positioned on the first.
    void open(const OrderFilter& filter = {});
    // Replaces the filter (an empty one removes it) and reads the headers again, positioned as open().
    void setFilter(const OrderFilter& filter);
    const OrderFilter& filter() const { return filter_; }

    // The first day read (invalid when every year is read).
    QDate readFrom() const { return from_; }
    bool readsEverything() const { return !from_.isValid(); }

    // Reads one more year back (more while a year has no order), keeping the current header; false
    // when there is nothing older.
    bool reachBack();
    // Reads every year, keeping the current header.
    void readEverything();
    // Moves onto the order `codOrd`, reading back to its date when it is older than what is read;
    // false when no header of the filter has that key.
    bool locateOrder(qint64 codOrd);
    // A header saved with a date before what is read: reads back to its year, so that moving
    // through the headers does not lose it.
    void keepDate(const QDate& date);

private:
    QVariantList params() const;
    void readFromYearOf(const QDate& date);

    db::Database& db_;
    db::Dataset& headers_;
    OrderFilter filter_;
    QDate from_;
};

} // namespace orders
