#pragma once
// The headers the order window browses: all orders in DataOrd order, or those of one principal, one
// client or both (the order filter). Ten years of orders are too many to read at once, so without a
// filter the window holds a run of whole years: the newest at the opening, the oldest after "Primo",
// the year of an order it jumps to; moving before the first header held reads the year before (more
// while a year has no order), moving after the last one the year after. The user sees the same sequence
// of orders either way.
//
//   OrderBrowse browse(db, TestaOrdine);
//   browse.open();                            // the newest year, positioned on the last order
//   browse.setFilter({.idMand = 12});          // the principal's orders of every year, on the first
//   if (TestaOrdine.recNo() == 0 && browse.moreBefore()) browse.reachBack();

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

    // Opens the headers with `filter`: without a filter the newest order's year, positioned on the last
    // header; with one, every year, positioned on the first.
    void open(const OrderFilter& filter = {});
    // Replaces the filter (an empty one removes it) and reads the headers again, positioned as open().
    void setFilter(const OrderFilter& filter);
    const OrderFilter& filter() const { return filter_; }

    // The first day held, the first day after what is held (invalid: no bound on that side).
    QDate readFrom() const { return from_; }
    QDate readUntil() const { return until_; }
    bool readsEverything() const { return !from_.isValid() && !until_.isValid(); }
    // Whether there are headers of the filter before, after what is held.
    bool moreBefore() const { return moreBefore_; }
    bool moreAfter() const { return moreAfter_; }

    // Reads the year before what is held too (more while a year has no order), keeping the current
    // header; false when there is nothing older.
    bool reachBack();
    // Reads the year after what is held too, keeping the current header; false when there is nothing newer.
    bool reachForward();
    // "Primo" and "Ultimo": hold the oldest, the newest year (when not held yet), on its first, last header.
    void readFirstYear();
    void readLastYear();
    // Moves onto the order `codOrd`, reading its year when it is not held; false when no header of the
    // filter has that key.
    bool locateOrder(qint64 codOrd);
    // A header saved with a date outside what is held: its year is held instead, so that the header
    // stays current and moving through the headers does not lose it.
    void keepDate(const QDate& date);

private:
    QVariantList params() const;
    // Holds [from, until) (invalid: no bound), keeping the current header when it is still held.
    void hold(const QDate& from, const QDate& until);
    // Max(DataOrd), Min(DataOrd) of the filter's headers that meet `condition` (with its one `bound`) if any.
    QDate dateOf(const QString& aggregate, const QString& condition, const QVariant& bound) const;
    QDate newestDate(const QString& condition, const QVariant& bound) const;
    QDate oldestDate(const QString& condition, const QVariant& bound) const;
    void checkMore();

    db::Database& db_;
    db::Dataset& headers_;
    OrderFilter filter_;
    QDate from_;
    QDate until_;
    bool moreBefore_ = false;
    bool moreAfter_ = false;
};

} // namespace orders
