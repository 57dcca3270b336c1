/*
 * Holds the rules of an order header: the defaults of a new one, and the proposal and uniqueness
 * of its number per principal and calendar year. It also holds the checks run before a save, the
 * sub-agent rate lookup, and the fixed texts of the messages and questions. checkHeaderBeforePost
 * runs its checks in a fixed order, returns the first refusal, and fills some empty discount
 * fields with 0 along the way. proposeOrderNumber and orderNumberTaken share one year window, from
 * 1 January up to but not including the next 1 January.
 */
#include "orders/OrderHeader.h"

#include "core/TypedDate.h"
#include "db/Database.h"
#include "db/NoSubAgent.h"
#include "orders/OrderKeyCounter.h"
#include "orders/OrderRecord.h"

#include <QtCore/QDateTime>
#include <algorithm>

namespace orders {

namespace {

// The checks of the header show the question-mark icon with OK, the number check the warning icon.
platform::Message checkMessage(const QString& text)
{
    return orderMessage(platform::MessageIcon::Question, text);
}

bool missingKey(const QVariant& v)
{
    // A key is missing when it is null, blank after trimming, or converts to 0. Non-numeric text
    // converts to 0 and so counts as missing too.
    return v.isNull() || v.toString().trimmed().isEmpty() || v.toLongLong() == 0;
}

bool emptyValue(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

QString yearStart(const QDate& date)
{
    // Both bounds are ISO yyyy-MM-dd strings, used as parameters in comparisons against DataOrd.
    return QDate(date.year(), 1, 1).toString(Qt::ISODate);
}

QString nextYearStart(const QDate& date)
{
    return QDate(date.year() + 1, 1, 1).toString(Qt::ISODate);
}

} // namespace

platform::Message orderMessage(platform::MessageIcon icon, const QString& text)
{
    platform::Message m;
    m.icon = icon;
    m.text = text;
    return m;
}

// Both dates are set to today and the flags to O, N and N. The seven discount and transport fields
// are set to 0.
void applyNewHeaderDefaults(Record& header, const QDate& today)
{
    header.setValue(QStringLiteral("DataOrd"), today);
    header.setValue(QStringLiteral("DataCons"), today);
    header.setValue(QStringLiteral("FlagPreventivo"), QStringLiteral("O"));
    header.setValue(QStringLiteral("FlagInviato"), QStringLiteral("N"));
    header.setValue(QStringLiteral("Flg_Contab"), QStringLiteral("N"));
    for (const char* field : {"ScontoCli", "Sc1Cli", "Sc2Cli", "Sc3Cli", "P_SCFin", "CostoTrasporto", "CostoTrasportoIvato"})
        header.setValue(QString::fromUtf8(field), 0);
}

QDate orderDate(const QVariant& stored)
{
    // Accepts a QDate, a QDateTime (its date part), or text whose first ten characters after
    // trimming are an ISO date. Null gives a null QDate, and unparsable text an invalid one.
    if (stored.isNull())
        return {};
    if (stored.metaType().id() == QMetaType::QDate)
        return stored.toDate();
    if (stored.metaType().id() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    return QDate::fromString(stored.toString().trimmed().left(10), Qt::ISODate);
}

int proposeOrderNumber(db::Database& db, qint64 idMand, const QDate& date)
{
    const QVariant highest = db.scalar(QStringLiteral("SELECT Max(NOrd_Ditta) FROM TestaOrdine WHERE IdMand = ? AND DataOrd >= ? AND DataOrd < ?"),
                                       {idMand, yearStart(date), nextYearStart(date)});
    // No header in the year gives 1; otherwise the result is the highest number plus one, so a
    // highest of 41 gives 42.
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

platform::Message missingPrincipalMessage()
{
    return checkMessage(QStringLiteral("Mancano i dati della ditta."));
}

bool orderNumberTaken(db::Database& db, qint64 idMand, const QDate& date, qint64 number, qint64 ownKey)
{
    // The header's own key is excluded, so saving an existing header again with its own number is
    // not a clash.
    return !db.scalar(QStringLiteral("SELECT 1 FROM TestaOrdine WHERE IdMand = ? AND NOrd_Ditta = ? AND DataOrd >= ? AND DataOrd < ? "
                                     "AND CodOrd <> ? LIMIT 1"),
                      {idMand, number, yearStart(date), nextYearStart(date), ownKey})
                .isNull();
}

qint64 takeNextOrderKey(db::Database& db)
{
    // A new counter object is built for each take.
    return OrderKeyCounter(db).take();
}

platform::Message counterLockedMessage()
{
    return orderMessage(platform::MessageIcon::Warning, QStringLiteral("Record bloccato da un altro utente\r\nRiprova tra trenta secondi"));
}

std::optional<double> provvSubAge(db::Database& db, qint64 idMand, const QVariant& codSubAge)
{
    // No sub-agent, or no rate row for this principal and sub-agent, gives nullopt. When there are
    // several rows, the one with the lowest PrgRiga wins.
    if (db::isNoSubAgent(codSubAge))
        return std::nullopt;
    const QVariant rate = db.scalar(QStringLiteral("SELECT ProvDitta FROM SubRivova_Ditte WHERE IdMand = ? AND CodSubAgente = ? "
                                                   "ORDER BY PrgRiga LIMIT 1"),
                                    {idMand, codSubAge.toString().trimmed()});
    if (rate.isNull())
        return std::nullopt;
    return rate.toDouble();
}

std::optional<platform::Message> checkHeaderBeforePost(db::Database& db, Record& header, qint64 ownKey)
{
    // The checks run in this order: principal, client, number, date, sub-agent, then the number's
    // uniqueness. The first failure is returned at once. ScontoCli is filled before the sub-agent
    // check, and the other discount fields only after every check passes.
    if (missingKey(header.value(QStringLiteral("IdMand"))))
        return checkMessage(QStringLiteral("Mancano i dati della ditta."));
    if (missingKey(header.value(QStringLiteral("IdCli"))))
        return checkMessage(QStringLiteral("Mancano i dati del cliente."));
    if (emptyValue(header.value(QStringLiteral("NOrd_Ditta"))))
        return checkMessage(QStringLiteral("Manca il numero Ordine."));
    const QDate date = orderDate(header.value(QStringLiteral("DataOrd")));
    if (!core::isRecordDate(date))
        return checkMessage(QStringLiteral("Manca Data Ordine."));
    if (emptyValue(header.value(QStringLiteral("ScontoCli"))))
        header.setValue(QStringLiteral("ScontoCli"), 0);
    const qint64 idMand = header.integer(QStringLiteral("IdMand"));
    const QVariant codSubAge = header.value(QStringLiteral("CodSubAge"));
    // A sub-agent that is set must have a row in SubRivova_Ditte for this principal.
    if (!db::isNoSubAgent(codSubAge)
        && db.scalar(QStringLiteral("SELECT 1 FROM SubRivova_Ditte WHERE CodSubAgente = ? AND IdMand = ? LIMIT 1"),
                     {codSubAge.toString().trimmed(), idMand})
               .isNull())
        return checkMessage(QStringLiteral("Agente assegnato a ditta non di competenza."));
    if (orderNumberTaken(db, idMand, date, header.integer(QStringLiteral("NOrd_Ditta")), ownKey))
        return orderMessage(platform::MessageIcon::Warning,
                       QStringLiteral("Numero ordine già utilizzato. \r\nPremere il bottone \"Genera n° Ordine Successivo\" \r\n"
                                      "per ottenerne uno corretto."));
    // When D_SCFin is empty, P_SCFin is set to 0 whatever it held.
    if (emptyValue(header.value(QStringLiteral("D_SCFin"))))
        header.setValue(QStringLiteral("P_SCFin"), 0);
    for (const char* field : {"Sc1Cli", "Sc2Cli", "Sc3Cli"}) {
        if (emptyValue(header.value(QString::fromUtf8(field))))
            header.setValue(QString::fromUtf8(field), 0);
    }
    return std::nullopt;
}

void applySentFlag(Record& header, bool sent, const QDate& today)
{
    // Passing false clears DataTrasm to null.
    header.setValue(QStringLiteral("DataTrasm"), sent ? QVariant(today) : QVariant());
}

bool orderSellsSizes(db::Database& db, qint64 codOrd)
{
    // True only when the principal's Flg_TaglieColori is exactly "S". An unknown order gives a
    // null value and so false.
    return db
               .scalar(QStringLiteral("SELECT m.Flg_TaglieColori FROM TestaOrdine t JOIN Mandante m ON m.Idmand = t.IdMand "
                                      "WHERE t.CodOrd = ?"),
                       {codOrd})
               .toString()
        == QLatin1String("S");
}

bool orderHasRows(db::Database& db, qint64 codOrd)
{
    // One row is enough to answer true.
    return !db.scalar(QStringLiteral("SELECT 1 FROM RigheOrdine WHERE CodOrd = ? LIMIT 1"), {codOrd}).isNull();
}

QString principalChangeRefusal()
{
    return QStringLiteral("Ci sono Articoli già inseriti. Impossibile cambiare Ditta.");
}

QString subAgentChangeRefusal()
{
    return QStringLiteral("Ci sono Articoli già inseriti. Impossibile cambiare SubAgente.");
}

QString orderDeleteQuestion(const QVariant& nOrdDitta)
{
    // The number is wrapped in "< >", followed by two lines about adjusting the articles' stock by
    // hand.
    return QStringLiteral("Confermi la cancellazione dell' ordine n° \r\n< ") + nOrdDitta.toString() + QStringLiteral(" > ? ")
        + QStringLiteral("\r\n") + QStringLiteral("Se viene gestita la giacenza degli articoli, ") + QStringLiteral("\r\n")
        + QStringLiteral("modificarne manualmente il valore in Anagrafica.");
}

QString operationCancelled()
{
    return QStringLiteral("Operazione annullata");
}

} // namespace orders
