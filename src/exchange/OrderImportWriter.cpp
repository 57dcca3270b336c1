#include "exchange/OrderImportWriter.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/DeferredOrderTotals.h"
#include "db/Errors.h"
#include "db/Statement.h"
#include "db/StatementCache.h"
#include "exchange/OrderExchangeLayout.h"
#include "exchange/OrderLineMatcher.h"
#include "masterdata/ClientImport.h"
#include "orders/OrderHeader.h"
#include "orders/OrderKeyCounter.h"
#include "principals/PrincipalRules.h"

#include <array>
#include <map>
#include <optional>

namespace exchange {

namespace {

QString keyText(const QVariant& v)
{
    return v.toString().toLower();
}

bool hasText(const QVariant& v)
{
    return !v.isNull() && !v.toString().isEmpty();
}

// The fields of TestaOrdine that every header sets, and their positions in the header file.
const std::vector<std::pair<const char*, int>>& headerFields()
{
    using namespace head;
    static const std::vector<std::pair<const char*, int>> fields{
        {"ScontoCli", ScontoCli},     {"Annotazioni", Annotazioni},   {"FlagPreventivo", FlagPreventivo},
        {"NOrd_Ditta", NOrd_Ditta},   {"FlagInviato", FlagInviato},   {"Pagamento", Pagamento},
        {"CodSubAge", CodSubAge},     {"RifOrdDitta", RifOrdDitta},   {"DocAllegato", DocAllegato},
        {"Sc1Cli", Sc1Cli},           {"Sc2Cli", Sc2Cli},             {"Sc3Cli", Sc3Cli},
        {"Ind_Omaggio", Ind_Omaggio}, {"D_SCFin", D_SCFin},           {"P_SCFin", P_SCFin},
        {"Note_Piede", Note_Piede},   {"Flg_Contab", Flg_Contab},     {"IdTrasp", IdTrasp},
        {"Trasporto", Trasporto},     {"CostoTrasporto", CostoTrasporto}, {"CostoTrasportoIvato", CostoTrasportoIvato}};
    return fields;
}

// The fields of RigheOrdine that every line sets (IdMand apart), and their positions in the line file.
const std::vector<std::pair<const char*, int>>& lineFields()
{
    using namespace line;
    static const std::vector<std::pair<const char*, int>> fields{
        {"CodArt", CodArt},         {"Qta", Qta},               {"Sc1", Sc1},                 {"Sc2", Sc2},
        {"Sc3", Sc3},               {"Sc4", Sc4},               {"UnMis", UnMis},             {"PrzUn", PrzUn},
        {"TotArt", TotArt},         {"AliIVA", AliIVA},         {"TotArtIvato", TotArtIvato}, {"PrzListino", PrzListino},
        {"PrzOfferta", PrzOfferta}, {"FlagOfferta", FlagOfferta}, {"ScontoProv", ScontoProv}, {"DiffProvv", DiffProvv},
        {"TotProvv", TotProvv},     {"ProvvDitta", ProvvDitta}, {"FlagPeso", FlagPeso},       {"PesoProdotto", PesoProdotto},
        {"TGColore", TGColore},     {"Nota_Art", Nota_Art},     {"FlagSC", FlagSc},           {"ProvvAge", ProvvAge},
        {"TotProvvAge", TotProvvAge}, {"Stagione", Stagione},   {"QtaEvasa", QtaEvasa},       {"FlagConf", FlagConf},
        {"TotArtE", TotArtE},       {"AccisaArt", AccisaArt},   {"TotAccisaArt", TotAccisaArt},
        {"TotAccisaArtIvato", TotAccisaArtIvato}, {"UniRiga", UniRiga}, {"TotProvvE", TotProvvE}, {"TotProvvEAge", TotProvvEAge}};
    return fields;
}

// The update of a record by its key that writes only the columns whose values differ from the stored
// ones, so that SQLite rewrites only the indexes holding them (a line whose amounts alone changed leaves
// its order's, article's and principal's index entries as they are), and a record that holds every value
// already is left as it is: importing the same folder again rewrites no row. Texts are compared exactly
// (the columns compare without case): a change of case is written; an empty text and no value are the
// same value (a line written here without a note keeps its NULL against the file's empty note).
struct ChangedColumns {
    QString table;
    QStringList columns;
    QStringList values;   // the value each column takes, an expression of parameter i + 1 for column i
    QString key;          // the key of the record, its last parameter
    QString where;        // the record, by its key

