/*
 * Paints one text per column under a QTableView, placing each from the horizontal header's section
 * positions so the texts follow column widths, order and scrolling. setText and clearTexts change
 * the stored texts and ask for a repaint.
 */
#include "widgets/GridFooter.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

namespace widgets {

GridFooter::GridFooter(QTableView* view) : QWidget(view), view_(view)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void GridFooter::setText(int column, const QString& text, Qt::Alignment alignment)
{
    // insert replaces any earlier text of the same column.
    texts_.insert(column, Text{text, alignment});
    update();
}

void GridFooter::clearTexts()
{
    texts_.clear();
    update();
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::ButtonText));
    const QHeaderView* header = view_->horizontalHeader();
    for (auto it = texts_.constBegin(); it != texts_.constEnd(); ++it) {
        const int column = it.key();
        // Texts of hidden or removed columns stay stored; they are only not drawn.
        if (header->isSectionHidden(column) || column >= header->count())
            continue;
        const QRect cell(header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
        // Each text is inset 3 pixels on either side and always centred vertically, whatever
        // alignment was given.
        painter.drawText(cell.adjusted(3, 0, -3, 0), int(it.value().alignment | Qt::AlignVCenter), it.value().text);
    }
}

} // namespace widgets
