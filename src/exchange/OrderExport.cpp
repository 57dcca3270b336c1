#include "exchange/OrderExport.h"

#include "core/WholeFile.h"
#include "db/Database.h"
#include "db/ErrorText.h"
#include "db/Errors.h"
#include "exchange/OrderExchangeLayout.h"
#include "exchange/RecordsWriter.h"
#include "masterdata/OrderValues.h"
#include "orders/OrderHeader.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <stdexcept>
#include <system_error>

namespace exchange {

namespace {

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// The period and the choice, as a condition on TestaOrdine with its values.
ExportQuery choiceCondition(const ExportChoice& choice)
{
    ExportQuery q;
    q.sql = QStringLiteral(" WHERE TestaOrdine.DataOrd BETWEEN ? AND ? ");
    q.params = {isoDate(choice.start), isoDate(choice.end)};
    if (choice.wholePeriod) {
        q.sql += QStringLiteral("AND EXISTS (SELECT 1 FROM RigheOrdine AS U WHERE U.CodOrd = TestaOrdine.CodOrd AND U.UniRiga <> 0) ");
    } else {
        // The keys go in as one JSON array, however many were chosen.
        QJsonArray keys;
        for (qint64 k : choice.keys)
            keys.append(k);
        q.sql += QStringLiteral("AND TestaOrdine.CodOrd IN (SELECT value FROM json_each(?)) ");
        q.params << QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact));
    }
    return q;
}

// The file and the system's cause of its failure (a full disk, a file-size limit...), for error.log.
[[noreturn]] void writeFailed(const core::WholeFile& file)
{
    if (file.errorNumber() != 0)
        throw std::system_error(file.errorNumber(), std::generic_category(), file.path().toStdString());
    throw std::system_error(std::make_error_code(std::errc::io_error), QString(file.path() + QStringLiteral(": ") + file.errorString()).toStdString());
}

// Writes one file of the pair under its temporary name, to the disk.
void writeFile(core::WholeFile& file, const QString& root, const std::vector<ExchangeColumn>& columns, db::Database& db,
               const ExportQuery& query, int& rows, const std::function<void(int, int)>& progress, int before, int total)
{
    if (!file.open())
        writeFailed(file);
    rows = writeRecords(file.device(), root, columns, db, query.sql, query.params, [&](int n) {
        if (progress)
            progress(before + n, total);
    });
    if (!file.finish())
        writeFailed(file);
}

// The two files are read from one state of the database: a read transaction, which takes no write lock
// and so never holds up the other edition while the files are written.
class ReadSnapshot {
public:
    explicit ReadSnapshot(db::Database& db) : db_(db), own_(db.transactionDepth() == 0)
    {
        if (own_)
            db_.exec(QStringLiteral("BEGIN DEFERRED"));
    }
    ~ReadSnapshot()
    {
        if (!own_)
            return;
        try {
            db_.exec(QStringLiteral("COMMIT"));
        } catch (const db::Error&) {
            // Nothing was written: ending the read is all that matters.
            try {
                db_.exec(QStringLiteral("ROLLBACK"));
            } catch (const db::Error&) {
            }
        }
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    db::Database& db_;
    bool own_;
};

// The joins that decide which orders are written; the other joins find one row or none.
QString headerJoins()
{
    return QStringLiteral("INNER JOIN Cliente AS C ON TestaOrdine.IdCli = C.IdCliente "
                          "INNER JOIN Mandante AS M ON TestaOrdine.IdMand = M.Idmand ");
}

// How many records each file gets, for the progress: counted over the deciding joins only, without
// reading or sorting the records.
int headerCount(db::Database& db, const ExportChoice& choice)
{
    const ExportQuery where = choiceCondition(choice);
    return db.scalar(QStringLiteral("SELECT count(*) FROM TestaOrdine ") + headerJoins() + where.sql, where.params).toInt();
}

// The condition of the lines: of the chosen orders; of the whole period, those with a non-zero UniRiga.
ExportQuery lineCondition(const ExportChoice& choice)
{
    ExportQuery where = choiceCondition(choice);
    if (choice.wholePeriod)
        where.sql += QStringLiteral("AND R.UniRiga <> 0 ");
    return where;
}

int lineCount(db::Database& db, const ExportChoice& choice)
{
    const ExportQuery where = lineCondition(choice);
    return db.scalar(QStringLiteral("SELECT count(*) FROM RigheOrdine AS R INNER JOIN TestaOrdine ON R.CodOrd = TestaOrdine.CodOrd ")
                         + headerJoins() + where.sql,
                     where.params)
        .toInt();
}

} // namespace

