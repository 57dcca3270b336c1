/*
 * "Selezione Set Colori": each colour of the Colori table is a checkable item. itemChanged keeps
 * `ticked_` in the order the user ticks, and "Ok" passes the colours of `ticked_`, joined by
 * joinColours, to `onConfirmed`.
 */
#include "principals/SetColoriU.h"

#include "app/DM_TarselloU.h"
#include "principals/ArticleMedia.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace principals {

TSetColori::TSetColori(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("SetColori"));
    setWindowTitle(QStringLiteral("Selezione Set Colori"));
    auto* layout = new QVBoxLayout(this);
    Btn_Azzera = new QPushButton(QStringLiteral("Seleziona / azzera tutti"), this);
    Btn_Azzera->setObjectName(QStringLiteral("Btn_Azzera"));
    Btn_Azzera->setToolTip(QStringLiteral("Azzera tutte le selezioni"));
    layout->addWidget(Btn_Azzera, 0, Qt::AlignLeft);
    Grid_Colori = new QListWidget(this);
    Grid_Colori->setObjectName(QStringLiteral("Grid_Colori"));
    // Items are enabled and checkable but not selectable, and all start unticked.
    for (const QVariantList& row : dm.cnTarsello().query(QStringLiteral("SELECT Colore FROM Colori ORDER BY Colore")).rows) {
        auto* item = new QListWidgetItem(row.at(0).toString(), Grid_Colori);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(Grid_Colori, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Btn_OK = new QPushButton(QStringLiteral("Ok"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Esci);
    layout->addLayout(buttons);

    // The connection is made after the items are filled, so setting their initial unchecked state
    // never reaches itemChanged.
    connect(Grid_Colori, &QListWidget::itemChanged, this, &TSetColori::itemChanged);
    connect(Btn_Azzera, &QPushButton::clicked, this, &TSetColori::toggleAll);
    connect(Btn_OK, &QPushButton::clicked, this, &TSetColori::Btn_OKClick);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 420);
}

void TSetColori::itemChanged(QListWidgetItem* item)
{
    // Removing first and then appending moves a re-ticked colour to the end. Tick Red, Blue,
    // untick Red, tick Red again and `ticked_` is Blue, Red.
    ticked_.removeAll(item->text());
    if (item->checkState() == Qt::Checked)
        ticked_ << item->text();
}

void TSetColori::toggleAll()
{
    // With nothing ticked, every item is ticked; otherwise every item is unticked. Each
    // setCheckState fires itemChanged, so `ticked_` follows in list order.
    const Qt::CheckState state = ticked_.isEmpty() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < Grid_Colori->count(); ++i)
        Grid_Colori->item(i)->setCheckState(state);
}

void TSetColori::Btn_OKClick()
{
    // With nothing ticked, any answer but Yes closes the dialog as rejected; Yes keeps it open so
    // the user can tick colours.
    if (ticked_.isEmpty()) {
        platform::Message m;
        m.text = QStringLiteral("Nessun Colore selezionato.\r\nSelezionarli ora ? ");
        m.buttons = platform::MessageButtons::YesNo;
        if (dm_.messages().show(this, m) != platform::MessageAnswer::Yes)
            reject();
        return;
    }
    // Declining the confirmation leaves the dialog open with its ticks.
    if (!dm_.messages().question(this, QStringLiteral("Confermi inserimento Colori selezionati ?")))
        return;
    // The callback is optional; the dialog is accepted whether or not one is set.
    if (onConfirmed)
        onConfirmed(joinColours(ticked_));
    accept();
}

} // namespace principals
