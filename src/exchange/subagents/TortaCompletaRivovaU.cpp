/*
 * Shows one sub-agent's clients for a month as a paged 3D bar chart, in a dialog with print, help
 * and exit buttons. The constructor builds the layout, fills the chart once from `clients` in
 * their given order and wires the buttons; stampa hands the chart to the dialog's own ChartPrint.
 */
#include "exchange/subagents/TortaCompletaRivovaU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "reports/BarChartView.h"
#include "statistics/StatCharts.h"
#include "widgets/Icons.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace exchange::subagents {

namespace {

constexpr int kHelpContext = 6400;
// The number of categories on each page of DBChart1, whose page caption is always shown.
constexpr int kBarsPerPage = 7;

} // namespace

TTortaCompletaRivova::TTortaCompletaRivova(app::TDM_Tarsello& dm, const QString& monthName, const QString& agentName,
                                           const std::vector<ClientTotal>& clients, QWidget* owner)
    : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("TortaCompletaRivova"));
    setWindowTitle(QStringLiteral("Visualizzazione completa "));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Btn_Stampa = masterdata::makeToolButton(QStringLiteral("Btn_Stampa"), QStringLiteral("&Stampa"), QStringLiteral("Stampa"), this);
    Btn_Guida = masterdata::makeToolButton(QStringLiteral("Btn_Guida"), QStringLiteral("Guida"), QStringLiteral("Guida"), this);
    Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    widgets::setIcon(Btn_Stampa, widgets::Icon::Print);
    widgets::setIcon(Btn_Guida, widgets::Icon::Help);
    widgets::setIcon(Btn_Esci, widgets::Icon::Exit);
    bar->addWidget(Btn_Stampa);
    bar->addWidget(Btn_Guida);
    bar->addStretch(1);
    bar->addWidget(Btn_Esci);
    layout->addLayout(bar);

    DBChart1 = new reports::BarChartView(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    // Values are marked with a leading "€ " and no suffix.
    DBChart1->setValueAffixes(QStringLiteral("€ "), {});
    DBChart1->setValueMarksVisible(true);
    DBChart1->setLegendVisible(false);
    DBChart1->setThreeD(true);
    DBChart1->setCategoriesPerPage(kBarsPerPage);
    DBChart1->setPageCaptionAlwaysShown(true);
    layout->addWidget(DBChart1, 1);

    QStringList labels;
    std::vector<double> values;
    // Labels and values are built in step, so bar i is client i; two clients whose names share
    // their first 12 characters get the same label.
    for (const ClientTotal& c : clients) {
        labels << clientChartLabel(c.nomeCliente);
        values.push_back(c.ordinatoCli.toDouble());
    }
    DBChart1->setData(statistics::coloredSeries(QStringLiteral("Ordinato"), labels, values));
    DBChart1->setTitle(statistics::chartTitle(fullViewTitle(monthName, agentName)));

    connect(Btn_Stampa, &QPushButton::clicked, this, [this] { stampa(); });
    // Help opens at kHelpContext over this dialog.
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    // Exit closes the dialog as rejected.
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 640);
}

bool TTortaCompletaRivova::stampa()
{
    // Passes the chart itself, not the dialog, with the title "Visualizzazione completa" without
    // the window title's trailing blank.
    return print_.show(DBChart1->chart(), QStringLiteral("Visualizzazione completa"), dm_.platform(), this);
}

} // namespace exchange::subagents