std::vector<ExportListRow> exportList(db::Database& db, const QDate& start, const QDate& end)
{
    std::vector<ExportListRow> list;
    db.forEach(QStringLiteral("SELECT TestaOrdine.CodOrd, TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, Mandante.RagioneSociale, "
                              "Cliente.RagioneSociale, TestaOrdine.DataCons, TestaOrdine.FlagPreventivo, SUM(")
                   + masterdata::nettoRigaOrdineSql()
                   + QStringLiteral(") FROM ((TestaOrdine INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand) "
                                    "INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente) "
                                    "INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                                    "WHERE RigheOrdine.UniRiga <> 0 AND TestaOrdine.DataOrd BETWEEN ? AND ? "
                                    "GROUP BY TestaOrdine.CodOrd ORDER BY TestaOrdine.CodOrd, TestaOrdine.IdMand, TestaOrdine.IdCli"),
               {isoDate(start), isoDate(end)}, [&list](const db::Statement& s) {
                   ExportListRow row;
                   row.codOrd = s.value(0).toLongLong();
                   row.nOrdDitta = s.value(1);
                   row.dataOrd = orders::orderDate(s.value(2));
                   row.ditta = s.value(3).toString();
                   row.cliente = s.value(4).toString();
                   row.dataCons = orders::orderDate(s.value(5));
                   row.flagPreventivo = s.value(6).toString();
                   row.totOrdine = core::Money::fromDb(s.value(7));
                   list.push_back(row);
                   return true;
               });
    return list;
}

ExportQuery headerQuery(const ExportChoice& choice)
{
    const ExportQuery where = choiceCondition(choice);
    ExportQuery q;
    q.sql = QStringLiteral(
                "SELECT TestaOrdine.IdMand, M.RagioneSociale, M.CodDitta, M.Indirizzo, M.Cap, M.\"Località\", M.Prov, M.Naz, "
                "M.Tel, M.Cell, M.Fax, M.PartitaIVA, M.CodFiscale, M.EMail, "
                "TestaOrdine.IdCli, C.CodCli, C.RagioneSociale, C.Indirizzo, C.Cap, C.\"Località\", C.Prov, C.Naz, C.Tel, C.Cell, "
                "C.Fax, C.PartitaIVA, C.CodiceFiscale, C.EMail, C.Zona, C.IdTipoCliente, T.DesTipoCliente, "
                "TestaOrdine.IdDest, D.Destinaz, D.DestInd, D.DestCAP, D.DestLoc, D.DestProv, "
                "TestaOrdine.CodOrd, TestaOrdine.DataOrd, TestaOrdine.DataCons, TestaOrdine.ScontoCli, TestaOrdine.Annotazioni, "
                "TestaOrdine.FlagPreventivo, TestaOrdine.NOrd_Ditta, TestaOrdine.DataTrasm, TestaOrdine.FlagInviato, "
                "TestaOrdine.Pagamento, TestaOrdine.CodSubAge, S.SubAgente, TestaOrdine.RifOrdDitta, TestaOrdine.DocAllegato, "
                "TestaOrdine.Sc1Cli, TestaOrdine.Sc2Cli, TestaOrdine.Sc3Cli, TestaOrdine.Ind_Omaggio, TestaOrdine.D_SCFin, "
                "TestaOrdine.P_SCFin, C.Banca, C.AgBanca, C.IBANCli, C.BIC, TestaOrdine.Note_Piede, TestaOrdine.Flg_Contab, "
                "TestaOrdine.IdTrasp, TestaOrdine.Trasporto, TestaOrdine.CostoTrasporto, TestaOrdine.CostoTrasportoIvato "
                "FROM TestaOrdine ")
        + headerJoins()
        + QStringLiteral(
                "LEFT JOIN TipoCliente AS T ON C.IdTipoCliente = T.IdTipoCliente "
                "LEFT JOIN DestCliente AS D ON TestaOrdine.IdDest = D.IdDest "
                "LEFT JOIN SubRivova AS S ON TestaOrdine.CodSubAge = S.CodSubAgente")
        + where.sql + QStringLiteral("ORDER BY TestaOrdine.CodOrd");
    q.params = where.params;
    return q;
}

