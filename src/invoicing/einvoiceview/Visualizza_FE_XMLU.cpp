/*
 * Shows an electronic-invoice file in a modal dialog. setFile reads the file, renders it to HTML
 * and checks it against the schema. Only a fresh file that renders and passes the check gets the
 * acceptance button. Accepting asks for confirmation and then a folder, which is stored in
 * destination_ and returned by showInvoiceFile after the modal loop ends. A read or render failure
 * replaces the page with an escaped message, while a schema failure keeps the rendered page and
 * adds a warning whose wording depends on whether the file is fresh.
 */
#include "invoicing/einvoiceview/Visualizza_FE_XMLU.h"

#include "app/DM_TarselloU.h"
#include "invoicing/einvoiceview/InvoiceXml.h"
#include "shell/DestExportU.h"

#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

namespace invoicing {

namespace {

// A page that shows only what it was given: no links followed, no pictures or files loaded.
class InvoicePage final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Every resource resolves to an empty variant, so images, stylesheets and other references in
    // the rendered HTML load nothing.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

QString messagePage(const QString& text)
{
    // The reason is HTML-escaped so a character such as < or & shows literally instead of being
    // read as markup; "a<b" becomes "a&lt;b".
    return QStringLiteral("<p><b>") + text.toHtmlEscaped() + QStringLiteral("</b></p>");
}

} // namespace

TVisualizza_FE_XML::TVisualizza_FE_XML(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("Visualizza_FE_XML"));
    setWindowTitle(QStringLiteral("Visualizza Fattura Elettronica"));

    auto* layout = new QVBoxLayout(this);
    urlXML = new QLineEdit(this);
    urlXML->setObjectName(QStringLiteral("urlXML"));
    urlXML->setReadOnly(true);
    // The path field stays hidden, but setFile still writes the current path into it.
    urlXML->hide();
    layout->addWidget(urlXML);

    lbl_Esito = new QLabel(this);
    lbl_Esito->setObjectName(QStringLiteral("lbl_Esito"));
    lbl_Esito->setWordWrap(true);
    // Plain text, so a schema reason containing angle brackets is never taken as rich text.
    lbl_Esito->setTextFormat(Qt::PlainText);
    lbl_Esito->hide();
    layout->addWidget(lbl_Esito);

    WB_Xml = new InvoicePage(this);
    WB_Xml->setObjectName(QStringLiteral("WB_Xml"));
    WB_Xml->setReadOnly(true);
    // Clicking a link neither navigates inside the page nor opens an external browser.
    WB_Xml->setOpenLinks(false);
    WB_Xml->setOpenExternalLinks(false);
    layout->addWidget(WB_Xml, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_SalvaXml = new QPushButton(QStringLiteral("Accetto Fattura"), this);
    btn_SalvaXml->setObjectName(QStringLiteral("btn_SalvaXml"));
    // Hidden until setFile finds a fresh file that renders and passes the schema.
    btn_SalvaXml->hide();
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_SalvaXml);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);

    connect(btn_SalvaXml, &QPushButton::clicked, this, &TVisualizza_FE_XML::acceptInvoice);
    // Leaving with Esci rejects the dialog, and destination_ stays as setFile cleared it.
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 700);
}

void TVisualizza_FE_XML::setFile(const QString& path, bool fresh)
{
    urlXML->setText(path);
    // State left by a previous file is reset, so a second setFile on the same dialog keeps no old
    // destination, button or warning.
    destination_.clear();
    btn_SalvaXml->hide();
    lbl_Esito->hide();

    XmlOutcome read;
    const QByteArray xml = readInvoiceFile(path, read);
    // A read failure is wrapped into a RenderedInvoice with empty HTML, so both failures take the
    // same branch below; rendering runs only on bytes that were read.
    const RenderedInvoice rendered = read.ok ? renderInvoiceHtml(xml) : RenderedInvoice{read, {}};
    if (!rendered.outcome.ok) {
        logXmlFailure(dm_.errorLog(), rendered.outcome);
        WB_Xml->setHtml(messagePage(rendered.outcome.reason));
        return;
    }
    WB_Xml->setHtml(rendered.html);
    // Validation runs after the page is set, so an invoice the schema refuses stays visible under
    // the warning.
    const XmlOutcome valid = validateInvoiceXml(xml);
    if (!valid.ok) {
        logXmlFailure(dm_.errorLog(), valid);
        // A fresh file gets the reason and the advice to create it again; a stored file gets a
        // warning that it can no longer be sent, then the reason, then the advice to delete and
        // recreate it.
        const QString warning = fresh ? QString(valid.reason + QStringLiteral("\nLa fattura non può essere accettata: correggere i dati e "
                                                                               "creare di nuovo il file."))
                                      : QString(QStringLiteral("Attenzione: il file xml memorizzato non supera più il controllo dello "
                                                               "schema ufficiale e non può essere inviato.\n")
                                                + valid.reason
                                                + QStringLiteral("\nEliminare il file (Elimina file Xml Fattura corrente) e creare di "
                                                                 "nuovo la fattura elettronica."));
        lbl_Esito->setText(warning);
        lbl_Esito->show();
        return;
    }
    // A stored file that passes is only viewed, so the acceptance button stays hidden for it.
    if (fresh)
        btn_SalvaXml->show();
}

void TVisualizza_FE_XML::acceptInvoice()
{
    // Answering No shows a cancellation message and leaves the dialog open with destination_
    // empty.
    if (!dm_.messages().question(
            this, QStringLiteral("Dopo aver verificato a video la correttezza dei dati.\r\nConfermi e convalidi la fattura ? "
                                 "(dovrai gestire \r\nil file xml per l'invio e la conservazione.)\r\n\r\nSi = Convalidi e "
                                 "ti viene richiesta una cartella\r\n     per il salvataggio del file xml\r\nNo = Annulla "
                                 "l'operazione, il file xml non viene salvato."))) {
        dm_.messages().standardError(this, QStringLiteral("Operazione annullata"));
        return;
    }
    {
        // The folder dialog lives in its own block, so it is destroyed before destination_ is
        // checked.
        shell::TDestExport folderDialog(*dm_.platform().folderDialog, dm_.messages(), this);
        // "Annulla" (or closing the dialog) chooses no folder, whatever folder it shows.
        const bool chosen = dm_.platform().windows->showModal(folderDialog) == QDialog::Accepted;
        // Trimmed, so a folder made only of spaces counts as none.
        destination_ = chosen ? folderDialog.folder().trimmed() : QString();
    }
    // With no folder the dialog stays open, so the user can choose again or leave with Esci.
    if (destination_.isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Selezionare una destinazione dove \r\nsalvare il file xml."));
        return;
    }
    accept();
}

QString showInvoiceFile(QWidget* owner, app::TDM_Tarsello& dm, const QString& path, bool fresh)
{
    // The dialog lives on the stack and is gone when the function returns; only its destination is
    // kept.
    TVisualizza_FE_XML viewer(dm, owner);
    viewer.setFile(path, fresh);
    dm.platform().windows->showModal(viewer);
    // A stored file always yields an empty string. A fresh one yields a folder only when
    // acceptInvoice reached accept(), because destination_ is never left non-empty on any other
    // path.
    return fresh ? viewer.destination() : QString();
}

} // namespace invoicing
