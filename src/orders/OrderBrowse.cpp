#include "orders/OrderBrowse.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "orders/OrderHeader.h"

namespace orders {

namespace {

const QString kCodOrd = QStringLiteral("CodOrd");

// Every header is dated: the empty text comes before every date.
const QString kEveryDate = QStringLiteral("");

QString andWhere(const OrderFilter& filter)
{
    const QString terms = filter.where();
    return terms.isEmpty() ? QString() : QString(QStringLiteral(" AND ") + terms);
}

} // namespace

QString OrderFilter::where() const
{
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
    QVariantList p{from_.isValid() ? QVariant(from_.toString(Qt::ISODate)) : QVariant(kEveryDate)};
    p << filter_.values();
    return p;
}

void OrderBrowse::open(const OrderFilter& filter)
{
    filter_ = filter;
    from_ = QDate();
    if (!filter_.active()) {
        const QDate newest = orderDate(db_.scalar(QStringLiteral("SELECT Max(DataOrd) FROM TestaOrdine")));
        if (newest.isValid())
            from_ = QDate(newest.year(), 1, 1);
    }
    headers_.close();
    headers_.setQuery(QStringLiteral("SELECT * FROM TestaOrdine WHERE TestaOrdine.DataOrd >= ?") + andWhere(filter_)
                          + QStringLiteral(" ORDER BY TestaOrdine.DataOrd, TestaOrdine.CodOrd"),
                      params());
    headers_.setUpdateTable(QStringLiteral("TestaOrdine"), {kCodOrd});
    headers_.open();
    if (filter_.active())
        headers_.first();
    else
        headers_.last();
}

void OrderBrowse::setFilter(const OrderFilter& filter)
{
    open(filter);
}

void OrderBrowse::readFromYearOf(const QDate& date)
{
    from_ = date.isValid() ? QDate(date.year(), 1, 1) : QDate();
    headers_.setParams(params());
    headers_.requery();
}

bool OrderBrowse::reachBack()
{
    if (readsEverything())
        return false;
    QVariantList p{from_.toString(Qt::ISODate)};
    p << filter_.values();
    const QDate older = orderDate(
        db_.scalar(QStringLiteral("SELECT Max(TestaOrdine.DataOrd) FROM TestaOrdine WHERE TestaOrdine.DataOrd < ?") + andWhere(filter_), p));
    if (!older.isValid())
        return false;
    readFromYearOf(older);
    return true;
}

void OrderBrowse::readEverything()
{
    if (!readsEverything())
        readFromYearOf(QDate());
}

bool OrderBrowse::locateOrder(qint64 codOrd)
{
    if (headers_.locate(kCodOrd, codOrd))
        return true;
    QVariantList p{codOrd};
    p << filter_.values();
    const QVariant date =
        db_.scalar(QStringLiteral("SELECT TestaOrdine.DataOrd FROM TestaOrdine WHERE TestaOrdine.CodOrd = ?") + andWhere(filter_), p);
    if (date.isNull())
        return false;
    keepDate(orderDate(date));
    return headers_.locate(kCodOrd, codOrd);
}

void OrderBrowse::keepDate(const QDate& date)
{
    if (readsEverything() || !date.isValid() || date >= from_)
        return;
    readFromYearOf(date);
}

} // namespace orders
