#include "masterdata/OrderRowSink.h"

namespace masterdata {

QVariantHash NewOrderRow::values() const
{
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

RowCommission rowCommission(std::optional<double> provvSubAge, double agentRate, double subAgentRate)
{
    if (!provvSubAge)
        return {agentRate, 0};
    const double subAgent = subAgentRate != 0 ? subAgentRate : *provvSubAge;
    return {subAgent, agentRate - subAgent};
}

} // namespace masterdata
