/*
 * Builds the non-modal first-steps guides. GuideWindow stacks its texts as word-wrapped labels
 * above a bottom row that holds the reminder tick box, which comes from ReminderDialog, and an
 * optional video-guide button. When shown, it pins itself to the top right of its screen, and the
 * button opens the video guide address read from the maker links. The two editions' subclasses
 * differ only in their texts, in whether the button shows and in their object names. Both use the
 * marker returned by guideMarker().
 */
#include "shell/VideoGuidaU.h"

#include "app/DM_TarselloU.h"
#include "shell/MakerLinks.h"

#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

namespace {

// These are the first two steps of both editions' guides. They are written with CR-LF breaks,
// which screenText turns into single newlines before display.
const QString kFirstSteps = QStringLiteral("Dal menù Parametri :\r\n1) Creare Scheda Anagrafica Agente");
const QString kClients = QStringLiteral("2) Creare Elenco Anagrafica Clienti\r\n    Per comodità sono già precaricati\r\n"
                                        "    alcuni clienti fittizi");

// Takes the text by value so replace works on the copy; each CR-LF pair becomes one newline, so no
// carriage return reaches the label.
QString screenText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

const Marker& guideMarker()
{
    // This is a function-local static, built on the first call. Every caller, and so both guides,
    // gets this same object.
    static const Marker marker{QStringLiteral("VGuida.txt"),
                               QStringLiteral("Ok Non visualizzo più la richiesta di vedere la videoguida...")};
    return marker;
}

// Delegates with the shared marker and the common caption; the two subclasses use this form.
GuideWindow::GuideWindow(const QStringList& texts, bool videoButton, app::TDM_Tarsello& dm, QWidget* owner)
    : GuideWindow(guideMarker(), QStringLiteral(" Primi passi .... subito operativi !!!!"), texts, videoButton, dm, owner)
{
}

GuideWindow::GuideWindow(const Marker& marker, const QString& caption, const QStringList& texts, bool videoButton,
                         app::TDM_Tarsello& dm, QWidget* owner)
    : ReminderDialog(marker, dm, owner)
{
    setWindowTitle(caption);
    // Gives a title bar with a close button and no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Non-modal, so the main window stays usable while the guide is open.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    for (const QString& text : texts) {
        auto* label = new QLabel(screenText(text), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CK_Ricordo);
    // The stretch pushes the video button to the right edge, with the tick box on the left.
    bottom->addStretch(1);
    Btn_VideoGuida = new QPushButton(QStringLiteral("Video Guida"), this);
    Btn_VideoGuida->setObjectName(QStringLiteral("Btn_VideoGuida"));
    Btn_VideoGuida->setToolTip(QStringLiteral("Visualizza Video Guida"));
    // The button is always created and connected, only hidden, so Btn_VideoGuida is never null
    // even when videoButton is false.
    Btn_VideoGuida->setVisible(videoButton);
    connect(Btn_VideoGuida, &QPushButton::clicked, this, &GuideWindow::openVideoGuide);
    bottom->addWidget(Btn_VideoGuida);
    layout->addLayout(bottom);
    if (videoButton)
        setOwnButton(Btn_VideoGuida);
    // The width is fixed; the height follows the word-wrapped labels.
    setFixedWidth(420);
}

void GuideWindow::showEvent(QShowEvent* event)
{
    ReminderDialog::showEvent(event);
    // Runs after the base show handling. It places the frame's right edge on the screen's right
    // edge, at the top: a 440-wide frame on a 1920-wide screen lands at x 1480, y 0. It is skipped
    // when no screen is known.
    if (const QScreen* s = screen())
        move(s->geometry().width() - frameGeometry().width(), 0);
}

void GuideWindow::openVideoGuide()
{
    // The maker links are read from the application paths on every click; after the link is
    // opened, accept closes the guide.
    openLink(this, dm_.platform(), MakerLinks::load(dm_.paths()).videoGuideUrl());
    accept();
}

// Agent edition: six texts, with the video button shown.
TVideoGuida::TVideoGuida(app::TDM_Tarsello& dm, QWidget* owner)
    : GuideWindow({QStringLiteral("Ecco una breve guida dei primi passi da compiere per essere subito operativi con "
                                  "Corvalto Rivova di Commercio ....."),
                   kFirstSteps, kClients,
                   QStringLiteral("3) Creare Elenco Ditte e relativi Listini\r\n    Per comodità è già precaricata una\r\n"
                                  "    ditta con alcuni listini"),
                   QStringLiteral(".... e sei pronto per:\r\nGestire Ordini, Fatture e Veline\r\nVisualizzare/stampare "
                                  "statistiche\r\n\r\nImportante: In ogni preview di stampa è possibile scegliere se "
                                  "stampare su carta o inviare via email a uno più destinatari"),
                   QStringLiteral(".... ancora dubbi ?\r\n segui la dettagliata video guida sempre a portata di click ....")},
                  true, dm, owner)
{
    setObjectName(QStringLiteral("VideoGuida"));
}

// Organizer edition: four texts, with the video button hidden.
TVideoGuida_Org::TVideoGuida_Org(app::TDM_Tarsello& dm, QWidget* owner)
    : GuideWindow({QStringLiteral("Ecco una breve guida dei primi passi da compiere per essere subito operativi con "
                                  "Corvalto Organizer ....."),
                   kFirstSteps, kClients,
                   QStringLiteral(".... e sei pronto per:\r\nGestire il tuo giro visite e CRM\r\nGestione Spese Agente")},
                  false, dm, owner)
{
    setObjectName(QStringLiteral("VideoGuida_Org"));
}

} // namespace shell
