#pragma once
// "Importazione Ordini": imports the order exchange pair found in a chosen folder, with a progress bar,
// and shows the log of the import. When another program holds the database too long, it asks whether
// to try again and goes on from where it stopped.

#include "masterdata/ImportLogDialog.h"

namespace exchange {

class TImportOrdini : public masterdata::ImportLogDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 4200;   // the page of the order exchange

    explicit TImportOrdini(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QPlainTextEdit* Memo1;

    void btn_EseguiClick();
};

} // namespace exchange
