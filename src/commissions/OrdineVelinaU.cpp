/*
 * A dialog that previews an order's velina lines and turns that order into a velina. The
 * constructor builds the number and date fields and a read-only grid over QryOrdVel, whose fields
 * come from lineFields. If the owner is an order window with a current order, that order is loaded
 * through setOrder; otherwise setOrder runs with code 0 and no principal. setOrder refills
 * QryOrdVel from orderVelinaLines. Btn_TrasformoClick asks for confirmation, passes codOrd_ and
 * the typed number and date to createVelinaFromOrder, and closes the dialog.
 */
#include "commissions/OrdineVelinaU.h"

#include "app/DM_TarselloU.h"
#include "db/Errors.h"
#include "masterdata/OrderAccess.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/FieldText.h"
#include "widgets/FormGrid.h"

#include <QtGui/QFont>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace commissions {

namespace {

std::vector<db::FieldDef> lineFields()
{
    // The field names match the values setOrder copies in; only DesRiga and TotImponibile are
    // shown in the grid, and the others are carried along in each record.
    return {db::makeField(QStringLiteral("DesRiga"), db::FieldType::Text, 250),
            db::makeField(QStringLiteral("TotImponibile"), db::FieldType::Currency),
            db::makeField(QStringLiteral("CodOrd"), db::FieldType::Integer),
            db::makeField(QStringLiteral("NOrd_Ditta"), db::FieldType::Integer),
            db::makeField(QStringLiteral("AliIva"), db::FieldType::Double),
            db::makeField(QStringLiteral("DataOrd"), db::FieldType::Date)};
}

} // namespace

// QryOrdVel gets its fields from lineFields in the initializer list, before the body attaches the
// grid to it.
TOrdineVelina::TOrdineVelina(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), QryOrdVel(lineFields()), dm_(dm)
{
    setObjectName(QStringLiteral("OrdineVelina"));
    setWindowTitle(QStringLiteral("Genero Velina da Ordine corrente ..."));

    auto* layout = new QVBoxLayout(this);
    Lbl_Titolo = new QLabel(this);
    Lbl_Titolo->setObjectName(QStringLiteral("Lbl_Titolo"));
    QFont bold = Lbl_Titolo->font();
    bold.setBold(true);
    Lbl_Titolo->setFont(bold);
    layout->addWidget(Lbl_Titolo);

    auto* form = new QGridLayout;
    ProxNumVelina = new QLineEdit(this);
    ProxNumVelina->setObjectName(QStringLiteral("ProxNumVelina"));
    // The typed velina number is limited to 10 characters, and the edit is sized to show about 12.
    ProxNumVelina->setMaxLength(10);
    widgets::fitWidthToChars(ProxNumVelina, 12);
    // The document date starts at the clock's today and can be changed before proceeding.
    DataVelina = widgets::makeDateEdit(QStringLiteral("DataVelina"), dm_.clock().today(), this);
    form->addWidget(new QLabel(QStringLiteral("N° Doc. :"), this), 0, 0, Qt::AlignRight);
    form->addWidget(ProxNumVelina, 0, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("Data Doc. :"), this), 1, 0, Qt::AlignRight);
    form->addWidget(DataVelina, 1, 1, Qt::AlignLeft);
    auto* note = new QLabel(QStringLiteral("Eventuali spese di trasporto\r\ndovranno essere aggiunte\r\nmanualmente"), this);
    form->addWidget(note, 0, 2, 2, 1);
    form->setColumnStretch(2, 1);
    layout->addLayout(form);

    Grid_Righe = new widgets::DbGrid(this);
    Grid_Righe->setObjectName(QStringLiteral("Grid_Righe"));
    // Column widths are multiples of the width of '0' in the dialog's font: 40 of them for the
    // description and 16 for the amount.
    const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    using Col = widgets::GridColumn;
    Grid_Righe->setColumns({Col{.field = QStringLiteral("DesRiga"), .title = QStringLiteral("Descrizione documento"), .width = 40 * ch,
                                .readOnly = true},
                            Col{.field = QStringLiteral("TotImponibile"), .title = QStringLiteral("Imponibile"), .width = 16 * ch,
                                .readOnly = true, .format = widgets::numberFormat(widgets::NumberStyle::Money)}});
    Grid_Righe->setDataset(&QryOrdVel);
    layout->addWidget(Grid_Righe, 1);

    auto* buttons = new QHBoxLayout;
    Btn_Trasformo = new QPushButton(QStringLiteral("Procedi ..."), this);
    Btn_Trasformo->setObjectName(QStringLiteral("Btn_Trasformo"));
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addStretch(1);
    buttons->addWidget(Btn_Trasformo);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);
    connect(Btn_Trasformo, &QPushButton::clicked, this, [this] { Btn_TrasformoClick(); });
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);

    // The order comes only from an owner that is an OrderWindowView and has a current order
    // reference.
    if (masterdata::OrderWindowView* view = dynamic_cast<masterdata::OrderWindowView*>(owner)) {
        if (const std::optional<masterdata::OrderRef> order = view->currentOrderRef())
            setOrder(order->codOrd, order->principalName);
    }
    // When codOrd_ is 0 at this point, setOrder still runs, giving the title "DITTA <  >" and the
    // lines the query returns for code 0.
    if (codOrd_ == 0)
        setOrder(0, {});
    resize(640, 400);
}

