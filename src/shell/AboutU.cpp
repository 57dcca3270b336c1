/*
 * Builds the about dialog: the edition's picture beside the program's name and version, two link
 * labels for the site and the support mail, the read-only terms of use, and an OK button that
 * accepts. The link labels carry only the keys "sito" and "mail" as targets. openLinkOf turns the
 * activated key into a real address by loading the maker's links again, so the labels never open
 * anything themselves.
 */
#include "shell/AboutU.h"

#include "app/DM_TarselloU.h"
#include "shell/MakerLinks.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

namespace {

const char* const kDisclaimer =
    "Questo programma e la sua documentazione sono di proprietà dei loro autori e sono protetti dalle leggi sul "
    "diritto d'autore. L'uso è concesso all'utente nei termini della licenza acquistata; non è consentito "
    "copiarlo, modificarlo o distribuirlo senza autorizzazione scritta.\n\n"
    "Il programma è fornito \"così com'è\": l'utente resta responsabile dei dati inseriti, dei documenti emessi "
    "e della loro conservazione, ed è invitato a eseguire regolarmente il backup degli archivi.";

// The href is only a key handed back through linkActivated; with external links off, the label
// opens nothing on its own. The shown text is HTML-escaped, so an address holding < or & reads as
// written.
QLabel* linkLabel(const QString& text, const QString& link, const QString& hint, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(link, text.toHtmlEscaped()), parent);
    label->setToolTip(hint);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(false);
    return label;
}

} // namespace

TAboutBox::TAboutBox(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Informazioni e Disclaimer"));
    const app::EditionDress dress = app::dressFor(dm.edition());
    const MakerLinks links = MakerLinks::load(dm.paths());

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    const QPixmap picture(dm.paths().modelliFile(dress.splashPicture));
    // A missing or unreadable picture leaves the label empty instead of failing. A found picture
    // is fitted inside 160 by 120, keeping its proportions.
    if (!picture.isNull())
        ProgramIcon->setPixmap(picture.scaled(160, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    top->addWidget(ProgramIcon);
    auto* words = new QVBoxLayout;
    sLabelFX1 = new QLabel(this);
    sLabelFX1->setObjectName(QStringLiteral("sLabelFX1"));
    // Every edition but one shares the same word in the title.
    sLabelFX1->setText(QStringLiteral("Corvalto ")
                       + (dm.edition() == app::Edition::Organizer ? QStringLiteral("Organizer") : QStringLiteral("Rivova"))
                       + QStringLiteral(" v. ") + QString::fromUtf8(app::kVersion));
    // Six points larger than the label's own font, and bold.
    QFont big = sLabelFX1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    sLabelFX1->setFont(big);
    // The address is what the user sees; "sito" or "mail" is what openLinkOf receives.
    Lbl_Sito = linkLabel(links.site, QStringLiteral("sito"), QStringLiteral("Vai al sito"), this);
    Lbl_Sito->setObjectName(QStringLiteral("Lbl_Sito"));
    Lbl_Mail = linkLabel(links.supportMail, QStringLiteral("mail"), QStringLiteral("Contatta l'assistenza"), this);
    Lbl_Mail->setObjectName(QStringLiteral("Lbl_Mail"));
    words->addWidget(sLabelFX1);
    words->addWidget(Lbl_Sito);
    words->addWidget(Lbl_Mail);
    words->addStretch(1);
    top->addLayout(words, 1);
    layout->addLayout(top);
    Disclaimer = new QPlainTextEdit(QString::fromUtf8(kDisclaimer), this);
    Disclaimer->setObjectName(QStringLiteral("Disclaimer"));
    Disclaimer->setReadOnly(true);
    layout->addWidget(Disclaimer, 1);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    layout->addWidget(OKButton, 0, Qt::AlignRight);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Both labels share one slot and are told apart by their key.
    connect(Lbl_Sito, &QLabel::linkActivated, this, &TAboutBox::openLinkOf);
    connect(Lbl_Mail, &QLabel::linkActivated, this, &TAboutBox::openLinkOf);
    resize(520, 380);
}

void TAboutBox::openLinkOf(const QString& which)
{
    // The links are loaded again on each click rather than kept from the constructor. Any key
    // other than "sito" opens the support mail, which is built with today's date from the model's
    // clock.
    const MakerLinks links = MakerLinks::load(dm_.paths());
    openLink(this, dm_.platform(),
             which == QLatin1String("sito") ? links.siteUrl() : links.supportMailUrl(dm_.clock().today()));
}

} // namespace shell
