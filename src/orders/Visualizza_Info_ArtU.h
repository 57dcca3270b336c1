#pragma once
// "Ulteriori Informazioni su Articolo": the unit prices of the order window's current row and the
// article's picture, video and technical sheet (ArticleInfo.h).

#include "orders/ArticleInfo.h"

#include <QtWidgets/QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace orders {

class TVisualizza_Info_Art : public QDialog {
    Q_OBJECT
public:
    explicit TVisualizza_Info_Art(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QLabel* lbl_Info = nullptr;
    QLabel* QtaxConfezione = nullptr;
    QLabel* PrezzoSV = nullptr;
    QLabel* NettoBott = nullptr;
    QButtonGroup* RG_Info = nullptr;   // ids: ArticleMediaKind
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Esci = nullptr;

    void btn_OKClick();

private:
    app::TDM_Tarsello& dm_;
    RowArticle article_;
};

} // namespace orders
