#pragma once
// The two print dialogs of the expense notes: "Stampa Lista voci di Spesa" (TSelSpeseAgente: the
// notes of a period, reimbursable or not, of one party or cost type) and "Stampa Lista rimborsi
// chilometrici" (TSelSpeseAgenteRim: the kilometres of a period, of one holder or party). "Stampa"
// checks the choices, reads the notes and opens the list in the preview.

#include "db/Dataset.h"
#include "office/ExpenseReports.h"
#include "reports/Report.h"

#include <QtWidgets/QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace app {
class TDM_Tarsello;
}

namespace widgets {
class ChoiceGroup;
}

namespace office {

using ChoiceGroup = widgets::ChoiceGroup;
class SingleChoiceBox;

// What both dialogs share: the panel, the period (this year by default), the party and the buttons.
class ExpensePrintDialog : public QDialog {
    Q_OBJECT
public:
    ExpensePrintDialog(const QString& objectName, const QString& panel, const QString& partyTitle, NoteList::Kind kind,
                       app::TDM_Tarsello& dm, QWidget* owner);

    db::Dataset tb_SogPertinenze;
    NoteList Qry_Sel;
    reports::Report Rep_Sel;

    QLabel* Pan_Titolo;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    SingleChoiceBox* RG_SogPertinenza;
    QPushButton* Btn_Stampa;
    QPushButton* Btn_Esci;

    // "Stampa": false when a check refused or there was nothing to print.
    bool stampa();

    void done(int result) override;

protected:
    QVBoxLayout* body_;
    app::TDM_Tarsello& dm_;

private:
    // The refusal, or "" with the query and the report's title.
    virtual QString prepare(BoundQuery& query, QString& title) = 0;
};

class TSelSpeseAgente : public ExpensePrintDialog {
    Q_OBJECT
public:
    TSelSpeseAgente(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    ExpenseListFilter filter() const;

    db::Dataset tb_TipoCostiSpese;
    ChoiceGroup* RG_Rimborsabile;
    ChoiceGroup* RG_Rimborsata;
    SingleChoiceBox* RG_TipoCosto;

private:
    QString prepare(BoundQuery& query, QString& title) override;
    void followReimbursable();
};

class TSelSpeseAgenteRim : public ExpensePrintDialog {
    Q_OBJECT
public:
    TSelSpeseAgenteRim(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    MileageListFilter filter() const;

    QComboBox* CBIntestatari;
    ChoiceGroup* RG_Rimborsata;

private:
    QString prepare(BoundQuery& query, QString& title) override;
};

} // namespace office
