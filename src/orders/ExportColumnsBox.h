#pragma once
// " Colonne da esportare ": the check list of the Excel exports of order lines, in two columns, one
// box per column of the export (named CKL_Colonne_1, CKL_Colonne_2, ...).

#include "orders/OrderExport.h"

#include <QtCore/QList>
#include <QtWidgets/QGroupBox>
#include <vector>

class QCheckBox;
class QBoxLayout;
class QPushButton;

namespace orders {

class ExportColumnsBox : public QGroupBox {
    Q_OBJECT
public:
    ExportColumnsBox(const std::vector<ExportColumn>& columns, const std::vector<bool>& ticks, QWidget* parent);

    QList<QCheckBox*> checks;

    std::vector<bool> ticks() const;
    bool noneTicked() const;
    // "Selezona Deseleziona tutte le colonne": ticks all when none is ticked, else clears all.
    void toggleAll();
};

// The row under the list: btn_Seleziona (hint "Selezona Deseleziona tutte le colonne"), btn_Esegui
// ("Esporta"), btn_Esci.
struct ExportButtons {
    QPushButton* seleziona;
    QPushButton* esegui;
    QPushButton* esci;
};
ExportButtons addExportButtons(QWidget* parent, QBoxLayout* layout);

} // namespace orders
