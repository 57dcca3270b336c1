#include "widgets/ClickStop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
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
    explicit ClickStopper(QWidget* target) : QObject(qApp), target_(target)
    {
        qApp->installEventFilter(this);
        waiting() = this;
    }

    // The stopper waiting for the press under way, if any.
    static QPointer<ClickStopper>& waiting()
    {
        static QPointer<ClickStopper> stopper;
        return stopper;
    }

    // Whether the press on `widget` is the one it waits for.
    bool waitsFor(const QWidget* widget) const
    {
        return !pressed_ && target_ && (widget == target_ || target_->isAncestorOf(widget));
    }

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
        target_ = nullptr;
        deleteLater();
    }

    QPointer<QWidget> target_;
    QPointer<QWidget> pressed_;
};

} // namespace

bool isStoppedPress(const QWidget* widget)
{
    const QPointer<ClickStopper>& stopper = ClickStopper::waiting();
    return stopper && stopper->waitsFor(widget);
}

void stopClickUnderWay()
{
    if (QGuiApplication::mouseButtons() == Qt::NoButton || !QApplication::focusWidget())
        return;
    new ClickStopper(QApplication::focusWidget());
}

BoxWatch::BoxWatch(QWidget* window) : window_(window ? window->windowHandle() : nullptr)
{
    if (window_)
        window_->installEventFilter(this);
}

BoxWatch::~BoxWatch()
{
    if (window_)
        window_->removeEventFilter(this);
}

bool BoxWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::WindowBlocked)
        shown_ = true;
    return false;
}

namespace {

// A press whose button is still held after a message box: the box took the press's hold on the mouse
// (its release would reach no widget), so the widget pressed takes the mouse until the button is let go
// of, wherever that is, as any press does: over a button it clicks, elsewhere the button is drawn up.
// Gone at that release; a release lost (the button found up at a move, another press, the window left)
// lets the widget go, a button drawn up as after a release elsewhere.
class HeldPress final : public QObject {
public:
    HeldPress(QWidget* pressed, Qt::MouseButton button) : QObject(pressed), pressed_(pressed), button_(button)
    {
        pressed->grabMouse();
        qApp->installEventFilter(this);
    }
    ~HeldPress() override { letGo(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (watched == pressed_ && static_cast<QMouseEvent*>(event)->button() == button_)
                finish(true);   // the release under way still reaches it
            break;
        case QEvent::MouseMove:
            if (!(QGuiApplication::mouseButtons() & button_))
                finish(false);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Seen as its window receives it, before a widget is chosen for it: the widget under the
            // mouse takes it, not the one that held the mouse.
            if (watched->isWindowType())
                finish(false);
            break;
        case QEvent::WindowDeactivate:
            if (pressed_ && watched == pressed_->window())
                finish(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void finish(bool released)
    {
        qApp->removeEventFilter(this);
        letGo();
        // A button whose release was lost is drawn up, as after a release elsewhere.
        if (auto* button = qobject_cast<QAbstractButton*>(pressed_.data()); !released && button)
            button->setDown(false);
        deleteLater();
    }

    void letGo()
    {
        if (pressed_ && QWidget::mouseGrabber() == pressed_)
            pressed_->releaseMouse();
    }

    QPointer<QWidget> pressed_;
    Qt::MouseButton button_;
};

} // namespace

void completeClick(QWidget* pressed, const QMouseEvent& press)
{
    if (!pressed)
        return;
    if (QGuiApplication::mouseButtons() & press.button()) {
        new HeldPress(pressed, press.button());
        return;
    }
    QCoreApplication::postEvent(pressed, new QMouseEvent(QEvent::MouseButtonRelease, press.position(), press.scenePosition(),
                                                         press.globalPosition(), press.button(), Qt::NoButton, press.modifiers()));
}

namespace {

// Gives the press that reaches `target` (the widget the click gives the focus to) or a widget inside it
// its release; gone then, or at a press elsewhere.
class ClickCompleter final : public QObject {
public:
    explicit ClickCompleter(QWidget* target) : QObject(qApp), target_(target) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (target_ && widget->window() != target_->window())
            return false;   // the message box, over the window clicked
        if (target_ && (widget == target_ || target_->isAncestorOf(widget)))
            completeClick(widget, *static_cast<QMouseEvent*>(event));
        qApp->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> target_;
};

} // namespace

void completeClickUnderWay(QWidget* clicked)
{
    if (clicked)
        new ClickCompleter(clicked);
}

} // namespace widgets
