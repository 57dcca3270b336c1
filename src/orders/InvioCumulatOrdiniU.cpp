/*
 * Lists the orders of a period that can be sent by e-mail, lets the user tick some, and sends them
 * in one batch through CumulativeMail while the batch bar runs. Btn_SelezionaClick replaces
 * listed_ with mailableOrders and copies each entry into the in-memory dataset. Each dataset row
 * records its index into listed_ in "Riga". B_InvioClick uses that index to map the ticked grid
 * bookmarks back to the MailableOrder. Both handlers do nothing while a batch is running or when
 * the period is refused.
 */
#include "orders/InvioCumulatOrdiniU.h"

#include "app/DM_TarselloU.h"
#include "orders/OrderBatchBar.h"
#include "platform/Messages.h"
#include "shell/MakerLinks.h"
#include "widgets/DbGrid.h"
#include "widgets/FieldText.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace orders {

namespace {

constexpr int kHelpContext = 3180;

// "Riga" is the link from a grid row back to its entry in listed_; the other fields are only
// displayed.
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

} // namespace

TInvioCumulatOrdini::TInvioCumulatOrdini(app::TDM_Tarsello& dm, QWidget* owner)
    : OrderBatchDialog(dm, owner, QStringLiteral("Selezione Ordini da exportare"), QStringLiteral("Selezione Ordini da inviare via e-mail"),
                       QStringLiteral("Inizio periodo"), QStringLiteral("fine periodo"), kHelpContext),
      QryCercaOrdini(listFields())
{
    setObjectName(QStringLiteral("InvioCumulatOrdini"));
    // The empty dataset is opened here so the grid has a dataset before the first search.
    QryCercaOrdini.open();

    Btn_Seleziona = addListButton();

    // The first column has no field: it is the selection tick that selectedBookmarks reads.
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
    Grid_Ordini->setCornerToggle(QStringLiteral("Abilita o Disabilita tutte le selezioni"));

    B_Invio = addButton("B_Invio", QStringLiteral("Invio Ordini"));
    B_Esci = addButton("B_Esci", QStringLiteral("Esci"));
    connect(Btn_Seleziona, &QPushButton::clicked, this, &TInvioCumulatOrdini::Btn_SelezionaClick);
    connect(B_Invio, &QPushButton::clicked, this, &TInvioCumulatOrdini::B_InvioClick);
    connect(B_Esci, &QPushButton::clicked, this, &TInvioCumulatOrdini::reject);
    resize(1000, 600);
}

TInvioCumulatOrdini::~TInvioCumulatOrdini() = default;

void TInvioCumulatOrdini::Btn_SelezionaClick()
{
    if (batchBar->running())
        return;
    if (!periodAccepted())
        return;
    listed_ = mailableOrders(dm_.cnTarsello(), DT_Ini->date(), DT_Fin->date());
    // The grid is detached while the dataset is emptied by close/open and refilled. It is attached
    // again once the first row is current.
    Grid_Ordini->setDataset(nullptr);
    QryCercaOrdini.close();
    QryCercaOrdini.open();
    for (size_t i = 0; i < listed_.size(); ++i) {
        const MailableOrder& o = listed_[i];
        QryCercaOrdini.append();
        const auto set = [this](const char* field, const QVariant& value) {
            QryCercaOrdini.field(QString::fromUtf8(field)).setValue(value);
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
    if (!periodAccepted())
        return;
    std::vector<MailableOrder> chosen;
    // A bookmark that can no longer be reached is skipped, not reported.
    for (const db::Dataset::Bookmark b : Grid_Ordini->selectedBookmarks()) {
        if (QryCercaOrdini.gotoBookmark(b))
            chosen.push_back(listed_.at(size_t(QryCercaOrdini.field(QStringLiteral("Riga")).asInteger())));
    }
    if (chosen.empty()) {
        askToSelectNow();
        return;
    }
    // The mail sender gets the database, clock, random source, messages, mail platform and the
    // support contact loaded from the maker links.
    CumulativeMail mail(dm_.cnTarsello(), dm_.clock(), dm_.random(), dm_.messages(), *dm_.platform().mail, this,
                        shell::MakerLinks::load(dm_.paths()).supportContact());
    MailBatchOutcome outcome;
    // outcome is assigned inside the callback. The listed controls are passed to the bar together
    // with the send.
    batchBar->run([&](const BatchProgress& progress) { outcome = mail.send(chosen, progress); },
                  {Btn_Seleziona, B_Invio, B_Esci, Grid_Ordini, DT_Ini, DT_Fin});
    // The last order of the batch is shown in the parent window, along with whether any order was
    // marked.
    OrderBatchBar::showLastOrder(parentWidget(), outcome.batch.lastOrder, !outcome.marked.isEmpty());
    const QString summary = outcome.summary();
    // A failure is shown as an error and any other summary as a warning. With no summary, an
    // information box gives the count of marked orders; for example, 3 marked orders read "Ordini
    // inviati al programma di posta: 3."
    if (outcome.failed())
        dm_.messages().error(this, summary);
    else if (!summary.isEmpty())
        dm_.messages().warning(this, summary);
    else
        dm_.messages().information(this, QStringLiteral("Ordini inviati al programma di posta: %1.").arg(outcome.marked.size()));
}

} // namespace orders