void TOrdineVelina::setOrder(qint64 codOrd, const QString& principalName)
{
    codOrd_ = codOrd;
    Lbl_Titolo->setText(QStringLiteral("DITTA < ") + principalName + QStringLiteral(" >"));
    // Closing and reopening QryOrdVel comes before the appends; each line is then appended and
    // posted as its own record.
    QryOrdVel.close();
    QryOrdVel.open();
    try {
        for (const OrderVelinaLine& line : orderVelinaLines(dm_.cnTarsello(), codOrd)) {
            QryOrdVel.append();
            QryOrdVel.field(QStringLiteral("DesRiga")).setValue(line.desRiga);
            QryOrdVel.field(QStringLiteral("TotImponibile")).setValue(line.totImponibile.toDb());
            QryOrdVel.field(QStringLiteral("CodOrd")).setValue(line.codOrd);
            QryOrdVel.field(QStringLiteral("NOrd_Ditta")).setValue(line.nOrdDitta);
            QryOrdVel.field(QStringLiteral("AliIva")).setValue(line.aliIva);
            QryOrdVel.field(QStringLiteral("DataOrd")).setValue(line.dataOrd);
            QryOrdVel.post();
        }
        // Going back to the first record puts the grid on the top line, which is the lowest VAT
        // rate.
        QryOrdVel.first();
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
}

bool TOrdineVelina::Btn_TrasformoClick()
{
    // The number is checked before the question, so an empty number never reaches the
    // confirmation; createVelinaFromOrder checks it again.
    if (ProxNumVelina->text().trimmed().isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("N° documento non definito."));
        return false;
    }
    if (!dm_.messages().question(this, QStringLiteral("Procedo con l'operazione ?")))
        return false;
    // The typed text is passed untrimmed because createVelinaFromOrder trims it; today from the
    // clock becomes every row's due date.
    const VelinaFromOrderResult r =
        createVelinaFromOrder(dm_.cnTarsello(), codOrd_, ProxNumVelina->text(), DataVelina->date(), dm_.clock().today(), dm_.random());
    // A refusal is shown as an error message with createVelinaFromOrder's own text.
    if (!r.ok()) {
        platform::Message m;
        m.icon = platform::MessageIcon::Error;
        m.text = r.refusal;
        dm_.messages().show(this, m);
    }
    // The dialog is accepted whether or not the velina was written; only the return value tells
    // success from refusal.
    accept();
    return r.ok();
}

} // namespace commissions
