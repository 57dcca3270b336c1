#pragma once
// The main window: the edition's background picture and, on its left, the frame bar whose items open
// the frames of buttons. It creates the work folder of the electronic invoices, starts the start-up
// reminder when the settings ask for it, and stores the current skin when it closes.

#include "app/MainWindowHost.h"

#include <QtWidgets/QMainWindow>

class QLabel;
class QTimer;

namespace app {
class TDM_Tarsello;
}

namespace shell {

class FrameBar;

class TPrincipale : public QMainWindow, public app::MainWindowHost {
    Q_OBJECT
public:
    explicit TPrincipale(app::TDM_Tarsello& dm, QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void dressForEdition(app::Edition edition, const app::EditionDress& dress, const QString& backgroundPath) override;

    QLabel* sImage1;
    FrameBar* sFrameBar1;
    QTimer* Timer1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void Timer1Timer();
    void showBackground();
    void createFrameBarItems();

    app::TDM_Tarsello& dm_;
    QPixmap background_;
};

} // namespace shell
