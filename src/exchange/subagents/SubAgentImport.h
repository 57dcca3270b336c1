#pragma once
// The import of the orders that sub-agents send from their own installations (TImportSubRivova): the
// pair "Qry_Testa.xml" (one "Records" per order, the 38 values of CA_TestaOrdine in field order) and
// "Qry_Righe.xml" (one per line, the 28 values of CA_RigheOrdine), read with the exchange reader by
// position. A row already there (same key) is never changed: importing a pair twice adds nothing the
// second time.
//
// Values: "--" and empty are an empty text in every text field (one-letter flags included); numbers
// and dates as the exchange files write them (masterdata/ImportValues.h), a date "--" being no date; a
// record with fewer values leaves the later fields empty.
//
// Both files are read first: a file that cannot be read writes nothing of the pair and is named. Then
// each file is written in batches, each in one transaction that holds the write lock for a short while
// only, each record under a savepoint of its own:
//   - a record whose key is missing, whose text is longer than its field or that the database refuses
//     is not saved (its number in the log) and the next record goes on;
//   - a record with more values than the table has fields, or with a number or a date that does not
//     read, ends the reading of that file there: the records before it stay, the next file goes on.
// When another program holds the database longer than the busy timeout the file stops before the batch
// it could not write; a retry goes on from there.

#include "exchange/RecordStore.h"
#include "masterdata/RecordsReader.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Database;
}

namespace exchange::subagents {

// The kinds of ImportoRecordSubAgente: a header into CA_TestaOrdine, a line into CA_RigheOrdine.
enum SubAgentKind : int { kHeaderKind = 2, kLineKind = 3 };

// The fields of each table in the order of the values of its file.
const QStringList& subAgentHeaderFields();   // 38, CodAgente ... DittaMail
const QStringList& subAgentLineFields();     // 28, CodAgente ... FlagPeso

// What became of one record.
struct RecordOutcome {
    int result = 0;          // 1 saved, -1 not saved, 0 skipped (its key is already there)
    QString problem;         // why it was not saved, or why the file stops here (Italian)
    bool stopsFile = false;  // too many values, or a value that does not convert: the file ends here
    QString technical;       // the database's own text of a refusal, for error.log
};

// Applies value lists to one table; reads the table's field definitions once.
class SubAgentRecords {
public:
    SubAgentRecords(db::Database& db, int kind);
    ~SubAgentRecords();

    // One record: skipped when its key is there, else inserted with value i in field i. A refusal of
    // the database is undone and gives -1 (inside the caller's transaction when one runs); a database
    // busy in another program comes out as db::BusyError.
    RecordOutcome ImportoRecordSubAgente(const QStringList& values);

private:
    struct Fields;
    db::Database& db_;
    int kind_;
    std::unique_ptr<Fields> fields_;
};

// The two files of a folder, read and kept for the writing.
struct SubAgentFile {
    QString path;
    int count = 0;           // records
    RecordStore records;
};
struct SubAgentFiles {
    SubAgentFile headers;
    SubAgentFile lines;
    QString unreadable;      // the file that could not be read, with why (Italian); "" when both read
};

// Reads both files of `folder` (checkImportFolder has found them); `progress` hears the records read.
SubAgentFiles readSubAgentFiles(const QString& folder, const masterdata::RecordsReadLimits& limits,
                                const std::function<void(int records)>& progress = {});

// What the import of a file wrote, found and refused. A retry counts on from what the run it goes on from had.
struct SubAgentCounts {
    int imported = 0;
    int skipped = 0;                 // already there
    std::vector<int> refused;        // numbers (from 1) of the records not saved
};

struct SubAgentImportOptions {
    int firstRecord = 0;             // the record (from 0) a retry starts with
    bool continuing = false;         // a retry: the log goes on without the file's heading
    SubAgentCounts before{};         // a retry: what the runs before it wrote, found and refused (the report's)
    int maxLockMilliseconds = 500;   // a batch ends once it has held the write lock this long
    int detailedRecords = 2000;      // the values of the first records are logged; later only those not saved
    std::function<void(int done, int total)> progress;
};

// The counts are those of the whole import of the file, the runs before a retry with it.
struct SubAgentFileReport : SubAgentCounts {
    QStringList log;                 // the lines of the import log
    QString failure;                 // what the user is told when not every record was imported; "" otherwise
    int stoppedAt = 0;               // the number of the record that ended the file; 0 when it was read to the end
    QString stopReason;              // why it ended there (Italian)
    bool busy = false;               // another program held the database: ask to retry from nextRecord
    int nextRecord = 0;
    QStringList technical;           // the database's own texts of header refusals, for error.log
};

SubAgentFileReport importSubAgentFile(db::Database& db, const SubAgentFile& file, int kind, const SubAgentImportOptions& options = {});

// The log of a pair that could not be read: the file and why, and that nothing was imported.
SubAgentFileReport unreadableSubAgentFiles(const QString& folder, const QString& reason);

} // namespace exchange::subagents
