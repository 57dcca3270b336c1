/*
 * Implements the frame shared by the visit maps, plus the landscape print of the map picture. The
 * constructor builds the grid, the list of unlocated clients, the map and the bottom bar. It wires
 * the MapLocator's signals to placed, unlocated, the progress bar and finished. The first show
 * schedules locate, which asks the subclass for the places and starts the locator. Markers and
 * list items arrive as indexes into places_, which locate alone fills. stampa saves the map
 * picture to the data folder and declares a print that reads it back.
 */
#include "visits/VisitMapWindow.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "platform/MapView.h"
#include "platform/Messages.h"
#include "reports/Report.h"
#include "widgets/DbGrid.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace visits {

namespace {

// A platform bundle without a tile layer (never the program's): a map without pictures.
class NoTiles final : public platform::MapTiles {
public:
    // Never calls the completion callback, so a map built on it draws no tiles.
    void fetch(const QUrl&, const QString&, QObject*, platform::TileDone) override {}
};

} // namespace

void declareMapPrint(reports::Report& report, const QString& documentName, const QString& picturePath)
{
    report.setDocumentName(documentName);
    report.setOrientation(QPageLayout::Landscape);
    const QSizeF page = report.pageSize();
    const QMarginsF m = report.margins();
    // The printable area: the page minus the margins, one unit shorter than the full printable
    // height.
    const QSizeF room(page.width() - m.left() - m.right(), page.height() - m.top() - m.bottom() - 1);
    // The picture keeps its proportions: as wide as the page, or as tall, whichever comes first.
    QSizeF size = QImage(picturePath).size();
    // A picture that cannot be loaded has an empty size, so the box fills the whole room. For
    // example, a 1200×700 picture in an 800×500 room becomes 800×466.7, limited by the width, and
    // is then centred horizontally at x = 0.
    size = size.isEmpty() ? room : size.scaled(room, Qt::KeepAspectRatio);
    report.title.height = size.height();
    report.title.picture(QStringLiteral("Img_Mappa"), QRectF(QPointF((room.width() - size.width()) / 2, 0), size), picturePath);
}

// A platform without a connectivity object counts as online. The same test gives both the locator
// and online_ the state at the moment the window is built.
VisitMapWindow::VisitMapWindow(app::TDM_Tarsello& dm, QWidget* owner, const QString& objectName, const QString& title)
    : QDialog(owner),
      dm_(dm),
      locator_(dm.cnTarsello(), dm.platform().geocoder, platform::MapSettings::load(dm.paths()), dm.clock().today(),
               dm.platform().connectivity == nullptr || dm.platform().connectivity->isOnline())
{
    setObjectName(objectName);
    setWindowTitle(title);
    online_ = dm.platform().connectivity == nullptr || dm.platform().connectivity->isOnline();

    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    Grid_Clienti = new widgets::DbGrid(side);
    Grid_Clienti->setObjectName(QStringLiteral("Grid_Clienti"));
    sideLayout->addWidget(Grid_Clienti, 3);
    sideLayout->addWidget(new QLabel(QStringLiteral("Clienti non localizzati"), side));
    lst_NonLocalizzati = new QListWidget(side);
    lst_NonLocalizzati->setObjectName(QStringLiteral("lst_NonLocalizzati"));
    sideLayout->addWidget(lst_NonLocalizzati, 1);
    splitter->addWidget(side);

    // Static so that it outlives every window and map view built on it; it is used only when the
    // platform has no tile layer.
    static NoTiles noTiles;
    platform::MapTiles* tiles = dm.platform().mapTiles;
    Map = new platform::MapView(tiles ? *tiles : noTiles, platform::MapSettings::load(dm.paths()), splitter);
    splitter->addWidget(Map);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({440, 760});
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    lbl_Stato = new QLabel(this);
    lbl_Stato->setObjectName(QStringLiteral("lbl_Stato"));
    lbl_Stato->setWordWrap(true);
    bottom->addWidget(lbl_Stato, 1);
    pb_Ricerca = new QProgressBar(this);
    pb_Ricerca->setObjectName(QStringLiteral("pb_Ricerca"));
    // Shows the progress as "done di total".
    pb_Ricerca->setFormat(QStringLiteral("%v di %m"));
    pb_Ricerca->setVisible(false);
    bottom->addWidget(pb_Ricerca);
    const auto button = [this, bottom](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    btn_Interrompi = button("btn_Interrompi", QStringLiteral("Interrompi ricerca"));
    btn_Interrompi->setVisible(false);
    btn_Stampa = button("btn_Stampa", QStringLiteral("Stampa"));
    btn_Esci = button("btn_Esci", QStringLiteral("Esci"));
    layout->addLayout(bottom);

    // Interrupting goes straight to the locator. Its cancel reports the remaining places and then
    // emits finished, which hides this bar again.
    connect(btn_Interrompi, &QPushButton::clicked, &locator_, &MapLocator::cancel);
    connect(btn_Stampa, &QPushButton::clicked, this, &VisitMapWindow::stampa);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(&locator_, &MapLocator::placed, this, &VisitMapWindow::placed);
    connect(&locator_, &MapLocator::unlocated, this, &VisitMapWindow::unlocated);
    connect(&locator_, &MapLocator::progress, this, [this](int done, int total) {
        // The maximum is set before the value, because a value above the old maximum would
        // otherwise be rejected by the progress bar.
        pb_Ricerca->setMaximum(total);
        pb_Ricerca->setValue(done);
    });
    connect(&locator_, &MapLocator::finished, this, &VisitMapWindow::finished);
    resize(1200, 700);
}

VisitMapWindow::~VisitMapWindow()
{
    // Cuts the locator's signals to this window before its widgets are destroyed, so a late signal
    // cannot reach a half-destroyed dialog. The grid is then detached from the rows.
    locator_.disconnect(this);
    Grid_Clienti->setDataset(nullptr);
}

void VisitMapWindow::setRows(db::Dataset* rows, std::vector<widgets::GridColumn> columns)
{
    // Kept for locate, so the rows must be given before the window is first shown.
    rows_ = rows;
    Grid_Clienti->setColumns(std::move(columns));
    Grid_Clienti->setDataset(rows);
}

void VisitMapWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!started_)
        QTimer::singleShot(0, this, &VisitMapWindow::locate);
}

