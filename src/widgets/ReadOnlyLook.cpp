/*
 * Paints a control's box in its parent's window colour while it is read-only and in its parent's
 * base colour otherwise. It keeps the state in a dynamic property, and on the first call it
 * attaches one ThemeFollower that paints again after each application palette change.
 */
#include "widgets/ReadOnlyLook.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace widgets {

namespace {

const char* const kProperty = "readOnlyLook";
const char* const kFollowed = "readOnlyLookFollowsTheme";

void paint(QWidget* control)
{
    const bool readOnly = control->property(kProperty).toBool();
    const QWidget* parent = control->parentWidget();
    // A parentless control takes the application palette for its class.
    const QPalette inherited = parent ? parent->palette() : QApplication::palette(control);
    QPalette palette = control->palette();
    // Only the Active and Inactive groups are changed; the Disabled group keeps what the style
    // gives.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base,
                         readOnly ? inherited.color(group, QPalette::Window) : inherited.color(group, QPalette::Base));
    }
    control->setPalette(palette);
}

// Paints the control again when the theme's colours change.
class ThemeFollower final : public QObject {
public:
    explicit ThemeFollower(QWidget* control) : QObject(control), control_(control) { control->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_ && event->type() == QEvent::ApplicationPaletteChange) {
            // The repaint is deferred to the event loop so it runs after the palette change has
            // reached the widgets. The QPointer skips it if the control was deleted in between.
            QTimer::singleShot(0, this, [this] {
                if (control_)
                    paint(control_);
            });
        }
        // Returning false lets the control still receive the palette change itself.
        return false;
    }

private:
    QPointer<QWidget> control_;
};

} // namespace

void showReadOnly(QWidget* control, bool readOnly)
{
    if (!control)
        return;
    // The second property ensures that each control gets one follower, however many times it is
    // called. The follower is the control's child and is deleted with it.
    if (!control->property(kFollowed).toBool()) {
        control->setProperty(kFollowed, true);
        new ThemeFollower(control);
    }
    control->setProperty(kProperty, readOnly);
    paint(control);
}

bool looksReadOnly(const QWidget* control)
{
    return control && control->property(kProperty).toBool();
}

} // namespace widgets
