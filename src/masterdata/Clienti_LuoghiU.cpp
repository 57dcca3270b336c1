/*
 * A dialog for editing the delivery places of the client that the client dataset currently stands
 * on. DestCliente is a detail of that dataset, linked on IdCliente, so it only holds that client's
 * places. Its hooks call the places:: rules: a new place gets the client's code, a save is refused
 * when the place's name is blank, and a delete is refused when orders or invoices use the place or
 * the user does not confirm it. Each refusal shows a message and throws db::Abort. Both Esci and
 * the window's close are refused while mayClose reports that the place is still being edited.
 */
#include "masterdata/Clienti_LuoghiU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/DeliveryPlaces.h"
#include "masterdata/MasterDataShared.h"
#include "widgets/DbEdit.h"
#include "widgets/DbNavigator.h"
#include "widgets/KeyFilter.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

TClienti_LuoghiCons::TClienti_LuoghiCons(app::TDM_Tarsello& dm, db::Dataset& client, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), DestCliente(dm.cnTarsello()), dm_(dm), client_(client)
{
    setObjectName(QStringLiteral("Clienti_LuoghiCons"));
    setWindowTitle(QStringLiteral("Consegne"));
    setStyleSheet(QStringLiteral("QDialog#Clienti_LuoghiCons { border: 1px solid palette(dark); }"));

    DestCliente.setTable(QStringLiteral("DestCliente"), QStringLiteral("IdDest"));
    // The master link moves the places along with the client window's current row.
    DestCliente.setMaster(&client, {QStringLiteral("IdCliente")}, {QStringLiteral("IdCliente")});
    // client_ is read when the record is created, so the code is always that of the client current
    // at that moment.
    DestCliente.onNewRecord = [this](db::Dataset& place) {
        places::applyNewPlaceDefaults(place, client_.field(QStringLiteral("CodCli")).asString());
    };
    DestCliente.beforePost = [this](db::Dataset& place) {
        const QString refusal = places::checkBeforePost(place);
        if (refusal.isEmpty())
            return;
        platform::Message m;
        m.icon = platform::MessageIcon::Question;
        m.text = refusal;
        dm_.messages().show(this, m);
        // Aborting cancels the save and leaves the record in edit, so the user can fill in the
        // name.
        throw db::Abort();
    };
    DestCliente.beforeDelete = [this](db::Dataset& place) {
        // The dependents check runs before the question, so the user is only asked to confirm a
        // place that no order or invoice uses.
        const QString refusal = places::findDependents(dm_.cnTarsello(), place.field(QStringLiteral("IdDest")).asInteger());
        if (!refusal.isEmpty()) {
            dm_.messages().warning(this, refusal);
            throw db::Abort();
        }
        if (!dm_.messages().question(this, places::deleteConfirmationText(place.field(QStringLiteral("Destinaz")).asString()))) {
            // Answering no still aborts the delete, and says so with a message.
            dm_.messages().standardError(this, QStringLiteral("Operazione annullata"));
            throw db::Abort();
        }
    };
    // The table, the master link and every hook are set before the dataset is opened.
    DestCliente.open();

    auto* layout = new QVBoxLayout(this);
    PanTitolo = makeTitlePanel(DestCliente, QStringLiteral("Gestione Luoghi di consegna merce"), this, QStringLiteral("PanTitolo"));
    auto* top = new QHBoxLayout;
    top->addWidget(PanTitolo, 1);
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    top->addWidget(Btn_Esci);
    layout->addLayout(top);

    auto* navigators = new QHBoxLayout;
    const Navigators pair = makeNavigators(dm, this, &DestCliente, QStringLiteral("DBNEdit"), QStringLiteral("DBNScroll"));
    DBNEdit = pair.edit;
    DBNScroll = pair.move;
    navigators->addWidget(DBNEdit);
    navigators->addStretch(1);
    navigators->addWidget(DBNScroll);
    layout->addLayout(navigators);

    auto* form = new QFormLayout;
    RagioneSociale = new QLineEdit(this);
    RagioneSociale->setObjectName(QStringLiteral("RagioneSociale"));
    RagioneSociale->setReadOnly(true);
    form->addRow(QStringLiteral("Cliente :"), RagioneSociale);
    // Makes a DbEdit bound to `field` of DestCliente, named after that field, and adds it as a
    // form row. It returns the editor so that a caller can tune it, as Destinaz and DestProv do.
    const auto edit = [&](const char* field, const char* label) {
        auto* e = new widgets::DbEdit(this);
        e->setObjectName(QString::fromUtf8(field));
        e->bind(&DestCliente, QString::fromUtf8(field));
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    Destinaz = edit("Destinaz", "Descriz.ne :");
    Destinaz->setPlaceholderText(QStringLiteral("(Es.: Magazzino ... )"));
    edit("DestInd", "Indirizzo :");
    edit("DestLoc", "Località :");
    edit("DestCAP", "Cap :");
    // The province is typed through the upper-case key filter.
    edit("DestProv", "Prov :")->setValidator(widgets::KeyFilter::upperCase(this));
    layout->addLayout(form);
    // Esci goes through reject, so it gets the same editing check as Escape.
    connect(Btn_Esci, &QPushButton::clicked, this, &TClienti_LuoghiCons::reject);
    resize(560, 320);
}

void TClienti_LuoghiCons::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // client_ is a reference, so the name is refreshed each time the dialog is shown and follows
    // the current client.
    RagioneSociale->setText(client_.field(QStringLiteral("RagioneSociale")).asString());
    Destinaz->setFocus();
}

bool TClienti_LuoghiCons::refuseWhileEditing()
{
    // mayClose answers whether closing is allowed, so the result is negated. True means stay open.
    return !mayClose(dm_, this, {&DestCliente});
}

void TClienti_LuoghiCons::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the dialog open while a place is being edited.
    if (refuseWhileEditing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TClienti_LuoghiCons::reject()
{
    if (refuseWhileEditing())
        return;
    // The places dataset is closed before the dialog leaves.
    DestCliente.close();
    QDialog::reject();
}

} // namespace masterdata
