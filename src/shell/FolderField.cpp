/*
 * Lays out a line edit and a browse button in one row. A click on the button fills the edit with
 * whatever the folder browser returns, and folder() reads the edit back trimmed.
 */
#include "shell/FolderField.h"

#include "platform/FileDialogs.h"
#include "widgets/Icons.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace shell {

FolderField::FolderField(platform::FolderDialog& folders, QString browseTitle, QWidget* parent)
    : QWidget(parent), folders_(folders), browseTitle_(std::move(browseTitle))
{
    const QString hint = QStringLiteral("Per selezionare una cartella premere il bottone sulla destra,\n"
                                        "oppure scriverne o incollarne il percorso");
    auto* row = new QHBoxLayout(this);
    // Zero margins, so the row takes no space beyond its two widgets.
    row->setContentsMargins(0, 0, 0, 0);
    Btn_Destinazione = new QLineEdit(this);
    Btn_Destinazione->setObjectName(QStringLiteral("Btn_Destinazione"));
    Btn_Destinazione->setClearButtonEnabled(true);
    Btn_Destinazione->setMinimumWidth(360);
    Btn_Destinazione->setToolTip(hint);
    Btn_Sfoglia = new QToolButton(this);
    Btn_Sfoglia->setObjectName(QStringLiteral("Btn_Sfoglia"));
    Btn_Sfoglia->setText(QStringLiteral("..."));
    widgets::setIcon(Btn_Sfoglia, widgets::Icon::Folder);
    Btn_Sfoglia->setToolTip(hint);
    // Stretch 1 gives the edit all extra width, while the button keeps its natural size.
    row->addWidget(Btn_Destinazione, 1);
    row->addWidget(Btn_Sfoglia);
    connect(Btn_Sfoglia, &QToolButton::clicked, this, &FolderField::browse);
}

QString FolderField::folder() const
{
    // Surrounding blanks are dropped; for example, "  D:/Export " gives "D:/Export".
    return Btn_Destinazione->text().trimmed();
}

void FolderField::browse()
{
    // The browser starts from an empty directory, not from the edit's current text.
    Btn_Destinazione->setText(folders_.chooseFolder(this, browseTitle_, QString()));
}

} // namespace shell
