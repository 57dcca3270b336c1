#pragma once
// The last-search file of a search dialog: an INI file in the data folder ("UltimaRicercaVeline.ini"
// and its kin) with the section ParametriRicerca, keys CodiceDitta and CodiceCliente (ids, 0 = none or
// all) and DTInizio, DTFine (dates dd/mm/yyyy). Missing or unreadable dates read as today.

#include "core/WholeFile.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace core {

struct LastSearch {
    qint64 codiceDitta = 0;
    qint64 codiceCliente = 0;
    QDate inizio;
    QDate fine;
};

LastSearch readLastSearch(const QString& path, const QDate& today);
// Whether the file was written, or why not.
WriteResult writeLastSearch(const QString& path, const LastSearch& search);

} // namespace core
