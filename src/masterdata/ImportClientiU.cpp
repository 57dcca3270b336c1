#include "masterdata/ImportClientiU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientImport.h"
#include "shell/FolderField.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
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
    auto* buttons = new QHBoxLayout;
    btn_Guida = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), this);
    btn_Guida->setObjectName(QStringLiteral("btn_Guida"));
    btn_Guida->setToolTip(QStringLiteral("Guida"));
    btn_Esegui = new QPushButton(QStringLiteral("Accetta"), this);
    btn_Esegui->setObjectName(QStringLiteral("btn_Esegui"));
    btn_Esci = new QPushButton(QStringLiteral("Annulla"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Guida);
    buttons->addStretch(1);
    buttons->addWidget(btn_Esegui);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);
    connect(btn_Esegui, &QPushButton::clicked, this, &TImportClienti::btn_EseguiClick);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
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