    // The record that `found` selects (a condition, with its order) with its key, then a flag for each
    // column: 1 where the value differs from the stored one.
    QString changesSql(const QString& found) const
    {
        QStringList changed{key};
        for (qsizetype i = 0; i < columns.size(); ++i)
            changed << QStringLiteral("(%1 IS NOT %2 COLLATE BINARY AND NOT (coalesce(%1, '') = '' AND coalesce(%2, '') = ''))")
                           .arg(db::quoteIdentifier(columns[i]), values[i]);
        return QStringLiteral("SELECT ") + changed.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
            + found;
    }

    // Sets the columns of `mask` (bit i: column i).
    QString updateSql(quint64 mask) const
    {
        QStringList set;
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (mask & (quint64(1) << i))
                set << db::quoteIdentifier(columns[i]) + QStringLiteral(" = ") + values[i];
        return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where;
    }
};

// A record's columns and values: `columns` with `values`, then the fields' values bound in their order
// after them, then `more`; the key bound last.
ChangedColumns changedFields(const QString& table, QStringList columns, QStringList values,
                             const std::vector<std::pair<const char*, int>>& fields, const QStringList& more, const QString& key)
{
    int number = int(values.size());
    for (const auto& f : fields) {
        columns << QString::fromLatin1(f.first);
        values << QStringLiteral("?%1").arg(++number);
    }
    for (const QString& column : more) {
        columns << column;
        values << QStringLiteral("?%1").arg(++number);
    }
    Q_ASSERT(columns.size() <= 64);   // a bit of a quint64 for each column that may change
    return ChangedColumns{table, columns, values, key, key + QStringLiteral(" = ?%1").arg(number + 1)};
}

// An order's header, by CodOrd; a date "--" leaves the order's date as it is.
const ChangedColumns& changedOrderColumns()
{
    static const ChangedColumns columns = changedFields(QStringLiteral("TestaOrdine"), {QStringLiteral("DataCons"), QStringLiteral("DataTrasm")},
                                                        {QStringLiteral("coalesce(?1, DataCons)"), QStringLiteral("coalesce(?2, DataTrasm)")},
                                                        headerFields(), {}, QStringLiteral("CodOrd"));
    return columns;
}

// A line, by PrgRiga.
const ChangedColumns& changedLineColumns()
{
    static const ChangedColumns columns = changedFields(QStringLiteral("RigheOrdine"), {}, {}, lineFields(), {QStringLiteral("IdMand")},
                                                        QStringLiteral("PrgRiga"));
    return columns;
}

QString names(const std::vector<std::pair<const char*, int>>& fields)
{
    QStringList parts;
    for (const auto& f : fields)
        parts << db::quoteIdentifier(QString::fromLatin1(f.first));
    return parts.join(QStringLiteral(", "));
}

QString marks(size_t n)
{
    return QStringList(qsizetype(n), QStringLiteral("?")).join(QStringLiteral(", "));
}

// The statements of a run, each prepared once: a year of orders runs each of them many thousand times.
enum Sql : int {
    FindPrincipal, FindClient, AddClient, FindPlace, AddPlace, FindSubAgent, AddSubAgent, FindSubAgentRate, AddSubAgentRate,
    FindPayment, AddPayment, FindDiscount, AddDiscount, FindOrder, AddOrder, OrderChanges, OrderLines, LineChanges, AddLine, SqlCount
};

// The updates of the columns that differ kept at once (some 14 KB each): a year of lines differs in a
// few sets of columns, and a file whose lines differ in many prepares some of them again.
constexpr size_t kUpdatesKept = 32;

QString sqlText(Sql which)
{
    switch (which) {
    case FindPrincipal:
        return QStringLiteral("SELECT Idmand FROM Mandante WHERE CodDitta = ?");
    case FindClient:
        return QStringLiteral("SELECT IdCliente FROM Cliente WHERE CodCli = ? ORDER BY IdCliente LIMIT 1");
    case AddClient:
        return QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, Indirizzo, Cap, \"Località\", Prov, Naz, Tel, Cell, Fax, "
                              "PartitaIVA, CodiceFiscale, EMail, Zona, IdTipoCliente, Banca, AgBanca, IBANCli, BIC) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    case FindPlace:
        return QStringLiteral("SELECT IdDest FROM DestCliente WHERE Destinaz = ? AND CodCli = ? ORDER BY IdDest LIMIT 1");
    case AddPlace:
        return QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz, DestInd, DestCAP, DestLoc, DestProv, CodCli) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)");
    case FindSubAgent:
        return QStringLiteral("SELECT IdAgente FROM SubRivova WHERE CodSubAgente = ?");
    case AddSubAgent:
        return QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES (?, ?)");
    case FindSubAgentRate:
        return QStringLiteral("SELECT PrgRiga FROM SubRivova_Ditte WHERE IdMand = ? AND (CodSubAgente = ? OR IdAgente = ?) LIMIT 1");
    case AddSubAgentRate:
        return QStringLiteral("INSERT INTO SubRivova_Ditte (CodSubAgente, IdAgente, IdMand, ProvDitta, ProvDittaVelina) VALUES (?, ?, ?, 0, 0)");
    case FindPayment:
        return QStringLiteral("SELECT IdTpScad FROM TipoScadenze WHERE Scadenza = ?");
    case AddPayment:
        return QStringLiteral("INSERT INTO TipoScadenze (Scadenza) VALUES (?)");
    case FindDiscount:
        return QStringLiteral("SELECT IdScontoFin FROM ScontiFinanziari WHERE D_ScontoFin = ?");
    case AddDiscount:
        return QStringLiteral("INSERT INTO ScontiFinanziari (D_ScontoFin, P_ScontoFin) VALUES (?, ?)");
    case FindOrder:
        return QStringLiteral("SELECT CodOrd FROM TestaOrdine WHERE IdMand = ? AND DataOrd = ? AND NOrd_Ditta = ? ORDER BY CodOrd LIMIT 1");
    case AddOrder:
        return QStringLiteral("INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, IdDest, DataCons, DataTrasm, ") + names(headerFields())
            + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ") + marks(headerFields().size()) + QLatin1Char(')');
    case OrderChanges:
        return changedOrderColumns().changesSql(changedOrderColumns().where);
    case OrderLines:
        // By article, then earliest first: read through the index of order and article, as the updates
        // of the lines read it (ordered by PrgRiga alone, SQLite would take a wider index of the order).
        return QStringLiteral("SELECT PrgRiga, CodArt, UniRiga, TGColore FROM RigheOrdine WHERE CodOrd = ? AND UniRiga IS NOT NULL "
                              "ORDER BY CodArt, PrgRiga");
    case LineChanges:
        return changedLineColumns().changesSql(changedLineColumns().where);
    case AddLine:
        return QStringLiteral("INSERT INTO RigheOrdine (") + names(lineFields()) + QStringLiteral(", IdMand, CodOrd) VALUES (")
            + marks(lineFields().size() + 2) + QLatin1Char(')');
    case SqlCount:
        break;
    }
    return {};
}

} // namespace

