/*
 * Builds the season dialog: a combo filled by seasonChoices from the Tarsello connection, and two
 * buttons. Btn_StampaClick passes the choice to the opener's onPrint callback and leaves the
 * dialog open, so several prints can follow. Index 0 of the combo stands for every season. Esci
 * rejects the dialog.
 */
#include "principals/Filtra_StagioneU.h"

#include "app/DM_TarselloU.h"
#include "principals/PriceListQueries.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace principals {

TFiltra_Stagione::TFiltra_Stagione(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Filtra_Stagione"));
    setWindowTitle(QStringLiteral("Selezionare Stagione"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral(" Stagione    "), this);
    auto* boxLayout = new QVBoxLayout(box);
    CB_Stagione = new QComboBox(box);
    CB_Stagione->setObjectName(QStringLiteral("CB_Stagione"));
    CB_Stagione->addItems(seasonChoices(dm.cnTarsello()));
    // The first entry is selected at the start, and Btn_StampaClick reads index 0 as no single
    // season.
    CB_Stagione->setCurrentIndex(0);
    boxLayout->addWidget(CB_Stagione);
    layout->addWidget(box);

    auto* buttons = new QHBoxLayout;
    Btn_Stampa = new QPushButton(QStringLiteral("Stampa"), this);
    Btn_Stampa->setObjectName(QStringLiteral("Btn_Stampa"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    buttons->addStretch(1);
    buttons->addWidget(Btn_Stampa);
    buttons->addWidget(Btn_Esci);
    layout->addLayout(buttons);

    connect(Btn_Stampa, &QPushButton::clicked, this, &TFiltra_Stagione::Btn_StampaClick);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 130);
}

void TFiltra_Stagione::Btn_StampaClick()
{
    // When the opener has set no onPrint, the button does nothing.
    if (!onPrint)
        return;
    // Index 0, or -1 when the combo is empty, gives nullopt, which means every season. Any other
    // index passes the text shown, so the second season in the list passes its own name.
    onPrint(CB_Stagione->currentIndex() <= 0 ? std::nullopt : std::optional<QString>(CB_Stagione->currentText()));
}

} // namespace principals
