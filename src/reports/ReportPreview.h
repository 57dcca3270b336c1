#pragma once
// The preview of a document: a window of its own, not modal and maximised, showing every page at 100 %,
// with the buttons "Stampa" (print dialog of the Printing layer), "Salva PDF" (file dialog, PDF by
// default), "Invia e-mail" (reports only) and "Chiudi".
//
// The preview is a child window of its owner and closes with it; the document must live as long as
// the owner (a window keeps its reports as members).

#include "platform/Platform.h"
#include "reports/ReportOutput.h"

#include <QtWidgets/QWidget>
#include <functional>

class QLabel;
class QPushButton;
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Document& document_;
    platform::Platform platform_;
    std::function<platform::MailResult()> emailAction_;
    QVBoxLayout* pagesLayout_ = nullptr;
    QLabel* lbl_Pagine = nullptr;
    QPushButton* btn_Stampa = nullptr;
    QPushButton* btn_SalvaPdf = nullptr;
    QPushButton* btn_Email = nullptr;
    QPushButton* btn_Chiudi = nullptr;
    int shownPages_ = 0;
};

// Opens the preview of a report: maximised, not modal, with e-mail through the platform's mail client.
// nullptr, after a warning, when the report cannot be computed now.
ReportPreview* showPreview(Report& report, const platform::Platform& platform, QWidget* owner);
// Opens the preview of another document (a chart), titled "Anteprima di stampa", without e-mail.
ReportPreview* showPreview(Document& document, const platform::Platform& platform, QWidget* owner);

} // namespace reports
