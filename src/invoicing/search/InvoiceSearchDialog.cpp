/*
 * Builds and drives the window that both invoice searches share; a subclass supplies positionOwner
 * and calls build after construction. The constructor only binds the two datasets to the
 * connection, and every widget pointer is set in build, so criteria, esegui and done need build to
 * have run. esegui reads the widgets into criteria, builds the query and hands refusal, SQL and
 * parameters to the shared runner. A link click asks, positions the opener and accepts. done saves
 * the criteria on every close and closes the look-up.
 */
#include "invoicing/search/InvoiceSearchDialog.h"

#include "app/DM_TarselloU.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "db/Errors.h"
#include "orders/ReportDialogParts.h"
#include "platform/Messages.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DateEdit.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/FieldText.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace invoicing {

namespace {

using Col = widgets::GridColumn;

// The words that tell the two searches apart.
struct Texts {
    // Converted with fromUtf8 when build sets the object name.
    const char* objectName;
    QString title;
    QString partyBox;
    QString groupName;
    QString partyTable;
    QString keyField;
    // Read back from the clicked row in vaiAlDocumento, so it must name the grid's link column.
    QString number;      // the link column
    QString date;
    QString amount;      // the sum, as found
    QString money;       // its money copy shown in the grid
    QString key;         // the document's key
};

// The braces fill the fields in declaration order: objectName, title, partyBox, groupName,
// partyTable, keyField, number, date, amount, money, key. All but the first are QString, so a
// swapped pair still compiles.
Texts textsOf(InvoiceSearchKind kind)
{
    if (kind == InvoiceSearchKind::Client)
        return {"CercaDocumento",          QStringLiteral("Cerca Documento"), QStringLiteral("  Destinatari  "), QStringLiteral("RG_Dest"),
                QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente"),
                QStringLiteral("IdCliente"), QStringLiteral("NDoc"), QStringLiteral("DataDoc"), QStringLiteral("TotaleDoc"),
                QStringLiteral("ImportoTotale"), QStringLiteral("IdDoc")};
    return {"CercaFatture",          QStringLiteral("Cerca Fatture"), QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"),
            QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"), QStringLiteral("Idmand"),
            QStringLiteral("NFatt"), QStringLiteral("DataFatt"), QStringLiteral("NettoaPagare"), QStringLiteral("Netto"),
            QStringLiteral("IdFatt")};
}

// ch is the pixel width of one digit, so with ch 7 the Cliente column is 245 pixels. The amount
// column shows the calculated money field (Texts::money), not the summed column itself.
std::vector<Col> gridColumns(InvoiceSearchKind kind, int ch)
{
    const auto money = widgets::numberFormat(widgets::NumberStyle::Money);
    if (kind == InvoiceSearchKind::Client)
        return {Col{.field = QStringLiteral("Cliente"), .title = QStringLiteral("Cliente"), .width = 35 * ch},
                Col{.field = QStringLiteral("NDoc"), .title = QStringLiteral("N° Doc."), .width = 10 * ch, .kind = Col::Kind::Link},
                Col{.field = QStringLiteral("Numerazione"), .title = QStringLiteral("Numeraz."), .width = 8 * ch},
                Col{.field = QStringLiteral("DataDoc"), .title = QStringLiteral("Data Doc."), .width = 14 * ch},
                Col{.field = QStringLiteral("DataScadenza"), .title = QStringLiteral("Data Scad."), .width = 14 * ch},
                Col{.field = QStringLiteral("Flg_Pagata"), .title = QStringLiteral("Pagata"), .width = 5 * ch, .kind = Col::Kind::CheckBox,
                    .readOnly = true},
                Col{.field = QStringLiteral("Data_Pagata"), .title = QStringLiteral("Data Pagam."), .width = 10 * ch},
                Col{.field = QStringLiteral("ImportoTotale"), .title = QStringLiteral("Importo Totale"), .width = 18 * ch, .format = money}};
    return {Col{.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 35 * ch},
            Col{.field = QStringLiteral("NFatt"), .title = QStringLiteral("N° Fatt."), .width = 10 * ch, .kind = Col::Kind::Link},
            Col{.field = QStringLiteral("Numerazione"), .title = QStringLiteral("Numeraz."), .width = 8 * ch},
            Col{.field = QStringLiteral("DataFatt"), .title = QStringLiteral("Data Fatt."), .width = 11 * ch},
            Col{.field = QStringLiteral("Flg_Evasa"), .title = QStringLiteral("Pagata"), .width = 5 * ch, .kind = Col::Kind::CheckBox,
                .readOnly = true},
            Col{.field = QStringLiteral("Data_Evasa"), .title = QStringLiteral("Data Pag."), .width = 11 * ch},
            Col{.field = QStringLiteral("Netto"), .title = QStringLiteral("Netto a Pagare"), .width = 18 * ch, .format = money}};
}

} // namespace

