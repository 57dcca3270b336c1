// The two visit maps built as a user sees them: tiles from a local test tile server, addresses from
// the fake geocoder; markers, titles and colours, the addresses kept for the next run, the clients that
// cannot be located listed, the search interrupted, no connection, and the print of the map as a PDF.

#include "common/HttpTestServer.h"
#include "common/TestContext.h"
#include "core/IniFile.h"
#include "platform/MapView.h"
#include "reports/ReportOutput.h"
#include "visits/CheckVisiteU.h"
#include "visits/MappeVisiteU.h"
#include "visits/VisitsFixture.h"
#include "visits/VisitsWindows.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace visits;
using platform::GeocodeResult;
using visits_test::addClient;

namespace {

// Every tile served has this one plain colour, so a pixel of any other colour on the grabbed map
// must be drawn over the tiles.
const QColor kTileColour(200, 230, 250);

// The constructor writes the tile server address into the map settings file in the data directory.
// Real HTTP tiles are hooked behind the fake, so tiles really load from the local server while the
// fake records the URLs asked. Address lookups are answered by the fake geocoder filled through
// place().
struct VisitMapsFixture : ::testing::Test {
    VisitMapsFixture()
    {
        c.connected();
        registerVisitsWindows(c.dm().windows());
        // Every request gets the same PNG tile, whatever zoom and position it asks for.
        tileServer.respond = [](const testing_support::HttpTestServer::Request&) {
            return testing_support::HttpTestServer::Response{200, "image/png", testing_support::HttpTestServer::pngTile(kTileColour)};
        };
        core::IniFile ini(c.dataDir() + QLatin1Char('/') + platform::MapSettings::fileName());
        ini.writeString(platform::MapSettings::section(), QStringLiteral("ServerMappe"), tileServer.url() + QStringLiteral("/{z}/{x}/{y}.png"));
        ini.writeString(platform::MapSettings::section(), QStringLiteral("ServizioIndirizzi"), QStringLiteral("http://127.0.0.1:9/search"));
        EXPECT_TRUE(ini.save());
        // tiles is declared after tileServer, and the fake keeps only a pointer to it. The fixture
        // must outlive every window that loads tiles.
        c.fakes.mapTiles.real = &tiles;
    }

    // The next visit is today minus daysOverdue, and the last visit is 30 days before that. A
    // negative value puts the next visit ahead. With -5 the next visit is in 5 days and the last
    // was 25 days ago.
    qint64 client(const QString& code, const QString& name, const QString& street, int daysOverdue)
    {
        const QDate today = c.dm().clock().today();
        const qint64 id = addClient(c.db(), code, name, 30, today.addDays(-30 - daysOverdue).toString(Qt::ISODate),
                                    today.addDays(-daysOverdue).toString(Qt::ISODate));
        c.db().exec(QStringLiteral("UPDATE Cliente SET Indirizzo = ? WHERE IdCliente = ?"), {street, id});
        return id;
    }
    // The key is built with geocodeAddress from the street, the same town and empty third part, so
    // it matches what the window asks for.
    void place(const QString& street, double lat, double lon)
    {
        GeocodeResult r;
        r.status = GeocodeResult::Status::Found;
        r.point = {lat, lon};
        c.fakes.geocoder.places.insert(geocodeAddress(street, QStringLiteral("Torino"), {}), r);
    }
    static QStringList unlocated(const VisitMapWindow& w)
    {
        QStringList out;
        for (int i = 0; i < w.lst_NonLocalizzati->count(); ++i)
            out << w.lst_NonLocalizzati->item(i)->text();
        return out;
    }
    // Starts the search and waits up to 5 seconds for it to end. A timeout fails the test instead
    // of hanging.
    static void waitUntilLocated(VisitMapWindow& w)
    {
        w.locate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.locating(); }, 5000));
    }

    testing_support::TestContext c;
    testing_support::HttpTestServer tileServer;
    platform::HttpMapTiles tiles;
};

