/*
 * Shows the code, description and pack quantity of the article picked in the price-list picker and
 * opens its picture, video or technical sheet. The picker's row is copied into article_ at
 * construction. The article's stored data is read again on each press of Visualizza, so the paths
 * opened are those in the database at that moment.
 */
#include "orders/Visualizza_Info_Art_ListiniU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/MasterDataShared.h"
#include "orders/ListinoOrdineU.h"
#include "orders/PickerArticleInfo.h"
#include "platform/ShellOpener.h"

#include <QtCore/QUrl>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace orders {

namespace {

PickerArticle articleOfOwner(QWidget* owner)
{
    // Any owner other than a TListinoOrdine, null included, gives an empty PickerArticle, whose
    // blank code leaves the title empty.
    auto* picker = qobject_cast<TListinoOrdine*>(owner);
    return picker ? picker->currentArticle() : PickerArticle{};
}

// A stored address of the web, or else a file path.
bool isWebAddress(const QString& path)
{
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace

// Reads the article from the owner, then delegates to the constructor that takes the article.
TVisualizza_Info_Art_Listini::TVisualizza_Info_Art_Listini(app::TDM_Tarsello& dm, QWidget* owner)
    : TVisualizza_Info_Art_Listini(dm, articleOfOwner(owner), owner)
{
}

TVisualizza_Info_Art_Listini::TVisualizza_Info_Art_Listini(app::TDM_Tarsello& dm, const PickerArticle& article, QWidget* owner)
    : QDialog(owner), dm_(dm), article_(article)
{
    setObjectName(QStringLiteral("Visualizza_Info_Art_Listini"));
    setWindowTitle(QStringLiteral("Ulteriori Informazioni su Articolo"));
    // CustomizeWindowHint with only the title and close hints leaves the window without minimize
    // and maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    lbl_Info = new QLabel(this);
    lbl_Info->setObjectName(QStringLiteral("lbl_Info"));
    lbl_Info->setWordWrap(true);
    QFont bold = lbl_Info->font();
    bold.setBold(true);
    lbl_Info->setFont(bold);
    layout->addWidget(lbl_Info);
    QtaxConfezione = new QLabel(this);
    QtaxConfezione->setObjectName(QStringLiteral("QtaxConfezione"));
    layout->addWidget(QtaxConfezione);

    RG_Info = new QGroupBox(this);
    RG_Info->setObjectName(QStringLiteral("RG_Info"));
    auto* choices = new QHBoxLayout(RG_Info);
    infoChoice = new QButtonGroup(this);
    const QString items[] = {QStringLiteral("Immagine"), QStringLiteral("Video"), QStringLiteral("Scheda Tecnica")};
    // The button ids 0, 1 and 2 follow the order of items and are read back as ArticleMedia in
    // btn_OKClick.
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(items[i], RG_Info);
        item->setObjectName(QStringLiteral("RG_Info_%1").arg(i));
        infoChoice->addButton(item, i);
        choices->addWidget(item);
    }
    infoChoice->button(0)->setChecked(true);
    layout->addWidget(RG_Info);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_OK = new QPushButton(QStringLiteral("Visualizza"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    // Esci is not auto-default, so Enter in the dialog falls to Visualizza rather than Esci.
    btn_Esci->setAutoDefault(false);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // The code and description come from the picker's row, so they show also for an article deleted
    // since; the pack only for an article still there.
    if (!article_.code.trimmed().isEmpty())
        lbl_Info->setText(articleInfoLine(article_.code, article_.description));
    // A failed lookup leaves the pack label empty. The same lookup runs again in btn_OKClick.
    if (const std::optional<ArticleInfo> info = articleInfo(dm_.cnTarsello(), article_.idMand, article_.code, article_.season))
        QtaxConfezione->setText(packLine(info->qtaConfezione));

    connect(btn_OK, &QPushButton::clicked, this, &TVisualizza_Info_Art_Listini::btn_OKClick);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 180);
}

void TVisualizza_Info_Art_Listini::btn_OKClick()
{
    const std::optional<ArticleInfo> info = articleInfo(dm_.cnTarsello(), article_.idMand, article_.code, article_.season);
    // checkedId is -1 only when no button is checked, and the clamp turns that into 0, the choice
    // checked at start.
    const auto media = ArticleMedia(std::max(0, infoChoice->checkedId()));
    // When no article is found the path is empty. The picture still goes to showLogo with the
    // missing-media text, while video and technical sheet stop at the warning below.
    const QString path = info ? info->path(media) : QString();
    if (media == ArticleMedia::Picture) {
        masterdata::showLogo(dm_, this, path, missingMediaMessage(media));
        return;
    }
    if (path.isEmpty()) {
        dm_.messages().warning(this, missingMediaMessage(media));
        return;
    }
    // Only an existing document that is no program, or a web address, opens.
    platform::ShellOpener& shell = *dm_.platform().shell;
    // A refused open shows the opener's own error text as a warning.
    const platform::ShellResult opened = isWebAddress(path) ? shell.openUrl(QUrl(path)) : shell.openFile(path);
    if (!opened.ok)
        dm_.messages().warning(this, opened.error);
}

} // namespace orders
