// The preview of a long report: every page whole at every zoom, the first pages shown while the rest is
// laid out, progress and "Annulla" from the click while the rows are read, the pages laid out and output.

#include "common/FakePlatform.h"
#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "db/SideReader.h"
#include "db/Statement.h"
#include "reports/PageStrip.h"
#include "reports/Report.h"
#include "reports/ReportPreview.h"
#include "ReadBack.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sqlite3.h>

namespace {

// Dark dots in a part of an image: a page that shows its texts has some.
int inked(const QImage& image, QRect part)
{
    part = part.intersected(image.rect());
    int dots = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x)
            dots += qGray(image.pixel(x, y)) < 128;
    }
    return dots;
}

// A list of `rows` numbered lines, 50 to a page, with "Pagina n di N" at the foot of each page.
class PreviewProgressTest : public ::testing::Test {
protected:
    void fill(int count)
    {
        std::vector<std::vector<QVariant>> values;
        for (int i = 1; i <= count; ++i)
            values.push_back({QStringLiteral("Riga %1").arg(i)});
        rows.appendRows(std::move(values));
    }

    void SetUp() override
    {
        rows.open();
        report.setData(&rows);
        report.detail.height = 15;
        report.detail.field({}, {0, 0, 200, 14}, QStringLiteral("Testo"));
        report.pageFooter.height = 36;   // 750 points of body: 50 rows a page
        report.pageFooter.pageNumber({0, 6, report.contentWidth(), 24}).bold().pointSize(16).align(Qt::AlignLeft | Qt::AlignVCenter);   // in view at any zoom
        owner.resize(400, 300);
    }

    reports::ReportPreview* previewOf(const reports::RowsReader& reader = {})
    {
        return reports::showPreview(report, fakes.layers(), &owner, reader);
    }

    FakePlatform fakes;
    db::Dataset rows{{db::makeField(QStringLiteral("Testo"), db::FieldType::Text, 20)}};
    reports::Report report{QStringLiteral("Elenco righe")};
    QWidget owner;
};

} // namespace

// A preview taller than a layout can hold (about 460 A4 pages at 100 %, 115 at 400 %): the last page is
// in its place and whole, with its number at its foot, at the largest zoom.
TEST_F(PreviewProgressTest, TheLastPageOfALongReportIsWholeAtTheLargestZoom)
{
    fill(140 * 50);
    QPointer<reports::ReportPreview> preview = previewOf();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->shownPages(), 140);
    preview->show();
    QCoreApplication::processEvents();
    while (preview->zoom() < 400)
        QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btn_Ingrandisci")), Qt::LeftButton);
    QCoreApplication::processEvents();
    reports::PageStrip* strip = preview->pageStrip();
    int lastPainted = -1;
    QObject::connect(strip, &reports::PageStrip::painted, strip, [&](int, int last) { lastPainted = last; });

    // The foot of the last page at the bottom of the view.
    strip->verticalScrollBar()->setValue(strip->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QImage view = strip->viewport()->grab().toImage();
    const QRect last = strip->pageRect(139);
    EXPECT_EQ(lastPainted, 139);
    EXPECT_EQ(last.bottom() + reports::PageStrip::kGap, strip->viewport()->height() - 1);   // nothing after it
    EXPECT_EQ(last.height(), strip->pageSize().height());
    // "Pagina 140 di 140" printed in 16 points at 400 % just above the bottom margin.
    const int footer = int(last.height() * (842.0 - 28 - 36) / 842);
    EXPECT_GT(inked(view, QRect(last.left(), last.top() + footer, last.width(), last.height() - footer)), 500);
    EXPECT_EQ(report.page(report.pageCount() - 1).texts().back(), QStringLiteral("Pagina 140 di 140"));
    EXPECT_EQ(preview->currentPage(), 139);

    // Going to a page puts its top at the top of the view, wherever it is.
    preview->showPage(69);
    EXPECT_EQ(strip->pageRect(69).top(), reports::PageStrip::kGap);
    EXPECT_EQ(preview->currentPage(), 69);
}

