#include "orders/FiltraOrdiniU.h"

#include "app/DM_TarselloU.h"
#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

namespace {

QGroupBox* choiceGroup(QWidget* parent, const QString& title, const char* name, QRadioButton*& all, QRadioButton*& single,
                       widgets::DbLookupCombo*& list)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    auto* radios = new QHBoxLayout;
    all = new QRadioButton(QStringLiteral("Tutte"), group);
    all->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Tutte"));
    single = new QRadioButton(QStringLiteral("Singola"), group);
    single->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Singola"));
    auto* buttons = new QButtonGroup(group);
    buttons->addButton(all);
    buttons->addButton(single);
    all->setChecked(true);
    radios->addWidget(all);
    radios->addWidget(single);
    radios->addStretch(1);
    layout->addLayout(radios);
    list = new widgets::DbLookupCombo(group);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(36);
    list->setEnabled(false);
    layout->addWidget(list);
    QObject::connect(single, &QRadioButton::toggled, list, &QWidget::setEnabled);
    return group;
}

} // namespace

TFiltraOrdini::TFiltraOrdini(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), Mandante(dm.cnTarsello()), Cliente(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("FiltraOrdini"));
    setWindowTitle(QStringLiteral("Filtra ordini per ...."));
    Mandante.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale"));
    Cliente.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale"));
    Mandante.open();
    Cliente.open();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choiceGroup(this, QStringLiteral("  Ditte  "), "RG_Ditta", RG_Ditta_Tutte, RG_Ditta_Singola, RagioneSociale));
    layout->addWidget(choiceGroup(this, QStringLiteral("  Clienti    "), "RG_Clienti", RG_Clienti_Tutte, RG_Clienti_Singola, Cli_RagioneSociale));
    RagioneSociale->setObjectName(QStringLiteral("RagioneSociale"));
    RagioneSociale->setList(&Mandante, QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"));
    Cli_RagioneSociale->setObjectName(QStringLiteral("Cli_RagioneSociale"));
    Cli_RagioneSociale->setList(&Cliente, QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale"));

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
    if (onePrincipal && RagioneSociale->currentText().trimmed().isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Nessuna ditta selezionata."));
        return;
    }
    if (oneClient && Cli_RagioneSociale->currentText().trimmed().isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Nessun cliente selezionata."));
        return;
    }
    Filtro_Ditta = onePrincipal ? RagioneSociale->currentKey().toString() : QString();
    Filtro_Cliente = oneClient ? Cli_RagioneSociale->currentKey().toString() : QString();
    accept();
}

void TFiltraOrdini::EsciClick()
{
    Filtro_Ditta.clear();
    Filtro_Cliente.clear();
    reject();
}

} // namespace orders
