/*
 * Builds the export-destination dialog around a FolderField and two buttons. The field's edit and
 * browse button are republished as members, so folder() and acceptFolder read the same edit that
 * the user types into or fills by browsing. "Accetta" closes the dialog with accept only when the
 * edit holds text; "Annulla" always rejects.
 */
#include "shell/DestExportU.h"

#include "platform/Messages.h"
#include "shell/FolderField.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

TDestExport::TDestExport(platform::FolderDialog& folders, platform::Messages& messages, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), messages_(messages)
{
    // The object name is what the style-sheet selector below matches, and that selector gives the
    // frameless window its one-pixel border.
    setObjectName(QStringLiteral("DestExport"));
    setWindowTitle(QStringLiteral("Destinazione file esportato"));
    setStyleSheet(QStringLiteral("QDialog#DestExport { border: 1px solid palette(dark); }"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>Destinazione file esportato</b>"), this);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Selezionare la cartella :"), this));
    auto* field = new FolderField(folders, QStringLiteral("Seleziona una cartella ...."), this);
    // These are copies of the field's child pointers; the FolderField stays their Qt parent.
    Btn_Destinazione = field->Btn_Destinazione;
    Btn_Sfoglia = field->Btn_Sfoglia;
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Esegui = new QPushButton(QStringLiteral("Accetta"), this);
    btn_Esegui->setObjectName(QStringLiteral("btn_Esegui"));
    btn_Esci = new QPushButton(QStringLiteral("Annulla"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Esegui);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);
    connect(btn_Esegui, &QPushButton::clicked, this, &TDestExport::acceptFolder);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

QString TDestExport::folder() const
{
    return Btn_Destinazione->text();
}

// Only a non-empty edit accepts. Otherwise the warning shows and the dialog stays open for another
// try.
void TDestExport::acceptFolder()
{
    if (Btn_Destinazione->text().isEmpty()) {
        messages_.warning(this, QStringLiteral("Indicare una cartella :"));
        return;
    }
    accept();
}

} // namespace shell
