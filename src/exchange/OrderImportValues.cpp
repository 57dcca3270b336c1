/*
 * Checks each header and line record of the order exchange files against the database fields its
 * values go into, before anything is written. Two static tables give, for each position of a
 * record, the table and field it belongs to; fieldsOf turns them into field definitions once, when
 * OrderRecordChecker is built, reading stored fields from the database and typing unstored ones by
 * the column's kind. header and line then pass those definitions, the layout's columns and the
 * positions that must hold a value to check, which returns either the converted values or the
 * reason the record is refused.
 */
#include "exchange/OrderImportValues.h"

#include "db/Field.h"
#include "exchange/ExchangeValues.h"
#include "exchange/OrderExchangeLayout.h"
#include "masterdata/ImportValues.h"

#include <optional>
#include <vector>

namespace exchange {

namespace {

// Where each value goes: a table and its field; an empty table for a value that is not stored, which
// is checked by its kind only.
struct Target {
    const char* table;
    const char* field;
};

// Position i here must be position i of headerColumns(): fieldsOf and check index both by the same
// i, and the number of entries is the number of values a header record must have.
const std::vector<Target>& headerTargets()
{
    // A function-local static, built on the first call and shared by every later one.
    static const std::vector<Target> targets{
        {"", "IdMand"},
        {"Mandante", "RagioneSociale"}, {"Mandante", "CodDitta"}, {"Mandante", "Indirizzo"}, {"Mandante", "Cap"},
        {"Mandante", "Località"}, {"Mandante", "Prov"}, {"Mandante", "Naz"}, {"Mandante", "Tel"}, {"Mandante", "Cell"},
        {"Mandante", "Fax"}, {"Mandante", "PartitaIVA"}, {"Mandante", "CodFiscale"}, {"Mandante", "EMail"},
        {"", "IdCli"},
        {"Cliente", "CodCli"}, {"Cliente", "RagioneSociale"}, {"Cliente", "Indirizzo"}, {"Cliente", "Cap"},
        {"Cliente", "Località"}, {"Cliente", "Prov"}, {"Cliente", "Naz"}, {"Cliente", "Tel"}, {"Cliente", "Cell"},
        {"Cliente", "Fax"}, {"Cliente", "PartitaIVA"}, {"Cliente", "CodiceFiscale"}, {"Cliente", "EMail"}, {"Cliente", "Zona"},
        {"", "IdTipoCliente"}, {"TipoCliente", "DesTipoCliente"},
        {"TestaOrdine", "IdDest"},
        {"DestCliente", "Destinaz"}, {"DestCliente", "DestInd"}, {"DestCliente", "DestCAP"}, {"DestCliente", "DestLoc"},
        {"DestCliente", "DestProv"},
        {"", "CodOrd"},
        {"TestaOrdine", "DataOrd"}, {"TestaOrdine", "DataCons"}, {"TestaOrdine", "ScontoCli"}, {"TestaOrdine", "Annotazioni"},
        {"TestaOrdine", "FlagPreventivo"}, {"TestaOrdine", "NOrd_Ditta"}, {"TestaOrdine", "DataTrasm"},
        {"TestaOrdine", "FlagInviato"}, {"TestaOrdine", "Pagamento"}, {"TestaOrdine", "CodSubAge"},
        {"SubRivova", "SubAgente"}, {"TestaOrdine", "RifOrdDitta"}, {"TestaOrdine", "DocAllegato"}, {"TestaOrdine", "Sc1Cli"},
        {"TestaOrdine", "Sc2Cli"}, {"TestaOrdine", "Sc3Cli"}, {"TestaOrdine", "Ind_Omaggio"}, {"TestaOrdine", "D_SCFin"},
        {"TestaOrdine", "P_SCFin"},
        {"Cliente", "Banca"}, {"Cliente", "AgBanca"}, {"Cliente", "IBANCli"}, {"Cliente", "BIC"},
        {"TestaOrdine", "Note_Piede"}, {"TestaOrdine", "Flg_Contab"}, {"TestaOrdine", "IdTrasp"}, {"TestaOrdine", "Trasporto"},
        {"TestaOrdine", "CostoTrasporto"}, {"TestaOrdine", "CostoTrasportoIvato"}};
    return targets;
}

// As for the header, position i here must match lineColumns()[i]; the entries with an empty table
// are read only to check their kind.
const std::vector<Target>& lineTargets()
{
    static const std::vector<Target> targets{
        {"", "CodAgente"}, {"", "CodOrd"}, {"", "PrgRiga"},
        {"RigheOrdine", "CodArt"}, {"RigheOrdine", "Qta"}, {"RigheOrdine", "Sc1"}, {"RigheOrdine", "Sc2"}, {"RigheOrdine", "Sc3"},
        {"RigheOrdine", "Sc4"}, {"RigheOrdine", "UnMis"}, {"RigheOrdine", "PrzUn"}, {"RigheOrdine", "TotArt"},
        {"RigheOrdine", "AliIVA"}, {"RigheOrdine", "TotArtIvato"}, {"RigheOrdine", "PrzListino"}, {"RigheOrdine", "PrzOfferta"},
        {"RigheOrdine", "FlagOfferta"}, {"RigheOrdine", "ScontoProv"}, {"RigheOrdine", "DiffProvv"}, {"RigheOrdine", "TotProvv"},
        {"RigheOrdine", "ProvvDitta"},
        {"", "IdMand"},
        {"RigheOrdine", "FlagPeso"}, {"RigheOrdine", "PesoProdotto"}, {"RigheOrdine", "TGColore"}, {"RigheOrdine", "Nota_Art"},
        {"RigheOrdine", "FlagSC"}, {"RigheOrdine", "ProvvAge"}, {"RigheOrdine", "TotProvvAge"}, {"RigheOrdine", "Stagione"},
        {"RigheOrdine", "QtaEvasa"}, {"RigheOrdine", "FlagConf"}, {"RigheOrdine", "TotArtE"},
        {"", "DesArticolo"}, {"", "TGDesArticolo"},
        {"TestaOrdine", "NOrd_Ditta"}, {"TestaOrdine", "DataOrd"}, {"Mandante", "CodDitta"},
        {"RigheOrdine", "AccisaArt"}, {"RigheOrdine", "TotAccisaArt"}, {"RigheOrdine", "TotAccisaArtIvato"},
        {"RigheOrdine", "UniRiga"}, {"RigheOrdine", "TotProvvE"}, {"RigheOrdine", "TotProvvEAge"}};
    return targets;
}

// The field of a value that is not stored: its kind in the files.
db::FieldDef unstoredField(const QString& name, ValueKind kind)
{
    // Whole, Decimal and Date get a field of their own type so that importValue reads them as
    // numbers or dates; any other kind falls to a Memo field.
    switch (kind) {
    case ValueKind::Whole:
        return db::makeField(name, db::FieldType::Integer);
    case ValueKind::Decimal:
        return db::makeField(name, db::FieldType::Double);
    case ValueKind::Date:
        return db::makeField(name, db::FieldType::Date);
    default:
        return db::makeField(name, db::FieldType::Memo);
    }
}

// Each stored field is looked up on its own with importFieldDefs, taking the first definition it
// returns; columns must have at least as many entries as targets.
std::vector<db::FieldDef> fieldsOf(db::Database& db, const std::vector<Target>& targets, const std::vector<ExchangeColumn>& columns)
{
    std::vector<db::FieldDef> defs;
    for (size_t i = 0; i < targets.size(); ++i) {
        const QString table = QString::fromLatin1(targets[i].table);
        const QString field = QString::fromUtf8(targets[i].field);
        defs.push_back(table.isEmpty() ? unstoredField(field, columns[i].kind) : masterdata::importFieldDefs(db, table, {field}).front());
    }
    return defs;
}

// The count is checked before any value, so a record short of one value is refused as a whole,
// e.g. 44 values against 45 fields gives "il record ha 44 valori invece di 45.".
CheckedRecord check(const std::vector<db::FieldDef>& defs, const std::vector<ExchangeColumn>& columns, const QStringList& values,
                    std::initializer_list<int> required)
{
    CheckedRecord record;
    if (values.size() != qsizetype(defs.size())) {
        record.problem = QStringLiteral("il record ha %1 valori invece di %2.").arg(values.size()).arg(defs.size());
        return record;
    }
    record.values.reserve(values.size());
    for (size_t i = 0; i < defs.size(); ++i) {
        const bool text = columns[i].kind == ValueKind::Text;
        // Only Text columns turn a value that isNone accepts into an empty text; other kinds reach
        // importValue as written.
        const QString value = text && isNone(values[int(i)]) ? QString() : values[int(i)];
        // A whole or decimal number is always written: no value is no number.
        if ((columns[i].kind == ValueKind::Whole || columns[i].kind == ValueKind::Decimal) && value.isEmpty()) {
            record.problem = QStringLiteral("manca il valore del campo %1.").arg(columns[i].name);
            return record;
        }
        // When importValue refuses the value it has written the reason into record.problem, and
        // the record is returned with that reason.
        const std::optional<QVariant> stored = masterdata::importValue(defs[i], value, record.problem);
        if (!stored)
            return record;
        record.values << *stored;
    }
    // The required positions are checked after conversion, so a key that converts to a null or an
    // empty text is refused as well as one that was missing in the file.
    for (int position : required) {
        if (record.values[position].isNull() || record.values[position].toString().isEmpty()) {
            record.problem = QStringLiteral("manca il valore del campo %1.").arg(columns[size_t(position)].name);
            // A refused record carries no values, so a caller can tell it by its problem alone.
            record.values.clear();
            return record;
        }
    }
    return record;
}

} // namespace

// The definitions of both files, read once and kept behind fields_ so that checking a record needs
// no database query.
struct OrderRecordChecker::Fields {
    std::vector<db::FieldDef> header;
    std::vector<db::FieldDef> line;
};

OrderRecordChecker::OrderRecordChecker(db::Database& db)
    : fields_(std::make_unique<Fields>(Fields{fieldsOf(db, headerTargets(), headerColumns()), fieldsOf(db, lineTargets(), lineColumns())}))
{
}

OrderRecordChecker::~OrderRecordChecker() = default;

CheckedRecord OrderRecordChecker::header(const QStringList& values) const
{
    // A header with no value at DittaCodice, CliCodice, DataOrd or NOrd_Ditta is refused, since
    // those positions are used to find or create its records.
    return check(fields_->header, headerColumns(), values, {head::DittaCodice, head::CliCodice, head::DataOrd, head::NOrd_Ditta});
}

CheckedRecord OrderRecordChecker::line(const QStringList& values) const
{
    // A line needs CodArt, NOrd_Ditta, DataOrd and CodDitta, the values that find its article, its
    // order and its principal.
    return check(fields_->line, lineColumns(), values, {line::CodArt, line::NOrd_Ditta, line::DataOrd, line::CodDitta});
}

} // namespace exchange
