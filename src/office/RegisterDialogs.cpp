/*
 * Two dialogs over the document register, each opening a client list sorted by name.
 * TFiltraDocumenti takes one client or all clients and refills the binder and dossier lists for
 * that choice. On Filtra it stores the three criteria as text for its caller. TSelDocumenti takes
 * a period and a client choice, checks them with expiryRefusal, runs expiryQuery into Qry_SelDoc,
 * and previews the expiry report with the period in its title.
 */
#include "office/RegisterDialogs.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "office/RegisterReport.h"
#include "office/RegisterRules.h"
#include "office/SelectionControls.h"
#include "reports/ReportPreview.h"
#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace office {

namespace {

// Builds a stretch, the captioned button and Esci. The first button's object name is "Btn_" plus
// its caption, e.g. "Btn_Filtra" or "Btn_Stampa".
QHBoxLayout* buttonRow(QPushButton*& first, const QString& caption, QPushButton*& exit, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    first = new QPushButton(caption, parent);
    first->setObjectName(QStringLiteral("Btn_") + caption);
    exit = new QPushButton(QStringLiteral("Esci"), parent);
    exit->setObjectName(QStringLiteral("Btn_Esci"));
    row->addWidget(first);
    row->addWidget(exit);
    return row;
}

void fill(QComboBox* combo, const QStringList& values)
{
    combo->clear();
    // A blank first entry is selected, so each list starts with no criterion; its empty text is
    // what filtra stores then.
    combo->addItem(QString());
    combo->addItems(values);
    combo->setCurrentIndex(0);
}

} // namespace

void openClientList(db::Dataset& clients)
{
    // IdCliente breaks ties between equal names, so the order is the same at every open.
    clients.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale, Contatto FROM Cliente ORDER BY RagioneSociale, IdCliente"));
    clients.open();
}

TFiltraDocumenti::TFiltraDocumenti(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), Clienti(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("FiltraDocumenti"));
    setWindowTitle(QStringLiteral("Filtra documenti per ...."));
    openClientList(Clienti);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makePanel(QStringLiteral("Filtra documenti per ...."), this));
    RG_Clienti = new SingleChoiceBox(QStringLiteral("RG_Clienti"), QStringLiteral("Cliente"), &Clienti, QStringLiteral("IdCliente"),
                                     QStringLiteral("RagioneSociale"), this);
    RG_Clienti->combo->setObjectName(QStringLiteral("Cli_RagioneSociale"));
    layout->addWidget(RG_Clienti);
    auto* form = new QFormLayout;
    CBFaldone = new QComboBox(this);
    CBFaldone->setObjectName(QStringLiteral("CBFaldone"));
    CBPratica = new QComboBox(this);
    CBPratica->setObjectName(QStringLiteral("CBPratica"));
    form->addRow(QStringLiteral("Faldone"), CBFaldone);
    form->addRow(QStringLiteral("Pratica"), CBPratica);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttonRow(Btn_Filtra, QStringLiteral("Filtra"), Btn_Esci, this));

    // Each change of client refills both lists and resets them to the blank entry, dropping any
    // earlier pick.
    connect(RG_Clienti, &SingleChoiceBox::allChosen, this, [this] { fillLists({}); });
    connect(RG_Clienti, &SingleChoiceBox::entryChosen, this, [this](const QVariant& key) { fillLists(key); });
    connect(Btn_Filtra, &QPushButton::clicked, this, &TFiltraDocumenti::filtra);
    // "Esci" leaves every criterion empty: the register ends up unfiltered.
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    // The lists are filled once before any choice, with the same call the all-clients choice
    // makes.
    fillLists({});
    resize(560, 300);
}

void TFiltraDocumenti::fillLists(const QVariant& idCli)
{
    fill(CBFaldone, registerBinders(dm_.cnTarsello(), idCli));
    fill(CBPratica, registerDossiers(dm_.cnTarsello(), idCli));
}

bool TFiltraDocumenti::filtra()
{
    const SingleChoice client = RG_Clienti->choice();
    // A choice that reports missing() keeps the dialog open after the warning.
    if (client.missing()) {
        dm_.messages().warning(this, QStringLiteral("Nessun cliente selezionato."));
        return false;
    }
    // One client stores its key as a decimal string, e.g. 42 as "42"; all clients stores "".
    Filtro_Cliente = client.single ? QString::number(client.key.toLongLong()) : QString();
    Filtro_Faldone = CBFaldone->currentText();
    Filtro_Pratica = CBPratica->currentText();
    // accept() comes after the fields are set, so the caller can read them once the dialog
    // returns.
    accept();
    return true;
}

TSelDocumenti::TSelDocumenti(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), Clienti(dm.cnTarsello()), Qry_SelDoc(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("SelDocumenti"));
    setWindowTitle(QStringLiteral("Cerca Documenti"));
    openClientList(Clienti);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makePanel(QStringLiteral("Stampa Scadenzario Documenti"), this));
    // The period row starts from the current year of the data module's clock.
    layout->addLayout(makePeriodRow(DT_Ini, DT_Fin, dm_.clock().today().year(), this));
    RG_Clienti = new SingleChoiceBox(QStringLiteral("RG_Clienti"), QStringLiteral("Cliente"), &Clienti, QStringLiteral("IdCliente"),
                                     QStringLiteral("RagioneSociale"), this);
    layout->addWidget(RG_Clienti);
    layout->addStretch(1);
    layout->addLayout(buttonRow(Btn_Stampa, QStringLiteral("Stampa"), Btn_Esci, this));

    // The report is bound to Qry_SelDoc once; each print only re-runs the query.
    declareExpiryReport(Rep_QrySelDoc, Qry_SelDoc);
    connect(Btn_Stampa, &QPushButton::clicked, this, &TSelDocumenti::stampa);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(580, 280);
}

bool TSelDocumenti::stampa()
{
    const ExpirySelection selection{DT_Ini->date(), DT_Fin->date(), RG_Clienti->choice()};
    // The checks come before any query, so a refused period or client choice never reaches the
    // database.
    if (const QString refusal = expiryRefusal(selection); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    const BoundQuery query = expiryQuery(selection);
    // Closing first lets the new SQL and parameters take effect on a query that is already open.
    Qry_SelDoc.close();
    Qry_SelDoc.setQuery(query.sql, query.params);
    Qry_SelDoc.open();
    // An empty result warns and opens no preview.
    if (Qry_SelDoc.isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Nessun elenco da stampare."));
        return false;
    }
    // The title carries the chosen period, with both dates in the program's date format.
    Rep_QrySelDoc.element(QStringLiteral("Titolo")).text = QStringLiteral("Scadenzario Documenti dal ")
                                                             + core::fmt::date(selection.start) + QStringLiteral(" al ")
                                                             + core::fmt::date(selection.end);
    reports::showPreview(Rep_QrySelDoc, dm_.platform(), this);
    return true;
}

} // namespace office
