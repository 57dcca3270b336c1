#pragma once
// "Importazione files SubRivova": imports the orders that the sub-agents send (the pair Qry_Testa.xml
// and Qry_Righe.xml of a chosen folder) into the sub-agents' order tables, with a progress bar, and
// shows the log of the import. When another program holds the database too long, it asks whether to
// try again and goes on from where it stopped.

#include "masterdata/ImportLogDialog.h"

namespace exchange::subagents {

struct SubAgentFile;

class TImportSubRivova : public masterdata::ImportLogDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 6100;

    explicit TImportSubRivova(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QPlainTextEdit* Memo1;

    void btn_EseguiClick();

private:
    // Imports one file, asking to retry while the database is busy; its lines go into `log`. False when
    // the user gave up.
    bool importFile(const SubAgentFile& file, int kind, QStringList& log);
};

} // namespace exchange::subagents
