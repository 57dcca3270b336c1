/*
 * Builds the picture import dialog: a folder field, a read-only log, and the shared action
 * buttons, whose run button calls btn_ImportaImmaginiClick. The opener gives the principal through
 * setPrincipal. Until then idMand_ is 0, and that 0 is what importPictures receives. A run shows a
 * wait cursor around importPictures and then replaces the log with the lines it returned.
 */
#include "principals/Import_ImmaginiU.h"

#include "app/DM_TarselloU.h"
#include "principals/ArticleMedia.h"
#include "shell/ActionButtons.h"
#include "shell/FolderField.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace principals {

TImport_Immagini::TImport_Immagini(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("Import_Immagini"));
    setWindowTitle(QStringLiteral("Importa Immagini Articoli"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selezionare cartella da cui importare le immagini :"), this));
    Ed_Cartella = new shell::FolderField(*dm.platform().folderDialog, QStringLiteral("Seleziona una cartella ...."), this);
    Ed_Cartella->setObjectName(QStringLiteral("Ed_Cartella"));
    layout->addWidget(Ed_Cartella);
    layout->addWidget(new QLabel(QStringLiteral("( Ogni immagine deve avere il nome uguale al relativo codice articolo )"), this));
    Lst_Log = new QPlainTextEdit(this);
    Lst_Log->setObjectName(QStringLiteral("Lst_Log"));
    Lst_Log->setReadOnly(true);
    layout->addWidget(Lst_Log, 1);
    // The run and exit buttons come from addActionButtons together with the help service and the
    // number 2200. Only the run button is connected in this file.
    const shell::ActionButtons buttons = shell::addActionButtons(*this, *layout, QStringLiteral("Importa"), *dm.platform().help, 2200);
    btn_ImportaImmagini = buttons.btn_Esegui;
    btn_Esci = buttons.btn_Esci;
    connect(btn_ImportaImmagini, &QPushButton::clicked, this, &TImport_Immagini::btn_ImportaImmaginiClick);
    resize(620, 460);
}

void TImport_Immagini::setPrincipal(qint64 idMand, const QString& name)
{
    idMand_ = idMand;
    // The name is trimmed before it goes into the title between the angle brackets.
    setWindowTitle(QStringLiteral("Importa Immagini Articoli < ") + name.trimmed() + QStringLiteral(" >"));
}

void TImport_Immagini::btn_ImportaImmaginiClick()
{
    const QString folder = Ed_Cartella->folder();
    // An empty folder stops the run with a warning before any wait cursor is set.
    if (folder.isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Selezionare la cartella da cui importare le immagini."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PictureImport result;
    try {
        result = importPictures(dm_.cnTarsello(), idMand_, folder);
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Each run replaces the whole log with the returned lines, one per line, instead of appending.
    Lst_Log->setPlainText(result.log.join(QLatin1Char('\n')));
}

} // namespace principals
