#pragma once
// The drop-down lists of the visit filters: as wide as their content, an empty first item for "no filter".

#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>

#include <algorithm>
#include <vector>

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
    // A long list (every client's name) is not measured item by item whenever the box is laid out: it is as
    // wide as the widest of its longest texts, measured once, in widths of the "X" the box sizes by.
    constexpr qsizetype kMeasured = 50;
    if (items.size() <= kMeasured)
        return;
    std::vector<qsizetype> longest(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        longest[size_t(i)] = i;
    std::partial_sort(longest.begin(), longest.begin() + kMeasured, longest.end(),
                      [&items](qsizetype a, qsizetype b) { return items.at(a).size() > items.at(b).size(); });
    int widest = 0;
    for (auto it = longest.begin(); it != longest.begin() + kMeasured; ++it)
        widest = std::max(widest, box->fontMetrics().horizontalAdvance(items.at(*it)));
    const int x = std::max(1, box->fontMetrics().horizontalAdvance(QLatin1Char('X')));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(std::max(box->minimumContentsLength(), (widest + x - 1) / x));
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
}

} // namespace visits
