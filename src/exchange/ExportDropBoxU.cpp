/*
 * Builds the DropBox export dialog and runs the export on a click. The click first checks for the
 * DropBox marker, then disables both buttons and sets a wait cursor. exportTables then opens the
 * companion SQLite file and hands writeCompanionTables its events: lines go to the memo through
 * say, and row counts drive the bar. An error from opening or writing is described, written to the
 * memo and shown in a box, and it ends the run. Both buttons come back once exportTables returns.
 */
#include "exchange/ExportDropBoxU.h"

#include "app/DM_TarselloU.h"
#include "db/Database.h"
#include "exchange/CompanionExport.h"
#include "platform/Messages.h"
#include "widgets/Icons.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace exchange {

namespace {

// Each archive box is created checked and disabled, so the user cannot untick it.
QCheckBox* shownArchive(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    box->setEnabled(false);
    return box;
}

QPushButton* rowButton(QWidget* parent, const char* name, const QString& caption, widgets::Icon picture)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    widgets::setIcon(button, picture);
    return button;
}

} // namespace

TExportDropBox::TExportDropBox(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("ExportDropBox"));
    setWindowTitle(QStringLiteral("Selezione Archivi da Esportare su DropBox"));
    auto* layout = new QVBoxLayout(this);

    auto* archives = new QHBoxLayout;
    ck_Clienti = shownArchive(this, "ck_Clienti", QStringLiteral("Clienti"));
    ck_Ditte = shownArchive(this, "ck_Ditte", QStringLiteral("Ditte"));
    ck_Listini = shownArchive(this, "ck_Listini", QStringLiteral("Listini"));
    archives->addWidget(ck_Clienti);
    archives->addWidget(ck_Ditte);
    archives->addWidget(ck_Listini);
    archives->addStretch(1);
    layout->addLayout(archives);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(Memo1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Esporto = rowButton(this, "btn_Esporto", QStringLiteral("Esporto"), widgets::Icon::Send);
    btn_Esporto->setToolTip(QStringLiteral("Avvio Esportazione Archivi su DropBox"));
    btn_Esci = rowButton(this, "btn_Esci", QStringLiteral("Esci"), widgets::Icon::Exit);
    buttons->addWidget(btn_Esporto);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);

    connect(btn_Esporto, &QPushButton::clicked, this, &TExportDropBox::btn_EsportoClick);
    connect(btn_Esci, &QPushButton::clicked, this, &TExportDropBox::reject);
    resize(560, 400);
}

void TExportDropBox::say(const QString& line)
{
    // The line breaks of a message ("\r\n") as the memo's own.
    Memo1->appendPlainText(QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Repainting here, with user input excluded, lets each line appear while the export keeps
    // control. Clicks are not processed meanwhile, so the run cannot be restarted or the dialog
    // closed halfway.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TExportDropBox::btn_EsportoClick()
{
    Memo1->clear();
    // The range is reset because the rows callback of a previous run left it at the last table's
    // total.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    say(QStringLiteral("Ricerca Servizio DropBox attendere ...."));
    // The check runs before the buttons are disabled, so when DropBox is missing the dialog stays
    // usable and the memo keeps only the search line.
    if (!dropBoxPresent(dm_.paths(), QDir::homePath())) {
        dm_.messages().warning(this, QStringLiteral("Impossibile effettuare l'esportazione. \r\nIl servizio DropBox non è presente."));
        return;
    }
    say(QStringLiteral("Servizio DropBox presente...."));
    btn_Esporto->setEnabled(false);
    btn_Esci->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    exportTables();
    QApplication::restoreOverrideCursor();
    btn_Esporto->setEnabled(true);
    btn_Esci->setEnabled(true);
}

void TExportDropBox::exportTables()
{
    // The path is resolved through the application paths, not inside the DropBox folder that was
    // just checked.
    const QString file = dm_.paths().file(kCompanionFile);
    std::unique_ptr<db::Database> target;
    try {
        target = openCompanionFile(file);
    } catch (const std::exception& e) {
        const QString text = dm_.messages().describe(e, QStringLiteral("Connessione non riuscita"), file);
        say(QStringLiteral("Errore : ") + text);
        dm_.messages().error(this, text);
        return;
    }
    say(QStringLiteral("Connesso al Database !!!!"));
    CompanionExportEvents events;
    events.line = [this](const QString& line) { say(line); };
    events.rows = [this](int done, int total) {
        // A total of 0 (an empty table) becomes a range of 0..1. This keeps the bar determinate,
        // since a 0..0 range turns it into a busy indicator.
        ProgressBar1->setRange(0, std::max(total, 1));
        ProgressBar1->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        writeCompanionTables(dm_.cnTarsello(), *target, events);
    } catch (const std::exception& e) {
        const QString text = dm_.messages().describe(
            e, QStringLiteral("Esportazione non riuscita: l'archivio in corso è rimasto com'era, quelli già esportati restano."), file);
        say(QStringLiteral("Errore : ") + text);
        dm_.messages().error(this, text);
        return;
    }
    // The connection is released before the success line is shown. On the error paths it is
    // released when the function returns.
    target.reset();
    say(QStringLiteral("Operazione terminata con successo"));
}

} // namespace exchange
