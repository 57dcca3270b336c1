/*
 * Builds the sub-agent commission dialog. It has a single percent edit with an explanatory note,
 * placed in the base's change area, and the lists open once the widgets exist. valueRule gives
 * every chosen article in each confirmed list the value of that edit.
 */
#include "principals/CambioProvvSubU.h"

#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace principals {

TCambioProvvSub::TCambioProvvSub(app::TDM_Tarsello& dm, QWidget* owner)
    : BulkChangeDialog(dm, owner,
                       {.objectName = "CambioProvvSub",
                        .caption = QStringLiteral("Variazione % provvigione per tutti i subrivova ...."),
                        .subAgentCommission = true,
                        .confirmBase = QStringLiteral("della % provvigione degli "),
                        .failurePrefix = QStringLiteral("Impossibile modificare provvigione su art. <")})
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
    // The stretch factor 1 lets the note take the width left over by the label and the edit.
    row->addWidget(note, 1);
    changeArea()->addWidget(GB_Percentuale);
    openLists();
}

ValueRule TCambioProvvSub::valueRule(int)
{
    // The edit's value is copied when the rule is built, so later edits do not affect a change
    // that is already running. The stored value is ignored and no refusal is returned.
    return [rate = AumPerc->value()](const QVariant&) { return NewValue{rate, {}}; };
}

} // namespace principals
