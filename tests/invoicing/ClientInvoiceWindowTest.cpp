/*
 * Drives the client invoice window over the fixture's database the way a user would: pressing
 * navigator buttons, choosing in lookups and setting dataset fields. It then reads back the
 * dataset, the widgets, the stored rows, and the messages and modal windows recorded by the
 * context's fakes. The window is also reached as an InvoiceRowSink, as a picker dialog parented to
 * it would reach it, and its report is written to PDF and read back as text. Questions are
 * answered from the fakes' answer list, which each test sets before the step that asks.
 */
#include "ClientInvoiceFixture.h"
#include "app/WindowRegistry.h"
#include "common/PdfText.h"
#include "common/WaysInAndOut.h"
#include "invoicing/client/Fatture_ClientiU.h"
#include "platform/Translations.h"
#include "reports/ReportOutput.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbMemo.h"
#include "widgets/DbNavigator.h"
#include "widgets/ReadOnlyLook.h"

#include <QtCore/QTranslator>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using invoicing::TFatture_Clienti;
using testing_support::ClientInvoiceFixture;
using Nav = widgets::DbNavigator;

namespace {

void press(TFatture_Clienti& w, Nav::Button b)
{
    // Buttons up to Nav::Last belong to the browsing navigator, the rest to the editing one.
    // Asserting that the button is enabled stops a silent no-op click from making later
    // expectations mislead. The ASSERT leaves only this helper.
    Nav* nav = b <= Nav::Last ? w.DBNScroll : w.DBNEdit;
    ASSERT_TRUE(nav->button(b)->isEnabled()) << int(b);
    QTest::mouseClick(nav->button(b), Qt::LeftButton);
}

void choose(widgets::DbLookupCombo* combo, const QString& text)
{
    // findText gives -1 for an unknown text, which the assert catches. activated is emitted by
    // hand because setting the index from code does not emit it.
    combo->setCurrentIndex(combo->findText(text));
    ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
    emit combo->activated(combo->currentIndex());
}

void set(db::Dataset& d, const char* field, const QVariant& value)
{
    d.field(QString::fromLatin1(field)).setValue(value);
}

QString storedRow(ClientInvoiceFixture& f, const QString& description)
{
    // %g prints the rate as 22, while the amounts keep four decimals. Rows are found by
    // description, so each test uses a distinct one.
    return f.value(QStringLiteral("SELECT printf('%g/%.4f/%.4f/%.4f', Iva, ImpProd, ImpIvato, ImpTot) FROM RigheFattAcc WHERE DescProd = ?"),
                   {description})
        .toString();
}

bool tabShown(TFatture_Clienti& w, QWidget* page)
{
    return w.PageControl->isTabVisible(w.PageControl->indexOf(page));
}

invoicing::NewInvoiceRow pickedRow(const char* code, const char* price, double iva)
{
    // The row has no discounts unless the caller sets them.
    invoicing::NewInvoiceRow r;
    r.codProd = QString::fromLatin1(code);
    r.descProd = QStringLiteral("Articolo ") + r.codProd;
    r.unMis = QStringLiteral("PZ");
    r.qta = 1;
    r.przUn = *core::Money::parse(QString::fromLatin1(price));
    r.iva = iva;
    return r;
}

} // namespace

