/*
 * Builds the information frame: a window button for the about box, a guide button, and two rows
 * that each pair a label with a link button.
 */
#include "shell/FrameInfoU.h"

#include "app/DM_TarselloU.h"
#include "shell/MakerLinks.h"
#include "widgets/Icons.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

TFrameInfo::TFrameInfo(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameInfo"), dm, parent)
{
    addWindowButton({"B_Ordini", "Informazioni", "TAboutBox", app::Placement::Default, widgets::Icon::Info});
    // The guide opens at help context kHelpContext (100) through the platform's help service.
    addActionButton("Btn_Guida", QStringLiteral("Guida Corvalto"), widgets::Icon::Help,
                    [this] { dm_.platform().help->showContext(this, kHelpContext); });
    // These links feed only the site tooltip. The click handlers load the links again, so a click
    // uses whatever is stored at that moment.
    const MakerLinks links = MakerLinks::load(dm.paths());
    Image1 = addLink("Image1", QStringLiteral("Sito :"), links.site, widgets::Icon::Web);
    Image2 = addLink("Image2", QStringLiteral("mail :"), QStringLiteral("Richiedi assistenza o informazioni"), widgets::Icon::Mail);
    connect(Image1, &QToolButton::clicked, this,
            [this] { openLink(this, dm_.platform(), MakerLinks::load(dm_.paths()).siteUrl()); });
    connect(Image2, &QToolButton::clicked, this, [this] {
        // The support mail address is built with today's date from the data module's clock.
        openLink(this, dm_.platform(), MakerLinks::load(dm_.paths()).supportMailUrl(dm_.clock().today()));
    });
}

QToolButton* TFrameInfo::addLink(const char* name, const QString& label, const QString& hint, widgets::Icon picture)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, row));
    auto* link = new QToolButton(row);
    link->setObjectName(QString::fromUtf8(name));
    widgets::setIcon(link, picture);
    link->setAutoRaise(true);
    link->setToolTip(hint);
    link->setCursor(Qt::PointingHandCursor);
    layout->addWidget(link);
    layout->addStretch(1);
    // Each row goes in just before the last item of the frame's vertical layout, so that item
    // stays at the end.
    auto* column = qobject_cast<QVBoxLayout*>(this->layout());
    column->insertWidget(column->count() - 1, row);
    return link;
}

} // namespace shell
