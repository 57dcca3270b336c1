/*
 * Links a file to an attachment row by name and full path, and opens the file of a given row
 * through the platform's shell opener.
 */
#include "masterdata/Attachments.h"

#include "app/DM_TarselloU.h"
#include "db/Dataset.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

namespace masterdata {

void chooseAttachment(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& attachments)
{
    // Outside an edit the fields could not take the values, so the dialog is not even shown.
    if (!attachments.isEditing())
        return;
    const QString path = dm.platform().fileDialogs->openFile(
        owner, QStringLiteral("Documento allegato"), QString(),
        QStringLiteral("Tutti i file (*.*);;File Testo (*.doc *.docx *.pdf *.txt);;File Excel e dati (*.xls *.xlsx)"));
    if (path.isEmpty())
        return;
    // The bare name is what the list displays; the absolute path is what openAttachment later
    // hands to the shell.
    attachments.field(QStringLiteral("DocAllegato")).setValue(QFileInfo(path).fileName());
    attachments.field(QStringLiteral("PathAllegato")).setValue(QFileInfo(path).absoluteFilePath());
}

void openAttachment(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& attachments, int position)
{
    // Reads the row by position without moving the dataset's current row.
    const QString document = attachments.valueAt(position, attachments.fieldIndex(QStringLiteral("DocAllegato"))).toString();
    if (document.trimmed().isEmpty()) {
        QApplication::beep();
        return;
    }
    const QString path = attachments.valueAt(position, attachments.fieldIndex(QStringLiteral("PathAllegato"))).toString();
    const platform::ShellResult result = dm.platform().shell->openFile(path);
    // A refusal or failure is shown as a warning with the opener's own text.
    if (!result.ok)
        dm.messages().warning(owner, result.error);
}

} // namespace masterdata
