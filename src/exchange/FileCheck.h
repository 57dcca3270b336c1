#pragma once
// The check of one file of the order exchange before anything is written: each record read, checked
// against its fields and kept (RecordStore.h). The XML is read on a thread of its own and handed over in
// chunks, so that reading the file and checking its values go on at once; the caller may run the checks
// of several files at once too (OrderImport.cpp checks the pair side by side).

#include "exchange/OrderImportValues.h"
#include "exchange/RecordStore.h"
#include "masterdata/RecordsReader.h"

#include <QtCore/QString>
#include <atomic>
#include <functional>
#include <map>

namespace exchange {

struct FileCheck {
    int records = 0;
    std::map<int, QString> refused;   // number from 1 -> reason
    RecordStore store;                // every record as read, and the values of those that fit
    QString unreadable;               // why the file cannot be read ("Il file ... non si può leggere: ..."); "" when it reads
};

// Reads the file at `path` and checks each of its records with `check`; `checked` is told of each record
// with its number (from 1), in order, and `done` counts them. Stops early once `stop` is set (another file
// of the pair cannot be read), and sets it when this file cannot be read.
FileCheck checkFile(const QString& path, const masterdata::RecordsReadLimits& limits,
                    const std::function<CheckedRecord(const QStringList&)>& check,
                    const std::function<void(int, const CheckedRecord&)>& checked, std::atomic<int>& done, std::atomic<bool>& stop);

} // namespace exchange
