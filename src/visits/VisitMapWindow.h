#pragma once
// The frame both visit maps share: beside the map, the rows of the visit check screen that the map
// shows and the list of the clients that could not be located, with the reason; under them the progress
// of the address search (which the user may interrupt), "Stampa" (the map as shown, on an A4 landscape
// page) and "Esci". The window opens at once; the addresses are looked up while it is shown.

#include "visits/ReportSlot.h"
#include "visits/VisitMaps.h"

#include <QtWidgets/QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}
namespace platform {
class MapView;
}
namespace widgets {
class DbGrid;
struct GridColumn;
}

namespace visits {

// The file the map picture is saved to before it is printed (in the data folder).
inline const QString kMapPictureFile = QStringLiteral("imgbmp.png");

// The map print: the picture at `picturePath` filling one A4 landscape page.
void declareMapPrint(reports::Report& report, const QString& documentName, const QString& picturePath);

class VisitMapWindow : public QDialog {
    Q_OBJECT
public:
    ~VisitMapWindow() override;

    platform::MapView* Map;
    widgets::DbGrid* Grid_Clienti;
    QListWidget* lst_NonLocalizzati;
    QLabel* lbl_Stato;
    QProgressBar* pb_Ricerca;
    QPushButton* btn_Interrompi;
    QPushButton* btn_Stampa;
    QPushButton* btn_Esci;

    // Looks the addresses up and places the markers (done once when the window is first shown).
    void locate();
    bool locating() const { return locator_.running(); }
    // Saves the map picture and opens the print preview; false when the picture could not be saved.
    bool stampa();
    reports::Report* printedReport() const { return print_.report(); }

protected:
    VisitMapWindow(app::TDM_Tarsello& dm, QWidget* owner, const QString& objectName, const QString& title);
    // The subclass gives its rows (the visit check screen's query) and the columns they are shown with.
    void setRows(db::Dataset* rows, std::vector<widgets::GridColumn> columns);
    virtual std::vector<MapPlace> places(const db::Dataset& rows) const = 0;
    void showEvent(QShowEvent* event) override;

    app::TDM_Tarsello& dm_;

private:
    void placed(int index, platform::GeoPoint point);
    void unlocated(int index, const QString& reason);
    void finished(bool cancelled);

    db::Dataset* rows_ = nullptr;
    MapLocator locator_;
    std::vector<MapPlace> places_;
    int placedCount_ = 0;
    bool started_ = false;
    bool online_ = true;
    ReportSlot print_;
};

} // namespace visits
