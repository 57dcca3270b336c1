#include "common/FakePlatform.h"
#include "common/WholeCaptions.h"
#include "platform/Help.h"
#include "platform/HelpWindow.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using platform::HelpPage;
using platform::HelpPages;
using platform::HelpWindow;
using platform::WindowHelp;

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray page(const char* title, const char* body)
{
    return QByteArray("<html><head><meta charset=\"utf-8\"><title>") + title + "</title></head><body><h1>" + title
           + "</h1>" + body + "</body></html>";
}

// A small guide of its own: the tests do not depend on the wording of the program's pages.
struct Guide {
    Guide()
    {
        write(dir.filePath(QStringLiteral("100.html")), page("Inizio", "<p>Le <a href=\"2100.html#campi\">schede dei clienti</a>, "
                                                                      "il <a href=\"https://www.corvalto.it/\">sito</a>, "
                                                                      "un <a href=\"file:///etc/passwd\">file</a>.</p>"));
        write(dir.filePath(QStringLiteral("2100.html")),
              page("Gestione Anagrafica Clienti", "<h2>A cosa serve</h2><p>Tiene i clienti.</p><h2 id=\"campi\">Campi</h2>"
                                                  "<p>Qualità cliente, zona, provincia.</p>"));
        write(dir.filePath(QStringLiteral("2500.html")), page("Gestione Taglie", "<p>Le taglie degli articoli, per zona.</p>"));
    }
    QTemporaryDir dir;
};

// The help layer on that guide, with the shell it opens links through.
struct GuideHelp {
    // Opens the guide at the context, from no window.
    HelpWindow* open(int context)
    {
        help.showContext(nullptr, context);
        return help.window();
    }
    Guide g;
    FakeShellOpener shell;
    WindowHelp help{HelpPages({g.dir.path()}), shell};
};

QStringList indexTitles(const HelpWindow& w)
{
    QStringList titles;
    for (int row = 0; row < w.Lst_Indice->count(); ++row) {
        if (!w.Lst_Indice->item(row)->isHidden())
            titles << w.Lst_Indice->item(row)->text();
    }
    return titles;
}

} // namespace

TEST(HelpPages, PagesOfTheFoldersByContextTheFirstFolderWinning)
{
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    write(own.filePath(QStringLiteral("2100.html")), page("Clienti &amp; Destinazioni", "<p>Pagina sostituita.</p>"));
    write(own.filePath(QStringLiteral("9000.html")), "<html><body><p>Senza titolo.</p></body></html>");
    // Not pages of the guide: another name, another extension, a folder.
    write(own.filePath(QStringLiteral("index.html")), page("Indice", ""));
    write(own.filePath(QStringLiteral("12ab.html")), page("No", ""));
    write(own.filePath(QStringLiteral("300.htm")), page("No", ""));
    ASSERT_TRUE(QDir(own.path()).mkdir(QStringLiteral("400.html")));

    const HelpPages pages({own.filePath(QStringLiteral("manca")), own.path(), HelpPages::builtInFolder()});
    ASSERT_TRUE(pages.page(2100));
    EXPECT_EQ(pages.page(2100)->title, QStringLiteral("Clienti & Destinazioni"));
    EXPECT_TRUE(pages.page(2100)->html.contains(QStringLiteral("Pagina sostituita")));
    ASSERT_TRUE(pages.page(9000));
    EXPECT_EQ(pages.page(9000)->title, QStringLiteral("Argomento n. 9000"));
    ASSERT_TRUE(pages.page(HelpPages::kStartContext));   // built in
    for (int missing : {0, 300, 400, 12, 1})
        EXPECT_FALSE(pages.page(missing)) << missing;

    std::vector<int> contexts;
    for (const HelpPage& p : pages.pages())
        contexts.push_back(p.context);
    EXPECT_TRUE(std::is_sorted(contexts.begin(), contexts.end()));
    EXPECT_EQ(contexts.front(), HelpPages::kStartContext);
    EXPECT_NE(std::find(contexts.begin(), contexts.end(), 9000), contexts.end());
    EXPECT_EQ(std::count(contexts.begin(), contexts.end(), 2100), 1);
}

