/*
 * Reads and writes the four settings of the ParametriRicerca section through IniFile. Ids and
 * dates are parsed from trimmed text, and writing goes through the whole document so the rest of
 * the file stays as it was.
 */
#include "core/LastSearchFile.h"

#include "core/Format.h"
#include "core/IniFile.h"

namespace core {

namespace {

const QString kSection = QStringLiteral("ParametriRicerca");

QDate readDate(const IniFile& ini, const QString& key, const QDate& today)
{
    const QDate d = fmt::parseDate(ini.readString(kSection, key).trimmed());
    // Any text that does not parse to a valid date, including a missing key, falls back to the
    // caller's `today`.
    return d.isValid() ? d : today;
}

qint64 readId(const IniFile& ini, const QString& key)
{
    bool ok = false;
    const qint64 id = ini.readString(kSection, key).trimmed().toLongLong(&ok);
    // Text that is not a whole number, or a number of zero or below, gives 0: "-5" and "12a" both
    // read as 0.
    return ok && id > 0 ? id : 0;
}

} // namespace

LastSearch readLastSearch(const QString& path, const QDate& today)
{
    IniFile ini(path);
    ini.load();
    LastSearch s;
    s.codiceDitta = readId(ini, QStringLiteral("CodiceDitta"));
    s.codiceCliente = readId(ini, QStringLiteral("CodiceCliente"));
    s.inizio = readDate(ini, QStringLiteral("DTInizio"), today);
    s.fine = readDate(ini, QStringLiteral("DTFine"), today);
    return s;
}

WriteResult writeLastSearch(const QString& path, const LastSearch& search)
{
    IniFile ini(path);
    // Loading first keeps every other section and key of the file, so only these four keys are
    // replaced when it is saved.
    ini.load();
    ini.writeString(kSection, QStringLiteral("CodiceDitta"), QString::number(search.codiceDitta));
    ini.writeString(kSection, QStringLiteral("CodiceCliente"), QString::number(search.codiceCliente));
    ini.writeString(kSection, QStringLiteral("DTInizio"), fmt::date(search.inizio));
    ini.writeString(kSection, QStringLiteral("DTFine"), fmt::date(search.fine));
    return ini.save();
}

} // namespace core
