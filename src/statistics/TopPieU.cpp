/*
 * Builds the ranking pie dialogs and their two-level drill-down. The TTopPie constructor lays out
 * the print button, the label choice and the chart. It then loads its context's top ranking once
 * and turns each row into a slice. The four subclasses only fix the context and the object name. A
 * slice click on a first-level pie opens a modal second-level pie for that row, and printing hands
 * the chart to ChartPrint with the caption's leading part as its title.
 */
#include "statistics/TopPieU.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "db/Errors.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "platform/WindowOpener.h"
#include "reports/PieChartView.h"
#include "statistics/StatCharts.h"
#include "statistics/StatPictures.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/Icons.h"

#include <QtCharts/QChart>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace statistics {

namespace {

// Only the whole-list rankings react to slice clicks.
bool firstLevel(RankingKind kind)
{
    return kind == RankingKind::Clienti || kind == RankingKind::Ditte;
}

} // namespace

QString pieCaption(RankingKind kind)
{
    switch (kind) {
    case RankingKind::Clienti:
        return QStringLiteral("TOP CLIENTI - ** Clicca su ogni porzione per ulteriore statistica **");
    case RankingKind::Ditte:
        return QStringLiteral("TOP DITTE - ** Clicca su ogni porzione per ulteriore statistica **");
    case RankingKind::DitteDelCliente:
        return QStringLiteral("Top Ditte per Cliente");
    case RankingKind::ClientiDellaDitta:
        // ClientiDellaDitta leaves the switch and reaches the last return, which also covers any
        // value outside the enum.
        break;
    }
    return QStringLiteral("Top Clienti per Ditta");
}

// A DitteDelCliente context for client X yields " Cliente : X", then "Ditte TOP periodo dal
// <start> al <end>". Ditte shares that foot, and first-level pies get only the period line.
QStringList pieTitleLines(const PieContext& c)
{
    QStringList lines;
    if (c.kind == RankingKind::DitteDelCliente)
        lines << QStringLiteral(" Cliente : ") + c.ofName;
    else if (c.kind == RankingKind::ClientiDellaDitta)
        lines << QStringLiteral(" Ditta : ") + c.ofName;
    const QString foot = c.kind == RankingKind::Clienti             ? QStringLiteral("CLIENTI TOP periodo dal ")
                         : c.kind == RankingKind::ClientiDellaDitta ? QStringLiteral("Clienti TOP periodo dal ")
                                                                    : QStringLiteral("Ditte TOP periodo dal ");
    lines << foot + core::fmt::date(c.period.start) + QStringLiteral(" al ") + core::fmt::date(c.period.end);
    return lines;
}

