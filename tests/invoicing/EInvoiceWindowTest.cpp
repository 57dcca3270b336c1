#include "EInvoiceFixture.h"
#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/client/Fatture_ClientiU.h"
#include "invoicing/einvoice/CausalePagU.h"
#include "invoicing/InvoicingWindows.h"
#include "invoicing/einvoice/EInvoiceAttach.h"
#include "invoicing/einvoiceview/Visualizza_FE_XMLU.h"
#include "shell/DestExportU.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

using namespace invoicing;
using testing_support::EInvoiceFixture;

namespace {

const QString kName = QStringLiteral("ITBNCMRA70A01A944X_00042.xml");

// The commission window on a document, with a viewer that records what it was shown and answers
// with `folder` (the user accepted and chose it) or "" (left with "Esci").
struct Window {
    explicit Window(int idFatt, bool realViewer = false) : w(f.c.dm())
    {
        registerInvoicingWindows(f.c.dm().windows());
        EInvoiceViewer viewer = programViewer();
        if (!realViewer)
            viewer.show = [this](QWidget*, app::TDM_Tarsello&, const QString& path, bool fresh) -> QString {
                shown.append((fresh ? QStringLiteral("S ") : QStringLiteral("N ")) + QFileInfo(path).fileName());
                return fresh ? folder : QString();
            };
        attachEInvoice(w, f.c.dm(), viewer);
        EXPECT_TRUE(w.locateInvoice(idFatt));
        // The choices dialog: bonifico, then OK.
        f.c.fakes.windows.onModal = [this](QDialog& dialog) {
            if (auto* choices = qobject_cast<TCausalePag*>(&dialog)) {
                causaleTab = choices->PageControl->isTabVisible(0);
                choices->cmb_ModPag->setCurrentIndex(choices->cmb_ModPag->findData(QStringLiteral("MP05")));
                QTest::mouseClick(choices->btn_OK, Qt::LeftButton);
                return choices->result();
            }
            return onOtherModal ? onOtherModal(dialog) : int(QDialog::Rejected);
        };
    }

    void create() { w.ItemCreaXml->trigger(); }
    QString stored() { return f.value(QStringLiteral("SELECT FA_NomeXML FROM TestaFattura WHERE IdFatt = ?"), {w.TestaFattura.field(QStringLiteral("IdFatt")).value()}).toString(); }
    qint64 counter() { return f.value(QStringLiteral("SELECT FA_Age_ProgInvio FROM Rivova")).toLongLong(); }

    EInvoiceFixture f;
    TFatture_Provv w;
    QTemporaryDir destination;
    QString folder;
    QStringList shown;
    bool causaleTab = false;
    std::function<int(QDialog&)> onOtherModal;
};

// The program's viewer offers acceptance, "Accetto Fattura" is pressed and `folder` chosen.
int acceptInProgramViewer(QDialog& dialog, const QString& folder)
{
    if (auto* viewer = qobject_cast<TVisualizza_FE_XML*>(&dialog)) {
        EXPECT_FALSE(viewer->btn_SalvaXml->isHidden());
        QTest::mouseClick(viewer->btn_SalvaXml, Qt::LeftButton);
        return viewer->result();
    }
    if (auto* destination = qobject_cast<shell::TDestExport*>(&dialog)) {
        destination->Btn_Destinazione->setText(folder);
        QTest::mouseClick(destination->btn_Esegui, Qt::LeftButton);
        return destination->result();
    }
    return int(QDialog::Rejected);
}

} // namespace