class OrderRecordWriter::Statements {
public:
    explicit Statements(db::Database& db) : db_(db), updates_(db.handle(), kUpdatesKept) {}

    // The statement with its values bound: first `values`, then the fields of `record` at `fields`, then `after`.
    db::Statement& bound(Sql which, std::initializer_list<QVariant> values, const QVariantList* record = nullptr,
                         const std::vector<std::pair<const char*, int>>* fields = nullptr, std::initializer_list<QVariant> after = {})
    {
        std::unique_ptr<db::Statement>& st = statements_[which];
        if (!st)
            st = std::make_unique<db::Statement>(db_.handle(), sqlText(which));
        return bind(*st, values, record, fields, after);
    }

    // A record found, with the columns whose values differ from the stored ones.
    struct Found {
        QVariant key;
        quint64 columns = 0;   // bit i: column i of its ChangedColumns
    };

    // The record that `changes` finds (a ChangedColumns::changesSql), none when it finds none.
    std::optional<Found> changesOf(Sql changes, std::initializer_list<QVariant> values, const QVariantList& record,
                                   const std::vector<std::pair<const char*, int>>& fields, std::initializer_list<QVariant> after)
    {
        db::Statement& st = bound(changes, values, &record, &fields, after);
        std::optional<Found> found;
        if (st.step()) {
            found = Found{st.value(0)};
            for (int i = 1; i < st.columnCount(); ++i)
                if (st.value(i).toLongLong() != 0)
                    found->columns |= quint64(1) << (i - 1);
        }
        st.reset();
        return found;
    }