// A new document: its defaults and checks in order, a typed row with its discounts, rows appended by
// the picker through the row sink, and the footers per rate.
TEST(ClientInvoiceWindow, NewDocumentRowsAndFooters)
{
    ClientInvoiceFixture f;
    TFatture_Clienti w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione Fatture a Clienti o Terzi"));
    // The banner shows the mode: "(Lettura)" while browsing, "(Modifica)" once editing.
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Fatture a Clienti o Terzi (Lettura)"));
    EXPECT_FALSE(w.Btn_NotaPiede->isEnabled());

    press(w, Nav::Insert);
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Fatture a Clienti o Terzi (Modifica)"));
    EXPECT_FALSE(w.Grid_RigheFattAcc->isEnabled());
    EXPECT_TRUE(w.Btn_NotaPiede->isEnabled());
    // The number is 2 because the fixture's n. 1 and the clock both fall in 2019; the note comes
    // from the parameters.
    EXPECT_EQ(w.TestaFattAcc.field(QStringLiteral("NDoc")).asInteger(), 2);
    EXPECT_EQ(w.TestaFattAcc.field(QStringLiteral("DataDoc")).asDate(), QDate(2019, 9, 12));
    EXPECT_EQ(w.TestaFattAcc.field(QStringLiteral("TipoDoc")).asString(), QStringLiteral("F"));
    EXPECT_EQ(w.TestaFattAcc.field(QStringLiteral("NColli")).asDouble(), 1.0);
    EXPECT_EQ(w.TestaFattAcc.field(QStringLiteral("Note_PieFattura")).asString(), QStringLiteral("Grazie per la preferenza"));
    // invoiceId stays 0 until the header is stored.
    EXPECT_EQ(w.invoiceId(), 0);
    press(w, Nav::Post);
    ASSERT_FALSE(f.c.fakes.messages.shown.empty());
    EXPECT_EQ(f.c.fakes.messages.shown.back().text, QStringLiteral("Mancano i dati del destinatario."));
    EXPECT_EQ(f.c.fakes.messages.shown.back().icon, platform::MessageIcon::Question);
    // From here each post meets the next check in order. With Verdi and n. 1 the payment is
    // missing; with the payment set, n. 1 is already used in 2019; with n. 2 the header posts.
    choose(w.IdCli, QStringLiteral("Verdi Srl"));
    set(w.TestaFattAcc, "NDoc", 1);
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Indicare il tipo pagamento."));
    choose(w.Pagamento, QStringLiteral("Bonifico 30 gg"));
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Numero Documento già utilizzato nell'anno in corso."));
    set(w.TestaFattAcc, "NDoc", 2);
    press(w, Nav::Post);
    ASSERT_FALSE(w.TestaFattAcc.isEditing());
    ASSERT_FALSE(f.c.fakes.windows.modal.empty());
    // Once the header is saved, a reminder window opens modally; the fakes record it instead of
    // blocking.
    EXPECT_EQ(f.c.fakes.windows.modal.back().objectName, QStringLiteral("PromemoriaRigheFattCli"));
    const qint64 idDoc = w.invoiceId();
    ASSERT_GT(idDoc, 1);
    EXPECT_EQ(f.value(QStringLiteral("SELECT DataTrasp || ' ' || OreTrasp FROM TestaFattAcc WHERE IdDoc = ?"), {idDoc}).toString(),
              QStringLiteral("2019-09-12 2019-09-12 15:07:00"));
    EXPECT_EQ(w.OreTrasp->time(), QTime(15, 7));

    // A typed row: its defaults, a price of 0 taking the rate to 0, the description required.
    w.parts.selectRows();
    press(w, Nav::Insert);
    EXPECT_EQ(w.RigheFattAcc.field(QStringLiteral("UnMis")).asString(), QStringLiteral("NR"));
    EXPECT_EQ(w.RigheFattAcc.field(QStringLiteral("PrzUn")).asMoney().toPlainString(), QStringLiteral("1.0000"));
    EXPECT_EQ(w.RigheFattAcc.field(QStringLiteral("Iva")).asDouble(), 0.0);
    set(w.RigheFattAcc, "Iva", 22);
    set(w.RigheFattAcc, "PrzUn", 0);
    // Setting the price to 0 after the rate brings the rate back to 0.
    EXPECT_EQ(w.RigheFattAcc.field(QStringLiteral("Iva")).asDouble(), 0.0);
    press(w, Nav::Post);
    // The row post is refused without a description, and the row stays in edit.
    EXPECT_EQ(f.messages().last(), QStringLiteral("Manca descrizione."));
    set(w.RigheFattAcc, "DescProd", QStringLiteral("Consulenza"));
    set(w.RigheFattAcc, "PrzUn", 7.77);
    set(w.RigheFattAcc, "Iva", 22);
    set(w.RigheFattAcc, "Sconto", 10);
    set(w.RigheFattAcc, "Sconto2", 3);
    // CosProd follows the fields as they change: 7.77 less 10 % and 3 % is 6.7832, before
    // rounding.
    EXPECT_EQ(w.RigheFattAcc.field(QStringLiteral("CosProd")).asMoney().toPlainString(), QStringLiteral("6.7832"));
    press(w, Nav::Post);
    ASSERT_FALSE(w.RigheFattAcc.isEditing());
    // The row is stored at the fixture's two price decimals.
    EXPECT_EQ(storedRow(f, QStringLiteral("Consulenza")), QStringLiteral("22/6.7800/1.4900/8.2700"));

    // Rows from the picker: the picker finds the window as the sink of its owner.
    invoicing::InvoiceRowSink* sink = dynamic_cast<invoicing::InvoiceRowSink*>(static_cast<QWidget*>(&w));
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->invoiceId(), idDoc);
    invoicing::NewInvoiceRow books = pickedRow("LIB-1", "100", 4);
    const invoicing::InvoiceAppendResult ok = sink->append(books);
    ASSERT_TRUE(ok.saved) << ok.error.toStdString();
    EXPECT_EQ(w.RigheFattAcc.recordCount(), 2);
    // The appended row is added to the open dataset and becomes its current record.
    EXPECT_EQ(w.RigheFattAcc.field(QStringLiteral("PrgRiga")).asInteger(), ok.prgRiga);
    invoicing::NewInvoiceRow bad = pickedRow("", "5", 22);
    bad.descProd.clear();
    // A row without a description is refused, and the dataset keeps its two records.
    EXPECT_FALSE(sink->append(bad).saved);
    EXPECT_EQ(w.RigheFattAcc.recordCount(), 2);

    // 6.78 at 22 % and 100.00 at 4 %.
    EXPECT_EQ(w.footers().rates.size(), 2u);
    // At 22 %, 6.78 gives 1.4916, rounded to 1.49. At 4 %, 100.00 gives 4.00. So the VAT is 5.49
    // and the total is 106.78 + 5.49 = 112.27, shown in euro with a comma.
    EXPECT_EQ(w.Grid_RigheFattAcc->footerText(QStringLiteral("CosProd")), QStringLiteral("€ 106,78"));
    EXPECT_EQ(w.Grid_RigheFattAcc->footerText(QStringLiteral("CosProdIvato")), QStringLiteral("€ 5,49"));
    EXPECT_EQ(w.Grid_RigheFattAcc->footerText(QStringLiteral("CosTot")), QStringLiteral("€ 112,27"));
    EXPECT_DOUBLE_EQ(w.TotImportoGriglia, 106.78);
    EXPECT_DOUBLE_EQ(w.TotImportoTotaleGriglia, 112.27);

    // While the header is edited nothing is appended.
    w.parts.selectHeader();
    press(w, Nav::Edit);
    // While the header is in edit the sink refuses, and after Cancel there are still two rows.
    EXPECT_FALSE(sink->append(books).saved);
    press(w, Nav::Cancel);
    EXPECT_EQ(f.value(QStringLiteral("SELECT Count(*) FROM RigheFattAcc WHERE IdDoc = ?"), {idDoc}).toInt(), 2);
}

