#pragma once
// The reminder of overdue clients, next visits, open appointments and payments due: the plain text
// of its memo, one entry per line, and its caption. Read only.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace db {
class Database;
}

namespace visits {

struct ReminderSettings {
    bool listOverdueClients = false;   // Parametri_Vex.P_Bool07 "T"
    int daysAhead = 0;                 // Parametri_Vex.P_Num01
    bool organizerEdition = false;     // TipoVEX "O": no payments
};

// The caption: "Pagamenti e Appuntamenti in programmazione prossimi N giorni", or without the payments
// in the visit-organizer edition.
QString reminderCaption(const ReminderSettings& settings);

// The memo's lines, section by section: overdue clients (when asked), the visits planned from today to
// today + daysAhead, the open appointments of those days and, except in the visit-organizer edition,
// the velina rows falling due in them.
QStringList reminderLines(db::Database& db, const QDate& today, const ReminderSettings& settings);

} // namespace visits