    // Writes the columns of a record found by `changes` whose values differ from the stored ones, none when
    // it holds every value already; the values bound as for `changes`, the record's key last.
    void update(Sql changes, const ChangedColumns& update, const Found& found, std::initializer_list<QVariant> values,
                const QVariantList& record, const std::vector<std::pair<const char*, int>>& fields, std::initializer_list<QVariant> after)
    {
        if (found.columns == 0)
            return;
        db::Statement& st = updates_.get({changes, found.columns}, [&]() -> QString { return update.updateSql(found.columns); });
        // The value of column i is parameter i + 1: only the columns written are bound.
        run(bind(st, values, &record, &fields, after, found.columns));
    }

    QVariant scalar(Sql which, std::initializer_list<QVariant> values)
    {
        db::Statement& st = bound(which, values);
        const QVariant value = st.step() ? st.value(0) : QVariant();
        st.reset();
        return value;
    }

    static void run(db::Statement& st)
    {
        while (st.step()) {
        }
        st.reset();
    }

    void exec(Sql which, std::initializer_list<QVariant> values) { run(bound(which, values)); }

private:
    // `used`: the parameters the statement reads, a bit each (parameter n is bit n - 1), the last one always;
    // the others are left as they are.
    static db::Statement& bind(db::Statement& st, std::initializer_list<QVariant> values, const QVariantList* record,
                               const std::vector<std::pair<const char*, int>>* fields, std::initializer_list<QVariant> after,
                               quint64 used = ~quint64(0))
    {
        st.reset();   // after a step that failed
        const int last = st.parameterCount();
        int i = 0;
        const auto put = [&](const QVariant& v) {
            ++i;
            if (i == last || i > 64 || (used & (quint64(1) << (i - 1))))
                st.bind(i, v);
        };
        for (const QVariant& v : values)
            put(v);
        if (record)
            for (const auto& f : *fields)
                put((*record)[f.second]);
        for (const QVariant& v : after)
            put(v);
        if (i != last)
            throw db::Error(QStringLiteral("Numero di parametri errato: attesi %1, forniti %2.").arg(last).arg(i));
        return st;
    }

    db::Database& db_;
    std::array<std::unique_ptr<db::Statement>, SqlCount> statements_;
    // The updates of the columns that differ, by the statement that finds them and the columns' bits.
    db::StatementCache<std::pair<Sql, quint64>> updates_;
};

OrderRecordWriter::OrderRecordWriter(db::Database& db, OrderLineMatcher& lines)
    : sql_(std::make_unique<Statements>(db)), keys_(std::make_unique<orders::OrderKeyCounter>(db)), db_(db), lines_(lines)
{
}

OrderRecordWriter::~OrderRecordWriter() = default;

QString OrderRecordWriter::orderKey(const QVariant& codDitta, const QVariant& dataOrd, const QVariant& nOrdDitta)
{
    return keyText(codDitta) + QLatin1Char('\x1f') + dataOrd.toString().left(10) + QLatin1Char('\x1f')
        + QString::number(nOrdDitta.toLongLong());
}

