#pragma once
// Shows windows. Modal windows run through showModal, so that tests can drive a window with a callback
// instead of blocking in exec().

class QDialog;
class QWidget;

namespace platform {

class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // Shows the dialog modally and returns its result code (QDialog::Accepted / Rejected). The real one
    // first fits the dialog to the screen of its owner and centres it there (WindowFit.h).
    virtual int showModal(QDialog& dialog) = 0;
    // Shows a window without blocking (the first-steps guide).
    virtual void showModeless(QWidget& window) = 0;
};

class QtWindowOpener final : public WindowOpener {
public:
    int showModal(QDialog& dialog) override;
    void showModeless(QWidget& window) override;
};

} // namespace platform
