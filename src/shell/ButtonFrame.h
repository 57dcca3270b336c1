#pragma once
// A frame of the frame bar: a column of buttons, one per window of an area. A window button opens its
// window through the window registry by class name, with the frame as owner, modally, placed as the
// button says; a window not built into this program answers that the function is not available.

#include "app/WindowRegistry.h"

#include "widgets/Icons.h"

#include <QtWidgets/QWidget>
#include <functional>

class QPushButton;
class QVBoxLayout;

namespace app {
class TDM_Tarsello;
}

namespace shell {

struct WindowButton {
    const char* name;       // the button's objectName
    const char* caption;
    const char* window;     // the class of the window it opens
    app::Placement placement = app::Placement::Default;
    widgets::Icon picture = widgets::Icon::Document;
};

class ButtonFrame : public QWidget {
    Q_OBJECT
public:
    ButtonFrame(const QString& objectName, app::TDM_Tarsello& dm, QWidget* parent = nullptr);

    QPushButton* addWindowButton(const WindowButton& button);
    QPushButton* addActionButton(const char* name, const QString& caption, widgets::Icon picture,
                                 std::function<void()> action);
    void addWindowButtons(std::initializer_list<WindowButton> buttons);

    // Opens a window by the opening rule; an error reaches the standard error box.
    void openWindow(const QString& className, app::Placement placement);

protected:
    app::TDM_Tarsello& dm_;

private:
    QPushButton* addButton(const char* name, const QString& caption, widgets::Icon picture);

    QVBoxLayout* layout_;
};

} // namespace shell
