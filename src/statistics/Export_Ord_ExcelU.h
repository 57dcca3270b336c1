#pragma once
// "Export Ordini (excel)": the order lines of the principal summary's period, for every principal or its
// one, to an Excel workbook with the columns ticked among 42; the ticks are read from
// "ConfExpColonne.ini" when the window opens and written back whenever it closes.

#include "reports/XlsxWriter.h"
#include "statistics/FiltroStatOrdini.h"

#include <QtCore/QList>
#include <QtWidgets/QDialog>
#include <vector>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace orders {
class ExportColumnsBox;
}

namespace statistics {

// What the summary gives the export: its period and its principal choice.
struct ExportContext {
    StatPeriod period;
    bool singlePrincipal = false;
    QVariant idMand;          // null when no principal is chosen
    QString principalText;    // the look-up as shown
};

class TExport_Ord_Excel : public QDialog {
    Q_OBJECT
public:
    TExport_Ord_Excel(app::TDM_Tarsello& dm, ExportContext context, QWidget* owner = nullptr);

    QList<QCheckBox*> CKL_Colonne;   // the 42 columns in the list's order
    QPushButton* btn_Seleziona;
    QPushButton* btn_Esegui;
    QPushButton* btn_Esci;
    QProgressBar* ProgressBar;        // shown while the workbook is written

    std::vector<bool> ticks() const;
    // "Esporta": false when nothing was written.
    bool esporta();

    void done(int result) override;

private:
    reports::XlsxResult writeWithProgress(const QString& path, const QVariant& idMand, qint64 lines);

    app::TDM_Tarsello& dm_;
    ExportContext context_;
    bool writing_ = false;
    orders::ExportColumnsBox* columns_ = nullptr;
};

} // namespace statistics
