/*
 * A dialog that opens the web map on businesses of a chosen client type near an address. The first
 * tab takes the address of the client under the grid's cursor; the second tab takes an address the
 * user types. ricerca first checks for an internet connection, then asks searchWords for the
 * search terms. searchWords reads whichever tab is current and warns when no usable words come
 * out. The map opens only when searchWords returns at least one word.
 */
#include "visits/RicCliPotU.h"

#include "app/DM_TarselloU.h"
#include "platform/Messages.h"
#include "shell/WebMap.h"
#include "visits/VisitAnalysis.h"
#include "visits/VisitPlanning.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace visits {

// Qry_Clienti is built from the parameter dm, not dm_, since dm_ is declared later and is still
// uninitialised here.
TRicCliPot::TRicCliPot(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), Qry_Clienti(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("RicCliPot"));
    setWindowTitle(QStringLiteral("Ricerca Clienti Potenziali nelle vicinanze ....."));
    Qry_Clienti.setObjectName(QStringLiteral("Qry_Clienti"));
    Qry_Clienti.setQuery(QStringLiteral("SELECT Cliente.RagioneSociale, Cliente.Indirizzo, Cliente.Località, Cliente.Cap, Cliente.Prov, "
                                        "Cliente.Naz FROM Cliente ORDER BY Cliente.RagioneSociale"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tipo cliente :"), this));
    CB_TipoCliente = new QComboBox(this);
    CB_TipoCliente->setObjectName(QStringLiteral("CB_TipoCliente"));
    CB_TipoCliente->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CB_TipoCliente->setMinimumContentsLength(16);
    // The empty first entry stands for no client type. It stays selected until the user picks one,
    // so currentText() can be empty.
    CB_TipoCliente->addItem(QString());
    // clientTypeList leaves out blank type names, so the empty entry above is the only blank one.
    CB_TipoCliente->addItems(clientTypeList(dm.cnTarsello()));
    top->addWidget(CB_TipoCliente);
    top->addStretch(1);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The grid has no parent yet; addTab below reparents it to the tab widget, which then owns it.
    Grid_Clienti = new widgets::DbGrid;
    Grid_Clienti->setObjectName(QStringLiteral("Grid_Clienti"));
    const int ch = fontMetrics().averageCharWidth();
    // Widths are counted in average character widths. The Cap column shows 5 characters in a
    // column 7 characters wide.
    Grid_Clienti->setColumns({{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 40 * ch},
                              {.field = QStringLiteral("Indirizzo"), .title = QStringLiteral("Indirizzo"), .width = 35 * ch},
                              {.field = QStringLiteral("Località"), .title = QStringLiteral("Località"), .width = 22 * ch},
                              {.field = QStringLiteral("Cap"), .title = QStringLiteral("Cap"), .width = 7 * ch, .chars = 5},
                              {.field = QStringLiteral("Prov"), .title = QStringLiteral("Prov"), .width = 5 * ch},
                              {.field = QStringLiteral("Naz"), .title = QStringLiteral("Nazione"), .width = 12 * ch}});
    Grid_Clienti->setDataset(&Qry_Clienti);
    PageControl1->addTab(Grid_Clienti, QStringLiteral("Ricerca da proprio parco clienti ...."));
    // The free-search page is likewise parentless until addTab takes it.
    auto* freePage = new QWidget;
    auto* form = new QFormLayout(freePage);
    Edt_Indirizzo = new QLineEdit(freePage);
    Edt_Indirizzo->setObjectName(QStringLiteral("Edt_Indirizzo"));
    // The typed address is limited to 80 characters and the town to 60.
    Edt_Indirizzo->setMaxLength(80);
    Edt_Localita = new QLineEdit(freePage);
    Edt_Localita->setObjectName(QStringLiteral("Edt_Localita"));
    Edt_Localita->setMaxLength(60);
    form->addRow(QStringLiteral("Indirizzo :"), Edt_Indirizzo);
    form->addRow(QStringLiteral("Località :"), Edt_Localita);
    PageControl1->addTab(freePage, QStringLiteral("Ricerca libera ...."));
    layout->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Ricerca = new QPushButton(QStringLiteral("Ricerca"), this);
    btn_Ricerca->setObjectName(QStringLiteral("btn_Ricerca"));
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Ricerca);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);

    connect(btn_Ricerca, &QPushButton::clicked, this, &TRicCliPot::ricerca);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);

    Qry_Clienti.open();
    // The dialog starts on the own-clients tab, so a search without switching tabs uses the grid's
    // current row.
    PageControl1->setCurrentIndex(0);
    resize(Grid_Clienti->neededWidth() + 60, 560);
}

TRicCliPot::~TRicCliPot() = default;

QStringList TRicCliPot::searchWords()
{
    const QString tipo = CB_TipoCliente->currentText();
    QStringList words;
    // Tab 0 uses the address of the row under the grid cursor. With no rows at all, words stays
    // empty and the warning below is shown.
    if (PageControl1->currentIndex() == 0) {
        if (!Qry_Clienti.isEmpty())
            words = potentialClientWords(Qry_Clienti.field(QStringLiteral("Indirizzo")).asString(),
                                         Qry_Clienti.field(QStringLiteral("Località")).asString(), tipo);
    } else {
        // On the free tab, focus goes to the address field, so after a rejected address the user
        // lands where the input can be corrected.
        Edt_Indirizzo->setFocus();
        words = potentialClientWords(Edt_Indirizzo->text(), Edt_Localita->text(), tipo);
    }
    // An empty result always comes with this warning, so callers may treat an empty list as
    // already reported.
    if (words.isEmpty())
        dm_.messages().warning(this, QStringLiteral("Indirizzo non valido."));
    return words;
}

void TRicCliPot::ricerca()
{
    // The connection check comes first; when it reports no connection, the method returns without
    // reading any address.
    if (!shell::ConnessioneInternetPresente(this, dm_.platform()))
        return;
    const QStringList words = searchWords();
    // The words are passed with the platform and the application paths, which the map opener takes
    // alongside them.
    if (!words.isEmpty())
        shell::ApriMappaWeb(this, dm_.platform(), dm_.paths(), words);
}

} // namespace visits
