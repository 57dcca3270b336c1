#include "masterdata/AgentReports.h"

namespace masterdata {

const CardReport& agentCard()
{
    static const CardReport report{
        QStringLiteral("Scheda Agente"),
        QStringLiteral("LogoAgente"),
        {
            {QStringLiteral("Agente"), QStringLiteral("Agente :")},
            {QStringLiteral("CodAgente"), QStringLiteral("Cod. Agente :")},
            {QStringLiteral("IndAgente"), QStringLiteral("Indirizzo :")},
            {QStringLiteral("EmailAgente"), QStringLiteral("E-mail :")},
            {QStringLiteral("TelAgente"), QStringLiteral("Tel :")},
            {QStringLiteral("FaxAgente"), QStringLiteral("Fax :")},
            {QStringLiteral("PIva"), QStringLiteral("Partita IVA :")},
            {QStringLiteral("CFisc"), QStringLiteral("Codice Fiscale :")},
            {QStringLiteral("SedeOperat"), QStringLiteral("Altro Ind. :")},
            {QStringLiteral("Libero1"), {}},
            {QStringLiteral("Libero2"), {}},
            {QStringLiteral("Libero3"), {}},
            {QStringLiteral("Libero4"), {}},
            {QStringLiteral("FA_Age_CodDest"), QStringLiteral("Cod. SDI FE :")},
        },
    };
    return report;
}

const CardReport& subAgentCards()
{
    static const CardReport report{
        QStringLiteral("Schede SubRivova"),
        {},
        {
            {QStringLiteral("SubAgente"), QStringLiteral("Agente :")},
            {QStringLiteral("CodSubAgente"), QStringLiteral("Cod. Agente :")},
            {QStringLiteral("IndSubAgente"), QStringLiteral("Indirizzo :")},
            {QStringLiteral("EmailSubAgente"), QStringLiteral("E-mail :")},
            {QStringLiteral("TelSubAgente"), QStringLiteral("Tel :")},
            {QStringLiteral("FaxSubAgente"), QStringLiteral("Fax :")},
            {QStringLiteral("PIva"), QStringLiteral("Partita IVA :")},
            {QStringLiteral("CFisc"), QStringLiteral("Codice Fiscale :")},
        },
    };
    return report;
}

} // namespace masterdata
