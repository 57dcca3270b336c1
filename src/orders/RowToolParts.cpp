/*
 * Builds the pieces the small row dialogs share: a QButtonGroup of radio buttons inside a group
 * box, and a bottom row with an action button and "Esci". The caller connects the action button
 * itself; "Esci" is already connected to reject.
 */
#include "orders/RowToolParts.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace orders {

QButtonGroup* addChoices(QGroupBox* box, const QStringList& items, bool sideBySide)
{
    // The cast gives both branches of the conditional the common QBoxLayout type.
    QBoxLayout* layout = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), box);
        layout->addWidget(button);
        // The id is the item's index, so for items {"A", "B"} with "B" chosen, checkedId() returns
        // 1.
        group->addButton(button, i);
    }
    // Guards button(0), which would be null for an empty list.
    if (!items.isEmpty())
        group->button(0)->setChecked(true);
    return group;
}

std::pair<QPushButton*, QPushButton*> addDialogButtons(QDialog* dialog, QBoxLayout* layout, const QString& action,
                                                       const char* actionName, const char* exitName)
{
    auto* row = new QHBoxLayout;
    auto* act = new QPushButton(action, dialog);
    act->setObjectName(QString::fromUtf8(actionName));
    auto* exit = new QPushButton(QStringLiteral("Esci"), dialog);
    exit->setObjectName(QString::fromUtf8(exitName));
    // Turning off autoDefault keeps Enter pressed in another widget from clicking either button.
    for (QPushButton* b : {act, exit})
        b->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(act);
    row->addWidget(exit);
    layout->addLayout(row);
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    return {act, exit};
}

} // namespace orders
