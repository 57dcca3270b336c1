#include "exchange/OrderImport.h"

#include "db/Database.h"
#include "db/DeferredOrderTotals.h"
#include "db/ErrorText.h"
#include "db/Errors.h"
#include "db/Statement.h"
#include "db/TransactionState.h"
#include "exchange/FileCheck.h"
#include "exchange/OrderExchangeLayout.h"
#include "exchange/OrderImportValues.h"
#include "exchange/OrderImportWriter.h"
#include "exchange/OrderLineMatcher.h"
#include "exchange/RecordStore.h"
#include "exchange/RefusedRecords.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <future>
#include <map>

namespace exchange {

namespace {

const QString kImported = QStringLiteral("Dati inseriti con successo.............!");
const QString kSaveError = QStringLiteral("Errore durante aggiornamento..... Riprovare .....!");
const QString kNothingWritten = QStringLiteral("Nessun dato è stato importato.");

// What the check of the two files found.
struct CheckedFiles {
    int headers = 0;
    int lines = 0;
    std::map<int, QString> refusedHeaders;   // number from 1 -> reason
    std::map<int, QString> refusedLines;
    std::vector<int> lineHeader;             // per line: the index (from 0) of its header in the file, or -1
    std::vector<int> laterHeader;            // per line: the smallest header index of that line and the lines after it
    std::vector<bool> lastOfOrder;           // per line: no line of its order comes after it
    QString unreadable;                      // the file that cannot be read, with why; "" when both read
    RecordStore headerValues;
    RecordStore lineValues;
};

QString fileLabel(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Both files are read once and checked, each on a thread of its own, while the caller is told how far
// they got; their values are kept for the writing.
CheckedFiles checkFiles(const QString& headerPath, const QString& linePath, const OrderRecordChecker& checker,
                        const OrderImportOptions& options)
{
    std::atomic<int> headersDone{0};
    std::atomic<int> linesDone{0};
    // The header file is always read to its end, so that it is the one named when both cannot be read;
    // the line file stops early once the header file cannot be read.
    std::atomic<bool> headersUnreadable{false};
    std::atomic<bool> linesStop{false};
    QHash<QString, int> headerOfOrder;   // written by the header thread only
    std::vector<QString> lineOrder;      // written by the line thread only: the order key of each line, "" when refused
    std::future<FileCheck> headerCheck = std::async(std::launch::async, [&] {
        FileCheck file = checkFile(
            headerPath, options.limits, [&](const QStringList& values) { return checker.header(values); },
            [&](int number, const CheckedRecord& r) {
                if (r.problem.isEmpty())
                    headerOfOrder.insert(OrderRecordWriter::orderKey(r.values[head::DittaCodice], r.values[head::DataOrd], r.values[head::NOrd_Ditta]),
                                         number - 1);
            },
            headersDone, headersUnreadable);
        if (!file.unreadable.isEmpty())
            linesStop = true;
        return file;
    });
    std::future<FileCheck> lineCheck = std::async(std::launch::async, [&] {
        return checkFile(
            linePath, options.limits, [&](const QStringList& values) { return checker.line(values); },
            [&](int, const CheckedRecord& r) {
                lineOrder.push_back(r.problem.isEmpty()
                                        ? OrderRecordWriter::orderKey(r.values[line::CodDitta], r.values[line::DataOrd], r.values[line::NOrd_Ditta])
                                        : QString());
            },
            linesDone, linesStop);
    });
    using namespace std::chrono_literals;
    while (lineCheck.wait_for(50ms) != std::future_status::ready || headerCheck.wait_for(0ms) != std::future_status::ready) {
        if (options.progress)
            options.progress(headersDone.load(std::memory_order_relaxed) + linesDone.load(std::memory_order_relaxed), 0);
    }
    FileCheck headers = headerCheck.get();
    FileCheck lines = lineCheck.get();

    CheckedFiles checked;
    // The header file is named first when both cannot be read.
    checked.unreadable = !headers.unreadable.isEmpty() ? headers.unreadable : lines.unreadable;
    if (!checked.unreadable.isEmpty())
        return checked;
    checked.headers = headers.records;
    checked.lines = lines.records;
    checked.refusedHeaders = std::move(headers.refused);
    checked.refusedLines = std::move(lines.refused);
    checked.headerValues = std::move(headers.store);
    checked.lineValues = std::move(lines.store);
    checked.lineHeader.reserve(lineOrder.size());
    for (const QString& key : lineOrder)
        checked.lineHeader.push_back(key.isEmpty() ? -1 : headerOfOrder.value(key, -1));
    checked.laterHeader.assign(checked.lineHeader.size() + 1, INT_MAX);
    checked.lastOfOrder.assign(lineOrder.size(), false);
    QSet<QString> later;
    for (size_t i = checked.lineHeader.size(); i-- > 0;) {
        const int h = checked.lineHeader[i] < 0 ? INT_MAX : checked.lineHeader[i];
        checked.laterHeader[i] = std::min(h, checked.laterHeader[i + 1]);
        if (!lineOrder[i].isEmpty() && !later.contains(lineOrder[i])) {
            checked.lastOfOrder[i] = true;
            later.insert(lineOrder[i]);
        }
    }
    return checked;
}

// The writing of the checked files: the values kept by the check, from where the run starts, both files side by side.
class Run {
public:
    Run(db::Database& db, const QString& headerPath, const QString& linePath, const CheckedFiles& checked,
        const OrderImportOptions& options, OrderImportReport& report, OrderLineMatcher& matches)
        : db_(db), checked_(checked), options_(options), report_(report), matches_(matches),
          headers_(checked.headerValues), lines_(checked.lineValues), headerName_(fileLabel(headerPath)),
          lineName_(fileLabel(linePath)), savepoint_(db.handle(), QStringLiteral("SAVEPOINT import_record")),
          rollbackTo_(db.handle(), QStringLiteral("ROLLBACK TO import_record")), release_(db.handle(), QStringLiteral("RELEASE import_record"))
    {
    }

    // Stops early when the database is busy (report.busy set).
    void write()
    {
        int h = std::clamp(options_.firstHeader, 0, checked_.headers);
        int l = std::clamp(options_.firstLine, 0, checked_.lines);
        headers_.skip(h);
        lines_.skip(l);
        report_.nextHeader = h;
        report_.nextLine = l;
        const int total = checked_.headers + checked_.lines;
        OrderRecordWriter writer(db_, matches_);
        QElapsedTimer clock;
        while (h < checked_.headers || l < checked_.lines) {
            clock.start();
            Batch batch;
            try {
                db::Transaction transaction(db_);
                db::DeferredOrderTotals totals(db_);
                writer.newTransaction(&totals);
                do {
                    // A line goes after the header it belongs to; a header with lines of its own ahead goes first.
                    if (l < checked_.lines && (h >= checked_.headers || checked_.lineHeader[size_t(l)] < h))
                        writeLine(writer, l++, batch);
                    else
                        writeHeader(writer, h++, batch);
                } while ((h < checked_.headers || l < checked_.lines)
                         && (clock.elapsed() < options_.maxLockMilliseconds || checked_.laterHeader[size_t(l)] < h));
                totals.finish();
                transaction.commit();
            } catch (const db::BusyError& e) {
                // Nothing of this batch was written: a retry starts again with its first record.
                matches_.rollback();
                report_.busy = true;
                report_.technical << db::describeError(e).technical;
                return;
            } catch (...) {
                matches_.rollback();
                throw;
            }
            matches_.commit();
            report_.log << batch.log;
            report_.technical << batch.technical;
            report_.headersImported += batch.headers;
            report_.linesImported += batch.lines;
            report_.linesAdded += batch.linesAdded;
            report_.linesUpdated += batch.linesUpdated;
            report_.refusedHeaders.insert(report_.refusedHeaders.end(), batch.refusedHeaders.begin(), batch.refusedHeaders.end());
            report_.refusedLines.insert(report_.refusedLines.end(), batch.refusedLines.begin(), batch.refusedLines.end());
            report_.nextHeader = h;
            report_.nextLine = l;
            if (options_.progress)
                options_.progress(h + l, total);
        }
    }

private:
    struct Batch {
        QStringList log;
        QStringList technical;
        int headers = 0;
        int lines = 0;
        int linesAdded = 0;
        int linesUpdated = 0;
        std::vector<int> refusedHeaders;
        std::vector<int> refusedLines;
    };

    // The savepoint statements are prepared once: every header runs two of them.
    static void run(db::Statement& statement)
    {
        statement.reset();
        while (statement.step()) {
        }
        statement.reset();
    }

    bool detailed(int number, bool refused) const { return refused || number <= options_.detailedRecords; }

    // Runs `write` under a savepoint of its own; "" when it wrote, else why not (its changes undone).
    QString underSavepoint(const std::function<QString()>& write, int number, const QString& name, Batch& batch)
    {
        run(savepoint_);
        QString problem;
        try {
            problem = write();
        } catch (const db::BusyError&) {
            throw;
        } catch (const db::Error& e) {
            problem = problemOf(e, number, name, batch);
        }
        if (!problem.isEmpty())
            run(rollbackTo_);
        run(release_);
        return problem;
    }

    // Runs `write`, which writes one statement at most: when it fails the database undoes that statement
    // alone, and the transaction goes on.
    OrderRecordWriter::LineResult alone(const std::function<OrderRecordWriter::LineResult()>& write, int number, const QString& name,
                                        Batch& batch)
    {
        try {
            return write();
        } catch (const db::BusyError&) {
            throw;
        } catch (const db::Error& e) {
            // A failure that ended the whole transaction ends the run: nothing of this batch stays.
            if (!db::inTransaction(db_))
                throw;
            return {problemOf(e, number, name, batch)};
        }
    }

    static QString problemOf(const db::Error& e, int number, const QString& name, Batch& batch)
    {
        const db::ErrorText text = db::describeError(e);
        if (!text.technical.isEmpty())
            batch.technical << QStringLiteral("%1, record no. %2: ").arg(name).arg(number) + text.technical;
        return kSaveError + QLatin1Char(' ') + text.message;
    }

    void logRecord(Batch& batch, const RecordStore::Reader& store, const QString& outcome, int number, const QString& name, bool refused)
    {
        if (number == options_.detailedRecords + 1)
            batch.log << QStringLiteral("(%1: dal record no. %2 il registro riporta solo i record non importati.)").arg(name).arg(number);
        if (!detailed(number, refused))
            return;
        batch.log << store.lastTexts().join(QLatin1Char(','));
        if (!outcome.isEmpty())
            batch.log << outcome;
        batch.log << QStringLiteral("=======(%1, Record no. :%2)").arg(name).arg(number);
    }

    void writeHeader(OrderRecordWriter& writer, int index, Batch& batch)
    {
        const int number = index + 1;
        headers_.next(values_);
        QString problem;
        if (const auto refused = checked_.refusedHeaders.find(number); refused != checked_.refusedHeaders.end())
            problem = refused->second;
        else
            problem = underSavepoint([&]() -> QString { return writer.header(values_); }, number, headerName_, batch);
        if (problem.isEmpty()) {
            ++batch.headers;
        } else {
            // A header not saved, whatever refused it: the log line of a failed save, and error.log.
            batch.refusedHeaders.push_back(number);
            if (!problem.startsWith(kSaveError)) {
                batch.technical << QStringLiteral("%1, record no. %2: ").arg(headerName_).arg(number) + problem;
                problem = kSaveError + QLatin1Char(' ') + problem;
            }
        }
        logRecord(batch, headers_, problem.isEmpty() ? kImported : problem, number, headerName_, !problem.isEmpty());
    }

    void writeLine(OrderRecordWriter& writer, int index, Batch& batch)
    {
        const int number = index + 1;
        lines_.next(values_);
        OrderRecordWriter::LineResult result;
        if (const auto refused = checked_.refusedLines.find(number); refused != checked_.refusedLines.end())
            result.problem = refused->second;
        else
            result = alone([&] { return writer.line(values_, checked_.lastOfOrder[size_t(index)]); }, number, lineName_, batch);
        const QString& problem = result.problem;
        if (problem.isEmpty()) {
            ++batch.lines;
            batch.linesAdded += result.written == OrderRecordWriter::LineWritten::Added;
            batch.linesUpdated += result.written == OrderRecordWriter::LineWritten::Updated;
        } else {
            batch.refusedLines.push_back(number);
        }
        // Lines report no result when written.
        logRecord(batch, lines_, problem.isEmpty() ? QString() : QStringLiteral("Riga non importata: ") + problem, number, lineName_,
                  !problem.isEmpty());
    }

    db::Database& db_;
    const CheckedFiles& checked_;
    const OrderImportOptions& options_;
    OrderImportReport& report_;
    OrderLineMatcher& matches_;
    RecordStore::Reader headers_;
    RecordStore::Reader lines_;
    QVariantList values_;   // the values of the record being written
    QString headerName_;
    QString lineName_;
    db::Statement savepoint_;
    db::Statement rollbackTo_;
    db::Statement release_;
};

// A setting of the connection for the time the import writes, put back after it.
class ConnectionSetting {
public:
    ConnectionSetting(db::Database& db, const QString& pragma, const QString& value)
        : db_(db), pragma_(QStringLiteral("PRAGMA ") + pragma), before_(db.scalar(pragma_))
    {
        db_.scalar(pragma_ + QStringLiteral(" = ") + value);
    }
    ~ConnectionSetting()
    {
        try {
            db_.scalar(pragma_ + QStringLiteral(" = ") + QString::number(before_.toLongLong()));
        } catch (const db::Error&) {
            // A setting of the connection only: the import's outcome stands.
        }
    }
    ConnectionSetting(const ConnectionSetting&) = delete;
    ConnectionSetting& operator=(const ConnectionSetting&) = delete;

private:
    db::Database& db_;
    QString pragma_;
    QVariant before_;
};

// What was written: "Ordini importati: 2, righe importate: 5 (aggiunte: 1, aggiornate: 1, invariate: 3)."
QString importedCounts(const OrderImportReport& report)
{
    return QStringLiteral("Ordini importati: %1, righe importate: %2 (aggiunte: %3, aggiornate: %4, invariate: %5).")
        .arg(report.headersImported)
        .arg(report.linesImported)
        .arg(report.linesAdded)
        .arg(report.linesUpdated)
        .arg(report.linesImported - report.linesAdded - report.linesUpdated);
}

void nothingWritten(OrderImportReport& report, const QString& reason)
{
    report.log << QStringLiteral(" ") << reason << kNothingWritten;
    report.failure = reason + QStringLiteral("\r\n") + kNothingWritten;
}

// The run stopped for `reason`, after what it and the runs before it wrote.
void interrupted(OrderImportReport& report, const QString& reason)
{
    const QString where = QStringLiteral("Importazione interrotta: %1").arg(reason);
    const QString done = importedCounts(report);
    report.log << QStringLiteral(" ") << where << done;
    report.failure = where + QStringLiteral("\r\n") + done;
}

} // namespace

QString checkImportFolder(const QString& folder)
{
    if (folder.isEmpty())
        return QStringLiteral("Indicare una cartella :");
    for (const QString& name : {headerFileName(), lineFileName()})
        if (!QFileInfo(QDir(folder).filePath(name)).isFile())
            return QStringLiteral("Il file %1 Non Esiste!").arg(name);
    return {};
}

masterdata::RecordsReadLimits orderFileLimits()
{
    masterdata::RecordsReadLimits limits;
    limits.maxFileBytes = qint64(1024) * 1024 * 1024;   // a year of lines is some 250 MB
    limits.maxRecords = 2000000;
    limits.maxValueLength = kMaxTextLength;   // every value the export writes
    limits.maxValuesPerRecord = 200;
    return limits;
}

OrderImportReport importOrders(db::Database& db, const QString& folder, const OrderImportOptions& options)
{
    OrderImportReport report;
    static_cast<OrderImportCounts&>(report) = options.before;
    report.lineMatches = options.lineMatches ? options.lineMatches : std::make_shared<OrderLineMatcher>();
    const QString headerPath = QDir(folder).filePath(headerFileName());
    const QString linePath = QDir(folder).filePath(lineFileName());
    if (!options.continuing)
        report.log << QStringLiteral("Tabella : ") + QDir::toNativeSeparators(headerPath)
                   << QStringLiteral("Tabella : ") + QDir::toNativeSeparators(linePath) << QStringLiteral("---------------------");
    try {
        const OrderRecordChecker checker(db);
        const CheckedFiles checked = checkFiles(headerPath, linePath, checker, options);
        if (!checked.unreadable.isEmpty()) {
            // A retry's files read again: what the runs before it wrote stays.
            if (options.continuing)
                interrupted(report, checked.unreadable);
            else
                nothingWritten(report, checked.unreadable);
            return report;
        }
        // The undo records of the savepoints kept in memory: a header's savepoint touches more pages than
        // SQLite keeps in memory by default, and once they went to a temporary file every later record of
        // the batch wrote its pages there too. A batch holds the undo of one record at a time.
        const ConnectionSetting undoInMemory(db, QStringLiteral("temp_store"), QStringLiteral("2"));
        // The file read through the page cache, not through the map of the file: every page of a large
        // base that the lookups and the index updates reach would stay mapped in the program's memory to
        // the end of the run (some hundreds of MB on ten years of orders), where the cache keeps its size.
        const ConnectionSetting readThroughCache(db, QStringLiteral("mmap_size"), QStringLiteral("0"));
        Run(db, headerPath, linePath, checked, options, report, *report.lineMatches).write();
        if (report.busy)
            return report;
    } catch (const db::Error& e) {
        const db::ErrorText text = db::describeError(e);
        if (!text.technical.isEmpty())
            report.technical << text.technical;
        interrupted(report, text.message);
        return report;
    }
    report.log << QStringLiteral(" ") << QStringLiteral(" ");
    const QString done = importedCounts(report);
    if (report.refusedHeaders.empty() && report.refusedLines.empty()) {
        report.log << QStringLiteral("Importazione Completata con Successo.") << done;
        return report;
    }
    QStringList refused;
    if (!report.refusedHeaders.empty())
        refused << refusedRecordsLine(headerFileName(), report.refusedHeaders);
    if (!report.refusedLines.empty())
        refused << refusedRecordsLine(lineFileName(), report.refusedLines);
    report.log << QStringLiteral("Importazione completata con errori.") << done << refused;
    report.failure = QStringLiteral("Importazione completata con errori.\r\n") + done + QStringLiteral("\r\n") + refused.join(QStringLiteral("\r\n"));
    return report;
}

} // namespace exchange
