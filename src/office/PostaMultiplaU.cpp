/*
 * The mass mail dialog. Its constructor builds the form, fills the sender from the mail settings,
 * lists the blind copies, and wires the buttons and the job's signals. inviaMail gathers the form
 * into a MassMailInput, stops on massMailRefusal or a missing password, and starts the
 * MassMailJob. showProgress and sent update the progress bar and status box from the job's
 * signals, while sending_ tells them whether a send is under way; done cancels and waits for a
 * running send before the dialog closes.
 */
#include "office/PostaMultiplaU.h"

#include "app/DM_TarselloU.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace office {

namespace {

// Asks for the mail account's password when the keyring holds none; the text is never shown.
class MailPasswordDialog : public QDialog {
public:
    MailPasswordDialog(const QString& user, const QString& host, QWidget* owner) : QDialog(owner)
    {
        setObjectName(QStringLiteral("MailPassword"));
        setWindowTitle(QStringLiteral("Password della posta"));
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(QStringLiteral("Il portachiavi non contiene la password della posta.\n"
                                               "Indicare la password dell'utente \"%1\" sul server %2:")
                                    .arg(user, host),
                                this);
        text->setWordWrap(true);
        layout->addWidget(text);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txt_Password"));
        edit->setEchoMode(QLineEdit::Password);
        layout->addWidget(edit);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    // password() reads it after the dialog has closed; the dialog owns it like its other widgets.
    QLineEdit* edit;
};

// Creates a line edit with the given object name, parented so that Qt deletes it with the dialog.
QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    return edit;
}

QPlainTextEdit* readOnlyMemo(const char* name, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromUtf8(name));
    memo->setReadOnly(true);
    return memo;
}

} // namespace

TPostaMultipla::TPostaMultipla(app::TDM_Tarsello& dm, QStringList blindCopies, QWidget* owner)
    : QDialog(owner), dm_(dm), blindCopies_(std::move(blindCopies))
{
    setObjectName(QStringLiteral("PostaMultipla"));
    setWindowTitle(QStringLiteral("Gestione Messaggio"));

    // The form and the button row get their parent only at the end, when they are added to the
    // dialog's layout.
    auto* form = new QFormLayout;
    txt_Da = lineEdit("txt_Da", this);
    txt_Da_Mail = lineEdit("txt_Da_Mail", this);
    Mail_Principale = lineEdit("Mail_Principale", this);
    Mail_Principale->setToolTip(QStringLiteral("primo destinatario, si può mettere la propria email per controllare che l'invio "
                                               "sia stato eseguito effettivamente"));
    memo_Elenco_Mail = readOnlyMemo("memo_Elenco_Mail", this);
    memo_Elenco_Mail->setMaximumHeight(110);
    txt_Oggetto = lineEdit("txt_Oggetto", this);
    txt_Messaggio = new QTextEdit(this);
    txt_Messaggio->setObjectName(QStringLiteral("txt_Messaggio"));
    txt_Allegato = lineEdit("txt_Allegato", this);
    btn_Allegato = new QToolButton(this);
    btn_Allegato->setObjectName(QStringLiteral("btn_Allegato"));
    btn_Allegato->setText(QStringLiteral("..."));
    btn_Allegato->setToolTip(QStringLiteral("Seleziona Allegato"));
    auto* attachment = new QHBoxLayout;
    attachment->addWidget(txt_Allegato, 1);
    attachment->addWidget(btn_Allegato);
    memo_Stato = readOnlyMemo("memo_Stato", this);
    memo_Stato->setMaximumHeight(110);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    form->addRow(QStringLiteral("Da (mitt.) :"), txt_Da);
    form->addRow(QStringLiteral("Da (email) :"), txt_Da_Mail);
    form->addRow(QStringLiteral("A :"), Mail_Principale);
    form->addRow(QStringLiteral("CCn :"), memo_Elenco_Mail);
    form->addRow(QStringLiteral("Oggetto :"), txt_Oggetto);
    form->addRow(QStringLiteral("Messaggio :"), txt_Messaggio);
    form->addRow(QStringLiteral("Allegato :"), attachment);
    form->addRow(QStringLiteral("Stato :"), memo_Stato);
    form->addRow(QString(), ProgressBar);

    btn_InviaMail = new QPushButton(QStringLiteral("Invia Mail"), this);
    btn_InviaMail->setObjectName(QStringLiteral("btn_InviaMail"));
    btn_Annulla = new QPushButton(QStringLiteral("Annulla invio"), this);
    btn_Annulla->setObjectName(QStringLiteral("btn_Annulla"));
    // Cancel stays disabled until a send starts.
    btn_Annulla->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_InviaMail);
    buttons->addWidget(btn_Annulla);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);

    connect(btn_InviaMail, &QPushButton::clicked, this, &TPostaMultipla::inviaMail);
    connect(btn_Annulla, &QPushButton::clicked, this, [this] {
        // The button is disabled at once; the form comes back only when the job's finished signal
        // reaches sent.
        job_.cancel();
        btn_Annulla->setEnabled(false);
    });
    connect(btn_Allegato, &QToolButton::clicked, this, &TPostaMultipla::scegliAllegato);
    connect(&job_, &MassMailJob::progress, this, &TPostaMultipla::showProgress);
    connect(&job_, &MassMailJob::finished, this, &TPostaMultipla::sent);

    // The sender fields start from the settings but stay editable; whatever they hold at send time
    // is what goes out.
    const MailAccount account = readMailAccount(dm.cnTarsello());
    txt_Da->setText(account.senderName);
    txt_Da_Mail->setText(account.senderAddress);
    // The blind copies show one per line, read-only, and stay fixed for the dialog's life.
    memo_Elenco_Mail->setPlainText(blindCopies_.join(QLatin1Char('\n')));
    resize(720, 640);
}

