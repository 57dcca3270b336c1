#pragma once
// The choices that the order searches and order reports share: a period of dates (both ends included),
// all principals or one ("Tutte"/"Singola"), all clients or one ("Tutti"/"Singoli"); their checks in
// the order the windows give them, and their view in a last-search file.

#include "core/LastSearchFile.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace orders {

struct OrderCriteria {
    QDate start;
    QDate end;
    bool singlePrincipal = false;
    QVariant idMand;   // the chosen principal, null when none
    bool singleClient = false;
    QVariant idCli;    // the chosen client, null when none

    // The period first, then "Singola" without a principal, then "Singoli" without a client; "" when valid.
    QString refusal() const;
    bool byPrincipal() const;   // "Singola" with a principal
    bool byClient() const;      // "Singoli" with a client

    // The last-search file's view of the criteria (0 for all) and back.
    core::LastSearch toLastSearch() const;
    static OrderCriteria fromLastSearch(const core::LastSearch& last);
};

// Whether a look-up key names a record (not null, not 0).
bool keyChosen(const QVariant& key);

} // namespace orders
