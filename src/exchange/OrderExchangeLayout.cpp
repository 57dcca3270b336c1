/*
 * Names the two files of the order exchange and their root elements, and lists each file's values
 * in order with their kinds. Both lists are built once, on first use, and handed out by reference.
 * A value's place in its list is its position in the head or line enum of the header, which the
 * import uses to pick values out of a record. The export's SELECT lists give their columns in this
 * same order, so a change to one of the three must be made to all of them.
 */
#include "exchange/OrderExchangeLayout.h"

namespace exchange {

namespace {

// Copies the pairs in the order given, because that order is the positions readers index by. Each
// name is read as Latin-1 into a QString.
std::vector<ExchangeColumn> columns(std::initializer_list<std::pair<const char*, ValueKind>> list)
{
    std::vector<ExchangeColumn> result;
    for (const auto& [name, kind] : list)
        result.push_back({QString::fromLatin1(name), kind});
    return result;
}

} // namespace

// The export writes the header file under this name, and the import looks for it in the chosen
// folder. checkImportFolder refuses a folder without it.
QString headerFileName()
{
    return QStringLiteral("Qry_Testa.xml");
}

QString lineFileName()
{
    return QStringLiteral("Qry_Righe.xml");
}

// Passed as the root element when the header file is written.
QString headerRootName()
{
    return QStringLiteral("Qry_Testa");
}

QString lineRootName()
{
    return QStringLiteral("Qry_Righe");
}

const std::vector<ExchangeColumn>& headerColumns()
{
    using K = ValueKind;
    // A local static, so it is built once, at the first call, and C++ guarantees one
    // initialisation even when threads call it at the same time. The reference returned stays
    // valid to the program's end. It holds 67 entries, matching head::Count. For example, IdCli is
    // the fifteenth entry, so head::IdCli is 14 and the import finds it as values[14].
    static const std::vector<ExchangeColumn> list = columns({
        {"IdMand", K::Whole},        {"Ditta", K::Text},           {"DittaCodice", K::Text},      {"DittaInd", K::Text},
        {"DittaCap", K::Text},       {"DittaLoc", K::Text},        {"DittaProv", K::Text},        {"DittaNaz", K::Text},
        {"DittaTel", K::Text},       {"DittaCell", K::Text},       {"DittaFax", K::Text},         {"DittaPIva", K::Text},
        {"DittaCFis", K::Text},      {"DittaMail", K::Text},       {"IdCli", K::Whole},           {"CliCodice", K::Text},
        {"Cliente", K::Text},        {"CliInd", K::Text},          {"CliCap", K::Text},           {"CliLoc", K::Text},
        {"CliProv", K::Text},        {"CliNaz", K::Text},          {"CliTel", K::Text},           {"CliCell", K::Text},
        {"CliFax", K::Text},         {"CliPIva", K::Text},         {"CliCFis", K::Text},          {"CliMail", K::Text},
        {"CliZona", K::Text},        {"IdTipoCliente", K::Whole},  {"CliTipologia", K::Text},     {"IdDest", K::Whole},
        {"Destinaz", K::Text},       {"DestInd", K::Text},         {"DestCAP", K::Text},          {"DestLoc", K::Text},
        {"DestProv", K::Text},       {"CodOrd", K::Whole},         {"DataOrd", K::Date},          {"DataCons", K::Date},
        {"ScontoCli", K::Whole},     {"Annotazioni", K::Text},     {"FlagPreventivo", K::Text},   {"NOrd_Ditta", K::Whole},
        {"DataTrasm", K::Date},      {"FlagInviato", K::Text},     {"Pagamento", K::Text},        {"CodSubAge", K::Text},
        {"SubAgente", K::Text},      {"RifOrdDitta", K::Text},     {"DocAllegato", K::Text},      {"Sc1Cli", K::Decimal},
        {"Sc2Cli", K::Decimal},      {"Sc3Cli", K::Decimal},       {"Ind_Omaggio", K::Text},      {"D_SCFin", K::Text},
        {"P_SCFin", K::Decimal},     {"CliBanca", K::Text},        {"CliAgBanca", K::Text},       {"CliIBANCli", K::Text},
        {"CliBIC", K::Text},         {"Note_Piede", K::Text},      {"Flg_Contab", K::Text},       {"IdTrasp", K::Whole},
        {"Trasporto", K::Text},      {"CostoTrasporto", K::Decimal}, {"CostoTrasportoIvato", K::Decimal},
    });
    return list;
}

const std::vector<ExchangeColumn>& lineColumns()
{
    using K = ValueKind;
    // Holds 44 entries, matching line::Count. The import builds a line's order key from CodDitta,
    // DataOrd and NOrd_Ditta, at positions 37, 36 and 35. Moving any entry here shifts those
    // indexes too.
    static const std::vector<ExchangeColumn> list = columns({
        {"CodAgente", K::Text},      {"CodOrd", K::Whole},         {"PrgRiga", K::Whole},        {"CodArt", K::Text},
        {"Qta", K::Decimal},         {"Sc1", K::Decimal},          {"Sc2", K::Decimal},          {"Sc3", K::Decimal},
        {"Sc4", K::Whole},           {"UnMis", K::Text},           {"PrzUn", K::Decimal},        {"TotArt", K::Decimal},
        {"AliIVA", K::Decimal},      {"TotArtIvato", K::Decimal},  {"PrzListino", K::Decimal},   {"PrzOfferta", K::Decimal},
        {"FlagOfferta", K::Text},    {"ScontoProv", K::Decimal},   {"DiffProvv", K::Decimal},    {"TotProvv", K::Decimal},
        {"ProvvDitta", K::Decimal},  {"IdMand", K::Whole},         {"FlagPeso", K::Text},        {"PesoProdotto", K::Decimal},
        {"TGColore", K::Text},       {"Nota_Art", K::Text},        {"FlagSc", K::Text},          {"ProvvAge", K::Decimal},
        {"TotProvvAge", K::Decimal}, {"Stagione", K::Text},        {"QtaEvasa", K::Decimal},     {"FlagConf", K::Text},
        {"TotArtE", K::Decimal},     {"DesArticolo", K::Text},     {"TGDesArticolo", K::Text},   {"NOrd_Ditta", K::Whole},
        {"DataOrd", K::Date},        {"CodDitta", K::Text},        {"AccisaArt", K::Decimal},    {"TotAccisaArt", K::Decimal},
        {"TotAccisaArtIvato", K::Decimal}, {"UniRiga", K::Whole},  {"TotProvvE", K::Decimal},    {"TotProvvEAge", K::Decimal},
    });
    return list;
}

} // namespace exchange
