#include "orders/InvioCumulatOrdiniU.h"

#include "app/DM_TarselloU.h"
#include "orders/OrderBatchBar.h"
#include "platform/Messages.h"
#include "shell/MakerLinks.h"
#include "widgets/DbGrid.h"
#include "widgets/FieldText.h"

#include <QtGui/QFont>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

namespace {

constexpr int kHelpContext = 3180;

std::vector<db::FieldDef> listFields()
{
    using db::FieldType;
    return {db::makeField(QStringLiteral("Riga"), FieldType::Integer),
            db::makeField(QStringLiteral("NOrd"), FieldType::Integer),
            db::makeField(QStringLiteral("NOrd_Ditta"), FieldType::Variant),
            db::makeField(QStringLiteral("DataOrd"), FieldType::Date),
            db::makeField(QStringLiteral("Ditta"), FieldType::Text),
            db::makeField(QStringLiteral("Cliente"), FieldType::Text),
            db::makeField(QStringLiteral("FlagInviato"), FieldType::Text),
            db::makeField(QStringLiteral("DataTrasm"), FieldType::Date),
            db::makeField(QStringLiteral("EMail"), FieldType::Text),
            db::makeField(QStringLiteral("TotOrdine"), FieldType::Currency)};
}

QDateEdit* dateEdit(const char* name, const QDate& date, QWidget* parent)
{
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TInvioCumulatOrdini::TInvioCumulatOrdini(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), QryCercaOrdini(listFields()), dm_(dm)
{
    setObjectName(QStringLiteral("InvioCumulatOrdini"));
    setWindowTitle(QStringLiteral("Selezione Ordini da exportare"));
    QryCercaOrdini.open();

    auto* layout = new QVBoxLayout(this);
    Pan_Titolo = new QLabel(QStringLiteral("Selezione Ordini da inviare via e-mail"), this);
    Pan_Titolo->setObjectName(QStringLiteral("Pan_Titolo"));
    QFont bold = Pan_Titolo->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    Pan_Titolo->setFont(bold);
    layout->addWidget(Pan_Titolo);

    auto* criteria = new QHBoxLayout;
    auto* period = new QGroupBox(QStringLiteral("  Periodo  "), this);
    auto* periodLayout = new QHBoxLayout(period);
    const int year = dm.clock().today().year();
    DT_Ini = dateEdit("DT_Ini", QDate(year, 1, 1), period);
    DT_Fin = dateEdit("DT_Fin", QDate(year, 12, 31), period);
    periodLayout->addWidget(new QLabel(QStringLiteral("Inizio periodo"), period));
    periodLayout->addWidget(DT_Ini);
    periodLayout->addWidget(new QLabel(QStringLiteral("fine periodo"), period));
    periodLayout->addWidget(DT_Fin);
    criteria->addWidget(period);
    Btn_Seleziona = button("Btn_Seleziona", QStringLiteral("Seleziona"), this);
    Btn_Seleziona->setToolTip(QStringLiteral("Seleziona Ordini"));
    criteria->addWidget(Btn_Seleziona);
    criteria->addStretch(1);
    layout->addLayout(criteria);

    Grid_Ordini = new widgets::DbGrid(this);
    Grid_Ordini->setObjectName(QStringLiteral("Grid_Ordini"));
    Grid_Ordini->setColumns(
        {{.width = 28, .kind = widgets::GridColumn::Kind::Selection},
         {.field = QStringLiteral("NOrd_Ditta"), .title = QStringLiteral("N° Ord"), .width = 70, .readOnly = true},
         {.field = QStringLiteral("DataOrd"), .title = QStringLiteral("Data Ordine"), .width = 100, .readOnly = true},
         {.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 240, .readOnly = true},
         {.field = QStringLiteral("FlagInviato"), .title = QStringLiteral("Inv."), .width = 40, .kind = widgets::GridColumn::Kind::CheckBox,
          .readOnly = true, .checkedValue = QStringLiteral("S"), .uncheckedValue = QStringLiteral("N")},
         {.field = QStringLiteral("DataTrasm"), .title = QStringLiteral("Data Trasm."), .width = 100, .readOnly = true},
         {.field = QStringLiteral("EMail"), .title = QStringLiteral("E-Mail"), .width = 220, .readOnly = true},
         {.field = QStringLiteral("TotOrdine"), .title = QStringLiteral("Tot Ordine"), .width = 110, .readOnly = true,
          .format = widgets::numberFormat(widgets::NumberStyle::Money, 2)}});
    Grid_Ordini->setDataset(&QryCercaOrdini);
    Grid_Ordini->setMultiSelect(true);
    Grid_Ordini->setCornerToggle(QStringLiteral("Abilita o Disabilita tutte le selezioni"));
    layout->addWidget(Grid_Ordini, 1);

    batchBar = new OrderBatchBar(this);
    layout->addWidget(batchBar);

    auto* buttons = new QHBoxLayout;
    btn_Guida = button("btn_Guida", QStringLiteral("?"), this);
    btn_Guida->setToolTip(QStringLiteral("Guida"));
    B_Invio = button("B_Invio", QStringLiteral("Invio Ordini"), this);
    B_Esci = button("B_Esci", QStringLiteral("Esci"), this);
    buttons->addWidget(btn_Guida);
    buttons->addStretch(1);
    buttons->addWidget(B_Invio);
    buttons->addWidget(B_Esci);
    layout->addLayout(buttons);

    connect(Btn_Seleziona, &QPushButton::clicked, this, &TInvioCumulatOrdini::Btn_SelezionaClick);
    connect(B_Invio, &QPushButton::clicked, this, &TInvioCumulatOrdini::B_InvioClick);
    connect(B_Esci, &QPushButton::clicked, this, &TInvioCumulatOrdini::reject);
    connect(btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    resize(1000, 600);
}

TInvioCumulatOrdini::~TInvioCumulatOrdini() = default;

void TInvioCumulatOrdini::reject()
{
    if (batchBar->running()) {
        batchBar->stop();
        return;
    }
    QDialog::reject();
}

void TInvioCumulatOrdini::Btn_SelezionaClick()
{
    if (batchBar->running())
        return;
    if (const std::optional<QString> refusal = periodRefusal(DT_Ini->date(), DT_Fin->date())) {
        dm_.messages().warning(this, *refusal);
        return;
    }
    listed_ = mailableOrders(dm_.cnTarsello(), DT_Ini->date(), DT_Fin->date());
    Grid_Ordini->setDataset(nullptr);
    QryCercaOrdini.close();
    QryCercaOrdini.open();
    for (size_t i = 0; i < listed_.size(); ++i) {
        const MailableOrder& o = listed_[i];
        QryCercaOrdini.append();
        const auto set = [this](const char* field, const QVariant& value) {
            QryCercaOrdini.field(QString::fromLatin1(field)).setValue(value);
        };
        set("Riga", qint64(i));
        set("NOrd", o.order.codOrd);
        set("NOrd_Ditta", o.order.nOrdDitta);
        set("DataOrd", o.order.dataOrd);
        set("Ditta", o.order.ditta);
        set("Cliente", o.order.cliente);
        set("FlagInviato", o.flagInviato);
        set("DataTrasm", o.dataTrasm);
        set("EMail", o.email);
        set("TotOrdine", o.totOrdine.toDb());
        QryCercaOrdini.post();
    }
    QryCercaOrdini.first();
    Grid_Ordini->setDataset(&QryCercaOrdini);
}

void TInvioCumulatOrdini::B_InvioClick()
{
    if (batchBar->running())
        return;
    if (const std::optional<QString> refusal = periodRefusal(DT_Ini->date(), DT_Fin->date())) {
        dm_.messages().warning(this, *refusal);
        return;
    }
    std::vector<MailableOrder> chosen;
    for (const db::Dataset::Bookmark b : Grid_Ordini->selectedBookmarks()) {
        if (QryCercaOrdini.gotoBookmark(b))
            chosen.push_back(listed_.at(size_t(QryCercaOrdini.field(QStringLiteral("Riga")).asInteger())));
    }
    if (chosen.empty()) {
        platform::Message m;
        m.icon = platform::MessageIcon::Warning;
        m.buttons = platform::MessageButtons::YesNo;
        m.text = QStringLiteral("Nessun Ordine selezionato.\r\nSelezionarli ora ? ");
        if (dm_.messages().show(this, m) != platform::MessageAnswer::Yes)
            QDialog::reject();
        return;
    }
    CumulativeMail mail(dm_.cnTarsello(), dm_.clock(), dm_.random(), dm_.messages(), *dm_.platform().mail, this,
                        shell::MakerLinks::load(dm_.paths()).supportContact());
    MailBatchOutcome outcome;
    batchBar->run([&](const BatchProgress& progress) { outcome = mail.send(chosen, progress); },
                  {Btn_Seleziona, B_Invio, B_Esci, Grid_Ordini, DT_Ini, DT_Fin});
    OrderBatchBar::showLastOrder(parentWidget(), outcome.batch.lastOrder, !outcome.marked.isEmpty());
    const QString summary = outcome.summary();
    if (outcome.failed())
        dm_.messages().error(this, summary);
    else if (!summary.isEmpty())
        dm_.messages().warning(this, summary);
    else
        dm_.messages().information(this, QStringLiteral("Ordini inviati al programma di posta: %1.").arg(outcome.marked.size()));
}

} // namespace orders
