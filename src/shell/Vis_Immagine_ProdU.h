#pragma once
// The picture viewer of articles, logos and other pictures linked to master data. The caller sets
// percorsoImm to the picture's full path before showing it.

#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform {
class Messages;
}

namespace shell {

class TVis_Immagine_Prod : public QDialog {
    Q_OBJECT
public:
    TVis_Immagine_Prod(platform::Messages& messages, QWidget* owner = nullptr);

    QString percorsoImm;

    QLabel* Imm_Art;
    QLabel* Lbl_No_Immagine;
    QLabel* L_Immagine;
    QCheckBox* CB_Espansa;
    QPushButton* Btn_Esci;

    // Shows the picture of percorsoImm (done on activation; callable again).
    void loadPicture();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();

    platform::Messages& messages_;
    QPixmap picture_;
};

} // namespace shell
