/*
 * Converts a NewOrderRow to and from RigheOrdine field values, and computes the commission split
 * of a new row. values and fromValues mirror each other over the same field names, with money
 * passing through core::Money's database form in both directions.
 */
#include "masterdata/OrderRowSink.h"

namespace masterdata {

QVariantHash NewOrderRow::values() const
{
    // An empty Nota_Art is stored as a null value rather than an empty text; fromValues reads a
    // null back as an empty text.
    return {
        {QStringLiteral("CodArt"), codArt},
        {QStringLiteral("Stagione"), stagione},
        {QStringLiteral("UnMis"), unMis},
        {QStringLiteral("TGColore"), tgColore},
        {QStringLiteral("Qta"), qta},
        {QStringLiteral("PrzUn"), przUn.toDb()},
        {QStringLiteral("PrzListino"), przListino.toDb()},
        {QStringLiteral("PrzOfferta"), przOfferta.toDb()},
        {QStringLiteral("FlagOfferta"), flagOfferta},
        {QStringLiteral("AliIVA"), aliIva},
        {QStringLiteral("Sc1"), sc1},
        {QStringLiteral("Sc2"), sc2},
        {QStringLiteral("Sc3"), sc3},
        {QStringLiteral("Sc4"), sc4},
        {QStringLiteral("ScontoProv"), scontoProv},
        {QStringLiteral("DiffProvv"), diffProvv},
        {QStringLiteral("ProvvDitta"), provvDitta},
        {QStringLiteral("ProvvAge"), provvAge},
        {QStringLiteral("FlagPeso"), flagPeso},
        {QStringLiteral("PesoProdotto"), pesoProdotto},
        {QStringLiteral("AccisaArt"), accisaArt.toDb()},
        {QStringLiteral("FlagSC"), flagSC},
        {QStringLiteral("FlagConf"), flagConf},
        {QStringLiteral("QtaEvasa"), qtaEvasa},
        {QStringLiteral("Nota_Art"), notaArt.isEmpty() ? QVariant() : QVariant(notaArt)},
    };
}

NewOrderRow NewOrderRow::fromValues(const QVariantHash& values)
{
    // A missing field gives an invalid QVariant, which reads as an empty text or 0, so a partial
    // hash still builds a row.
    const auto text = [&values](const char* field) -> QString { return values.value(QString::fromUtf8(field)).toString(); };
    const auto number = [&values](const char* field) { return values.value(QString::fromUtf8(field)).toDouble(); };
    const auto money = [&values](const char* field) { return core::Money::fromDb(values.value(QString::fromUtf8(field))); };
    NewOrderRow row;
    row.codArt = text("CodArt");
    row.stagione = text("Stagione");
    row.unMis = text("UnMis");
    row.tgColore = text("TGColore");
    row.qta = number("Qta");
    row.przUn = money("PrzUn");
    row.przListino = money("PrzListino");
    row.przOfferta = money("PrzOfferta");
    row.flagOfferta = text("FlagOfferta");
    row.aliIva = number("AliIVA");
    row.sc1 = number("Sc1");
    row.sc2 = number("Sc2");
    row.sc3 = number("Sc3");
    // Sc4 is an integer in the row, so a stored 2.7 becomes 2.
    row.sc4 = int(number("Sc4"));
    row.scontoProv = number("ScontoProv");
    row.diffProvv = number("DiffProvv");
    row.provvDitta = number("ProvvDitta");
    row.provvAge = number("ProvvAge");
    row.flagPeso = text("FlagPeso");
    row.pesoProdotto = number("PesoProdotto");
    row.accisaArt = money("AccisaArt");
    row.flagSC = text("FlagSC");
    row.flagConf = text("FlagConf");
    row.qtaEvasa = number("QtaEvasa");
    row.notaArt = text("Nota_Art");
    return row;
}

RowCommission rowCommission(std::optional<double> provvSubAge, double agentRate, double subAgentRate)
{
    // Without a sub-agent the agent keeps the whole rate: P 10 gives ProvvDitta 10 and ProvvAge 0.
    if (!provvSubAge)
        return {agentRate, 0};
    // When the article's sub-agent rate is not 0 it wins over the header's. With S 3, P 10 and Q 0
    // the result is 3 and 7; with Q 4 it is 4 and 6.
    const double subAgent = subAgentRate != 0 ? subAgentRate : *provvSubAge;
    return {subAgent, agentRate - subAgent};
}

} // namespace masterdata
