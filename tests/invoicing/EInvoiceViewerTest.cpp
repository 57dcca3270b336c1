// The electronic-invoice viewer: what it shows, when it offers acceptance, and which folder it hands
// back to the invoice window.

#include "EInvoiceSamples.h"
#include "common/TestContext.h"
#include "invoicing/einvoiceview/Visualizza_FE_XMLU.h"
#include "shell/DestExportU.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>
#include <gtest/gtest.h>

using invoicing::TVisualizza_FE_XML;
using platform::MessageAnswer;
using testing_support::TestContext;

namespace {

const QString kConfirm = QStringLiteral(
    "Dopo aver verificato a video la correttezza dei dati.\r\nConfermi e convalidi la fattura ? (dovrai gestire \r\nil "
    "file xml per l'invio e la conservazione.)\r\n\r\nSi = Convalidi e ti viene richiesta una cartella\r\n     per il "
    "salvataggio del file xml\r\nNo = Annulla l'operazione, il file xml non viene salvato.");
const QString kNoFolder = QStringLiteral("Selezionare una destinazione dove \r\nsalvare il file xml.");

struct Viewer {
    Viewer()
    {
        c.connected();
        path = c.dataDir() + QStringLiteral("/IT01122334455_00043.xml");
        write(testing_support::commissionInvoiceXml());
    }

    void write(const QByteArray& xml) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
    }

    QString errorLog()
    {
        QFile log(c.dm().errorLog().path());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // The folder dialog, when it opens, gets `folder` typed in and is closed with `button`.
    void folderDialogAnswers(const QString& folder, const char* button)
    {
        c.fakes.windows.onModal = [folder, button](QDialog& dialog) {
            auto* destination = qobject_cast<shell::TDestExport*>(&dialog);
            if (destination == nullptr)
                return int(QDialog::Rejected);
            destination->Btn_Destinazione->setText(folder);
            QTest::mouseClick(destination->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
            return destination->result();
        };
    }

    TestContext c;
    QString path;
};

} // namespace

TEST(EInvoiceViewer, AStoredFileIsShownWithoutAcceptance)
{
    Viewer v;
    TVisualizza_FE_XML viewer(v.c.dm());
    viewer.setFile(v.path, false);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Visualizza Fattura Elettronica"));
    EXPECT_EQ(viewer.urlXML->text(), v.path);
    EXPECT_TRUE(viewer.btn_SalvaXml->isHidden());
    const QString page = viewer.WB_Xml->toPlainText();
    EXPECT_TRUE(page.contains(QStringLiteral("Fattura n. 12B del 12/09/2019")));
    EXPECT_TRUE(page.contains(QStringLiteral("€ 1.020,00")));

    // Through the invoice windows' entry point: nothing comes back, whatever happens in the viewer.
    v.c.fakes.windows.onModal = [](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("btn_SalvaXml"))->isHidden());
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(invoicing::showInvoiceFile(nullptr, v.c.dm(), v.path, false), QString());
    EXPECT_EQ(v.c.fakes.windows.modalClasses(), QStringList{QStringLiteral("invoicing::TVisualizza_FE_XML")});
}

TEST(EInvoiceViewer, AcceptanceAsksConfirmationAndAFolder)
{
    Viewer v;
    const QString folder = v.c.dataDir() + QStringLiteral("/Fatture");
    TVisualizza_FE_XML viewer(v.c.dm());
    viewer.setFile(v.path, true);
    ASSERT_FALSE(viewer.btn_SalvaXml->isHidden());
    EXPECT_TRUE(viewer.lbl_Esito->isHidden());

    // No: cancelled, the viewer stays, no folder asked.
    v.c.fakes.messages.answers = {MessageAnswer::No};
    QTest::mouseClick(viewer.btn_SalvaXml, Qt::LeftButton);
    EXPECT_EQ(v.c.fakes.messages.texts(), (QStringList{kConfirm, QStringLiteral("Operazione annullata")}));
    EXPECT_TRUE(v.c.fakes.windows.modal.empty());
    EXPECT_EQ(viewer.result(), int(QDialog::Rejected));

    // Yes, and the folder dialog left without a folder: warned, still open, nothing handed back.
    v.c.fakes.messages.shown.clear();
    v.folderDialogAnswers(QString(), "btn_Esci");
    QTest::mouseClick(viewer.btn_SalvaXml, Qt::LeftButton);
    EXPECT_EQ(v.c.fakes.messages.texts(), (QStringList{kConfirm, kNoFolder}));
    EXPECT_EQ(v.c.fakes.windows.modalClasses(), QStringList{QStringLiteral("shell::TDestExport")});
    EXPECT_EQ(viewer.result(), int(QDialog::Rejected));
    EXPECT_EQ(viewer.destination(), QString());

    // "Annulla" chooses no folder, even with one typed in: warned, still open, nothing handed back.
    v.c.fakes.messages.shown.clear();
    v.folderDialogAnswers(folder, "btn_Esci");
    QTest::mouseClick(viewer.btn_SalvaXml, Qt::LeftButton);
    EXPECT_EQ(v.c.fakes.messages.texts(), (QStringList{kConfirm, kNoFolder}));
    EXPECT_EQ(viewer.result(), int(QDialog::Rejected));
    EXPECT_EQ(viewer.destination(), QString());

    // A folder confirmed with "Accetta": accepted into it.
    v.c.fakes.messages.shown.clear();
    v.folderDialogAnswers(folder, "btn_Esegui");
    QTest::mouseClick(viewer.btn_SalvaXml, Qt::LeftButton);
    EXPECT_EQ(v.c.fakes.messages.texts(), QStringList{kConfirm});
    EXPECT_EQ(viewer.result(), int(QDialog::Accepted));
    EXPECT_EQ(viewer.destination(), folder);
}

