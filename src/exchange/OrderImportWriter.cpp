#include "exchange/OrderImportWriter.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "exchange/OrderExchangeLayout.h"
#include "masterdata/ClientImport.h"
#include "orders/OrderHeader.h"
#include "principals/PrincipalRules.h"

#include <map>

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

QString assignments(const std::vector<std::pair<const char*, int>>& fields)
{
    QStringList parts;
    for (const auto& f : fields)
        parts << db::quoteIdentifier(QString::fromLatin1(f.first)) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(", "));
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

QVariantList valuesOf(const QVariantList& values, const std::vector<std::pair<const char*, int>>& fields)
{
    QVariantList out;
    out.reserve(qsizetype(fields.size()));
    for (const auto& f : fields)
        out << values[f.second];
    return out;
}

} // namespace

// The statements of a run, prepared once: a year of orders runs each of them many thousand times.
class OrderRecordWriter::Statements {
public:
    explicit Statements(db::Database& db) : db_(db) {}

    QVariant scalar(const QString& sql, const QVariantList& params)
    {
        db::Statement& st = prepared(sql);
        st.bindAll(params);
        const QVariant value = st.step() ? st.value(0) : QVariant();
        st.reset();
        return value;
    }

    void exec(const QString& sql, const QVariantList& params)
    {
        db::Statement& st = prepared(sql);
        st.bindAll(params);
        while (st.step()) {
        }
        st.reset();
    }

private:
    db::Statement& prepared(const QString& sql)
    {
        std::unique_ptr<db::Statement>& st = statements_[sql];
        if (!st)
            st = std::make_unique<db::Statement>(db_.handle(), sql);
        st->reset();   // after a step that failed
        return *st;
    }

    db::Database& db_;
    std::map<QString, std::unique_ptr<db::Statement>> statements_;
};

OrderRecordWriter::OrderRecordWriter(db::Database& db) : sql_(std::make_unique<Statements>(db)), db_(db)
{
    db.forEach(QStringLiteral("SELECT R.PrgRiga, M.CodDitta, T.DataOrd, T.NOrd_Ditta, R.CodArt, R.UniRiga FROM RigheOrdine AS R "
                              "INNER JOIN TestaOrdine AS T ON R.CodOrd = T.CodOrd INNER JOIN Mandante AS M ON T.IdMand = M.Idmand "
                              "ORDER BY R.PrgRiga DESC"),
               {}, [this](const db::Statement& s) {
                   const QString key = orderKey(s.value(1), s.value(2), s.value(3)) + QLatin1Char('\x1f') + keyText(s.value(4))
                       + QLatin1Char('\x1f') + QString::number(s.value(5).toLongLong());
                   knownLines_.insert(key, s.value(0).toLongLong());   // the first row of a key wins: rows come last first
                   return true;
               });
}

OrderRecordWriter::~OrderRecordWriter() = default;

QString OrderRecordWriter::orderKey(const QVariant& codDitta, const QVariant& dataOrd, const QVariant& nOrdDitta)
{
    return keyText(codDitta) + QLatin1Char('\x1f') + dataOrd.toString().left(10) + QLatin1Char('\x1f')
        + QString::number(nOrdDitta.toLongLong());
}

