#include "widgets/ClickStop.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace widgets {

namespace {

// Takes the next press that reaches a widget and the release that follows it on that widget; gone once
// the release is taken, at the next press, or when no press came with the event under way.
class ClickStopper final : public QObject {
public:
    ClickStopper()
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!pressed_)
                deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (pressed_) {   // a new click: it goes through
                finish();
                return false;
            }
            pressed_ = static_cast<QWidget*>(watched);
            return true;
        case QEvent::MouseButtonRelease:
            if (!pressed_ || watched != pressed_)
                return false;
            finish();
            return true;
        default:
            return false;
        }
    }

private:
    void finish()
    {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> pressed_;
};

} // namespace

void stopClickUnderWay()
{
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        return;
    new ClickStopper;
}

} // namespace widgets
