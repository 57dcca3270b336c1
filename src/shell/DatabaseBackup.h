#pragma once
// The backup of the database into a folder chosen by the user, under the database's own file name.
// The copy is taken through the live connection (consistent while the program runs), written to a
// temporary file in the destination and put in place of an older backup only when complete, so a
// failed copy never spoils the previous one. A destination that is the live database itself, however
// its folder is spelt, is refused.

#include <QtCore/QString>
#include <functional>

namespace db {
class Database;
}

namespace shell {

struct BackupResult {
    enum class Outcome { Done, NoFolder, SameAsLive, Failed };
    Outcome outcome = Outcome::Failed;
    QString target;   // the backup file
    QString error;    // the cause, when it failed
};

// `progress` receives 0..100.
BackupResult backupDatabase(db::Database& live, const QString& folder, const std::function<void(int percent)>& progress = {});

} // namespace shell
