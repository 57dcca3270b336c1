#pragma once
// A report a window prints, with the rows it was built on and its open preview. Building it again
// first closes the preview of the previous one, so that a preview never outlives its report or rows.

#include "db/Dataset.h"
#include "reports/Report.h"

#include <QtCore/QPointer>
#include <memory>

class QWidget;

namespace platform {
struct Platform;
}
namespace reports {
class ReportPreview;
}

namespace visits {

class ReportSlot {
public:
    ReportSlot() = default;
    ReportSlot(const ReportSlot&) = delete;
    ReportSlot& operator=(const ReportSlot&) = delete;
    ~ReportSlot();

    // A new, empty report over `rows` (which may be null for a report without data rows).
    reports::Report& fresh(std::unique_ptr<db::Dataset> rows);
    reports::Report* report() const { return report_.get(); }
    db::Dataset* rows() const { return rows_.get(); }
    // Opens the preview of the current report.
    void preview(const platform::Platform& platform, QWidget* owner);

private:
    void closePreview();

    QPointer<reports::ReportPreview> preview_;
    std::unique_ptr<db::Dataset> rows_;
    std::unique_ptr<reports::Report> report_;
};

} // namespace visits
