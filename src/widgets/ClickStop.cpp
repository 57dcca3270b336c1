#include "widgets/ClickStop.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace widgets {

namespace {

// Takes the press that reaches `target` (the widget the click gives the focus to) or a widget inside
// it, and then the release on the widget pressed; gone once that release is taken, or at any other
// press. The press under way always comes: the focus moves before it is delivered, however long the
// user is told why meanwhile (a message box runs an event loop of its own, whose clicks go through and
// in which the release may be lost: the next press then goes through).
class ClickStopper final : public QObject {
public:
    explicit ClickStopper(QWidget* target) : target_(target) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!pressed_ && target_ && widget->window() != target_->window())
                return false;   // the message box that tells why, over the window clicked
            if (pressed_ || !target_ || (widget != target_ && !target_->isAncestorOf(widget))) {
                finish();   // another click: it goes through
                return false;
            }
            pressed_ = widget;
            return true;
        case QEvent::MouseButtonRelease:
            if (!pressed_ || widget != pressed_)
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

    QPointer<QWidget> target_;
    QPointer<QWidget> pressed_;
};

} // namespace

void stopClickUnderWay()
{
    if (QGuiApplication::mouseButtons() == Qt::NoButton || !QApplication::focusWidget())
        return;
    new ClickStopper(QApplication::focusWidget());
}

} // namespace widgets
