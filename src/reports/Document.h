#pragma once
// Anything the preview, the printer and the PDF writer can output: a report or a chart.

#include <QtCore/QString>
#include <QtGui/QPageLayout>
#include <functional>

class QPainter;

namespace platform {
struct PrintChoice;
}

namespace reports {

// Told now and then while a document is laid out: the rows done, the rows in all and the pages
// complete so far (those can be shown already). Answering false abandons the layout: prepareStepwise
// then throws LayoutCancelled and the document has no pages.
using LayoutStep = std::function<bool(int rowsDone, int rows, int pagesDone)>;
struct LayoutCancelled {};

// A4 with no margins of the device's own: documents place everything themselves.
QPageLayout a4Layout(QPageLayout::Orientation orientation);

class Document {
public:
    virtual ~Document() = default;
    // The name of the document, also the default name of its PDF file ("Ordine 12").
    virtual QString documentName() const = 0;
    virtual QPageLayout::Orientation orientation() const = 0;
    // The paper, without margins of the device's own: A4 in the document's orientation unless the
    // document prints on a paper of its own (label sheets).
    virtual QPageLayout pageLayout() const { return a4Layout(orientation()); }
    // Why the document cannot be computed now (its data are being edited), in Italian; empty when it can.
    virtual QString refusal() const { return {}; }
    // Computes the pages afresh (a report runs its handlers again). Throws db::Error when the document
    // cannot be computed now (its data are being edited); the outputs report it as a failure.
    virtual void prepare() = 0;
    // The same, telling `step` how far it is; a document that computes at once just prepares.
    virtual void prepareStepwise(const LayoutStep& /*step*/) { prepare(); }
    virtual int pageCount() const = 0;
    // Paints one page; the painter is set on a page-sized device of any resolution.
    virtual void paintPage(QPainter& painter, int index) const = 0;
    // Told when the print dialog closes (accepted or cancelled) and when printing has completed.
    virtual void printDialogClosed(const platform::PrintChoice& /*choice*/) {}
    virtual void printingCompleted(const QString& /*printerName*/) {}
    // Told when its preview window closes.
    virtual void previewClosed() {}
};

} // namespace reports
