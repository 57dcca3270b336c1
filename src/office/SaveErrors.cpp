/*
 * Picks the user's message for a refused save: the error's own text when too long, a fixed retry
 * sentence when busy, else the caller's sentence plus a log note.
 */
#include "office/SaveErrors.h"

#include "db/Errors.h"

namespace office {

QString saveErrorMessage(const db::Error& error, const QString& otherwise)
{
    if (dynamic_cast<const db::TextTooLongError*>(&error))
        return error.message();
    if (dynamic_cast<const db::BusyError*>(&error))
        return QStringLiteral("L'archivio è in uso da un altro programma: riprovare tra qualche istante.");
    return otherwise + QStringLiteral("\r\nIl dettaglio dell'errore è stato registrato in error.log.");
}

} // namespace office