ExportQuery lineQuery(const ExportChoice& choice)
{
    const ExportQuery where = lineCondition(choice);
    ExportQuery q;
    // The agent's code is the one of the installation's agent row; "--" when there is none yet.
    q.sql = QStringLiteral(
                "SELECT (SELECT CodAgente FROM Rivova ORDER BY IdAgente LIMIT 1), R.CodOrd, R.PrgRiga, R.CodArt, R.Qta, R.Sc1, "
                "R.Sc2, R.Sc3, R.Sc4, R.UnMis, R.PrzUn, R.TotArt, R.AliIVA, R.TotArtIvato, R.PrzListino, R.PrzOfferta, "
                "R.FlagOfferta, R.ScontoProv, R.DiffProvv, R.TotProvv, R.ProvvDitta, R.IdMand, R.FlagPeso, R.PesoProdotto, "
                "R.TGColore, R.Nota_Art, R.FlagSC, R.ProvvAge, R.TotProvvAge, R.Stagione, R.QtaEvasa, R.FlagConf, R.TotArtE, "
                "A.DesArticolo, "
                "CASE WHEN trim(coalesce(R.TGColore, '')) <> '' THEN coalesce(A.DesArticolo, '') || '-' || R.TGColore "
                "ELSE A.DesArticolo END, "
                "TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, M.CodDitta, R.AccisaArt, R.TotAccisaArt, R.TotAccisaArtIvato, "
                "R.UniRiga, R.TotProvvE, R.TotProvvEAge "
                "FROM RigheOrdine AS R INNER JOIN TestaOrdine ON R.CodOrd = TestaOrdine.CodOrd ")
        + headerJoins()
        + QStringLiteral(
                // The line's article: of its season, else of another season of the principal; none when deleted.
                "LEFT JOIN Articoli AS A ON A.IdArticolo = coalesce((SELECT IdArticolo FROM Articoli WHERE IdMand = R.IdMand "
                "AND CodiceArticolo = R.CodArt AND Stagione = R.Stagione), (SELECT min(IdArticolo) FROM Articoli "
                "WHERE IdMand = R.IdMand AND CodiceArticolo = R.CodArt))")
        + where.sql + QStringLiteral("ORDER BY R.CodOrd, R.PrgRiga");
    q.params = where.params;
    return q;
}

ExportResult exportOrders(db::Database& db, const QString& folder, const ExportChoice& choice,
                          const std::function<void(int, int)>& progress)
{
    ExportResult result;
    const QDir dir(folder);
    const QString headerPath = dir.filePath(headerFileName());
    const QString linePath = dir.filePath(lineFileName());
    core::WholeFile headers(headerPath);
    core::WholeFile lines(linePath);
    try {
        // Both files are written in full before either takes its name.
        const ExportQuery headerSql = headerQuery(choice);
        const ExportQuery lineSql = lineQuery(choice);
        const ReadSnapshot snapshot(db);
        const int total = progress ? headerCount(db, choice) + lineCount(db, choice) : 0;
        writeFile(headers, headerRootName(), headerColumns(), db, headerSql, result.headers, progress, 0, total);
        writeFile(lines, lineRootName(), lineColumns(), db, lineSql, result.lines, progress, result.headers, total);
        // The old pair stays as it was unless both new files take their names.
        QString why;
        if (!core::replaceTogether({&headers, &lines}, &why))
            throw std::runtime_error(why.toStdString());
        result.ok = true;
    } catch (const std::exception& e) {
        result.technical = db::describeError(e).technical;
        if (result.technical.isEmpty())
            result.technical = QString::fromLocal8Bit(e.what());
        for (const core::WholeFile* file : {&headers, &lines}) {
            if (const core::WriteResult written = file->result(); !written) {
                result.error = written.message();
                break;
            }
        }
    }
    return result;
}

} // namespace exchange
