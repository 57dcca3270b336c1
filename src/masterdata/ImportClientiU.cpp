#include "masterdata/ImportClientiU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientImport.h"
#include "shell/ActionButtons.h"
#include "shell/FolderField.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

TImportClienti::TImportClienti(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("ImportClienti"));
    setWindowTitle(QStringLiteral("Importazione Anagrafica Clienti"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selezionare la cartella :"), this));
    auto* field = new shell::FolderField(*dm.platform().folderDialog, QStringLiteral("Seleziona una cartella ...."), this);
    Btn_Destinazione = field->Btn_Destinazione;
    Btn_Sfoglia = field->Btn_Sfoglia;
    layout->addWidget(field);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setMinimumSize(560, 300);
    layout->addWidget(Memo2, 1);
    const shell::ActionButtons buttons =
        shell::addActionButtons(*this, *layout, QStringLiteral("Accetta"), *dm.platform().help, kHelpContext);
    btn_Guida = buttons.btn_Guida;
    btn_Esegui = buttons.btn_Esegui;
    btn_Esci = buttons.btn_Esci;
    connect(btn_Esegui, &QPushButton::clicked, this, &TImportClienti::btn_EseguiClick);
}

void TImportClienti::btn_EseguiClick()
{
    const QString folder = Btn_Destinazione->text();
    if (const QString warning = clientimport::checkFolder(folder); !warning.isEmpty()) {
        dm_.messages().warning(this, warning);
        return;
    }
    Memo2->clear();
    using Import = clientimport::FileReport (*)(db::Database&, const QString&);
    const std::pair<QString, Import> files[] = {{clientimport::clientsFileName(), &clientimport::importClients},
                                                {clientimport::placesFileName(), &clientimport::importPlaces}};
    for (const auto& [name, import] : files) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const clientimport::FileReport report = import(dm_.cnTarsello(), QDir(folder).filePath(name));
        QApplication::restoreOverrideCursor();
        for (const QString& line : report.log)
            Memo2->appendPlainText(line);
        if (!report.failure.isEmpty())
            dm_.messages().error(this, report.failure);
    }
}

} // namespace masterdata
