/*
 * Shows exclusive radio buttons whose button-group ids are their positions in `choices`. index,
 * setIndex and choice all go through the group by that id, and indexChanged reports the id newly
 * checked.
 */
#include "widgets/ChoiceGroup.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QRadioButton>

namespace widgets {

ChoiceGroup::ChoiceGroup(const QString& name, const QString& title, const QStringList& choices, QWidget* parent,
                         Qt::Orientation orientation)
    : QGroupBox(title, parent), group_(new QButtonGroup(this))
{
    setObjectName(name);
    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    // The id equals the position, so checkedId maps straight back to `choices`. With name "RG",
    // the third button is "RG_2" with id 2.
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new QRadioButton(choices.at(i), this);
        button->setObjectName(name + QStringLiteral("_") + QString::number(i));
        group_->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    // With no choices nothing is checked and index() returns -1. This first check happens before
    // the connect below, so it emits no indexChanged.
    if (!choices.isEmpty())
        group_->button(0)->setChecked(true);
    // idToggled fires for the button unchecked as well as the one checked. Only the checked one is
    // reported, so each change gives one signal.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit indexChanged(id);
    });
}

int ChoiceGroup::index() const
{
    return group_->checkedId();
}

void ChoiceGroup::setIndex(int index)
{
    // An index with no button is ignored.
    if (QAbstractButton* button = group_->button(index))
        button->setChecked(true);
}

QRadioButton* ChoiceGroup::choice(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}

} // namespace widgets
