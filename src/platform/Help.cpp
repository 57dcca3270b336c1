#include "platform/Help.h"

#include "platform/HelpWindow.h"

#include <QtGui/QWindow>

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
    // A modal window blocks every other window but those it owns: the help window goes with the
    // window that asked for it (as its transient), so that the user can read and search while using it.
    help->winId();
    QWindow* owner = parent ? parent->window()->windowHandle() : nullptr;
    if (owner && help->windowHandle()->transientParent() != owner)
        help->windowHandle()->setTransientParent(owner);
    help->showContext(context);
    help->show();
    help->raise();
    help->activateWindow();
    return pages_.page(context).has_value();
}

} // namespace platform
