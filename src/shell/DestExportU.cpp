#include "shell/DestExportU.h"

#include "platform/FileDialogs.h"
#include "platform/Messages.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

TDestExport::TDestExport(platform::FolderDialog& folders, platform::Messages& messages, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), folders_(folders), messages_(messages)
{
    setObjectName(QStringLiteral("DestExport"));
    setWindowTitle(QStringLiteral("Destinazione file esportato"));
    setStyleSheet(QStringLiteral("QDialog#DestExport { border: 1px solid palette(dark); }"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>Destinazione file esportato</b>"), this);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Selezionare la cartella :"), this));
    auto* row = new QHBoxLayout;
    Btn_Destinazione = new QLineEdit(this);
    Btn_Destinazione->setObjectName(QStringLiteral("Btn_Destinazione"));
    Btn_Destinazione->setReadOnly(true);
    Btn_Destinazione->setMinimumWidth(360);
    Btn_Destinazione->setToolTip(QStringLiteral("Per selezionare una cartella premere il bottone sulla destra"));
    Btn_Sfoglia = new QToolButton(this);
    Btn_Sfoglia->setObjectName(QStringLiteral("Btn_Sfoglia"));
    Btn_Sfoglia->setText(QStringLiteral("..."));
    Btn_Sfoglia->setToolTip(Btn_Destinazione->toolTip());
    row->addWidget(Btn_Destinazione, 1);
    row->addWidget(Btn_Sfoglia);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Esegui = new QPushButton(QStringLiteral("Accetta"), this);
    btn_Esegui->setObjectName(QStringLiteral("btn_Esegui"));
    btn_Esci = new QPushButton(QStringLiteral("Annulla"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Esegui);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);
    connect(Btn_Sfoglia, &QToolButton::clicked, this, &TDestExport::browse);
    connect(btn_Esegui, &QPushButton::clicked, this, &TDestExport::acceptFolder);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

QString TDestExport::folder() const
{
    return Btn_Destinazione->text();
}

void TDestExport::browse()
{
    Btn_Destinazione->setText(folders_.chooseFolder(this, QStringLiteral("Seleziona una cartella ...."), QString()));
}

void TDestExport::acceptFolder()
{
    if (Btn_Destinazione->text().isEmpty()) {
        messages_.warning(this, QStringLiteral("Indicare una cartella :"));
        return;
    }
    accept();
}

} // namespace shell
