/*
 * Builds the in-memory lists the pickers show. They are the price lists, priced article by article
 * through the price rule, the client's most-moved articles, the client's last orders, and the
 * principal's seasons. Queries are read through Rows, a dataset read by column name. Each list is
 * an in-memory dataset filled in one append and left on its first row. PriceListSource reads the
 * principal's articles once and can fill any number of lists from them. loadMostMoved rebuilds the
 * Appo_UltProd work table in a transaction before reading from it.
 */
#include "orders/PickerLists.h"

#include "core/Format.h"
#include "core/Money.h"
#include "db/Database.h"

#include <algorithm>
#include <functional>

namespace orders {

namespace {

using db::FieldType;
using principals::PriceList;

// A column of an in-memory list (every column of one may be written; the grids let the user correct
// only the quantity and the discounts).
db::FieldDef field(const QString& name, FieldType type)
{
    return db::makeField(name, type);
}

db::FieldDef field(const char* name, FieldType type)
{
    // This overload lets a field be named with a string literal.
    return field(QString::fromUtf8(name), type);
}

// A query's rows read by column name, kept compactly in a dataset (no value is made before it is read).
class Rows {
public:
    // The query runs and is opened as soon as the Rows is built.
    Rows(db::Database& db, const QString& sql, const QVariantList& params) : data_(db)
    {
        data_.setQuery(sql, params);
        data_.open();
    }
    size_t size() const { return size_t(data_.recordCount()); }
    QVariant value(size_t row, const QString& name) const { return at(row, column(name)); }
    // The index of a column, -1 when the query has none.
    int column(const QString& name) const { return data_.fieldIndex(name); }
    // A missing column (-1) reads as null, so a name the query lacks gives an empty value.
    QVariant at(size_t row, int index) const { return index < 0 ? QVariant() : data_.valueAt(int(row), index); }
    std::function<QVariant(const QString&)> reader(size_t row) const
    {
        // The reader captures this, so the Rows must outlive the function it returns.
        return [this, row](const QString& name) { return value(row, name); };
    }

private:
    db::Dataset data_;
};

// Fills an in-memory list with `count` rows: `values` gives each field's value by row and name.
void fillList(db::Dataset& list, size_t count, const std::function<QVariant(size_t, const QString&)>& values)
{
    // Values are asked for by the list's own field names in the list's field order. All rows are
    // gathered first and then appended in one call.
    std::vector<std::vector<QVariant>> rows(count);
    for (size_t r = 0; r < count; ++r) {
        rows[r].reserve(size_t(list.fieldCount()));
        for (int i = 0; i < list.fieldCount(); ++i)
            rows[r].push_back(values(r, list.fieldDef(i).name));
    }
    list.appendRows(std::move(rows));
    // The list is left on its first row.
    list.first();
}

std::unique_ptr<db::Dataset> openList(std::vector<db::FieldDef> fields)
{
    auto list = std::make_unique<db::Dataset>(std::move(fields));
    list->open();
    return list;
}

std::vector<db::FieldDef> priceListFields(PriceList list)
{
    // The price, discount and commission field names depend on the list; the other fields are the
    // same for every list.
    const QStringList discounts = principals::discountFields(list);
    return {field("IdMand", FieldType::Integer),
            field("CodiceArticolo", FieldType::Text),
            field("DesArticolo", FieldType::Text),
            field(principals::priceField(list), FieldType::Currency),
            field("Accisa", FieldType::Currency),
            field("UM", FieldType::Text),
            field("QtaMinima", FieldType::Integer),
            field("AliquotaIVA", FieldType::Double),
            field(discounts.at(0), FieldType::Double),
            field(discounts.at(1), FieldType::Double),
            field(discounts.at(2), FieldType::Double),
            field("Sconto4", FieldType::Integer),
            field(principals::agentCommissionField(list), FieldType::Double),
            field(principals::subAgentCommissionField(list), FieldType::Double),
            field("PesoProdotto", FieldType::Double),
            field("FlagPeso", FieldType::Text),
            field("PrezzoOfferta", FieldType::Currency),
            field("IniOfferta", FieldType::Date),
            field("FinOfferta", FieldType::Date),
            field("Offerta", FieldType::Text),
            field("Immagine", FieldType::Text),
            field("Categoria", FieldType::Text),
            field("Stagione", FieldType::Text),
            field("Giacenza", FieldType::Integer),
            field("PosizioneArt", FieldType::Integer)};
}

QVariant money(core::Money value)
{
    return value.toDb();
}

// The offer price shown on a list: as stored while the offer runs today, else 0.
core::Money runningOffer(const std::function<QVariant(const QString&)>& value, const QDate& today)
{
    // Whether the offer runs is decided by OffertaAttiva from the start and end dates as read by
    // offerDate.
    const bool runs = principals::OffertaAttiva(principals::offerDate(value(QStringLiteral("IniOfferta"))),
                                                principals::offerDate(value(QStringLiteral("FinOfferta"))), today);
    return runs ? core::Money::fromDb(value(QStringLiteral("PrezzoOfferta"))) : core::Money();
}

// Each article's position among every article of every principal in order of creation (IdArticolo):
// 1 for the first ever created. One read of the keys, which are unique, rather than a count per article.
std::vector<qint64> articlePositions(db::Database& db, const Rows& articles)
{
    std::vector<qint64> ids;
    // The ids come back in ascending order, across every principal.
    db.forEach(QStringLiteral("SELECT IdArticolo FROM Articoli ORDER BY IdArticolo"), {}, [&ids](const db::Statement& st) {
        ids.push_back(st.value(0).toLongLong());
        return true;
    });
    // The column index is looked up once, not once per row.
    const int id = articles.column(QStringLiteral("IdArticolo"));
    std::vector<qint64> positions;
    positions.reserve(articles.size());
    for (size_t r = 0; r < articles.size(); ++r) {
        const qint64 own = articles.at(r, id).toLongLong();
        // upper_bound counts the ids up to and including this one; because the ids are unique,
        // that count is the article's rank from 1. For example, with ids 3, 8 and 15, id 8 is at
        // position 2.
        positions.push_back(qint64(std::upper_bound(ids.begin(), ids.end(), own) - ids.begin()));
    }
    return positions;
}

} // namespace

// What the lists are filled from: the principal's articles, each article's position and what the price
// rule reads of it, read once for every list.
struct PriceListSource::Articles {
    Articles(db::Database& db, qint64 idMand)
        : rows(db, QStringLiteral("SELECT * FROM Articoli WHERE IdMand = ? ORDER BY CodiceArticolo, Stagione"), {idMand}),
          positions(articlePositions(db, rows))
    {
        // The columns the price data needs are looked up by name once. The lambda hands the c-th
        // of them to fromColumns for row r.
        std::vector<int> columns;
        for (const QString& name : principals::ArticlePriceData::columns())
            columns.push_back(rows.column(name));
        prices.reserve(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            prices.push_back(principals::ArticlePriceData::fromColumns([&](int c) { return rows.at(r, columns[size_t(c)]); }));
    }

    Rows rows;
    std::vector<qint64> positions;
    std::vector<principals::ArticlePriceData> prices;
};

PriceListSource::PriceListSource(db::Database& db, qint64 idMand, const QDate& today, principals::PriceUse use)
    : articles_(std::make_unique<Articles>(db, idMand)), today_(today), use_(use)
{
}

// The destructor is defined here, where Articles is a complete type, as the unique_ptr needs.
PriceListSource::~PriceListSource() = default;

std::unique_ptr<db::Dataset> PriceListSource::open(principals::PriceList list)
{
    // The list is opened empty, with the fields of `list`.
    return openList(priceListFields(list));
}

void PriceListSource::fill(db::Dataset& target, principals::PriceList list) const
{
    const Rows& rows = articles_->rows;
    enum Source { Column, Price, Excise, Offer, NoOffer, SubAgent, Position };
    // Where each field of the list comes from: a column of the query or the price rule.
    std::vector<std::pair<Source, int>> sources;
    for (int f = 0; f < target.fieldCount(); ++f) {
        const QString name = target.fieldDef(f).name;
        // The list's own price field comes from the price rule, not from the stored column.
        if (name == principals::priceField(list))
            sources.emplace_back(Price, -1);
        else if (name == QLatin1String("Accisa"))
            sources.emplace_back(Excise, -1);
        else if (name == QLatin1String("PrezzoOfferta"))
            sources.emplace_back(Offer, -1);
        else if (name == QLatin1String("Offerta"))
            sources.emplace_back(NoOffer, -1);
        else if (name == QLatin1String("PosizioneArt"))
            sources.emplace_back(Position, -1);
        else
            sources.emplace_back(name == principals::subAgentCommissionField(list) ? SubAgent : Column,
                                 rows.column(name == QLatin1String("Immagine") ? QStringLiteral("ImmagineArt") : name));
    }
    std::vector<std::vector<QVariant>> values(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        // Each article is priced for this list with the use and the date given to the constructor.
        const principals::ArticlePrice price = principals::priceOf(articles_->prices[r], list, use_, today_);
        values[r].resize(sources.size());
        for (int f = 0; f < int(sources.size()); ++f) {
            const auto [source, column] = sources[size_t(f)];
            QVariant v;
            switch (source) {
            case Price:
                v = money(price.listPrice);
                break;
            case Excise:
                v = money(price.excise);
                break;
            case Offer:
                // An offer that is not active is stored as 0, which pickerRow reads as no offer.
                v = money(price.offerActive ? price.offerPrice : core::Money());
                break;
            case NoOffer:
                // Offerta is always "N" on a price list.
                v = QStringLiteral("N");
                break;
            case Position:
                v = articles_->positions[r];
                break;
            case Column:
            case SubAgent:
                v = rows.at(r, column);
                // An article's own sub-agent rate left empty counts as none (0).
                if (source == SubAgent && v.isNull())
                    v = 0.0;
                break;
            }
            values[r][size_t(f)] = std::move(v);
        }
    }
    // All rows are appended in one call and the list is left on its first row.
    target.appendRows(std::move(values));
    target.first();
}

std::array<std::unique_ptr<db::Dataset>, principals::kPriceLists> loadPriceLists(db::Database& db, qint64 idMand, int listsInUse,
                                                                                 const QDate& today, principals::PriceUse use)
{
    std::array<std::unique_ptr<db::Dataset>, principals::kPriceLists> lists;
    const PriceListSource source(db, idMand, today, use);
    // listsInUse is kept between 1 and kPriceLists. For example, 3 fills lists 0, 1 and 2 and
    // leaves the other entries null.
    for (int l = 0; l < std::clamp(listsInUse, 1, principals::kPriceLists); ++l) {
        // open is called on the class, and each list is filled from the articles already read.
        lists[size_t(l)] = PriceListSource::open(PriceList(l));
        source.fill(*lists[size_t(l)], PriceList(l));
    }
    return lists;
}

std::unique_ptr<db::Dataset> loadMostMoved(db::Database& db, qint64 idMand, qint64 idCli, bool lastPrice, const QDate& today)
{
    {
        // The table is emptied and refilled in one transaction, which is committed before the
        // query reads it. For each article the client ordered from the principal, it holds the
        // last order row number and the total quantity.
        db::Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM Appo_UltProd"));
        db.exec(QStringLiteral("INSERT INTO Appo_UltProd (UltimaRiga, CodArt, IdMand, IdCli, TotQtaMov) "
                               "SELECT MAX(R.PrgRiga), R.CodArt, T.IdMand, T.IdCli, SUM(R.Qta) "
                               "FROM TestaOrdine T INNER JOIN RigheOrdine R ON T.CodOrd = R.CodOrd "
                               "WHERE T.IdMand = ? AND T.IdCli = ? "
                               "GROUP BY R.CodArt, R.IdMand, T.IdMand, T.IdCli ORDER BY R.CodArt"),
                {idMand, idCli});
        tx.commit();
    }
    // The last row found through Appo_UltProd gives the price last paid. The articles come out
    // with the most ordered first, then by code and season.
    const Rows rows(
        db, QStringLiteral("SELECT DISTINCT U.IdMand, U.IdCli, U.CodArt, U.TotQtaMov AS QtaMovim, A.CodiceArticolo, A.DesArticolo, "
                       "R.PrzUn AS UltimoPrezzo, A.PrezzoUnitario, A.UM, A.QtaMinima, A.AliquotaIVA, A.Sconto1, A.Sconto2, A.Sconto3, "
                       "A.Sconto4, A.ProvvProdotto, A.FlagPeso, A.PesoProdotto, A.IniOfferta, A.FinOfferta, A.PrezzoOfferta, "
                       "A.ImmagineArt AS Immagine, A.Categoria, A.Stagione, A.Accisa, A.Giacenza "
                       "FROM Appo_UltProd U "
                       "INNER JOIN RigheOrdine R ON U.CodArt = R.CodArt AND U.UltimaRiga = R.PrgRiga "
                       "INNER JOIN Articoli A ON U.CodArt = A.CodiceArticolo AND U.IdMand = A.IdMand "
                       // The client's orders looked up through their index: as a join, SQLite filters
                       // them by reading every order of the base (100 ms the first time on ten years).
                       "WHERE R.CodOrd IN (SELECT CodOrd FROM TestaOrdine WHERE IdMand = ? AND IdCli = ?) "
                           "ORDER BY U.TotQtaMov DESC, A.CodiceArticolo, A.Stagione"),
        {idMand, idCli});
    auto list = openList({field("IdMand", FieldType::Integer),
                          field("IdCli", FieldType::Integer),
                          field("CodArt", FieldType::Text),
                          field("QtaMovim", FieldType::Double),
                          field("CodiceArticolo", FieldType::Text),
                          field("DesArticolo", FieldType::Text),
                          field("UltPrezzo", FieldType::Currency),
                          field("UM", FieldType::Text),
                          field("QtaMinima", FieldType::Integer),
                          field("AliquotaIVA", FieldType::Double),
                          field("Sconto1", FieldType::Double),
                          field("Sconto2", FieldType::Double),
                          field("Sconto3", FieldType::Double),
                          field("Sconto4", FieldType::Integer),
                          field("ProvvProdotto", FieldType::Double),
                          field("FlagPeso", FieldType::Text),
                          field("PesoProdotto", FieldType::Double),
                          field("IniOfferta", FieldType::Date),
                          field("FinOfferta", FieldType::Date),
                          field("Immagine", FieldType::Text),
                          field("Offerta", FieldType::Text),
                          field("Categoria", FieldType::Text),
                          field("Stagione", FieldType::Text),
                          field("Accisa", FieldType::Currency),
                          field("Giacenza", FieldType::Integer),
                          field("PrezzoOfferta", FieldType::Currency)});
    // UltPrezzo is the price last paid or the article's unit price, depending on lastPrice.
    // PrezzoOfferta is the offer only while it runs today, otherwise 0. Offerta is always "N".
    // Every other field is copied by name.
    fillList(*list, rows.size(), [&](size_t r, const QString& name) -> QVariant {
        const auto article = rows.reader(r);
        if (name == QLatin1String("UltPrezzo"))
            return money(core::Money::fromDb(article(lastPrice ? QStringLiteral("UltimoPrezzo") : QStringLiteral("PrezzoUnitario"))));
        if (name == QLatin1String("PrezzoOfferta"))
            return money(runningOffer(article, today));
        if (name == QLatin1String("Offerta"))
            return QStringLiteral("N");
        return article(name);
    });
    return list;
}

QString PastOrder::caption() const
{
    // For example, number 12 gives "Ord. 12 - " followed by the date as core::fmt::date formats
    // it.
    return QStringLiteral("Ord. ") + QString::number(number) + QStringLiteral(" - ") + core::fmt::date(date);
}

std::vector<PastOrder> loadLastOrders(db::Database& db, qint64 idMand, qint64 idCli)
{
    // At most ten orders marked 'O' that have at least one line are read, newest first by date and
    // then by number.
    const db::QueryResult orders = db.query(QStringLiteral("SELECT T.CodOrd, T.NOrd_Ditta, T.DataOrd FROM TestaOrdine T "
                                                           "WHERE T.IdMand = ? AND T.IdCli = ? AND T.FlagPreventivo = 'O' "
                                                           "AND EXISTS (SELECT 1 FROM RigheOrdine R WHERE R.CodOrd = T.CodOrd) "
                                                           "ORDER BY T.DataOrd DESC, T.NOrd_Ditta DESC LIMIT 10"),
                                            {idMand, idCli});
    std::vector<PastOrder> result;
    int position = 0;
    for (const QVariantList& o : orders.rows) {
        PastOrder order;
        // The position counts every order read, so an order skipped below leaves a gap in the
        // numbering.
        order.position = ++position;
        order.codOrd = o.at(0).toLongLong();
        order.number = o.at(1).toLongLong();
        // The date is read from the first ten characters as an ISO date; text that does not parse
        // gives an invalid QDate.
        order.date = QDate::fromString(o.at(2).toString().left(10), Qt::ISODate);
        // An order without a positive number is skipped.
        if (order.number <= 0)
            continue;
        // The lines whose article is still in the price list, by principal, code and season.
        const Rows lines(
            db, QStringLiteral("SELECT R.IdMand, T.IdCli, T.DataOrd, T.NOrd_Ditta, T.FlagPreventivo, R.CodArt, A.DesArticolo, R.PrzUn, R.UnMis, "
                           "R.Qta, R.AliIVA, R.Sc1, R.Sc2, R.Sc3, R.Sc4, R.ProvvDitta, R.PesoProdotto, R.FlagPeso, R.Stagione, "
                           "R.FlagOfferta, R.PrzListino, R.PrzOfferta, R.ProvvAge, R.AccisaArt "
                           "FROM TestaOrdine T INNER JOIN RigheOrdine R ON T.CodOrd = R.CodOrd "
                           "INNER JOIN Articoli A ON A.IdMand = R.IdMand AND A.Stagione = R.Stagione AND A.CodiceArticolo = R.CodArt "
                           "WHERE T.CodOrd = ? ORDER BY R.PrgRiga"),
            {order.codOrd});
        // An order none of whose lines still matches an article is skipped entirely.
        if (lines.size() == 0)
            continue;
        order.lines = openList({field("IdMand", FieldType::Integer),
                                field("IdCli", FieldType::Integer),
                                field("DataOrd", FieldType::Date),
                                field("NOrd_Ditta", FieldType::Integer),
                                field("FlagPreventivo", FieldType::Text),
                                field("CodArt", FieldType::Text),
                                field("DesArticolo", FieldType::Text),
                                field("PrzUn", FieldType::Currency),
                                field("UnMis", FieldType::Text),
                                field("Qta", FieldType::Double),
                                field("AliIVA", FieldType::Double),
                                field("Sc1", FieldType::Double),
                                field("Sc2", FieldType::Double),
                                field("Sc3", FieldType::Double),
                                field("Sc4", FieldType::Double),
                                field("ProvvDitta", FieldType::Double),
                                field("PesoProdotto", FieldType::Double),
                                field("FlagPeso", FieldType::Text),
                                field("Stagione", FieldType::Text),
                                field("FlagOfferta", FieldType::Text),
                                field("PrzListino", FieldType::Currency),
                                field("PrzOfferta", FieldType::Currency),
                                field("ProvvAge", FieldType::Double),
                                field("AccisaArt", FieldType::Currency)});
        // The lines are copied column by column under the same names.
        fillList(*order.lines, lines.size(), [&lines](size_t r, const QString& name) { return lines.value(r, name); });
        result.push_back(std::move(order));
    }
    return result;
}

QStringList principalSeasons(db::Database& db, qint64 idMand)
{
    QStringList seasons;
    // The principal's seasons are listed once each, in order; a null season is left out.
    for (const QVariantList& row : db.query(QStringLiteral("SELECT DISTINCT Stagione FROM Articoli WHERE IdMand = ? AND Stagione IS NOT NULL "
                                                           "ORDER BY Stagione"),
                                            {idMand})
                                       .rows)
        seasons << row.at(0).toString();
    return seasons;
}

QString lastOrderedSeason(db::Database& db, qint64 idMand)
{
    // This is the season of the principal's order row with the highest PrgRiga.
    return db.scalar(QStringLiteral("SELECT Stagione FROM RigheOrdine WHERE IdMand = ? ORDER BY PrgRiga DESC LIMIT 1"), {idMand}).toString();
}

} // namespace orders
