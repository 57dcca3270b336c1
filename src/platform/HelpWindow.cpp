/*
 * Builds the help window. It has a toolbar with back, forward and start buttons, a side panel with
 * the search box and the page index, and a text browser that takes pages only from HelpPages
 * through the "guida" URL scheme. Navigation goes through setSource on a guida URL, and the
 * browser's sourceChanged runs pageShown. pageShown updates the caption, selects the index row and
 * highlights the searched words. Typing in the search box hides the index rows that do not match
 * and redraws the highlights. goWith and the event filter keep the window transient for whichever
 * window asked for help.
 */
#include "platform/HelpWindow.h"

#include "platform/Help.h"
#include "platform/HelpPages.h"
#include "platform/ShellOpener.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QWindow>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace platform {

namespace {

const QString kScheme = QStringLiteral("guida");

// Returns the number of a guida URL whose file name is digits plus ".html": "guida:/2100.html"
// gives 2100. Any other URL gives 0.
int contextOf(const QUrl& url)
{
    static const QRegularExpression name(QStringLiteral("^([0-9]{1,9})\\.html$"));
    const QRegularExpressionMatch m = name.match(url.fileName());
    return url.scheme() == kScheme && m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Serves the guide's pages, and nothing else: a page never reaches files or the network.
class PageBrowser final : public QTextBrowser {
public:
    // Holds a reference, so the HelpPages must outlive the browser.
    PageBrowser(const HelpPages& pages, QWidget* parent) : QTextBrowser(parent), pages_(pages) {}

    // Images, other resource types and other schemes get an empty QVariant, so nothing is loaded
    // from files or the network. An unknown context is served the missing-page HTML, so the
    // browser never shows an empty document.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::HtmlResource || name.scheme() != kScheme)
            return {};
        const int context = contextOf(name);
        const std::optional<HelpPage> page = pages_.page(context);
        return page ? page->html : HelpPages::missingPage(context).html;
    }

private:
    const HelpPages& pages_;
};

// Makes a flat button with an icon and text beside it. The object name lets the button be found by
// name.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, QStyle::StandardPixmap picture)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setText(text);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

} // namespace