// The transport pages follow the kind; a recipient change is refused once the document has rows; the
// carrier brings its address; the default footer note comes back on request.
TEST(ClientInvoiceWindow, KindRecipientAndCarrier)
{
    ClientInvoiceFixture f;
    // Makes the fixture's invoice kind 'A' with an old footer note and one row, so it shows the
    // transport pages and refuses a new recipient.
    f.c.db().execScript(QStringLiteral(
        "UPDATE TestaFattAcc SET TipoDoc = 'A', Note_PieFattura = 'vecchia' WHERE IdDoc = 1;"
        "INSERT INTO RigheFattAcc (IdDoc, DescProd, Qta, PrzUn, Iva, ImpProd, ImpIvato, ImpTot) VALUES (1, 'Scatola', 1, 10, 22, 10, 2.2, 12.2);"));
    TFatture_Clienti w(f.c.dm());
    ASSERT_EQ(w.invoiceId(), 1);
    EXPECT_TRUE(tabShown(w, w.Tab_Piede));
    EXPECT_TRUE(tabShown(w, w.Tab_Destinazione));

    press(w, Nav::Edit);
    choose(w.Vettore, QStringLiteral("Corriere Veloce"));
    // keyChosen is emitted by hand so the carrier handler copies the carrier's address.
    emit w.Vettore->keyChosen(w.Vettore->currentKey());
    EXPECT_EQ(w.TestaFattAcc.field(QStringLiteral("IndVettore")).asString(), QStringLiteral("Via Lunga 1 Bologna"));
    choose(w.IdDest, QStringLiteral("Magazzino"));
    EXPECT_EQ(w.DestLoc->text(), QStringLiteral("Carpi"));
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    // The first request is answered No and leaves the note as it is. The second, with no No left,
    // replaces "vecchia" with the parameters' note.
    w.caricaNotaPiede();
    EXPECT_EQ(f.messages().last(), QStringLiteral("Operazione annullata"));
    w.caricaNotaPiede();
    EXPECT_EQ(w.TestaFattAcc.field(QStringLiteral("Note_PieFattura")).asString(), QStringLiteral("Grazie per la preferenza"));
    set(w.TestaFattAcc, "TipoDoc", QStringLiteral("F"));
    // Setting kind 'F' during the edit hides both pages at once. Kind 'A' is set back before the
    // post so the transport data is stored.
    EXPECT_FALSE(tabShown(w, w.Tab_Piede));
    EXPECT_FALSE(tabShown(w, w.Tab_Destinazione));
    set(w.TestaFattAcc, "TipoDoc", QStringLiteral("A"));
    press(w, Nav::Post);
    EXPECT_EQ(f.value(QStringLiteral("SELECT Vettore || ' / ' || IndVettore || ' / ' || IdDest FROM TestaFattAcc WHERE IdDoc = 1")).toString(),
              QStringLiteral("Corriere Veloce / Via Lunga 1 Bologna / 31"));

    press(w, Nav::Edit);
    choose(w.IdCli, QStringLiteral("Verdi Srl"));
    emit w.IdCli->keyChosen(w.IdCli->currentKey());
    // The change is refused, the header edit is cancelled, and client 201 stays stored.
    EXPECT_EQ(f.messages().last(), QStringLiteral("Ci sono Elementi già inseriti. Impossibile cambiare Destinatario."));
    EXPECT_FALSE(w.TestaFattAcc.isEditing());
    EXPECT_EQ(f.value(QStringLiteral("SELECT IdCli FROM TestaFattAcc WHERE IdDoc = 1")).toInt(), 201);

    // Moving between documents shows each one's place; deleting a document takes its rows with it.
    f.c.db().exec(QStringLiteral("INSERT INTO TestaFattAcc (IdDoc, NDoc, DataDoc, IdCli, Pagamento, TipoDoc) VALUES (2, 2, '2019-09-11', 202, 'x', 'A')"));
    w.TestaFattAcc.requery();
    ASSERT_TRUE(w.TestaFattAcc.locate(QStringLiteral("IdDoc"), 2));
    // Doc 2 has no delivery place, so the town is blank; doc 1 shows Carpi again. Its missing
    // transport time reads 00:00.
    EXPECT_EQ(w.DestLoc->text(), QString());
    ASSERT_TRUE(w.TestaFattAcc.locate(QStringLiteral("IdDoc"), 1));
    EXPECT_EQ(w.DestLoc->text(), QStringLiteral("Carpi"));
    EXPECT_EQ(w.OreTrasp->time(), QTime(0, 0));
    // Deleting doc 1 also removes its row, and the window moves to doc 2.
    press(w, Nav::Delete);
    EXPECT_EQ(f.value(QStringLiteral("SELECT Count(*) FROM RigheFattAcc WHERE IdDoc = 1")).toInt(), 0);
    EXPECT_EQ(w.invoiceId(), 2);
}

