/*
 * Keeps at most one chart preview open: show closes the previous one, builds a ChartDocument of
 * the chart and opens its preview, and the destructor closes it too.
 */
#include "reports/ChartPrint.h"

#include "reports/ChartDocument.h"
#include "reports/ReportPreview.h"

namespace reports {

ChartPrint::ChartPrint() = default;

ChartPrint::~ChartPrint()
{
    close();
}

void ChartPrint::close()
{
    // The QPointer becomes null once the preview is deleted elsewhere, and deleting null does
    // nothing.
    delete preview_.data();
}

bool ChartPrint::show(QChart* chart, const QString& documentName, const platform::Platform& platform, QWidget* owner,
                      const QString& title)
{
    // The old preview goes first, before the document it shows is replaced.
    close();
    document_ = std::make_unique<ChartDocument>(chart, documentName);
    preview_ = showPreview(*document_, platform, owner);
    if (preview_)
        preview_->setWindowTitle(title);
    return preview_ != nullptr;
}

} // namespace reports
