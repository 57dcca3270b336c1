/*
 * Builds the veline filter dialog over two lists read from the Mandante and Cliente tables, each
 * offered in a ChoiceBox whose single choice carries a key. "Filtra" asks filterRefusal about both
 * choices. When it answers with text, the dialog warns and stays open; otherwise it stores the
 * chosen ids as text in Filtro_Ditta and Filtro_Cliente and accepts. "Esci" empties both fields
 * and rejects, so a rejected dialog leaves no filter to read.
 */
#include "commissions/FiltraVelineU.h"

#include "app/DM_TarselloU.h"
#include "widgets/ChoiceBox.h"
#include "commissions/VelinaSearch.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace commissions {

TFiltraVeline::TFiltraVeline(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_Mandanti(dm.cnTarsello()), tb_Clienti(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("FiltraVeline"));
    setWindowTitle(QStringLiteral("Filtra veline per ...."));
    // Ties on the name are broken by id, so rows sharing a RagioneSociale keep a fixed order in
    // the list.
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Clienti.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente"));
    tb_Mandanti.open();
    tb_Clienti.open();

    auto* layout = new QVBoxLayout(this);
    RG_Ditta = new widgets::ChoiceBox(QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"), QStringLiteral("RagioneSociale"), &tb_Mandanti,
                                   QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"), false, this);
    RG_Clienti = new widgets::ChoiceBox(QStringLiteral("  Clienti    "), QStringLiteral("RG_Clienti"), QStringLiteral("Cli_RagioneSociale"),
                                     &tb_Clienti, QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale"), false, this);
    layout->addWidget(RG_Ditta);
    layout->addWidget(RG_Clienti);
    auto* buttons = new QHBoxLayout;
    Btn_Filtra = new QPushButton(QStringLiteral("Filtra"), this);
    Btn_Filtra->setObjectName(QStringLiteral("Btn_Filtra"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    buttons->addStretch(1);
    buttons->addWidget(Btn_Filtra);
    buttons->addWidget(Btn_Esci);
    layout->addLayout(buttons);

    connect(Btn_Filtra, &QPushButton::clicked, this, [this] { filtra(); });
    // Both filters are emptied before rejecting, so values kept from an earlier run are not read
    // as a new choice.
    connect(Btn_Esci, &QPushButton::clicked, this, [this] {
        Filtro_Ditta.clear();
        Filtro_Cliente.clear();
        reject();
    });
}

bool TFiltraVeline::filtra()
{
    // An empty refusal means the combination is accepted; any other text is the warning shown to
    // the user.
    const QString refusal = filterRefusal(RG_Ditta->single(), RG_Ditta->key(), RG_Clienti->single(), RG_Clienti->key());
    if (!refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    // A box left on its "all" choice gives an empty string, which is the no-choice value. For
    // example, a single principal with key 12 and all clients gives Filtro_Ditta "12" and
    // Filtro_Cliente "".
    Filtro_Ditta = RG_Ditta->single() ? RG_Ditta->key().toString() : QString();
    Filtro_Cliente = RG_Clienti->single() ? RG_Clienti->key().toString() : QString();
    accept();
    return true;
}

} // namespace commissions
