#pragma once
// "Importazione Anagrafica Clienti": imports the clients and delivery places of the exchange files
// found in a chosen folder, with a progress bar, and shows the log of the import. When another program
// holds the database too long, it asks whether to try again.

#include "masterdata/ClientImport.h"
#include "masterdata/ImportLogDialog.h"

namespace db {
class Database;
}

namespace masterdata {

class TImportClienti : public ImportLogDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 6100;

    explicit TImportClienti(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QPlainTextEdit* Memo2;

private:
    using Import = clientimport::FileReport (*)(db::Database&, const QString&, const clientimport::ImportOptions&);

    void btn_EseguiClick();
    // Imports one file, asking to retry while the database is busy; its lines go into `log`.
    void importFile(const QString& path, Import import, QStringList& log);
};

} // namespace masterdata
