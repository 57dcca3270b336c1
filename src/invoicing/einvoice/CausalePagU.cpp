/*
 * Builds the dialog of the choices made before an electronic invoice is written. A fixed table of
 * payment modes fills the combo. The constructor lays out three tabs (payment reason,
 * intermediary, payment mode) with the reason tab hidden. setCausaleVisible decides whether the
 * reason is asked for, and okClick then closes only once a shown reason is filled in. choices()
 * reads the three controls afterwards and returns an empty reason whenever that tab stayed hidden.
 */
#include "invoicing/einvoice/CausalePagU.h"

#include "app/DM_TarselloU.h"
#include "platform/Messages.h"
#include "widgets/FormGrid.h"
#include "widgets/Tabs.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace invoicing {

// Built on the first call and shared afterwards. Each pair is the caption shown and the code
// stored as the item data, so the combo follows this order.
const QList<std::pair<QString, QString>>& paymentModes()
{
    static const QList<std::pair<QString, QString>> modes = {
        {QStringLiteral("contanti"), QStringLiteral("MP01")},
        {QStringLiteral("assegno"), QStringLiteral("MP02")},
        {QStringLiteral("assegno circolare"), QStringLiteral("MP03")},
        {QStringLiteral("contanti presso Tesoreria"), QStringLiteral("MP04")},
        {QStringLiteral("bonifico"), QStringLiteral("MP05")},
        {QStringLiteral("vaglia cambiario"), QStringLiteral("MP06")},
        {QStringLiteral("bollettino bancario"), QStringLiteral("MP07")},
        {QStringLiteral("carta di pagamento"), QStringLiteral("MP08")},
        {QStringLiteral("RID"), QStringLiteral("MP09")},
        {QStringLiteral("RID utenze"), QStringLiteral("MP10")},
        {QStringLiteral("RID veloce"), QStringLiteral("MP11")},
        {QStringLiteral("RIBA"), QStringLiteral("MP12")},
        {QStringLiteral("MAV"), QStringLiteral("MP13")},
        {QStringLiteral("quitanza erario"), QStringLiteral("MP14")},
        {QStringLiteral("giroconto su conti di contabilità speciale"), QStringLiteral("MP15")},
        {QStringLiteral("domiciliazione bancaria"), QStringLiteral("MP16")},
        {QStringLiteral("domiciliazione postale"), QStringLiteral("MP17")},
        {QStringLiteral("bollettino c/c postale"), QStringLiteral("MP18")},
        {QStringLiteral("SEPA Direct Debit"), QStringLiteral("MP19")},
        {QStringLiteral("SEPA Direct Debit CORE"), QStringLiteral("MP20")},
        {QStringLiteral("SEPA Direct Debit B2B"), QStringLiteral("MP21")},
        {QStringLiteral("Trattenuta su somme già riscosse"), QStringLiteral("MP22")},
    };
    return modes;
}

// Qt::Dialog keeps it a dialog window, while FramelessWindowHint removes the title bar.
TCausalePag::TCausalePag(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), dm_(dm)
{
    setObjectName(QStringLiteral("CausalePag"));
    setWindowTitle(QStringLiteral("Destinazione file esportato"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    widgets::showWholeTabs(PageControl);
    layout->addWidget(PageControl);

    auto* causalePage = new QWidget(PageControl);
    auto* causaleLayout = new QHBoxLayout(causalePage);
    causaleLayout->addWidget(new QLabel(QStringLiteral("Indicare la Causale Pagamento come da modello 770S :"), causalePage));
    // Starts at "A", so an untouched field already holds a reason. The validator admits either
    // nothing or a single letter, and the maximum length of 1 backs it.
    edt_Causale = new QLineEdit(QStringLiteral("A"), causalePage);
    edt_Causale->setObjectName(QStringLiteral("edt_Causale"));
    edt_Causale->setMaxLength(1);
    edt_Causale->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), edt_Causale));
    widgets::fitWidthToChars(edt_Causale, 2);
    // Turns each typed letter to upper case. setText does not emit textEdited, so this handler
    // does not call itself again.
    connect(edt_Causale, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            edt_Causale->setText(text.toUpper());
    });
    causaleLayout->addWidget(edt_Causale);
    causaleLayout->addStretch(1);
    PageControl->addTab(causalePage, QStringLiteral("Causale Pagamento"));
    // Stays hidden until setCausaleVisible(true). The Gestione tab is made current below so that
    // the dialog does not open on a hidden tab.
    PageControl->setTabVisible(0, false);

    auto* gestionePage = new QWidget(PageControl);
    auto* gestioneLayout = new QHBoxLayout(gestionePage);
    chk_Intermediario = new QCheckBox(QStringLiteral("Fattura Elettronica gestita da intermediario"), gestionePage);
    chk_Intermediario->setObjectName(QStringLiteral("chk_Intermediario"));
    gestioneLayout->addWidget(chk_Intermediario);
    gestioneLayout->addStretch(1);
    PageControl->addTab(gestionePage, QStringLiteral("Gestione Fattura"));

    auto* pagamentoPage = new QWidget(PageControl);
    auto* pagamentoLayout = new QHBoxLayout(pagamentoPage);
    pagamentoLayout->addWidget(new QLabel(QStringLiteral("Mod. Pag. :"), pagamentoPage));
    cmb_ModPag = new QComboBox(pagamentoPage);
    cmb_ModPag->setObjectName(QStringLiteral("cmb_ModPag"));
    // The item data carries the code: for example "bonifico" stores "MP05", which choices()
    // returns as modPag. Index 0 makes MP01 the default.
    for (const auto& [caption, code] : paymentModes())
        cmb_ModPag->addItem(caption, code);
    cmb_ModPag->setCurrentIndex(0);
    pagamentoLayout->addWidget(cmb_ModPag);
    pagamentoLayout->addStretch(1);
    PageControl->addTab(pagamentoPage, QStringLiteral("Modalità di pagamento"));
    PageControl->setCurrentIndex(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_OK = new QPushButton(QStringLiteral("OK"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    buttons->addWidget(btn_OK);
    layout->addLayout(buttons);
    connect(btn_OK, &QPushButton::clicked, this, &TCausalePag::okClick);
}

// Also records the flag that okClick and choices() read. It switches to the reason tab when shown,
// or back to the Gestione tab when hidden.
void TCausalePag::setCausaleVisible(bool visible)
{
    causale_ = visible;
    PageControl->setTabVisible(0, visible);
    PageControl->setCurrentIndex(visible ? 0 : 1);
}

void TCausalePag::okClick()
{
    // A blank reason blocks closing only while its tab is shown. The user is warned, the field
    // goes back to "A" and the dialog stays open.
    if (causale_ && edt_Causale->text().trimmed().isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Indicare una causale :"));
        edt_Causale->setText(QStringLiteral("A"));
        return;
    }
    accept();
}

FeChoices TCausalePag::choices() const
{
    FeChoices c;
    // Trimmed and upper-cased again, because text set without typing never passes through the edit
    // handler.
    c.causalePag = causale_ ? edt_Causale->text().trimmed().toUpper() : QString();
    c.intermediario = chk_Intermediario->isChecked();
    c.modPag = cmb_ModPag->currentData().toString();
    return c;
}

} // namespace invoicing