// Created, shown for acceptance, accepted into a folder; shown again without acceptance; deleted and
// created again with the next progressive.
TEST(EInvoiceWindow, CreateAcceptShowDeleteAndRecreate)
{
    Window t(2);
    t.folder = t.destination.path();
    t.create();
    EXPECT_TRUE(t.causaleTab);   // withholding on
    EXPECT_EQ(t.shown, QStringList{QStringLiteral("S ") + kName});
    EXPECT_EQ(t.f.messages(), QStringList());
    const QString accepted = QDir(t.folder).filePath(kName);
    EXPECT_EQ(t.stored(), QDir::toNativeSeparators(accepted));
    EXPECT_EQ(t.counter(), 42);
    EXPECT_TRUE(QFile::exists(accepted));
    EXPECT_EQ(t.w.tmpFileXML, QDir(t.f.c.dm().paths().xmlTempDir()).filePath(kName));
    EXPECT_EQ(t.w.vModPag, QStringLiteral("MP05"));
    EXPECT_EQ(t.w.vCausalePag, QStringLiteral("A"));
    EXPECT_EQ(t.w.XMLDestinazioneFinale->text(), t.folder);
    EXPECT_TRUE(t.w.ItemEliminaXml->isEnabled());

    // Shown again: the stored file, no acceptance, nothing consumed.
    t.create();
    EXPECT_EQ(t.shown.last(), QStringLiteral("N ") + kName);
    EXPECT_EQ(t.counter(), 42);

    // Deleted: refused once, then confirmed.
    t.f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    t.w.ItemEliminaXml->trigger();
    EXPECT_EQ(t.f.messages().last(), QStringLiteral("Operazione annullata"));
    EXPECT_TRUE(QFile::exists(accepted));
    t.w.ItemEliminaXml->trigger();
    EXPECT_EQ(t.f.messages().at(t.f.messages().size() - 2), QStringLiteral("Confermi la cancellazione del file xml \r\n< ") + QDir::toNativeSeparators(accepted) + QStringLiteral(" >"));
    EXPECT_EQ(t.f.messages().last(), QStringLiteral("il file è stato eliminato"));
    EXPECT_FALSE(QFile::exists(accepted));
    EXPECT_EQ(t.stored(), QString());
    EXPECT_FALSE(t.w.ItemEliminaXml->isEnabled());
    EXPECT_EQ(t.counter(), 42);

    // Created again: a new progressive, never the deleted one.
    t.create();
    EXPECT_EQ(t.shown.last(), QStringLiteral("S ITBNCMRA70A01A944X_00043.xml"));
    EXPECT_EQ(t.counter(), 43);
}

// Left without accepting: nothing stored, the counter unchanged, the next attempt writes the same name.
TEST(EInvoiceWindow, NotAcceptedConsumesNothing)
{
    Window t(3);
    t.create();
    EXPECT_FALSE(t.causaleTab);   // no withholding
    t.create();
    EXPECT_EQ(t.shown, QStringList({QStringLiteral("S ") + kName, QStringLiteral("S ") + kName}));
    EXPECT_EQ(t.stored(), QString());
    EXPECT_EQ(t.counter(), 41);
    EXPECT_TRUE(QFile::exists(t.w.tmpFileXML));
    EXPECT_EQ(t.w.XMLDestinazioneFinale->text(), QString());
}

