#pragma once
// The help pages, opened at a window's context number. The pages live in a folder of HTML files named
// after their context ("4100.html"); "index.html" stands for a context without a page of its own.

#include <QtCore/QString>

class QWidget;

namespace platform {

class ShellOpener;

class Help {
public:
    virtual ~Help() = default;
    // Opens the page of the context; false when no page is there.
    virtual bool showContext(QWidget* parent, int context) = 0;
};

class FolderHelp final : public Help {
public:
    FolderHelp(QString helpDir, ShellOpener& shell);
    bool showContext(QWidget* parent, int context) override;
    // The page that would be opened, or "" when none.
    QString pageFor(int context) const;
private:
    QString helpDir_;
    ShellOpener& shell_;
};

} // namespace platform