TEST(HelpPages, SearchFindsPagesHoldingEveryWordIgnoringCaseAndAccents)
{
    Guide g;
    const HelpPages pages({g.dir.path()});
    const struct {
        const char* words;
        std::vector<int> found;
    } cases[] = {
        {"zona", {2100, 2500}},
        {"  ZONA   taglie ", {2500}},
        {"qualita", {2100}},          // "Qualità" in the text
        {"CLIENTI", {2100, 100}},      // the page whose title holds the words first
        {"zona sito", {}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(pages.search(QString::fromUtf8(c.words)), c.found);
    }
    EXPECT_EQ(HelpPages::folded(QStringLiteral("Qualità È")).size(), QStringLiteral("Qualità È").size());
}

TEST(HelpWindow, OpensOnTheContextsPageWithTheIndexAndIsReused)
{
    GuideHelp f;
    WindowHelp& help = f.help;
    QWidget main;
    main.show();
    QDialog caller(&main);
    caller.setWindowModality(Qt::ApplicationModal);
    caller.show();

    EXPECT_TRUE(help.showContext(&caller, 2100));
    HelpWindow* w = help.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->currentContext(), 2100);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Guida - Gestione Anagrafica Clienti"));
    EXPECT_TRUE(w->Txt_Pagina->toPlainText().contains(QStringLiteral("Tiene i clienti.")));
    EXPECT_EQ(indexTitles(*w), (QStringList{QStringLiteral("Inizio"), QStringLiteral("Gestione Anagrafica Clienti"),
                                            QStringLiteral("Gestione Taglie")}));
    EXPECT_EQ(w->Lst_Indice->currentItem()->text(), QStringLiteral("Gestione Anagrafica Clienti"));
    // Not modal, and it goes with the modal window that asked for it, which therefore does not block it.
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_EQ(w->windowHandle()->transientParent(), caller.windowHandle());
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w->geometry())) << w->geometry().width() << "x" << w->geometry().height();

    // When the caller closes, the guide stays, with the caller's owner.
    caller.hide();
    EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_TRUE(w->isVisible());

    // The index opens a page; the history goes back.
    w->Lst_Indice->setCurrentRow(2);
    EXPECT_EQ(w->currentContext(), 2500);
    EXPECT_TRUE(w->Btn_Indietro->isEnabled());
    QTest::mouseClick(w->Btn_Indietro, Qt::LeftButton);
    EXPECT_EQ(w->currentContext(), 2100);

    // The same window again, on the next context asked for; closed with Esc, it comes back.
    QDialog other;
    other.show();
    EXPECT_TRUE(help.showContext(&other, HelpPages::kStartContext));
    EXPECT_EQ(help.window(), w);
    EXPECT_EQ(w->currentContext(), HelpPages::kStartContext);
    EXPECT_EQ(w->windowHandle()->transientParent(), other.windowHandle());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(help.showContext(nullptr, 2500));
    EXPECT_EQ(help.window(), w);
    EXPECT_TRUE(w->isVisible());
}

TEST(HelpWindow, AContextWithoutAPageSaysSoInItalian)
{
    GuideHelp f;
    EXPECT_FALSE(f.help.showContext(nullptr, 2800));
    HelpWindow* w = f.help.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Guida - Pagina non disponibile"));
    const QString text = w->Txt_Pagina->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("La guida non ha ancora una pagina per questa finestra (argomento n. 2800)."))) << text.toStdString();
    EXPECT_EQ(w->Lst_Indice->currentItem(), nullptr);
    EXPECT_EQ(indexTitles(*w).size(), 3);   // the index is there to choose from

    // A guide without any page at all says the same.
    WindowHelp empty(HelpPages({f.g.dir.filePath(QStringLiteral("manca"))}), f.shell);
    EXPECT_FALSE(empty.showContext(nullptr, HelpPages::kStartContext));
    EXPECT_TRUE(empty.window()->Txt_Pagina->toPlainText().contains(QStringLiteral("La guida non ha ancora una pagina")));
}

TEST(HelpWindow, SearchNarrowsTheIndexMarksTheWordsAndOpensTheFirstPage)
{
    GuideHelp f;
    HelpWindow* w = f.open(HelpPages::kStartContext);

    QTest::keyClicks(w->Ed_Cerca, QStringLiteral("zona"));
    EXPECT_EQ(indexTitles(*w), (QStringList{QStringLiteral("Gestione Anagrafica Clienti"), QStringLiteral("Gestione Taglie")}));
    EXPECT_TRUE(w->Lbl_Esito->isVisibleTo(w));
    EXPECT_TRUE(w->Lbl_Esito->text().startsWith(QStringLiteral("Trovate 2 pagine")));
    QTest::keyClick(w->Ed_Cerca, Qt::Key_Return);
    EXPECT_EQ(w->currentContext(), 2100);
    const QList<QTextEdit::ExtraSelection> marks = w->Txt_Pagina->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.front().cursor.selectedText(), QStringLiteral("zona"));

    w->Ed_Cerca->setText(QStringLiteral("QUALITA"));   // accents and case ignored, also in the marks
    ASSERT_EQ(w->Txt_Pagina->extraSelections().size(), 1);
    EXPECT_EQ(w->Txt_Pagina->extraSelections().front().cursor.selectedText(), QStringLiteral("Qualità"));

    // Invio opens the page whose title holds the words, before the start page that also names them.
    w->showContext(HelpPages::kStartContext);
    w->Ed_Cerca->setText(QStringLiteral("clienti"));
    EXPECT_EQ(indexTitles(*w), (QStringList{QStringLiteral("Inizio"), QStringLiteral("Gestione Anagrafica Clienti")}));
    QTest::keyClick(w->Ed_Cerca, Qt::Key_Return);
    EXPECT_EQ(w->currentContext(), 2100);

    w->Ed_Cerca->setText(QStringLiteral("inesistente"));
    EXPECT_TRUE(indexTitles(*w).isEmpty());
    EXPECT_EQ(w->Lbl_Esito->text(), QStringLiteral("Nessuna pagina contiene le parole cercate."));
    w->Ed_Cerca->clear();
    EXPECT_EQ(indexTitles(*w).size(), 3);
    EXPECT_FALSE(w->Lbl_Esito->isVisibleTo(w));
    EXPECT_TRUE(w->Txt_Pagina->extraSelections().isEmpty());
}