HelpWindow::HelpWindow(const HelpPages& pages, ShellOpener& shell, QWidget* parent)
    : QWidget(parent, Qt::Window), pages_(pages), shell_(shell)
{
    setObjectName(QStringLiteral("Guida"));
    setWindowTitle(QStringLiteral("Guida"));
    setWindowIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    // The guide never keeps the program running once its main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Btn_Indietro = toolButton(this, "Btn_Indietro", QStringLiteral("Indietro"), QStyle::SP_ArrowBack);
    Btn_Avanti = toolButton(this, "Btn_Avanti", QStringLiteral("Avanti"), QStyle::SP_ArrowForward);
    Btn_Inizio = toolButton(this, "Btn_Inizio", QStringLiteral("Inizio della guida"), QStyle::SP_DirHomeIcon);
    // Both start disabled; backwardAvailable and forwardAvailable enable them as the browser's
    // history grows.
    Btn_Indietro->setEnabled(false);
    Btn_Avanti->setEnabled(false);
    for (QToolButton* b : {Btn_Indietro, Btn_Avanti, Btn_Inizio})
        bar->addWidget(b);
    bar->addStretch(1);
    layout->addLayout(bar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    // The & marks the mnemonic, and setBuddy sends its shortcut to the search box.
    auto* searchLabel = new QLabel(QStringLiteral("&Cerca :"), side);
    Ed_Cerca = new QLineEdit(side);
    Ed_Cerca->setObjectName(QStringLiteral("Ed_Cerca"));
    Ed_Cerca->setPlaceholderText(QStringLiteral("Parole da cercare nelle pagine"));
    Ed_Cerca->setClearButtonEnabled(true);
    searchLabel->setBuddy(Ed_Cerca);
    Lbl_Esito = new QLabel(side);
    Lbl_Esito->setObjectName(QStringLiteral("Lbl_Esito"));
    Lbl_Esito->setWordWrap(true);
    Lbl_Esito->hide();
    auto* indexLabel = new QLabel(QStringLiteral("&Argomenti :"), side);
    Lst_Indice = new QListWidget(side);
    Lst_Indice->setObjectName(QStringLiteral("Lst_Indice"));
    // A long title goes on in a second line, never cut.
    Lst_Indice->setWordWrap(true);
    Lst_Indice->setTextElideMode(Qt::ElideNone);
    Lst_Indice->setResizeMode(QListView::Adjust);
    Lst_Indice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    indexLabel->setBuddy(Lst_Indice);
    sideLayout->addWidget(searchLabel);
    sideLayout->addWidget(Ed_Cerca);
    sideLayout->addWidget(Lbl_Esito);
    sideLayout->addWidget(indexLabel);
    sideLayout->addWidget(Lst_Indice, 1);

    Txt_Pagina = new PageBrowser(pages_, splitter);
    Txt_Pagina->setObjectName(QStringLiteral("Txt_Pagina"));
    // The browser does not follow links itself; linkClicked decides which links stay in the window
    // and which go to the desktop.
    Txt_Pagina->setOpenLinks(false);
    Txt_Pagina->document()->setDefaultStyleSheet(
        QStringLiteral("dt { font-weight: bold; margin-top: 6px; } dd { margin-bottom: 2px; } h2 { margin-top: 14px; }"));
    splitter->addWidget(side);
    splitter->addWidget(Txt_Pagina);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 700});
    layout->addWidget(splitter, 1);

    // Filled before any connection is made, so adding the rows reaches none of this window's
    // slots.
    fillIndex();

    connect(Btn_Indietro, &QToolButton::clicked, Txt_Pagina, &QTextBrowser::backward);
    connect(Btn_Avanti, &QToolButton::clicked, Txt_Pagina, &QTextBrowser::forward);
    // A missing start page shows the missing-page message like any other context.
    connect(Btn_Inizio, &QToolButton::clicked, this, [this] { showContext(HelpPages::kStartContext); });
    connect(Txt_Pagina, &QTextBrowser::backwardAvailable, Btn_Indietro, &QWidget::setEnabled);
    connect(Txt_Pagina, &QTextBrowser::forwardAvailable, Btn_Avanti, &QWidget::setEnabled);
    connect(Txt_Pagina, &QTextBrowser::anchorClicked, this, &HelpWindow::linkClicked);
    connect(Txt_Pagina, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);
    // Choosing an index row opens its page. pageShown blocks the list's signals when it moves the
    // selection, so this does not loop back.
    connect(Lst_Indice, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            showContext(item->data(Qt::UserRole).toInt());
    });
    // Each keystroke runs the search again and filters the index; Enter opens the first page
    // found.
    connect(Ed_Cerca, &QLineEdit::textChanged, this, &HelpWindow::searchChanged);
    connect(Ed_Cerca, &QLineEdit::returnPressed, this, &HelpWindow::openFirstFound);

    setMinimumSize(480, 360);
    // Size and place are set only here, at construction.
    placeOnScreen();
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape closes the window; with modifiers the key goes to QWidget's handling.
    // close() only hides the window, and WindowHelp reuses it on the next call.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A modal window blocks every other window but those it owns: the guide goes with the window that asked
