#pragma once
// The preview of a document: a window of its own, not modal, at the size of the screen (maximised),
// showing every page at a readable zoom (100 %, or the width of the window when a page is wider), with
// the buttons "Stampa" (print dialog of the Printing layer), "Salva PDF" (file dialog, PDF by default),
// "Invia e-mail" (reports only), the page buttons (first, previous, the page number, next, last), the
// zoom buttons (smaller, larger, whole page, page width) and "Chiudi"; Esc closes it too.
//
// The preview is a child window of its owner and closes with it; the document must live as long as
// the owner (a window keeps its reports as members).

#include "platform/Platform.h"
#include "reports/ReportOutput.h"

#include <QtWidgets/QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

namespace reports {

class Document;
class Report;

class ReportPreview final : public QWidget {
    Q_OBJECT
public:
    ReportPreview(Document& document, const platform::Platform& platform, QWidget* owner = nullptr);

    // Computes the document again and shows its pages; false (with a warning) when it cannot be computed.
    bool refresh();
    // The e-mail button shows only when an action is set.
    void setEmailAction(std::function<platform::MailResult()> action);

    // What the buttons do (public for code that drives the preview).
    PrintResult printDocument();
    OutputResult savePdf();   // !ok with an empty error: the file dialog was cancelled
    platform::MailResult sendEmail();

    int shownPages() const { return shownPages_; }

    // Zoom in percent (25 to 400); the page shown first (0-based) and moving to a page.
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    void zoomIn();
    void zoomOut();
    void fitPage();    // the whole page in the window
    void fitWidth();   // the page as wide as the window
    int currentPage() const;
    void showPage(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize pageSize(int percent) const;   // a page in pixels at that zoom
    QSize viewRoom() const;              // the room the pages have in the window
    int readableZoom() const;            // 100 %, or less when a page is wider than the window
    void showPosition();

    Document& document_;
    platform::Platform platform_;
    std::function<platform::MailResult()> emailAction_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* pagesLayout_ = nullptr;
    QLabel* lbl_Pagine = nullptr;
    QSpinBox* sp_Pagina = nullptr;
    QLabel* lbl_Zoom = nullptr;
    QPushButton* btn_Stampa = nullptr;
    QPushButton* btn_SalvaPdf = nullptr;
    QPushButton* btn_Email = nullptr;
    QPushButton* btn_Chiudi = nullptr;
    std::vector<QWidget*> pages_;
    int shownPages_ = 0;
    int zoom_ = 100;
    bool autoZoom_ = true;   // the zoom still follows the window's width until the user chooses one
};

// Opens the preview of a report: at the size of the screen, not modal, with e-mail through the
// platform's mail client. nullptr, after a warning, when the report cannot be computed now.
ReportPreview* showPreview(Report& report, const platform::Platform& platform, QWidget* owner);
// Opens the preview of another document (a chart), titled "Anteprima di stampa", without e-mail.
ReportPreview* showPreview(Document& document, const platform::Platform& platform, QWidget* owner);

} // namespace reports
