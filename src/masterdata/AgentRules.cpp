/*
 * Rules for the single agent row: an insert refusal, defaults for a new row, checks before save, a
 * fixed delete refusal and the list of electronic-invoice tax regimes. Each text-returning
 * function gives a message for the window to show, and an empty string means the action may go on.
 */
#include "masterdata/AgentRules.h"

#include "db/Dataset.h"

namespace masterdata {

namespace {

// A value of spaces only counts as blank, the same as an empty one.
bool isBlank(db::Dataset& d, const char* field)
{
    return d.field(QString::fromUtf8(field)).asString().trimmed().isEmpty();
}

} // namespace

QString agentInsertRefusal(const db::Dataset& rivova)
{
    // Any row at all blocks the insert; only an empty table lets it proceed.
    if (rivova.isEmpty())
        return {};
    return QStringLiteral("Non è possibile aggiungere più di un Agente");
}

void setAgentDefaults(db::Dataset& rivova)
{
    rivova.field(QStringLiteral("RitAcc")).setValue(0);
    rivova.field(QStringLiteral("Enasarco")).setValue(0);
    rivova.field(QStringLiteral("FA_Age_ProgInvio")).setValue(0);
    rivova.field(QStringLiteral("FA_Age_FisGiur")).setValue(QStringLiteral("F"));
    rivova.field(QStringLiteral("FA_Age_RifNormativa")).setValue(QStringLiteral("Art. 10 DPR 633/1972"));
    rivova.field(QStringLiteral("FA_Age_RifNormativaOMG")).setValue(QStringLiteral("Art. 15 DPR 633/1972"));
}

QString agentBeforePost(db::Dataset& rivova)
{
    struct Required {
        const char* field;
        const char* message;
    };
    // Checked in this order and the first failure wins: a row missing both code and name reports
    // only the missing code.
    static const Required required[] = {
        {"CodAgente", "Manca Codice Agente."},
        {"Agente", "Manca Descrizione Agente."},
        {"FA_Age_RifNormativa", "Manca Riferimento normativa per ENASARCO."},
        {"FA_Age_RifNormativaOMG", "Manca Riferimento normativa per Omaggi"},
    };
    for (const Required& r : required) {
        if (isBlank(rivova, r.field))
            return QString::fromUtf8(r.message);
    }
    // Reached only when all four required fields are filled. A null person type stays null; any
    // other value is upper-cased, so "g" is stored as "G".
    const db::Field fisGiur = rivova.field(QStringLiteral("FA_Age_FisGiur"));
    if (!fisGiur.isNull())
        fisGiur.setValue(fisGiur.asString().toUpper());
    return {};
}

QString agentDeleteRefusal()
{
    // Returned unconditionally: no case allows the delete.
    return QStringLiteral("Non è possibile cancellare l'Agente: il progressivo di invio delle fatture "
                          "elettroniche ripartirebbe da capo e i nomi dei file già inviati verrebbero "
                          "riutilizzati.\r\nModificare i dati dell'Agente esistente.");
}

const QList<TaxRegime>& taxRegimes()
{
    // Built on the first call and then shared by reference for the rest of the run.
    static const QList<TaxRegime> regimes{
        {QStringLiteral("RF01"), QStringLiteral("Ordinario")},
        {QStringLiteral("RF02"), QStringLiteral("Contribuenti minimi")},
        {QStringLiteral("RF04"), QStringLiteral("Agricoltura e attività connesse e pesca")},
        {QStringLiteral("RF05"), QStringLiteral("Vendita sali e tabacchi")},
        {QStringLiteral("RF06"), QStringLiteral("Commercio fiammiferi")},
        {QStringLiteral("RF07"), QStringLiteral("Editoria")},
        {QStringLiteral("RF08"), QStringLiteral("Gestione servizi telefonia pubblica")},
        {QStringLiteral("RF09"), QStringLiteral("Rivendita documenti di trasporto pubblico e di sosta")},
        {QStringLiteral("RF10"), QStringLiteral("Intrattenimenti, giochi e altre attività")},
        {QStringLiteral("RF11"), QStringLiteral("Agenzie viaggi e turismo")},
        {QStringLiteral("RF12"), QStringLiteral("Agriturismo")},
        {QStringLiteral("RF13"), QStringLiteral("Vendite a domicilio")},
        {QStringLiteral("RF14"), QStringLiteral("Rivendita beni usati, oggetti d'arte e da collezione")},
        {QStringLiteral("RF15"), QStringLiteral("Agenzie di vendite all'asta")},
        {QStringLiteral("RF16"), QStringLiteral("IVA per cassa P.A.")},
        {QStringLiteral("RF17"), QStringLiteral("IVA per cassa")},
        {QStringLiteral("RF18"), QStringLiteral("Altro")},
        {QStringLiteral("RF19"), QStringLiteral("Regime forfettario")},
    };
    return regimes;
}

} // namespace masterdata
