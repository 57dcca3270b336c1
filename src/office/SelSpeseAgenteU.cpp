/*
 * Builds the two expense-note print dialogs on a shared base: the base lays out the title panel,
 * the period row, a body layout and the party box, and runs "Stampa", while each subclass adds its
 * controls to the body, declares its report and supplies prepare(). "Stampa" asks prepare() for a
 * refusal or for a query and title, runs the query into Qry_Sel, and opens the preview only when
 * rows came back. The party list and the notes are closed in done().
 */
#include "office/SelSpeseAgenteU.h"

#include "app/DM_TarselloU.h"
#include "office/SelectionControls.h"
#include "reports/ReportPreview.h"
#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace office {

namespace {

// Maps the three choices of kReimbursedChoices by position: 1 is No, 2 is Si, and 0 or any other
// index means all.
Reimbursed reimbursedOf(const ChoiceGroup& group)
{
    switch (group.index()) {
    case 1: return Reimbursed::No;
    case 2: return Reimbursed::Yes;
    default: return Reimbursed::All;
    }
}

const QStringList kReimbursedChoices{QStringLiteral("Tutte"), QStringLiteral("No"), QStringLiteral("Si")};

} // namespace

ExpensePrintDialog::ExpensePrintDialog(const QString& objectName, const QString& panel, const QString& partyTitle,
                                       NoteList::Kind kind, app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_SogPertinenze(dm.cnTarsello()), Qry_Sel(dm.cnTarsello(), kind), dm_(dm)
{
    setObjectName(objectName);
    setWindowTitle(panel);
    tb_SogPertinenze.setTable(QStringLiteral("SogPertinenze"), QStringLiteral("Pertinenze"));
    tb_SogPertinenze.open();

    auto* layout = new QVBoxLayout(this);
    Pan_Titolo = makePanel(panel, this);
    layout->addWidget(Pan_Titolo);
    layout->addLayout(makePeriodRow(DT_Ini, DT_Fin, dm_.clock().today().year(), this));

    // body_ sits between the period row and the party box, so the controls the subclasses add
    // appear above the party box.
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    RG_SogPertinenza = new SingleChoiceBox(QStringLiteral("RG_SogPertinenza"), partyTitle, &tb_SogPertinenze,
                                           QStringLiteral("IdPertin"), QStringLiteral("Pertinenze"), this);
    layout->addWidget(RG_SogPertinenza);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Btn_Stampa = new QPushButton(QStringLiteral("Stampa"), this);
    Btn_Stampa->setObjectName(QStringLiteral("Btn_Stampa"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    buttons->addWidget(Btn_Stampa);
    buttons->addWidget(Btn_Esci);
    layout->addLayout(buttons);
    connect(Btn_Stampa, &QPushButton::clicked, this, &ExpensePrintDialog::stampa);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

bool ExpensePrintDialog::stampa()
{
    BoundQuery query;
    QString title;
    // A refusal stops before any query runs; query and title are filled only when prepare returns
    // empty.
    if (const QString refusal = prepare(query, title); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    Qry_Sel.select(query);
    if (Qry_Sel.isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Nessun elenco da stampare."));
        return false;
    }
    // The title element's text is set on each print from prepare, so one declared report serves
    // every filter combination.
    Rep_Sel.element(QStringLiteral("Titolo")).text = title;
    reports::showPreview(Rep_Sel, dm_.platform(), this);
    return true;
}

void ExpensePrintDialog::done(int result)
{
    // Closing here covers accept, reject and Esci alike, since QDialog routes each of them through
    // done().
    Qry_Sel.close();
    tb_SogPertinenze.close();
    QDialog::done(result);
}

TSelSpeseAgente::TSelSpeseAgente(app::TDM_Tarsello& dm, QWidget* owner)
    : ExpensePrintDialog(QStringLiteral("SelSpeseAgente"), QStringLiteral("Stampa Lista voci di Spesa"), QStringLiteral("da"),
                         NoteList::Kind::Expenses, dm, owner),
      tb_TipoCostiSpese(dm.cnTarsello())
{
    tb_TipoCostiSpese.setTable(QStringLiteral("TipoCostiSpese"), QStringLiteral("TipoCosto"));
    tb_TipoCostiSpese.open();
    // filter() relies on this order: index 1 means non-reimbursable, index 2 reimbursable.
    RG_Rimborsabile = new ChoiceGroup(QStringLiteral("RG_Rimborsabile"), QString(),
                                      {QStringLiteral("Tutte"), QStringLiteral("Non rimborsabili"), QStringLiteral("Rimborsabili")},
                                      this);
    RG_Rimborsata = new ChoiceGroup(QStringLiteral("RG_Rimborsata"), QStringLiteral("Spesa rimborsata"), kReimbursedChoices, this);
    RG_TipoCosto = new SingleChoiceBox(QStringLiteral("RG_TipoCosto"), QStringLiteral("Tipo costo"), &tb_TipoCostiSpese,
                                       QStringLiteral("IdTipoCosto"), QStringLiteral("TipoCosto"), this);
    body_->addWidget(RG_Rimborsabile);
    body_->addWidget(RG_Rimborsata);
    body_->addWidget(RG_TipoCosto);
    connect(RG_Rimborsabile, &ChoiceGroup::indexChanged, this, &TSelSpeseAgente::followReimbursable);
    // Called once so the enabled state matches the initial choice before the user changes it.
    followReimbursable();
    // The report is declared last, over the dataset that stampa() fills.
    declareExpenseListReport(Rep_Sel, Qry_Sel);
}

// Whether reimbursed and by whom count only for the reimbursable notes.
void TSelSpeseAgente::followReimbursable()
{
    // Only index 2 (Rimborsabili) enables the reimbursed and party choices; 0 and 1 disable both.
    const bool reimbursable = RG_Rimborsabile->index() == 2;
    RG_Rimborsata->setEnabled(reimbursable);
    RG_SogPertinenza->setEnabled(reimbursable);
}

ExpenseListFilter TSelSpeseAgente::filter() const
{
    ExpenseListFilter f;
    f.start = DT_Ini->date();
    f.end = DT_Fin->date();
    f.reimbursable = RG_Rimborsabile->index() == 1 ? Reimbursable::No
                     : RG_Rimborsabile->index() == 2 ? Reimbursable::Yes
                                                      : Reimbursable::All;
    f.reimbursed = reimbursedOf(*RG_Rimborsata);
    // The party and reimbursed choices are read even while their controls are disabled.
    f.party = RG_SogPertinenza->choice();
    f.costType = RG_TipoCosto->choice();
    return f;
}

QString TSelSpeseAgente::prepare(BoundQuery& query, QString& title)
{
    const ExpenseListFilter f = filter();
    if (QString refusal = expenseListRefusal(f); !refusal.isEmpty())
        return refusal;
    query = expenseListQuery(f);
    title = expenseListTitle(f);
    return {};
}

TSelSpeseAgenteRim::TSelSpeseAgenteRim(app::TDM_Tarsello& dm, QWidget* owner)
    : ExpensePrintDialog(QStringLiteral("SelSpeseAgenteRim"), QStringLiteral("Stampa Lista rimborsi chilometrici"),
                         QStringLiteral("Soggetto di pertinenza della spesa"), NoteList::Kind::Mileage, dm, owner)
{
    auto* holders = new QHBoxLayout;
    holders->addWidget(new QLabel(QStringLiteral("Intestatario :"), this));
    CBIntestatari = new QComboBox(this);
    CBIntestatari->setObjectName(QStringLiteral("CBIntestatari"));
    // Index 0 "Tutti" carries no data; each holder stores its own text as data, which filter()
    // reads back.
    CBIntestatari->addItem(QStringLiteral("Tutti"));
    for (const QString& holder : noteHolders(dm.cnTarsello()))
        CBIntestatari->addItem(holder, holder);
    CBIntestatari->setCurrentIndex(0);
    CBIntestatari->setMinimumWidth(260);
    holders->addWidget(CBIntestatari);
    holders->addStretch(1);
    body_->addLayout(holders);
    // This dialog has no reimbursable choice, so nothing disables its party box.
    RG_Rimborsata = new ChoiceGroup(QStringLiteral("RG_Rimborsata"), QStringLiteral("Spesa rimborsata"), kReimbursedChoices, this);
    body_->addWidget(RG_Rimborsata);
    declareMileageListReport(Rep_Sel, Qry_Sel);
}

MileageListFilter TSelSpeseAgenteRim::filter() const
{
    MileageListFilter f;
    f.start = DT_Ini->date();
    f.end = DT_Fin->date();
    // At index 0 the holder is left at the filter's default.
    if (CBIntestatari->currentIndex() > 0)
        f.holder = CBIntestatari->currentData().toString();
    f.reimbursed = reimbursedOf(*RG_Rimborsata);
    f.party = RG_SogPertinenza->choice();
    return f;
}

QString TSelSpeseAgenteRim::prepare(BoundQuery& query, QString& title)
{
    const MileageListFilter f = filter();
    if (QString refusal = mileageListRefusal(f); !refusal.isEmpty())
        return refusal;
    query = mileageListQuery(f);
    title = mileageListTitle(f);
    return {};
}

} // namespace office