void VisitMapWindow::locate()
{
    // Guards against a direct call after the timer has already run, keeping the search to one run
    // per window.
    if (started_)
        return;
    started_ = true;
    // No rows means no places, which gives the message below and leaves the locator unstarted.
    places_ = rows_ ? places(*rows_) : std::vector<MapPlace>{};
    if (places_.empty()) {
        lbl_Stato->setText(QStringLiteral("Nessun cliente da mostrare sulla mappa."));
        return;
    }
    lbl_Stato->setText(online_ ? QStringLiteral("Ricerca degli indirizzi in corso ....")
                               : QStringLiteral("Connessione ad Internet non presente: sono mostrati solo i clienti già "
                                                "localizzati in precedenza."));
    pb_Ricerca->setVisible(true);
    btn_Interrompi->setVisible(true);
    locator_.start(places_);
}

void VisitMapWindow::placed(int index, platform::GeoPoint point)
{
    const MapPlace& place = places_.at(std::size_t(index));
    // MarkerColour::None leaves the colour invalid, which the map treats as its default.
    QColor colour;
    switch (place.colour) {
    case MarkerColour::Green: colour = QColor(0x2e, 0xa0, 0x3c); break;
    case MarkerColour::Yellow: colour = QColor(0xf2, 0xc4, 0x0f); break;
    case MarkerColour::Red: colour = QColor(0xd6, 0x28, 0x28); break;
    case MarkerColour::Black: colour = QColor(0x20, 0x20, 0x20); break;
    case MarkerColour::None: break;   // the map's own colour
    }
    Map->addMarker({point, colour, place.title});
    // The first marker fits the view at once so the user sees the map move early; finished fits it
    // again to all the markers.
    if (++placedCount_ == 1)
        Map->fitMarkers();
}

void VisitMapWindow::unlocated(int index, const QString& reason)
{
    const MapPlace& place = places_.at(std::size_t(index));
    auto* item = new QListWidgetItem(place.name + QStringLiteral(" (") + reason + QLatin1Char(')'), lst_NonLocalizzati);
    item->setToolTip(place.address.isEmpty() ? place.name : place.address);
    // The client id is kept on the item; the tooltip falls back to the name when there was no
    // address to look up.
    item->setData(Qt::UserRole, place.idCliente);
}

void VisitMapWindow::finished(bool cancelled)
{
    pb_Ricerca->setVisible(false);
    btn_Interrompi->setVisible(false);
    Map->fitMarkers();
    if (!locator_.lastError().isEmpty())
        dm_.errorLog().append(QStringLiteral("Mappa"), locator_.lastError());
    // For example, with 12 places of which 9 were placed and 3 unlocated: "Clienti sulla mappa: 9
    // di 12. Non localizzati: 3."
    QString status = QStringLiteral("Clienti sulla mappa: ") + QString::number(placedCount_) + QStringLiteral(" di ") +
                     QString::number(int(places_.size())) + QLatin1Char('.');
    if (lst_NonLocalizzati->count() > 0)
        status += QStringLiteral(" Non localizzati: ") + QString::number(lst_NonLocalizzati->count()) + QLatin1Char('.');
    if (cancelled)
        status += QStringLiteral(" Ricerca interrotta.");
    // Being offline explains the result better than a service error, so only one of the two notes
    // is added.
    if (!online_)
        status += QStringLiteral(" Connessione ad Internet non presente.");
    else if (!locator_.lastError().isEmpty())
        status += QStringLiteral(" Servizio di ricerca indirizzi non raggiungibile.");
    lbl_Stato->setText(status);
}

bool VisitMapWindow::stampa()
{
    // A fixed file in the data folder, overwritten on each print.
    const QString path = dm_.paths().file(kMapPictureFile);
    if (!Map->grabMap().save(path, "PNG")) {
        dm_.errorLog().append(QStringLiteral("Mappa"), QStringLiteral("cannot write ") + path);
        dm_.messages().error(this, QStringLiteral("Impossibile salvare l'immagine della mappa per la stampa."));
        return false;
    }
    // The print reads the picture from the saved file, so the save above must succeed first.
    declareMapPrint(print_.fresh(nullptr), windowTitle(), path);
    print_.preview(dm_.platform(), this);
    return true;
}

} // namespace visits
