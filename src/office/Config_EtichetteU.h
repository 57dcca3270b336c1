#pragma once
// "Parametri Etichetta": the label sheet's settings, read from "ConfEtichette.ini" when the window
// opens and written back, every key, when it closes in any way ("Applica" closes it too). Nothing is
// checked here: the sheet replaces what it cannot use with its defaults.

#include "office/LabelLayout.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QPushButton;
class QSpinBox;

namespace app {
class TDM_Tarsello;
}

namespace office {

class TConfig_Etichette : public QDialog {
    Q_OBJECT
public:
    explicit TConfig_Etichette(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    // "Parametri Etichetta"
    QSpinBox* Et_Alt;
    QSpinBox* Et_Larg;
    QSpinBox* ET_Colonne;
    QSpinBox* ET_IntSpazio;
    QCheckBox* ET_Bordi;
    // "Parametri Pagina"
    QSpinBox* ET_AltPagina;
    QSpinBox* ET_LargPagina;
    QDoubleSpinBox* ET_MargAlto;
    QDoubleSpinBox* ET_MargBasso;
    QDoubleSpinBox* ET_MargSX;
    QDoubleSpinBox* ET_MargDX;
    // "Parametri Font"
    QFontComboBox* CB_Font;
    QSpinBox* ET_DimFont;
    QPushButton* Btn_Applica;

    LabelSettings settings() const;
    void done(int result) override;

private:
    void display(const LabelSettings& s);

    app::TDM_Tarsello& dm_;
    QString path_;
};

} // namespace office
