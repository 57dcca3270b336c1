#pragma once
// The places where a client receives goods besides its own address (table DestCliente).

#include <QtCore/QString>

namespace db {
class Database;
class Dataset;
}

namespace masterdata::places {

// The single delivery address of older data becomes the client's "Intestazione" place, once: only
// while the client has no place at all and the old street or town is filled. True when a place was
// added.
bool moveLegacyDeliveryAddress(db::Database& db, qint64 idCliente);

// A new place carries the client's code, which with its name identifies it in the exchange files.
void applyNewPlaceDefaults(db::Dataset& place, const QString& codCli);
// The refusal of a save ("Manca identificativo luogo."), or "".
QString checkBeforePost(db::Dataset& place);
// The refusal of a delete while an order or an invoice delivers there, or "".
QString findDependents(db::Database& db, qint64 idDest);
QString deleteConfirmationText(const QString& destinaz);

} // namespace masterdata::places
