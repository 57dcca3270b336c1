#pragma once
// "Duplica Listini": copies the whole price list of one principal onto the principals ticked in a list
// (the source is never among them), overwriting the articles of the same code and season and adding
// the missing ones. A copy cannot start twice, and the dialog cannot close while one runs.

#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QComboBox;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace principals {

class TDuplica_listini : public QDialog {
    Q_OBJECT
public:
    TDuplica_listini(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TDuplica_listini() override;

    db::Dataset Qry_ElencoDitte;        // the targets: Idmand, RagioneSociale
    QComboBox* CB_Ditta = nullptr;      // the source: shows RagioneSociale, keeps Idmand
    widgets::DbGrid* Grid_Ditte = nullptr;
    QPushButton* Btn_Duplica = nullptr;
    QPushButton* Btn_Esci = nullptr;

    bool isRunning() const { return running_; }
    // The source closed its list on a principal: the targets are read again without it.
    void sourceChosen();
    void Btn_DuplicaClick();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadTargets(const QVariant& source);
    // Copies onto every target; false when an article could not be stored.
    bool duplicate(qint64 source, const QList<qint64>& targets, const QStringList& names);

    app::TDM_Tarsello& dm_;
    bool running_ = false;
};

} // namespace principals
