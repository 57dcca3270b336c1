// The velina window's commands: the search and the last search, the filter, the last velina entered,
// the reports, and the positioning on a velina asked for by another window.

#include "commissions/Gest_VelineU.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "commissions/CercaVelineU.h"
#include "commissions/FiltraVelineU.h"
#include "core/Format.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace commissions {

// Returns true, after showing the message as a warning, when either the header or a row is being
// edited; each caller then returns without doing anything.
bool TGest_Veline::refuseWhileEditing(const QString& message)
{
    if (!TestaVeline.isEditing() && !RigheVelina.isEditing())
        return false;
    dm_.messages().warning(this, message);
    return true;
}

void TGest_Veline::cercaVeline(int tag)
{
    // Tag 2 is the "Ultima Ricerca" menu item, refused here too when the last-search file was not
    // found as the window opened.
    if (tag == 2 && !lastSearchAvailable_)
        return;
    if (refuseWhileEditing(QStringLiteral("Terminare prima le modifiche.")))
        return;
    // The chosen kind of search (1 new, 2 last) is stored on the window before the search window
    // is built with it as owner.
    vRicercaTag = tag;
    {
        // The inner block destroys the search window before the requery, so the header is re-read
        // only after the search is gone.
        TCercaVeline search(dm_, this);
        dm_.platform().windows->showModal(search);
    }
    // The search may have marked veline paid and chosen the velina to show.
    try {
        // A failed requery is reported as a message and goes no further; the window keeps whatever
        // the dataset holds.
        TestaVeline.requery();
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
}

void TGest_Veline::filtraVeline()
{
    if (refuseWhileEditing(QStringLiteral("Terminare prima le modifiche.")))
        return;
    TFiltraVeline dialog(dm_, this);
    dm_.platform().windows->showModal(dialog);
    // The dialog's two keys are applied however it was closed, so an unchanged pair re-applies the
    // same filter.
    applyFilter({dialog.Filtro_Ditta, dialog.Filtro_Cliente});
}

void TGest_Veline::applyFilter(const VelinaFilter& filter)
{
    // The old predicate is removed first, so an inactive filter leaves every velina visible.
    TestaVeline.setFilter(nullptr);
    filter_ = filter;
    if (filter_.active()) {
        // An empty key, or text that is not a number (toLongLong gives 0), puts no limit on that
        // column; e.g. ditta "12" and cliente "" keep the veline with IdMand 12 for any client.
        const qint64 ditta = filter_.ditta.isEmpty() ? 0 : filter_.ditta.toLongLong();
        const qint64 cliente = filter_.cliente.isEmpty() ? 0 : filter_.cliente.toLongLong();
        // The field positions are looked up once and captured by value, so the predicate does no
        // name lookup per record.
        const int idMand = TestaVeline.fieldIndex(QStringLiteral("IdMand"));
        const int idCli = TestaVeline.fieldIndex(QStringLiteral("IdCli"));
        TestaVeline.setFilter([=](db::Dataset& d) {
            return (ditta == 0 || d.field(idMand).asInteger() == ditta) && (cliente == 0 || d.field(idCli).asInteger() == cliente);
        });
        // Moves to the first velina that passes, so the header is not left on a filtered-out
        // record.
        TestaVeline.first();
    }
    Btn_RimuoviFiltro->setEnabled(filter_.active());
    Btn_RimuoviFiltro->setVisible(filter_.active());
    Img_Filt_Ditta->setVisible(!filter_.ditta.isEmpty());
    Img_Filt_Cli->setVisible(!filter_.cliente.isEmpty());
}

void TGest_Veline::rimuoviFiltro()
{
    // With no filter active there is nothing to clear.
    if (!filter_.active())
        return;
    applyFilter({});
}

// The latest velina entered, shown in a message; the window stays where it is.
void TGest_Veline::ultimaVelina()
{
    if (TestaVeline.isEditing())
        return;
    // Null when TestaVeline has no rows, and then no message is shown.
    const QVariant last = dm_.cnTarsello().scalar(QStringLiteral("SELECT Max(IdVelina) AS MaxDiIdVelina FROM TestaVeline"));
    if (last.isNull())
        return;
    // The separate dataset is used so TestaVeline keeps its position; it is closed before
    // reloading and again after the message.
    Sha_TestaVeline.close();
    Sha_TestaVeline.setQuery(QStringLiteral("SELECT TestaVeline.IdVelina, TestaVeline.NumVelina, TestaVeline.DataVelina, "
                                            "Mandante.RagioneSociale AS ditta, Cliente.RagioneSociale AS cliente FROM (TestaVeline "
                                            "LEFT JOIN Mandante ON TestaVeline.IdMand = Mandante.Idmand) LEFT JOIN Cliente ON "
                                            "TestaVeline.IdCli = Cliente.IdCliente WHERE TestaVeline.IdVelina = ?"),
                             {last});
    Sha_TestaVeline.open();
    if (Sha_TestaVeline.locate(QStringLiteral("IdVelina"), last)) {
        platform::Message m;
        m.icon = platform::MessageIcon::Information;
        m.title = QStringLiteral("Ultima documento inserito ....");
        m.text = QStringLiteral("N° doc.: ") + Sha_TestaVeline.field(QStringLiteral("NumVelina")).asString() + QStringLiteral(" del ")
                 + Sha_TestaVeline.field(QStringLiteral("DataVelina")).asString() + QStringLiteral("\r\nDitta : ")
                 + Sha_TestaVeline.field(QStringLiteral("ditta")).asString() + QStringLiteral("\r\nCliente : ")
                 + Sha_TestaVeline.field(QStringLiteral("cliente")).asString();
        dm_.messages().show(this, m);
    }
    Sha_TestaVeline.close();
}

void TGest_Veline::stampa()
{
    if (refuseWhileEditing(QStringLiteral("Terminare prima le modifiche.")))
        return;
    dm_.windows().open(QStringLiteral("TSelVeline"), this, dm_);
}

bool TGest_Veline::locateVelina(const QVariant& idMand, const QVariant& idCli, const QString& numVelina)
{
    // Refuses while the header or a row is edited; otherwise moves TestaVeline to the velina whose
    // three keys match, with the number compared without regard to case.
    if (TestaVeline.isEditing() || RigheVelina.isEditing())
        return false;
    return TestaVeline.locate({QStringLiteral("IdMand"), QStringLiteral("IdCli"), QStringLiteral("NumVelina")},
                              {idMand, idCli, numVelina}, {.caseInsensitive = true});
}

} // namespace commissions
