#pragma once
// What the windows of order batches share (the multiple prints, the cumulative e-mail): a bold title
// panel, the period, the list of orders with a check box per row, the progress of the batch, and the
// row of buttons with "?" on the left. While a batch runs the window stays open: closing it asks the
// batch to stop.

#include <QtWidgets/QDialog>

class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace orders {

class OrderBatchBar;

class OrderBatchDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* Pan_Titolo;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::DbGrid* Grid_Ordini;
    OrderBatchBar* batchBar;
    QPushButton* btn_Guida;

    void reject() override;

protected:
    // The period runs from 1 January to 31 December of the current year, with its two captions.
    OrderBatchDialog(app::TDM_Tarsello& dm, QWidget* owner, const QString& title, const QString& panel, const QString& startCaption,
                     const QString& endCaption, int helpContext);

    // A button at the right end of the bottom row.
    QPushButton* addButton(const char* name, const QString& text);
    // "Seleziona" (hint "Seleziona Ordini") after the period, which lists the orders.
    QPushButton* addListButton();
    // False, after the warning, when the period starts after it ends.
    bool periodAccepted();
    // Nothing chosen in the list: "Nessun Ordine selezionato. Selezionarli ora ?"; No closes the window.
    void askToSelectNow();

    app::TDM_Tarsello& dm_;
    QHBoxLayout* criteria_;   // the period, then what the window adds
    QHBoxLayout* buttons_;
};

} // namespace orders
