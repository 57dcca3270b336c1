/*
 * Builds the quick entry's in-memory article list, reads the edit values for an entry at a price
 * level, and turns those values into a new order row. quickEntryArticles fixes each article's
 * offer price once. quickEntryEdits fills the dialog's edits from an entry. quickEntryRow then
 * reads the same entry together with the edits the user may have changed, so the offer price it
 * checks is the one the list set. The season helpers and quickEntryMissing feed the season filter
 * and the insertion warning.
 */
#include "orders/QuickEntry.h"

#include "db/Database.h"
#include "db/Dataset.h"

namespace orders {

namespace {

// Null and blank text both mean an empty edit: " " gives none, while "0" gives 0.
std::optional<double> optionalNumber(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toDouble();
}

} // namespace

std::unique_ptr<db::Dataset> quickEntryArticles(db::Database& db, qint64 idMand, const QDate& today)
{
    db::Dataset source(db);
    source.setQuery(QStringLiteral(
                        "SELECT IdArticolo, IdMand, CodiceListino, CodiceArticolo, DesArticolo, PrezzoUnitario, QtaMinima, QtaConfezione, UM, "
                        "AliquotaIVA, Sconto1, Sconto2, Sconto3, Sconto4, ImmagineArt, IniOfferta, FinOfferta, DesOfferta, ProvvProdotto, "
                        "FlagPeso, PesoProdotto, SetColori, SetTaglie, Stagione, CodEAN, Categoria, Prz_L1, Prz_L2, Sc1_L1, Sc2_L1, Sc3_L1, "
                        "Sc1_L2, Sc2_L2, Sc3_L2, ProvvProd_L1, ProvvProd_L2, Video, SchedaTec, Prz_L3, Prz_L4, Sc1_L3, Sc2_L3, Sc3_L3, Sc1_L4, "
                        "Sc2_L4, Sc3_L4, ProvvProd_L3, ProvvProd_L4, Accisa, PrezzoOfferta, 'N' AS Offerta "
                        "FROM Articoli WHERE IdMand = ? ORDER BY CodiceArticolo"),
                    {idMand});
    source.open();
    std::unique_ptr<db::Dataset> list = db::memoryCopy(source);
    const int offer = list->fieldIndex(QStringLiteral("PrezzoOfferta"));
    for (list->first(); !list->eof(); list->next()) {
        // Every row is priced against the Base list for its offer price. Outside the offer window
        // the column gets 0.
        const principals::ArticlePrice price = principals::priceOf(principals::ArticlePriceData::fromDataset(*list), principals::PriceList::Base,
                                                                   principals::PriceUse::QuickEntry, today);
        list->edit();
        list->setCurrentValue(offer, price.offerPrice.toDb());
        list->post();
    }
    // The loop leaves the cursor at eof, so it is put back on the first row for the caller.
    list->first();
    return list;
}

QuickEntryEdits quickEntryEdits(const EntryValues& entry, principals::PriceList level)
{
    QuickEntryEdits edits;
    edits.price = core::Money::fromDb(entry(principals::priceField(level)));
    edits.qta = entry(QStringLiteral("QtaMinima")).toDouble();
    const QStringList discounts = principals::discountFields(level);
    for (int i = 0; i < 3; ++i)
        edits.discounts[size_t(i)] = optionalNumber(entry(discounts.at(i)));
    return edits;
}

masterdata::NewOrderRow quickEntryRow(const EntryValues& entry, principals::PriceList level, const QuickEntryEdits& edits,
                                      std::optional<double> provvSubAge)
{
    const auto text = [&entry](const char* field) -> QString { return entry(QString::fromUtf8(field)).toString(); };
    const auto number = [&entry](const char* field) { return entry(QString::fromUtf8(field)).toDouble(); };
    masterdata::NewOrderRow row;
    row.codArt = text("CodiceArticolo");
    row.qta = edits.qta;
    row.przOfferta = core::Money::fromDb(entry(QStringLiteral("PrezzoOfferta")));
    // For example, PrezzoOfferta 8.50 with an edited price of 10 gives PrzUn 8.50, PrzListino 10
    // and FlagOfferta "O". With PrezzoOfferta 0, PrzUn is the edited 10.
    const bool offer = row.przOfferta > core::Money();
    row.przUn = offer ? row.przOfferta : edits.price;
    row.flagOfferta = offer ? QStringLiteral("O") : QStringLiteral("N");
    row.przListino = edits.price;
    row.unMis = text("UM");
    row.aliIva = number("AliquotaIVA");
    row.sc1 = edits.discounts[0].value_or(0.0);
    row.sc2 = edits.discounts[1].value_or(0.0);
    row.sc3 = edits.discounts[2].value_or(0.0);
    // Sconto4 is truncated to a whole number, so 2.5 becomes 2.
    row.sc4 = int(number("Sconto4"));
    const masterdata::RowCommission commission =
        masterdata::rowCommission(provvSubAge, entry(principals::agentCommissionField(level)).toDouble());
    row.provvDitta = commission.provvDitta;
    row.provvAge = commission.provvAge;
    row.scontoProv = 0;
    row.diffProvv = 0;
    row.flagPeso = text("FlagPeso");
    row.pesoProdotto = number("PesoProdotto");
    row.stagione = text("Stagione");
    row.qtaEvasa = 0;
    row.flagConf = QStringLiteral("C");
    row.accisaArt = core::Money::fromDb(entry(QStringLiteral("Accisa")));
    row.lowersStock = true;
    return row;
}

QStringList quickEntrySeasons(db::Database& db, qint64 idMand)
{
    QStringList seasons{kAllSeasons};
    // The seasons follow "Tutte" in whatever order the query returns them, since it has no ORDER
    // BY.
    for (const QVariantList& r : db.query(QStringLiteral("SELECT DISTINCT Stagione FROM Articoli WHERE IdMand = ?"), {idMand}).rows)
        seasons << r.value(0).toString();
    return seasons;
}

QString preselectedSeason(const QStringList& items, const QString& lastSeason)
{
    // An empty last season, or one not among the items, selects "Tutte".
    return !lastSeason.isEmpty() && items.contains(lastSeason) ? lastSeason : kAllSeasons;
}

std::optional<QString> quickEntryMissing(const QString& code, const QString& description)
{
    // The code is checked first, so when both are empty only the code warning is returned.
    if (code.isEmpty())
        return QStringLiteral("Codice Articolo non definito.");
    if (description.isEmpty())
        return QStringLiteral("Descrizione Articolo non definita.");
    return std::nullopt;
}

} // namespace orders
