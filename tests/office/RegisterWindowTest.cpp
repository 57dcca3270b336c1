#include "common/PdfText.h"
#include "common/TestContext.h"
#include "office/Gest_DocumentaleU.h"
#include "office/RegisterDialogs.h"
#include "office/SelectionControls.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using testing_support::asText;
using testing_support::TestContext;
using Nav = widgets::DbNavigator;
using office::TGest_Documentale;

namespace {

// Client 1 Rossi with entry R-1 (binder A, dossier Mutuo, two documents), client 2 Bianchi with
// entry R-2 (binder B's, dossier Leasing, no documents), the latest.
struct RegisterFixture {
    RegisterFixture()
    {
        c.connected();
        c.db().execScript(QStringLiteral(
            "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, Contatto) VALUES (1, 'C1', 'Rossi Srl', 'Mario'), "
            "(2, 'C2', 'Bianchi Spa', NULL);"
            "INSERT INTO TipiDocumento (TipoDoc) VALUES ('Contratti'), ('Polizze');"
            "INSERT INTO TestaRegDoc (IDDoc, IDCli, RifDoc, PratDoc, FaldDoc, DataReg) VALUES "
            "(1, 1, 'R-1', 'Mutuo', 'A', '2019-01-10'), (2, 2, 'R-2', 'Leasing', 'B''s', '2019-02-11');"
            "INSERT INTO RigheRegDoc (DesDoc, LinkDoc, TipoDoc, DtInEf, DtFnEf, IDDoc) VALUES "
            "('Contratto', '/tmp/contratto.pdf', 'Contratti', '2019-01-10', '2019-03-10', 1), "
            "('Polizza', NULL, 'Polizze', '2019-01-10', '2019-04-10', 1);"));
    }

    int count(const char* sql) { return c.db().scalar(QString::fromUtf8(sql)).toInt(); }
    QStringList messages() const { return c.fakes.messages.texts(); }

    TestContext c;
};

void press(TGest_Documentale& w, Nav::Button b)
{
    Nav* nav = b <= Nav::Last ? w.Nav_Sposta : w.Nav_Modifica;
    ASSERT_TRUE(nav->button(b)->isEnabled()) << int(b);
    QTest::mouseClick(nav->button(b), Qt::LeftButton);
}

QString rif(TGest_Documentale& w)
{
    return w.tb_TestaRegDoc.field(QStringLiteral("RifDoc")).asString();
}

} // namespace