// The datasets are bound here but queried only from build and esegui.
InvoiceSearchDialog::InvoiceSearchDialog(InvoiceSearchKind kind, app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), QryRicerca(dm.cnTarsello()), tb_Parti(dm.cnTarsello()), dm_(dm), kind_(kind)
{
}

InvoiceSearchDialog::~InvoiceSearchDialog() = default;

void InvoiceSearchDialog::build(bool lastSearch)
{
    const Texts t = textsOf(kind_);
    setObjectName(QString::fromUtf8(t.objectName));
    setWindowTitle(t.title);
    // The look-up is opened before the ChoiceBox that reads it is created, and closed again in
    // done.
    tb_Parti.setQuery(t.partyTable);
    tb_Parti.open();
    // The sum as an amount, so that it reads and aligns as money; a document without rows keeps it empty.
    QryRicerca.addCalculatedField(t.money, db::FieldType::Currency);
    // Runs per record and captures copies of the field names, so it does not depend on t after
    // build returns.
    QryRicerca.onCalcFields = [amount = t.amount, money = t.money](db::Dataset& d) {
        const QVariant sum = d.field(amount).value();
        d.field(money).setValue(sum.isNull() ? QVariant() : core::Money::fromDb(sum).toDb());
    };

    auto* layout = new QVBoxLayout(this);
    auto* criteriaBox = new QGroupBox(QStringLiteral("  Parametri di interrogazione  "), this);
    auto* criteriaLayout = new QHBoxLayout(criteriaBox);
    // Shows RagioneSociale from tb_Parti and gives keyField as the chosen key.
    RG_Parte = new widgets::ChoiceBox(t.partyBox, t.groupName, QStringLiteral("RagioneSociale"), &tb_Parti, t.keyField,
                                      QStringLiteral("RagioneSociale"), true, criteriaBox);
    criteriaLayout->addWidget(RG_Parte, 1);
    auto* period = new QGroupBox(QStringLiteral("  Periodo  "), criteriaBox);
    auto* periodLayout = new QVBoxLayout(period);
    // Created with null dates and set to the current year below.
    DT_Ini = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(), period);
    DT_Fin = widgets::makeDateEdit(QStringLiteral("DT_Fin"), QDate(), period);
    periodLayout->addWidget(new QLabel(QStringLiteral("Inizio periodo"), period));
    periodLayout->addWidget(DT_Ini);
    periodLayout->addWidget(new QLabel(QStringLiteral("fine periodo"), period));
    periodLayout->addWidget(DT_Fin);
    criteriaLayout->addWidget(period);
    layout->addWidget(criteriaBox);

    auto* buttons = new QHBoxLayout;
    Btn_Esegui = new QPushButton(QStringLiteral("Esegui"), this);
    Btn_Esegui->setObjectName(QStringLiteral("Btn_Esegui"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    buttons->addWidget(Btn_Esegui);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Esci);
    layout->addLayout(buttons);

    Grid_Documenti = new widgets::DbGrid(this);
    Grid_Documenti->setObjectName(kind_ == InvoiceSearchKind::Client ? QStringLiteral("Grid_Documenti") : QStringLiteral("Grid_Fatture"));
    // Widths in characters, measured on digits so that dates and amounts fit.
    Grid_Documenti->setColumns(gridColumns(kind_, fontMetrics().horizontalAdvance(QLatin1Char('0'))));
    Grid_Documenti->setDataset(&QryRicerca);
    // Grid errors go to the standard error message, with this window as parent.
    Grid_Documenti->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
    layout->addWidget(Grid_Documenti, 1);

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { esegui(); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked text is ignored; vaiAlDocumento reads the number again from the model.
    connect(Grid_Documenti, &widgets::DbGrid::linkClicked, this, [this](int row, const QString&) { vaiAlDocumento(row); });

    // The default period is the current calendar year by the data module's clock, 1 January to 31
    // December. The last search, when asked for, overwrites it.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    // Wide enough for every column plus a 40-pixel margin.
    resize(Grid_Documenti->neededWidth() + 40, 560);
    if (lastSearch) {
        // The saved criteria replace the defaults and are searched at once, without waiting for
        // Esegui.
        const core::LastSearch last = core::readLastSearch(dm_.paths().file(invoiceSearchFile(kind_)), dm_.clock().today());
        applyCriteria(InvoiceSearchCriteria::fromLastSearch(kind_, last));
        esegui();
    }
}

void InvoiceSearchDialog::applyCriteria(const InvoiceSearchCriteria& criteria)
{
    DT_Ini->setDate(criteria.start);
    DT_Fin->setDate(criteria.end);
    // The key is set only for Singola, so Tutte keeps whatever key the box already holds.
    RG_Parte->setSingle(criteria.single);
    if (criteria.single)
        RG_Parte->setKey(criteria.party);
}

InvoiceSearchCriteria InvoiceSearchDialog::criteria() const
{
    InvoiceSearchCriteria c;
    c.start = DT_Ini->date();
    c.end = DT_Fin->date();
    c.single = RG_Parte->single();
    // Read even under Tutte; refusal, toLastSearch and the query all ignore it then.
    c.party = RG_Parte->key();
    return c;
}

bool InvoiceSearchDialog::esegui()
{
    const InvoiceSearchCriteria c = criteria();
    const InvoiceSearchQuery q = invoiceSearchQuery(kind_, c);
    // The query is built whatever the refusal, and both go to the runner, whose result is returned
    // as is.
    return orders::runCheckedQuery(dm_, this, QryRicerca, c.refusal(), q.sql, q.params);
}

void InvoiceSearchDialog::vaiAlDocumento(int row)
{
    const Texts t = textsOf(kind_);
    const widgets::DatasetModel* m = Grid_Documenti->datasetModel();
    // The number comes from the link column of that row; a row without a number only beeps.
    const QString number = m->value(row, t.number).toString();
    if (number.isEmpty()) {
        QApplication::beep();
        return;
    }
    // No leaves the window open on its results.
    if (!dm_.messages().question(this, invoiceLinkQuestion(kind_, number)))
        return;
    // The key comes from the row's document key column; the window is accepted whether or not
    // positionOwner reports success.
    positionOwner(m->value(row, t.key).toLongLong());
    accept();
}

// Closing, by any way, keeps the criteria for "&Ultima Ricerca".
void InvoiceSearchDialog::done(int result)
{
    // accept and reject both end here, so the criteria are written on every way of closing. A
    // failed write shows its message but does not stop the close.
    if (const core::WriteResult saved = core::writeLastSearch(dm_.paths().file(invoiceSearchFile(kind_)), criteria().toLastSearch(kind_));
        !saved)
        dm_.messages().error(this, saved.message());
    // Closes the look-up opened in build before the base class finishes closing.
    tb_Parti.close();
    QDialog::done(result);
}

} // namespace invoicing
