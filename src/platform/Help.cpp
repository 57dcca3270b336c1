/*
 * Opens the guide in one help window that is built on the first call and reused after that. Each
 * call ties the window to the caller's window and brings it forward on the context's page.
 */
#include "platform/Help.h"

#include "platform/HelpWindow.h"

#include <QtWidgets/QWidget>

namespace platform {

WindowHelp::WindowHelp(HelpPages pages, ShellOpener& shell) : pages_(std::move(pages)), shell_(shell)
{
}

WindowHelp::~WindowHelp()
{
    delete window_.data();
}

HelpWindow* WindowHelp::window() const
{
    return static_cast<HelpWindow*>(window_.data());
}

bool WindowHelp::showContext(QWidget* parent, int context)
{
    if (!window_)
        window_ = new HelpWindow(pages_, shell_);
    HelpWindow* help = window();
    help->goWith(parent ? parent->window() : nullptr);
    help->showContext(context);
    help->show();
    help->raise();
    help->activateWindow();
    // When this is false the window shows the missing-page message, but it is still shown.
    return pages_.page(context).has_value();
}

} // namespace platform