TEST_F(VisitMapsFixture, RouteMapPlacesTheDueClientsOnTilesAndKeepsTheirAddresses)
{
    ASSERT_TRUE(tileServer.listening());
    client(QStringLiteral("A"), QStringLiteral("Alfa"), QStringLiteral("Via Po 3"), -5);
    client(QStringLiteral("B"), QStringLiteral("Beta"), QStringLiteral("Via Nessuna 9"), -6);
    // Beta's street is never registered with place(), so the fake has no place for it.
    client(QStringLiteral("C"), QStringLiteral("Gamma"), QStringLiteral("Corso Francia 20"), -7);
    const qint64 d = client(QStringLiteral("D"), QStringLiteral("Delta"), QString(), -8);
    // Delta has neither street nor town, so no address can be built for it.
    c.db().exec(QStringLiteral("UPDATE Cliente SET Località = NULL WHERE IdCliente = ?"), {d});
    place(QStringLiteral("Via Po 3"), 45.0686, 7.6935);
    place(QStringLiteral("Corso Francia 20"), 45.0760, 7.6500);

    TCheckVisite screen(c.dm());
    screen.show();
    // All four clients are due, so all four are on the route even though only two can be placed.
    ASSERT_EQ(screen.QryVisite.recordCount(), 4);
    {
        TMappa_GiroVisite map(c.dm(), &screen);
        EXPECT_EQ(map.windowTitle(), QStringLiteral("Mappa Giro visite"));
        map.resize(1000, 600);
        map.show();
        waitUntilLocated(map);
        ASSERT_EQ(map.Map->markers().size(), 2u);
        // The marker title is the name, then the address line built from street, town and country.
        EXPECT_EQ(map.Map->markers().at(0).title, QStringLiteral("Alfa\nVia Po 3 , Torino , Italia"));
        EXPECT_FALSE(map.Map->markers().at(0).colour.isValid());   // the route map's own colour
        EXPECT_EQ(unlocated(map), (QStringList{QStringLiteral("Beta (indirizzo non trovato)"), QStringLiteral("Delta (indirizzo mancante)")}));
        // Alfa, Beta and Gamma are asked. Delta, with no address, is listed without a lookup.
        EXPECT_EQ(c.fakes.geocoder.asked.size(), 3);   // Delta has nothing to look up
        EXPECT_TRUE(map.lbl_Stato->text().startsWith(QStringLiteral("Clienti sulla mappa: 2 di 4.")));

        // Fitted: both markers inside the map, at a zoom closer than the whole country.
        EXPECT_GT(map.Map->zoom(), platform::MapView::kDefaultZoom);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(QRectF(map.Map->rect()).contains(map.Map->markerPosition(i)));

        // The tiles of the fitted view come from the local server, asked with the program's name.
        const QString zoomed = QStringLiteral("/") + QString::number(map.Map->zoom()) + QLatin1Char('/');
        // The wait ends when no tile is pending and at least one request has reached the fitted
        // zoom level.
        const auto fittedTilesArrived = [&] {
            return map.Map->tilesPending() == 0 && std::any_of(tileServer.requests.begin(), tileServer.requests.end(),
                                                               [&](const auto& r) { return r.target.startsWith(zoomed); });
        };
        EXPECT_TRUE(QTest::qWaitFor(fittedTilesArrived, 5000));
        EXPECT_EQ(map.Map->tilesFailed(), 0);
        EXPECT_TRUE(tileServer.requests.front().userAgent.startsWith("Corvalto/"));
        // Each recorded tile URL goes to the local server, none elsewhere.
        for (const QUrl& url : c.fakes.mapTiles.urls)
            EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1"));

        // The print: the map as shown, in a picture on an A4 landscape page.
        ASSERT_TRUE(map.stampa());
        const QString picture = c.dataDir() + QStringLiteral("/imgbmp.png");
        const QImage grabbed(picture);
        ASSERT_FALSE(grabbed.isNull());
        // The picture has the map widget's size, so marker positions on the widget are pixel
        // positions in the picture.
        EXPECT_EQ(grabbed.size(), map.Map->size());
        const QPointF tip = map.Map->markerPosition(0);
        // A point just above the marker's tip is covered by the pin, so its colour differs from
        // the tile's.
        EXPECT_NE(grabbed.pixelColor(int(tip.x()), int(tip.y()) - 14), kTileColour);   // the pin
        // A point 40 pixels right and below the tip is off the pin and shows the plain tile
        // colour.
        EXPECT_EQ(grabbed.pixelColor(int(tip.x()) + 40, int(tip.y()) + 40), kTileColour);   // the tile beside it
        ASSERT_NE(map.printedReport(), nullptr);
        const QString pdf = c.dataDir() + QStringLiteral("/mappa.pdf");
        ASSERT_TRUE(reports::writePdf(*map.printedReport(), pdf).ok);
        const QString info = visits_test::run(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo may report the landscape A4 size rounded or not, so both forms are accepted.
        EXPECT_TRUE(info.contains(QStringLiteral("841.89 x 595.276")) || info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        const QString images = visits_test::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        // In pdfimages -list output, exactly one line is an image on page 1.
        EXPECT_EQ(images.count(QRegularExpression(QStringLiteral("\\n\\s*1\\s+\\d+\\s+image\\s"))), 1) << images.toStdString();
    }

    // A second run asks nothing: found and unknown addresses are kept.
    c.fakes.geocoder.asked.clear();
    TMappa_GiroVisite again(c.dm(), &screen);
    waitUntilLocated(again);
    EXPECT_TRUE(c.fakes.geocoder.asked.isEmpty()) << c.fakes.geocoder.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(again.Map->markers().size(), 2u);
    EXPECT_EQ(unlocated(again).size(), 2);

    // A changed address is looked up again.
    c.db().exec(QStringLiteral("UPDATE Cliente SET Indirizzo = 'Via Po 5' WHERE CodCli = 'A'"));
    // After Button4 is clicked, the map reads Alfa's new street. Only that street is sent to the
    // geocoder, while Beta's stored answer still holds.
    screen.Button4->click();
    place(QStringLiteral("Via Po 5"), 45.0690, 7.6940);
    TMappa_GiroVisite moved(c.dm(), &screen);
    waitUntilLocated(moved);
    EXPECT_EQ(c.fakes.geocoder.asked, QStringList{geocodeAddress(QStringLiteral("Via Po 5"), QStringLiteral("Torino"), {})});

    // An address not found is asked again once the answer is more than 30 days old; a place found stays.
    const QString beta = geocodeAddress(QStringLiteral("Via Nessuna 9"), QStringLiteral("Torino"), {});
    // Moves the search date of every stored address back by the given number of days.
    const auto searchedDaysAgo = [&](int days) {
        c.db().exec(QStringLiteral("UPDATE CoordinateIndirizzi SET DataRicerca = ?"),
                    {c.dm().clock().today().addDays(-days).toString(Qt::ISODate)});
    };
    // Opens a fresh map on the screen, waits for the search and returns how many clients were
    // placed.
    const auto runAgain = [&] {
        c.fakes.geocoder.asked.clear();
        TMappa_GiroVisite map(c.dm(), &screen);
        waitUntilLocated(map);
        return map.Map->markers().size();
    };
    // At exactly kNotFoundKeptDays the not-found answer is still kept, so Beta is not asked.
    searchedDaysAgo(GeocodeCache::kNotFoundKeptDays);
    runAgain();
    EXPECT_TRUE(c.fakes.geocoder.asked.isEmpty()) << c.fakes.geocoder.asked.join(QLatin1Char('|')).toStdString();
    // One day past the limit Beta is asked again. It is found now, so three clients are placed.
    searchedDaysAgo(GeocodeCache::kNotFoundKeptDays + 1);
    place(QStringLiteral("Via Nessuna 9"), 45.05, 7.66);   // the service knows it now
    EXPECT_EQ(runAgain(), 3u);
    EXPECT_EQ(c.fakes.geocoder.asked, QStringList{beta});
    // A found place is kept however old its search date is. Even after 400 days nothing is asked.
    searchedDaysAgo(400);
    runAgain();
    EXPECT_TRUE(c.fakes.geocoder.asked.isEmpty());

    // A failed search is not kept: asked again at the next run.
    c.db().exec(QStringLiteral("DELETE FROM CoordinateIndirizzi WHERE Indirizzo = ?"), {beta});
    GeocodeResult failed;
    failed.status = GeocodeResult::Status::Failed;
    // With Beta's stored answer deleted, the fake now reports a failed search instead of a
    // not-found one.
    c.fakes.geocoder.places.insert(beta, failed);
    runAgain();
    EXPECT_EQ(c.fakes.geocoder.asked, QStringList{beta});
    // The failure is not stored, so no row exists for Beta and the next run asks again.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM CoordinateIndirizzi WHERE Indirizzo = ?"), {beta}).toInt(), 0);
}

TEST_F(VisitMapsFixture, SituationMapColoursByDaysOverdue)
{
    // The three parameters are set to 10, 20 and 30. The rows below sit on each side of those
    // values: early, 10, 11, 21 and 31 days overdue.
    c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num08 = 10, P_Num09 = 20, P_Num10 = 30"));
    const struct {
        const char* name;
        int overdue;
        QString status;
    } rows[] = {{"Anticipo", -3, QStringLiteral("Visitato regolarmente")}, {"Dieci", 10, QStringLiteral("Non visitato da 10 giorni")},
                {"Undici", 11, QStringLiteral("Non visitato da 11 giorni")}, {"Ventuno", 21, QStringLiteral("Non visitato da 21 giorni")},
                {"Trentuno", 31, QStringLiteral("Non visitato da 31 giorni")}};
    int n = 0;
    for (const auto& r : rows) {
        const QString street = QStringLiteral("Via ") + QString::fromLatin1(r.name);
        client(QString::number(n), QString::fromLatin1(r.name), street, r.overdue);
        // Each client has its own coordinates, so no two markers share a point.
        place(street, 45.0 + n * 0.01, 7.6 + n * 0.01);
        ++n;
    }
    TCheckVisite screen(c.dm());
    screen.show();
    screen.Button3->click();
    // After Button3 is clicked, the situation query holds all five clients. The situation map
    // reads its rows from that query.
    ASSERT_EQ(screen.Qry_SituazVisite.recordCount(), 5);
    TMappa_SituazVisite map(c.dm(), &screen);
    EXPECT_EQ(map.windowTitle(), QStringLiteral("Mappa Situazione visite"));
    waitUntilLocated(map);
    ASSERT_EQ(map.Map->markers().size(), 5u);
    QHash<QString, QColor> colourOf;
    for (const platform::MapMarker& m : map.Map->markers())
        colourOf.insert(m.title.section(QLatin1Char('\n'), 0, 0), m.colour);
    EXPECT_EQ(colourOf.value(QStringLiteral("Anticipo")), colourOf.value(QStringLiteral("Dieci")));   // green
    EXPECT_NE(colourOf.value(QStringLiteral("Dieci")), colourOf.value(QStringLiteral("Undici")));     // yellow
    EXPECT_NE(colourOf.value(QStringLiteral("Undici")), colourOf.value(QStringLiteral("Ventuno")));   // red
    // The most overdue client gets a colour dark enough to read as black.
    EXPECT_EQ(colourOf.value(QStringLiteral("Trentuno")).lightness() < 40, true);                      // black
    // The same green as the early client is confirmed by green outweighing red.
    EXPECT_GT(colourOf.value(QStringLiteral("Dieci")).green(), colourOf.value(QStringLiteral("Dieci")).red());
    for (const platform::MapMarker& m : map.Map->markers()) {
        const QString name = m.title.section(QLatin1Char('\n'), 0, 0);
        for (const auto& r : rows) {
            if (name == QString::fromLatin1(r.name)) {
                EXPECT_EQ(m.title.section(QLatin1Char('\n'), 2, 2), r.status);
            }
        }
    }
}

TEST_F(VisitMapsFixture, InterruptedSearchAndNoConnectionListTheClientsNotPlaced)
{
    // All three streets are registered, so any client not placed is due to the interruption, not
    // to a missing address.
    for (int i = 0; i < 3; ++i) {
        const QString street = QStringLiteral("Via ") + QString::number(i);
        client(QString::number(i), QStringLiteral("Cliente ") + QString::number(i), street, -2);
        place(street, 45.0 + i * 0.01, 7.6);
    }
    TCheckVisite screen(c.dm());
    screen.show();
    // Each answer is delayed by 150 ms, which leaves time to interrupt after the first marker
    // arrives.
    c.fakes.geocoder.delayMs = 150;
    {
        TMappa_GiroVisite map(c.dm(), &screen);
        map.locate();
        ASSERT_TRUE(map.locating());
        ASSERT_TRUE(QTest::qWaitFor([&] { return map.Map->markers().size() == 1; }, 5000));
        // Interrupting ends the search at once and lists the two clients still unplaced, with the
        // interruption as the reason.
        map.btn_Interrompi->click();
        EXPECT_FALSE(map.locating());
        EXPECT_EQ(unlocated(map), (QStringList{QStringLiteral("Cliente 1 (ricerca interrotta)"), QStringLiteral("Cliente 2 (ricerca interrotta)")}));
        // Waiting twice the delay gives any pending answer time to arrive. The marker count must
        // still be one.
        QTest::qWait(300);
        EXPECT_EQ(map.Map->markers().size(), 1u);   // no answer lands after the interruption
        EXPECT_TRUE(map.lbl_Stato->text().contains(QStringLiteral("Ricerca interrotta.")));
    }

    // Without a connection the window opens all the same: the client already located is placed, the
    // others are listed and nothing is asked.
    c.fakes.connectivity.online = false;
    c.fakes.geocoder.asked.clear();
    // The first client's place was stored before the interruption. Offline, only that one is
    // placed, and the two never found are listed with the missing connection as the reason.
    TMappa_GiroVisite offline(c.dm(), &screen);
    offline.show();
    waitUntilLocated(offline);
    EXPECT_TRUE(c.fakes.geocoder.asked.isEmpty());
    EXPECT_EQ(offline.Map->markers().size(), 1u);
    EXPECT_EQ(unlocated(offline).size(), 2);
    EXPECT_TRUE(unlocated(offline).at(0).endsWith(QStringLiteral("(connessione a Internet assente)")));
    EXPECT_TRUE(offline.lbl_Stato->text().contains(QStringLiteral("Connessione ad Internet non presente.")));
}

} // namespace
