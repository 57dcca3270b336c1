#include "masterdata/MasterDataShared.h"

#include "app/DM_TarselloU.h"
#include "db/Dataset.h"
#include "shell/Vis_Immagine_ProdU.h"
#include "widgets/TitleFollowsState.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace masterdata {

QLabel* makeTitlePanel(db::Dataset& table, const QString& title, QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(QStringLiteral("Pan_Titolo"));
    QFont font = panel->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    panel->setFont(font);
    panel->setFrameShape(QFrame::Panel);
    panel->setMargin(6);
    new widgets::TitleFollowsState(&table, title, [panel](const QString& t) { panel->setText(t); }, panel);
    return panel;
}

void chooseLogo(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& table, const QString& field)
{
    if (!table.isEditing())
        return;
    const QString path = dm.platform().fileDialogs->openFile(
        owner, QStringLiteral("Seleziona il logo"), {},
        QStringLiteral("Immagini (*.bmp *.gif *.jpg *.jpeg *.png);;Tutti i file (*)"));
    if (path.isEmpty())
        return;
    const int maxLength = table.fieldDef(table.fieldIndex(field)).size;
    if (maxLength > 0 && path.size() > maxLength) {
        dm.messages().warning(owner, QStringLiteral("Il percorso del logo supera i %1 caratteri ammessi.\r\n"
                                                    "Spostare l'immagine in una cartella con un percorso più breve.")
                                         .arg(maxLength));
        return;
    }
    table.field(field).setValue(path);
}

void showLogo(app::TDM_Tarsello& dm, QWidget* owner, const QString& path)
{
    if (path.trimmed().isEmpty()) {
        dm.messages().warning(owner, QStringLiteral("Per l'agente non esiste il logo."));
        return;
    }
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

bool mayClose(app::TDM_Tarsello& dm, QWidget* owner, const db::Dataset& table)
{
    if (!table.isEditing())
        return true;
    dm.messages().warning(owner, QStringLiteral("Terminare le modifiche prima di uscire"));
    return false;
}

} // namespace masterdata
