#pragma once
// "Selezione Quantità per Taglie e Colori": the current order row's article as a grid of its colours
// (rows) by its sizes (columns); "Aggiorna" writes one order row per filled cell (SizeColourEntry.h) and
// the order window shows them. The grid starts empty every time.

#include "orders/SizeColourEntry.h"

#include <QtWidgets/QDialog>

class QPushButton;
class QTableWidget;

namespace app {
class TDM_Tarsello;
}

namespace orders {

class TOrdini;

class TSetTaglieColori : public QDialog {
    Q_OBJECT
public:
    explicit TSetTaglieColori(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QTableWidget* SGTaglieColori = nullptr;   // (0,0) "Colori/Taglie", sizes on row 0, colours on column 0
    QPushButton* btn_Aggiorna = nullptr;
    QPushButton* btn_esci = nullptr;

    // The filled cells, colour by colour and size by size; none (after the warning) when a cell is no number.
    std::optional<std::vector<SizeColourQuantity>> filledCells();
    void btn_AggiornaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid(const SizeColourSets& sets);

    app::TDM_Tarsello& dm_;
    TOrdini* order_ = nullptr;
};

} // namespace orders
