/*
 * Shows the pack-quantity and price texts of the order window's current row and opens the
 * article's picture, video or technical sheet. The constructor looks up the row's article once and
 * keeps it in article_. btn_OKClick uses that stored article, so the media paths are those read
 * when the dialog opened.
 */
#include "orders/Visualizza_Info_ArtU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "db/Dataset.h"
#include "masterdata/MasterDataShared.h"
#include "orders/OrdiniU.h"
#include "orders/RowToolParts.h"
#include "platform/ShellOpener.h"

#include <QtCore/QUrl>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace orders {

TVisualizza_Info_Art::TVisualizza_Info_Art(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("Visualizza_Info_Art"));
    setWindowTitle(QStringLiteral("Ulteriori Informazioni su Articolo"));
    auto* layout = new QVBoxLayout(this);
    const auto label = [this, layout](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromUtf8(name));
        layout->addWidget(l);
        return l;
    };
    lbl_Info = label("lbl_Info");
    QFont bold = lbl_Info->font();
    bold.setBold(true);
    lbl_Info->setFont(bold);
    lbl_Info->setWordWrap(true);
    QtaxConfezione = label("QtaxConfezione");
    PrezzoSV = label("PrezzoSV");
    NettoBott = label("NettoBott");

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("RG_Info"));
    RG_Info = addChoices(box, {QStringLiteral("Immagine"), QStringLiteral("Video"), QStringLiteral("Scheda Tecnica")}, true);
    layout->addWidget(box);

    std::tie(btn_OK, btn_Esci) = addDialogButtons(this, layout, QStringLiteral("Visualizza"), "btn_OK", "btn_Esci");
    connect(btn_OK, &QPushButton::clicked, this, &TVisualizza_Info_Art::btn_OKClick);

    // Opened from anything other than an order window, or on an order with no rows, the labels
    // stay empty and article_ keeps its default value.
    auto* order = qobject_cast<TOrdini*>(owner);
    if (!order || order->RigheOrdine.isEmpty())
        return;
    db::Dataset& row = order->RigheOrdine;
    const auto text = [&row](const char* field) { return row.field(QString::fromUtf8(field)).asString(); };
    // The article is found by the order header's principal together with the row's code and
    // season.
    article_ = rowArticle(dm_.cnTarsello(), order->TestaOrdine.field(QStringLiteral("IdMand")).asInteger(), text("CodArt"), text("Stagione"));
    ArticleInfoRow info;
    info.codArt = text("CodArt");
    info.desArticolo = text("D_Articolo");
    info.qtaxConf = article_.qtaConfezione;
    info.totArt = core::Money::fromDb(row.field(QStringLiteral("TotArt")).value());
    info.qta = row.field(QStringLiteral("Qta")).asDouble();
    // Only an explicit "N" in P_Bool09 turns pieces off, so an empty or missing value counts as
    // pieces.
    const bool inPieces = app::ParametriVex::load(dm_.cnTarsello()).raw(QStringLiteral("P_Bool09")).toString() != QLatin1String("N");
    const ArticleInfoTexts texts = articleInfoTexts(info, inPieces);
    lbl_Info->setText(texts.title);
    QtaxConfezione->setText(texts.packQuantity);
    PrezzoSV->setText(texts.salePrice);
    NettoBott->setText(texts.packNet);
}

void TVisualizza_Info_Art::btn_OKClick()
{
    // checkedId is -1 when no button is checked, and the clamp turns that into id 0.
    const auto kind = ArticleMediaKind(std::max(0, RG_Info->checkedId()));
    const QString path = articleMediaPath(article_, kind);
    // The picture goes to showLogo even with an empty path, along with the missing-media text.
    // Only video and technical sheet are checked for an empty path here.
    if (kind == ArticleMediaKind::Picture) {
        masterdata::showLogo(dm_, this, path, missingMediaMessage(kind));
        return;
    }
    if (path.isEmpty()) {
        dm_.messages().warning(this, missingMediaMessage(kind));
        return;
    }
    // A web link or a document; the opener refuses anything else.
    const QUrl url(path);
    // Only an http or https scheme counts as a web link. Any other path, a bare file name
    // included, goes to openFile.
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    const platform::ShellResult opened = web ? dm_.platform().shell->openUrl(url) : dm_.platform().shell->openFile(path);
    if (!opened.ok)
        dm_.messages().warning(this, opened.error);
}

} // namespace orders
