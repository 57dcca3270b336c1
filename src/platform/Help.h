#pragma once
// The program's guide, opened at a window's help context: our own Italian page of that context in the
// help window, which has an index of the pages and a search over their text. A context without a page
// opens the help window all the same, saying so.

#include "platform/HelpPages.h"

#include <QtCore/QPointer>

class QWidget;

namespace platform {

class HelpWindow;
class ShellOpener;

class Help {
public:
    virtual ~Help() = default;
    // Opens the guide at the context; true when the context has a page of its own.
    virtual bool showContext(QWidget* parent, int context) = 0;
};

// One help window, not modal, created on first use and reused: each call brings it forward on the
// context's page. It is tied to the calling window, so that a modal caller does not block it.
class WindowHelp final : public Help {
public:
    WindowHelp(HelpPages pages, ShellOpener& shell);
    ~WindowHelp() override;

    bool showContext(QWidget* parent, int context) override;

    const HelpPages& pages() const { return pages_; }
    // The help window once opened, else nullptr.
    HelpWindow* window() const;

private:
    HelpPages pages_;
    ShellOpener& shell_;
    QPointer<QObject> window_;   // the HelpWindow
};

} // namespace platform
