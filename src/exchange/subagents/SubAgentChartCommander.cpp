/*
 * Puts the mode buttons of the sub-agents' chart in a row and turns the chosen mode into mouse
 * behaviour on the chart's viewport. The constructor builds the buttons, joins the three mode
 * buttons in one group and installs itself as event filter on the viewport. setMode switches
 * QChartView's rubber band and the cursor. eventFilter sees each viewport event first and takes
 * over the mouse while moving, and the double click while moving or zooming.
 */
#include "exchange/subagents/SubAgentChartCommander.h"

#include "masterdata/MasterDataShared.h"
#include "reports/BarChartView.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

namespace exchange::subagents {

SubAgentChartCommander::SubAgentChartCommander(reports::BarChartView* chart, QWidget* parent) : QWidget(parent), chart_(chart)
{
    setObjectName(QStringLiteral("ChartCommander"));
    btn_Cursore = masterdata::makeTextToolButton(this, "btn_Cursore", QStringLiteral("Cursore"));
    btn_Muove = masterdata::makeTextToolButton(this, "btn_Muove", QStringLiteral("Muove"), QStringLiteral("Muove grafico"));
    btn_Zoom = masterdata::makeTextToolButton(this, "btn_Zoom", QStringLiteral("Zoom"));
    btn_3D = masterdata::makeTextToolButton(this, "btn_3D", QStringLiteral("3D"));
    btn_VistaCompleta = masterdata::makeTextToolButton(this, "btn_VistaCompleta", QStringLiteral("Vista completa"));
    // QButtonGroup is exclusive by default, so checking one of Cursore, Muove and Zoom unchecks
    // the others; 3D stays outside it as an independent toggle.
    auto* modes = new QButtonGroup(this);
    for (QToolButton* b : {btn_Cursore, btn_Muove, btn_Zoom}) {
        b->setCheckable(true);
        modes->addButton(b);
    }
    btn_Cursore->setChecked(true);
    btn_3D->setCheckable(true);
    // Starts from the chart's own state so the button and the bars agree before the first toggle.
    btn_3D->setChecked(chart_->isThreeD());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {btn_Cursore, btn_Muove, btn_Zoom, btn_3D, btn_VistaCompleta})
        row->addWidget(b);
    row->addStretch(1);

    connect(btn_Cursore, &QToolButton::clicked, this, [this] { setMode(Mode::Cursor); });
    connect(btn_Muove, &QToolButton::clicked, this, [this] { setMode(Mode::Move); });
    connect(btn_Zoom, &QToolButton::clicked, this, [this] { setMode(Mode::Zoom); });
    connect(btn_3D, &QToolButton::toggled, this, [this](bool on) { chart_->setThreeD(on); });
    connect(btn_VistaCompleta, &QToolButton::clicked, this, [this] {
        if (onVistaCompleta)
            onVistaCompleta();
    });
    // Mouse events of the viewport pass through eventFilter before the chart view handles them.
    chart_->chartView()->viewport()->installEventFilter(this);
    applyCursor();
}

void SubAgentChartCommander::setMode(Mode mode)
{
    mode_ = mode;
    QToolButton* button = mode == Mode::Cursor ? btn_Cursore : mode == Mode::Move ? btn_Muove : btn_Zoom;
    // Checked here as well because setMode is public and can be called from code, not only by a
    // button click.
    if (!button->isChecked())
        button->setChecked(true);
    // Zoom relies on QChartView's rectangle rubber band, which zooms into the dragged rectangle;
    // the other modes switch it off so a drag cannot zoom.
    chart_->chartView()->setRubberBand(mode == Mode::Zoom ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
    // A drag begun in Move mode ends with any switch, so a later move needs a new press.
    dragging_ = false;
    applyCursor();
}

void SubAgentChartCommander::setNormalCursor(Qt::CursorShape shape)
{
    normalCursor_ = shape;
    applyCursor();
}

void SubAgentChartCommander::applyCursor()
{
    const Qt::CursorShape shape = mode_ == Mode::Move ? Qt::SizeAllCursor : mode_ == Mode::Zoom ? Qt::CrossCursor : normalCursor_;
    chart_->chartView()->viewport()->setCursor(shape);
}

bool SubAgentChartCommander::eventFilter(QObject* watched, QEvent* event)
{
    // In the normal mode every event reaches the chart view, so a click on a bar goes on to the
    // window.
    if (mode_ == Mode::Cursor)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The page drawn again, as it was before any move or zoom.
        chart_->setPage(chart_->page());
        return true;
    }
    // Zoom mode lets every event but the double click through, for the rubber band.
    if (mode_ != Mode::Move)
        return QWidget::eventFilter(watched, event);
    // Moving: the chart follows the mouse while the left button is held; no click reaches the bars.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the left button starts a drag; any other press is swallowed but moves nothing.
        dragging_ = mouse->button() == Qt::LeftButton;
        dragFrom_ = mouse->position().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (dragging_) {
            const QPoint to = mouse->position().toPoint();
            const QPoint delta = to - dragFrom_;
            // A move of 10 px right and 5 px down gives scroll(-10, 5).
            chart_->chart()->scroll(-delta.x(), delta.y());
            // Each move scrolls only by the step since the previous event, not by the distance
            // from the press.
            dragFrom_ = to;
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace exchange::subagents
