/*
 * Provides a group box of check boxes, one per export column, split into two grid columns and
 * ticked from a saved vector. It also builds the select/export/exit button row used under that
 * box. ticks and noneTicked read the boxes in the order of the columns given.
 */
#include "orders/ExportColumnsBox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <algorithm>

namespace orders {

ExportColumnsBox::ExportColumnsBox(const std::vector<ExportColumn>& columns, const std::vector<bool>& ticked, QWidget* parent)
    : QGroupBox(QStringLiteral(" Colonne da esportare "), parent)
{
    setObjectName(QStringLiteral("CKL_Colonne"));
    auto* grid = new QGridLayout(this);
    // half rounds up. With 5 columns half is 3, so items 0–2 fill the first grid column and items
    // 3–4 the second. With no columns the loop never runs, so there is no division by zero.
    const int half = int(columns.size() + 1) / 2;
    for (int i = 0; i < int(columns.size()); ++i) {
        auto* check = new QCheckBox(columns[size_t(i)].caption, this);
        check->setObjectName(QStringLiteral("CKL_Colonne_%1").arg(i + 1));
        // A saved vector shorter than the column list leaves the remaining boxes unticked.
        check->setChecked(size_t(i) < ticked.size() && ticked[size_t(i)]);
        grid->addWidget(check, i % half, i / half);
        checks << check;
    }
}

std::vector<bool> ExportColumnsBox::ticks() const
{
    std::vector<bool> t;
    for (const QCheckBox* check : checks)
        t.push_back(check->isChecked());
    return t;
}

bool ExportColumnsBox::noneTicked() const
{
    return std::none_of(checks.begin(), checks.end(), [](const QCheckBox* c) { return c->isChecked(); });
}

void ExportColumnsBox::toggleAll()
{
    // The state is read once before any box changes. Otherwise clearing or ticking the first box
    // would change the decision for the rest.
    const bool none = noneTicked();
    for (QCheckBox* check : checks)
        check->setChecked(none);
}

ExportButtons addExportButtons(QWidget* parent, QBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    ExportButtons b{new QPushButton(QStringLiteral("Seleziona / Deseleziona"), parent), new QPushButton(QStringLiteral("Esporta"), parent),
                    new QPushButton(QStringLiteral("Esci"), parent)};
    b.seleziona->setObjectName(QStringLiteral("btn_Seleziona"));
    b.seleziona->setToolTip(QStringLiteral("Selezona Deseleziona tutte le colonne"));
    b.esegui->setObjectName(QStringLiteral("btn_Esegui"));
    b.esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(b.seleziona);
    buttons->addStretch(1);
    buttons->addWidget(b.esegui);
    buttons->addWidget(b.esci);
    layout->addLayout(buttons);
    return b;
}

} // namespace orders
