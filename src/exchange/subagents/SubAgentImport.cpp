/*
 * Imports sub-agents' orders from two files of a folder, headers into CA_TestaOrdine and lines
 * into CA_RigheOrdine, and reports what was written. readSubAgentFiles reads both files whole into
 * memory, headers then lines. importSubAgentFile walks one file's records in batches, each in its
 * own transaction, handing every record to ImportoRecordSubAgente, which converts the values,
 * checks the key and inserts only rows whose key is absent. A line is refused when its header is
 * missing, so headers go first; a busy database ends the call with nextRecord set for resuming.
 */
#include "exchange/subagents/SubAgentImport.h"

#include "db/Database.h"
#include "db/ErrorText.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Statement.h"
#include "exchange/ExchangeValues.h"
#include "exchange/OrderExchangeLayout.h"
#include "exchange/RefusedRecords.h"
#include "masterdata/ImportValues.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <optional>

namespace exchange::subagents {

namespace {

const QString kImported = QStringLiteral("Dati inseriti con successo.............!");
const QString kSaveError = QStringLiteral("Errore durante aggiornamento..... Riprovare .....!");

QString tableOf(int kind)
{
    // Any kind other than kHeaderKind is treated as the lines table.
    return kind == kHeaderKind ? QStringLiteral("CA_TestaOrdine") : QStringLiteral("CA_RigheOrdine");
}

const QStringList& fieldsOf(int kind)
{
    return kind == kHeaderKind ? subAgentHeaderFields() : subAgentLineFields();
}

// The key fields lead each table: CodAgente, CodOrd and, for a line, PrgRiga.
int keyCount(int kind)
{
    return kind == kHeaderKind ? 2 : 3;
}

bool isText(const db::FieldDef& def)
{
    return def.type == db::FieldType::Text || def.type == db::FieldType::Memo;
}

QString fileLabel(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

const QStringList& subAgentHeaderFields()
{
    static const QStringList fields{
        QStringLiteral("CodAgente"), QStringLiteral("CodOrd"),       QStringLiteral("DataOrd"),        QStringLiteral("IdMand"),
        QStringLiteral("IdCli"),     QStringLiteral("DataCons"),     QStringLiteral("ScontoCli"),      QStringLiteral("Annotazioni"),
        QStringLiteral("FlagPreventivo"), QStringLiteral("NOrd_Ditta"), QStringLiteral("Cliente"),     QStringLiteral("CliInd"),
        QStringLiteral("CliCap"),    QStringLiteral("CliLoc"),       QStringLiteral("CliProv"),        QStringLiteral("CliNaz"),
        QStringLiteral("CliTel"),    QStringLiteral("CliCell"),      QStringLiteral("CliFax"),         QStringLiteral("CliPIva"),
        QStringLiteral("CliCFis"),   QStringLiteral("CliMail"),      QStringLiteral("IdTipoCliente"),  QStringLiteral("CliZona"),
        QStringLiteral("CliTipologia"), QStringLiteral("Agente"),    QStringLiteral("Ditta"),          QStringLiteral("DittaInd"),
        QStringLiteral("DittaCap"),  QStringLiteral("DittaLoc"),     QStringLiteral("DittaProv"),      QStringLiteral("DittaNaz"),
        QStringLiteral("DittaTel"),  QStringLiteral("DittaCell"),    QStringLiteral("DittaFax"),       QStringLiteral("DittaPIva"),
        QStringLiteral("DittaCFis"), QStringLiteral("DittaMail")};
    return fields;
}

const QStringList& subAgentLineFields()
{
    static const QStringList fields{
        QStringLiteral("CodAgente"),   QStringLiteral("CodOrd"),      QStringLiteral("PrgRiga"),    QStringLiteral("CodArt"),
        QStringLiteral("Qta"),         QStringLiteral("Sc1"),         QStringLiteral("Sc2"),        QStringLiteral("Sc3"),
        QStringLiteral("Sc4"),         QStringLiteral("UnMis"),       QStringLiteral("PrzUn"),      QStringLiteral("TotArt"),
        QStringLiteral("AliIva"),      QStringLiteral("TotArtIvato"), QStringLiteral("PrzListino"), QStringLiteral("PrzOfferta"),
        QStringLiteral("FlagOfferta"), QStringLiteral("ScontoProv"),  QStringLiteral("DiffProvv"),  QStringLiteral("TotProvv"),
        QStringLiteral("ProvvDitta"),  QStringLiteral("IdMand"),      QStringLiteral("DesArticolo"), QStringLiteral("TGColore"),
        QStringLiteral("TGDesArticolo"), QStringLiteral("FlagSC"),    QStringLiteral("PesoProdotto"), QStringLiteral("FlagPeso")};
    return fields;
}

// Built once per SubAgentRecords, so the field definitions and the two queries are not rebuilt for
// each record.
struct SubAgentRecords::Fields {
    std::vector<db::FieldDef> defs;
    QString exists;   // SELECT of the key
    QString header;   // a line's header, by CodAgente and CodOrd
};

SubAgentRecords::SubAgentRecords(db::Database& db, int kind) : db_(db), kind_(kind), fields_(std::make_unique<Fields>())
{
    const QString table = tableOf(kind);
    fields_->defs = masterdata::importFieldDefs(db, table, fieldsOf(kind));
    fields_->exists = kind == kHeaderKind
                          ? QStringLiteral("SELECT 1 FROM CA_TestaOrdine WHERE CodAgente = ? AND CodOrd = ? LIMIT 1")
                          : QStringLiteral("SELECT 1 FROM CA_RigheOrdine WHERE CodAgente = ? AND CodOrd = ? AND PrgRiga = ? LIMIT 1");
    // A line is accepted only when this finds the header with the same CodAgente and CodOrd.
    fields_->header = QStringLiteral("SELECT 1 FROM CA_TestaOrdine WHERE CodAgente = ? AND CodOrd = ? LIMIT 1");
}

SubAgentRecords::~SubAgentRecords() = default;

RecordOutcome SubAgentRecords::ImportoRecordSubAgente(const QStringList& values)
{
    RecordOutcome outcome;
    const std::vector<db::FieldDef>& defs = fields_->defs;
    // More values than fields means the record does not match the table, so the whole file stops
    // rather than this record alone.
    if (values.size() > qsizetype(defs.size())) {
        outcome.result = -1;
        outcome.stopsFile = true;
        outcome.problem = QStringLiteral("il record ha %1 valori, ma la tabella %2 ha %3 campi.").arg(values.size()).arg(tableOf(kind_)).arg(defs.size());
        return outcome;
    }
    // Value i goes into field i; the fields after the last value stay empty.
    QVariantList stored;
    QString textProblem;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const db::FieldDef& def = defs[size_t(i)];
        // A value that isNone accepts becomes an empty text for a text or memo field; for other
        // types it is converted as written.
        const QString text = isText(def) && isNone(values[i]) ? QString() : values[i];
        QString problem;
        const std::optional<QVariant> value = masterdata::importValue(def, text, problem);
        if (value) {
            stored << *value;
            continue;
        }
        // An unconvertible non-text value stops the file; a text that fails only refuses this
        // record.
        if (!isText(def)) {
            outcome.result = -1;
            outcome.stopsFile = true;
            outcome.problem = problem;
            return outcome;
        }
        // A text too long for its field: the database would refuse the row.
        if (textProblem.isEmpty())
            textProblem = problem;
        stored << QVariant();
    }
    if (!textProblem.isEmpty()) {
        outcome.result = -1;
        outcome.problem = textProblem;
        return outcome;
    }
    // Each key field needs a non-empty value: a header record with the single value A1 fails at k
    // = 1, and the message names defs[1], CodOrd.
    for (int k = 0; k < keyCount(kind_); ++k) {
        if (k >= stored.size() || stored[k].isNull() || stored[k].toString().isEmpty()) {
            outcome.result = -1;
            outcome.problem = QStringLiteral("manca il valore del campo %1.").arg(defs[size_t(k)].name);
            return outcome;
        }
    }
    const QVariantList key = stored.mid(0, keyCount(kind_));
    if (!db_.query(fields_->exists, key).isEmpty())
        return outcome;   // already there: never changed
    // stored.mid(0, 2) is the CodAgente and CodOrd of the line.
    if (kind_ == kLineKind && db_.query(fields_->header, stored.mid(0, 2)).isEmpty()) {
        outcome.result = -1;
        outcome.problem = QStringLiteral("l'ordine %1 del subagente %2 non è stato importato.").arg(stored[1].toString(), stored[0].toString());
        return outcome;
    }
    // Only the columns that got a value are named, so fields after the last value take the table's
    // defaults.
    QStringList columns;
    for (qsizetype i = 0; i < stored.size(); ++i)
        columns << db::quoteIdentifier(defs[size_t(i)].name);
    const QStringList marks(stored.size(), QStringLiteral("?"));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tableOf(kind_), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    db::Transaction transaction(db_);
    // The savepoint lets a failed insert be undone alone, keeping the earlier records of the
    // batch's transaction.
    db::Savepoint record(db_);
    try {
        db_.exec(insert, stored);
        record.release();
        outcome.result = 1;
    } catch (const db::BusyError&) {
        // A busy database is passed up so importSubAgentFile can drop the whole batch and retry
        // it.
        throw;
    } catch (const db::Error& e) {
        // Any other database error refuses only this record, keeping both the readable and the
        // technical text.
        record.rollback();
        const db::ErrorText text = db::describeError(e);
        outcome.result = -1;
        outcome.problem = text.message;
        outcome.technical = text.technical;
    }
    transaction.commit();
    return outcome;
}

SubAgentFiles readSubAgentFiles(const QString& folder, const masterdata::RecordsReadLimits& limits, const std::function<void(int records)>& progress)
{
    SubAgentFiles files;
    files.headers.path = QDir(folder).filePath(headerFileName());
    files.lines.path = QDir(folder).filePath(lineFileName());
    // read counts across both files: with 600 headers, progress(1000) comes at the 400th line.
    int read = 0;
    for (SubAgentFile* file : {&files.headers, &files.lines}) {
        masterdata::RecordsCursor cursor(file->path, limits);
        QStringList values;
        while (cursor.next(values)) {
            file->records.append(values);
            if (progress && ++read % 1000 == 0)
                progress(read);
        }
        // An unreadable headers file returns before the lines file is opened; unreadable then
        // marks the result.
        if (!cursor.error().isEmpty()) {
            files.unreadable = QStringLiteral("Il file %1 non si può leggere: %2").arg(fileLabel(file->path), cursor.error());
            return files;
        }
        // The count is set only after a full read, and importSubAgentFile walks exactly that many
        // records.
        file->count = cursor.number();
    }
    return files;
}

SubAgentFileReport unreadableSubAgentFiles(const QString& folder, const QString& reason)
{
    SubAgentFileReport report;
    const QString nothing = QStringLiteral("Nessun dato è stato importato.");
    report.log << QStringLiteral("Tabella : ") + QDir::toNativeSeparators(QDir(folder).filePath(headerFileName()))
               << QStringLiteral("Tabella : ") + QDir::toNativeSeparators(QDir(folder).filePath(lineFileName()))
               << QStringLiteral("---------------------") << QStringLiteral(" ") << reason << nothing;
    report.failure = reason + QStringLiteral("\r\n") + nothing;
    return report;
}

namespace {

// The records of one batch: written in one transaction, reported once it is committed.
struct Batch {
    SubAgentFileReport report;
    // The 1-based number of the last record handed to applyRecord in this batch.
    int next = 0;
};

void applyRecord(SubAgentRecords& records, const QStringList& values, int number, int kind, const SubAgentImportOptions& options, Batch& batch)
{
    const RecordOutcome outcome = records.ImportoRecordSubAgente(values);
    SubAgentFileReport& r = batch.report;
    const bool notSaved = outcome.result < 0;
    // With detailedRecords 100, records 1 to 100 are logged with values and result, record 101
    // gets this note, and from then on only records not saved appear.
    if (number == options.detailedRecords + 1)
        r.log << QStringLiteral("(dal record no. %1 il registro riporta solo i record non importati.)").arg(number);
    if (number <= options.detailedRecords || notSaved)
        r.log << values.join(QLatin1Char(','));
    // Checked first: a stopping outcome also has result -1, but it ends the file and is not
    // counted among the refused.
    if (outcome.stopsFile) {
        r.stoppedAt = number;
        r.stopReason = outcome.problem;
        r.log << QStringLiteral("Record non importato: ") + outcome.problem;
    } else if (outcome.result == 1) {
        ++r.imported;
        if (number <= options.detailedRecords)
            r.log << kImported;
    } else if (notSaved) {
        r.refused.push_back(number);
        r.log << kSaveError + QLatin1Char(' ') + outcome.problem;
        // A header not saved goes to error.log, also one that its values refused.
        if (kind == kHeaderKind)
            r.technical << QStringLiteral("CA_TestaOrdine, record no. %1: ").arg(number)
                    + (outcome.technical.isEmpty() ? outcome.problem : outcome.technical);
    } else {
        ++r.skipped;
    }
    if (number <= options.detailedRecords || notSaved)
        r.log << QStringLiteral("=======(Record no. :%1)").arg(number);
}

void merge(SubAgentFileReport& into, const SubAgentFileReport& batch)
{
    into.log << batch.log;
    into.technical << batch.technical;
    into.imported += batch.imported;
    into.skipped += batch.skipped;
    into.refused.insert(into.refused.end(), batch.refused.begin(), batch.refused.end());
    // The loop in importSubAgentFile ends once stoppedAt is set, so no later batch overwrites
    // these two.
    into.stoppedAt = batch.stoppedAt;
    into.stopReason = batch.stopReason;
}

void finish(SubAgentFileReport& report, const QString& name)
{
    const QString done = QStringLiteral("Record importati: %1, già presenti: %2.").arg(report.imported).arg(report.skipped);
    report.log << QStringLiteral(" ") << QStringLiteral(" ");
    QStringList problems;
    if (report.stoppedAt > 0)
        problems << QStringLiteral("Lettura del file %1 interrotta al record no. %2: %3").arg(name).arg(report.stoppedAt).arg(report.stopReason);
    if (!report.refused.empty())
        problems << refusedRecordsLine(name, report.refused);
    // failure is set only when the file stopped or some records were refused.
    if (problems.isEmpty()) {
        report.log << QStringLiteral("Importazione Completata con Successo.") << done;
        return;
    }
    report.log << QStringLiteral("Importazione completata con errori.") << done << problems;
    report.failure = QStringLiteral("Importazione del file %1 completata con errori.\r\n").arg(name) + done + QStringLiteral("\r\n")
                     + problems.join(QStringLiteral("\r\n"));
}

} // namespace

SubAgentFileReport importSubAgentFile(db::Database& db, const SubAgentFile& file, int kind, const SubAgentImportOptions& options)
{
    SubAgentFileReport report;
    // The counts of earlier calls are copied into the report's SubAgentCounts part, so a resumed
    // import keeps adding to them.
    static_cast<SubAgentCounts&>(report) = options.before;
    const QString name = fileLabel(file.path);
    // A resumed import does not repeat the heading the first call already logged.
    if (!options.continuing)
        report.log << QStringLiteral("Tabella : ") + QDir::toNativeSeparators(file.path) << QStringLiteral("---------------------");
    // firstRecord is the number of records already done; clamped, -5 becomes 0 and a value past
    // the end becomes count, which imports nothing.
    int next = std::clamp(options.firstRecord, 0, file.count);
    report.nextRecord = next;
    try {
        SubAgentRecords records(db, kind);
        RecordStore::Reader reader(file.records);
        // The reader is placed past the records already done, so numbering goes on from next + 1.
        reader.skip(next);
        QElapsedTimer clock;
        QStringList values;
        // Each pass is one batch in one transaction, kept open while clock.elapsed() is under
        // maxLockMilliseconds; the do-while handles at least one record even when that limit is 0.
        while (next < file.count && report.stoppedAt == 0) {
            clock.start();
            Batch batch;
            batch.next = next;
            try {
                db::Transaction transaction(db);
                do {
                    reader.next(values);
                    ++batch.next;
                    applyRecord(records, values, batch.next, kind, options, batch);
                } while (batch.next < file.count && batch.report.stoppedAt == 0 && clock.elapsed() < options.maxLockMilliseconds);
                transaction.commit();
            } catch (const db::BusyError& e) {
                // Nothing of this batch was written: a retry starts again with its first record.
                report.busy = true;
                // report holds only merged batches, and nextRecord still points at this batch's
                // first record.
                report.technical << db::describeError(e).technical;
                return report;
            }
            // Counts and log are merged only after the commit, so the report never shows records
            // that were rolled back.
            merge(report, batch.report);
            next = batch.next;
            report.nextRecord = next;
            if (options.progress)
                options.progress(next, file.count);
        }
    } catch (const db::Error& e) {
        // Any other database error, from building SubAgentRecords, a lookup or a commit, ends the
        // file with the counts of the committed batches.
        const db::ErrorText text = db::describeError(e);
        if (!text.technical.isEmpty())
            report.technical << text.technical;
        const QString where = QStringLiteral("Importazione del file %1 interrotta: %2").arg(name, text.message);
        const QString done = QStringLiteral("Record importati: %1, già presenti: %2.").arg(report.imported).arg(report.skipped);
        report.log << QStringLiteral(" ") << where << done;
        report.failure = where + QStringLiteral("\r\n") + done;
        return report;
    }
    // Reached when every record was handled or a record stopped the file.
    finish(report, name);
    return report;
}

} // namespace exchange::subagents
