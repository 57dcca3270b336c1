/*
 * Shows a dialog for picking a row: a search box and a grid that setList binds to one dataset, and
 * setList must run before a choice can succeed. The Seleziona button, a double-click on the grid
 * and Enter in the search box all lead to choose, which records the current row's key field and
 * accepts; Esci rejects.
 */
#include "shell/GridSearchDialog.h"

#include "db/Dataset.h"
#include "widgets/DbGrid.h"
#include "widgets/DbSearchBox.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

GridSearchDialog::GridSearchDialog(const QString& objectName, const QString& caption, const QString& gridName, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    searchLabel_ = new QLabel(this);
    search->addWidget(searchLabel_);
    Edit_Cerca = new widgets::DbSearchBox(this);
    Edit_Cerca->setObjectName(QStringLiteral("Edit_Cerca"));
    search->addWidget(Edit_Cerca, 1);
    layout->addLayout(search);

    Grid = new widgets::DbGrid(this);
    Grid->setObjectName(gridName);
    Grid->setAlternatingRowColors(true);
    Grid->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: palette(tooltip-base); }"));
    // Each row is two and a half lines of the dialog font high; for example, a 15-pixel font gives
    // 37 pixels after integer division.
    Grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 5 / 2);
    layout->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Seleziona = new QPushButton(QStringLiteral("Seleziona"), this);
    btn_Seleziona->setObjectName(QStringLiteral("btn_Seleziona"));
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Seleziona);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);

    connect(btn_Seleziona, &QPushButton::clicked, this, &GridSearchDialog::choose);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &GridSearchDialog::choose);
    connect(Edit_Cerca, &QLineEdit::returnPressed, this, &GridSearchDialog::choose);
}

void GridSearchDialog::setList(db::Dataset* rows, const QString& searchLabel, const QString& searchField, const QString& keyField,
                               std::vector<widgets::GridColumn> columns)
{
    rows_ = rows;
    keyField_ = keyField;
    searchLabel_->setText(searchLabel);
    // The search box works on searchField of the same dataset that the grid shows.
    Edit_Cerca->bind(rows, searchField);
    Grid->setColumns(std::move(columns));
    Grid->setDataset(rows);
    // Every column in view, as far as the screen allows (the window opener fits it to the screen).
    const QMargins margins = layout()->contentsMargins();
    // The width is the grid's needed width plus the layout's left and right margins; the height
    // starts at 560 pixels.
    resize(Grid->neededWidth() + margins.left() + margins.right(), 560);
}

void GridSearchDialog::choose()
{
    // With no list, or an empty one, the dialog stays open and chosen_ keeps its earlier value.
    if (!rows_ || rows_->isEmpty())
        return;
    chosen_ = rows_->field(keyField_).value();
    accept();
}

} // namespace shell
