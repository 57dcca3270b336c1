#pragma once
// The drop-down lists of the visit filters: as wide as their content, an empty first item for "no filter".

#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>

namespace visits {

inline QComboBox* listBox(const char* name, QWidget* parent, int chars = 14)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumContentsLength(chars);
    return box;
}

inline void fill(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItem(QString());
    box->addItems(items);
}

} // namespace visits