// The picker opens on a saved document only, with the window as its owner and sink.
TEST(ClientInvoiceWindow, PickerAppendsToTheOpenDocument)
{
    ClientInvoiceFixture f;
    // The factory parents the dialog to its owner; the fake modal run finds the sink there.
    f.c.dm().windows().add(QStringLiteral("TListinoFatture"), [](QWidget* owner, app::TDM_Tarsello&) {
        auto* d = new QDialog(owner);
        d->setObjectName(QStringLiteral("ListinoFatture"));
        return d;
    });
    // The fake stands in for the user: it rejects any other dialog or one without a sink, and
    // otherwise appends a 24.00 row with a 10 % discount.
    f.c.fakes.windows.onModal = [](QDialog& picker) {
        auto* sink = dynamic_cast<invoicing::InvoiceRowSink*>(picker.parentWidget());
        if (picker.objectName() != QStringLiteral("ListinoFatture") || !sink)
            return int(QDialog::Rejected);
        invoicing::NewInvoiceRow r = pickedRow("A-24", "24", 22);
        r.sconto = 10;
        sink->append(r);
        return int(QDialog::Accepted);
    };
    TFatture_Clienti w(f.c.dm());
    w.parts.selectHeader();
    press(w, Nav::Edit);
    w.listinoFatture();
    // While the header is being edited, the picker does not open.
    EXPECT_EQ(f.messages().last(), QStringLiteral("Terminare prima le modifiche."));
    press(w, Nav::Cancel);

    // A click on the code column title opens the picker on the saved document.
    emit w.Grid_RigheFattAcc->titleClicked(QStringLiteral("CodProd"));
    // 24 less 10 % is 21.60, its 22 % VAT 4.752 gives 4.75, and the total is 26.35, also seen in
    // the footer.
    EXPECT_EQ(storedRow(f, QStringLiteral("Articolo A-24")), QStringLiteral("22/21.6000/4.7500/26.3500"));
    EXPECT_EQ(w.Grid_RigheFattAcc->footerText(QStringLiteral("CosTot")), QStringLiteral("€ 26,35"));

    // A document of the search: the window moves to it.
    f.c.db().exec(QStringLiteral("INSERT INTO TestaFattAcc (IdDoc, NDoc, DataDoc, IdCli, Pagamento) VALUES (5, 1, '2018-03-01', 202, 'x')"));
    w.TestaFattAcc.requery();
    w.goToInvoice(5);
    EXPECT_EQ(w.invoiceId(), 5);
    // Doc 5 has no rows, so the rows dataset is empty and the footer is zero.
    EXPECT_EQ(w.RigheFattAcc.recordCount(), 0);
    EXPECT_EQ(w.Grid_RigheFattAcc->footerText(QStringLiteral("CosTot")), QStringLiteral("€ 0,00"));
}

