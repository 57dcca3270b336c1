#include "principals/CambioProvvSubU.h"

#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace principals {

TCambioProvvSub::TCambioProvvSub(app::TDM_Tarsello& dm, QWidget* owner)
    : BulkChangeDialog(dm, owner,
                       {.objectName = "CambioProvvSub", .caption = QStringLiteral("Variazione % provvigione per tutti i subrivova ....")})
{
    GB_Percentuale = new QGroupBox(QStringLiteral(" Impostazione % diversa a livello di articolo "), this);
    GB_Percentuale->setObjectName(QStringLiteral("GB_Percentuale"));
    auto* row = new QHBoxLayout(GB_Percentuale);
    AumPerc = makePercentEdit(GB_Percentuale, "AumPerc", 1);
    row->addWidget(new QLabel(QStringLiteral("% :"), GB_Percentuale));
    row->addWidget(AumPerc);
    auto* note = new QLabel(QStringLiteral("Nei listini, la % 0 indica che viene considerata la provvigione applicata ai subrivova come definita \n"
                                           "nella loro scheda anagrafica."),
                            GB_Percentuale);
    note->setObjectName(QStringLiteral("L_Nota"));
    row->addSpacing(12);
    row->addWidget(note, 1);
    changeArea()->addWidget(GB_Percentuale);
    openLists();
}

QStringList TCambioProvvSub::listColumns(int index) const
{
    return {priceField(priceListOf(index)), subAgentCommissionField(priceListOf(index))};
}

std::vector<widgets::GridColumn> TCambioProvvSub::valueColumns(int index) const
{
    return priceAndCommissionColumns(index, subAgentCommissionField(priceListOf(index)));
}

QString TCambioProvvSub::confirmation(int index) const
{
    return listConfirmation(QStringLiteral("della % provvigione degli "), index);
}

QString TCambioProvvSub::failure(const QString& code) const
{
    return QStringLiteral("Impossibile modificare provvigione su art. <") + code + QStringLiteral(" >");
}

QString TCambioProvvSub::writtenField(int index) const
{
    return subAgentCommissionField(priceListOf(index));
}

ValueRule TCambioProvvSub::valueRule(int)
{
    return [rate = AumPerc->value()](const QVariant&) { return NewValue{rate, {}}; };
}

} // namespace principals