// The register opens on its latest entry; a new entry is checked in order (client first, even with a
// reference and a date), a duplicate reference is said to be one, and after a save the reminder of
// the documents follows.
TEST(RegisterWindow, EntryChecksDuplicateAndReminder)
{
    RegisterFixture f;
    TGest_Documentale w(f.c.dm());
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Documentale (Lettura)"));
    EXPECT_EQ(rif(w), QStringLiteral("R-2"));
    EXPECT_FALSE(w.Btn_RimuoviFiltro->isVisible());
    EXPECT_EQ(w.IdCliente->currentText(), QStringLiteral("Bianchi Spa"));

    press(w, Nav::Insert);
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Documentale (Modifica)"));
    EXPECT_FALSE(w.Grid_RigheRegDoc->isEnabled());
    EXPECT_EQ(w.tb_TestaRegDoc.field(QStringLiteral("DataReg")).asDate(), QDate(2019, 9, 12));
    QTest::keyClicks(w.RifDoc, QStringLiteral("R-1"));
    press(w, Nav::Post);
    ASSERT_EQ(f.c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(f.c.fakes.messages.shown[0].text, QStringLiteral("Mancano i dati del cliente."));
    EXPECT_EQ(f.c.fakes.messages.shown[0].icon, platform::MessageIcon::Question);
    EXPECT_TRUE(w.tb_TestaRegDoc.isEditing());

    w.IdCliente->setCurrentIndex(w.IdCliente->findText(QStringLiteral("Rossi Srl - Mario")));
    emit w.IdCliente->activated(w.IdCliente->currentIndex());
    EXPECT_EQ(w.tb_TestaRegDoc.field(QStringLiteral("IDCli")).asInteger(), 1);
    press(w, Nav::Post);
    ASSERT_EQ(f.c.fakes.messages.shown.size(), 2u);
    EXPECT_EQ(f.c.fakes.messages.shown[1].text, QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente."));
    EXPECT_EQ(f.c.fakes.messages.shown[1].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(w.tb_TestaRegDoc.isEditing());

    QTest::keyClicks(w.RifDoc, QStringLiteral("0"));
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().size(), 2);
    EXPECT_EQ(f.count("SELECT count(*) FROM TestaRegDoc WHERE RifDoc = 'R-10' AND IDCli = 1"), 1);
    EXPECT_EQ(f.c.fakes.windows.modal.size(), 1u);
    EXPECT_EQ(f.c.fakes.windows.modal[0].objectName, QStringLiteral("PromemoriaRigheRegDoc"));
}

// The clients are read only when an entry is edited: while the register is browsed, moving through
// the entries, the combo holds the shown entry's client alone; "Modifica" brings every client, and
// "Annulla" keeps them.
TEST(RegisterWindow, ClientsReadOnlyWhenAnEntryIsEdited)
{
    RegisterFixture f;
    TGest_Documentale w(f.c.dm());
    w.show();
    EXPECT_FALSE(w.tb_Clienti.isActive());
    EXPECT_EQ(w.IdCliente->count(), 1);
    EXPECT_EQ(w.IdCliente->currentText(), QStringLiteral("Bianchi Spa"));
    press(w, Nav::Prior);
    EXPECT_EQ(rif(w), QStringLiteral("R-1"));
    EXPECT_EQ(w.IdCliente->count(), 1);
    EXPECT_EQ(w.IdCliente->currentText(), QStringLiteral("Rossi Srl - Mario"));
    EXPECT_FALSE(w.tb_Clienti.isActive());

    press(w, Nav::Edit);
    EXPECT_TRUE(w.tb_Clienti.isActive());
    EXPECT_TRUE(w.IdCliente->isEnabled());
    EXPECT_EQ(w.IdCliente->count(), 2);
    EXPECT_EQ(w.IdCliente->currentText(), QStringLiteral("Rossi Srl - Mario"));
    press(w, Nav::Cancel);
    press(w, Nav::Next);
    EXPECT_EQ(w.IdCliente->count(), 2);
    EXPECT_EQ(w.IdCliente->currentText(), QStringLiteral("Bianchi Spa"));
}

// Deleting an entry asks; "No" keeps it, "Sì" deletes it together with its documents. A document row
// asks in its own words.
TEST(RegisterWindow, DeletesAsk)
{
    RegisterFixture f;
    TGest_Documentale w(f.c.dm());
    ASSERT_TRUE(w.tb_TestaRegDoc.locate(QStringLiteral("RifDoc"), QStringLiteral("R-1")));
    ASSERT_EQ(w.tb_RigheRegDoc.recordCount(), 2);

    w.bindNavigators(TGest_Documentale::Part::Lines);
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    press(w, Nav::Delete);
    EXPECT_EQ(asText(f.messages()), asText((QStringList{QStringLiteral("Confermi la cancellazione della riga \r\n< Contratto >"),
                                         QStringLiteral("Operazione annullata")})));
    EXPECT_EQ(f.count("SELECT count(*) FROM RigheRegDoc"), 2);

    f.c.fakes.messages.shown.clear();
    w.bindNavigators(TGest_Documentale::Part::Header);
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    press(w, Nav::Delete);
    EXPECT_EQ(asText(f.messages()), asText((QStringList{QStringLiteral("Confermi la cancellazione del documento \r\n< R-1 >"),
                                         QStringLiteral("Operazione annullata")})));
    EXPECT_EQ(f.count("SELECT count(*) FROM TestaRegDoc"), 2);
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    press(w, Nav::Delete);
    EXPECT_EQ(f.count("SELECT count(*) FROM TestaRegDoc"), 1);
    EXPECT_EQ(f.count("SELECT count(*) FROM RigheRegDoc"), 0);
}

// An entry with documents keeps its client: choosing another undoes the whole edit of the entry.
TEST(RegisterWindow, ClientStaysWithDocuments)
{
    RegisterFixture f;
    TGest_Documentale w(f.c.dm());
    ASSERT_TRUE(w.tb_TestaRegDoc.locate(QStringLiteral("RifDoc"), QStringLiteral("R-1")));
    press(w, Nav::Edit);
    QTest::keyClicks(w.PratDoc, QStringLiteral(" bis"));
    w.IdCliente->setCurrentIndex(w.IdCliente->findText(QStringLiteral("Bianchi Spa")));
    emit w.IdCliente->activated(w.IdCliente->currentIndex());
    EXPECT_EQ(asText(f.messages()), asText(QStringList{QStringLiteral("Ci sono Documenti già inseriti. Impossibile cambiare Cliente.")}));
    EXPECT_FALSE(w.tb_TestaRegDoc.isEditing());
    EXPECT_EQ(w.tb_TestaRegDoc.field(QStringLiteral("IDCli")).asInteger(), 1);
    EXPECT_EQ(w.tb_TestaRegDoc.field(QStringLiteral("PratDoc")).asString(), QStringLiteral("Mutuo"));

    // The entry without documents may change client.
    ASSERT_TRUE(w.tb_TestaRegDoc.locate(QStringLiteral("RifDoc"), QStringLiteral("R-2")));
    press(w, Nav::Edit);
    w.IdCliente->setCurrentIndex(w.IdCliente->findText(QStringLiteral("Rossi Srl - Mario")));
    emit w.IdCliente->activated(w.IdCliente->currentIndex());
    EXPECT_TRUE(w.tb_TestaRegDoc.isEditing());
    press(w, Nav::Post);
    EXPECT_EQ(f.count("SELECT IDCli FROM TestaRegDoc WHERE IDDoc = 2"), 1);
}

// Documents: a new one is valid today, needs its description and disables the entry while edited;
// its path comes from the file dialog, "Elimina Documento" forgets the path but keeps the row, and
// "Visualizza Documento" opens it through the shell or says there is none.
TEST(RegisterWindow, Documents)
{
    RegisterFixture f;
    const QString file = f.c.dataDir() + QStringLiteral("/visura.pdf");
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();

    // A type no longer in the list of document types still shows with its documents.
    f.c.db().exec(QStringLiteral("DELETE FROM TipiDocumento WHERE TipoDoc = 'Contratti'"));
    TGest_Documentale w(f.c.dm());   // on R-2, which has no document
    ASSERT_TRUE(w.tb_TestaRegDoc.locate(QStringLiteral("RifDoc"), QStringLiteral("R-1")));
    EXPECT_EQ(w.Grid_RigheRegDoc->model()->index(0, 4).data().toString(), QStringLiteral("Contratti"));
    ASSERT_TRUE(w.tb_TestaRegDoc.locate(QStringLiteral("RifDoc"), QStringLiteral("R-2")));
    EXPECT_FALSE(w.CaricaDocumento->isEnabled());
    EXPECT_TRUE(w.VisualizzaDocumento->isEnabled());
    w.VisualizzaDocumento->trigger();
    EXPECT_EQ(asText(f.messages()), asText(QStringList{QStringLiteral("Non esistono Documenti allegati.")}));

    w.bindNavigators(TGest_Documentale::Part::Lines);
    press(w, Nav::Insert);
    EXPECT_FALSE(w.Grp_Testata->isEnabled());
    EXPECT_TRUE(w.CaricaDocumento->isEnabled());
    EXPECT_TRUE(w.EliminaDocumento->isEnabled());
    EXPECT_EQ(w.tb_RigheRegDoc.field(QStringLiteral("DtInEf")).asDate(), QDate(2019, 9, 12));
    EXPECT_EQ(w.tb_RigheRegDoc.field(QStringLiteral("DtFnEf")).asDate(), QDate(2019, 9, 12));
    EXPECT_EQ(w.tb_RigheRegDoc.field(QStringLiteral("IDDoc")).asInteger(), 2);
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Manca descrizione Documento."));
    EXPECT_TRUE(w.tb_RigheRegDoc.isEditing());

    w.tb_RigheRegDoc.field(QStringLiteral("DesDoc")).setValue(QStringLiteral("Visura camerale"));
    w.tb_RigheRegDoc.field(QStringLiteral("TipoDoc")).setValue(QStringLiteral("Polizze"));
    f.c.fakes.fileDialogs.openResults = {file};
    w.CaricaDocumento->trigger();
    EXPECT_EQ(w.tb_RigheRegDoc.field(QStringLiteral("LinkDoc")).asString(), file);
    press(w, Nav::Post);
    EXPECT_TRUE(w.Grp_Testata->isEnabled());
    EXPECT_FALSE(w.CaricaDocumento->isEnabled());
    EXPECT_EQ(f.count("SELECT count(*) FROM RigheRegDoc WHERE IDDoc = 2 AND TipoDoc = 'Polizze'"), 1);
    w.VisualizzaDocumento->trigger();
    EXPECT_EQ(f.c.fakes.shell.files, QStringList{file});

    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    press(w, Nav::Edit);
    w.EliminaDocumento->trigger();
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Confermi l'eliminazione del documento associato ? "));
    EXPECT_EQ(f.count("SELECT count(*) FROM RigheRegDoc WHERE IDDoc = 2 AND LinkDoc IS NULL AND DesDoc = 'Visura camerale'"), 1);
    EXPECT_TRUE(QFile::exists(file));
}

// The filter: its indicators follow the criteria, a quoted binder works, "Esci" in the dialog leaves
// the register unfiltered, and a new entry removes the filter so that it stays visible.
TEST(RegisterWindow, Filter)
{
    RegisterFixture f;
    TGest_Documentale w(f.c.dm());
    w.applyFilter({{}, QStringLiteral("A"), {}});
    EXPECT_EQ(w.tb_TestaRegDoc.recordCount(), 1);
    EXPECT_EQ(rif(w), QStringLiteral("R-1"));
    EXPECT_TRUE(w.Btn_RimuoviFiltro->isEnabled());
    EXPECT_TRUE(w.Img_FiltroCliente->isHidden());
    EXPECT_FALSE(w.Img_FiltroFaldone->isHidden());
    EXPECT_TRUE(w.Img_FiltroPratica->isHidden());

    // Then by client only: the binder indicator goes.
    f.c.fakes.windows.onModal = [](QDialog& d) {
        auto& filter = dynamic_cast<office::TFiltraDocumenti&>(d);
        EXPECT_EQ(filter.CBFaldone->count(), 3);   // empty, "A", "B's"
        filter.RG_Clienti->group->setIndex(1);
        EXPECT_FALSE(filter.filtra());              // "Singolo" without a client
        filter.RG_Clienti->combo->setCurrentIndex(filter.RG_Clienti->combo->findText(QStringLiteral("Bianchi Spa")));
        emit filter.RG_Clienti->combo->activated(filter.RG_Clienti->combo->currentIndex());
        EXPECT_EQ(filter.CBFaldone->count(), 2);   // empty, "B's"
        EXPECT_TRUE(filter.filtra());
        return d.result();
    };
    QTest::mouseClick(w.Btn_Filtra, Qt::LeftButton);
    EXPECT_EQ(asText(f.messages()), asText(QStringList{QStringLiteral("Nessun cliente selezionato.")}));
    EXPECT_EQ(rif(w), QStringLiteral("R-2"));
    EXPECT_FALSE(w.Img_FiltroCliente->isHidden());
    EXPECT_TRUE(w.Img_FiltroFaldone->isHidden());

    w.applyFilter({{}, QStringLiteral("B's"), {}});
    EXPECT_EQ(w.tb_TestaRegDoc.recordCount(), 1);
    EXPECT_EQ(rif(w), QStringLiteral("R-2"));

    f.c.fakes.windows.onModal = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Btn_Esci")), Qt::LeftButton);
        return d.result();
    };
    QTest::mouseClick(w.Btn_Filtra, Qt::LeftButton);
    EXPECT_FALSE(w.activeFilter().active());
    EXPECT_EQ(w.tb_TestaRegDoc.recordCount(), 2);
    EXPECT_FALSE(w.Btn_RimuoviFiltro->isEnabled());
    EXPECT_TRUE(w.Img_FiltroFaldone->isHidden());

    f.c.fakes.windows.onModal = nullptr;
    w.applyFilter({QStringLiteral("1"), {}, {}});
    ASSERT_EQ(w.tb_TestaRegDoc.recordCount(), 1);
    press(w, Nav::Insert);
    EXPECT_FALSE(w.activeFilter().active());
    EXPECT_TRUE(w.Img_FiltroCliente->isHidden());
    w.tb_TestaRegDoc.field(QStringLiteral("IDCli")).setValue(2);
    w.tb_TestaRegDoc.field(QStringLiteral("RifDoc")).setValue(QStringLiteral("R-3"));
    press(w, Nav::Post);
    EXPECT_EQ(rif(w), QStringLiteral("R-3"));
    EXPECT_EQ(w.tb_TestaRegDoc.recordCount(), 3);
}

// Printing, filtering and closing wait for the edit to end.
TEST(RegisterWindow, RefusalsWhileEditing)
{
    RegisterFixture f;
    TGest_Documentale w(f.c.dm());
    press(w, Nav::Edit);
    QTest::mouseClick(w.BTNStampa, Qt::LeftButton);
    QTest::mouseClick(w.Btn_Filtra, Qt::LeftButton);
    w.reject();
    EXPECT_EQ(asText(f.messages()), asText((QStringList{QStringLiteral("Terminare prima le modifiche."), QStringLiteral("Terminare prima le modifiche."),
                                         QStringLiteral("Terminare le modifiche prima di uscire")})));
    EXPECT_TRUE(f.c.fakes.windows.modal.empty());
    press(w, Nav::Cancel);
    QTest::mouseClick(w.BTNStampa, Qt::LeftButton);
    EXPECT_EQ(f.c.fakes.windows.modalClasses(), QStringList{QStringLiteral("office::TSelDocumenti")});
}
