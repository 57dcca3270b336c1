#pragma once
// A banded report: title (first page), page header, nested groups with headers and footers, detail
// (one band per data row), summary (after the last row) and page footer, on A4 portrait or landscape.
//
// A window declares the layout in code, gives the data (a db::Dataset: a table, a query or rows in
// memory) and sets the handlers that its documents call "before print": `beforePrint` before the report
// is computed, each band's `beforePrint` before the band prints. Handlers change elements by name:
//
//   report.element("LBL_OFFERTA").visible = false;
//   report.element("NumerazOrd").text = ...;
//   report.setRegionVisible("Region_Preventivo", false);
//
// prepare() computes the pages (running the handlers), each kept as the bands placed on it and made into
// items when it is painted (PageStore.h); preview, print, PDF and e-mail are in
// ReportOutput.h and ReportPreview.h. See src/reports/README.md for a complete example.

#include "reports/Document.h"
#include "reports/PageModel.h"
#include "reports/PageStore.h"
#include "reports/ReportLayout.h"

#include <QtCore/QHash>
#include <QtCore/QMarginsF>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <deque>
#include <functional>

namespace platform {
struct MailResult;
struct PrintChoice;
}

namespace reports {

// What an e-mail of the report sends; a handler may change it up to the moment of sending.
struct EmailSettings {
    QStringList recipients;
    QString subject;
    QString body;
};

class Report final : public Document {
public:
    explicit Report(QString documentName = {}, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    // --- page ---
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    QPageLayout::Orientation orientation() const override { return orientation_; }
    void setMargins(QMarginsF margins) { margins_ = margins; }
    QMarginsF margins() const { return margins_; }
    QSizeF pageSize() const;
    qreal contentWidth() const;   // page width less the left and right margins

    // --- data ---
    // Rows of the report; the cursor is moved while computing and put back afterwards.
    void setData(db::Dataset* data) { data_ = data; }
    db::Dataset* data() const { return data_; }

    // --- bands ---
    Band title;
    Band pageHeader;
    Band detail;
    Band summary;
    Band pageFooter;
    Group& addGroup(const QString& field, qreal headerHeight, qreal footerHeight);
    std::deque<Group>& groups() { return groups_; }

    // The element of that name in any band; throws std::out_of_range for an unknown name.
    Element& element(const QString& name);
    // The running total of the Sum element of that name.
    core::Money sum(const QString& name) { return element(name).total; }
    void setRegionVisible(const QString& region, bool visible);
    bool regionVisible(const QString& region) const { return !hiddenRegions_.contains(region); }

    // --- handlers (the documents' events) ---
    std::function<void()> beforePrint;
    std::function<void()> beforeEmail;
    // Runs after every send, also a failed one (the result tells), so that a handler's counters stay right.
    std::function<void(const platform::MailResult&)> afterEmail;
    std::function<void(const platform::PrintChoice&)> onPrintDialogClose;
    std::function<void(const QString& printerName)> onPrintingComplete;
    std::function<void()> onPreviewClose;

    EmailSettings email;

    // --- Document ---
    QString documentName() const override { return documentName_; }
    void setDocumentName(const QString& name) { documentName_ = name; }
    QString refusal() const override;
    void prepare() override;
    void prepareStepwise(const LayoutStep& step) override;
    int pageCount() const override { return pages_.pageCount(); }
    void paintPage(QPainter& painter, int index) const override;
    void printDialogClosed(const platform::PrintChoice& choice) override;
    void printingCompleted(const QString& printerName) override;
    void previewClosed() override;
    // A page of the last prepare() (0-based), its items made now; an empty page past the last.
    Page page(int index) const { return pages_.page(index); }

    // Every band, for the engine: title, page header, group headers, detail, group footers, summary,
    // page footer.
    template <typename F> void forEachBand(F&& f);

private:
    QString documentName_;
    QPageLayout::Orientation orientation_;
    QMarginsF margins_{28, 28, 28, 28};
    db::Dataset* data_ = nullptr;
    std::deque<Group> groups_;
    QSet<QString> hiddenRegions_;
    PageStore pages_;
};

template <typename F> void Report::forEachBand(F&& f)
{
    f(title);
    f(pageHeader);
    for (Group& g : groups_)
        f(g.header);
    f(detail);
    for (Group& g : groups_)
        f(g.footer);
    f(summary);
    f(pageFooter);
}

} // namespace reports