// While the pages are laid out, the preview shows those ready (numbered "di …" until the count is
// known) and its progress; the other windows take no input meanwhile.
TEST_F(PreviewProgressTest, TheFirstPagesShowWhileTheRestIsLaidOut)
{
    fill(30 * 50);
    auto* ownButton = new QPushButton(QStringLiteral("Esegui"), &owner);
    int ownClicks = 0;
    QObject::connect(ownButton, &QPushButton::clicked, &owner, [&] { ++ownClicks; });
    owner.show();

    int pagesSeen = 0;
    QString firstFooter;
    QString progress;
    bool cancelShown = false;
    int firstPageInk = 0;
    report.detail.beforePrint = [&] {
        if (rows.recNo() != 20 * 50)
            return;
        auto* preview = owner.findChild<reports::ReportPreview*>();
        preview->show();
        QTest::qWait(100);   // the window answers while the layout runs
        reports::PageStrip* strip = preview->pageStrip();
        pagesSeen = strip->pageCount();
        firstFooter = report.page(0).texts().back();
        progress = preview->findChild<QLabel*>(QStringLiteral("lbl_Avanzamento"))->text();
        cancelShown = preview->findChild<QPushButton*>(QStringLiteral("btn_Annulla"))->isVisible();
        firstPageInk = inked(strip->viewport()->grab().toImage(), strip->pageRect(0));
        QTest::mouseClick(ownButton, Qt::LeftButton);
    };
    reports::ReportPreview* preview = previewOf();
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(pagesSeen, 19);
    EXPECT_LE(pagesSeen, 20);
    EXPECT_EQ(firstFooter, QStringLiteral("Pagina 1 di …"));
    EXPECT_TRUE(progress.startsWith(QStringLiteral("Impaginazione: riga "))) << progress.toStdString();
    EXPECT_TRUE(cancelShown);
    EXPECT_GT(firstPageInk, 100);
    EXPECT_EQ(ownClicks, 0);

    EXPECT_EQ(preview->shownPages(), 30);
    EXPECT_EQ(report.page(0).texts().back(), QStringLiteral("Pagina 1 di 30"));
    EXPECT_FALSE(preview->findChild<QPushButton*>(QStringLiteral("btn_Annulla"))->isVisible());
    QTest::mouseClick(ownButton, Qt::LeftButton);
    EXPECT_EQ(ownClicks, 1);   // once the preview is ready, the other windows answer again
}

// "Annulla" while the pages are laid out: the preview closes, nothing is told, and the report's data
// keep their current row.
TEST_F(PreviewProgressTest, AnnullaWhileLayingOutClosesThePreview)
{
    fill(2000);
    rows.moveTo(7);
    bool closedTold = false;
    report.onPreviewClose = [&] { closedTold = true; };
    report.detail.beforePrint = [&] {
        if (rows.recNo() != 500)
            return;
        owner.findChild<reports::ReportPreview*>()->show();
        QTest::mouseClick(owner.findChild<QPushButton*>(QStringLiteral("btn_Annulla")), Qt::LeftButton);
    };
    EXPECT_EQ(previewOf(), nullptr);
    EXPECT_EQ(owner.findChild<reports::ReportPreview*>(), nullptr);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(report.pageCount(), 0);
    EXPECT_EQ(rows.recNo(), 7);
    EXPECT_FALSE(closedTold);
}

