#pragma once
// "Variazione cumulativa IVA sui listini ....": gives a new VAT rate to the chosen articles of the
// principal. The rate is one field of the article shared by its five price lists, so there is one list;
// it is narrowed by category, season and current rate by reading it again from the database.

#include "principals/BulkChangeDialog.h"

namespace principals {

class TCambioIVAListini : public BulkChangeDialog {
    Q_OBJECT
public:
    TCambioIVAListini(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QComboBox* CBIva = nullptr;              // "Tutte" and the rates of TabIva
    QComboBox* CB_IVA_Applicata = nullptr;   // the rate to apply; the lowest at opening

    // The condition of the three combos, then the list read again (its selection cleared).
    void ComponiFiltro();
    void RicaricaArticoli(const ListCondition& condition);

protected:
    void filtersChosen() override { ComponiFiltro(); }
    QString changeRefusal() const override;
    QStringList listColumns(int index) const override;
    std::vector<widgets::GridColumn> valueColumns(int index) const override;
    QString confirmation(int index) const override;
    QString writtenField(int index) const override;
    ValueRule valueRule(int index) override;
};

} // namespace principals
