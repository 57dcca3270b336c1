#pragma once
// The buttons over the sub-agents' monthly chart that say what the mouse does on it: "Cursore" (the
// normal cursor: a click on a bar reaches the window), "Muove grafico" (dragging moves the chart),
// "Zoom" (dragging a rectangle zooms into it; the right button zooms out again), and beside them "3D"
// (shaded or flat bars) and "Vista completa" (the window's full view). A double click while moving or
// zooming brings the whole chart back.

#include <QtWidgets/QWidget>

#include <functional>

class QToolButton;

namespace reports {
class BarChartView;
}

namespace exchange::subagents {

class SubAgentChartCommander final : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Cursor, Move, Zoom };

    SubAgentChartCommander(reports::BarChartView* chart, QWidget* parent);

    QToolButton* btn_Cursore;
    QToolButton* btn_Muove;
    QToolButton* btn_Zoom;
    QToolButton* btn_3D;
    QToolButton* btn_VistaCompleta;

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    // The cursor over the chart in the normal mode.
    void setNormalCursor(Qt::CursorShape shape);

    std::function<void()> onVistaCompleta;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyCursor();

    reports::BarChartView* chart_;
    Mode mode_ = Mode::Cursor;
    Qt::CursorShape normalCursor_ = Qt::ArrowCursor;
    QPoint dragFrom_;
    bool dragging_ = false;
};

} // namespace exchange::subagents
