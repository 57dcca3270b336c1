/*
 * A pop-up print menu for the current order. Each print of the order checks editing and the order
 * number, then opens a report preview; the multi-order prints and "Rapporto Evaso" open other
 * windows through the window registry. setOrder stores the order and enables the size and colour
 * entries only when the order sells sizes. Each preview owns an OrderPrintJob parented to the
 * menu's parent and deleted when the preview is destroyed. openPrintMenu opens the menu and hands
 * it the order and the editing state as the dynamic properties "CodOrd" and "OrdineInModifica".
 */
#include "orders/MenuStampeU.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "orders/OrderDocuments.h"
#include "orders/OrderHeader.h"
#include "orders/OrderMail.h"
#include "reports/ReportPreview.h"
#include "shell/MakerLinks.h"

#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace orders {

namespace {

// The documents of one print with their e-mail steps, alive as long as its preview.
class OrderPrintJob final : public QObject {
public:
    // The job is parented to the menu's parent, not the menu, because preview() closes the menu
    // before the report is shown.
    OrderPrintJob(app::TDM_Tarsello& dm, qint64 codOrd, QWidget* parent)
        : QObject(parent),
          documents(dm.cnTarsello(), shell::MakerLinks::load(dm.paths()).supportContact()),
          mail(documents, dm.messages(), *dm.platform().mail, parent)
    {
        documents.setOrder(codOrd);
    }

    // documents is declared before mail and so is built first, which mail's constructor needs
    // since it is given documents.
    OrderDocuments documents;
    OrderMail mail;
};

} // namespace

// Qt::Popup makes the menu close on a click outside it. setOrder(0) at the end needs reportTGC_
// and multiSizes_ already created, and leaves the size entries disabled until an order is set.
TMenuStampe::TMenuStampe(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner, Qt::Popup), dm_(dm)
{
    setObjectName(QStringLiteral("MenuStampe"));
    setWindowTitle(QStringLiteral("Gestione Stampe"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(entry("StampaOrdinecorrente1", QStringLiteral("Stampa Ordine &corrente"), &TMenuStampe::StampaOrdinecorrente1Click));
    layout->addWidget(entry("S3", QStringLiteral("Stampa Ordine corrente senza Pre&zzi"), &TMenuStampe::S3Click));
    layout->addWidget(entry("StampaOrdineconprovvigioni1", QStringLiteral("Stampa Ordine con &provvigioni"),
                            &TMenuStampe::StampaOrdineconprovvigioni1Click));
    layout->addWidget(entry("StampaOrdinecorrenteimponibile1", QStringLiteral("&Stampa Ordine corrente con Costi Iva esclusa"),
                            &TMenuStampe::StampaOrdinecorrenteimponibile1Click));
    layout->addWidget(entry("StampaOrdinecorrentecostiIvati1", QStringLiteral("Stampa Ordine corrente con Costi &Iva inclusa"),
                            &TMenuStampe::StampaOrdinecorrentecostiIvati1Click));
    reportTGC_ = entry("ReportTGC", QStringLiteral("Stampa Ordine / &Griglia Taglie e Colori"), &TMenuStampe::ReportTGCClick);
    layout->addWidget(reportTGC_);

    // "Stampa Ordini Multipli" opens its sub-menu.
    auto* multi = new QToolButton(this);
    multi->setObjectName(QStringLiteral("StampaOrdiniMultipli"));
    multi->setText(QStringLiteral("Stampa Ordini Multipli"));
    multi->setAutoRaise(true);
    multi->setToolButtonStyle(Qt::ToolButtonTextOnly);
    multi->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // InstantPopup shows the sub-menu on a click, with no separate arrow to press.
    multi->setPopupMode(QToolButton::InstantPopup);
    auto* multiMenu = new QMenu(multi);
    QAction* standard = multiMenu->addAction(QStringLiteral("Stampa in formato standard"));
    standard->setObjectName(QStringLiteral("MultiOrdStnd"));
    connect(standard, &QAction::triggered, this, &TMenuStampe::MultiOrdStndClick);
    QMenu* sizes = multiMenu->addMenu(QStringLiteral("Stampa in formato Taglie/Colori"));
    multiSizes_ = sizes;
    QAction* withVat = sizes->addAction(QStringLiteral("Costi IVA inclusa"));
    withVat->setObjectName(QStringLiteral("MultiTGIVAIncl"));
    connect(withVat, &QAction::triggered, this, &TMenuStampe::MultiTGIVAInclClick);
    QAction* withoutVat = sizes->addAction(QStringLiteral("Costi IVA esclusa"));
    withoutVat->setObjectName(QStringLiteral("MultiTGIVAEscl"));
    connect(withoutVat, &QAction::triggered, this, &TMenuStampe::MultiTGIVAEsclClick);
    multi->setMenu(multiMenu);
    layout->addWidget(multi);

    layout->addWidget(entry("S2", QStringLiteral("Stampa Ordine corrente come OFFERTA per Cliente"), &TMenuStampe::S2Click));
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator);
    layout->addWidget(entry("RapportoEvaso", QStringLiteral("&Rapporto Evaso"), &TMenuStampe::RapportoEvasoClick));
    setOrder(0);
}

// With no order (codOrd 0 or below) there is no query and the size entries stay disabled. Both the
// sub-menu's own action and each of its entries are switched, so none can be triggered.
void TMenuStampe::setOrder(qint64 codOrd)
{
    codOrd_ = codOrd;
    const bool sizes = codOrd > 0 && orderSellsSizes(dm_.cnTarsello(), codOrd);
    reportTGC_->setEnabled(sizes);
    multiSizes_->menuAction()->setEnabled(sizes);
    for (QAction* print : multiSizes_->actions())
        print->setEnabled(sizes);
}

// Every plain entry is a flat text button whose click calls the given member handler on this menu.
QToolButton* TMenuStampe::entry(const char* objectName, const QString& text, void (TMenuStampe::*handler)())
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromUtf8(objectName));
    button->setText(text);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(button, &QToolButton::clicked, this, handler);
    return button;
}