TPostaMultipla::~TPostaMultipla() = default;

void TPostaMultipla::scegliAllegato()
{
    const QString path = dm_.platform().fileDialogs->openFile(this, QStringLiteral("Seleziona Allegato"), QString(),
                                                              QStringLiteral("Tutti i file (*)"));
    // A cancelled file dialog returns an empty path and leaves the field as it was.
    if (!path.isEmpty())
        txt_Allegato->setText(path);
}

std::optional<QString> TPostaMultipla::password(const MailAccount& account)
{
    if (platform::SecretStore* secrets = dm_.platform().secrets) {
        // An empty stored password counts as none.
        if (const std::optional<QString> stored = secrets->read(platform::mailPasswordKey()); stored && !stored->isEmpty())
            return stored;
    }
    // A password typed earlier is reused for the rest of the dialog's life. In this code it is
    // never written to the keyring.
    if (!askedPassword_.isEmpty())
        return askedPassword_;
    MailPasswordDialog dialog(account.user, account.host, this);
    // Cancelling, or confirming an empty field, yields nullopt and keeps nothing, so the next send
    // asks again.
    if (dm_.platform().windows->showModal(dialog) != QDialog::Accepted || dialog.edit->text().isEmpty())
        return std::nullopt;
    askedPassword_ = dialog.edit->text();
    return askedPassword_;
}

void TPostaMultipla::inviaMail()
{
    // A click during a send does nothing; the button is disabled then anyway.
    if (job_.isRunning())
        return;
    memo_Stato->setPlainText(QStringLiteral("Preparazione invio mail......"));
    showStage(0, QStringLiteral("%p%"));

    // The settings are taken afresh at every send.
    const MailAccount account = readMailAccount(dm_.cnTarsello());
    MassMailInput input;
    input.senderName = txt_Da->text();
    input.senderAddress = txt_Da_Mail->text();
    input.to = Mail_Principale->text();
    input.bcc = blindCopies_;
    input.subject = txt_Oggetto->text();
    input.body = txt_Messaggio->toPlainText();
    input.attachment = txt_Allegato->text();
    const auto refuse = [this](const QString& refusal) {
        memo_Stato->setPlainText(QStringLiteral("ERRORE: ") + refusal);
        showStage(0, QStringLiteral("Mail non inviata"));
    };
    if (const QString refusal = massMailRefusal(account, input); !refusal.isEmpty()) {
        refuse(refusal);
        return;
    }
    platform::SmtpServer server{account.host, account.port, account.user, {}};
    // Without a user name the server gets no password, and the keyring is not read.
    if (!account.user.isEmpty()) {
        const std::optional<QString> secret = password(account);
        if (!secret) {
            refuse(QStringLiteral("password della posta non indicata, la mail non è stata inviata."));
            return;
        }
        server.password = *secret;
    }

    btn_InviaMail->setEnabled(false);
    btn_Annulla->setEnabled(true);
    // Set before start, so the progress signals of this send are shown.
    sending_ = true;
    // The message is rebuilt from the same input the refusal checked.
    job_.start(*dm_.platform().smtp, server, massMailMessage(input));
}

void TPostaMultipla::showStage(int percent, const QString& format)
{
    ProgressBar->setValue(percent);
    ProgressBar->setFormat(format);
}

// Appends the percent to the stage text: a stage "X" at 40 shows as "X 40%" once Qt fills in %p%.
void TPostaMultipla::showProgress(int percent, const QString& stage)
{
    // A stage that arrives after the send has ended says nothing any more.
    if (sending_)
        showStage(percent, stage + QStringLiteral(" %p%"));
}

void TPostaMultipla::sent(const platform::SmtpResult& result)
{
    // Cleared first, so any progress still queued behind the result is ignored.
    sending_ = false;
    btn_InviaMail->setEnabled(true);
    btn_Annulla->setEnabled(false);
    const QStringList outcome = massMailOutcome(result);
    if (result.ok) {
        showStage(100, QStringLiteral("Mail inviata %p%"));
        // On success the outcome lines go below the status text already there.
        for (const QString& line : outcome)
            memo_Stato->appendPlainText(line);
        return;
    }
    showStage(0, result.cancelled ? QStringLiteral("Invio annullato") : QStringLiteral("Invio non riuscito"));
    // On failure or cancel the outcome goes above the earlier status text, so it is read first.
    memo_Stato->setPlainText(outcome.join(QLatin1Char('\n')) + QLatin1Char('\n') + memo_Stato->toPlainText());
    // The technical detail, when there is any, goes to the error log under "Smtp" rather than to
    // the status box.
    if (!result.detail.isEmpty())
        dm_.errorLog().append(QStringLiteral("Smtp"), result.detail);
}

void TPostaMultipla::done(int result)
{
    // Waiting here means the worker has ended before the dialog and its job are destroyed.
    if (job_.isRunning()) {
        job_.cancel();
        job_.wait();
    }
    QDialog::done(result);
}

} // namespace office
