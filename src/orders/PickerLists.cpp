#include "orders/PickerLists.h"

#include "core/Format.h"
#include "core/Money.h"
#include "db/Database.h"

#include <QtCore/QHash>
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
    return field(QString::fromUtf8(name), type);
}

// A query's rows read by column name.
class Rows {
public:
    explicit Rows(db::QueryResult result) : result_(std::move(result))
    {
        for (int i = 0; i < result_.columns.size(); ++i) {
            index_.insert(result_.columns.at(i), i);
            lowerIndex_.insert(result_.columns.at(i).toLower(), i);
        }
    }
    size_t size() const { return result_.rows.size(); }
    QVariant value(size_t row, const QString& column) const
    {
        auto it = index_.constFind(column);
        if (it == index_.constEnd()) {
            it = lowerIndex_.constFind(column.toLower());
            if (it == lowerIndex_.constEnd())
                return {};
        }
        return result_.rows[row].at(*it);
    }
    // The index of a column, -1 when the query has none.
    int column(const QString& name) const
    {
        const auto exact = index_.constFind(name);
        if (exact != index_.constEnd())
            return *exact;
        return lowerIndex_.value(name.toLower(), -1);
    }
    QVariant at(size_t row, int column) const { return column < 0 ? QVariant() : result_.rows[row].at(column); }
    std::function<QVariant(const QString&)> reader(size_t row) const
    {
        return [this, row](const QString& column) { return value(row, column); };
    }

private:
    db::QueryResult result_;
    QHash<QString, int> index_;
    QHash<QString, int> lowerIndex_;   // names as the database compares them, without regard to case
};

// Fills an in-memory list with `count` rows: `values` gives each field's value by row and name.
void fillList(db::Dataset& list, size_t count, const std::function<QVariant(size_t, const QString&)>& values)
{
    std::vector<std::vector<QVariant>> rows(count);
    for (size_t r = 0; r < count; ++r) {
        rows[r].reserve(size_t(list.fieldCount()));
        for (int i = 0; i < list.fieldCount(); ++i)
            rows[r].push_back(values(r, list.fieldDef(i).name));
    }
    list.appendRows(std::move(rows));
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
    const bool runs = principals::OffertaAttiva(principals::offerDate(value(QStringLiteral("IniOfferta"))),
                                                principals::offerDate(value(QStringLiteral("FinOfferta"))), today);
    return runs ? core::Money::fromDb(value(QStringLiteral("PrezzoOfferta"))) : core::Money();
}

// Each article's position among every article of every principal in order of creation (IdArticolo):
// 1 for the first ever created. One read of the keys, which are unique, rather than a count per article.
std::vector<qint64> articlePositions(db::Database& db, const Rows& articles)
{
    std::vector<qint64> ids;
    db.forEach(QStringLiteral("SELECT IdArticolo FROM Articoli ORDER BY IdArticolo"), {}, [&ids](const db::Statement& st) {
        ids.push_back(st.value(0).toLongLong());
        return true;
    });
    const int id = articles.column(QStringLiteral("IdArticolo"));
    std::vector<qint64> positions;
    positions.reserve(articles.size());
    for (size_t r = 0; r < articles.size(); ++r) {
        const qint64 own = articles.at(r, id).toLongLong();
        positions.push_back(qint64(std::upper_bound(ids.begin(), ids.end(), own) - ids.begin()));
    }
    return positions;
}

} // namespace

