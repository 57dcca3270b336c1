/*
 * Defines the six reminders as static data built on first use. It turns a reminder into a dialog
 * of picture-and-text rows with the "don't remind" box and OK, and shows it unless its marker file
 * exists. remindOnActivation attaches a helper to a window that calls the reminder callback on
 * each activation. The helper also watches which window takes the focus away, so coming back from
 * a message box, the help, a reminder, or one of the window's own child windows does not remind
 * again.
 */
#include "shell/Promemoria.h"

#include "app/DM_TarselloU.h"
#include "platform/HelpWindow.h"
#include "widgets/Icons.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace shell {

namespace reminders {

namespace {

const QString kCreate = QStringLiteral("premere il bottone Crea Nuovo");
const QString kConfirm = QStringLiteral("al termine confermare premendo\r\nil bottone Conferma ");

// Builds the two-line shape shared by the master-data windows. The first line plus the Crea Nuovo
// instruction goes beside its picture, the confirm line goes beside the Conferma picture, and file
// and line become the marker.
Reminder masterData(const char* className, const char* caption, const char* first, const char* file, const char* line)
{
    return {QString::fromUtf8(className), QString::fromUtf8(caption),
            {{QString::fromUtf8(first) + QStringLiteral("\r\n") + kCreate, ReminderPicture::CreaNuovo},
             {kConfirm, ReminderPicture::Conferma}},
            {QString::fromUtf8(file), QString::fromUtf8(line)}};
}

} // namespace

const Reminder& anagAgente()
{
    // The function-local static is built once, on the first call, and the reference returned stays
    // valid for the rest of the run.
    static const Reminder reminder = masterData("TPromemoriaAnagAge", "Compilazione Anagrafica Agente",
                                                "Per creare un nuovo Agente", "PromAnagAge.txt",
                                                "Ok Non visualizzo più la richiesta di aiuto compilazione Agente ...");
    return reminder;
}

const Reminder& anagClienti()
{
    static const Reminder reminder = masterData("TPromemoriaAnagCli", "Compilazione Anagrafica Clienti",
                                                "Per creare un nuovo Cliente", "PromAnagCli.txt",
                                                "Ok Non visualizzo più la richiesta di aiuto compilazione cliente ...");
    return reminder;
}

const Reminder& anagDitta()
{
    static const Reminder reminder = masterData("TPromemoriaAnagDitta", "Compilazione Anagrafica Ditta",
                                                "Per creare una nuova Ditta", "PromAnagDitta.txt",
                                                "Ok Non visualizzo più la richiesta di aiuto compilazione Ditta ...");
    return reminder;
}

const Reminder& tabListino()
{
    // A single line with no picture, unlike the master-data reminders.
    static const Reminder reminder{
        QStringLiteral("TPromemoriaTabListino"),
        QStringLiteral(".... inserimento Articoli in Listino"),
        {{QStringLiteral(".... a questo punto inserire uno\r\no più articoli nel Listino Articoli")}},
        {QStringLiteral("PromTabListino.txt"), QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione Listino ...")}};
    return reminder;
}

const Reminder& testaOrdine()
{
    // The middle line has no picture, so its row shows text only.
    static const Reminder reminder{
        QStringLiteral("TPromemoriaTestaOrdine"),
        QStringLiteral("Compilazione Ordine"),
        {{QStringLiteral("Per creare un nuovo Ordine\r\n") + kCreate, ReminderPicture::CreaNuovo},
         {QStringLiteral("quindi, dopo aver selezionato\r\nla Ditta premere il bottone\r\nper generare in automatico\r\n"
                         "il numero progressivo dell'ordine")},
         {kConfirm, ReminderPicture::Conferma}},
        {QStringLiteral("PromTestaOrdine.txt"), QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione ordine...")}};
    return reminder;
}

const Reminder& ordine()
{
    static const Reminder reminder{
        QStringLiteral("TPromemoriaOrdine"),
        QStringLiteral("Compilazione Ordine"),
        {{QStringLiteral("Per inserire o aggiungere nuovi articoli\r\nnell'ordine premere il bottone Listino")}},
        {QStringLiteral("PromOrdine.txt"), QStringLiteral("Ok Non visualizzo più la richiesta di aiuto compilazione ordine...")}};
    return reminder;
}

} // namespace reminders

widgets::Icon pictureOf(ReminderPicture picture)
{
    switch (picture) {
    // Calcolo maps to the refresh picture, while Conferma and None fall through to the save
    // picture. TPromemoria never asks for None, because it skips lines without a picture.
    case ReminderPicture::CreaNuovo: return widgets::Icon::New;
    case ReminderPicture::Calcolo: return widgets::Icon::Refresh;
    case ReminderPicture::Conferma:
    case ReminderPicture::None: break;
    }
    return widgets::Icon::Save;
}

TPromemoria::TPromemoria(const Reminder& reminder, app::TDM_Tarsello& dm, QWidget* owner)
    : ReminderDialog(reminder.marker, dm, owner)
{
    // The class name without its first character becomes the object name, e.g. TPromemoriaAnagAge
    // gives PromemoriaAnagAge.
    setObjectName(reminder.className.mid(1));
    setWindowTitle(reminder.caption);
    auto* layout = new QGridLayout(this);
    int row = 0;
    for (const ReminderLine& line : reminder.lines) {
        if (line.picture != ReminderPicture::None) {
            auto* picture = new QLabel(this);
            picture->setPixmap(widgets::icon(pictureOf(line.picture)).pixmap(32, 32));
            layout->addWidget(picture, row, 0);
        }
        // The texts' \r\n line breaks become plain newlines for the label.
        auto* text = new QLabel(QString(line.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
        layout->addWidget(text, row, 1);
        ++row;
    }
    // The base class's check box goes below the last text line, in the text column, with OK one
    // row further down, aligned right.
    layout->addWidget(CK_Ricordo, row, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, row + 1, 1, Qt::AlignRight);
    setOwnButton(ok);
}

bool showReminder(const Reminder& reminder, app::TDM_Tarsello& dm, QWidget* owner)
{
    // An existing marker, the file written when the box was ticked, means nothing is shown, and
    // the false return tells the caller so.
    if (dm.paths().markerExists(reminder.marker.file))
        return false;
    // The dialog lives on the stack, so showModal must not return before it closes.
    TPromemoria window(reminder, dm, owner);
    dm.platform().windows->showModal(window);
    return true;
}

namespace {

// What only interrupts `window`: a message box, the help window, a reminder, or a window or dialog that
// `window` itself opened (its previews, pickers, viewers and their own dialogs); the user comes back to
// `window` from those without having left it.
bool interrupts(const QWidget* top, const QWidget* window)
{
    // Any message box, help window or reminder counts as an interruption, whoever owns it.
    if (qobject_cast<const QMessageBox*>(top) || qobject_cast<const platform::HelpWindow*>(top) ||
        qobject_cast<const ReminderDialog*>(top))
        return true;
    // Otherwise the parent chain is walked: a window owned by `window`, directly or through other
    // widgets, counts as an interruption.
    for (const QWidget* w = top->parentWidget(); w; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

class ActivationReminder : public QObject {
public:
    ActivationReminder(QWidget* window, std::function<bool()> remind)
        : QObject(window), window_(window), remind_(std::move(remind))
    {
        window->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationReminder::focusMoved);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // When the return follows an interruption, or the reminder just shown, both flags are
        // cleared and nothing is shown. Otherwise remind runs, and its answer sets returning_, so
        // the activation that follows the reminder's own closing is skipped.
        if (event->type() == QEvent::WindowActivate) {
            // Back from its own reminder, a message box or the help only: not a return to the window.
            if (returning_ || interrupted_)
                returning_ = interrupted_ = false;
            else
                returning_ = remind_();
        }
        // The event is never consumed, so the window still receives its activation.
        return QObject::eventFilter(watched, event);
    }

private:
    // Remembers what the window left for: the last window that took the focus from it decides.
    void focusMoved(QWindow* focus)
    {
        // Focus moving to nothing, or back to the window itself, keeps the previous verdict.
        if (!focus || focus == window_->windowHandle())
            return;
        // The top-level widget that owns the newly focused window decides. A focus window with no
        // such widget leaves the flag as it was.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == focus) {
                interrupted_ = interrupts(top, window_);
                return;
            }
        }
    }

    QWidget* window_;
    std::function<bool()> remind_;
    bool returning_ = false;
    bool interrupted_ = false;
};

} // namespace

void remindOnActivation(QWidget* window, std::function<bool()> remind)
{
    // The helper is owned by the window, so this bare new does not leak.
    new ActivationReminder(window, std::move(remind));
}

} // namespace shell
