/*
 * Lays the document's pages out as one tall strip in which page i's top is kGap + i·(height +
 * kGap), so every place comes from arithmetic on the page number and nothing is stored per page.
 * setPages records the count, pixel size and zoom, then resets the scroll ranges and asks for a
 * repaint; resizing only resets the ranges, and scrolling only repaints. paintEvent finds the
 * first page touching the dirty area and paints pages until one starts below it, each clipped,
 * filled white, moved and scaled before the document paints it, then reports which pages it drew.
 */
#include "reports/PageStrip.h"

#include "reports/Document.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QScrollBar>
#include <algorithm>
#include <climits>

namespace reports {

PageStrip::PageStrip(const Document& document, QWidget* parent) : QAbstractScrollArea(parent), document_(document)
{
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PageStrip::setPages(int count, QSize pageSize, int zoom)
{
    // An identical call neither resets the scroll bars nor repaints.
    if (count == count_ && pageSize == pageSize_ && zoom == zoom_)
        return;
    count_ = count;
    pageSize_ = pageSize;
    zoom_ = zoom;
    updateScrollBars();
    viewport()->update();
}

qint64 PageStrip::pageTop(int index) const
{
    // Computed in 64 bits so that many tall pages cannot overflow int; with height 1000 page 3
    // starts at 12 + 3·1012 = 3048.
    return kGap + qint64(index) * (pageSize_.height() + kGap);
}

QRect PageStrip::pageRect(int index) const
{
    const int room = viewport()->width();
    // A viewport wider than the page plus a gap on each side centres the page and ignores the
    // horizontal scroll bar (room 900, width 600: left 150); a narrower one starts the page kGap
    // in and shifts it by the scroll value.
    const int left = room > pageSize_.width() + 2 * kGap ? (room - pageSize_.width()) / 2
                                                          : kGap - horizontalScrollBar()->value();
    const qint64 top = pageTop(index) - verticalScrollBar()->value();
    // Kept within half the int range so that top + height still fits in an int for a page far out
    // of view.
    return {left, int(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)), pageSize_.width(), pageSize_.height()};
}

int PageStrip::currentPage() const
{
    if (count_ == 0 || pageSize_.height() <= 0)
        return 0;
    // The page whose middle is below the top of the view.
    const qint64 top = verticalScrollBar()->value();
    const qint64 step = pageSize_.height() + kGap;
    // With height 1000 and step 1012: top 0 gives 500/1012 = 0; top 600 gives 1100/1012 = 1,
    // because page 0's middle, at 512, is then above the view.
    const qint64 index = (top - kGap - pageSize_.height() / 2 + step) / step;
    return int(std::clamp<qint64>(index, 0, count_ - 1));
}

void PageStrip::showPage(int index)
{
    if (count_ == 0)
        return;
    index = std::clamp(index, 0, count_ - 1);
    // The page's top edge lands kGap below the view's top; for page 0 the value is 0.
    verticalScrollBar()->setValue(int(std::min<qint64>(pageTop(index) - kGap, INT_MAX)));
}

void PageStrip::updateScrollBars()
{
    const QSize room = viewport()->size();
    // The end of the last page's trailing gap, the strip's full height: 3 pages of 1000 give 3048.
    const qint64 height = count_ > 0 ? pageTop(count_) : 0;
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - room.height(), 0, INT_MAX)));
    verticalScrollBar()->setPageStep(room.height());
    // A twentieth of a page, but never under 20 pixels.
    verticalScrollBar()->setSingleStep(std::max(20, pageSize_.height() / 20));
    // Zero once the viewport is wide enough to centre the page.
    horizontalScrollBar()->setRange(0, std::max(0, pageSize_.width() + 2 * kGap - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setSingleStep(20);
}

void PageStrip::paintEvent(QPaintEvent* event)
{
    if (count_ == 0 || pageSize_.isEmpty())
        return;
    const QRect dirty = event->rect();
    const qint64 step = pageSize_.height() + kGap;
    const qint64 top = verticalScrollBar()->value() + dirty.top();
    // Pages before this one end above the dirty area; any page it picks that still misses the area
    // is skipped by the intersects test.
    const int first = int(std::clamp<qint64>((top - kGap) / step, 0, count_ - 1));
    QPainter painter(viewport());
    int last = -1;
    for (int i = first; i < count_; ++i) {
        const QRect page = pageRect(i);
        // Pages run downward, so the first one starting below the dirty area ends the loop.
        if (page.top() > dirty.bottom())
            break;
        if (!page.intersects(dirty))
            continue;
        // save and restore keep one page's clip, translation and scale from reaching the next
        // page.
        painter.save();
        painter.setClipRect(page.intersected(dirty));
        painter.fillRect(page, Qt::white);
        painter.translate(page.topLeft());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Zoom is in percent: 150 scales by 1.5.
        painter.scale(zoom_ / 100.0, zoom_ / 100.0);
        document_.paintPage(painter, i);
        painter.restore();
        last = i;
    }
    // Emitted only when at least one page was drawn.
    if (last >= 0)
        emit painted(first, last);
}

void PageStrip::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PageStrip::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // pageRect reads the scroll values at each paint, so repainting the whole viewport is enough
    // to show the new position.
    viewport()->update();
}

} // namespace reports
