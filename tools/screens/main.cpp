// corvalto-screens OUTPUT_DIR [CLASS ...]: starts the program on a new data folder with its example
// data, and saves a picture of the whole screen for the main window, every registered window (or the
// classes named) with each page of its tabs, a report preview, a file dialog and two message boxes.
// Boxes that a window opens by itself are pictured and closed. Meant for a virtual screen with a window manager:
//
//   Xvfb :7 -screen 0 1366x768x24 & DISPLAY=:7 openbox & DISPLAY=:7 build/test/tools/screens/corvalto-screens /tmp/screens

#include "app/DM_TarselloU.h"
#include "app/Startup.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/Random.h"
#include "masterdata/ClientiU.h"
#include "platform/Platform.h"
#include "platform/Translations.h"
#include "program/ProgramWindows.h"
#include "reports/ReportPreview.h"
#include "shell/MenuU.h"
#include "widgets/DbNavigator.h"
#include "platform/WindowFit.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabWidget>
#include <cstdio>

namespace {

QString outputDir;
int boxes = 0;

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void picture(const QString& name)
{
    const QString path = QDir(outputDir).filePath(name + QStringLiteral(".png"));
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s\n", qPrintable(path));
}

// Pictures and closes the modal box or dialog that waits on top, if any.
void closeWaitingBox(const QString& name)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        picture(name + QStringLiteral("-%1").arg(++boxes));
        dialog->reject();
    }
}

} // namespace

int main(int argc, char** argv)
{
    platform::useItalianSystemDates();
    QApplication application(argc, argv);
    const std::unique_ptr<QTranslator> qtItalian = program::setUpApplication();
    const QStringList args = QCoreApplication::arguments();
    outputDir = args.value(1, QStringLiteral("screens"));
    QDir().mkpath(outputDir);

    QTemporaryDir data;
    const core::AppPaths paths(data.path());
    for (const char* marker : {"VGuida.txt", "VGuidaCheck.txt", "PromAnagCli.txt", "PromAnagAge.txt", "PromAnagDitta.txt",
                               "PromTabListino.txt", "PromTestaOrdine.txt", "PromOrdine.txt"})
        paths.createMarker(QString::fromUtf8(marker));
    core::SystemClock clock;
    const std::unique_ptr<core::RandomSource> random = core::systemRandom();
    platform::RealPlatform layers(paths.file(QStringLiteral("Help")));
    app::TDM_Tarsello dm(paths, clock, *random, layers.layers());
    app::DM_Tarsello = &dm;
    program::registerProgramWindows(dm.windows());
    program::registerFirstStartData(dm);
    if (dm.DataModuleCreate() != app::TDM_Tarsello::CreateResult::Ready)
        return 1;
    app::installModelliPictures(paths.modelliDir());

    shell::TPrincipale main(dm);
    const app::EditionDress dress = app::dressFor(dm.edition());
    main.dressForEdition(dm.edition(), dress, paths.modelliFile(dress.backgroundPicture));
    main.show();
    wait(1500);
    picture(QStringLiteral("00-principale"));

    // A box a window opens by itself would wait for a click: it is pictured and closed.
    QString current = QStringLiteral("avvio");
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&current] { closeWaitingBox(current); });
    watchdog.start(2500);

    QStringList classes = args.mid(2);
    if (classes.isEmpty())
        classes = dm.windows().classNames();
    for (const QString& name : classes) {
        current = name;
        std::unique_ptr<QDialog> window(dm.windows().create(name, &main, dm));
        if (!window)
            continue;
        platform::fitWindow(*window, &main);
        window->show();
        wait(900);
        picture(name);
        // The other pages of its tabs, each once.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            const int first = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == first || !tabs->isVisible() || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                wait(400);
                picture(name + QStringLiteral("-") + tabs->objectName() + QStringLiteral("-%1").arg(i + 1));
            }
            tabs->setCurrentIndex(first);
        }
        if (auto* clients = qobject_cast<masterdata::TClienti*>(window.get())) {
            // The opening hours, the record being edited, the quick search.
            clients->PC_Dati->setCurrentIndex(4);
            wait(400);
            picture(QStringLiteral("TClienti-agenda"));
            clients->PC_Dati->setCurrentIndex(0);
            clients->DBNEdit->run(widgets::DbNavigator::Edit);
            wait(400);
            picture(QStringLiteral("TClienti-modifica"));
            clients->DBNEdit->run(widgets::DbNavigator::Cancel);
            watchdog.stop();
            QTimer::singleShot(1200, [] {
                picture(QStringLiteral("TClienti-ricerca"));
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
            clients->Trova_Clienti();
            watchdog.start();
            current = QStringLiteral("anteprima");
            if (reports::ReportPreview* preview = reports::showPreview(clients->reports.Rep_Cliente, dm.platform(), clients)) {
                wait(1500);
                picture(QStringLiteral("anteprima-scheda-cliente"));
                preview->close();
                wait(300);
            }
        }
        window->hide();
    }

    watchdog.stop();
    current = QStringLiteral("dialogo-file");
    QTimer::singleShot(1500, [] {
        picture(QStringLiteral("dialogo-file"));
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    dm.platform().fileDialogs->openFile(&main, QStringLiteral("Seleziona il file"), paths.dataDir(),
                                        QStringLiteral("Documenti (*.pdf *.doc);;Tutti i file (*)"));
    current = QStringLiteral("messaggio");
    QTimer::singleShot(1000, [] {
        picture(QStringLiteral("messaggio"));
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    dm.messages().question(&main, QStringLiteral("Confermi la cancellazione di\r\n< Cliente di prova >"));
    current = QStringLiteral("messaggio-breve");   // a box of a few words, as a refused key gives
    QTimer::singleShot(1000, [] {
        picture(QStringLiteral("messaggio-breve"));
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    dm.messages().warning(&main, QStringLiteral("Solo numeri"));
    return 0;
}