// for it (as its transient), so that the user can read and search while using that window, and the window
// manager keeps the guide above it. When that window closes, the guide goes with the window that owns it.
void HelpWindow::goWith(QWidget* window)
{
    // The filter comes off the previous owner first, so only the current owner's Hide is watched.
    if (owner_)
        owner_->removeEventFilter(this);
    owner_ = window;
    // winId() creates the native window, so windowHandle() below is not null.
    winId();
    QWindow* transient = window ? window->windowHandle() : nullptr;
    if (windowHandle()->transientParent() != transient) {
        // The desktop learns of a new transient when the window is shown again.
        const bool shown = isVisible();
        // The window is shown again after the change, so a guide that was visible stays visible.
        if (shown)
            hide();
        windowHandle()->setTransientParent(transient);
        if (shown)
            show();
    }
    // Watching the owner lets eventFilter move the guide on when that window hides.
    if (window)
        window->installEventFilter(this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // When the owner hides, the guide moves to the top-level window of the owner's parent if that
    // window is still visible, else to no transient. A dialog closed over the main window thus
    // passes the guide to the main window.
    if (watched == owner_ && event->type() == QEvent::Hide) {
        QWidget* next = owner_->parentWidget() ? owner_->parentWidget()->window() : nullptr;
        goWith(next && next->isVisible() ? next : nullptr);
    }
    // The event is never consumed here.
    return QWidget::eventFilter(watched, event);
}

QUrl HelpWindow::pageUrl(int context)
{
    return QUrl(kScheme + QStringLiteral(":/") + QString::number(context) + QStringLiteral(".html"));
}

void HelpWindow::showContext(int context, const QString& section)
{
    // Context 2100 with section "x" gives guida:/2100.html#x.
    QUrl url = pageUrl(context);
    if (!section.isEmpty())
        url.setFragment(section);
    // Only a different URL is loaded. On the page already shown, a named section is reached by
    // scrolling, and without a section nothing changes.
    if (Txt_Pagina->source() != url)
        Txt_Pagina->setSource(url);
    else if (!section.isEmpty())
        Txt_Pagina->scrollToAnchor(section);
}

int HelpWindow::currentContext() const
{
    return contextOf(Txt_Pagina->source());
}

void HelpWindow::fillIndex()
{
    // One row per page in context order, with the context number in UserRole. Rows are added only
    // here; the search only hides them.
    for (const HelpPage& page : pages_.pages()) {
        auto* item = new QListWidgetItem(page.title, Lst_Indice);
        item->setData(Qt::UserRole, page.context);
    }
}

void HelpWindow::searchChanged(const QString& words)
{
    // Blank or whitespace-only text counts as no search: every row is shown again and the result
    // label is hidden.
    const bool searching = !words.trimmed().isEmpty();
    const std::vector<int> found = pages_.search(words);
    for (int row = 0; row < Lst_Indice->count(); ++row) {
        QListWidgetItem* item = Lst_Indice->item(row);
        const int context = item->data(Qt::UserRole).toInt();
        // A row stays visible only while its context is among the results.
        item->setHidden(searching && std::find(found.begin(), found.end(), context) == found.end());
    }
    Lbl_Esito->setVisible(searching);
    if (found.empty())
        Lbl_Esito->setText(QStringLiteral("Nessuna pagina contiene le parole cercate."));
    else if (found.size() == 1)
        Lbl_Esito->setText(QStringLiteral("Trovata 1 pagina: premere Invio per aprirla."));
    else
        Lbl_Esito->setText(QStringLiteral("Trovate ") + QString::number(found.size())
                           + QStringLiteral(" pagine: premere Invio per aprire la più adatta."));
    // The highlights are redone on the page now shown, so they follow the text as it is typed.
    markWords();
}

void HelpWindow::openFirstFound()
{
    // Searches again rather than keeping the last result. search puts title matches first, so the
    // first entry is a title match when there is one.
    const std::vector<int> found = pages_.search(Ed_Cerca->text());
    if (!found.empty())
        showContext(found.front());
}

void HelpWindow::linkClicked(const QUrl& url)
{
    // Relative links resolve against the current page: "2200.html" from guida:/2100.html becomes
    // guida:/2200.html, and "#x" stays on the page.
    const QUrl target = Txt_Pagina->source().resolved(url);
    // Links with any other scheme, such as file:, are ignored.
    if (target.scheme() == kScheme)
        Txt_Pagina->setSource(target);
    else if (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https")
             || target.scheme() == QLatin1String("mailto"))
        shell_.openUrl(target);
}

void HelpWindow::pageShown(const QUrl& url)
{
    // documentTitle comes from the page's <title>, so the caption follows the page.
    const QString title = Txt_Pagina->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Guida") : QStringLiteral("Guida - ") + title);
    const int context = contextOf(url);
    // The list's signals are blocked, so moving the selection does not run showContext again
    // through currentItemChanged.
    const QSignalBlocker block(Lst_Indice);
    // Clearing first leaves no row selected when the context has no row in the index, as with a
    // missing page.
    Lst_Indice->setCurrentItem(nullptr);
    for (int row = 0; row < Lst_Indice->count(); ++row) {
        if (Lst_Indice->item(row)->data(Qt::UserRole).toInt() == context)
            Lst_Indice->setCurrentRow(row);
    }
    // A new page gets highlights for the words still in the search box.
    markWords();
}

// The words searched for stand out on the page shown (case and accents ignored, as in the search).
void HelpWindow::markWords()
{
    QList<QTextEdit::ExtraSelection> marks;
    // The same folding and splitting as the search, so what is marked is what was found.
    const QStringList words =
        HelpPages::folded(Ed_Cerca->text()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        QTextDocument* doc = Txt_Pagina->document();
        // Offsets in the folded plain text are used as document positions, which relies on folded
        // keeping one character for each.
        const QString text = HelpPages::folded(doc->toPlainText());
        QTextCharFormat look;
        look.setBackground(QColor(255, 235, 120));
        for (const QString& word : words) {
            // The next search for a word starts after the end of the previous match, so matches of
            // one word never overlap. Matches of different words may overlap, and each is marked.
            for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + word.size())) {
                QTextEdit::ExtraSelection mark;
                mark.cursor = QTextCursor(doc);
                mark.cursor.setPosition(int(at));
                mark.cursor.setPosition(int(at + word.size()), QTextCursor::KeepAnchor);
                mark.format = look;
                marks.append(mark);
            }
        }
    }
    Txt_Pagina->setExtraSelections(marks);
    if (!marks.isEmpty()) {
        // The first place found comes into view, as in a search of the page.
        QTextCursor first = marks.front().cursor;
        // Marks are grouped by word, not by place, so the earliest one is found by comparing
        // positions.
        for (const QTextEdit::ExtraSelection& mark : marks) {
            if (mark.cursor.position() < first.position())
                first = mark.cursor;
        }
        // Collapsing the selection leaves the yellow marks as the only highlight, with the caret
        // at the end of the first match.
        first.clearSelection();
        Txt_Pagina->setTextCursor(first);
        Txt_Pagina->ensureCursorVisible();
    }
}

// Beside the window that asked for help, on the right of the screen, as large as a laptop allows.
void HelpWindow::placeOnScreen()
{
    // Without a screen, the window gets a fixed size and is not moved.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(900, 640);
        return;
    }
    const QRect area = screen->availableGeometry();
    // At most 980×700, else three quarters of the width and 17/20 of the height. On a 1366×728
    // area at 0,0 that gives 980×618, placed at x 361, y 55: 24 pixels from the right edge and
    // centred vertically.
    const int width = std::min(980, area.width() * 3 / 4);
    const int height = std::min(700, area.height() * 17 / 20);
    resize(width, height);
    move(area.right() - width - 24, area.top() + (area.height() - height) / 2);
}

// Any Help opens the context. Only a WindowHelp whose window exists also loads the page URL with
// the section as its fragment, which brings that anchor into view.
bool showHelpSection(Help& help, QWidget* parent, int context, const QString& section)
{
    const bool found = help.showContext(parent, context);
    if (auto* own = dynamic_cast<WindowHelp*>(&help); own && own->window())
        own->window()->showContext(context, section);
    return found;
}

} // namespace platform
