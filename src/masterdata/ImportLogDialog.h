#pragma once
// What the windows that import exchange files from a folder share: the label "Selezionare la cartella :",
// the folder field with its browser, the log, the progress bar, and the row of buttons with help on
// the left and "Accetta" / "Esci" on the right; the progress of an import shown on the bar while the
// window keeps repainting; the question to retry when another program holds the database.

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace app {
class TDM_Tarsello;
}

namespace masterdata {

class ImportLogDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* Btn_Destinazione;
    QToolButton* Btn_Sfoglia;
    QProgressBar* ProgressBar1;
    QPushButton* btn_Esegui;
    QPushButton* btn_Esci;
    QPushButton* btn_Guida;

protected:
    // One attempt of importing a file, which stops when another program holds the database too long.
    struct ImportAttempt {
        QStringList log;
        QStringList technical;   // the database's own texts of what failed, for error.log
        QString failure;         // what the user is told when not everything was imported; "" otherwise
        bool busy = false;       // stopped because the database was busy
        int nextRecord = 0;      // the record (from 0) it stopped before
    };

    ImportLogDialog(app::TDM_Tarsello& dm, QWidget* owner, const QString& objectName, const QString& title, const QString& logName,
                    int helpContext);

    // The folder of the field for a new run, with the log and the bar cleared; "" after the warning of
    // `check` (the folder or one of its files missing).
    QString folderToImport(const std::function<QString(const QString& folder)>& check);
    // Runs `import` with the wait cursor and the buttons disabled.
    void running(const std::function<void()>& import);
    // The progress of an import on the bar (a total of 0: work going on, size unknown).
    std::function<void(int done, int total)> progressOnBar();
    // The log shown whole: appending line by line holds the window.
    void showLog(const QStringList& log);
    // The database is busy: asks whether to try again (`done` says what was imported); No ends the log
    // with the interruption. True to try again.
    bool askRetry(const QString& done, QStringList& log);
    // Imports the file `fileName` by running `attempt` with the wait cursor until it is not busy or the
    // user gives up retrying (false): its log goes into `log` and on screen, its technical texts into
    // error.log, a failure into an error box. Each retry calls `attempt` again, which goes on from
    // where the last one stopped.
    bool runImport(const QString& fileName, const std::function<ImportAttempt()>& attempt, QStringList& log);

    QPlainTextEdit* log_;
    app::TDM_Tarsello& dm_;
};

} // namespace masterdata
