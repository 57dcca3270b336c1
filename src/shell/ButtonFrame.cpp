/*
 * A vertical column of left-aligned buttons that ends in a stretch. Each button either opens a
 * named window through the model's window list or runs a given action. Every add goes through
 * addButton, which keeps the stretch last, so the buttons pile at the top in the order they were
 * added.
 */
#include "shell/ButtonFrame.h"

#include "app/DM_TarselloU.h"
#include "widgets/Icons.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

ButtonFrame::ButtonFrame(const QString& objectName, app::TDM_Tarsello& dm, QWidget* parent)
    : QWidget(parent), dm_(dm), layout_(new QVBoxLayout(this))
{
    setObjectName(objectName);
    layout_->setContentsMargins(6, 6, 6, 6);
    layout_->setSpacing(4);
    layout_->addStretch(1);
}

QPushButton* ButtonFrame::addButton(const char* name, const QString& caption, widgets::Icon picture)
{
    // Captions may carry \r\n breaks; they become \n so that the button shows them as separate
    // lines.
    auto* button = new QPushButton(QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    button->setObjectName(QString::fromUtf8(name));
    widgets::setIcon(button, picture);
    button->setMinimumHeight(34);
    button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
    // Inserting at count() - 1 places the button just before the stretch. For example, with two
    // buttons and the stretch, count is 3 and the new button goes to index 2.
    layout_->insertWidget(layout_->count() - 1, button);
    return button;
}

QPushButton* ButtonFrame::addWindowButton(const WindowButton& description)
{
    QPushButton* button = addButton(description.name, QString::fromUtf8(description.caption), description.picture);
    const QString window = QString::fromUtf8(description.window);
    const app::Placement placement = description.placement;
    // The window name and the placement are copied into the lambda, so the description's strings
    // need to live only for this call.
    connect(button, &QPushButton::clicked, this, [this, window, placement] { openWindow(window, placement); });
    return button;
}

void ButtonFrame::addWindowButtons(std::initializer_list<WindowButton> buttons)
{
    for (const WindowButton& button : buttons)
        addWindowButton(button);
}

QPushButton* ButtonFrame::addActionButton(const char* name, const QString& caption, widgets::Icon picture,
                                          std::function<void()> action)
{
    QPushButton* button = addButton(name, caption, picture);
    connect(button, &QPushButton::clicked, this, std::move(action));
    return button;
}

void ButtonFrame::openWindow(const QString& className, app::Placement placement)
{
    // An exception from opening a window is shown as a standard error message instead of escaping
    // the click handler.
    try {
        dm_.windows().open(className, this, dm_, placement);
    } catch (const std::exception& e) {
        dm_.messages().standardError(this, e);
    }
}

} // namespace shell
