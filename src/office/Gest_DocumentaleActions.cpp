// The register window's events and actions: the checks of entries and documents, the questions
// before a delete, the client that stays with documents, the documents' paths, the filter and the
// schedule.

#include "office/Gest_DocumentaleU.h"

#include "app/DM_TarselloU.h"
#include "office/OfficeFiles.h"
#include "office/OfficeReminders.h"
#include "office/RegisterDialogs.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace office {

namespace {

// Shown by both delete handlers when the user declines the question.
const QString kCancelled = QStringLiteral("Operazione annullata");

// A failed check: its message with the question icon, as the register shows them.
void showCheck(platform::Messages& messages, QWidget* owner, const QString& text)
{
    platform::Message m;
    m.icon = platform::MessageIcon::Question;
    m.text = text;
    messages.show(owner, m);
}

} // namespace

// Installs the header table's hooks: the navigator's insert guard, the new-entry defaults, the
// pre-save check, the save-error handler, the post-save reminder and the delete confirmation. The
// messages object is captured by reference in each of them.
void TGest_Documentale::wireHeader()
{
    platform::Messages& messages = dm_.messages();
    // One guard serves both tables, because the navigators are rebound to whichever part has
    // focus; part_ tells which table an Insert targets.
    Nav_Modifica->beforeAction = [this, &messages](widgets::DbNavigator::Button b) {
        if (b != widgets::DbNavigator::Insert)
            return true;
        if (part_ == Part::Header) {
            // A new entry must stay visible: the filter goes first.
            if (filter_.active())
                RimuoviFiltro();
            return true;
        }
        // A document row belongs to the current entry through IDDoc, so an Insert with no entry at
        // all is stopped by returning false.
        if (tb_TestaRegDoc.isEmpty()) {
            messages.warning(this, QStringLiteral("Registrare prima i dati del documento nella parte superiore."));
            return false;
        }
        return true;
    };
    tb_TestaRegDoc.onNewRecord = [this](db::Dataset& d) {
        applyNewEntryDefaults(d, dm_.clock().today());
        // After the defaults are filled, the cursor is placed on the reference field of the new
        // entry.
        RifDoc->setFocus();
    };
    tb_TestaRegDoc.beforePost = [this, &messages](db::Dataset& d) {
        const QString refusal = checkEntryBeforePost(d);
        if (refusal.isEmpty())
            return;
        // Throwing db::Abort after the message stops the save of the entry.
        showCheck(messages, this, refusal);
        throw db::Abort();
    };
    // Only a duplicate reference is reported as one; any other failure says what it is.
    tb_TestaRegDoc.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        dm_.errorLog().append(error);
        // Every failure is appended to the error log before it is shown, and the save is then
        // aborted.
        messages.error(this, entryPostErrorMessage(error));
        return db::PostErrorAction::Abort;
    };
    // The reminder is shown after each successful save of an entry.
    tb_TestaRegDoc.afterPost = [this](db::Dataset&) { shell::showReminder(reminders::righeRegDoc(), dm_, this); };
    // The entry's documents go with it (the database's cascade), once the user confirms.
    tb_TestaRegDoc.beforeDelete = [this, &messages](db::Dataset& d) {
        // Confirming lets the delete go ahead; declining shows the cancel message and aborts it.
        if (messages.question(this, QStringLiteral("Confermi la cancellazione del documento \r\n< ")
                                        + d.field(QStringLiteral("RifDoc")).asString() + QStringLiteral(" >")))
            return;
        messages.standardError(this, kCancelled);
        throw db::Abort();
    };
    connect(&tb_TestaRegDoc, &db::Dataset::stateChanged, this, &TGest_Documentale::followStates);
    connect(IdCliente, &widgets::DbLookupCombo::keyChosen, this, &TGest_Documentale::clientChosen);
}

// Mirrors wireHeader for the document rows. Refusals here use the warning box rather than the
// question icon, a new row puts focus on the grid's first column, and clicking the LinkDoc title
// opens the document menu.
void TGest_Documentale::wireLines()
{
    platform::Messages& messages = dm_.messages();
    tb_RigheRegDoc.onNewRecord = [this](db::Dataset& d) {
        applyNewDocumentDefaults(d, dm_.clock().today());
        focusDocumentColumn();
    };
    tb_RigheRegDoc.beforePost = [this, &messages](db::Dataset& d) {
        const QString refusal = checkDocumentBeforePost(d);
        if (refusal.isEmpty())
            return;
        messages.warning(this, refusal);
        throw db::Abort();
    };
    tb_RigheRegDoc.onPostError = [this, &messages](db::Dataset&, const db::Error& error) {
        dm_.errorLog().append(error);
        messages.error(this, documentPostErrorMessage(error));
        return db::PostErrorAction::Abort;
    };
    tb_RigheRegDoc.beforeDelete = [this, &messages](db::Dataset& d) {
        if (messages.question(this, QStringLiteral("Confermi la cancellazione della riga \r\n< ")
                                        + d.field(QStringLiteral("DesDoc")).asString() + QStringLiteral(" >")))
            return;
        messages.standardError(this, kCancelled);
        throw db::Abort();
    };
    connect(&tb_RigheRegDoc, &db::Dataset::stateChanged, this, &TGest_Documentale::followStates);
    connect(Grid_RigheRegDoc, &widgets::DbGrid::titleClicked, this, [this](const QString& field) {
        // The menu's actions act on the grid's current row, whichever cell the title click came
        // from.
        if (field == QStringLiteral("LinkDoc"))
            Menu_Posiz_Doc->popup(QCursor::pos());
    });
}