// A document that cannot give a file is refused with its reason, and nothing is shown for acceptance.
TEST(EInvoiceWindow, RefusalsNameTheirReason)
{
    {
        Window t(2);
        t.f.c.db().exec(QStringLiteral("DELETE FROM RigheFattura WHERE IdFatt = 2"));
        t.create();
        EXPECT_EQ(t.f.messages(), QStringList{QStringLiteral("Ci deve essere almeno una riga di dettaglio.")});
        EXPECT_EQ(t.f.c.fakes.windows.modalClasses(), QStringList());
    }
    {
        Window t(2);
        t.f.c.db().exec(QStringLiteral("UPDATE Rivova SET FA_Age_RegFisc = NULL, FA_Age_Cap = ''"));
        t.create();
        EXPECT_EQ(t.f.messages(), QStringList{QStringLiteral("..... controllo dati ......\n\nManca Regime Fiscale su Scheda Rivova\n"
                                                             "Manca CAP su Scheda Rivova\n\nMancano dati obbligatori per creare file xml.")});
        EXPECT_EQ(t.f.c.fakes.windows.modalClasses(), QStringList());
    }
    {
        Window t(2);
        t.f.c.db().exec(QStringLiteral("UPDATE Rivova SET FA_Age_RegFisc = 'RF99'"));
        t.create();
        EXPECT_EQ(t.f.messages(), QStringList{QStringLiteral("Non è possibile creare il file xml:\n\n"
                                                             "Regime fiscale su Scheda Rivova non valido: \"RF99\" (da RF01 a RF20)")});
        EXPECT_EQ(t.shown, QStringList());
    }
    {
        // A rate written as a fraction passes the schema but not the exchange system: shown, never offered.
        Window t(2);
        t.folder = t.destination.path();
        t.f.c.db().exec(QStringLiteral("UPDATE RigheFattura SET Iva = 0.5 WHERE IdFatt = 2"));
        t.create();
        ASSERT_EQ(t.f.messages().size(), 1);
        EXPECT_TRUE(t.f.messages().front().startsWith(QStringLiteral("Il file xml non supera i controlli del Sistema di Interscambio")));
        EXPECT_TRUE(t.f.messages().front().contains(QStringLiteral("00424: Riga 1: l'aliquota IVA 0,50 non è espressa in percentuale.")));
        EXPECT_EQ(t.shown, QStringList{QStringLiteral("N ") + kName});
        EXPECT_EQ(t.stored(), QString());
        EXPECT_EQ(t.counter(), 41);
    }
}

// The program's own viewer: the fresh file passes its schema check, "Accetto Fattura" asks for the
// folder, and the file is stored there.
TEST(EInvoiceWindow, AcceptedThroughTheProgramsViewer)
{
    Window t(2, true);
    t.onOtherModal = [&t](QDialog& dialog) { return acceptInProgramViewer(dialog, t.destination.path()); };
    t.create();
    EXPECT_EQ(t.f.c.fakes.windows.modalClasses(),
              QStringList({QStringLiteral("invoicing::TCausalePag"), QStringLiteral("invoicing::TVisualizza_FE_XML"), QStringLiteral("shell::TDestExport")}));
    EXPECT_TRUE(QFile::exists(QDir(t.destination.path()).filePath(kName)));
    EXPECT_EQ(t.counter(), 42);
}

// "Annulla" in the folder dialog accepts nothing, even with a folder typed in: no file in the folder, no
// progressive used, no name stored; the viewer warns, stays open and is left with "Esci".
TEST(EInvoiceWindow, CancelledFolderDialogAcceptsNothing)
{
    Window t(2, true);
    t.onOtherModal = [&t](QDialog& dialog) {
        if (auto* destination = qobject_cast<shell::TDestExport*>(&dialog)) {
            destination->Btn_Destinazione->setText(t.destination.path());
            QTest::mouseClick(destination->btn_Esci, Qt::LeftButton);
            return destination->result();
        }
        auto* viewer = qobject_cast<TVisualizza_FE_XML*>(&dialog);
        if (viewer == nullptr)
            return int(QDialog::Rejected);
        QTest::mouseClick(viewer->btn_SalvaXml, Qt::LeftButton);
        QTest::mouseClick(viewer->btn_Esci, Qt::LeftButton);
        return viewer->result();
    };
    t.create();
    EXPECT_EQ(t.f.c.fakes.windows.modalClasses().last(), QStringLiteral("shell::TDestExport"));
    EXPECT_EQ(t.f.messages().last(), QStringLiteral("Selezionare una destinazione dove \r\nsalvare il file xml."));
    EXPECT_FALSE(QFile::exists(QDir(t.destination.path()).filePath(kName)));
    EXPECT_EQ(t.counter(), 41);
    EXPECT_EQ(t.stored(), QString());
    EXPECT_EQ(t.w.XMLDestinazioneFinale->text(), QString());
}

