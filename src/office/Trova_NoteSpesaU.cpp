#include "office/Trova_NoteSpesaU.h"

#include "widgets/DbGrid.h"
#include "widgets/DbSearchBox.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace office {

Trova_NoteSpesa::Trova_NoteSpesa(db::Database& db, QWidget* owner) : QDialog(owner), tb_CercaNote(db), tb_TipoCostiSpese(db)
{
    setObjectName(QStringLiteral("Trova_NoteSpesa"));
    setWindowTitle(QStringLiteral("Elenco Spese"));
    tb_TipoCostiSpese.setTable(QStringLiteral("TipoCostiSpese"), QStringLiteral("TipoCosto"));
    tb_TipoCostiSpese.open();
    tb_CercaNote.setTable(QStringLiteral("NotaSpese"), QStringLiteral("DataSpesa, IdNotaSpesa"));
    tb_CercaNote.addLookupField(QStringLiteral("TipoCosto"), QStringLiteral("IdTipoCosto"), &tb_TipoCostiSpese,
                                QStringLiteral("IdTipoCosto"), QStringLiteral("TipoCosto"));
    tb_CercaNote.open();

    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Descrizione Costo :"), this));
    Edit_Cerca = new widgets::DbSearchBox(this);
    Edit_Cerca->setObjectName(QStringLiteral("Edit_Cerca"));
    Edit_Cerca->bind(&tb_CercaNote, QStringLiteral("DesCosto"));
    search->addWidget(Edit_Cerca, 1);
    layout->addLayout(search);

    Grid_Note = new widgets::DbGrid(this);
    Grid_Note->setObjectName(QStringLiteral("Grid_Note"));
    const int ch = fontMetrics().averageCharWidth();
    Grid_Note->setColumns({{.field = QStringLiteral("DataSpesa"), .title = QStringLiteral("Data Spesa"), .width = 18 * ch},
                           {.field = QStringLiteral("Intestatario"), .title = QStringLiteral("Intestatario"), .width = 35 * ch},
                           {.field = QStringLiteral("DesCosto"), .title = QStringLiteral("Descrizione Costo"), .width = 50 * ch},
                           {.field = QStringLiteral("TipoCosto"), .title = QStringLiteral("Tipo Costo"), .width = 35 * ch}});
    Grid_Note->setDataset(&tb_CercaNote);
    Grid_Note->setAlternatingRowColors(true);
    Grid_Note->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: palette(tooltip-base); }"));
    Grid_Note->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 5 / 2);
    layout->addWidget(Grid_Note, 1);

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

    connect(btn_Seleziona, &QPushButton::clicked, this, &Trova_NoteSpesa::choose);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid_Note, &QAbstractItemView::doubleClicked, this, &Trova_NoteSpesa::choose);
    connect(Edit_Cerca, &QLineEdit::returnPressed, this, &Trova_NoteSpesa::choose);
    resize(qMin(150 * ch, 1300), 560);
}

void Trova_NoteSpesa::choose()
{
    if (tb_CercaNote.isEmpty())
        return;
    chosen_ = tb_CercaNote.field(QStringLiteral("IdNotaSpesa")).value();
    accept();
}

} // namespace office
