/*
 * Builds the grid query for remittance lists, decides the sending mark each ticked row gets,
 * writes those marks to RigheVelina and copies the ticked rows into Appo_Distinte for the printed
 * list. markAsSent and fillRemittanceList each open one transaction and wrap every row in its own
 * savepoint. A database error on a row is recorded and the loop goes on. A BusyError is rethrown,
 * so the loop stops before the commit. listColumns fixes the column order that both the INSERT and
 * its values follow, and dbValue turns each value into its stored form.
 */
#include "commissions/RemittanceLists.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/Errors.h"

#include <QtCore/QStringList>
#include <algorithm>

namespace commissions {

namespace {

// The columns of Appo_Distinte, which are those of the list's rows.
const QStringList& listColumns()
{
    // Built once, on the first call. The INSERT names every entry here, so each name must be a
    // column of Appo_Distinte and must exist as a key in the grid row's values.
    static const QStringList columns = {
        QStringLiteral("IdMand"),        QStringLiteral("Ditta"),         QStringLiteral("IdCli"),
        QStringLiteral("Cliente"),       QStringLiteral("NumVelina"),     QStringLiteral("FlagSaldata"),
        QStringLiteral("DataVelina"),    QStringLiteral("ImpVelTot"),     QStringLiteral("ImpVelSaldato"),
        QStringLiteral("Note"),          QStringLiteral("ProvvVel"),      QStringLiteral("DataScad"),
        QStringLiteral("DataPag"),       QStringLiteral("CodSubAge"),     QStringLiteral("SubAgente"),
        QStringLiteral("Zona"),          QStringLiteral("Flag_Sped_Incasso"), QStringLiteral("Data_Sped_Incasso"),
        QStringLiteral("CodCliDitta"),   QStringLiteral("DescrVelina"),   QStringLiteral("IdVelina"),
        QStringLiteral("PrgVelina")};
    return columns;
}

bool isMoneyColumn(const QString& column)
{
    // These three amount columns are passed through core::Money before they are written.
    return column == QLatin1String("ImpVelTot") || column == QLatin1String("ImpVelSaldato") || column == QLatin1String("ProvvVel");
}

QString flagOf(const QVariant& v)
{
    // A null or blank flag counts as "N" (never sent), so a missing value compares equal to an
    // explicit "N". For example, " s " becomes "S".
    const QString f = v.isNull() ? QString() : v.toString().trimmed().toUpper();
    return f.isEmpty() ? QStringLiteral("N") : f;
}

QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Anything that is not a QDate is read as text whose first ten characters are an ISO day, so a
    // timestamp keeps only its day. Unparsable text gives an invalid QDate.
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Null stays null, money goes through a Money round trip, a QDate becomes ISO text, and anything
// else is passed through unchanged.
QVariant dbValue(const QString& column, const QVariant& v)
{
    if (v.isNull())
        return {};
    if (isMoneyColumn(column))
        return core::Money::fromDb(v).toDb();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v;
}

} // namespace

VelinaRowQuery remittanceRowQuery(const VelinaRowOptions& options)
{
    // Works on a copy, so the caller's options are untouched. The inner query is forced to give
    // the bare client name, which the outer SELECT prefixes with the client's code, and no notes.
    VelinaRowOptions o = options;
    o.clientNameOnly = true;
    o.printNotes = false;
    const VelinaRowQuery rows = velinaRowQuery(o);
    VelinaRowQuery q;
    // The outer SQL adds no placeholders, so the inner query's parameters bind unchanged.
    q.params = rows.params;
    // The INNER JOIN drops velina rows that have no RigheVelina row. The LEFT JOIN takes only the
    // ClienteDitta row with the smallest Prg for that client and principal, so several codes never
    // duplicate a row. With no code, Cliente reads " - " and then the name. The ORDER BY keeps
    // each client's rows adjacent for the report's groups.
    q.sql = QStringLiteral(
                "SELECT v.IdMand, v.Ditta, v.IdCli, IFNULL(ClienteDitta.CodCliDitta, '') || ' - ' || v.Cliente AS Cliente, "
                "v.NumVelina, v.FlagSaldata, v.DataVelina, v.ImpVelTot, v.ImpVelSaldato, v.Note, v.ProvvVel, v.DataScad, v.DataPag, "
                "v.CodSubAge, v.SubAgente, v.Zona, RigheVelina.Flag_Sped_Incasso, RigheVelina.Data_Sped_Incasso, "
                "ClienteDitta.CodCliDitta, RigheVelina.DescrVelina, v.IdVelina, v.PrgVelina FROM (")
            + rows.sql
            + QStringLiteral(
                ") AS v INNER JOIN RigheVelina ON RigheVelina.PrgVelina = v.PrgVelina "
                "LEFT JOIN ClienteDitta ON ClienteDitta.Prg = (SELECT MIN(cd.Prg) FROM ClienteDitta AS cd "
                "WHERE cd.IdCli = v.IdCli AND cd.IdMan = v.IdMand) "
                "ORDER BY v.Ditta, v.IdMand, v.Cliente, v.IdCli, v.DataVelina, v.NumVelina, v.DataScad, v.PrgVelina");
    return q;
}

SendMark nextSendMark(const QVariant& storedFlag, const QVariant& storedDate, const QVariant& gridFlag, const QVariant& gridDate,
                      const QDate& today)
{
    // Traced cases: stored "N" gives "S"; stored "S" with grid "N" gives "N" (the user unticked
    // it); stored "S" with grid "S" gives "S" again. For the date, nothing stored gives today, a
    // grid date that differs from the stored one is kept (null if the grid is blank), and an
    // unchanged date gives today.
    SendMark m;
    const QString stored = flagOf(storedFlag);
    const QString grid = flagOf(gridFlag);
    if (stored == QLatin1String("N"))
        m.flag = QStringLiteral("S");
    else
        m.flag = grid != stored ? grid : QStringLiteral("S");

    const QDate storedDay = dateOf(storedDate);
    const QDate gridDay = dateOf(gridDate);
    if (!storedDay.isValid())
        m.date = today;
    else if (gridDay != storedDay)
        m.date = gridDay.isValid() ? QVariant(gridDay) : QVariant();
    else
        m.date = today;

    // A row that is not sent carries no sending date.
    if (m.flag == QLatin1String("N"))
        m.date = QVariant();
    return m;
}

QString MarkOutcome::message() const
{
    const QString hint = QStringLiteral("\r\nPer una corretta visualizzazione \r\npremere il bottone 'Interroga'. ");
    // When no rows were passed, all counters stay zero and the success text is shown.
    if (failed == 0 && notFound == 0)
        return QStringLiteral("Operazione eseguita con successo.") + hint;
    return QStringLiteral("Documenti aggiornati: %1.\r\nNon aggiornati per errore: %2.\r\nNon trovati: %3.")
               .arg(updated)
               .arg(failed)
               .arg(notFound)
           + hint;
}

MarkOutcome markAsSent(db::Database& db, const std::vector<SelectedRow>& rows, const QDate& today)
{
    MarkOutcome out;
    // The commit is reached only if the loop ends. A rethrown BusyError leaves through the loop
    // before it.
    db::Transaction tx(db);
    for (const SelectedRow& row : rows) {
        const QVariant idVelina = row.values.value(QStringLiteral("IdVelina"));
        const QVariant prg = row.values.value(QStringLiteral("PrgVelina"));
        // Reads the stored mark so it can be compared with what the grid shows. A row whose
        // IdVelina and PrgVelina pair no longer matches is counted as not found and skipped; when
        // several match, only the first is used.
        const db::QueryResult stored = db.query(
            QStringLiteral("SELECT Flag_Sped_Incasso, Data_Sped_Incasso FROM RigheVelina WHERE IdVelina = ? AND PrgVelina = ?"),
            {idVelina, prg});
        if (stored.isEmpty()) {
            ++out.notFound;
            continue;
        }
        const SendMark m = nextSendMark(stored.rows.front().at(0), stored.rows.front().at(1),
                                        row.values.value(QStringLiteral("Flag_Sped_Incasso")),
                                        row.values.value(QStringLiteral("Data_Sped_Incasso")), today);
        // A row that cannot be saved is undone alone; the others go on.
        db::Savepoint sp(db);
        try {
            db.exec(QStringLiteral("UPDATE RigheVelina SET Flag_Sped_Incasso = ?, Data_Sped_Incasso = ? WHERE IdVelina = ? AND PrgVelina = ?"),
                    {m.flag, m.date.isNull() ? QVariant() : QVariant(m.date.toDate().toString(Qt::ISODate)), idVelina, prg});
            sp.release();
            ++out.updated;
        } catch (const db::BusyError&) {
            throw;
        } catch (const db::Error& e) {
            out.errors << QString::fromUtf8(e.what());
            ++out.failed;
        }
    }
    tx.commit();
    return out;
}

int fillRemittanceList(db::Database& db, std::vector<SelectedRow> rows, QStringList* errors)
{
    // Restores query order from the ticked positions. The stable sort keeps rows with equal
    // positions in the order they came.
    std::stable_sort(rows.begin(), rows.end(), [](const SelectedRow& a, const SelectedRow& b) { return a.position < b.position; });
    const QStringList& columns = listColumns();
    // One placeholder for each column: the 22 names of listColumns give 22 "?".
    const QString sql = QStringLiteral("INSERT INTO Appo_Distinte (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                        + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(")");
    int written = 0;
    db::Transaction tx(db);
    // The old list is deleted in the same transaction, so it is replaced only when the commit is
    // reached.
    db.exec(QStringLiteral("DELETE FROM Appo_Distinte"));
    for (const SelectedRow& row : rows) {
        QVariantList values;
        for (const QString& c : columns)
            values << dbValue(c, row.values.value(c));
        // A null FlagSaldata is stored as 0 rather than NULL.
        if (values.at(columns.indexOf(QStringLiteral("FlagSaldata"))).isNull())
            values[columns.indexOf(QStringLiteral("FlagSaldata"))] = 0;
        // A row that cannot be inserted is undone alone; the others go on.
        db::Savepoint sp(db);
        try {
            db.exec(sql, values);
            sp.release();
            ++written;
        } catch (const db::BusyError&) {
            // Only a busy database aborts. Other errors go to `errors` when one is given, and the
            // row is not counted in `written`.
            throw;
        } catch (const db::Error& e) {
            if (errors)
                *errors << QString::fromUtf8(e.what());
        }
    }
    tx.commit();
    return written;
}

QString remittanceDocumentName(const QDate& today)
{
    return QStringLiteral("Distinta Incasso del ") + core::fmt::date(today);
}

QString remittanceMailSubject(const QDate& today, const QString& principal)
{
    // The principal's name is trimmed before being appended.
    return remittanceDocumentName(today) + QStringLiteral(" - ") + principal.trimmed();
}

} // namespace commissions
