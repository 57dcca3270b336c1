#pragma once
// "Gestione Messaggio": one mail (subject, text, at most one attachment) to the clients chosen in the
// labels window, all in blind copy ("CCn :", fixed when the window opens), and to the address typed in
// "A :". The server and the account are those of the settings ("Configura mail"), read afresh at every
// send; the password comes from the keyring and is asked for when the keyring has none (kept then
// only while the window is open). The mail goes on a thread of its own: the window shows the progress,
// "Annulla invio" stops it, and "Stato :" ends with the outcome of the last send, recipient by
// recipient. The same mail can be sent again.

#include "office/MassMail.h"

#include <QtWidgets/QDialog>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace app {
class TDM_Tarsello;
}

namespace office {

class TPostaMultipla : public QDialog {
    Q_OBJECT
public:
    TPostaMultipla(app::TDM_Tarsello& dm, QStringList blindCopies, QWidget* owner = nullptr);
    ~TPostaMultipla() override;

    QLineEdit* txt_Da;
    QLineEdit* txt_Da_Mail;
    QLineEdit* Mail_Principale;
    QPlainTextEdit* memo_Elenco_Mail;
    QLineEdit* txt_Oggetto;
    QTextEdit* txt_Messaggio;
    QLineEdit* txt_Allegato;
    QToolButton* btn_Allegato;
    QPlainTextEdit* memo_Stato;
    QProgressBar* ProgressBar;
    QPushButton* btn_InviaMail;
    QPushButton* btn_Annulla;

    // The blind copies as the window holds them: addresses joined by "," without blanks.
    QString blindCopyText() const { return blindCopies_.join(QLatin1Char(',')); }
    bool isSending() const { return job_.isRunning(); }

    void inviaMail();
    void scegliAllegato();
    // A send still running is stopped; the window may always close.
    void done(int result) override;

private:
    // The password of the account: the keyring's, else the one asked for; nullopt when the user gave none.
    std::optional<QString> password(const MailAccount& account);
    void showProgress(int percent, const QString& stage);
    // The progress line: `format` as QProgressBar takes it ("%p%" for the percent).
    void showStage(int percent, const QString& format);
    void sent(const platform::SmtpResult& result);

    app::TDM_Tarsello& dm_;
    QStringList blindCopies_;
    QString askedPassword_;
    MassMailJob job_;
    bool sending_ = false;
};

} // namespace office
