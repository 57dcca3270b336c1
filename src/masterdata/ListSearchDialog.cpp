#include "masterdata/ListSearchDialog.h"

#include "widgets/DbGrid.h"
#include "widgets/DbSearchBox.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

ListSearchDialog::ListSearchDialog(db::Database& db, const QString& title, const QString& sql, const QVariantList& params,
                                   std::vector<widgets::GridColumn> columns, const QString& searchField, const QString& keyField,
                                   QWidget* owner)
    : QDialog(owner), Elenco(db), keyField_(keyField)
{
    setObjectName(QStringLiteral("ListSearchDialog"));
    setWindowTitle(title);
    Elenco.setQuery(sql, params);
    Elenco.open();

    QString searchTitle = searchField;
    int width = 0;
    for (const widgets::GridColumn& c : columns) {
        if (c.field == searchField)
            searchTitle = c.title;
        width += c.width;
    }
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(searchTitle + QStringLiteral(" :"), this));
    Edit_Cerca = new widgets::DbSearchBox(this);
    Edit_Cerca->setObjectName(QStringLiteral("Edit_Cerca"));
    Edit_Cerca->bind(&Elenco, searchField);
    search->addWidget(Edit_Cerca, 1);
    layout->addLayout(search);

    Grid_Elenco = new widgets::DbGrid(this);
    Grid_Elenco->setObjectName(QStringLiteral("Grid_Elenco"));
    Grid_Elenco->setColumns(std::move(columns));
    Grid_Elenco->setDataset(&Elenco);
    Grid_Elenco->setAlternatingRowColors(true);
    Grid_Elenco->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 5 / 2);
    layout->addWidget(Grid_Elenco, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Seleziona = new QPushButton(QStringLiteral("Seleziona"), this);
    btn_Seleziona->setObjectName(QStringLiteral("btn_Seleziona"));
    btn_Seleziona->setDefault(true);
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Seleziona);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);

    connect(btn_Seleziona, &QPushButton::clicked, this, &ListSearchDialog::choose);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid_Elenco, &QAbstractItemView::doubleClicked, this, &ListSearchDialog::choose);
    connect(Edit_Cerca, &QLineEdit::returnPressed, this, &ListSearchDialog::choose);
    resize(qMax(420, width + 80), 520);
}

void ListSearchDialog::choose()
{
    if (Elenco.isEmpty())
        return;
    chosen_ = Elenco.field(keyField_).value();
    accept();
}

} // namespace masterdata
