#pragma once
// The import of the order exchange pair "Qry_Testa.xml" and "Qry_Righe.xml" that another installation
// wrote (TImportOrdini), record by record so that a year of orders (some 250 MB) is read with little
// memory: the file's text is never held whole, its records are kept compactly with their checked values
// (RecordStore.h) so that each file is read and converted once.
//
// Both files are read and checked first, side by side, each on threads of its own (FileCheck.h), while
// the caller's progress is told how far they got: a file that cannot be read (not XML, a DTD, too
// large) writes nothing of the pair and is named; a record that does not fit (a wrong number of values, a value that
// does not fit its field, a missing key) is refused with its number and the others go on. Then the
// records are written in batches, each in one transaction that holds the write lock for a short while
// only, an order's header with its lines in the same batch where the files keep them together (as
// this program writes them). When another program holds the database longer than the busy timeout the
// import stops before the batch it could not write; a retry goes on from there.

#include "masterdata/RecordsReader.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Database;
}

namespace exchange {

class OrderLineMatcher;

// The warning that stops a run before anything is read ("Indicare una cartella :", "Il file
// Qry_Testa.xml Non Esiste!", "Il file Qry_Righe.xml Non Esiste!"), or "" when both files are there.
QString checkImportFolder(const QString& folder);

// The bounds of a file of the order exchange: a year of orders and more (the client import's defaults
// would refuse it).
masterdata::RecordsReadLimits orderFileLimits();

// What an import wrote and refused. A retry counts on from what the run it goes on from had.
struct OrderImportCounts {
    int headersImported = 0;
    int linesImported = 0;         // line records written: added, updated or found as they were
    int linesAdded = 0;
    int linesUpdated = 0;
    std::vector<int> refusedHeaders;   // numbers (from 1) of the header records not written
    std::vector<int> refusedLines;     // numbers (from 1) of the line records not written (refused or skipped)
};

struct OrderImportOptions {
    masterdata::RecordsReadLimits limits = orderFileLimits();
    int firstHeader = 0;             // the header record (from 0) a retry starts with
    int firstLine = 0;               // the line record (from 0) a retry starts with
    bool continuing = false;         // a retry: the log goes on without the files' heading
    std::shared_ptr<OrderLineMatcher> lineMatches{};   // a retry: the lines matched so far (the report's)
    OrderImportCounts before{};      // a retry: what the runs before it wrote and refused (the report's)
    int maxLockMilliseconds = 500;   // a batch ends once it has held the write lock this long
    int detailedRecords = 2000;      // the values of the first records of each file are logged; later only refused ones
    // Told as the run goes on: records done and all (0 while the files are checked, their total unknown).
    std::function<void(int done, int total)> progress;
};

// The counts are those of the whole import, the runs before a retry with it.
struct OrderImportReport : OrderImportCounts {
    QStringList log;               // the lines of the import log
    QString failure;               // what the user is told when not every record was imported (Italian); "" otherwise
    bool busy = false;             // stopped because another program held the database: ask to retry
    int nextHeader = 0;            // where a retry starts
    int nextLine = 0;
    std::shared_ptr<OrderLineMatcher> lineMatches;   // what a retry goes on with
    QStringList technical;         // the database's own texts of what failed, for error.log
};

OrderImportReport importOrders(db::Database& db, const QString& folder, const OrderImportOptions& options = {});

} // namespace exchange