// The rows read once the preview shows: meanwhile the program's events are answered, and what they read
// of the database they read with no statement of the reading under way on its connection (none runs
// inside another's); "Annulla" stops the query under way at once; an empty result closes the preview after
// the window's own message; a failing query is told in Italian.
TEST_F(PreviewProgressTest, TheRowsAreReadWithProgressAndAnnulla)
{
    testing_support::TestDatabase base;
    db::Dataset lines(base.db());
    report.setData(&lines);
    QString stage;
    int statementsUnderWay = -1;
    QVariant answer;
    QTimer::singleShot(30, &owner, [&] {   // a timer of the program that reads the database
        statementsUnderWay = 0;
        for (sqlite3_stmt* st = sqlite3_next_stmt(base.db().handle(), nullptr); st; st = sqlite3_next_stmt(base.db().handle(), st))
            statementsUnderWay += sqlite3_stmt_busy(st) ? 1 : 0;
        answer = base.db().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
        stage = owner.findChild<QLabel*>(QStringLiteral("lbl_Avanzamento"))->text();
        owner.findChild<reports::ReportPreview*>()->show();
        QTest::mouseClick(owner.findChild<QPushButton*>(QStringLiteral("btn_Annulla")), Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    reports::RowsReader endless{&base.db(), [&] {
        lines.setQuery(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) "
                                      "SELECT 'Riga ' || x AS Testo FROM n WHERE x % 1000000000 = 0"));
        lines.open();
        return true;
    }};
    EXPECT_EQ(previewOf(endless), nullptr);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(stage, QStringLiteral("Lettura dei dati…"));
    EXPECT_EQ(statementsUnderWay, 0);
    EXPECT_GT(answer.toInt(), 10);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(owner.findChild<reports::ReportPreview*>(), nullptr);

    reports::RowsReader empty{&base.db(), [&] {
        fakes.messages.warning(&owner, QStringLiteral("Nessun elenco da stampare."));
        return false;
    }};
    EXPECT_EQ(previewOf(empty), nullptr);
    EXPECT_EQ(fakes.messages.texts(), QStringList{QStringLiteral("Nessun elenco da stampare.")});

    reports::RowsReader failing{&base.db(), [&] {
        lines.close();
        lines.setQuery(QStringLiteral("SELECT Testo FROM TabellaCheNonEsiste"));
        lines.open();
        return true;
    }};
    EXPECT_EQ(previewOf(failing), nullptr);
    ASSERT_EQ(fakes.messages.texts().size(), 2);
    EXPECT_FALSE(fakes.messages.texts().back().contains(QStringLiteral("TabellaCheNonEsiste")));

    reports::RowsReader some{&base.db(), [&] {
        lines.close();
        lines.setQuery(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 120) "
                                      "SELECT 'Riga ' || x AS Testo FROM n"));
        lines.open();
        return true;
    }};
    reports::ReportPreview* shown = previewOf(some);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->shownPages(), 3);
}

// A reading aside that fails otherwise than the database does (its thread cannot start, the memory runs
// out while rows are taken) is told as the database's lack of memory, and the program goes on: the next
// preview shows its pages.
TEST_F(PreviewProgressTest, AReadingAsideThatFailsIsToldAndTheProgramGoesOn)
{
    testing_support::TestDatabase base;
    db::Dataset lines(base.db());
    report.setData(&lines);
    const auto readLines = [&](int count) {
        lines.close();
        lines.setQuery(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) SELECT 'Riga ' || x AS Testo FROM n"),
                       {count});
        lines.open();
    };
    const struct {
        const char* failure;
        std::function<void()> read;
    } cases[] = {
        {"the memory runs out",
         [&] {
             int taken = 0;
             db::selectRows(base.db(), QStringLiteral("SELECT 1 UNION ALL SELECT 2"), [](db::Statement&) {}, [&](const db::Statement&) {
                 if (++taken == 2)
                     throw std::bad_alloc();
             });
         }},
        {"the thread cannot start",
         [&] {
             // Threads started now ask for more stack than there is memory.
             pthread_attr_t usual;
             ASSERT_EQ(pthread_getattr_default_np(&usual), 0);
             pthread_attr_t huge;
             pthread_attr_init(&huge);
             pthread_attr_setstacksize(&huge, size_t(1) << 46);
             ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
             const auto restore = qScopeGuard([&] {
                 pthread_setattr_default_np(&usual);
                 pthread_attr_destroy(&usual);
                 pthread_attr_destroy(&huge);
             });
             readLines(10);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        fakes.messages.shown.clear();
        EXPECT_EQ(previewOf({&base.db(), [&] {
                                 c.read();
                                 return true;
                             }}),
                  nullptr);
        EXPECT_EQ(fakes.messages.texts(), QStringList{QStringLiteral("La memoria è insufficiente per completare l'operazione.")});
        EXPECT_EQ(owner.findChild<reports::ReportPreview*>(), nullptr);

        fakes.messages.shown.clear();
        reports::ReportPreview* shown = previewOf({&base.db(), [&] {
                                                       readLines(120);
                                                       return true;
                                                   }});
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->shownPages(), 3);
        EXPECT_TRUE(fakes.messages.shown.empty());
        delete shown;
    }
}