TEST(EInvoiceViewer, TheInvoiceWindowGetsTheFolderOnlyWhenTheFileIsAccepted)
{
    Viewer v;
    const QString folder = v.c.dataDir() + QStringLiteral("/Fatture");

    // Accepted with a folder.
    v.c.fakes.windows.onModal = [&](QDialog& dialog) {
        if (auto* destination = qobject_cast<shell::TDestExport*>(&dialog)) {
            destination->Btn_Destinazione->setText(folder);
            QTest::mouseClick(destination->btn_Esegui, Qt::LeftButton);
            return destination->result();
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btn_SalvaXml")), Qt::LeftButton);
        return dialog.result();
    };
    EXPECT_EQ(invoicing::showInvoiceFile(nullptr, v.c.dm(), v.path, true), folder);

    // Accepted without a folder, then left with "Esci": nothing to store.
    v.c.fakes.messages.shown.clear();
    v.c.fakes.windows.onModal = [](QDialog& dialog) {
        if (qobject_cast<shell::TDestExport*>(&dialog) != nullptr)
            return int(QDialog::Rejected);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btn_SalvaXml")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btn_Esci")), Qt::LeftButton);
        return dialog.result();
    };
    EXPECT_EQ(invoicing::showInvoiceFile(nullptr, v.c.dm(), v.path, true), QString());
    EXPECT_EQ(v.c.fakes.messages.texts(), (QStringList{kConfirm, kNoFolder}));
}

// A fresh file that the schema refuses is shown with the reason and cannot be accepted; a file that
// cannot be read at all shows only the reason. The technical text goes to error.log.
TEST(EInvoiceViewer, FilesThatFailAreNotOffered)
{
    Viewer v;
    TVisualizza_FE_XML viewer(v.c.dm());

    v.write(testing_support::commissionInvoiceXml().replace("<CodiceDestinatario>0000000<", "<CodiceDestinatario>000<"));
    viewer.setFile(v.path, true);
    EXPECT_TRUE(viewer.btn_SalvaXml->isHidden());
    EXPECT_FALSE(viewer.lbl_Esito->isHidden());
    EXPECT_TRUE(viewer.lbl_Esito->text().contains(QStringLiteral("CodiceDestinatario")));
    EXPECT_TRUE(viewer.WB_Xml->toPlainText().contains(QStringLiteral("12B")));   // still shown
    EXPECT_TRUE(v.errorLog().contains(QStringLiteral("schema validation failed")));

    v.write("<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<x>&e;</x>");
    viewer.setFile(v.path, true);
    EXPECT_TRUE(viewer.btn_SalvaXml->isHidden());
    EXPECT_EQ(viewer.WB_Xml->toPlainText(),
              QStringLiteral("Il file contiene una dichiarazione DTD, che una fattura elettronica non può contenere."));

    viewer.setFile(v.c.dataDir() + QStringLiteral("/manca.xml"), false);
    EXPECT_EQ(viewer.WB_Xml->toPlainText(), QStringLiteral("Il file della fattura elettronica non è stato trovato."));
}

// A stored file that no longer passes the schema (changed after it was accepted) is shown under a
// warning; a stored file that passes shows none.
TEST(EInvoiceViewer, AStoredFileThatNoLongerPassesTheSchemaIsWarnedAbout)
{
    Viewer v;
    TVisualizza_FE_XML viewer(v.c.dm());
    viewer.setFile(v.path, false);
    EXPECT_TRUE(viewer.lbl_Esito->isHidden());

    v.write(testing_support::commissionInvoiceXml().replace("<CodiceDestinatario>0000000<", "<CodiceDestinatario>000<"));
    viewer.setFile(v.path, false);
    EXPECT_TRUE(viewer.btn_SalvaXml->isHidden());
    EXPECT_FALSE(viewer.lbl_Esito->isHidden());
    EXPECT_TRUE(viewer.lbl_Esito->text().startsWith(QStringLiteral("Attenzione: il file xml memorizzato non supera più il controllo dello "
                                                                   "schema ufficiale")))
        << viewer.lbl_Esito->text().toStdString();
    EXPECT_TRUE(viewer.lbl_Esito->text().contains(QStringLiteral("CodiceDestinatario")));
    EXPECT_TRUE(viewer.WB_Xml->toPlainText().contains(QStringLiteral("12B")));   // still shown
}
