// The map layers against a local HTTP server: the address-search request and its answers, the pace of
// one request at a time and at most one per interval, interruption, a failing service; and the map
// view's own geometry.

#include "common/HttpTestServer.h"
#include "platform/Geocoder.h"
#include "platform/MapTiles.h"
#include "platform/MapView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::GeocodeResult;
using Status = platform::GeocodeResult::Status;

namespace {

TEST(Geocoder, RequestCarriesTheAddressEncodedAndTheKeyOnlyWhenSet)
{
    platform::MapSettings s;
    s.geocoderUrl = QStringLiteral("http://127.0.0.1:1/search");
    const QUrl plain = platform::geocodeUrl(s, QStringLiteral("Via Sant'Anna 3 , Torino & C. , Italia"));
    const QUrlQuery q(plain);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("Via Sant'Anna 3 , Torino & C. , Italia"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("format")), QStringLiteral("jsonv2"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("limit")), QStringLiteral("1"));
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("key")));
    s.geocoderKey = QStringLiteral("pk.abc+def");
    EXPECT_EQ(QUrlQuery(platform::geocodeUrl(s, QStringLiteral("x"))).queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded),
              QStringLiteral("pk.abc+def"));
}

TEST(Geocoder, ReadsTheServiceAnswer)
{
    const struct {
        const char* json;
        Status status;
        double lat;
        double lon;
    } cases[] = {
        {R"([{"lat":"45.0703","lon":"7.6869","display_name":"Torino"}])", Status::Found, 45.0703, 7.6869},
        {R"([{"lat":41.9,"lon":12.5}])", Status::Found, 41.9, 12.5},
        {"[]", Status::NotFound, 0, 0},
        {"<html>errore</html>", Status::Failed, 0, 0},
        {R"({"error":"Unable to geocode"})", Status::Failed, 0, 0},
        {R"([{"lat":"95","lon":"7"}])", Status::Failed, 0, 0},
        {R"([{"lat":"abc","lon":"7"}])", Status::Failed, 0, 0},
    };
    for (const auto& c : cases) {
        const GeocodeResult r = platform::parseGeocodeReply(QByteArray(c.json));
        EXPECT_EQ(r.status, c.status) << c.json;
        EXPECT_DOUBLE_EQ(r.point.lat, c.lat) << c.json;
        EXPECT_DOUBLE_EQ(r.point.lon, c.lon) << c.json;
    }
}

TEST(Geocoder, AsksOneAtATimeAtItsPaceAndStopsWhenCancelled)
{
    testing_support::HttpTestServer server;
    ASSERT_TRUE(server.listening());
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> arrivals;
    server.respond = [&](const testing_support::HttpTestServer::Request& r) {
        arrivals.push_back(clock.elapsed());
        if (r.target.contains(QStringLiteral("Ignota")))
            return testing_support::HttpTestServer::Response{200, "application/json", "[]"};
        if (r.target.contains(QStringLiteral("Guasto")))
            return testing_support::HttpTestServer::Response{500, "text/plain", "errore"};
        return testing_support::HttpTestServer::Response{200, "application/json", R"([{"lat":"45.07","lon":"7.68"}])"};
    };
    platform::MapSettings s;
    s.geocoderUrl = server.url() + QStringLiteral("/search");
    s.geocoderKey = QStringLiteral("segreta-123");
    // The pace is measured where the requests arrive, so each gap also carries the difference of two
    // deliveries: on a loaded machine the first, which opens the connection, can arrive a good deal later
    // than it left. A gap well above nothing still proves the pace (unpaced, the next request follows
    // the previous answer within milliseconds).
    platform::HttpGeocoder geocoder(500);
    QObject context;
    std::vector<GeocodeResult> results;
    for (const char* address : {"Via Po 1", "Via Ignota", "Via Guasto"})
        geocoder.geocode(s, QString::fromUtf8(address), &context, [&](const GeocodeResult& r) { results.push_back(r); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 3; }, 15000));   // generous: a loaded machine answers late
    EXPECT_EQ(results[0].status, Status::Found);
    EXPECT_DOUBLE_EQ(results[0].point.lat, 45.07);
    EXPECT_EQ(results[1].status, Status::NotFound);
    EXPECT_EQ(results[2].status, Status::Failed);
    EXPECT_FALSE(results[2].error.isEmpty());
    EXPECT_FALSE(results[2].error.contains(QStringLiteral("segreta")));   // what goes to error.log keeps the key out
    EXPECT_TRUE(server.requests.front().target.contains(QStringLiteral("key=segreta-123")));
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_GE(arrivals[1] - arrivals[0], 300);
    EXPECT_GE(arrivals[2] - arrivals[0], 800);
    EXPECT_TRUE(server.requests.front().userAgent.startsWith("Corvalto/"));

    // Cancelled: the requests still waiting are never sent, and no answer arrives.
    results.clear();
    const std::size_t sent = server.requests.size();
    for (const char* address : {"Via Uno", "Via Due", "Via Tre"})
        geocoder.geocode(s, QString::fromUtf8(address), &context, [&](const GeocodeResult& r) { results.push_back(r); });
    geocoder.cancel(&context);
    QTest::qWait(800);
    EXPECT_TRUE(results.empty());
    EXPECT_LE(server.requests.size(), sent + 1);

    // A service that cannot be reached fails, it does not hang.
    s.geocoderUrl = QStringLiteral("http://127.0.0.1:9/search");
    geocoder.geocode(s, QStringLiteral("Via Po 1"), &context, [&](const GeocodeResult& r) { results.push_back(r); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 1; }, 5000));
    EXPECT_EQ(results[0].status, Status::Failed);
}

TEST(MapView, KeepsItsCentreThroughZoomsAndFetchesTilesOfTheView)
{
    testing_support::HttpTestServer server;
    server.respond = [](const testing_support::HttpTestServer::Request&) {
        return testing_support::HttpTestServer::Response{200, "image/png", testing_support::HttpTestServer::pngTile(Qt::green)};
    };
    platform::HttpMapTiles tiles;
    platform::MapSettings s;
    s.tileUrl = server.url() + QStringLiteral("/t/{z}/{x}/{y}.png");
    platform::MapView map(tiles, s);
    map.resize(600, 400);
    for (int zoom : {3, 9, 16}) {
        map.setView({45.0703, 7.6869}, zoom);
        EXPECT_NEAR(map.centre().lat, 45.0703, 1e-6);
        EXPECT_NEAR(map.centre().lon, 7.6869, 1e-6);
    }
    map.setView({45.0703, 7.6869}, 10);
    map.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return map.tilesShown() >= 6; }, 5000));
    for (const auto& r : server.requests)
        EXPECT_TRUE(r.target.startsWith(QStringLiteral("/t/10/"))) << r.target.toStdString();
    // Turin at zoom 10 lies in tile column 533, row 368.
    EXPECT_TRUE(std::any_of(server.requests.begin(), server.requests.end(),
                            [](const auto& r) { return r.target == QStringLiteral("/t/10/533/368.png"); }));

    map.addMarker({{45.0703, 7.6869}, Qt::red, QStringLiteral("Torino")});
    EXPECT_EQ(map.markerAt(map.markerPosition(0).toPoint() - QPoint(0, 15)), 0);
    EXPECT_EQ(map.markerAt(QPoint(5, 5)), -1);
}

} // namespace
