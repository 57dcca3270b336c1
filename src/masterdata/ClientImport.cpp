/*
 * Imports the exchange files of clients and places through one loop, importFile, which differs per
 * table only by the RecordWriter its factory builds. The file is read whole first. Its records
 * then go to the writer in batches: each batch runs in one transaction and each record under its
 * own savepoint, so a refused record is undone alone, while a busy database abandons only the
 * current batch. A FileReport gathers what was written; its nextRecord and counts, passed back
 * through ImportOptions, let a retry go on where the run stopped.
 */
#include "masterdata/ClientImport.h"

#include "db/Database.h"
#include "db/ErrorText.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "masterdata/ImportValues.h"
#include "masterdata/RecordsReader.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <functional>
#include <optional>

namespace masterdata::clientimport {

namespace {

const QString kImported = QStringLiteral("Dati inseriti con successo.............!");
const QString kSaveError = QStringLiteral("Errore durante aggiornamento..... Riprovare .....!");
const QString kNothingWritten = QStringLiteral("Nessun dato del file è stato importato.");

// The fields of Cliente at positions 0 to 32 of a client record; position 33 carries the description of
// the client type.
const QStringList& clientFields()
{
    static const QStringList fields{
        QStringLiteral("RagioneSociale"), QStringLiteral("Indirizzo"),    QStringLiteral("Cap"),
        QStringLiteral("Località"),       QStringLiteral("Prov"),         QStringLiteral("Naz"),
        QStringLiteral("Tel"),            QStringLiteral("Cell"),         QStringLiteral("Fax"),
        QStringLiteral("Corriere"),       QStringLiteral("PartitaIVA"),   QStringLiteral("CodiceFiscale"),
        QStringLiteral("EMail"),          QStringLiteral("Note"),         QStringLiteral("CodProvvigione"),
        QStringLiteral("InConsegna"),     QStringLiteral("CapConsegna"),  QStringLiteral("LocConsegna"),
        QStringLiteral("ProvConsegna"),   QStringLiteral("IdTipoCliente"), QStringLiteral("Contatto"),
        QStringLiteral("Banca"),          QStringLiteral("AgBanca"),      QStringLiteral("IBANCli"),
        QStringLiteral("ScontoCliente"),  QStringLiteral("Zona"),         QStringLiteral("Freq_visite"),
        QStringLiteral("UltimaVisita"),   QStringLiteral("ProxVisita"),   QStringLiteral("GGChiusura"),
        QStringLiteral("Destinaz"),       QStringLiteral("CodCli"),       QStringLiteral("CodAge")};
    return fields;
}
constexpr int kClientTypeId = 19;
constexpr int kClientCode = 31;
constexpr int kClientTypeDescription = 33;
// A client record holds 32 to 34 values. With 32 the record reaches up to the code at 31. With 33,
// position 32 is converted but no type is looked up. With 34, the description at 33 replaces the
// type id at 19.
constexpr int kFewestClientValues = kClientCode + 1;
constexpr int kMostClientValues = kClientTypeDescription + 1;

// The fields of DestCliente at positions 0 to 6 of a place record.
const QStringList& placeFields()
{
    static const QStringList fields{QStringLiteral("IdCliente"), QStringLiteral("Destinaz"), QStringLiteral("DestInd"),
                                    QStringLiteral("DestCAP"),   QStringLiteral("DestLoc"),  QStringLiteral("DestProv"),
                                    QStringLiteral("CodCli")};
    return fields;
}
// A place record always has 7 values; the name at 1 and the client code at 6 together find the
// local place.
constexpr int kPlaceName = 1;
constexpr int kPlaceClientCode = 6;
constexpr int kPlaceValues = 7;

// The exchange writer's text for an empty text or date.
const QString kEmptyMark = QStringLiteral("--");

// Converts values[i] for defs[i] for every i from `from` up to `to` (excluded), appending them to `stored`;
// "" when all fit.
QString convertAll(const std::vector<db::FieldDef>& defs, const QStringList& values, int from, int to, QVariantList& stored)
{
    QString problem;
    for (int i = from; i < to; ++i) {
        // Stops at the first value importValue refuses and returns the reason it put in `problem`.
        // `stored` then holds only the values before it, and both writers return without writing.
        const std::optional<QVariant> value = importValue(defs[size_t(i)], values[i], problem);
        if (!value)
            return problem;
        stored << *value;
    }
    return {};
}

// Updates the row `id` of `table` (key field `keyField`) or, when `id` is null, inserts a new row.
void writeRow(db::Database& db, const QString& table, const QString& keyField, const QVariant& id,
              const std::vector<db::FieldDef>& defs, const QVariantList& values)
{
    // Column i is defs[i], so `values` must follow defs from its start. A 32-value client record
    // gives fewer values than defs, and only that many columns are written.
    QStringList columns;
    for (int i = 0; i < values.size(); ++i)
        columns << db::quoteIdentifier(defs[size_t(i)].name);
    if (id.isNull()) {
        const QStringList marks(values.size(), QStringLiteral("?"));
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                values);
        return;
    }
    // For columns a, b, c the join gives a = ?, b = ?, c = ? (names quoted), with the key's value
    // appended as the last parameter.
    db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, columns.join(QStringLiteral(" = ?, ")), keyField),
            values + QVariantList{id});
}