TTopPie::TTopPie(app::TDM_Tarsello& dm, PieContext context, QWidget* owner) : QDialog(owner), dm_(dm), context_(std::move(context))
{
    setWindowTitle(pieCaption(context_.kind));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    btn_Stampa = masterdata::makeToolButton(QStringLiteral("btn_Stampa"), QStringLiteral("Stampa"), QStringLiteral("Stampa Grafico"), this);
    widgets::setIcon(btn_Stampa, widgets::Icon::Print);
    RG_Valori = new widgets::ChoiceGroup(QStringLiteral("RG_Valori"), QStringLiteral("Visualizza etichette con : "),
                                         {QStringLiteral("Valore"), QStringLiteral("Percentuale"), QStringLiteral("Valore e Percentuale")}, this);
    bar->addWidget(btn_Stampa);
    bar->addSpacing(16);
    bar->addWidget(RG_Valori);
    bar->addStretch(1);
    layout->addLayout(bar);
    DBChart1 = new reports::PieChartView(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    // Slice values are formatted with the Total picture, and the tip starts in value mode.
    DBChart1->setValueText([](double v) -> QString { return statPicture(Picture::Total, v); });
    DBChart1->setTipMode(reports::PieTip::Value);
    layout->addWidget(DBChart1, 1);

    connect(RG_Valori, &widgets::ChoiceGroup::indexChanged, this, [this](int index) {
        // Index 0 shows the value, 1 the percentage, and anything else shows both.
        DBChart1->setTipMode(index == 0 ? reports::PieTip::Value : index == 1 ? reports::PieTip::Percent : reports::PieTip::ValueAndPercent);
    });
    connect(btn_Stampa, &QPushButton::clicked, this, [this] { stampaGrafico(); });
    DBChart1->onSliceClicked = [this](int index) { sliceClicked(index); };

    // A database error is reported and leaves rows_ empty, so the dialog still opens, with an
    // empty pie and no exploded slice.
    try {
        rows_ = topRanking(dm_.cnTarsello(), context_.kind, context_.period, context_.of);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
    std::vector<reports::PieSliceData> slices;
    for (const RankingRow& r : rows_)
        slices.push_back({r.ragioneSociale, r.somma.toDouble(), {}, r.ragioneSociale + QStringLiteral("  ") + statPicture(Picture::Total, r.somma.toDouble())});
    DBChart1->setSlices(std::move(slices));
    // The rows are largest first, so slice 0 is the largest; -1 explodes none.
    DBChart1->setExplodedSlice(rows_.empty() ? -1 : 0, 0.2);
    DBChart1->setTitle(chartTitle(pieTitleLines(context_)));
    resize(1000, 640);
}

TTopPie::~TTopPie() = default;

bool TTopPie::sliceClicked(int index)
{
    // Second-level pies and out-of-range indexes return false and leave selected_ unchanged.
    if (!firstLevel(context_.kind) || index < 0 || index >= int(rows_.size()))
        return false;
    const RankingRow& row = rows_[size_t(index)];
    selected_ = row.id;
    // The next pie is parented to this dialog and owned by this unique_ptr, so it is destroyed
    // when sliceClicked returns after showModal.
    std::unique_ptr<TTopPie> next;
    if (context_.kind == RankingKind::Clienti)
        next = std::make_unique<TTop20DitteperClienti>(dm_, context_.period, row.id, row.ragioneSociale, this);
    else
        next = std::make_unique<TTop20ClientiperDitta>(dm_, context_.period, row.id, row.ragioneSociale, this);
    dm_.platform().windows->showModal(*next);
    return true;
}

bool TTopPie::stampaGrafico()
{
    // section(" - ", 0, 0) keeps the caption up to its first " - ", for example "TOP CLIENTI". The
    // second-level captions have no " - " and are used whole.
    return print_.show(DBChart1->chart(), pieCaption(context_.kind).section(QStringLiteral(" - "), 0, 0), dm_.platform(), this,
                       QStringLiteral("Stampa Grafico"));
}

TTopClienti::TTopClienti(app::TDM_Tarsello& dm, const StatPeriod& period, QWidget* owner)
    : TTopPie(dm, {RankingKind::Clienti, period, 0, {}}, owner)
{
    setObjectName(QStringLiteral("TopClienti"));
}

TTopDitte::TTopDitte(app::TDM_Tarsello& dm, const StatPeriod& period, QWidget* owner) : TTopPie(dm, {RankingKind::Ditte, period, 0, {}}, owner)
{
    setObjectName(QStringLiteral("TopDitte"));
}

TTop20DitteperClienti::TTop20DitteperClienti(app::TDM_Tarsello& dm, const StatPeriod& period, qint64 idCliente, const QString& cliente,
                                             QWidget* owner)
    : TTopPie(dm, {RankingKind::DitteDelCliente, period, idCliente, cliente}, owner)
{
    setObjectName(QStringLiteral("Top20DitteperClienti"));
}

TTop20ClientiperDitta::TTop20ClientiperDitta(app::TDM_Tarsello& dm, const StatPeriod& period, qint64 idMand, const QString& ditta,
                                             QWidget* owner)
    : TTopPie(dm, {RankingKind::ClientiDellaDitta, period, idMand, ditta}, owner)
{
    setObjectName(QStringLiteral("Top20ClientiperDitta"));
}

} // namespace statistics
