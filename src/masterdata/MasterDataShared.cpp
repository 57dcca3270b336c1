/*
 * Builds the pieces the master-data windows share: title labels, the two database navigators, path
 * and logo pickers, buttons and menu items, and the close checks. makeDocumentHead joins the title
 * panel and the navigators in one horizontal line and hands the navigators to the HeaderAndRows
 * parts. closeDocument and mayClose share one refusal message, and closeDocument closes the tables
 * only when no part is being edited.
 */
#include "masterdata/MasterDataShared.h"

#include "app/DM_TarselloU.h"
#include "db/Dataset.h"
#include "shell/Vis_Immagine_ProdU.h"
#include "widgets/DbNavigator.h"
#include "widgets/HeaderAndRows.h"
#include "widgets/TitleFollowsState.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace masterdata {

QLabel* makeTitleLabel(QWidget* parent, const QString& name)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    QFont font = panel->font();
    font.setBold(true);
    // Four points above the default size, bold and framed, so the title stands apart from the
    // form's fields.
    font.setPointSize(font.pointSize() + 4);
    panel->setFont(font);
    panel->setFrameShape(QFrame::Panel);
    panel->setMargin(6);
    // On a narrow screen a long title takes two lines instead of pushing the navigators off the window.
    panel->setWordWrap(true);
    return panel;
}

QLabel* makeTitlePanel(db::Dataset& table, const QString& title, QWidget* parent, const QString& name)
{
    QLabel* panel = makeTitleLabel(parent, name);
    // The state watcher is a child of the panel, so it lives only as long as the label its
    // callback updates.
    new widgets::TitleFollowsState(&table, title, [panel](const QString& t) { panel->setText(t); }, panel);
    return panel;
}

Navigators makeNavigators(app::TDM_Tarsello& dm, QWidget* parent, db::Dataset* table, const QString& editName,
                          const QString& moveName)
{
    Navigators n{new widgets::DbNavigator(parent), new widgets::DbNavigator(parent)};
    n.edit->setObjectName(editName);
    n.edit->setButtons(widgets::DbNavigator::editButtons());
    n.move->setObjectName(moveName);
    n.move->setButtons(widgets::DbNavigator::moveButtons());
    // Both navigators get the same hints, message sink and dataset; with a null table they are
    // left without a dataset.
    for (widgets::DbNavigator* nav : {n.edit, n.move}) {
        nav->setMasterDataHints();
        nav->setMessages(&dm.messages());
        if (table)
            nav->setDataset(table);
    }
    return n;
}

void choosePath(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& table, const QString& field, const QString& caption,
                const QString& filter)
{
    // Outside an edit no dialog opens, since the chosen path could not be stored.
    if (!table.isEditing())
        return;
    const QString path = dm.platform().fileDialogs->openFile(owner, caption, {}, filter);
    if (path.isEmpty())
        return;
    // The field's declared size limits the path, and a size of 0 or less skips the check. With
    // size 100, a 120-character path is refused and the field keeps its old value.
    const int maxLength = table.fieldDef(table.fieldIndex(field)).size;
    if (maxLength > 0 && path.size() > maxLength) {
        dm.messages().warning(owner, QStringLiteral("Il percorso del file supera i %1 caratteri ammessi.\r\n"
                                                    "Spostare il file in una cartella con un percorso più breve.")
                                         .arg(maxLength));
        return;
    }
    table.field(field).setValue(path);
}

void chooseLogo(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& table, const QString& field)
{
    choosePath(dm, owner, table, field, QStringLiteral("Seleziona il logo"),
               QStringLiteral("Immagini (*.bmp *.gif *.jpg *.jpeg *.png);;Tutti i file (*)"));
}

void showLogo(app::TDM_Tarsello& dm, QWidget* owner, const QString& path, const QString& missing)
{
    // A path of only spaces counts as no logo.
    if (path.trimmed().isEmpty()) {
        dm.messages().warning(owner, missing);
        return;
    }
    // The viewer is a local object, alive for the modal display that follows.
    shell::TVis_Immagine_Prod viewer(dm.messages(), owner);
    viewer.percorsoImm = path;
    dm.platform().windows->showModal(viewer);
}

QPushButton* makeToolButton(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

QToolButton* makeTextToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setText(text);
    b->setToolTip(hint.isEmpty() ? text : hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QAction* addMenuItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

namespace {

// Always false, so callers can return its result as their own refusal.
bool refuseClose(app::TDM_Tarsello& dm, QWidget* owner)
{
    dm.messages().warning(owner, QStringLiteral("Terminare le modifiche prima di uscire"));
    return false;
}

} // namespace

bool mayClose(app::TDM_Tarsello& dm, QWidget* owner, std::initializer_list<const db::Dataset*> tables)
{
    // The first table found editing refuses; an empty list allows closing.
    for (const db::Dataset* table : tables) {
        if (table->isEditing())
            return refuseClose(dm, owner);
    }
    return true;
}

DocumentHead makeDocumentHead(app::TDM_Tarsello& dm, QWidget* window, widgets::HeaderAndRows& parts, db::Dataset& header,
                              const QString& title, bool editInLine)
{
    const Navigators navigators = makeNavigators(dm, window, &header, QStringLiteral("DBNEdit"), QStringLiteral("DBNScroll"));
    parts.setNavigators(navigators.edit, navigators.move);
    // The title's stretch factor of 1 gives it the spare width, keeping the navigators at their
    // own size at the end of the line.
    const DocumentHead head{makeTitlePanel(header, title, window), navigators.edit, navigators.move, new QHBoxLayout};
    head.line->addWidget(head.title, 1);
    // Without editInLine the edit navigator is still created and attached, but left out of the
    // line for the window to place.
    if (editInLine)
        head.line->addWidget(head.edit);
    head.line->addWidget(head.move);
    return head;
}

bool closeDocument(app::TDM_Tarsello& dm, QWidget* window, widgets::HeaderAndRows& parts)
{
    // The tables close only when no part is being edited, so a record in edit is not closed with
    // its changes.
    if (parts.editing())
        return refuseClose(dm, window);
    parts.closeTables();
    return true;
}

} // namespace masterdata