QVariant clientWithCode(db::Database& db, const QString& code)
{
    // When several clients share the code, the lowest IdCliente is taken. A null result means no
    // client has it, and writeRow turns that into an insert.
    return db.scalar(QStringLiteral("SELECT IdCliente FROM Cliente WHERE CodCli = ? ORDER BY IdCliente LIMIT 1"), {code});
}

// Checks and writes one record; returns why it does not fit, or "" when it was written. A refusal of
// the database comes as db::Error.
using RecordWriter = std::function<QString(const QStringList& values)>;

RecordWriter clientWriter(db::Database& db)
{
    // Field definitions are read once per file, when importFile builds the writer, and the lambda
    // keeps them. typeLength is the size of DesTipoCliente and limits a type description.
    auto defs = importFieldDefs(db, QStringLiteral("Cliente"), clientFields());
    const int typeLength = importFieldDefs(db, QStringLiteral("TipoCliente"), {QStringLiteral("DesTipoCliente")}).front().size;
    return [&db, defs = std::move(defs), typeLength](const QStringList& values) -> QString {
        const int count = int(values.size());
        if (count < kFewestClientValues || count > kMostClientValues)
            return QStringLiteral("il record ha %1 valori invece di %2.").arg(count).arg(kMostClientValues);
        QVariantList stored;
        // At most the first 33 positions are converted; the description at 33 has no Cliente field
        // and is handled below.
        if (QString problem = convertAll(defs, values, 0, std::min(count, kClientTypeDescription), stored); !problem.isEmpty())
            return problem;
        const QString code = values[kClientCode];
        if (code.isEmpty())
            return QStringLiteral("manca il codice del cliente (CodCli).");
        // Only a 34-value record replaces the converted IdTipoCliente; with fewer values the id is
        // stored as the file carried it.
        if (count > kClientTypeDescription) {
            const QString type = values[kClientTypeDescription];
            if (type.size() > typeLength)
                return QStringLiteral("il tipo cliente ammette al massimo %1 caratteri, il valore ne ha %2.").arg(typeLength).arg(type.size());
            // A client without type is written "--" (or left empty): it stays without type here.
            stored[kClientTypeId] = type.isEmpty() || type == kEmptyMark ? QVariant() : QVariant(IdTipoClienteDaDescrizione(db, type));
        }
        // The client is updated when its code is found locally and inserted otherwise, so
        // importing the same file again updates rather than duplicates.
        writeRow(db, QStringLiteral("Cliente"), QStringLiteral("IdCliente"), clientWithCode(db, code), defs, stored);
        return {};
    };
}

RecordWriter placeWriter(db::Database& db)
{
    auto defs = importFieldDefs(db, QStringLiteral("DestCliente"), placeFields());
    return [&db, defs = std::move(defs)](const QStringList& values) -> QString {
        if (values.size() != kPlaceValues)
            return QStringLiteral("il record ha %1 valori invece di %2.").arg(values.size()).arg(kPlaceValues);
        // The sender's client key is not read: the place takes the key of our client with its code, or 0.
        const QVariant client = clientWithCode(db, values[kPlaceClientCode]);
        // The local client key fills position 0, so convertAll starts at 1 and `stored` stays
        // aligned with defs. A place whose client code is unknown here gets 0.
        QVariantList stored{client.isNull() ? qlonglong(0) : client.toLongLong()};
        if (QString problem = convertAll(defs, values, 1, kPlaceValues, stored); !problem.isEmpty())
            return problem;
        // A place is matched by the client code and name that the file carries. The lowest IdDest
        // wins, and when none is found the place is inserted.
        const QVariant place = db.scalar(QStringLiteral("SELECT IdDest FROM DestCliente WHERE CodCli = ? AND Destinaz = ? ORDER BY IdDest LIMIT 1"),
                                         {values[kPlaceClientCode], values[kPlaceName]});
        writeRow(db, QStringLiteral("DestCliente"), QStringLiteral("IdDest"), place, defs, stored);
        return {};
    };
}

