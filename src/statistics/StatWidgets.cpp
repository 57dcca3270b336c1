/*
 * Creates a named combo, parented to `parent` and filled with `items`, whose width follows a
 * minimum of `chars` characters plus icon room rather than its longest item.
 */
#include "statistics/StatWidgets.h"

#include <QtWidgets/QComboBox>

namespace statistics {

QComboBox* makeStatCombo(const char* name, const QStringList& items, int chars, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    combo->setMinimumContentsLength(chars);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

} // namespace statistics
