/*
 * Builds rows straight into the database for the visit tests and returns the new row id where one
 * is made. Each builder takes the Database to write to. addVisit and addTopic need a client id,
 * and addTopic also needs a visit's PrgVisita, so callers add the client first and the visit
 * before its topics. run starts a program and hands back what it printed on standard output.
 */
#pragma once
// Small builders of the rows the visit tests need: clients with their visit rhythm, visits with
// topics and persons, appointments, veline with rows; and the readers of the outputs.

#include "common/TestContext.h"
#include "db/Database.h"

#include <QtCore/QDate>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace visits_test {

inline qint64 addClient(db::Database& db, const QString& code, const QString& name, const QVariant& freq = 30,
                        const QVariant& ultima = {}, const QVariant& prox = {}, const QVariant& idTipo = {})
{
    db.exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, Indirizzo, Località, Cap, Prov, Tel, Cell, EMail, "
                           "Contatto, Zona, IdTipoCliente, Freq_visite, UltimaVisita, ProxVisita) "
                           "VALUES (?, ?, 'Via Roma 1', 'Torino', '10100', 'TO', '011 123', '333 456', ?, 'Sig. Neri', "
                           "'Nord', ?, ?, ?, ?)"),
            {code, name, QString(code.toLower() + QStringLiteral("@esempio.it")), idTipo, freq, ultima, prox});
    return db.lastInsertId();
}

inline qint64 addVisit(db::Database& db, qint64 idCli, const QString& date, const QString& project = {},
                       const QString& state = QStringLiteral("A"), const QString& report = {},
                       const QString& type = QStringLiteral("P"))
{
    // The visit time is stored as the date plus 10:30:00, and an empty project goes in as NULL
    // rather than an empty string.
    db.exec(QStringLiteral("INSERT INTO AgendaCli (IdCli, DataVisita, OraVisita, RapportoVisita, TipoVisita, OggettoVisita, "
                           "StatoVisita) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {idCli, date, QString(date + QStringLiteral(" 10:30:00")), report, type, project.isEmpty() ? QVariant() : QVariant(project),
             state});
    return db.lastInsertId();
}

inline void addTopic(db::Database& db, qint64 idCli, qint64 visit, const QString& code)
{
    db.exec(QStringLiteral("INSERT INTO CliEleArgomenti (IdCli, PrgVisita, CodArg) VALUES (?, ?, ?)"), {idCli, visit, code});
}

inline void addAppointment(db::Database& db, qint64 idCli, const QString& date, const QString& time, bool done = false)
{
    db.exec(QStringLiteral("INSERT INTO AppuntamCli (IdCli, DataApp, OraApp, NoteApp, Esito) VALUES (?, ?, ?, 'nota', ?)"),
            {idCli, date, QString(date + QLatin1Char(' ') + time + QStringLiteral(":00")), done});
}

inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to 30 seconds and returns whatever standard output was read by then, empty if the
    // program printed nothing.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace visits_test