QString refusedList(const std::vector<int>& numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

void nothingWritten(FileReport& report, const QString& path, const QString& reason)
{
    // Zeroes the counts and sets `failure`, so the caller sees the file as not imported. Both
    // callers reach this only when nothing was written or refused.
    report.imported = 0;
    report.refused.clear();
    report.log << QStringLiteral(" ") << reason << kNothingWritten;
    report.failure = QStringLiteral("Il file %1 non è stato importato:\r\n%2\r\n%3").arg(QFileInfo(path).fileName(), reason, kNothingWritten);
}

// The file stopped at the record `report.nextRecord` (from 0) with `reason`; the records before it stay.
void stopped(FileReport& report, const QString& path, const QString& reason)
{
    // With nothing written or refused yet, the stop is reported as a file that imported nothing.
    if (report.imported == 0 && report.refused.empty()) {
        nothingWritten(report, path, QStringLiteral("Errore durante il salvataggio: ") + reason);
        return;
    }
    // nextRecord counts from 0 and the log from 1: a stop with nextRecord 40 reads "record no.
    // 41".
    const QString where = QStringLiteral("Importazione interrotta al record no. %1: %2").arg(report.nextRecord + 1).arg(reason);
    const QString done = QStringLiteral("Record importati: %1.").arg(report.imported);
    report.log << QStringLiteral(" ") << where << done;
    report.failure = QStringLiteral("Il file %1 non è stato importato interamente:\r\n%2\r\n%3").arg(QFileInfo(path).fileName(), where, done);
}

// Writes one record under a savepoint of its own (inside the batch's transaction); its log lines and
// outcome go into `batch`. A busy database comes out as db::BusyError.
void writeRecord(db::Database& db, const RecordWriter& write, const QStringList& values, int number, FileReport& batch)
{
    // Each record is logged first as its values joined by commas, then with its outcome and a
    // closing line holding its number.
    batch.log << values.join(QLatin1Char(','));
    // The savepoint lets a refused or failed record be undone alone, while the batch's other
    // records stay in the transaction.
    db::Savepoint record(db);
    QString problem;
    try {
        problem = write(values);
        if (problem.isEmpty()) {
            batch.log << kImported;
            ++batch.imported;
        } else {
            batch.log << QStringLiteral("Record non importato: ") + problem;
        }
    } catch (const db::BusyError&) {
        throw;
    } catch (const db::Error& e) {
        const db::ErrorText text = db::describeError(e);
        problem = text.message;
        batch.log << kSaveError << text.message;
        if (!text.technical.isEmpty())
            batch.technical << QStringLiteral("Record no. %1: ").arg(number) + text.technical;
    }
    // A refusal by the writer and a database error both roll the savepoint back and add the
    // record's number to refused.
    if (problem.isEmpty()) {
        record.release();
    } else {
        record.rollback();
        batch.refused.push_back(number);
    }
    batch.log << QStringLiteral("=======(Record no. :%1)").arg(number);
}

FileReport importFile(db::Database& db, const QString& path, const std::function<RecordWriter(db::Database&)>& makeWriter,
                      const ImportOptions& options)
{
    FileReport report;
    // A retry starts from the counts of the runs before it, so the totals and refused numbers
    // cover the whole file.
    static_cast<ImportCounts&>(report) = options.before;
    if (!options.continuing)
        report.log << QStringLiteral("Tabella : ") + QDir::toNativeSeparators(path) << QStringLiteral("---------------------");
    // The file is read whole before any write, so an unreadable file writes nothing.
    const RecordsFile file = readRecordsFile(path);
    if (!file.ok()) {
        const QString reason = QStringLiteral("Impossibile leggere il file: ") + file.error;
        // A retry's file read again: what the runs before it wrote stays.
        report.nextRecord = options.firstRecord;
        if (report.imported == 0 && report.refused.empty())
            nothingWritten(report, path, reason);
        else
            stopped(report, path, reason);
        return report;
    }
    const int total = int(file.records.size());
    // Clamped into 0..total, so a firstRecord past the end writes nothing and goes straight to the
    // summary.
    report.nextRecord = std::clamp(options.firstRecord, 0, total);
    try {
        // Building the writer reads the field definitions; a failure there reaches the outer catch
        // and stops the file before its first record.
        const RecordWriter write = makeWriter(db);
        QElapsedTimer clock;
        while (report.nextRecord < total) {
            // Records are written in batches that hold the write lock for a short while, so that another
            // program waiting for the database never waits as long as its busy timeout.
            clock.start();
            // The batch collects its own log, counts and refusals and merges them into report only
            // after the commit, so a batch abandoned as busy leaves the report as it was.
            FileReport batch;
            int end = report.nextRecord;
            try {
                db::Transaction transaction(db);
                // The do-while writes at least one record per batch, even when maxLockMilliseconds
                // is 0. With 500 ms and records taking 200 ms each, the check reads 200, 400 and
                // then 600, so a batch holds three records.
                do {
                    writeRecord(db, write, file.records[size_t(end)], end + 1, batch);
                    ++end;
                } while (end < total && clock.elapsed() < options.maxLockMilliseconds);
                transaction.commit();
            } catch (const db::BusyError& e) {
                // Nothing of this batch was written: a retry starts again with its first record.
                report.busy = true;
                report.technical << db::describeError(e).technical;
                // report.nextRecord still names the batch's first record, where a retry begins.
                return report;
            }
            report.log << batch.log;
            report.technical << batch.technical;
            report.imported += batch.imported;
            report.refused.insert(report.refused.end(), batch.refused.begin(), batch.refused.end());
            report.nextRecord = end;
            if (options.progress)
                options.progress(end, total);
        }
    } catch (const db::Error& e) {
        const db::ErrorText text = db::describeError(e);
        if (!text.technical.isEmpty())
            report.technical << text.technical;
        stopped(report, path, text.message);
        return report;
    }
    report.log << QStringLiteral(" ") << QStringLiteral(" ");
    if (report.refused.empty())
        report.log << QStringLiteral("Importazione Completata con Successo.") << QStringLiteral("Record importati: %1.").arg(report.imported);
    else
        report.log << QStringLiteral("Importazione completata con errori: record importati %1, non importati %2 (record no. %3).")
                          .arg(report.imported)
                          .arg(report.refused.size())
                          .arg(refusedList(report.refused));
    return report;
}

} // namespace

