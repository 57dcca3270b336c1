/*
 * Builds the "Tutte" / "Singola" pair and the box that joins it to a lookup drop-down. addAllOrOne
 * makes the two buttons exclusive through a button group parented to the box. ChoiceBox adds the
 * combo after them and ties the combo's enabled state to "Singola" through setSingle. key and
 * setKey read and write the chosen entry through the combo.
 */
#include "widgets/ChoiceBox.h"

#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>

namespace widgets {

AllOrOne addAllOrOne(QGroupBox* box, QHBoxLayout* row, const QString& groupName)
{
    box->setObjectName(groupName);
    // Both buttons and the group are parented to the box.
    AllOrOne pair{new QRadioButton(QStringLiteral("Tutte"), box), new QRadioButton(QStringLiteral("Singola"), box)};
    pair.all->setObjectName(groupName + QStringLiteral("_Tutte"));
    pair.one->setObjectName(groupName + QStringLiteral("_Singola"));
    auto* group = new QButtonGroup(box);
    group->addButton(pair.all);
    group->addButton(pair.one);
    row->addWidget(pair.all);
    row->addWidget(pair.one);
    // Checked last, so every box starts on "Tutte".
    pair.all->setChecked(true);
    return pair;
}

ChoiceBox::ChoiceBox(const QString& title, const QString& groupName, const QString& comboName, db::Dataset* list,
                     const QString& keyField, const QString& displayField, bool emptyOnAll, QWidget* parent)
    : QGroupBox(title, parent), emptyOnAll_(emptyOnAll)
{
    auto* row = new QHBoxLayout(this);
    const AllOrOne pair = addAllOrOne(this, row, groupName);
    Tutte = pair.all;
    Singola = pair.one;
    combo = new DbLookupCombo(this);
    combo->setObjectName(comboName);
    combo->setList(list, keyField, displayField);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
    row->addWidget(combo, 1);
    // toggled fires on both check and uncheck. Choosing "Tutte" unchecks "Singola" through the
    // exclusive group, so this also calls setSingle(false).
    connect(Singola, &QRadioButton::toggled, this, [this](bool on) { setSingle(on); });
    // Starts empty and disabled to match "Tutte", which was checked before the connection and so
    // sent no signal.
    combo->setCurrentKey({});
    combo->setEnabled(false);
}

bool ChoiceBox::single() const
{
    return Singola->isChecked();
}

void ChoiceBox::setSingle(bool single)
{
    // Called from code, checking the button emits toggled, which re-enters here with the state now
    // matching, so the guard ends the recursion.
    if (single != Singola->isChecked())
        (single ? Singola : Tutte)->setChecked(true);
    combo->setEnabled(single);
    // The key is cleared only when going to "Tutte", and only if the box was built with
    // emptyOnAll.
    if (!single && emptyOnAll_)
        combo->setCurrentKey({});
}

QVariant ChoiceBox::key() const
{
    return combo->currentKey();
}

bool ChoiceBox::setKey(const QVariant& key)
{
    return combo->setCurrentKey(key);
}

} // namespace widgets
