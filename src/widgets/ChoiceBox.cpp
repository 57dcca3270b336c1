#include "widgets/ChoiceBox.h"

#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>

namespace widgets {

ChoiceBox::ChoiceBox(const QString& title, const QString& groupName, const QString& comboName, db::Dataset* list,
                     const QString& keyField, const QString& displayField, bool emptyOnAll, QWidget* parent)
    : QGroupBox(title, parent), emptyOnAll_(emptyOnAll)
{
    setObjectName(groupName);
    Tutte = new QRadioButton(QStringLiteral("Tutte"), this);
    Tutte->setObjectName(groupName + QStringLiteral("_Tutte"));
    Singola = new QRadioButton(QStringLiteral("Singola"), this);
    Singola->setObjectName(groupName + QStringLiteral("_Singola"));
    auto* group = new QButtonGroup(this);
    group->addButton(Tutte);
    group->addButton(Singola);
    combo = new DbLookupCombo(this);
    combo->setObjectName(comboName);
    combo->setList(list, keyField, displayField);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
    auto* row = new QHBoxLayout(this);
    row->addWidget(Tutte);
    row->addWidget(Singola);
    row->addWidget(combo, 1);
    connect(Singola, &QRadioButton::toggled, this, [this](bool on) { setSingle(on); });
    Tutte->setChecked(true);
    combo->setCurrentKey({});
    combo->setEnabled(false);
}

bool ChoiceBox::single() const
{
    return Singola->isChecked();
}

void ChoiceBox::setSingle(bool single)
{
    if (single != Singola->isChecked())
        (single ? Singola : Tutte)->setChecked(true);
    combo->setEnabled(single);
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
