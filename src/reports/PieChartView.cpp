#include "reports/PieChartView.h"

#include "reports/ChartStyle.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtGui/QCursor>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

namespace reports {

PieChartView::PieChartView(QWidget* parent)
    : QWidget(parent)
{
    view_ = new QChartView(this);
    view_->setObjectName(QStringLiteral("chartView"));
    view_->setRenderHint(QPainter::Antialiasing);
    setUpChart(*view_->chart());
    view_->chart()->legend()->show();
    view_->chart()->legend()->setAlignment(Qt::AlignRight);
    series_ = new QPieSeries;
    view_->chart()->addSeries(series_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    connect(series_, &QPieSeries::hovered, this, [this](QPieSlice* slice, bool on) {
        if (onSliceHovered)
            onSliceHovered(int(series_->slices().indexOf(slice)), on);
        else if (on)
            QToolTip::showText(QCursor::pos(), tipText(int(series_->slices().indexOf(slice))), this);
        else
            QToolTip::hideText();
    });
    connect(series_, &QPieSeries::clicked, this, [this](QPieSlice* slice) {
        if (onSliceClicked)
            onSliceClicked(int(series_->slices().indexOf(slice)));
    });
}

QChart* PieChartView::chart() const
{
    return view_->chart();
}

void PieChartView::setTitle(const QString& title)
{
    chart()->setTitle(title);
}

void PieChartView::setSlices(std::vector<PieSliceData> slices)
{
    slices_ = std::move(slices);
    series_->clear();
    for (size_t i = 0; i < slices_.size(); ++i) {
        auto* slice = series_->append(slices_[i].legend.isEmpty() ? slices_[i].label : slices_[i].legend, slices_[i].value);
        slice->setColor(slices_[i].color.isValid() ? slices_[i].color : paletteColor(int(i)));
        slice->setBorderColor(Qt::white);
    }
}

void PieChartView::setExplodedSlice(int index, qreal distance)
{
    const QList<QPieSlice*> slices = series_->slices();
    for (qsizetype i = 0; i < slices.size(); ++i) {
        slices[i]->setExploded(i == index);
        slices[i]->setExplodeDistanceFactor(distance);
    }
}

void PieChartView::setValueAffixes(const QString& prefix, const QString& suffix)
{
    prefix_ = prefix;
    suffix_ = suffix;
}

QString PieChartView::tipText(int index) const
{
    if (index < 0 || index >= int(slices_.size()))
        return {};
    double total = 0;
    for (const PieSliceData& s : slices_)
        total += s.value;
    const PieSliceData& slice = slices_[size_t(index)];
    const double share = total != 0 ? slice.value / total * 100 : 0;
    const QString value = valueText_ ? valueText_(slice.value) : chartValueText(slice.value, prefix_, suffix_);
    const QString percent = chartValueText(share) + QStringLiteral(" %");
    switch (tip_) {
    case PieTip::Value:
        return slice.label + QStringLiteral(": ") + value;
    case PieTip::Percent:
        return slice.label + QStringLiteral(": ") + percent;
    case PieTip::ValueAndPercent:
        break;
    }
    return slice.label + QStringLiteral(": ") + value + QStringLiteral(" (") + percent + QStringLiteral(")");
}

} // namespace reports
