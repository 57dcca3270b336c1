/*
 * Lays out label and control pairs on a QGridLayout, pairsPerLine_ pairs to a row. Place p uses
 * grid column 2p for the label and 2p+1 for the control, and only the control columns stretch.
 * row_ and column_ track the next free place, and a pair that does not fit on the current row
 * wraps to the next one. A control with a maximum width counts as narrow and is left-aligned
 * instead of stretched; widthOfChars and fitWidthToChars set such widths from a character count.
 */
#include "widgets/FormGrid.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace widgets {

namespace {

QLabel* makeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

bool isNarrow(const QWidget* control)
{
    return control->maximumWidth() < QWIDGETSIZE_MAX;
}

} // namespace

FormGrid::FormGrid(QGridLayout* grid, int pairsPerLine) : grid_(grid), pairsPerLine_(qMax(1, pairsPerLine))
{
    for (int place = 0; place < pairsPerLine_; ++place)
        grid_->setColumnStretch(place * 2 + 1, 1);
}

void FormGrid::next(int span)
{
    // Wraps only when the row already holds something. For example, with 3 pairs per line, column_
    // 2 and span 2 give 4 > 3, so the pair goes to the next row.
    if (column_ > 0 && column_ + span > pairsPerLine_)
        newLine();
}

void FormGrid::newLine()
{
    // An empty row is never skipped, so repeated newLine calls add no blank rows.
    if (column_ == 0)
        return;
    ++row_;
    column_ = 0;
}

void FormGrid::put(QWidget* label, QWidget* control, int span)
{
    span = qBound(1, span, pairsPerLine_);
    next(span);
    if (label)
        grid_->addWidget(label, row_, column_ * 2);
    // Without a label the control also takes the label column, so span 1 covers two grid columns
    // instead of one.
    const int firstColumn = label ? column_ * 2 + 1 : column_ * 2;
    const int columns = label ? span * 2 - 1 : span * 2;
    if (isNarrow(control))
        grid_->addWidget(control, row_, firstColumn, 1, columns, Qt::AlignLeft | Qt::AlignVCenter);
    else
        grid_->addWidget(control, row_, firstColumn, 1, columns);
    column_ += span;
}

QLabel* FormGrid::add(const QString& text, QWidget* control, int span)
{
    QLabel* label = makeLabel(text, grid_->parentWidget());
    label->setBuddy(control);
    put(label, control, span);
    return label;
}

void FormGrid::addControl(QWidget* control, int span)
{
    put(nullptr, control, span);
}

void FormGrid::addGroup(std::initializer_list<std::pair<QString, QWidget*>> pairs, int span)
{
    auto* box = new QWidget(grid_->parentWidget());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (const auto& [text, control] : pairs) {
        if (first) {
            first = false;
        } else {
            // Each later pair gets a gap of one average character before its label, inside the box
            // rather than in a grid column.
            row->addSpacing(box->fontMetrics().averageCharWidth());
            auto* label = new QLabel(text, box);
            label->setBuddy(control);
            row->addWidget(label);
            row->addWidget(control, isNarrow(control) ? 0 : 1);
            continue;
        }
        // The first pair's label stands in the grid's label column, aligned with the others.
        QLabel* label = makeLabel(text, grid_->parentWidget());
        label->setBuddy(control);
        span = qBound(1, span, pairsPerLine_);
        next(span);
        grid_->addWidget(label, row_, column_ * 2);
        row->addWidget(control, isNarrow(control) ? 0 : 1);
    }
    row->addStretch(1);
    // The box fills the control columns of span places; for example, span 2 covers three grid
    // columns, starting after the first label.
    grid_->addWidget(box, row_, column_ * 2 + 1, 1, span * 2 - 1);
    column_ += span;
}

int widthOfChars(const QWidget* control, int chars)
{
    const QFontMetrics metrics = control->fontMetrics();
    // Digits and capitals are the widest usual content of a short field.
    const int charWidth = qMax(metrics.horizontalAdvance(QLatin1Char('0')), metrics.horizontalAdvance(QLatin1Char('M')));
    // For example, 10 characters with a widest glyph of 9 pixels give 90 pixels of text, before
    // frame and margins are added.
    const int text = charWidth * qMax(1, chars);
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QMargins margins = edit->textMargins();
        const QSize content(text + margins.left() + margins.right() + 4, metrics.height());
        return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, edit).width();
    }
    // Spin boxes and combos: the text, the arrows and the frame.
    return text + control->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
}

void fitWidthToChars(QWidget* control, int chars)
{
    const int width = widthOfChars(control, chars);
    control->setMaximumWidth(width);
    // The minimum lets the control shrink to four characters' width, but never above its maximum.
    control->setMinimumWidth(qMin(width, widthOfChars(control, 4)));
}

} // namespace widgets