QString OrderRecordWriter::header(const QVariantList& v)
{
    using namespace head;
    // The principal, by its code; a new one with the file's name and address only.
    QVariant idMand = sql_->scalar(FindPrincipal, {v[DittaCodice]});
    if (idMand.isNull()) {
        const char* fields[] = {"RagioneSociale", "CodDitta", "Indirizzo", "Cap", "Località", "Prov", "Naz",
                                "Tel", "Cell", "Fax", "PartitaIVA", "CodFiscale", "EMail"};
        QVariantHash principal;
        for (int i = 0; i < 13; ++i)
            principal.insert(QString::fromUtf8(fields[i]), v[Ditta + i]);
        idMand = principals::createPrincipal(db_, principal);
    }

    // The client, by its code.
    QVariant idCli = sql_->scalar(FindClient, {v[CliCodice]});
    if (idCli.isNull()) {
        const QVariant type = hasText(v[CliTipologia])
                                  ? QVariant(masterdata::clientimport::IdTipoClienteDaDescrizione(db_, v[CliTipologia].toString()))
                                  : QVariant();
        sql_->exec(AddClient, {v[CliCodice], v[Cliente], v[CliInd], v[CliCap], v[CliLoc], v[CliProv], v[CliNaz], v[CliTel], v[CliCell],
                               v[CliFax], v[CliPIva], v[CliCFis], v[CliMail], v[CliZona], type, v[CliBanca], v[CliAgBanca], v[CliIBANCli],
                               v[CliBIC]});
        idCli = db_.lastInsertId();
    }

    // The delivery place, by client code and name.
    QVariant idDest = qlonglong(0);
    if (v[IdDest].toLongLong() != 0) {
        idDest = sql_->scalar(FindPlace, {v[Destinaz], v[CliCodice]});
        if (idDest.isNull()) {
            sql_->exec(AddPlace, {idCli, v[Destinaz], v[DestInd], v[DestCAP], v[DestLoc], v[DestProv], v[CliCodice]});
            idDest = db_.lastInsertId();
        }
    }

    // The sub-agent, with a rate of 0 at the principal.
    QVariantList stored = v;
    if (hasText(v[CodSubAge])) {
        QVariant idAgente = sql_->scalar(FindSubAgent, {v[CodSubAge]});
        if (idAgente.isNull()) {
            sql_->exec(AddSubAgent, {v[CodSubAge], v[SubAgente]});
            idAgente = db_.lastInsertId();
        }
        if (sql_->scalar(FindSubAgentRate, {idMand, v[CodSubAge], idAgente}).isNull())
            sql_->exec(AddSubAgentRate, {v[CodSubAge], idAgente, idMand});
    } else {
        stored[CodSubAge] = QVariant();   // the agent's own order
    }

    // The payment term and the financial discount, by their texts.
    if (hasText(v[Pagamento]) && sql_->scalar(FindPayment, {v[Pagamento]}).isNull())
        sql_->exec(AddPayment, {v[Pagamento]});
    if (hasText(v[D_SCFin]) && sql_->scalar(FindDiscount, {v[D_SCFin]}).isNull())
        sql_->exec(AddDiscount, {v[D_SCFin], v[P_SCFin]});

    // The order, by principal, date and number; a number that another order of the principal holds in
    // the same year is not taken twice.
    const QVariant codOrd = sql_->scalar(FindOrder, {idMand, v[DataOrd], v[NOrd_Ditta]});
    if (codOrd.isNull()) {
        const QDate date = QDate::fromString(v[DataOrd].toString().left(10), Qt::ISODate);
        if (orders::orderNumberTaken(db_, idMand.toLongLong(), date, v[NOrd_Ditta].toLongLong(), 0))
            return QStringLiteral("il n° %1 è già di un altro ordine della ditta %2 nel %3: ordine non importato.")
                .arg(v[NOrd_Ditta].toString(), v[DittaCodice].toString())
                .arg(date.year());
        const qint64 key = keys_->take();
        Statements::run(sql_->bound(AddOrder, {key, v[DataOrd], idMand, idCli, idDest, v[DataCons], v[DataTrasm]}, &stored, &headerFields()));
        return {};
    }
    if (const std::optional<Statements::Found> found = sql_->changesOf(OrderChanges, {v[DataCons], v[DataTrasm]}, stored, headerFields(), {codOrd}))
        sql_->update(OrderChanges, changedOrderColumns(), *found, {v[DataCons], v[DataTrasm]}, stored, headerFields(), {codOrd});
    return {};
}