void TMenuStampe::showEvent(QShowEvent* event)
{
    // At the mouse, as a pop-up menu opens, kept inside the screen.
    QPoint at = QCursor::pos();
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        const QSize size = sizeHint();
        // The point is kept so the whole menu stays on screen: with right edge 1919, width 300 and
        // cursor x 1800, x becomes 1619. The max keeps the upper bound at least the lower one when
        // the menu is wider than the screen, as std::clamp requires.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    }
    // With no screen under the cursor, the menu opens at the cursor unchanged.
    move(at);
    QDialog::showEvent(event);
}

bool TMenuStampe::canPrintCurrentOrder(bool checkEditing)
{
    QWidget* owner = parentWidget();
    // Warnings are parented to the menu's parent, since the menu itself is a pop-up.
    if (checkEditing && editing_) {
        dm_.platform().messages->warning(owner, QStringLiteral("Terminare prima le modifiche."));
        return false;
    }
    if (codOrd_ <= 0) {
        dm_.platform().messages->warning(owner, QStringLiteral("Nessun ordine da stampare."));
        return false;
    }
    return true;
}

void TMenuStampe::preview(OrderDocument document, const PrintKind& kind)
{
    // The menu closes first, and lastPreview_ is cleared, so it stays null on any refusal or
    // failure below.
    accept();
    lastPreview_ = nullptr;
    auto* job = new OrderPrintJob(dm_, codOrd_, parentWidget());
    OrderDocuments& documents = job->documents;
    documents.setKind(kind);
    if (document == OrderDocument::TGC2) {
        // A refusal text from building the size and colour grid is shown as an error and no
        // preview opens.
        if (const std::optional<QString> refusal = documents.buildSizeColourGrid()) {
            dm_.platform().messages->error(parentWidget(), *refusal);
            delete job;
            return;
        }
    }
    reports::ReportPreview* shown = reports::showPreview(documents.report(document), dm_.platform(), parentWidget());
    if (!shown) {
        delete job;
        return;
    }
    // On success the job lives as long as the preview and is released once it is destroyed.
    connect(shown, &QObject::destroyed, job, &QObject::deleteLater);
    lastPreview_ = shown;
}

void TMenuStampe::openWindow(const QString& className)
{
    accept();
    // The menu closes, then the named window opens with the menu's parent as its owner.
    dm_.windows().open(className, parentWidget(), dm_);
}

void TMenuStampe::StampaOrdinecorrente1Click()
{
    if (canPrintCurrentOrder(true))
        preview(OrderDocument::Ordini, PrintKind::order());
}

void TMenuStampe::S3Click()
{
    if (canPrintCurrentOrder(true))
        preview(OrderDocument::Ordini, PrintKind::orderWithoutPrices());
}

void TMenuStampe::StampaOrdineconprovvigioni1Click()
{
    if (canPrintCurrentOrder(true))
        preview(OrderDocument::Provv, PrintKind::order());
}

void TMenuStampe::StampaOrdinecorrenteimponibile1Click()
{
    if (canPrintCurrentOrder(true))
        preview(OrderDocument::Ordini, PrintKind::orderExcludingVat());
}

void TMenuStampe::StampaOrdinecorrentecostiIvati1Click()
{
    if (canPrintCurrentOrder(true))
        preview(OrderDocument::Ivato, PrintKind::order());
}

void TMenuStampe::ReportTGCClick()
{
    // The matrix is built from the saved rows: no check of an edit in progress.
    if (canPrintCurrentOrder(false))
        preview(OrderDocument::TGC2, PrintKind::order());
}

void TMenuStampe::MultiOrdStndClick()
{
    openWindow(QStringLiteral("TStampaOrdMultiStnd"));
}

void TMenuStampe::MultiTGIVAInclClick()
{
    openWindow(QStringLiteral("TStampaOrdMultiTGCol"));
}

void TMenuStampe::MultiTGIVAEsclClick()
{
    openWindow(QStringLiteral("TStampaOrdMultiTGCol2"));
}

void TMenuStampe::S2Click()
{
    if (canPrintCurrentOrder(true))
        preview(OrderDocument::Ordini, PrintKind::offerToClient());
}

void TMenuStampe::RapportoEvasoClick()
{
    openWindow(QStringLiteral("TRapp_Evaso"));
}

void openPrintMenu(app::TDM_Tarsello& dm, QWidget* owner, qint64 codOrd, bool editing)
{
    // The callback sets CodOrd and OrdineInModifica as properties on the dialog the registry opens
    // under "MenuStampe".
    dm.windows().open(QStringLiteral("MenuStampe"), owner, dm, app::Placement::Default, [codOrd, editing](QDialog& menu) {
        menu.setProperty("CodOrd", codOrd);
        menu.setProperty("OrdineInModifica", editing);
    });
}

} // namespace orders
