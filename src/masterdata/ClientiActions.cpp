// What the buttons and menus of the client window do.

#include "masterdata/ClientiU.h"

#include "masterdata/ClientListDialogs.h"
#include "masterdata/Cliente_RicercaU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/Attachments.h"
#include "masterdata/ClientChoice.h"
#include "masterdata/ClientExport.h"
#include "masterdata/ClientRules.h"
#include "masterdata/Clienti_LuoghiU.h"
#include "masterdata/DeliveryPlaces.h"
#include "reports/ReportPreview.h"
#include "shell/MakerLinks.h"
#include "shell/WebMap.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

namespace masterdata {

// Needs a connection and no pending edit. The map receives the trimmed address parts, but an empty
// table or a blank Indirizzo stops with a warning first.
void TClienti::Btn_Mappa_Click()
{
    if (!shell::ConnessioneInternetPresente(this, dm_.platform()) || refuseWhileEditing())
        return;
    // Reads one field of the current client by name, trimmed.
    const auto trimmed = [this](const char* field) { return tb_Clienti.field(QString::fromUtf8(field)).asString().trimmed(); };
    if (tb_Clienti.isEmpty() || trimmed("Indirizzo").isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Indirizzo non valido."));
        return;
    }
    shell::ApriMappaWeb(this, dm_.platform(), dm_.paths(),
                        {trimmed("Indirizzo"), trimmed("Località"), trimmed("Cap"), trimmed("Prov"), trimmed("Naz")});
}

void TClienti::Btn_MailClick()
{
    if (!shell::ConnessioneInternetPresente(this, dm_.platform()) || refuseWhileEditing())
        return;
    // An empty table gives an empty address, so a single warning covers both no client and no
    // e-mail.
    const QString address = tb_Clienti.isEmpty() ? QString() : tb_Clienti.field(QStringLiteral("EMail")).asString().trimmed();
    if (address.isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Indirizzo mail non valido."));
        return;
    }
    shell::openLink(this, dm_.platform(), platform::ShellOpener::mailtoUrl({address}));
}

void TClienti::btn_Export_Click()
{
    if (refuseWhileEditing())
        return;
    const QString path = dm_.platform().fileDialogs->saveFile(this, QStringLiteral("Esporta clienti"),
                                                              QStringLiteral("Elenco Clienti.xlsx"),
                                                              QStringLiteral("Tutti (*.xls *.xlsx)"));
    // An empty path means the save dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    // The export reads from the database, not from tb_Clienti, so unsaved edits would not appear;
    // refuseWhileEditing above keeps them out. On failure only the error text is shown.
    const reports::XlsxResult written = clients::exportClients(dm_.cnTarsello(), path);
    if (!written.ok) {
        dm_.messages().error(this, written.error);
        return;
    }
    dm_.messages().information(this, QStringLiteral("Esportazione terminata."));
}

void TClienti::btn_UltCliIns_Click()
{
    // Unlike refuseWhileEditing, this only checks the client table and stops silently.
    if (tb_Clienti.isEditing())
        return;
    db::Database& db = dm_.cnTarsello();
    const QVariant id = db.scalar(clients::lastInsertedClientSql());
    // No last client (null id) or an id with no matching row shows nothing.
    if (id.isNull())
        return;
    const auto rows = db.query(QStringLiteral("SELECT CodCli, RagioneSociale FROM Cliente WHERE IdCliente = ?"), {id}).rows;
    if (rows.empty())
        return;
    platform::Message m;
    m.icon = platform::MessageIcon::Information;
    m.title = QStringLiteral("Ultimo Cliente inserito ....");
    // Code on the first line, company name on the second.
    m.text = QStringLiteral("Codice Cliente.: ") + rows.front().at(0).toString() + QStringLiteral("\r\n") + rows.front().at(1).toString();
    dm_.messages().show(this, m);
}

void TClienti::btn_ReferenteClick()
{
    // Silent refusal while the client or the contacts are edited, or when there is no client;
    // after the copy Rubrica is read again so the new contacts show.
    if (tb_Clienti.isEditing() || Rubrica.isEditing() || tb_Clienti.isEmpty())
        return;
    clients::copyContactsToRubrica(dm_.cnTarsello(), tb_Clienti.field(QStringLiteral("IdCliente")).asInteger(),
                                   tb_Clienti.field(QStringLiteral("Contatto")).asString(),
                                   tb_Clienti.field(QStringLiteral("EMail")).asString());
    Rubrica.requery();
}

void TClienti::Btn_AltreDestClick()
{
    if (refuseWhileEditing() || tb_Clienti.isEmpty())
        return;
    // The legacy delivery address is moved first, so the places window finds it among the places.
    places::moveLegacyDeliveryAddress(dm_.cnTarsello(), tb_Clienti.field(QStringLiteral("IdCliente")).asInteger());
    {
        TClienti_LuoghiCons places(dm_, tb_Clienti, this);
        dm_.platform().windows->showModal(places);
    }
    DestCliente.requery();
}

void TClienti::openForClient(const QString& className)
{
    if (refuseWhileEditing())
        return;
    // The list dialogs print through this window; the search moves it to the client found.
    dm_.windows().open(className, this, dm_, app::Placement::Default, [this](QDialog& window) {
        // qobject_cast gives null for any other class, so each hook applies only to its own kind
        // of window.
        if (auto* list = qobject_cast<ClientListDialog*>(&window))
            list->printer = this;
        if (auto* search = qobject_cast<TCliente_Ricerca*>(&window))
            search->onPosition = [this](qint64 id) { tb_Clienti.locate(QStringLiteral("IdCliente"), id); };
    });
}

void TClienti::Btn_CambioSubAgeClick()
{
    // The change of sub-agent works on many clients: the list is read again whatever happened, unless
    // the client is being edited (reading again would save the edit unasked).
    try {
        // An exception from the window is reported, and the requery below still runs.
        dm_.windows().open(QStringLiteral("TCambio_SubRivova"), this, dm_);
    } catch (const std::exception& e) {
        dm_.messages().standardError(this, e);
    }
    if (!anyTableEditing())
        tb_Clienti.requery();
}

void TClienti::Btn_ImportClick()
{
    if (refuseWhileEditing())
        return;
    // The import may add client types, clients, destinations and zones, so all of them are read
    // again afterwards.
    dm_.windows().open(QStringLiteral("TImportClienti"), this, dm_);
    tb_TipoCliente.requery();
    tb_Clienti.requery();
    DestCliente.requery();
    loadZones();
}

void TClienti::Trova_Clienti()
{
    if (refuseWhileEditing())
        return;
    // A null result means nothing was chosen, and the current client stays.
    const QVariant chosen = findClient(dm_, this);
    if (!chosen.isNull())
        tb_Clienti.locate(QStringLiteral("IdCliente"), chosen);
}

void TClienti::printClientList(lists::SortKey order)
{
    printList(lists::allClients(order), QStringLiteral("Elenco Clienti"));
}

namespace {

void reopen(db::Dataset& list, const lists::ListQuery& query)
{
    list.close();
    list.setQuery(query.sql, query.params);
    list.open();
}

} // namespace

// Prints the alphabetical report directly, with the title given here instead of the one built from
// the print kind, and resets the print kind to plain.
void TClienti::printList(const lists::ListQuery& query, const QString& title)
{
    reopen(reports.Qry_Ele_Cli, query);
    reports.setListTitle(title);
    setStampaTag(clients::kPlainList);
    reports::showPreview(reports.Rep_Elenco_Alfa, dm_.platform(), this);
}

void TClienti::printCompact(const lists::ListQuery& query, const QString& title)
{
    // The compact list shares Qry_Ele_Cli with the alphabetical one; the switch below picks the
    // report and sets its title.
    reopen(reports.Qry_Ele_Cli, query);
    printList(ClientList::Elenco_Compatto, title);
}

void TClienti::printLastOrders(const QString& title)
{
    // The last orders list has its own query and report and leaves the print kind untouched.
    reopen(reports.Qry_Ult_Ord_Cli, lists::lastOrdersQuery());
    reports.setCompactTitle(title);
    reports::showPreview(reports.Rep_Elenco_Compatto_UO, dm_.platform(), this);
}

void TClienti::printYearComparison(const lists::ListQuery& query, const QString& title)
{
    reopen(reports.Qry_Ele_Comp_Ord, query);
    printList(ClientList::Ele_Comp_Ord, title);
}

void TClienti::printList(ClientList list, const QString& title)
{
    reports::Report* report = &reports.Rep_Elenco_Alfa;
    switch (list) {
    case ClientList::Elenco_Alfa: {
        // The title is built from the print kind before setStampaTag below resets it; a closed
        // query counts as 0 rows. For example, kind 222 with 35 rows passes (222, activeClients_,
        // 35) to clientListTitle.
        const int rows = reports.Qry_Ele_Cli.isActive() ? reports.Qry_Ele_Cli.recordCount() : 0;
        reports.setListTitle(clients::clientListTitle(vStampaTag_, activeClients_, rows));
        break;
    }
    case ClientList::Elenco_Compatto:
        // An empty title falls back to "Elenco Clienti".
        reports.setCompactTitle(title.isEmpty() ? QStringLiteral("Elenco Clienti") : title);
        report = &reports.Rep_Elenco_Compatto;
        break;
    case ClientList::Ele_Comp_Ord:
        reports.setCompactTitle(title.isEmpty() ? QStringLiteral("Elenco Clienti") : title);
        report = &reports.Rep_Ele_Comp_Ord;
        break;
    }
    // The print kind holds for one print only.
    setStampaTag(clients::kPlainList);
    reports::showPreview(*report, dm_.platform(), this);
}

void TClienti::attachmentTitleClicked()
{
    chooseAttachment(dm_, this, AllegatiCliente);
}

void TClienti::attachmentLinkClicked(int row)
{
    openAttachment(dm_, this, AllegatiCliente, row);
}

void TClienti::contactLinkClicked(int row)
{
    // Reads the Email of the clicked contact row, trimmed; a blank address does nothing.
    const QString address = Grid_Rubrica->datasetModel()->value(row, QStringLiteral("Email")).toString().trimmed();
    if (address.isEmpty())
        return;
    shell::openLink(this, dm_.platform(), platform::ShellOpener::mailtoUrl({address}));
}

} // namespace masterdata
