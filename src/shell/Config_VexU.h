#pragma once
// "Configurazione": the settings row Parametri_Vex and the general parameters, page by page. A value
// is changed only after "Modifica" on the navigator, which edits the table of the field that has (or
// last had) the focus; "Conferma" saves it with the range checks. The theme is applied at once; the
// mass-mail password goes to the desktop keyring, never into the database.

#include "db/Dataset.h"

#include <QtCore/QHash>
#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbNavigator;
}

namespace shell {

class TConfig_Vex : public QDialog {
    Q_OBJECT
public:
    TConfig_Vex(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TConfig_Vex() override;

    enum Page { Tab_Ordine, Tab_Agenda, Tab_Temi, Tab_Utilizzo, Tab_Enasarco, Tab_Client_Mail, Tab_Fatture, Tab_ModCodArt };

    db::Dataset Parametri_Vex;
    db::Dataset ParametriGenerali;

    QTabWidget* PC_Config;
    QListWidget* LB_Pagine;   // the pages by name, in place of the tabs
    widgets::DbNavigator* DBNEdit;
    QPushButton* Btn_Esci;
    QCheckBox* CK_AttivoSkin;
    QComboBox* CB_Skin;
    QLineEdit* MailPassword;
    QLabel* Lbl_NotaMail;
    QPushButton* btn_Ripristina;

    // The table the navigator works on.
    db::Dataset* editedTable() const;

    // Called while the pages are built: the editor edits a field of `table`; the first editor of a
    // page takes the focus when the page is shown.
    void addEditor(QWidget* editor, db::Dataset* table, int page);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool refuseWhileEditing();
    void pageChanged(int index);
    void focusChanged(QWidget* now);
    void pointNavigatorAt(db::Dataset* table);
    void beforePostSettings(db::Dataset& table);
    void storeMailPassword();
    void checkMailClient();

    app::TDM_Tarsello& dm_;
    QHash<QWidget*, db::Dataset*> editors_;   // every editor and the table of its field
    QHash<int, QWidget*> firstEditor_;        // the editor that takes the focus on each page
    QString typedPassword_;
    int shownPage_ = 0;
    bool revertingPage_ = false;
};

} // namespace shell
