#pragma once
// The reminder of overdue clients, next visits, open appointments and, in the agent edition, the
// payments due: a read-only memo rebuilt each time the window becomes active, and its print.

#include "visits/ReportSlot.h"
#include "visits/VisitReminder.h"

#include <QtWidgets/QDialog>

class QPlainTextEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace visits {

class TRiep_Visite : public QDialog {
    Q_OBJECT
public:
    explicit TRiep_Visite(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TRiep_Visite() override;

    QPlainTextEdit* Memo1;
    QPushButton* btn_Stampa;
    QPushButton* btn_Esci;
    QPushButton* btn_Guida;

    // Writes the memo again from the database.
    void FormActivate();
    const ReminderSettings& settings() const { return settings_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void btn_StampaClick();

    app::TDM_Tarsello& dm_;
    ReminderSettings settings_;
    ReportSlot rep_Promemoria;
};

} // namespace visits
