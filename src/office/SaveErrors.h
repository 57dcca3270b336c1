#pragma once
// What the user reads when the database refuses to save a record of the office windows: the real
// cause in Italian where there is one (a text too long, the database busy), otherwise the window's
// own sentence; the database's technical text goes to the error log only.

#include <QtCore/QString>

namespace db {
class Error;
}

namespace office {

QString saveErrorMessage(const db::Error& error, const QString& otherwise);

} // namespace office
