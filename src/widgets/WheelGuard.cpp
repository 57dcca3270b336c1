#include "widgets/WheelGuard.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

namespace widgets {

namespace {

// The control of `object` that the wheel would change: a combo box or spin box (date and time fields
// are spin boxes), or the text box inside one.
QWidget* valueControl(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    for (int depth = 0; widget && depth < 2; ++depth, widget = widget->parentWidget()) {
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget))
            return widget;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            auto* control = qobject_cast<QWidget*>(watched);
            if (control && control == valueControl(watched) && control->focusPolicy() == Qt::WheelFocus)
                control->setFocusPolicy(Qt::StrongFocus);
        } else if (event->type() == QEvent::Wheel) {
            QWidget* control = valueControl(watched);
            if (control && !control->hasFocus()) {
                // Left to the widgets around it: the scroll area of the form scrolls.
                event->ignore();
                return true;
            }
        }
        return false;
    }
};

} // namespace

void guardWheel()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new WheelGuard(qApp);
    qApp->installEventFilter(installed);
}

} // namespace widgets
