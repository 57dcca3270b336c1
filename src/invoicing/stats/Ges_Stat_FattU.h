#pragma once
// "Statistiche Fatturato": month by month on the invoice date, the taxable amount of the commission
// documents to principals as a bar chart (twelve months a page), for every principal or one, optionally
// of one competence year; the chart's print preview and the report "Fatturato e conteggio IVA" with the
// VAT, pension contribution and withholding per principal. Reads only.

#include "db/Dataset.h"
#include "invoicing/stats/InvoiceStats.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace reports {
class BarChartView;
class ChartDocument;
class Report;
class ReportPreview;
}
namespace widgets {
class ChoiceBox;
class ChoiceGroup;
}

namespace invoicing {

class InvoiceStatsReport;

class TGes_Stat_Fatt : public QDialog {
    Q_OBJECT
public:
    explicit TGes_Stat_Fatt(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TGes_Stat_Fatt() override;

    db::Dataset tb_Mandanti;

    QPushButton* Btn_Esegui;
    QPushButton* Btn_Stampa;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;
    QMenu* Menu_Stampe;
    QAction* StampaGrafico;
    QAction* FatturatoIva;

    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceBox* RG_Ditta;
    widgets::ChoiceGroup* RG_AnnoComp;   // "No", "Selezionato"
    QComboBox* CBAnnoComp;
    reports::BarChartView* DBChart1;

    // The panel's choices.
    InvoiceStatsOptions options() const;

    // "Esegui": false when refused (after its warning) or failed.
    bool esegui();
    // The print menu's commands: false when refused or nothing was shown.
    bool stampaGrafico();
    bool fatturatoIva();

    // The result of the last run, and the report of the last "&Fatturato e conteggio IVA" (for tests).
    const InvoiceStats& lastStats() const { return stats_; }
    reports::Report* lastReport() const;

private:
    void buildToolbar(QLayout* layout);
    void applyYearState();
    bool checked(const InvoiceStatsOptions& options);
    void closePreviews();

    app::TDM_Tarsello& dm_;
    InvoiceStats stats_;
    std::unique_ptr<reports::ChartDocument> chartDocument_;
    std::unique_ptr<InvoiceStatsReport> report_;
    QPointer<reports::ReportPreview> chartPreview_;
    QPointer<reports::ReportPreview> reportPreview_;
};

} // namespace invoicing
