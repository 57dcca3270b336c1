/*
 * The filter dialog. The constructor opens the two lookup datasets sorted by name and builds a
 * choice box on each, publishing their radio buttons and combos as fields. FiltraClick refuses a
 * "single" choice with no name, otherwise stores the chosen keys as strings and accepts. EsciClick
 * clears both results and rejects. The caller reads Filtro_Ditta and Filtro_Cliente after the
 * dialog ends, where empty means no filter.
 */
#include "orders/FiltraOrdiniU.h"

#include "app/DM_TarselloU.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

TFiltraOrdini::TFiltraOrdini(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), Mandante(dm.cnTarsello()), Cliente(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("FiltraOrdini"));
    setWindowTitle(QStringLiteral("Filtra ordini per ...."));
    // Idmand and IdCliente are the key columns the combos return through currentKey.
    Mandante.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale"));
    Cliente.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale"));
    Mandante.open();
    Cliente.open();

    auto* layout = new QVBoxLayout(this);
    auto* ditte = new widgets::ChoiceBox(QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"), QStringLiteral("RagioneSociale"), &Mandante,
                                         QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"), false, this);
    auto* clienti = new widgets::ChoiceBox(QStringLiteral("  Clienti    "), QStringLiteral("RG_Clienti"), QStringLiteral("Cli_RagioneSociale"),
                                           &Cliente, QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale"), false, this);
    layout->addWidget(ditte);
    layout->addWidget(clienti);
    RG_Ditta_Tutte = ditte->Tutte;
    RG_Ditta_Singola = ditte->Singola;
    RagioneSociale = ditte->combo;
    RG_Clienti_Tutte = clienti->Tutte;
    RG_Clienti_Singola = clienti->Singola;
    Cli_RagioneSociale = clienti->combo;

    auto* buttons = new QHBoxLayout;
    Btn_Filtra = new QPushButton(QStringLiteral("Filtra"), this);
    Btn_Filtra->setObjectName(QStringLiteral("Btn_Filtra"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    buttons->addStretch(1);
    buttons->addWidget(Btn_Filtra);
    buttons->addWidget(Btn_Esci);
    layout->addLayout(buttons);
    connect(Btn_Filtra, &QPushButton::clicked, this, &TFiltraOrdini::FiltraClick);
    connect(Btn_Esci, &QPushButton::clicked, this, &TFiltraOrdini::EsciClick);
}

void TFiltraOrdini::FiltraClick()
{
    const bool onePrincipal = RG_Ditta_Singola->isChecked();
    const bool oneClient = RG_Clienti_Singola->isChecked();
    // The shown text is trimmed, so a combo showing only blanks counts as no choice. A warning
    // keeps the dialog open and leaves both results as they were.
    if (onePrincipal && RagioneSociale->currentText().trimmed().isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Nessuna ditta selezionata."));
        return;
    }
    if (oneClient && Cli_RagioneSociale->currentText().trimmed().isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Nessun cliente selezionata."));
        return;
    }
    // For example, a single principal with key 12 and all clients give Filtro_Ditta "12" and an
    // empty Filtro_Cliente.
    Filtro_Ditta = onePrincipal ? RagioneSociale->currentKey().toString() : QString();
    Filtro_Cliente = oneClient ? Cli_RagioneSociale->currentKey().toString() : QString();
    accept();
}

void TFiltraOrdini::EsciClick()
{
    // Both results are cleared before rejecting, so a reader after "Esci" finds no filter.
    Filtro_Ditta.clear();
    Filtro_Cliente.clear();
    reject();
}

} // namespace orders
