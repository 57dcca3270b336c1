#pragma once
// "Importazione Anagrafica Clienti": imports the clients and delivery places of the exchange files
// found in a chosen folder, with a progress bar, and shows the log of the import. When another program
// holds the database too long, it asks whether to try again.

#include "masterdata/ClientImport.h"

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Database;
}

namespace masterdata {

class TImportClienti : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 6100;

    explicit TImportClienti(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QLineEdit* Btn_Destinazione;
    QToolButton* Btn_Sfoglia;
    QPlainTextEdit* Memo2;
    QProgressBar* ProgressBar1;
    QPushButton* btn_Esegui;
    QPushButton* btn_Esci;
    QPushButton* btn_Guida;

private:
    using Import = clientimport::FileReport (*)(db::Database&, const QString&, const clientimport::ImportOptions&);

    void btn_EseguiClick();
    // Imports one file, asking to retry while the database is busy; its lines go into `log`.
    void importFile(const QString& path, Import import, QStringList& log);

    app::TDM_Tarsello& dm_;
};

} // namespace masterdata
