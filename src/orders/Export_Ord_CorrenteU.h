#pragma once
// "Export Ordine corrente (excel)": the order open in the order window to an Excel workbook, one line
// per order row, with the columns ticked among 42; the ticks are read from "ConfExpColonne.ini" when the
// dialog opens and written back whenever it closes.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtWidgets/QDialog>
#include <vector>

class QCheckBox;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace orders {

class ExportColumnsBox;

class TExport_Ord_Corrente : public QDialog {
    Q_OBJECT
public:
    explicit TExport_Ord_Corrente(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QList<QCheckBox*> CKL_Colonne;   // the 42 columns in the list's order
    QPushButton* btn_Seleziona;
    QPushButton* btn_Esegui;
    QPushButton* btn_Esci;

    // The order to export (the order window's current order when it is the owner).
    void setOrder(qint64 codOrd, const QVariant& nOrdDitta, const QDate& dataOrd);

    std::vector<bool> ticks() const;
    // "Selezona Deseleziona tutte le colonne": ticks all when none is ticked, else clears all.
    void btn_SelezionaClick();
    // "Esporta": false when nothing was written.
    bool btn_EseguiClick();

    void done(int result) override;

private:
    app::TDM_Tarsello& dm_;
    ExportColumnsBox* columns_ = nullptr;
    qint64 codOrd_ = 0;
    QVariant nOrdDitta_;
    QDate dataOrd_;
};

} // namespace orders