// A document whose electronic file was accepted asks before its header is edited or the picker adds
// rows to it; "No" changes nothing and opens nothing.
TEST(ClientInvoiceWindow, AnAcceptedFileAsksBeforeAChange)
{
    ClientInvoiceFixture f;
    // A file name in FA_NomeXML marks the document's electronic invoice as accepted.
    f.c.db().exec(QStringLiteral("UPDATE TestaFattAcc SET FA_NomeXML = '/fatture/ITBNCMRA70A01A944X_00041.xml' WHERE IdDoc = 1"));
    TFatture_Clienti w(f.c.dm());
    ASSERT_EQ(w.invoiceId(), 1);
    // The two No answers go one to the header edit and one to the picker.
    f.c.fakes.messages.answers = {platform::MessageAnswer::No, platform::MessageAnswer::No};
    w.parts.selectHeader();
    press(w, Nav::Edit);
    EXPECT_FALSE(w.TestaFattAcc.isEditing());
    emit w.Grid_RigheFattAcc->titleClicked(QStringLiteral("CodProd"));
    EXPECT_TRUE(f.c.fakes.windows.modal.empty());
    // Each refused attempt gives a question quoting the file between angle brackets, then an
    // annulment.
    ASSERT_EQ(f.messages().size(), 4);
    EXPECT_TRUE(f.messages()[0].startsWith(QStringLiteral("La fattura elettronica di questo documento è già stata accettata:\r\n"
                                                           "< /fatture/ITBNCMRA70A01A944X_00041.xml >")));
    EXPECT_EQ(f.messages()[1], QStringLiteral("Operazione annullata"));
    EXPECT_EQ(f.messages()[2], f.messages()[0]);

    press(w, Nav::Edit);   // agreed
    EXPECT_TRUE(w.TestaFattAcc.isEditing());
}