// The choices dialog: the payment reason only with withholding, never left empty.
TEST(EInvoiceWindow, ChoicesDialog)
{
    EInvoiceFixture f;
    TCausalePag d(f.c.dm());
    d.setCausaleVisible(true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Destinazione file esportato"));
    EXPECT_EQ(d.edt_Causale->text(), QStringLiteral("A"));
    EXPECT_EQ(d.cmb_ModPag->currentData().toString(), QStringLiteral("MP01"));
    EXPECT_EQ(d.cmb_ModPag->count(), 22);
    d.edt_Causale->clear();
    QTest::keyClicks(d.edt_Causale, QStringLiteral("1"));
    EXPECT_EQ(d.edt_Causale->text(), QString());
    QTest::mouseClick(d.btn_OK, Qt::LeftButton);
    EXPECT_EQ(f.messages(), QStringList{QStringLiteral("Indicare una causale :")});
    EXPECT_EQ(d.edt_Causale->text(), QStringLiteral("A"));
    EXPECT_EQ(d.result(), 0);
    d.edt_Causale->clear();
    QTest::keyClicks(d.edt_Causale, QStringLiteral("u"));
    d.chk_Intermediario->setChecked(true);
    QTest::mouseClick(d.btn_OK, Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.choices().causalePag, QStringLiteral("U"));
    EXPECT_TRUE(d.choices().intermediario);

    TCausalePag without(f.c.dm());
    EXPECT_FALSE(without.PageControl->isTabVisible(0));
    without.edt_Causale->clear();
    QTest::mouseClick(without.btn_OK, Qt::LeftButton);
    EXPECT_EQ(without.result(), int(QDialog::Accepted));
}

// The client window: five rows of 10.11 at 22 % are accepted through the program's viewer, the file
// carrying the rate's VAT the window shows (11.12), not the rows' 11.10.
TEST(EInvoiceWindow, ClientInvoiceAcceptedWithTheVatItPrints)
{
    EInvoiceFixture f;
    QTemporaryDir destination;
    registerInvoicingWindows(f.c.dm().windows());
    TFatture_Clienti w(f.c.dm());
    attachEInvoice(w, f.c.dm());
    ASSERT_TRUE(w.TestaFattAcc.locate(QStringLiteral("IdDoc"), 4));
    ASSERT_EQ(w.footers().rates.size(), 1u);
    EXPECT_EQ(w.footers().rates.front().vat, core::Money::fromDouble(11.12));
    bool causaleTab = true;
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        if (auto* choices = qobject_cast<TCausalePag*>(&dialog)) {
            causaleTab = choices->PageControl->isTabVisible(0);
            choices->chk_Intermediario->setChecked(true);
            QTest::mouseClick(choices->btn_OK, Qt::LeftButton);
            return choices->result();
        }
        return acceptInProgramViewer(dialog, destination.path());
    };
    w.ItemCreaXml->trigger();
    EXPECT_FALSE(causaleTab);
    EXPECT_TRUE(w.vTipoGestione_Cli);
    EXPECT_EQ(w.vModPag, QStringLiteral("MP01"));
    const QString path = QDir(destination.path()).filePath(kName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("<Imposta>11.12</Imposta>"));
    EXPECT_TRUE(xml.contains("<TerzoIntermediarioOSoggettoEmittente>"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT FA_NomeXML FROM TestaFattAcc WHERE IdDoc = 4")).toString(), QDir::toNativeSeparators(path));
    EXPECT_EQ(f.value(QStringLiteral("SELECT FA_Age_ProgInvio FROM Rivova")).toLongLong(), 42);
    EXPECT_TRUE(w.ItemEliminaXml->isEnabled());
    EXPECT_EQ(w.TestaFattAcc.field(QStringLiteral("IdDoc")).asInteger(), 4);
}
