#include "masterdata/ClientSearchDialog.h"

#include "widgets/DbGrid.h"
#include "widgets/DbSearchBox.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

ClientSearchDialog::ClientSearchDialog(db::Database& db, QWidget* owner) : QDialog(owner), Clienti(db)
{
    setObjectName(QStringLiteral("Trova_Clienti"));
    setWindowTitle(QStringLiteral("Elenco Clienti"));
    Clienti.setQuery(QStringLiteral("SELECT IdCliente, CodCli, RagioneSociale, Località, Prov FROM Cliente ORDER BY RagioneSociale"));
    Clienti.open();

    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Ragione Sociale :"), this));
    Edit_Cerca = new widgets::DbSearchBox(this);
    Edit_Cerca->setObjectName(QStringLiteral("Edit_Cerca"));
    Edit_Cerca->bind(&Clienti, QStringLiteral("RagioneSociale"));
    search->addWidget(Edit_Cerca, 1);
    layout->addLayout(search);

    Grid_Clienti = new widgets::DbGrid(this);
    Grid_Clienti->setObjectName(QStringLiteral("Grid_Clienti"));
    const int ch = fontMetrics().averageCharWidth();
    Grid_Clienti->setColumns({{.field = QStringLiteral("CodCli"), .title = QStringLiteral("Cod. Cli"), .width = 10 * ch},
                              {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 40 * ch},
                              {.field = QStringLiteral("Località"), .title = QStringLiteral("Località"), .width = 40 * ch},
                              {.field = QStringLiteral("Prov"), .title = QStringLiteral("Prov"), .width = 4 * ch + 16}});
    Grid_Clienti->setDataset(&Clienti);
    Grid_Clienti->setAlternatingRowColors(true);
    Grid_Clienti->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 5 / 2);
    layout->addWidget(Grid_Clienti, 1);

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

    connect(btn_Seleziona, &QPushButton::clicked, this, &ClientSearchDialog::choose);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid_Clienti, &QAbstractItemView::doubleClicked, this, &ClientSearchDialog::choose);
    connect(Edit_Cerca, &QLineEdit::returnPressed, this, &ClientSearchDialog::choose);
    resize(100 * ch, 520);
}

void ClientSearchDialog::choose()
{
    if (Clienti.isEmpty())
        return;
    chosen_ = Clienti.field(QStringLiteral("IdCliente")).value();
    accept();
}

} // namespace masterdata
