#pragma once
// A dialog without close box that ignores Alt+F4, Esc and the window manager's close: only its own
// buttons leave it, through leave().

#include <QtWidgets/QDialog>

namespace app {

class LockedDialog : public QDialog {
    Q_OBJECT
public:
    explicit LockedDialog(QWidget* parent = nullptr);

protected:
    // Closes the window with the result.
    void leave(int result);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool leaving_ = false;
};

} // namespace app
