/*
 * Turns the visit check rows into map places, keeps geocoding answers in CoordinateIndirizzi, and
 * drives MapLocator through the places one at a time. step moves forward from next_, settling each
 * place from the cache or with a reason, and returns as soon as it hands an address to the
 * geocoder. answered stores the reply, reports the place, advances and calls step again, so at
 * most one request is outstanding. cancel reports every remaining place as interrupted, and finish
 * clears running_ before emitting finished.
 */
#include "visits/VisitMaps.h"

#include "db/Database.h"
#include "db/Dataset.h"

namespace visits {

namespace {

// A field the rows lack gives empty text; values are trimmed so a blank field counts as empty.
QString text(const db::Dataset& rows, int position, const char* field)
{
    const int index = rows.fieldIndex(QString::fromUtf8(field));
    return index < 0 ? QString() : rows.valueAt(position, index).toString().trimmed();
}

MapPlace placeOf(const db::Dataset& rows, int position)
{
    MapPlace place;
    place.idCliente = rows.valueAt(position, rows.fieldIndex(QStringLiteral("IdCliente"))).toLongLong();
    place.name = text(rows, position, "RagioneSociale");
    const QString indirizzo = text(rows, position, "Indirizzo");
    const QString localita = text(rows, position, "Località");
    // The title always carries this composed address, even when the lookup address is left empty.
    const QString address = geocodeAddress(indirizzo, localita, text(rows, position, "Naz"));
    // Nothing to look up without street and town: the country alone would place the client anywhere.
    place.address = indirizzo.isEmpty() && localita.isEmpty() ? QString() : address;
    place.title = place.name + QLatin1Char('\n') + address;
    return place;
}

} // namespace

// One place per record in record order, so a place's index equals its row position. An inactive
// dataset gives no places.
std::vector<MapPlace> routeMapPlaces(const db::Dataset& rows)
{
    std::vector<MapPlace> places;
    if (!rows.isActive())
        return places;
    for (int i = 0; i < rows.recordCount(); ++i)
        places.push_back(placeOf(rows, i));
    return places;
}

std::vector<MapPlace> situationMapPlaces(const db::Dataset& rows, double p08, double p09, double p10)
{
    std::vector<MapPlace> places;
    if (!rows.isActive())
        return places;
    const int overdue = rows.fieldIndex(QStringLiteral("ggPassati"));
    for (int i = 0; i < rows.recordCount(); ++i) {
        MapPlace place = placeOf(rows, i);
        // ggPassati is read from every row, and markerColour compares it with the three
        // thresholds. The status becomes the third line of the title.
        const int days = rows.valueAt(i, overdue).toInt();
        place.colour = markerColour(days, p08, p09, p10);
        place.title += QLatin1Char('\n') + overdueStatus(days);
        places.push_back(std::move(place));
    }
    return places;
}

std::optional<platform::GeocodeResult> GeocodeCache::find(const QString& address, const QDate& today) const
{
    const db::QueryResult r = db_.query(QStringLiteral("SELECT Trovato, Latitudine, Longitudine, DataRicerca FROM CoordinateIndirizzi "
                                                       "WHERE Indirizzo = ?"),
                                        {address});
    if (r.isEmpty())
        return std::nullopt;
    platform::GeocodeResult result;
    // A found address is returned whatever its age.
    if (r.first(QStringLiteral("Trovato")).toBool()) {
        result.status = platform::GeocodeResult::Status::Found;
        result.point = {r.first(QStringLiteral("Latitudine")).toDouble(), r.first(QStringLiteral("Longitudine")).toDouble()};
        return result;
    }
    const QDate searched = QDate::fromString(r.first(QStringLiteral("DataRicerca")).toString().left(10), Qt::ISODate);
    // With kNotFoundKeptDays = 30, a "not found" answer recorded 31 days before today gives daysTo
    // 31 > 30, so it is asked again; at 30 days it is still reported as NotFound. A missing or
    // unreadable date also leads to a new lookup.
    if (!searched.isValid() || searched.daysTo(today) > kNotFoundKeptDays)
        return std::nullopt;
    result.status = platform::GeocodeResult::Status::NotFound;
    return result;
}

void GeocodeCache::store(const QString& address, const platform::GeocodeResult& result, const QDate& today)
{
    // A failed request is not written, so the address counts as never looked up and is asked in a
    // later run.
    if (result.status == platform::GeocodeResult::Status::Failed)
        return;
    const bool found = result.status == platform::GeocodeResult::Status::Found;
    // Coordinates are null for a NotFound answer. Today's date is stored so the age check in find
    // can expire it.
    db_.exec(QStringLiteral("INSERT OR REPLACE INTO CoordinateIndirizzi (Indirizzo, Trovato, Latitudine, Longitudine, DataRicerca) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {address, found, found ? QVariant(result.point.lat) : QVariant(), found ? QVariant(result.point.lon) : QVariant(),
              today.toString(Qt::ISODate)});
}

MapLocator::MapLocator(db::Database& db, platform::Geocoder* geocoder, platform::MapSettings settings, QDate today, bool online,
                       QObject* parent)
    : QObject(parent), cache_(db), geocoder_(geocoder), settings_(std::move(settings)), today_(today), online_(online)
{
}

MapLocator::~MapLocator()
{
    // Cancels the request still pending, which was sent with this object as its context, so its
    // callback cannot run after destruction.
    if (running_ && geocoder_)
        geocoder_->cancel(this);
}

void MapLocator::start(std::vector<MapPlace> places)
{
    // Restarting first ends the previous run, which reports that run's remaining places as
    // interrupted and emits finished(true).
    if (running_)
        cancel();
    places_ = std::move(places);
    next_ = 0;
    asked_ = 0;
    serviceDown_ = false;
    running_ = true;
    emit progress(0, int(places_.size()));
    step();
}

void MapLocator::step()
{
    while (running_ && next_ < int(places_.size())) {
        const int index = next_;
        const QString& address = places_[std::size_t(index)].address;
        // Every branch except the last settles the place at once, without a network wait.
        if (address.isEmpty()) {
            emit unlocated(index, reasonNoAddress());
        } else if (const std::optional<platform::GeocodeResult> known = cache_.find(address, today_)) {
            if (known->status == platform::GeocodeResult::Status::Found)
                emit placed(index, known->point);
            else
                emit unlocated(index, reasonNotFound());
        } else if (!online_ || !geocoder_) {
            emit unlocated(index, reasonOffline());
        } else if (serviceDown_) {
            emit unlocated(index, reasonNoService());
        } else {
            ++asked_;
            geocoder_->geocode(settings_, address, this, [this](const platform::GeocodeResult& r) { answered(r); });
            // next_ stays on the place being asked, so answered knows which place the reply
            // belongs to.
            return;
        }
        ++next_;
        emit progress(next_, int(places_.size()));
    }
    // A slot reacting to a signal emitted in the loop may have cancelled, and cancel has already
    // emitted finished.
    if (running_)
        finish(false);
}

void MapLocator::answered(const platform::GeocodeResult& result)
{
    // A reply arriving after cancel or a restart is ignored.
    if (!running_)
        return;
    const int index = next_;
    // A database error while storing is recorded in lastError_ but does not stop the run.
    try {
        cache_.store(places_[std::size_t(index)].address, result, today_);
    } catch (const std::exception& e) {
        // The place is still shown; it is looked up again next time.
        lastError_ = QString::fromLocal8Bit(e.what());
    }
    switch (result.status) {
    case platform::GeocodeResult::Status::Found:
        emit placed(index, result.point);
        break;
    case platform::GeocodeResult::Status::NotFound:
        emit unlocated(index, reasonNotFound());
        break;
    case platform::GeocodeResult::Status::Failed:
        serviceDown_ = true;
        lastError_ = result.error;
        emit unlocated(index, reasonNoService());
        break;
    }
    ++next_;
    emit progress(next_, int(places_.size()));
    step();
}

void MapLocator::cancel()
{
    if (!running_)
        return;
    if (geocoder_)
        geocoder_->cancel(this);
    // Reports every place from next_ onward, including the one whose request was pending.
    for (; next_ < int(places_.size()); ++next_)
        emit unlocated(next_, reasonInterrupted());
    emit progress(next_, int(places_.size()));
    finish(true);
}

void MapLocator::finish(bool cancelled)
{
    // running_ is cleared before the signal, so slots see running() as false and may start a new
    // run.
    running_ = false;
    emit finished(cancelled);
}

} // namespace visits