// A window asked to close while a preview prepares stays open, also the preview's own modeless window
// that is deleted once closed (its report is laid out meanwhile); and what is to be deleted meanwhile is
// deleted once the preparation has ended, not under it.
TEST_F(PreviewProgressTest, NothingClosesOrGoesWhileAPreviewPrepares)
{
    fill(20 * 50);
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QPointer<QWidget> windowAlive(window);
    QPointer<QObject> helper(new QObject);
    bool closed = true;
    bool helperDuringLayout = false;
    report.detail.beforePrint = [&] {
        if (rows.recNo() == 100) {
            QTimer::singleShot(0, window, [&] {   // as the window manager or the program asks, with the layout under way
                closed = window->close();
                helper->deleteLater();
            });
        }
        if (rows.recNo() == 600) {
            QTest::qWait(60);   // the events go on
            helperDuringLayout = !helper.isNull();
        }
    };
    reports::ReportPreview* preview = reports::showPreview(report, fakes.layers(), window);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(helperDuringLayout);
    ASSERT_FALSE(windowAlive.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(preview->shownPages(), 20);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(helper.isNull());
    EXPECT_FALSE(windowAlive.isNull());
    EXPECT_TRUE(window->close());   // once the preview is ready, the window closes as it always does
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windowAlive.isNull());
}

// The window a preview belongs to takes no input while the preview prepares, also when that window is
// modal: a second click on its print button would lay the same report out again under the first layout.
TEST_F(PreviewProgressTest, AModalOwnerTakesNoInputWhileItsPreviewPrepares)
{
    fill(20 * 50);
    QDialog dialog(&owner);
    dialog.setModal(true);
    auto* print = new QPushButton(QStringLiteral("Stampa"), &dialog);
    int clicks = 0;
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] {
        ++clicks;
        reports::showPreview(report, fakes.layers(), &dialog);
    });
    dialog.show();
    bool clicked = false;
    report.detail.beforePrint = [&] {
        if (rows.recNo() != 100 || clicked)
            return;
        clicked = true;
        // As the window system brings it: the preview, modal over a modal window, does not stop it.
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, print->mapTo(&dialog, print->rect().center()));
    };
    reports::ReportPreview* preview = reports::showPreview(report, fakes.layers(), &dialog);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(preview->shownPages(), 20);
    EXPECT_EQ(report.page(19).texts().back(), QStringLiteral("Pagina 20 di 20"));
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, print->mapTo(&dialog, print->rect().center()));
    EXPECT_EQ(clicks, 1);   // once the preview is ready, the window answers again
}