// The printout read back from its PDF: an accompanying invoice with five rates, the recipient, the
// delivery place, the transport block, discounts and prices with four decimals; a credit note without
// the transport block and with its negative total.
TEST(ClientInvoiceWindow, Printout)
{
    ClientInvoiceFixture f;
    // Doc 7 is an accompanying invoice in series "B" with a bank, delivery place 31 and transport
    // data. Doc 8 is Verdi's credit note with one negative row and nothing for transport. P_Num05
    // = 4 gives four price decimals.
    f.c.db().execScript(QStringLiteral(
        "INSERT INTO TestaFattAcc (IdDoc, NDoc, DataDoc, IdCli, Pagamento, DataScadenza, TipoDoc, Numerazione, IdBanca, IdDest, NColli, Peso, "
        "DataTrasp, OreTrasp, Trasporto, Bene, CausaleTrasp, Porto, Vettore, IndVettore, Note, Note_PieFattura) VALUES "
        "(7, 7, '2019-09-11', 201, 'Bonifico 30 gg', '2019-10-31', 'A', 'B', 7, 31, 3, 12.5, '2019-09-11', '2019-09-11 08:30:00', 'Vettore', "
        "'Scatole', 'Vendita', 'Franco', 'Corriere Veloce', 'Via Lunga 1 Bologna', 'Consegna al mattino', 'Grazie per la preferenza'),"
        "(8, 8, '2019-09-12', 202, 'Bonifico 30 gg', NULL, 'N', '', NULL, 0, 1, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO RigheFattAcc (IdDoc, CodProd, DescProd, UnMis, Qta, PrzUn, Sconto, Sconto2, Sconto3, Iva, ImpProd, ImpIvato, ImpTot) VALUES "
        "(7, 'ESE', 'Servizio esente', 'NR', 1, 10, 0, 0, 0, 0, 10, 0, 10),"
        "(7, 'P4', 'Libro', 'NR', 1, 100, 10, 0, 5, 4, 85.5, 3.42, 88.92),"
        "(7, 'P5', 'Cibo', 'KG', 2, 1.2345, 0, 0, 0, 5, 2.469, 0.12, 2.589),"
        "(7, 'P10', 'Bevanda', 'NR', 1, 20, 7.125, 0, 0, 10, 18.575, 1.86, 20.435),"
        "(7, 'P22', 'Scarpa', 'PA', 1, 50, 0, 0, 0, 22, 50, 11, 61),"
        "(8, 'R1', 'Reso', 'NR', -1, 100, 0, 0, 0, 22, -100, -22, -122);"
        "UPDATE Parametri_Vex SET P_Num05 = 4;"));
    TFatture_Clienti w(f.c.dm());
    ASSERT_EQ(w.priceDecimals(), 4);
    const QString pdf = f.c.dataDir() + QStringLiteral("/Documento.pdf");

    ASSERT_TRUE(w.report().load(7, w.priceDecimals()));
    // The mail goes to the client's stored address.
    EXPECT_EQ(w.report().Rep_Fattura.email.recipients, QStringList{QStringLiteral("rossi@example.it")});
    EXPECT_EQ(w.report().Rep_Fattura.email.subject, QStringLiteral("Documento"));
    ASSERT_TRUE(reports::writePdf(w.report().Rep_Fattura, pdf).ok);
    QString text = testing_support::pdfLines(pdf).join(u'\n');
    // Per rate in cents: exempt 10.00; 85.50 with 3.42; 2.469 → 2.47 with 0.12; 18.575 → 18.58
    // with 1.86; 50.00 with 11.00. The taxable is therefore 166.55, although the rows sum to
    // 166.544; VAT is 16.40 and the total 182.95. "7B/2019" joins number, series and year.
    for (const char* expected :
         {"FATTURA ACCOMPAGNATORIA", "N° documento : 7B/2019", "Data : 11/09/2019", "DESTINATARIO", "Rossi Mario & C. Snc", "41100 Modena MO",
          "P.IVA 01122334455", "C.FIS. RSSMRA60A01F257X", "Codice Cliente : C0201", "LUOGO DI DESTINAZIONE", "Via del Porto 2",
          "41012 Carpi MO", "Condizione di Pagamento : Bonifico 30 gg", "Scadenza : 31/10/2019", "Banca di Appoggio : Banca Uno Agenzia 5",
          "IBAN : IT60X0542811101000000123456", "Mario Bianchi", "Codice", "Sconto %", "Importo Riga", "10+5", "7,13", "€ 1,2345",
          "IVA Esente :", "IVA 4% :", "IVA 5% :", "IVA 10% :", "IVA 22% :", "€ 85,50", "€ 3,42", "€ 2,47", "€ 0,12", "€ 18,58", "€ 1,86",
          "€ 11,00", "Tot. imponibile", "€ 166,55", "€ 16,40", "€ 182,95", "Trasporto a cura del", "Aspetto esteriore dei beni", "Scatole",
          "Causale del Trasporto", "Vendita", "Num. Colli", "Peso Kg.", "12,5", "11/09/2019 08:30", "Franco",
          "Corriere Veloce Via Lunga 1 Bologna", "Firma Conducente / Vettore", "Firma Destinatario", "Grazie per la preferenza",
          "Consegna al mattino", "Pagina 1 di 1"}) {
        // A failure prints the missing string and the whole extracted text.
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }

    ASSERT_TRUE(w.report().load(8, w.priceDecimals()));
    ASSERT_TRUE(reports::writePdf(w.report().Rep_Fattura, pdf).ok);
    text = testing_support::pdfLines(pdf).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("NOTA DI CREDITO"))) << text.toStdString();
    // The credit note's total keeps its minus sign in front of the euro sign.
    EXPECT_TRUE(text.contains(QStringLiteral("-€ 122,00"))) << text.toStdString();
    for (const char* absent : {"Trasporto a cura del", "LUOGO DI DESTINAZIONE", "Firma Destinatario"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    // Verdi has no e-mail, so there are no recipients.
    EXPECT_TRUE(w.report().Rep_Fattura.email.recipients.isEmpty());
}

// The number is written only for a new document and looks so: "Modifica" leaves "N° Doc." with the
// read-only look of a browsing field, "Crea Nuovo" makes it white and typed.
TEST(ClientInvoiceWindow, TheNumberLooksAsItActs)
{
    ClientInvoiceFixture f;
    TFatture_Clienti w(f.c.dm());
    // On each call, checks that the field's read-only state matches its look, and returns R or W.
    const auto look = [&w]() -> QString {
        EXPECT_EQ(w.NDoc->isReadOnly(), widgets::looksReadOnly(w.NDoc));
        return w.NDoc->isReadOnly() ? QStringLiteral("R") : QStringLiteral("W");
    };
    EXPECT_EQ(look(), QStringLiteral("R"));
    press(w, Nav::Edit);
    // Editing an existing document keeps the number read-only; only Insert makes it writable,
    // until Cancel.
    EXPECT_EQ(look(), QStringLiteral("R"));
    press(w, Nav::Cancel);
    press(w, Nav::Insert);
    EXPECT_EQ(look(), QStringLiteral("W"));
    press(w, Nav::Cancel);
    EXPECT_EQ(look(), QStringLiteral("R"));
}

// "Scadenza" edited with its box's own menu and the mouse stores what the box shows when it is left.
TEST(ClientInvoiceWindow, ADueDateEditedWithTheMenuAndTheMouseIsSaved)
{
    using namespace testing_support;
    // When the variable marks a run on a real display, middle-click pasting must work there first.
    if (!qEnvironmentVariableIsEmpty("CORVALTO_ON_A_DISPLAY")) {
        ASSERT_TRUE(middleClickPastes()) << "no selection on the display";
    }
    // Installs Qt's Italian translation for the box's own menu; the unique_ptr keeps it for the
    // whole test.
    const std::unique_ptr<QTranslator> italian = platform::installQtItalian();
    ClientInvoiceFixture f;
    TFatture_Clienti w(f.c.dm());
    // The window must be shown and active for menu and mouse input to reach the date box.
    ASSERT_TRUE(showActive(w));
    MenuAndMouseEdits e;
    e.field = w.DataScadenza;
    // Leaving means moving focus to Note, and Post is the button that saves.
    e.around = {.elsewhere = w.Note, .button = w.DBNEdit->button(Nav::Post), .save = {}, .focusButton = nullptr};
    e.messages = &f.c.fakes.messages;
    // Puts the header in edit if needed and sets the due date; an invalid date clears it.
    e.reset = [&w](const QDate& date) {
        if (!w.TestaFattAcc.isEditing())
            press(w, Nav::Edit);
        set(w.TestaFattAcc, "DataScadenza", date.isValid() ? QVariant(date) : QVariant());
    };
    // Reads what the database holds for doc 1, to be compared with what the box showed when left.
    e.stored = [&f] { return f.value(QStringLiteral("SELECT DataScadenza FROM TestaFattAcc WHERE IdDoc = 1")).toDate(); };
    checkMenuAndMouseEdits(e);
    w.hide();
}
