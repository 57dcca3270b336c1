/*
 * Holds the rules for a client's delivery places in table DestCliente, which the places dialog
 * calls from its dataset hooks. Each check returns the refusal text to show, or an empty string
 * when the action may go ahead. A separate step turns a client's old single delivery address into
 * a place.
 */
#include "masterdata/DeliveryPlaces.h"

#include "db/Database.h"
#include "db/Dataset.h"

namespace masterdata::places {

bool moveLegacyDeliveryAddress(db::Database& db, qint64 idCliente)
{
    const db::QueryResult client = db.query(
        QStringLiteral("SELECT InConsegna, LocConsegna, CapConsegna, ProvConsegna FROM Cliente WHERE IdCliente = ?"), {idCliente});
    if (client.rows.empty())
        return false;
    const QVariantList& old = client.rows.front();
    // Column 0 is the street and column 1 the town. When both hold only blanks, there is nothing
    // to move.
    if (old.at(0).toString().trimmed().isEmpty() && old.at(1).toString().trimmed().isEmpty())
        return false;
    // Any existing place stops the move, so repeated calls add at most one place per client.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM DestCliente WHERE IdCliente = ?"), {idCliente}).toInt() > 0)
        return false;
    // The parameters pick the columns by index, not in SELECT order: street 0, CAP 2, town 1,
    // province 3.
    db.exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz, DestInd, DestCAP, DestLoc, DestProv) "
                           "VALUES (?, 'Intestazione', ?, ?, ?, ?)"),
            {idCliente, old.at(0), old.at(2), old.at(1), old.at(3)});
    return true;
}

void applyNewPlaceDefaults(db::Dataset& place, const QString& codCli)
{
    place.field(QStringLiteral("CodCli")).setValue(codCli);
}

QString checkBeforePost(db::Dataset& place)
{
    // A name made only of spaces counts as missing.
    return place.field(QStringLiteral("Destinaz")).asString().trimmed().isEmpty() ? QStringLiteral("Manca identificativo luogo.")
                                                                                  : QString();
}

QString findDependents(db::Database& db, qint64 idDest)
{
    const int orders = db.scalar(QStringLiteral("SELECT count(*) FROM TestaOrdine WHERE IdDest = ?"), {idDest}).toInt();
    const int invoices = db.scalar(QStringLiteral("SELECT count(*) FROM TestaFattAcc WHERE IdDest = ?"), {idDest}).toInt();
    // One use in either table is enough to refuse.
    if (orders + invoices > 0)
        return QStringLiteral("Luogo di consegna utilizzato in ordini o fatture.\r\nNon è possibile effettuarne la cancellazione.");
    return {};
}

QString deleteConfirmationText(const QString& destinaz)
{
    return QStringLiteral("Confermi la cancellazione \r\ndi < ") + destinaz + QStringLiteral(" >");
}

} // namespace masterdata::places
