#pragma once
// "Selezione Archivi da Esportare su DropBox": writes the clients, the principals and the base price
// list into the companion application's SQLite file (exchange/CompanionExport.h) once DropBox is found,
// telling each step in the memo and the rows of the table being written on the bar. The three check
// boxes show what goes out: the four tables are always written.

#include <QtWidgets/QDialog>

class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace exchange {

class TExportDropBox final : public QDialog {
    Q_OBJECT
public:
    explicit TExportDropBox(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QCheckBox* ck_Clienti;
    QCheckBox* ck_Ditte;
    QCheckBox* ck_Listini;
    QPlainTextEdit* Memo1;
    QProgressBar* ProgressBar1;
    QPushButton* btn_Esporto;
    QPushButton* btn_Esci;

    void btn_EsportoClick();

private:
    void say(const QString& line);
    void exportTables();

    app::TDM_Tarsello& dm_;
};

} // namespace exchange
