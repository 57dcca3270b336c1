#pragma once
// The help window: the index of the guide's pages and a search box on the left, the page on the right.
// Links between pages stay in the window; web and mail links open in the desktop's programs.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QUrl;

namespace platform {

class HelpPages;
class ShellOpener;

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    HelpWindow(const HelpPages& pages, ShellOpener& shell, QWidget* parent = nullptr);

    // Shows the page of the context, or the message that it has none; at the section of that id when
    // one is named.
    void showContext(int context, const QString& section = {});
    // Goes with the window that asked for help, so that a modal caller does not block the guide and the
    // guide stays above it; when that window closes, the guide goes with the window that owned it.
    void goWith(QWidget* window);
    // The context of the page shown (also of a missing one).
    int currentContext() const;

    // The URL of a context's page inside the window.
    static QUrl pageUrl(int context);

    QLineEdit* Ed_Cerca;
    QLabel* Lbl_Esito;
    QListWidget* Lst_Indice;
    QTextBrowser* Txt_Pagina;
    QToolButton* Btn_Indietro;
    QToolButton* Btn_Avanti;
    QToolButton* Btn_Inizio;

protected:
    void keyPressEvent(QKeyEvent* event) override;   // Esc closes the guide
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillIndex();
    void searchChanged(const QString& words);
    void openFirstFound();
    void linkClicked(const QUrl& url);
    void pageShown(const QUrl& url);
    void markWords();
    void placeOnScreen();

    const HelpPages& pages_;
    ShellOpener& shell_;
    QPointer<QWidget> owner_;
};

class Help;

// Opens the guide at the context and, in the program's help window, at the section of that id: for a
// window that shares its context's page with others (the delivery schedule on the veline's page).
// Another help (a test's fake) gets the context only. True when the context has a page of its own.
bool showHelpSection(Help& help, QWidget* parent, int context, const QString& section);

} // namespace platform