void OrderRecordWriter::header(const QVariantList& v)
{
    using namespace head;
    // The principal, by its code; a new one with the file's name and address only.
    QVariant idMand = sql_->scalar(QStringLiteral("SELECT Idmand FROM Mandante WHERE CodDitta = ?"), {v[DittaCodice]});
    if (idMand.isNull()) {
        const char* fields[] = {"RagioneSociale", "CodDitta", "Indirizzo", "Cap", "Località", "Prov", "Naz",
                                "Tel", "Cell", "Fax", "PartitaIVA", "CodFiscale", "EMail"};
        QVariantHash principal;
        for (int i = 0; i < 13; ++i)
            principal.insert(QString::fromUtf8(fields[i]), v[Ditta + i]);
        idMand = principals::createPrincipal(db_, principal);
    }

    // The client, by its code.
    QVariant idCli = sql_->scalar(QStringLiteral("SELECT IdCliente FROM Cliente WHERE CodCli = ? ORDER BY IdCliente LIMIT 1"), {v[CliCodice]});
    if (idCli.isNull()) {
        const QVariant type = hasText(v[CliTipologia])
                                  ? QVariant(masterdata::clientimport::IdTipoClienteDaDescrizione(db_, v[CliTipologia].toString()))
                                  : QVariant();
        sql_->exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, Indirizzo, Cap, \"Località\", Prov, Naz, Tel, Cell, Fax, "
                                  "PartitaIVA, CodiceFiscale, EMail, Zona, IdTipoCliente, Banca, AgBanca, IBANCli, BIC) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {v[CliCodice], v[Cliente], v[CliInd], v[CliCap], v[CliLoc], v[CliProv], v[CliNaz], v[CliTel], v[CliCell], v[CliFax],
                    v[CliPIva], v[CliCFis], v[CliMail], v[CliZona], type, v[CliBanca], v[CliAgBanca], v[CliIBANCli], v[CliBIC]});
        idCli = db_.lastInsertId();
    }

    // The delivery place, by client code and name.
    QVariant idDest = qlonglong(0);
    if (v[IdDest].toLongLong() != 0) {
        idDest = sql_->scalar(QStringLiteral("SELECT IdDest FROM DestCliente WHERE Destinaz = ? AND CodCli = ? ORDER BY IdDest LIMIT 1"),
                              {v[Destinaz], v[CliCodice]});
        if (idDest.isNull()) {
            sql_->exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz, DestInd, DestCAP, DestLoc, DestProv, CodCli) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {idCli, v[Destinaz], v[DestInd], v[DestCAP], v[DestLoc], v[DestProv], v[CliCodice]});
            idDest = db_.lastInsertId();
        }
    }

    // The sub-agent, with a rate of 0 at the principal.
    QVariantList stored = v;
    if (hasText(v[CodSubAge])) {
        QVariant idAgente = sql_->scalar(QStringLiteral("SELECT IdAgente FROM SubRivova WHERE CodSubAgente = ?"), {v[CodSubAge]});
        if (idAgente.isNull()) {
            sql_->exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES (?, ?)"), {v[CodSubAge], v[SubAgente]});
            idAgente = db_.lastInsertId();
        }
        if (sql_->scalar(QStringLiteral("SELECT PrgRiga FROM SubRivova_Ditte WHERE IdMand = ? AND (CodSubAgente = ? OR IdAgente = ?) LIMIT 1"),
                         {idMand, v[CodSubAge], idAgente})
                .isNull())
            sql_->exec(QStringLiteral("INSERT INTO SubRivova_Ditte (CodSubAgente, IdAgente, IdMand, ProvDitta, ProvDittaVelina) "
                                      "VALUES (?, ?, ?, 0, 0)"),
                       {v[CodSubAge], idAgente, idMand});
    } else {
        stored[CodSubAge] = QVariant();   // the agent's own order
    }

    // The payment term and the financial discount, by their texts.
    if (hasText(v[Pagamento]) && sql_->scalar(QStringLiteral("SELECT IdTpScad FROM TipoScadenze WHERE Scadenza = ?"), {v[Pagamento]}).isNull())
        sql_->exec(QStringLiteral("INSERT INTO TipoScadenze (Scadenza) VALUES (?)"), {v[Pagamento]});
    if (hasText(v[D_SCFin])
        && sql_->scalar(QStringLiteral("SELECT IdScontoFin FROM ScontiFinanziari WHERE D_ScontoFin = ?"), {v[D_SCFin]}).isNull())
        sql_->exec(QStringLiteral("INSERT INTO ScontiFinanziari (D_ScontoFin, P_ScontoFin) VALUES (?, ?)"), {v[D_SCFin], v[P_SCFin]});

    // The order, by principal, date and number.
    const QVariant codOrd = sql_->scalar(QStringLiteral("SELECT CodOrd FROM TestaOrdine WHERE IdMand = ? AND DataOrd = ? AND NOrd_Ditta = ? "
                                                        "ORDER BY CodOrd LIMIT 1"),
                                         {idMand, v[DataOrd], v[NOrd_Ditta]});
    const QVariantList common = valuesOf(stored, headerFields());
    if (codOrd.isNull()) {
        const qint64 key = orders::takeNextOrderKey(db_);
        sql_->exec(QStringLiteral("INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, IdDest, DataCons, DataTrasm, ") + names(headerFields())
                       + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ") + marks(headerFields().size()) + QLatin1Char(')'),
                   QVariantList{key, v[DataOrd], idMand, idCli, idDest, v[DataCons], v[DataTrasm]} + common);
        return;
    }
    // A date "--" leaves the order's date as it is.
    sql_->exec(QStringLiteral("UPDATE TestaOrdine SET DataCons = coalesce(?, DataCons), DataTrasm = coalesce(?, DataTrasm), ")
                   + assignments(headerFields()) + QStringLiteral(" WHERE CodOrd = ?"),
               QVariantList{v[DataCons], v[DataTrasm]} + common + QVariantList{codOrd});
}

QString OrderRecordWriter::line(const QVariantList& v)
{
    using namespace line;
    const QVariant idMand = sql_->scalar(QStringLiteral("SELECT Idmand FROM Mandante WHERE CodDitta = ?"), {v[CodDitta]});
    if (idMand.isNull())
        return QStringLiteral("la ditta %1 non è presente: riga non importata.").arg(v[CodDitta].toString());
    const QString key = orderKey(v[CodDitta], v[DataOrd], v[NOrd_Ditta]) + QLatin1Char('\x1f') + keyText(v[CodArt]) + QLatin1Char('\x1f')
        + QString::number(v[UniRiga].toLongLong());
    const QVariantList values = valuesOf(v, lineFields()) + QVariantList{idMand};
    if (const auto known = knownLines_.constFind(key); known != knownLines_.constEnd()) {
        sql_->exec(QStringLiteral("UPDATE RigheOrdine SET ") + assignments(lineFields()) + QStringLiteral(", IdMand = ? WHERE PrgRiga = ?"),
                   values + QVariantList{known.value()});
        return {};
    }
    const QVariant codOrd = sql_->scalar(QStringLiteral("SELECT CodOrd FROM TestaOrdine WHERE IdMand = ? AND DataOrd = ? AND NOrd_Ditta = ? "
                                                        "ORDER BY CodOrd LIMIT 1"),
                                         {idMand, v[DataOrd], v[NOrd_Ditta]});
    if (codOrd.isNull())
        return QStringLiteral("l'ordine n° %1 del %2 della ditta %3 non è presente: riga non importata.")
            .arg(v[NOrd_Ditta].toString(), core::fmt::date(QDate::fromString(v[DataOrd].toString(), Qt::ISODate)),
                 v[CodDitta].toString());
    sql_->exec(QStringLiteral("INSERT INTO RigheOrdine (") + names(lineFields()) + QStringLiteral(", IdMand, CodOrd) VALUES (")
                   + marks(lineFields().size() + 2) + QLatin1Char(')'),
               values + QVariantList{codOrd});
    return {};
}

} // namespace exchange
