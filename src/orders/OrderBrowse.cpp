/*
 * Keeps the order headers dataset on a window of dates and moves that window through the years.
 * open applies a filter by principal and/or client and starts on the newest year, or on all dates
 * when a filter is active. hold rebinds the date bounds and requeries, and checkMore records
 * whether orders exist outside the window. reachBack, reachForward, readFirstYear, readLastYear,
 * locateOrder and keepDate all move the window through hold. Bounds are bound as ISO date text,
 * with from inclusive and until exclusive; an invalid QDate means that side is unbounded.
 */
#include "orders/OrderBrowse.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "orders/OrderHeader.h"

namespace orders {

namespace {

const QString kCodOrd = QStringLiteral("CodOrd");

// Every header is dated: the empty text comes before every date, this one after every date.
const QString kBeforeEveryDate = QStringLiteral("");
const QString kAfterEveryDate = QStringLiteral("9999-99-99");

QDate firstOfYear(const QDate& date)
{
    // An invalid date stays invalid, so callers get an unbounded side when no order was found.
    return date.isValid() ? QDate(date.year(), 1, 1) : QDate();
}

QString andWhere(const OrderFilter& filter)
{
    const QString terms = filter.where();
    return terms.isEmpty() ? QString() : QString(QStringLiteral(" AND ") + terms);
}

} // namespace

QString OrderFilter::where() const
{
    // Terms are emitted in the same order as values() pushes its values (principal, then client),
    // which keeps placeholders and bound values aligned.
    QStringList terms;
    if (idMand)
        terms << QStringLiteral("TestaOrdine.IdMand = ?");
    if (idCli)
        terms << QStringLiteral("TestaOrdine.IdCli = ?");
    return terms.join(QStringLiteral(" AND "));
}

QVariantList OrderFilter::values() const
{
    QVariantList v;
    if (idMand)
        v << *idMand;
    if (idCli)
        v << *idCli;
    return v;
}

OrderFilter OrderFilter::fromResults(const QString& filtroDitta, const QString& filtroCliente)
{
    // Text that does not parse as an integer gives no filter on that side. For example, " 42 "
    // filters on 42, while "" or "abc" leaves that side unfiltered.
    const auto key = [](const QString& text) -> std::optional<qint64> {
        bool ok = false;
        const qint64 k = text.trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(k) : std::nullopt;
    };
    return {key(filtroDitta), key(filtroCliente)};
}

OrderBrowse::OrderBrowse(db::Database& db, db::Dataset& headers) : db_(db), headers_(headers) {}

QVariantList OrderBrowse::params() const
{
    // The order must match the where clause set in open: the lower bound, then the upper bound,
    // then the filter values.
    QVariantList p{from_.isValid() ? from_.toString(Qt::ISODate) : kBeforeEveryDate,
                   until_.isValid() ? until_.toString(Qt::ISODate) : kAfterEveryDate};
    p << filter_.values();
    return p;
}

QDate OrderBrowse::dateOf(const QString& aggregate, const QString& condition, const QVariant& bound) const
{
    QVariantList p;
    // The bound goes first because the condition's placeholder precedes the filter's in the built
    // where clause.
    if (!condition.isEmpty())
        p << bound;
    p << filter_.values();
    const QString where = condition.isEmpty() ? filter_.where() : condition + andWhere(filter_);
    return orderDate(db_.scalar(QStringLiteral("SELECT ") + aggregate + QStringLiteral("(TestaOrdine.DataOrd) FROM TestaOrdine")
                                    + (where.isEmpty() ? QString() : QString(QStringLiteral(" WHERE ") + where)),
                                p));
}

QDate OrderBrowse::newestDate(const QString& condition, const QVariant& bound) const
{
    return dateOf(QStringLiteral("Max"), condition, bound);
}

QDate OrderBrowse::oldestDate(const QString& condition, const QVariant& bound) const
{
    return dateOf(QStringLiteral("Min"), condition, bound);
}

void OrderBrowse::checkMore()
{
    // Max and Min over the date index: one step each, whatever the number of orders.
    moreBefore_ = from_.isValid() && newestDate(QStringLiteral("TestaOrdine.DataOrd < ?"), from_.toString(Qt::ISODate)).isValid();
    // moreBefore_ needs a bounded start and some order dated before it; moreAfter_ needs a bounded
    // end and some order dated on or after it.
    moreAfter_ = until_.isValid() && oldestDate(QStringLiteral("TestaOrdine.DataOrd >= ?"), until_.toString(Qt::ISODate)).isValid();
}

void OrderBrowse::open(const OrderFilter& filter)
{
    filter_ = filter;
    from_ = QDate();
    until_ = QDate();
    // Unfiltered, the window opens on the newest order's year to today's end. Example: newest
    // order 2019-09-12 gives from 2019-01-01 and no upper bound. A filtered list reads every date.
    if (!filter_.active())
        from_ = firstOfYear(newestDate({}, {}));
    headers_.close();
    // The window shows one header at a time: each header's key and date are read for the run held, the
    // rest of a header when it is shown.
    headers_.setTable(QStringLiteral("TestaOrdine"), QStringLiteral("DataOrd, CodOrd"),
                      QStringLiteral("TestaOrdine.DataOrd >= ? AND TestaOrdine.DataOrd < ?") + andWhere(filter_));
    headers_.setParams(params());
    headers_.setReadOnDemand({kCodOrd, QStringLiteral("DataOrd")});
    // Computed before open so the flags already match the window the dataset is opened on.
    checkMore();
    headers_.open();
    // A filtered list starts on its oldest header; an unfiltered one starts on the newest.
    if (filter_.active())
        headers_.first();
    else
        headers_.last();
}

void OrderBrowse::setFilter(const OrderFilter& filter)
{
    open(filter);
}

void OrderBrowse::hold(const QDate& from, const QDate& until)
{
    from_ = from;
    until_ = until;
    checkMore();
    headers_.setParams(params());
    headers_.requery();
}

bool OrderBrowse::reachBack()
{
    if (!moreBefore_)
        return false;
    // Jumps straight to the year of the nearest older order, skipping empty years. Example: from
    // 2019-01-01 with the nearest older order on 2017-05-03 gives from 2017-01-01, and until is
    // kept.
    hold(firstOfYear(newestDate(QStringLiteral("TestaOrdine.DataOrd < ?"), from_.toString(Qt::ISODate))), until_);
    return true;
}

bool OrderBrowse::reachForward()
{
    if (!moreAfter_)
        return false;
    const QDate newer = oldestDate(QStringLiteral("TestaOrdine.DataOrd >= ?"), until_.toString(Qt::ISODate));
    // Extends the end past the year of the next newer order. Example: next order 2021-03-02 gives
    // until 2022-01-01; from is kept.
    hold(from_, QDate(newer.year() + 1, 1, 1));
    return true;
}

void OrderBrowse::readFirstYear()
{
    if (!moreBefore_)
        return;
    // Replaces the window with the oldest order's year alone, dropping the years held before.
    const QDate first = firstOfYear(oldestDate({}, {}));
    hold(first, first.addYears(1));
}

void OrderBrowse::readLastYear()
{
    if (!moreAfter_)
        return;
    // Holds from the newest order's year onward with no upper bound.
    hold(firstOfYear(newestDate({}, {})), QDate());
}

bool OrderBrowse::locateOrder(qint64 codOrd)
{
    // Searching the held run first avoids a query when the order is already in the window.
    if (headers_.locate(kCodOrd, codOrd))
        return true;
    QVariantList p{codOrd};
    p << filter_.values();
    const QVariant date =
        db_.scalar(QStringLiteral("SELECT TestaOrdine.DataOrd FROM TestaOrdine WHERE TestaOrdine.CodOrd = ?") + andWhere(filter_), p);
    // Null when the key does not exist or the order is excluded by the current filter.
    if (date.isNull())
        return false;
    const QDate year = firstOfYear(orderDate(date));
    // Unless readsEverything() holds, the window moves to that order's year alone before the
    // second locate.
    if (!readsEverything())
        hold(year, year.addYears(1));
    return headers_.locate(kCodOrd, codOrd);
}

void OrderBrowse::keepDate(const QDate& date)
{
    // Nothing happens for an invalid date or one already inside [from_, until_); otherwise the
    // window becomes that date's whole year.
    if (!date.isValid() || ((!from_.isValid() || date >= from_) && (!until_.isValid() || date < until_)))
        return;
    const QDate year = firstOfYear(date);
    hold(year, year.addYears(1));
}

} // namespace orders