std::array<std::unique_ptr<db::Dataset>, principals::kPriceLists> loadPriceLists(db::Database& db, qint64 idMand, int listsInUse,
                                                                                 const QDate& today, principals::PriceUse use)
{
    std::array<std::unique_ptr<db::Dataset>, principals::kPriceLists> lists;
    const int count = std::clamp(listsInUse, 1, principals::kPriceLists);
    const Rows rows(db.query(QStringLiteral("SELECT * FROM Articoli WHERE IdMand = ? ORDER BY CodiceArticolo, Stagione"), {idMand}));
    const std::vector<qint64> positions = articlePositions(db, rows);
    // What the price rule reads of each article, once for every list.
    std::vector<principals::ArticlePriceData> prices;
    prices.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        prices.push_back(principals::ArticlePriceData::fromValues(rows.reader(r)));
    enum Source { Column, Price, Excise, Offer, NoOffer, SubAgent, Position };
    for (int l = 0; l < count; ++l) {
        const auto list = PriceList(l);
        db::Dataset& target = *(lists[size_t(l)] = openList(priceListFields(list)));
        // Where each field of the list comes from: a column of the query or the price rule.
        std::vector<std::pair<Source, int>> sources;
        for (int f = 0; f < target.fieldCount(); ++f) {
            const QString name = target.fieldDef(f).name;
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
            const principals::ArticlePrice price = principals::priceOf(prices[r], list, use, today);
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
                    v = money(price.offerActive ? price.offerPrice : core::Money());
                    break;
                case NoOffer:
                    v = QStringLiteral("N");
                    break;
                case Position:
                    v = positions[r];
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
        target.appendRows(std::move(values));
        target.first();
    }
    return lists;
}

std::unique_ptr<db::Dataset> loadMostMoved(db::Database& db, qint64 idMand, qint64 idCli, bool lastPrice, const QDate& today)
{
    {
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
    const Rows rows(db.query(
        QStringLiteral("SELECT DISTINCT U.IdMand, U.IdCli, U.CodArt, U.TotQtaMov AS QtaMovim, A.CodiceArticolo, A.DesArticolo, "
                       "R.PrzUn AS UltimoPrezzo, A.PrezzoUnitario, A.UM, A.QtaMinima, A.AliquotaIVA, A.Sconto1, A.Sconto2, A.Sconto3, "
                       "A.Sconto4, A.ProvvProdotto, A.FlagPeso, A.PesoProdotto, A.IniOfferta, A.FinOfferta, A.PrezzoOfferta, "
                       "A.ImmagineArt AS Immagine, A.Categoria, A.Stagione, A.Accisa, A.Giacenza "
                       "FROM Appo_UltProd U "
                       "INNER JOIN RigheOrdine R ON U.CodArt = R.CodArt AND U.UltimaRiga = R.PrgRiga "
                       "INNER JOIN TestaOrdine T ON T.CodOrd = R.CodOrd "
                       "INNER JOIN Articoli A ON U.CodArt = A.CodiceArticolo AND U.IdMand = A.IdMand "
                       "WHERE T.IdMand = ? AND T.IdCli = ? "
                       "ORDER BY U.TotQtaMov DESC, A.CodiceArticolo, A.Stagione"),
        {idMand, idCli}));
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
    return QStringLiteral("Ord. ") + QString::number(number) + QStringLiteral(" - ") + core::fmt::date(date);
}

std::vector<PastOrder> loadLastOrders(db::Database& db, qint64 idMand, qint64 idCli)
{
    const db::QueryResult orders = db.query(QStringLiteral("SELECT T.CodOrd, T.NOrd_Ditta, T.DataOrd FROM TestaOrdine T "
                                                           "WHERE T.IdMand = ? AND T.IdCli = ? AND T.FlagPreventivo = 'O' "
                                                           "AND EXISTS (SELECT 1 FROM RigheOrdine R WHERE R.CodOrd = T.CodOrd) "
                                                           "ORDER BY T.DataOrd DESC, T.NOrd_Ditta DESC LIMIT 10"),
                                            {idMand, idCli});
    std::vector<PastOrder> result;
    int position = 0;
    for (const QVariantList& o : orders.rows) {
        PastOrder order;
        order.position = ++position;
        order.codOrd = o.at(0).toLongLong();
        order.number = o.at(1).toLongLong();
        order.date = QDate::fromString(o.at(2).toString().left(10), Qt::ISODate);
        if (order.number <= 0)
            continue;
        // The lines whose article is still in the price list, by principal, code and season.
        const Rows lines(db.query(
            QStringLiteral("SELECT R.IdMand, T.IdCli, T.DataOrd, T.NOrd_Ditta, T.FlagPreventivo, R.CodArt, A.DesArticolo, R.PrzUn, R.UnMis, "
                           "R.Qta, R.AliIVA, R.Sc1, R.Sc2, R.Sc3, R.Sc4, R.ProvvDitta, R.PesoProdotto, R.FlagPeso, R.Stagione, "
                           "R.FlagOfferta, R.PrzListino, R.PrzOfferta, R.ProvvAge, R.AccisaArt "
                           "FROM TestaOrdine T INNER JOIN RigheOrdine R ON T.CodOrd = R.CodOrd "
                           "INNER JOIN Articoli A ON A.IdMand = R.IdMand AND A.Stagione = R.Stagione AND A.CodiceArticolo = R.CodArt "
                           "WHERE T.CodOrd = ? ORDER BY R.PrgRiga"),
            {order.codOrd}));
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
        fillList(*order.lines, lines.size(), [&lines](size_t r, const QString& name) { return lines.value(r, name); });
        result.push_back(std::move(order));
    }
    return result;
}

QStringList principalSeasons(db::Database& db, qint64 idMand)
{
    QStringList seasons;
    for (const QVariantList& row : db.query(QStringLiteral("SELECT DISTINCT Stagione FROM Articoli WHERE IdMand = ? AND Stagione IS NOT NULL "
                                                           "ORDER BY Stagione"),
                                            {idMand})
                                       .rows)
        seasons << row.at(0).toString();
    return seasons;
}

QString lastOrderedSeason(db::Database& db, qint64 idMand)
{
    return db.scalar(QStringLiteral("SELECT Stagione FROM RigheOrdine WHERE IdMand = ? ORDER BY PrgRiga DESC LIMIT 1"), {idMand}).toString();
}

} // namespace orders
