/*
 * Builds the order row an article becomes when it is added to the open order, plus the question
 * and failure messages shown around that insertion. articleOrderRow reads every field through the
 * caller's accessor, so any source that can name Articoli fields will do. Null numbers become 0
 * through number(). The offer decision comes from priceOf under PriceUse::OrderInsertion on the
 * base list for today. Both the unit price and the "O"/"N" flag follow that one decision, so they
 * cannot disagree.
 */
#include "principals/ArticleIntoOrder.h"

#include "core/Money.h"
#include "principals/PriceRule.h"

namespace principals {

namespace {

double number(const QVariant& v)
{
    // A null field, such as an empty database column, reads as 0.0.
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

masterdata::NewOrderRow articleOrderRow(const std::function<QVariant(const QString&)>& article, std::optional<double> provvSubAge,
                                        const QDate& today)
{
    const auto text = [&article](const char* field) { return article(QString::fromUtf8(field)).toString(); };
    const auto value = [&article](const char* field) { return number(article(QString::fromUtf8(field))); };
    masterdata::NewOrderRow row;
    // Computed once and reused for both the flag and the unit price.
    const bool offer = priceOf(ArticlePriceData::fromValues(article), PriceList::Base, PriceUse::OrderInsertion, today).offerActive;
    row.codArt = text("CodiceArticolo");
    row.stagione = text("Stagione");
    row.qta = value("QtaMinima");
    row.flagOfferta = offer ? QStringLiteral("O") : QStringLiteral("N");
    row.przListino = core::Money::fromDb(article(QStringLiteral("PrezzoUnitario")));
    row.przOfferta = core::Money::fromDb(article(QStringLiteral("PrezzoOfferta")));
    // Example: list 10 and offer 8 with the offer active give przUn 8 and flag "O"; with it
    // inactive they give 10 and "N", while przOfferta still carries 8.
    row.przUn = offer ? row.przOfferta : row.przListino;
    row.unMis = text("UM");
    row.aliIva = value("AliquotaIVA");
    row.sc1 = value("Sconto1");
    row.sc2 = value("Sconto2");
    row.sc3 = value("Sconto3");
    // Sconto4 is truncated to an int, unlike the other three discounts, so 2.7 becomes 2.
    row.sc4 = int(value("Sconto4"));
    // The split between principal and agent depends on the sub-agent's rate, or on none when the
    // order has no sub-agent.
    const masterdata::RowCommission commission = masterdata::rowCommission(provvSubAge, value("ProvvProdotto"));
    row.provvDitta = commission.provvDitta;
    row.provvAge = commission.provvAge;
    row.flagPeso = text("FlagPeso");
    row.pesoProdotto = value("PesoProdotto");
    row.accisaArt = core::Money::fromDb(article(QStringLiteral("Accisa")));
    // A new row starts with nothing shipped and the "C" flag.
    row.qtaEvasa = 0;
    row.flagConf = QStringLiteral("C");
    return row;
}

QString articleIntoOrderQuestion(const QString& desArticolo)
{
    return QStringLiteral("Confermi l'inserimento dell'articolo \r\n< ") + desArticolo + QStringLiteral(" > ") + QStringLiteral("\r\n")
        + QStringLiteral("nell'Ordine corrente ? ");
}

QString articleIntoOrderFailure(const QString& codiceArticolo)
{
    return QStringLiteral("Imposibile inserire Articolo <") + codiceArticolo + QStringLiteral(" >");
}

} // namespace principals
