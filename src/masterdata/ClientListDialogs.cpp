/*
 * Dialogs that each gather one filter and print a client list through a shared base.
 * ClientListDialog lays out a form above Stampa and Esci; subclasses fill form() in their
 * constructors from the database and implement print(). Stampa calls print() only once `printer`
 * is set, and shows any exception as a standard error. Each print() turns the choices into a list
 * query from the lists helpers and hands it, with a title, to the printer.
 */
#include "masterdata/ClientListDialogs.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientQueries.h"
#include "masterdata/ClientRules.h"
#include "widgets/DateEdit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

namespace {

QComboBox* combo(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    return c;
}

// Euro amounts shown the Italian way, with comma decimals and grouped thousands, two decimals,
// from 0 up to 999 999 999.99.
QDoubleSpinBox* amount(const char* name, QWidget* parent)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QString::fromUtf8(name));
    spin->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    spin->setPrefix(QStringLiteral("€ "));
    spin->setDecimals(2);
    spin->setRange(0, 999999999.99);
    spin->setGroupSeparatorShown(true);
    return spin;
}


} // namespace

ClientListDialog::ClientListDialog(const QString& objectName, const QString& caption, app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), dm_(dm), form_(new QFormLayout)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // form_ has no parent until here; adding it to the vertical layout places the fields above the
    // buttons.
    layout->addLayout(form_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Btn_Stampa = new QPushButton(QStringLiteral("Stampa"), this);
    Btn_Stampa->setObjectName(QStringLiteral("Btn_Stampa"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    buttons->addWidget(Btn_Stampa);
    buttons->addWidget(Btn_Esci);
    layout->addLayout(buttons);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Stampa, &QPushButton::clicked, this, [this] {
        // Printing needs `printer`; while it is null, the button only warns.
        if (!printer) {
            dm_.messages().warning(this, QStringLiteral("Aprire la stampa dalla finestra dei clienti."));
            return;
        }
        // Any std::exception from print() is shown through the standard error message, and the
        // dialog stays open.
        try {
            print();
        } catch (const std::exception& e) {
            dm_.messages().standardError(this, e);
        }
    });
}

TFiltra_Categorie::TFiltra_Categorie(app::TDM_Tarsello& dm, QWidget* owner)
    : ClientListDialog(QStringLiteral("Filtra_Categorie"), QStringLiteral("Selezionare Tipologia Cliente"), dm, owner)
{
    CB_Tipologia = combo("CB_Tipologia", this);
    // Items are sorted by description, and each carries its IdTipoCliente as data.
    for (const QVariantList& row :
         dm.cnTarsello().query(QStringLiteral("SELECT IdTipoCliente, DesTipoCliente FROM TipoCliente ORDER BY DesTipoCliente")).rows)
        CB_Tipologia->addItem(row.at(1).toString(), row.at(0));
    // No type is selected at opening, so print() refuses until the user picks one.
    CB_Tipologia->setCurrentIndex(-1);
    form()->addRow(QStringLiteral("  Tipologia Cliente  "), CB_Tipologia);
}

void TFiltra_Categorie::print()
{
    if (CB_Tipologia->currentIndex() < 0) {
        dm_.messages().warning(this, QStringLiteral("Stampa non consentita.\r\nSelezionare una Tipologa cliente."));
        return;
    }
    // The selected item's data is the type key the list filters on.
    printer->printList(lists::byType(CB_Tipologia->currentData().toLongLong()), QStringLiteral("Elenco Clienti"));
}

TFiltra_Provincia::TFiltra_Provincia(app::TDM_Tarsello& dm, QWidget* owner)
    : ClientListDialog(QStringLiteral("Filtra_Provincia"), QStringLiteral("Selezionare Provincia"), dm, owner)
{
    CB_Provincia = combo("CB_Provincia", this);
    // One item per distinct province among the clients. The first is selected, so printing without
    // a choice lists that province.
    for (const QVariantList& row : dm.cnTarsello().query(QStringLiteral("SELECT DISTINCT Prov FROM Cliente ORDER BY Prov")).rows)
        CB_Provincia->addItem(row.at(0).toString());
    form()->addRow(QStringLiteral("Provincia :"), CB_Provincia);
}

void TFiltra_Provincia::print()
{
    printer->printList(lists::byProvince(CB_Provincia->currentText()), QStringLiteral("Elenco Clienti"));
}

TFiltra_Zone::TFiltra_Zone(app::TDM_Tarsello& dm, QWidget* owner)
    : ClientListDialog(QStringLiteral("Filtra_Zone"), QStringLiteral("Selezionare Zona"), dm, owner)
{
    CB_Zona = combo("CB_Zona", this);
    CB_Zona->addItem(QString());   // the clients without a zone
    // The zones come after the empty item, which therefore stays the default choice.
    CB_Zona->addItems(clients::CaricaZone(dm.cnTarsello()));
    form()->addRow(QStringLiteral("Zona :"), CB_Zona);
}

void TFiltra_Zone::print()
{
    printer->printList(lists::byZone(CB_Zona->currentText()), QStringLiteral("Elenco Clienti"));
}

TFiltra_Fatturato::TFiltra_Fatturato(app::TDM_Tarsello& dm, QWidget* owner)
    : ClientListDialog(QStringLiteral("Filtra_Fatturato"), QStringLiteral("Selezionare Ordinato nel periodo"), dm, owner)
{
    // The period defaults to the whole current year, taken from the data module's clock.
    const int year = dm.clock().today().year();
    DataDal = widgets::makeDateEdit(QStringLiteral("DataDal"), QDate(year, 1, 1), this);
    DataAl = widgets::makeDateEdit(QStringLiteral("DataAl"), QDate(year, 12, 31), this);
    auto* period = new QHBoxLayout;
    period->addWidget(DataDal);
    period->addWidget(new QLabel(QStringLiteral("al"), this));
    period->addWidget(DataAl);
    form()->addRow(QStringLiteral("Dal"), period);

    GB_Valori = new QGroupBox(QStringLiteral("  Valore ordinato compreso tra  "), this);
    auto* values = new QHBoxLayout(GB_Valori);
    ValoreDa = amount("ValoreDa", GB_Valori);
    ValoreA = amount("ValoreA", GB_Valori);
    values->addWidget(ValoreDa);
    values->addWidget(new QLabel(QStringLiteral("e"), GB_Valori));
    values->addWidget(ValoreA);
    values->addWidget(new QLabel(QStringLiteral("Da 0 a 0 significa qualsiasi valore di ordinato"), GB_Valori));
    form()->addRow(GB_Valori);

    auto* state = new QGroupBox(QStringLiteral(" Stato cliente "), this);
    auto* stateLayout = new QHBoxLayout(state);
    RB_Attivo = new QRadioButton(QStringLiteral("Attivo"), state);
    RB_Attivo->setObjectName(QStringLiteral("RB_Attivo"));
    RB_NonAttivo = new QRadioButton(QStringLiteral("Non attivo"), state);
    RB_NonAttivo->setObjectName(QStringLiteral("RB_NonAttivo"));
    RB_Attivo->setChecked(true);
    stateLayout->addWidget(RB_Attivo);
    stateLayout->addWidget(RB_NonAttivo);
    form()->addRow(state);
    // Choosing inactive clients resets both amounts to 0, which means any ordered value, and
    // disables them. Back on Attivo they are enabled again at 0.
    connect(RB_NonAttivo, &QRadioButton::toggled, this, [this](bool inactive) {
        if (inactive) {
            ValoreDa->setValue(0);
            ValoreA->setValue(0);
        }
        GB_Valori->setEnabled(!inactive);
    });
}

void TFiltra_Fatturato::print()
{
    // The spin boxes' doubles are converted to core::Money; the dates and the active choice go in
    // as shown.
    const lists::ActivityFilter filter{DataDal->date(), DataAl->date(), core::Money::fromDouble(ValoreDa->value()),
                                       core::Money::fromDouble(ValoreA->value()), RB_Attivo->isChecked()};
    // checkActivityFilter returns the warning text when the filter cannot be printed and an empty
    // text otherwise; nothing is printed on a refusal.
    const QString refusal = lists::checkActivityFilter(filter);
    if (!refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return;
    }
    const lists::ListQuery query = lists::byActivity(filter);
    // The list query is wrapped as a subquery with the same parameters to count its rows, and that
    // count goes into the title.
    const int count = dm_.cnTarsello().scalar(QStringLiteral("SELECT count(*) FROM (") + query.sql + QStringLiteral(")"), query.params).toInt();
    printer->printList(query, clients::clientListTitle(clients::kOrderedAmountList, filter.active, count));
}

TFiltra_SubAgente::TFiltra_SubAgente(app::TDM_Tarsello& dm, QWidget* owner)
    : ClientListDialog(QStringLiteral("Filtra_SubAgente"), QStringLiteral("Selezionare Agente/SubAgente"), dm, owner)
{
    CB_SubAgente = combo("CB_SubAgente", this);
    // The first item, Agente, carries an empty code; every sub-agent item carries its
    // CodSubAgente.
    CB_SubAgente->addItem(QStringLiteral("Agente"), QString());
    for (const QVariantList& row :
         dm.cnTarsello().query(QStringLiteral("SELECT SubAgente, CodSubAgente FROM SubRivova ORDER BY SubAgente")).rows)
        CB_SubAgente->addItem(row.at(0).toString(), row.at(1));
    form()->addRow(QStringLiteral(" Agente - SubRivova   "), CB_SubAgente);
    // The sort keys start with an empty choice. print() casts a combo's index straight to
    // lists::SortKey, so this order must follow that enum's values.
    const QStringList keys{QString(), QStringLiteral("CAP"), QStringLiteral("Zona"), QStringLiteral("Provincia")};
    CB_Ordinamento1 = combo("CB_Ordinamento1", this);
    CB_Ordinamento1->addItems(keys);
    CB_Ordinamento2 = combo("CB_Ordinamento2", this);
    CB_Ordinamento2->addItems(keys);
    form()->addRow(QStringLiteral("  1° Ordinamento Dati "), CB_Ordinamento1);
    form()->addRow(QStringLiteral("  2° Ordinamento Dati "), CB_Ordinamento2);
    CB_TipoStampa = combo("CB_TipoStampa", this);
    CB_TipoStampa->addItems({QStringLiteral("Normale"), QStringLiteral("Compatta"), QStringLiteral("Compatta (con Ult. Ordine)"),
                             QStringLiteral("Compatta (con Tot. Ordinato)")});
    form()->addRow(QStringLiteral(" Tipo Stampa"), CB_TipoStampa);
}

void TFiltra_SubAgente::print()
{
    const auto key = [](const QComboBox* c) { return static_cast<lists::SortKey>(c->currentIndex()); };
    const lists::SortKey first = key(CB_Ordinamento1);
    const lists::SortKey second = key(CB_Ordinamento2);
    const QString code = CB_SubAgente->currentData().toString();
    // An empty code (Agente) keeps the plain title. A sub-agent's name is added only to the titles
    // of the compact prints; the normal print always uses the plain title.
    const QString compactTitle = code.isEmpty() ? QStringLiteral("Elenco Clienti")
                                                : QStringLiteral("Elenco Clienti di ( ") + CB_SubAgente->currentText() + QStringLiteral(" )");
    // Indexes 0 to 3 follow the Tipo Stampa items. The last two first fill their data through the
    // lists helpers and then print from it, the year comparison for today's date.
    switch (CB_TipoStampa->currentIndex()) {
    case 0:
        printer->printList(lists::bySubAgent(code, first, second), QStringLiteral("Elenco Clienti"));
        break;
    case 1:
        printer->printCompact(lists::bySubAgent(code, first, second), compactTitle);
        break;
    case 2:
        lists::fillLastOrders(dm_.cnTarsello(), code, first, second);
        printer->printLastOrders(compactTitle);
        break;
    default:
        lists::fillYearComparison(dm_.cnTarsello(), code, dm_.clock().today());
        printer->printYearComparison(lists::yearComparisonQuery(first, second), compactTitle);
        break;
    }
    // Unlike the other dialogs, this one closes after printing. An exception from printing skips
    // accept, and the dialog stays open.
    accept();
}

} // namespace masterdata