TEST(HelpWindow, LinksStayInTheGuideWebLinksGoToTheBrowserAndNothingElseIsOpened)
{
    GuideHelp f;
    HelpWindow* w = f.open(HelpPages::kStartContext);

    emit w->Txt_Pagina->anchorClicked(QUrl(QStringLiteral("2100.html#campi")));
    EXPECT_EQ(w->currentContext(), 2100);
    EXPECT_EQ(w->Txt_Pagina->source().fragment(), QStringLiteral("campi"));
    emit w->Txt_Pagina->anchorClicked(QUrl(QStringLiteral("https://www.corvalto.it/")));
    emit w->Txt_Pagina->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(f.shell.urls, std::vector<QUrl>{QUrl(QStringLiteral("https://www.corvalto.it/"))});
    EXPECT_TRUE(f.shell.files.isEmpty());
    EXPECT_EQ(w->currentContext(), 2100);
    // A page reads nothing from disk or the network.
    const QString existing = f.g.dir.filePath(QStringLiteral("100.html"));
    EXPECT_FALSE(w->Txt_Pagina->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(existing)).isValid());
    EXPECT_FALSE(w->Txt_Pagina->loadResource(QTextDocument::HtmlResource, QUrl::fromLocalFile(existing)).isValid());
}

// The pages built into the program: each has a title, and every link between them leads to a page.
TEST(HelpPages, TheProgramsPagesHaveTitlesAndNoBrokenLinks)
{
    const HelpPages pages({HelpPages::builtInFolder()});
    ASSERT_TRUE(pages.page(HelpPages::kStartContext));
    static const QRegularExpression link(QStringLiteral("href=\"([0-9]+)\\.html"));
    for (const HelpPage& p : pages.pages()) {
        SCOPED_TRACE(p.context);
        EXPECT_FALSE(p.title.startsWith(QStringLiteral("Argomento n.")));
        EXPECT_FALSE(p.title.contains(u'_')) << p.title.toStdString();   // the user's words, not a window's name
        for (QRegularExpressionMatchIterator it = link.globalMatch(p.html); it.hasNext();) {
            const int target = it.next().captured(1).toInt();
            EXPECT_TRUE(pages.page(target)) << "link to " << target;
        }
    }
}

// A window that shares its context's page with others opens the guide at its own section: the delivery
// schedule at "Scadenzario ordini", far down the veline's page.
TEST(HelpWindow, OpensAtTheSectionOfTheWindowThatAsked)
{
    FakeShellOpener shell;
    WindowHelp help(HelpPages({HelpPages::builtInFolder()}), shell);
    EXPECT_TRUE(showHelpSection(help, nullptr, 3400, QStringLiteral("scadenzario")));
    HelpWindow* w = help.window();
    ASSERT_NE(w, nullptr);
    w->resize(900, 600);
    QApplication::processEvents();
    EXPECT_EQ(w->Txt_Pagina->source().fragment(), QStringLiteral("scadenzario"));
    EXPECT_GT(w->Txt_Pagina->verticalScrollBar()->value(), 0);   // not the top of the page
}

// The guide of the program as it opens: every title of its index shows whole, a long one on two lines.
TEST(HelpWindow, TheIndexShowsEveryTitleWhole)
{
    FakeShellOpener shell;
    WindowHelp help(HelpPages({HelpPages::builtInFolder()}), shell);
    ASSERT_TRUE(help.showContext(nullptr, HelpPages::kStartContext));
    HelpWindow* w = help.window();
    ASSERT_NE(w, nullptr);
    w->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(testing_support::cutCaptions(*w).join(QStringLiteral(" | ")).toStdString(), "");
}
