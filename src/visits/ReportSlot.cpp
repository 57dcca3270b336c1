/*
 * Holds one report, its rows and its preview window. Callers take the empty report from fresh,
 * fill it over rows(), then call preview. Because QPointer turns null once the preview is
 * destroyed elsewhere, closePreview deletes only a live window.
 */
#include "visits/ReportSlot.h"

#include "platform/Platform.h"
#include "reports/ReportPreview.h"

namespace visits {

ReportSlot::~ReportSlot()
{
    closePreview();
}

void ReportSlot::closePreview()
{
    delete preview_.data();
    preview_.clear();
}

reports::Report& ReportSlot::fresh(std::unique_ptr<db::Dataset> rows)
{
    closePreview();
    report_ = std::make_unique<reports::Report>();
    rows_ = std::move(rows);
    return *report_;
}

void ReportSlot::preview(const platform::Platform& platform, QWidget* owner)
{
    if (report_)
        preview_ = reports::showPreview(*report_, platform, owner);
}

} // namespace visits