void TGest_Documentale::focusDocumentColumn()
{
    // The current row is kept and column 0 is selected, which is DesDoc, the first column set in
    // buildLines.
    const QModelIndex current = Grid_RigheRegDoc->currentIndex();
    Grid_RigheRegDoc->setFocus();
    if (current.isValid())
        Grid_RigheRegDoc->setCurrentIndex(Grid_RigheRegDoc->model()->index(current.row(), 0));
}

// A client chosen for an entry that already lists documents: the whole edit of the entry is undone.
void TGest_Documentale::clientChosen()
{
    // Only an entry being changed is checked; an entry being inserted passes through untouched.
    if (tb_TestaRegDoc.state() != db::DatasetState::Edit)
        return;
    if (!clientChangeRefused(dm_.cnTarsello(), tb_TestaRegDoc.field(QStringLiteral("IDDoc")).value(),
                             tb_TestaRegDoc.field(QStringLiteral("IDCli")).value()))
        return;
    dm_.messages().warning(this, QStringLiteral("Ci sono Documenti già inseriti. Impossibile cambiare Cliente."));
    // Cancel drops every pending change to the entry, not only the client.
    tb_TestaRegDoc.cancel();
}

void TGest_Documentale::caricaDocumento()
{
    // Loading is possible only on a row in edit, which also matches the menu action's enabled
    // state set in followStates.
    if (!tb_RigheRegDoc.isEditing())
        return;
    const QString path = chooseDocument(dm_, this, registerDocumentFilter());
    if (!path.isEmpty())
        storeDocumentPath(dm_, this, tb_RigheRegDoc, QStringLiteral("LinkDoc"), path);
}

// The path is forgotten; the file itself stays where it is.
void TGest_Documentale::eliminaDocumento()
{
    if (!tb_RigheRegDoc.isEditing())
        return;
    if (dm_.messages().question(this, QStringLiteral("Confermi l'eliminazione del documento associato ? ")))
        tb_RigheRegDoc.field(QStringLiteral("LinkDoc")).clear();
}

void TGest_Documentale::visualizzaDocumento()
{
    // With no table open or no row, an empty path is passed along with the message to show.
    const QString path = tb_RigheRegDoc.isActive() && !tb_RigheRegDoc.isEmpty()
                             ? tb_RigheRegDoc.field(QStringLiteral("LinkDoc")).asString()
                             : QString();
    openDocument(dm_, this, path, QStringLiteral("Non esistono Documenti allegati."));
}

bool TGest_Documentale::refuseWhileEditing(const QString& message)
{
    // Either table being in edit is enough to refuse the action.
    if (!tb_TestaRegDoc.isEditing() && !tb_RigheRegDoc.isEditing())
        return false;
    dm_.messages().warning(this, message);
    return true;
}

void TGest_Documentale::filtraDocumenti()
{
    if (refuseWhileEditing(QStringLiteral("Terminare prima le modifiche.")))
        return;
    TFiltraDocumenti dialog(dm_, this);
    dm_.platform().windows->showModal(dialog);
    // The dialog's three fields are read whatever way the dialog was closed; if none of them is
    // active, applyFilter simply clears the filter.
    applyFilter({dialog.Filtro_Cliente, dialog.Filtro_Faldone, dialog.Filtro_Pratica});
}

void TGest_Documentale::applyFilter(const RegisterFilter& filter)
{
    // The old filter is removed first. An inactive filter is replaced by a default one, and a copy
    // of the criteria is captured so the predicate does not follow later changes to filter_.
    tb_TestaRegDoc.setFilter(nullptr);
    filter_ = filter.active() ? filter : RegisterFilter{};
    if (filter_.active()) {
        const RegisterFilter criteria = filter_;
        tb_TestaRegDoc.setFilter([criteria](db::Dataset& d) { return criteria.matches(d); });
        // Moves to the first entry that passes the new filter.
        tb_TestaRegDoc.first();
    }
    Btn_RimuoviFiltro->setEnabled(filter_.active());
    Btn_RimuoviFiltro->setVisible(filter_.active());
    showIndicators();
}

void TGest_Documentale::RimuoviFiltro()
{
    // Does nothing when no filter is set, so calling it from the insert guard is harmless.
    if (!filter_.active())
        return;
    applyFilter({});
}

void TGest_Documentale::showIndicators()
{
    Img_FiltroCliente->setVisible(filter_.hasClient());
    Img_FiltroFaldone->setVisible(filter_.hasBinder());
    Img_FiltroPratica->setVisible(filter_.hasDossier());
}

void TGest_Documentale::gestioneStampe()
{
    // The print selection opens only when neither table has pending edits.
    if (refuseWhileEditing(QStringLiteral("Terminare prima le modifiche.")))
        return;
    TSelDocumenti dialog(dm_, this);
    dm_.platform().windows->showModal(dialog);
}

} // namespace office
