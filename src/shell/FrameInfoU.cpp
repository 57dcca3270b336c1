#include "shell/FrameInfoU.h"

#include "app/DM_TarselloU.h"
#include "shell/MakerLinks.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

TFrameInfo::TFrameInfo(app::TDM_Tarsello& dm, QWidget* parent) : ButtonFrame(QStringLiteral("FrameInfo"), dm, parent)
{
    addWindowButton({"B_Ordini", "Informazioni", "TAboutBox", app::Placement::Default, QStyle::SP_MessageBoxInformation});
    addActionButton("Btn_Guida", QStringLiteral("Guida Corvalto"), QStyle::SP_DialogHelpButton,
                    [this] { dm_.platform().help->showContext(this, kHelpContext); });
    const MakerLinks links = MakerLinks::load(dm.paths());
    Image1 = addLink("Image1", QStringLiteral("Sito :"), links.site, QStyle::SP_DriveNetIcon);
    Image2 = addLink("Image2", QStringLiteral("mail :"), QStringLiteral("Richiedi assistenza o informazioni"),
                     QStyle::SP_DialogSaveButton);
    connect(Image1, &QToolButton::clicked, this,
            [this] { openLink(this, dm_.platform(), MakerLinks::load(dm_.paths()).siteUrl()); });
    connect(Image2, &QToolButton::clicked, this, [this] {
        openLink(this, dm_.platform(), MakerLinks::load(dm_.paths()).supportMailUrl(dm_.clock().today()));
    });
}

QToolButton* TFrameInfo::addLink(const char* name, const QString& label, const QString& hint, QStyle::StandardPixmap picture)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, row));
    auto* link = new QToolButton(row);
    link->setObjectName(QString::fromUtf8(name));
    link->setIcon(style()->standardIcon(picture));
    link->setIconSize(QSize(32, 32));
    link->setAutoRaise(true);
    link->setToolTip(hint);
    link->setCursor(Qt::PointingHandCursor);
    layout->addWidget(link);
    layout->addStretch(1);
    auto* column = qobject_cast<QVBoxLayout*>(this->layout());
    column->insertWidget(column->count() - 1, row);
    return link;
}

} // namespace shell
