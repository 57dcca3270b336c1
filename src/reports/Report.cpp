/*
 * Holds Report's out-of-line members: page size from an A4 layout in points, lookup of elements by
 * name across every band, region visibility, and the Document hooks. prepare and prepareStepwise
 * have the engine compute the pages into the PageStore, then pass the report to the observer
 * installed with setPrepareObserver, if there is one. The print and preview hooks forward to the
 * window's handlers only when those are set.
 */
#include "reports/Report.h"

#include "db/Dataset.h"
#include "platform/Printing.h"
#include "reports/PrepareObserver.h"
#include "reports/ReportEngine.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <stdexcept>

namespace reports {

namespace {

std::function<void(Report&)>& prepareObserver()
{
    // Created on first use and shared by every report; empty until an observer is installed.
    static std::function<void(Report&)> observer;
    return observer;
}

} // namespace

void setPrepareObserver(std::function<void(Report&)> observer)
{
    prepareObserver() = std::move(observer);
}

QPageLayout a4Layout(QPageLayout::Orientation orientation)
{
    // Zero margins make fullRect the whole sheet; the report applies its own margins separately.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

Report::Report(QString documentName, QPageLayout::Orientation orientation)
    : title(BandKind::Title),
      pageHeader(BandKind::PageHeader),
      detail(BandKind::Detail),
      summary(BandKind::Summary),
      pageFooter(BandKind::PageFooter),
      documentName_(std::move(documentName)),
      orientation_(orientation)
{
}

QSizeF Report::pageSize() const
{
    return a4Layout(orientation_).fullRect(QPageLayout::Point).size();
}

qreal Report::contentWidth() const
{
    // A4 portrait is about 595 points wide; the default margins of 28 each leave about 539.
    return pageSize().width() - margins_.left() - margins_.right();
}

Group& Report::addGroup(const QString& field, qreal headerHeight, qreal footerHeight)
{
    groups_.emplace_back(field, headerHeight, footerHeight);
    return groups_.back();
}

Element& Report::element(const QString& name)
{
    Element* found = nullptr;
    // Bands are visited in forEachBand order and the first match is kept, so a name used in two
    // bands finds the earlier one. An empty name never matches.
    forEachBand([&](Band& band) {
        for (Element& e : band.elements) {
            if (!found && !name.isEmpty() && e.name == name)
                found = &e;
        }
    });
    if (!found)
        throw std::out_of_range("report element not found: " + name.toStdString());
    return *found;
}

void Report::setRegionVisible(const QString& region, bool visible)
{
    // Showing a region that is not hidden, or hiding one twice, changes nothing.
    if (visible)
        hiddenRegions_.remove(region);
    else
        hiddenRegions_.insert(region);
}

QString Report::refusal() const
{
    // Moving the cursor would save the record being edited: the user finishes the edit first.
    if (data_ && data_->isEditing())
        return QStringLiteral("Terminare prima le modifiche.");
    return {};
}

void Report::prepare()
{
    // An empty step.
    prepareStepwise({});
}

void Report::prepareStepwise(const LayoutStep& step)
{
    computePages(*this, pages_, step);
    // The observer runs after the pages are computed, so it sees the finished layout.
    if (prepareObserver())
        prepareObserver()(*this);
}

void Report::paintPage(QPainter& painter, int index) const
{
    // An index out of range paints nothing.
    if (index >= 0 && index < pageCount())
        reports::paintPage(painter, page(index));
}

void Report::printDialogClosed(const platform::PrintChoice& choice)
{
    // With no handler set, nothing happens.
    if (onPrintDialogClose)
        onPrintDialogClose(choice);
}

void Report::printingCompleted(const QString& printerName)
{
    if (onPrintingComplete)
        onPrintingComplete(printerName);
}

void Report::previewClosed()
{
    if (onPreviewClose)
        onPreviewClose();
}

} // namespace reports
