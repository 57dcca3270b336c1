#pragma once
// The preview of a document: a window of its own, not modal, at the size of the screen (maximised),
// showing every page at a readable zoom (100 %, or the width of the window when a page is wider), with
// the buttons "Stampa" (print dialog of the Printing layer), "Salva PDF" (file dialog, PDF by default),
// "Invia e-mail" (reports only), the page buttons (first, previous, the page number, next, last), the
// zoom buttons (smaller, larger, whole page, page width) and "Chiudi"; Esc closes it too.
//
// The window opens at once, at the click: while the report's rows are read and its pages laid out it
// shows how far it is, with "Annulla" (the preview closes and nothing is saved), paints the pages as they
// are laid out and keeps answering; meanwhile the other windows of the program wait (no input reaches
// them, a close is refused, a deletion waits for the end). The rows are read aside (db::SideReader), so
// that the program's own events find the database free meanwhile. Only the pages in view are painted
// (PageStrip), so a report of any length shows every page whole.
//
// The preview is a child window of its owner and closes with it; the document must live as long as
// the owner (a window keeps its reports as members).

#include "platform/Platform.h"
#include "reports/ReportOutput.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace db {
class Database;
}

namespace reports {

class Document;
class PageStrip;
class Report;

// The query of a report, run once its preview shows: `read` opens the report's rows on `db` (the datasets
// it opens read aside, see db::SideReader) and answers false when there is nothing to print (after
// telling the user so); a db::Error it throws is shown.
struct RowsReader {
    db::Database* db = nullptr;
    std::function<bool()> read;
};

class ReportPreview final : public QWidget {
    Q_OBJECT
public:
    ReportPreview(Document& document, const platform::Platform& platform, QWidget* owner = nullptr);

    // Computes the document again and shows its pages; false (with a warning) when it cannot be computed,
    // and false, silently, when the user cancelled.
    bool refresh();
    // Reads the rows first (see RowsReader), then computes and shows the pages.
    bool prepare(const RowsReader& rows);
    bool preparing() const { return preparing_; }
    // "Annulla": stops the reading, the layout or the output under way.
    void cancel();
    // The e-mail button shows only when an action is set.
    void setEmailAction(std::function<platform::MailResult()> action);

    // What the buttons do (public for code that drives the preview). Printing and saving output the pages
    // shown, with progress and "Annulla" (a stopped PDF leaves the chosen file as it was).
    PrintResult printDocument();
    OutputResult savePdf();   // !ok with an empty error: the file dialog was cancelled or the writing stopped
    platform::MailResult sendEmail();

    Document& document() const { return document_; }
    int shownPages() const { return shownPages_; }
    PageStrip* pageStrip() const { return strip_; }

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
    void showReady(int pages);           // the pages laid out so far
    bool keepGoing();                    // lets the window answer now and then; false once cancelled
    // One step of the work under way: now and then shows `done` of `all` on the bar and `text()` beside
    // it, then keepGoing().
    bool stepDone(int done, int all, const std::function<QString()>& text);
    void setBusy(bool busy);
    OutputPass outputPass(const QString& doing);   // "Stampa", "Salvataggio PDF"
    void endOutput();

    Document& document_;
    platform::Platform platform_;
    std::function<platform::MailResult()> emailAction_;
    PageStrip* strip_ = nullptr;
    QLabel* lbl_Pagine = nullptr;
    QSpinBox* sp_Pagina = nullptr;
    QLabel* lbl_Zoom = nullptr;
    QPushButton* btn_Stampa = nullptr;
    QPushButton* btn_SalvaPdf = nullptr;
    QPushButton* btn_Email = nullptr;
    QPushButton* btn_Chiudi = nullptr;
    QLabel* lbl_Avanzamento = nullptr;
    QProgressBar* pb_Avanzamento = nullptr;
    QPushButton* btn_Annulla = nullptr;
    std::vector<QWidget*> idleOnly_;      // enabled only when no preparation runs
    int shownPages_ = 0;
    bool preparing_ = false;
    bool cancelled_ = false;
    QElapsedTimer sinceBreath_;
    int zoom_ = 100;
    bool autoZoom_ = true;   // the zoom still follows the window's width until the user chooses one
};

// Opens the preview of a report: at the size of the screen, not modal, with e-mail through the
// platform's mail client. nullptr, after a warning, when the report cannot be computed now, and when
// the user cancelled.
ReportPreview* showPreview(Report& report, const platform::Platform& platform, QWidget* owner);
// The same, reading the report's rows once the preview shows: nullptr also when there is nothing to print.
ReportPreview* showPreview(Report& report, const platform::Platform& platform, QWidget* owner, const RowsReader& rows);
// Opens the preview of another document (a chart), titled "Anteprima di stampa", without e-mail.
ReportPreview* showPreview(Document& document, const platform::Platform& platform, QWidget* owner);

} // namespace reports