// What shows over the windows while a preview prepares goes away as it always does: a tip of the
// preview's buttons once the pointer leaves them, a menu, a modal box.
TEST_F(PreviewProgressTest, TipsMenusAndBoxesCloseWhileAPreviewPrepares)
{
    fill(20 * 50);
    const auto shown = [](Qt::WindowType type) -> int {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += w->isVisible() && w->windowType() == type ? 1 : 0;
        return count;
    };
    int tipsShown = 0;
    int tipsLeft = -1;
    bool menuLeft = true;
    int boxAnswer = -1;
    bool pageMenuShown = false;
    bool pageMenuStuck = false;
    report.detail.beforePrint = [&] {
        if (rows.recNo() != 100)
            return;
        auto* preview = owner.findChild<reports::ReportPreview*>();
        preview->show();
        QWidget* annulla = preview->findChild<QPushButton*>(QStringLiteral("btn_Annulla"));
        QToolTip::showText(annulla->mapToGlobal(QPoint(4, 4)), annulla->toolTip(), annulla);
        tipsShown = shown(Qt::ToolTip);
        QToolTip::hideText();   // the pointer has left the button
        QTest::qWait(600);
        tipsLeft = shown(Qt::ToolTip);

        QMenu menu(preview);
        menu.addAction(QStringLiteral("Copia"));
        menu.popup(preview->mapToGlobal(QPoint(20, 20)));
        QTest::qWait(20);
        menu.close();   // as a click beside it asks
        menuLeft = menu.isVisible();

        // The page number's own menu, open until it is answered: Escape closes it.
        QWidget* page = preview->findChild<QSpinBox*>(QStringLiteral("sp_Pagina"))->findChild<QLineEdit*>();
        QTimer::singleShot(50, preview, [&] {
            QWidget* pageMenu = QApplication::activePopupWidget();
            pageMenuShown = pageMenu != nullptr;
            if (pageMenu)
                QTest::keyClick(pageMenu, Qt::Key_Escape);
        });
        QTimer::singleShot(1000, preview, [&] {   // never answered: the test goes on
            if (QApplication::activePopupWidget()) {
                pageMenuStuck = true;
                QApplication::activePopupWidget()->hide();
            }
        });
        QContextMenuEvent ask(QContextMenuEvent::Keyboard, QPoint(4, 4), page->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(page, &ask);

        QMessageBox box(QMessageBox::Information, QStringLiteral("Promemoria"), QStringLiteral("Ricordarsi di inviare l'ordine."),
                        QMessageBox::Ok, &owner);
        QTimer::singleShot(50, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
        boxAnswer = box.exec();
    };
    reports::ReportPreview* preview = previewOf();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->shownPages(), 20);
    EXPECT_EQ(tipsShown, 1);
    EXPECT_EQ(tipsLeft, 0);
    EXPECT_FALSE(menuLeft);
    EXPECT_TRUE(pageMenuShown);
    EXPECT_FALSE(pageMenuStuck);
    EXPECT_EQ(boxAnswer, QMessageBox::Ok);
}

// "Salva PDF" and "Stampa" output the pages the preview shows, without laying them out again, page by
// page with progress and "Annulla": a stopped PDF leaves the file chosen as it was, and no part of it.
TEST_F(PreviewProgressTest, SavingAndPrintingOutputThePagesShownWithProgressAndAnnulla)
{
    fill(30 * 50);
    int layouts = 0;
    report.beforePrint = [&] { ++layouts; };
    reports::ReportPreview* preview = previewOf();
    ASSERT_NE(preview, nullptr);
    preview->show();
    ASSERT_EQ(layouts, 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Elenco righe.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("versione precedente");
    }
    auto* cancel = preview->findChild<QPushButton*>(QStringLiteral("btn_Annulla"));
    auto* save = preview->findChild<QPushButton*>(QStringLiteral("btn_SalvaPdf"));
    QString progress;
    bool saveEnabled = true;
    QTimer::singleShot(0, preview, [&] {
        progress = preview->findChild<QLabel*>(QStringLiteral("lbl_Avanzamento"))->text();
        saveEnabled = save->isEnabled();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    fakes.fileDialogs.saveResults.push_back(path);
    const reports::OutputResult stopped = preview->savePdf();
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(progress, QStringLiteral("Salvataggio PDF: pagina 1 di 30"));
    EXPECT_FALSE(saveEnabled);
    EXPECT_TRUE(fakes.messages.shown.empty());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("versione precedente"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Elenco righe.pdf")});
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(preview->shownPages(), 30);

    fakes.fileDialogs.saveResults.push_back(path);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(reports_test::pdfPageCount(path), 30);
    EXPECT_TRUE(reports_test::pdfText(path).contains(QStringLiteral("Riga 1500")));
    EXPECT_EQ(layouts, 1);

    // Printing goes through the same pass: stopped on its fifth page, nothing is printed.
    fakes.printing.accept = true;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("stampa.pdf")));
    reports::OutputPass pass{true, [](int page, int) { return page < 4; }};
    const reports::PrintResult printed = reports::print(report, fakes.printing, printer, preview, pass);
    EXPECT_TRUE(printed.cancelled);
    EXPECT_FALSE(printed.printed);
    EXPECT_TRUE(printed.error.isEmpty());
    EXPECT_EQ(layouts, 1);
}
