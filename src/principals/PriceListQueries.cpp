/*
 * Builds the datasets behind the printed price lists. Both classes select one principal's Articoli
 * columns, joined with Mandante and ordered by code then season. They fill calculated fields from
 * priceOf in onCalcFields. PriceListQuery fixes its list at construction and takes use and day
 * from each run, which stores them before opening because the callback reads them. AllListsQuery
 * computes all five list prices per row with no day.
 */
#include "principals/PriceListQueries.h"

#include "db/Database.h"

namespace principals {

namespace {

// The Articoli columns a printed list shows besides what the price rule reads.
QString listColumns()
{
    QStringList columns = {QStringLiteral("IdMand"),       QStringLiteral("CodiceArticolo"), QStringLiteral("DesArticolo"),
                           QStringLiteral("UM"),           QStringLiteral("QtaMinima"),      QStringLiteral("Stagione"),
                           QStringLiteral("IdArticolo")};
    for (const QString& c : ArticlePriceData::columns())
        columns << c;
    // The first column gets the prefix from the literal and the rest from the separator, giving
    // "Articoli.IdMand, Articoli.CodiceArticolo, ...".
    return QStringLiteral("Articoli.") + columns.join(QStringLiteral(", Articoli."));
}

QVariant optionalValue(const std::optional<double>& value)
{
    // A value the rule leaves unset becomes a null field rather than zero.
    return value ? QVariant(*value) : QVariant();
}

} // namespace

QString allSeasonsChoice()
{
    return QStringLiteral("Tutte");
}

QStringList seasonChoices(db::Database& db)
{
    QStringList choices{allSeasonsChoice()};
    // DISTINCT across every principal's articles. A NULL season converts to an empty string and
    // appears as an empty choice.
    for (const QVariantList& row : db.query(QStringLiteral("SELECT DISTINCT Articoli.Stagione FROM Articoli")).rows)
        choices << row.value(0).toString();
    return choices;
}

PriceListQuery::PriceListQuery(db::Database& db, PriceList list) : list_(list), query_(db)
{
    // Base is named Qry_Listino; the other lists are named Qry_Lis followed by the list's integer
    // value.
    query_.setObjectName(list == PriceList::Base ? QStringLiteral("Qry_Listino") : QStringLiteral("Qry_Lis%1").arg(int(list)));
    query_.addCalculatedField(QStringLiteral("Espr1"), db::FieldType::Currency);
    query_.addCalculatedField(QStringLiteral("FlagOff"), db::FieldType::Boolean);
    for (const char* name : {"Sc1", "Sc2", "Sc3", "TF1", "TF2", "TF3", "TF4", "PrzIvato"})
        query_.addCalculatedField(QString::fromUtf8(name), db::FieldType::Double);
    query_.addCalculatedField(QStringLiteral("Espr2"), db::FieldType::Date);
    // The callback captures this and reads use_ and today_ each time a row is calculated, not when
    // it is installed.
    query_.onCalcFields = [this](db::Dataset& d) {
        const ArticlePrice p = priceOf(ArticlePriceData::fromDataset(d), list_, use_, today_);
        d.field(QStringLiteral("Espr1")).setValue(p.price.toDb());
        d.field(QStringLiteral("FlagOff")).setValue(p.offerActive);
        for (int i = 0; i < 3; ++i)
            d.field(QStringLiteral("Sc%1").arg(i + 1)).setValue(optionalValue(p.discounts[size_t(i)]));
        for (int i = 0; i < 4; ++i)
            d.field(QStringLiteral("TF%1").arg(i + 1)).setValue(optionalValue(p.steps[size_t(i)]));
        d.field(QStringLiteral("PrzIvato")).setValue(optionalValue(p.withVat));
        d.field(QStringLiteral("Espr2")).setValue(today_);
    };
}

void PriceListQuery::run(const PriceListRequest& request)
{
    // Stored before open, so the rows calculated for this query use this request's use and day.
    use_ = request.use;
    today_ = request.today;
    QString sql = QStringLiteral("SELECT ") + listColumns() +
                  QStringLiteral(" FROM Mandante INNER JOIN Articoli ON Mandante.Idmand = Articoli.IdMand WHERE Mandante.Idmand = ?");
    QVariantList params{request.idMand};
    // Without a season, every season of the principal is listed.
    if (request.season) {
        sql += QStringLiteral(" AND Articoli.Stagione = ?");
        params << *request.season;
    }
    sql += QStringLiteral(" ORDER BY Articoli.CodiceArticolo, Articoli.Stagione");
    // Closed first so the new SQL and parameters take effect on open.
    query_.close();
    query_.setQuery(sql, params);
    query_.open();
}

AllListsQuery::AllListsQuery(db::Database& db) : query_(db)
{
    query_.setObjectName(QStringLiteral("Qry_TuttiListini"));
    // One Currency field per list, named by priceColumn, so the fields and the callback stay
    // aligned.
    for (int i = 0; i < kPriceLists; ++i)
        query_.addCalculatedField(priceColumn(PriceList(i)), db::FieldType::Currency);
    query_.onCalcFields = [](db::Dataset& d) {
        const ArticlePriceData article = ArticlePriceData::fromDataset(d);
        for (int i = 0; i < kPriceLists; ++i) {
            const auto list = PriceList(i);
            // Passes an empty date because this use applies no offer.
            d.field(priceColumn(list)).setValue(priceOf(article, list, PriceUse::AllLists, {}).price.toDb());
        }
    };
}

QString AllListsQuery::priceColumn(PriceList list)
{
    // The other lists are named PrzL followed by the list's integer value.
    return list == PriceList::Base ? QStringLiteral("PrzBase") : QStringLiteral("PrzL%1").arg(int(list));
}

void AllListsQuery::run(qint64 idMand)
{
    query_.close();
    query_.setQuery(QStringLiteral("SELECT ") + listColumns() +
                        QStringLiteral(" FROM Mandante INNER JOIN Articoli ON Mandante.Idmand = Articoli.IdMand "
                                       "WHERE Mandante.Idmand = ? ORDER BY Articoli.CodiceArticolo, Articoli.Stagione"),
                    {idMand});
    query_.open();
}

} // namespace principals