void OrderRecordWriter::newTransaction(db::DeferredOrderTotals* totals)
{
    principals_.clear();
    orders_.clear();
    totals_ = totals;
}

QVariant OrderRecordWriter::principalOfLine(const QVariant& codDitta)
{
    const QString code = codDitta.toString();
    if (const auto found = principals_.constFind(code); found != principals_.constEnd())
        return found.value();
    const QVariant idMand = sql_->scalar(FindPrincipal, {codDitta});
    if (!idMand.isNull())
        principals_.insert(code, idMand);
    return idMand;
}

QVariant OrderRecordWriter::orderOfLine(const QVariant& idMand, const QVariant& dataOrd, const QVariant& nOrdDitta)
{
    const QString key = idMand.toString() + QLatin1Char('\x1f') + dataOrd.toString() + QLatin1Char('\x1f') + nOrdDitta.toString();
    if (const auto found = orders_.constFind(key); found != orders_.constEnd())
        return found.value();
    const QVariant codOrd = sql_->scalar(FindOrder, {idMand, dataOrd, nOrdDitta});
    if (!codOrd.isNull())
        orders_.insert(key, codOrd);
    return codOrd;
}

std::vector<OrderLineMatcher::Line> OrderRecordWriter::linesOf(qint64 codOrd)
{
    std::vector<OrderLineMatcher::Line> lines;
    db::Statement& st = sql_->bound(OrderLines, {codOrd});
    while (st.step())
        lines.push_back({st.value(0).toLongLong(), st.value(1).toString(), st.value(2).toLongLong(), st.value(3).toString()});
    st.reset();
    return lines;
}

OrderRecordWriter::LineResult OrderRecordWriter::line(const QVariantList& v, bool lastOfOrder)
{
    using namespace line;
    const QVariant idMand = principalOfLine(v[CodDitta]);
    if (idMand.isNull())
        return {QStringLiteral("la ditta %1 non è presente: riga non importata.").arg(v[CodDitta].toString())};
    const QVariant codOrd = orderOfLine(idMand, v[DataOrd], v[NOrd_Ditta]);
    if (codOrd.isNull())
        return {QStringLiteral("l'ordine n° %1 del %2 della ditta %3 non è presente: riga non importata.")
                    .arg(v[NOrd_Ditta].toString(), core::fmt::date(QDate::fromString(v[DataOrd].toString(), Qt::ISODate)),
                         v[CodDitta].toString())};
    const qint64 order = codOrd.toLongLong();
    if (!lines_.knows(order))
        lines_.addOrder(order, linesOf(order));
    // The order's last record finishes it, written or not.
    struct Finish {
        OrderLineMatcher& lines;
        qint64 order;
        bool last;
        ~Finish()
        {
            if (last)
                lines.finishOrder(order);
        }
    } finish{lines_, order, lastOfOrder};
    const OrderLineMatcher::Match match = lines_.find(order, v[CodArt].toString(), v[UniRiga].toLongLong(), v[TGColore].toString());
    // The line found is updated; one that another program deleted meanwhile is added again.
    if (match.prgRiga != 0) {
        if (const std::optional<Statements::Found> known = sql_->changesOf(LineChanges, {}, v, lineFields(), {idMand, match.prgRiga})) {
            sql_->update(LineChanges, changedLineColumns(), *known, {}, v, lineFields(), {idMand, match.prgRiga});
            lines_.wrote(match, match.prgRiga);
            return {{}, known->columns != 0 ? LineWritten::Updated : LineWritten::Unchanged};
        }
    }
    Statements::run(sql_->bound(AddLine, {}, &v, &lineFields(), {idMand, codOrd}));
    lines_.wrote(match, db_.lastInsertId());
    if (totals_)
        totals_->rowsAdded(order);
    return {{}, LineWritten::Added};
}

} // namespace exchange