QString clientsFileName()
{
    return QStringLiteral("Qry_Exp_Cli.xml");
}

QString placesFileName()
{
    return QStringLiteral("Qry_Exp_Dest.xml");
}

QString checkFolder(const QString& folder)
{
    if (folder.isEmpty())
        return QStringLiteral("Indicare una cartella :");
    for (const QString& name : {clientsFileName(), placesFileName()})
        if (!QFileInfo(QDir(folder).filePath(name)).isFile())
            return QStringLiteral("Il file %1 Non Esiste!").arg(name);
    return {};
}

FileReport importClients(db::Database& db, const QString& path, const ImportOptions& options)
{
    return importFile(db, path, clientWriter, options);
}

FileReport importPlaces(db::Database& db, const QString& path, const ImportOptions& options)
{
    return importFile(db, path, placeWriter, options);
}

qint64 IdTipoClienteDaDescrizione(db::Database& db, const QString& description)
{
    // Returns the lowest IdTipoCliente whose description equals the trimmed text. When none does,
    // a type row holding only that description is inserted and its new key is returned.
    const QString wanted = description.trimmed();
    const QVariant found = db.scalar(QStringLiteral("SELECT IdTipoCliente FROM TipoCliente WHERE DesTipoCliente = ? ORDER BY IdTipoCliente LIMIT 1"), {wanted});
    if (!found.isNull())
        return found.toLongLong();
    db.exec(QStringLiteral("INSERT INTO TipoCliente (DesTipoCliente) VALUES (?)"), {wanted});
    return db.lastInsertId();
}

} // namespace masterdata::clientimport
