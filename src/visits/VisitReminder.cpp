/*
 * Assembles the plain-text reminder memo as a list of lines, section by section, reading the
 * database only. reminderLines works out the end of the window and calls the section builders in a
 * fixed order, each appending to the same list. Each section prints a title framed by rules, or a
 * "nothing" banner when it finds no rows. ClientRow reads the seven client columns that every
 * client query lists first, so the next column sits at index 7.
 */
#include "visits/VisitReminder.h"

#include "commissions/VelinaDue.h"
#include "core/Format.h"
#include "db/Database.h"

#include <QtCore/QTime>

namespace visits {

namespace {

// Rules of 69 characters frame the banners: S frames section titles and D frames sub-headings. B
// is a one-blank spacer line.
const QString S = QString(69, QLatin1Char('*'));
const QString D = QString(69, QLatin1Char('-'));
const QString B = QStringLiteral(" ");
// Contact lines are indented by 25 blanks under the client they belong to.
const QString kContactIndent = QString(25, QLatin1Char(' '));

// Only the first 10 characters are parsed, so a date-time text still yields its date. Anything
// else gives an invalid date.
QDate isoDate(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// Name, address, town and province of a client, and its three contact lines.
struct ClientRow {
    QString name, address, town, province, tel, cell, email;
    // Reads seven consecutive columns from `first`, in kClientColumns order. The four descriptive
    // values are trimmed; the contacts are kept as stored.
    static ClientRow read(const db::Statement& st, int first)
    {
        return {st.value(first).toString().trimmed(),     st.value(first + 1).toString().trimmed(),
                st.value(first + 2).toString().trimmed(), st.value(first + 3).toString().trimmed(),
                st.value(first + 4).toString(),           st.value(first + 5).toString(),
                st.value(first + 6).toString()};
    }
    // Gives the shape "Name - Address Town (PR)".
    QString place() const
    {
        return name + QStringLiteral(" - ") + address + QLatin1Char(' ') + town + QStringLiteral(" (") + province +
               QLatin1Char(')');
    }
    void appendContacts(QStringList& lines) const
    {
        lines << kContactIndent + QStringLiteral("Tel.: ") + tel << kContactIndent + QStringLiteral("Cell.: ") + cell
              << kContactIndent + QStringLiteral("e-mail : ") + email;
    }
};

const QString kClientColumns = QStringLiteral("RagioneSociale, Indirizzo, Località, Prov, Tel, Cell, EMail");
const QString kPlanned = QStringLiteral("Freq_visite IS NOT NULL AND Freq_visite <> 0");

void overdueClients(db::Database& db, const QDate& today, QStringList& lines)
{
    lines << S << QStringLiteral("   Clienti che non sono stati visitati nel periodo prefissato        ") << S << B;
    // The count only chooses between the empty banner and the list. Once planned clients exist,
    // nothing more is added when none of them is overdue.
    const qint64 planned = db.scalar(QStringLiteral("SELECT count(*) FROM Cliente WHERE ") + kPlanned).toLongLong();
    if (planned == 0) {
        lines << B << D << QStringLiteral("         TUTTI I CLIENTI RISULTANO VISITATI NEI TEMPI STABILITI      ") << D << B;
        return;
    }
    // Days from today to the next visit: negative when overdue. The list is read in that order and
    // stops at the first client not overdue (an empty next visit counts as 0).
    db.forEach(QStringLiteral("SELECT ") + kClientColumns +
                   QStringLiteral(", UltimaVisita, coalesce(CAST(julianday(ProxVisita) - julianday(?) AS INTEGER), 0) AS ggPassati "
                                  "FROM Cliente WHERE ") +
                   kPlanned + QStringLiteral(" ORDER BY ggPassati, RagioneSociale"),
               {today}, [&](const db::Statement& st) {
                   // Column 8 is ggPassati, and CAST truncates toward zero. A next visit ten days
                   // before today gives -10 and prints "10 gg di ritardo".
                   const qint64 days = st.value(8).toLongLong();
                   if (days >= 0)
                       return false;
                   const ClientRow c = ClientRow::read(st, 0);
                   lines << QStringLiteral("   ") + c.place() + QStringLiteral("  *** Ultima Visita ") +
                                core::fmt::date(isoDate(st.value(7))) + QStringLiteral(" ( ") + QString::number(-days) +
                                QStringLiteral(" gg di ritardo ) ***");
                   c.appendContacts(lines);
                   return true;
               });
}

void nextVisits(db::Database& db, const QDate& today, const QDate& until, QStringList& lines)
{
    lines << S
          << QStringLiteral("          Periodo dal : ") + core::fmt::date(today) + QStringLiteral(" al ") + core::fmt::date(until) +
                 QStringLiteral("       ")
          << S << B;
    // Entries are gathered apart, so the heading is added only when at least one visit exists;
    // otherwise the empty banner takes its place.
    QStringList entries;
    db.forEach(QStringLiteral("SELECT ") + kClientColumns +
                   QStringLiteral(", ProxVisita FROM Cliente WHERE ProxVisita BETWEEN ? AND ? AND ") + kPlanned +
                   QStringLiteral(" ORDER BY ProxVisita, RagioneSociale"),
               {today, until}, [&](const db::Statement& st) {
                   const ClientRow c = ClientRow::read(st, 0);
                   entries << QStringLiteral("   ") + core::fmt::date(isoDate(st.value(7))) + QStringLiteral("   ") + c.place();
                   c.appendContacts(entries);
                   return true;
               });
    if (entries.isEmpty()) {
        lines << B << D << QStringLiteral("                  NESSUNA VISITA SCHEDULATA PREVISTA                 ") << D << B;
        return;
    }
    lines << D << QStringLiteral("                     Prossime visite schedulate                      ") << D << entries;
}

void appointments(db::Database& db, const QDate& today, const QDate& until, QStringList& lines)
{
    // The spacer and the top rule are written before the query, so both outcomes below share them
    // and add only their title and closing rule.
    lines << B << D;
    QStringList entries;
    // Only appointments with Esito 0 are listed, ordered by date, time and client, with both ends
    // of the window included.
    db.forEach(QStringLiteral("SELECT ") + kClientColumns +
                   QStringLiteral(", AppuntamCli.DataApp, AppuntamCli.OraApp FROM Cliente INNER JOIN AppuntamCli "
                                  "ON Cliente.IdCliente = AppuntamCli.IdCli WHERE AppuntamCli.DataApp BETWEEN ? AND ? "
                                  "AND AppuntamCli.Esito = 0 ORDER BY AppuntamCli.DataApp, AppuntamCli.OraApp, Cliente.RagioneSociale"),
               {today, until}, [&](const db::Statement& st) {
                   const ClientRow c = ClientRow::read(st, 0);
                   // The last eight characters are parsed as a time, so a stored date-time and a
                   // bare time both work. A value that fails to parse leaves the time blank after
                   // "alle :".
                   const QTime ora = QTime::fromString(st.value(8).toString().right(8), QStringLiteral("HH:mm:ss"));
                   entries << QStringLiteral("   ") + core::fmt::date(isoDate(st.value(7))) + QStringLiteral("   alle : ") +
                                  (ora.isValid() ? ora.toString(QStringLiteral("HH:mm")) : QString()) + QStringLiteral("   ") +
                                  c.place();
                   c.appendContacts(entries);
                   return true;
               });
    if (entries.isEmpty()) {
        lines << QStringLiteral("                        NESSUN APPUNTAMENTO FISSATO                  ") << D << B;
        return;
    }
    lines << QStringLiteral("                        Prossimi appuntamenti                        ") << D << entries;
}

void payments(db::Database& db, const QDate& today, const QDate& until, QStringList& lines)
{
    // The due rows come from the commissions module for the same window. Each row prints due date,
    // firm, client, document number, the amount as currency, and the sub-agent.
    const std::vector<commissions::DueVelinaRow> rows = commissions::dueVelinaRows(db, today, until);
    if (rows.empty()) {
        lines << B << D << QStringLiteral("                        NESSUN PAGAMENTO IN SCADENZA                 ") << D << B;
        return;
    }
    lines << B << D << QStringLiteral("                        Prossimi pagamenti in scadenza               ") << D;
    for (const commissions::DueVelinaRow& r : rows)
        lines << QStringLiteral("   ") + core::fmt::date(r.dataScad) + QStringLiteral("   ") + r.ditta.trimmed() + QStringLiteral(" - ") +
                     r.cliente.trimmed() + QStringLiteral("  - Doc n° : ") + r.numVelina.trimmed() + QStringLiteral("  - ") +
                     core::fmt::currency(r.impVelTot) + QStringLiteral("  - ") + r.subAgente.trimmed();
}

} // namespace

QString reminderCaption(const ReminderSettings& settings)
{
    // For example, daysAhead 7 gives "... prossimi 7 giorni".
    const QString days = QString::number(settings.daysAhead);
    return (settings.organizerEdition ? QStringLiteral("Appuntamenti in programmazione prossimi ")
                                      : QStringLiteral("Pagamenti e Appuntamenti in programmazione prossimi ")) +
           days + QStringLiteral(" giorni");
}

QStringList reminderLines(db::Database& db, const QDate& today, const ReminderSettings& settings)
{
    QStringList lines;
    // The window runs from today to today plus daysAhead, both ends included by BETWEEN. A
    // daysAhead of 0 covers today only.
    const QDate until = today.addDays(settings.daysAhead);
    // Overdue clients are listed only on request and always come first. Payments are left out in
    // the visit-organizer edition.
    if (settings.listOverdueClients)
        overdueClients(db, today, lines);
    nextVisits(db, today, until, lines);
    appointments(db, today, until, lines);
    if (!settings.organizerEdition)
        payments(db, today, until, lines);
    return lines;
}

} // namespace visits
