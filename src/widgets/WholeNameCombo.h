#pragma once
// A combo that shows its chosen name whole: it asks its layout for the width of its longest name (up to
// kWidestChars characters), so that a window with room gives it; where the window is narrower the name is
// cut with "…" and shown whole in the combo's tip (before the combo's own tip, if any). Its list opens
// as wide as its longest name, whatever the width of the box. The smallest width it takes stays the
// window's choice (sizeAdjustPolicy, minimumContentsLength), so that a window still fits a laptop screen.

#include <QtWidgets/QComboBox>

namespace widgets {

class WholeNameCombo : public QComboBox {
    Q_OBJECT
public:
    // The widest name the combo asks room for, in average characters; a longer one is cut where shown.
    static constexpr int kWidestChars = 60;

    explicit WholeNameCombo(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void showPopup() override;
    // The chosen name as the box shows it: whole, or cut with "…" where the box is narrower.
    QString shownText() const;
    // What the tip shows: the whole chosen name when it is cut, then the combo's own tip.
    QString tipText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // How many of the widest names, reckoned by the advances of their characters, are measured whole.
    static constexpr int kMeasuredNames = 32;

    void namesChanged();
    int widestName() const;

    mutable int widestName_ = -1;   // in pixels; -1 until measured again
};

} // namespace widgets
