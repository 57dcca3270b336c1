/*
 * Helpers for documents kept as paths in a record: the open-dialog filters, picking a file,
 * writing its path into an edited field within the field's length, and opening a stored path
 * through the platform shell.
 */
#include "office/OfficeFiles.h"

#include "app/DM_TarselloU.h"
#include "db/Dataset.h"

namespace office {

QString expenseDocumentFilter()
{
    return QStringLiteral("Tutti i file (*.*);;File Testo (*.doc *.docx *.pdf *.txt);;File Excel e dati (*.xls *.xlsx)");
}

QString registerDocumentFilter()
{
    return QStringLiteral("Tutti i file (*.*);;File Testo (*.doc *.docx *.pdf *.txt);;File Immagine (*.jpeg *.jpg *.gif *.bmp)");
}

QString chooseDocument(app::TDM_Tarsello& dm, QWidget* owner, const QString& filter)
{
    return dm.platform().fileDialogs->openFile(owner, QStringLiteral("Carica documento"), QString(), filter);
}

bool storeDocumentPath(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& table, const QString& field, const QString& value)
{
    // A dataset that is not in edit mode gets nothing written and shows no message.
    if (!table.isEditing())
        return false;
    const int maxLength = table.fieldDef(table.fieldIndex(field)).size;
    // A field size of zero or less skips the check. Example: a 255-character field refuses a
    // 300-character path.
    if (maxLength > 0 && value.size() > maxLength) {
        dm.messages().warning(owner, QStringLiteral("Il percorso del documento supera i %1 caratteri ammessi.\r\n"
                                                    "Spostare il documento in una cartella con un percorso più breve.")
                                         .arg(maxLength));
        return false;
    }
    table.field(field).setValue(value);
    return true;
}

void openDocument(app::TDM_Tarsello& dm, QWidget* owner, const QString& path, const QString& noDocument)
{
    // A path made only of blanks counts as no document.
    if (path.trimmed().isEmpty()) {
        dm.messages().warning(owner, noDocument);
        return;
    }
    const platform::ShellResult result = dm.platform().shell->openFile(path);
    if (!result.ok)
        dm.messages().warning(owner, result.error);
}

} // namespace office
