#pragma once
// The backup of the database into a folder chosen by the user, under the database's own file name.
// The copy is taken through the live connection (consistent while the program, or the other edition,
// goes on writing), written to a temporary file in the destination, readable by its owner only, and
// put in place of an older backup only when complete (its name then synced to the disk), so a failed
// copy never spoils the previous one and leaves nothing behind. A failure is said of the backup file. A
// destination that is the live database itself, however its folder is spelt, is refused.

#include <QtCore/QString>
#include <exception>
#include <functional>

namespace db {
class Database;
}

namespace shell {

struct BackupResult {
    enum class Outcome { Done, NoFolder, SameAsLive, Failed };
    Outcome outcome = Outcome::Failed;
    QString target;                 // the backup file
    QString error;                  // the cause in Italian, when it failed
    std::exception_ptr failure;     // the failure itself, for the error box and error.log
};

// `progress` receives 0..100.
BackupResult backupDatabase(db::Database& live, const QString& folder, const std::function<void(int percent)>& progress = {});

} // namespace shell
