#include "app/Startup.h"

#include "app/DM_TarselloU.h"
#include "app/SplahFormU.h"
#include "platform/SingleInstance.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace app {

namespace {

// Ends the message loop once the watched main window has closed (a close it refused changes nothing).
// The other windows still open (the guide, a preview) are closed first, as their own closing asks.
class EndWhenClosed final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            QPointer<QWidget> window = qobject_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [window] {
                if (window && window->isVisible())
                    return;
                for (QWidget* other : QApplication::topLevelWidgets()) {
                    if (other != window && other->isVisible())
                        other->close();
                }
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

Startup::Startup(TDM_Tarsello& dm, platform::SingleInstance& instance, StartupHooks hooks)
    : dm_(dm), instance_(instance), hooks_(std::move(hooks))
{
}

Startup::~Startup() = default;

int Startup::exitStatus(Outcome outcome)
{
    return outcome == Outcome::ConnectionFailed ? 1 : 0;
}

bool installModelliPictures(const QString& modelliDir)
{
    if (!QDir().mkpath(modelliDir))
        return false;
    bool ok = true;
    QDirIterator it(QStringLiteral(":/Modelli"));
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(modelliDir).filePath(it.fileName());
        if (QFile::exists(target))
            continue;
        if (!QFile::copy(source, target)) {
            ok = false;
            continue;
        }
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return ok;
}

Startup::Outcome Startup::run()
{
    // 1. The data module, with its password prompt.
    switch (dm_.DataModuleCreate()) {
    case TDM_Tarsello::CreateResult::ConnectionFailed:
        return Outcome::ConnectionFailed;
    case TDM_Tarsello::CreateResult::UserClosed:
        return Outcome::UserClosed;
    case TDM_Tarsello::CreateResult::Ready:
        break;
    }
    const Edition edition = dm_.edition();
    const EditionDress dress = dressFor(edition);

    // 2. One running program per edition.
    if (!instance_.acquire(dress.lockName))
        return Outcome::AlreadyRunning;

    // 3. The splash.
    installModelliPictures(dm_.paths().modelliDir());
    TSplahForm splash;
    splash.loadPicture(dm_.paths().modelliFile(dress.splashPicture));
    splash.show();
    splash.repaint();
    QCoreApplication::processEvents();

    // 4. The main window, dressed for the edition.
    mainWindow_ = hooks_.createMainWindow(dm_);
    mainWindow_->dressForEdition(edition, dress, dm_.paths().modelliFile(dress.backgroundPicture));

    // 5. Two seconds of progress.
    for (int percent : {45, 60, 80, 100}) {
        splash.setProgress(percent);
        if (hooks_.onSplashProgress)
            hooks_.onSplashProgress(percent);
        if (hooks_.pause)
            hooks_.pause(500);
    }
    splash.hide();

    mainWindow_->widget()->show();
    endWhenClosed_ = std::make_unique<EndWhenClosed>();
    mainWindow_->widget()->installEventFilter(endWhenClosed_.get());

    // 6. The first-steps guide, unless the user asked not to see it again.
    if (!dm_.paths().markerExists(QStringLiteral("VGuida.txt")))
        dm_.windows().openModeless(dress.guideWindow, nullptr, dm_);
    return Outcome::Running;
}

} // namespace app
