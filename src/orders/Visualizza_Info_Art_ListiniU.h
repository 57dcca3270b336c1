#pragma once
// "Ulteriori Informazioni su Articolo": one article of the article picker, its code and description,
// the pieces of its pack and, on request, its picture, video or technical sheet. The dialog stays open
// after each "Visualizza", so the three can be looked at in turn.

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace orders {

// The article a picker row names (ChiaveArticolo) with the description the row shows.
struct PickerArticle {
    qint64 idMand = 0;
    QString code;
    QString season;
    QString description;
};

class TVisualizza_Info_Art_Listini : public QDialog {
    Q_OBJECT
public:
    // The article of the current row of the owner's active list when the owner is the article picker.
    TVisualizza_Info_Art_Listini(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    TVisualizza_Info_Art_Listini(app::TDM_Tarsello& dm, const PickerArticle& article, QWidget* owner = nullptr);

    QLabel* lbl_Info = nullptr;
    QLabel* QtaxConfezione = nullptr;
    QGroupBox* RG_Info = nullptr;   // "Immagine", "Video", "Scheda Tecnica"
    QButtonGroup* infoChoice = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Esci = nullptr;

    void btn_OKClick();

private:
    app::TDM_Tarsello& dm_;
    PickerArticle article_;
};

} // namespace orders
