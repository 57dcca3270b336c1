#include "CommissionWindowDriver.h"
#include "common/PdfText.h"
#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/Info_EnasarcoU.h"
#include "invoicing/einvoice/EInvoiceSources.h"
#include "widgets/DbRadioGroup.h"
#include "reports/ReportOutput.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/ReadOnlyLook.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using testing_support::InvoiceFixture;
using namespace testing_support::commission_window;

// A new invoice: its defaults and checks, then rows against the ceiling of the principal's year (45 000,
// 40 000 already invoiced): a row that fits, a row past it kept with "No" (the contribution on what was
// left under the ceiling), a row cut with "Yes"; an unrelated header save keeps the "No", an edited
// amount takes its contribution again, the "No" after it keeps its amount and is charged on what it now
// finds under the ceiling, and the footers and the net to pay follow.
TEST(CommissionInvoiceWindow, NewInvoiceAndTheCeiling)
{
    InvoiceFixture f;
    TFatture_Provv w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione Fattura Provvigioni"));
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Fatture (Lettura)"));
    EXPECT_FALSE(w.UltimaRicerca->isEnabled());
    EXPECT_FALSE(w.ItemEliminaXml->isEnabled());

    press(w, Nav::Insert);
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Fatture (Modifica)"));
    EXPECT_FALSE(w.NFatt->isReadOnly());
    EXPECT_FALSE(w.Grid_RigheFattura->isEnabled());
    EXPECT_EQ(w.TestaFattura.field(QStringLiteral("NFatt")).asInteger(), 2);
    EXPECT_EQ(w.TestaFattura.field(QStringLiteral("DataFatt")).asDate(), QDate(2019, 9, 12));
    EXPECT_EQ(w.TestaFattura.field(QStringLiteral("AnnoCompet")).asInteger(), 2019);
    EXPECT_EQ(w.TestaFattura.field(QStringLiteral("TipoDoc")).asString(), QStringLiteral("F"));
    press(w, Nav::Post);
    ASSERT_EQ(f.c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(f.c.fakes.messages.shown[0].text, QStringLiteral("Mancano i dati della ditta."));
    EXPECT_EQ(f.c.fakes.messages.shown[0].icon, platform::MessageIcon::Question);
    choose(w.IdMand, QStringLiteral("Alfa Spa"));
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Indicare il tipo pagamento."));
    choose(w.Pagamento, QStringLiteral("Bonifico 30 gg"));
    set(w.TestaFattura, "Flg_Enasarco", true);
    set(w.TestaFattura, "Flg_Ritenuta", true);
    press(w, Nav::Post);
    ASSERT_FALSE(w.TestaFattura.isEditing());
    ASSERT_EQ(f.c.fakes.windows.modal.size(), 1u);
    EXPECT_EQ(f.c.fakes.windows.modal[0].objectName, QStringLiteral("PromemoriaRigheFattProvv"));

    // 4 000 fits in the 5 000 left: full contribution, no question.
    const int before = f.messages().size();
    addRow(w, QStringLiteral("Provvigioni I trimestre"), 4000);
    EXPECT_EQ(f.messages().size(), before);
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni I trimestre")), QStringLiteral("4000.0000/8.5/340.0000/11.5/460.0000/4880.0000"));

    // 1 500 with 1 000 left: the question offers 1 000; "No" keeps 1 500 with the contribution on 1 000.
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    addRow(w, QStringLiteral("Provvigioni II trimestre"), 1500);
    EXPECT_EQ(f.messages().last(),
              QStringLiteral("Si è superato il massimale Enasarco annuo ( € 45.000,00 )\r\n\r\nMassimo importo disponibile : € 1.000,00\r\n\r\n"
                             "Applico massimo importo disponibile ?\r\n  (Sì = Conferma: importo € 1.000,00, Enasarco € 85,00\r\n"
                             "   No = Applico importo calcolato/digitato: importo € 1.500,00, Enasarco € 85,00 sul solo importo disponibile) "));
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni II trimestre")), QStringLiteral("1500.0000/8.5/85.0000/11.5/172.5000/1830.0000"));

    // The ceiling now passed: "Yes" cuts a further row to 0.
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    addRow(w, QStringLiteral("Premio"), 300);
    EXPECT_TRUE(f.messages().last().contains(QStringLiteral("Massimo importo disponibile : € 0,00")));
    EXPECT_EQ(row(f, QStringLiteral("Premio")), QStringLiteral("0.0000/8.5/0.0000/11.5/0.0000/0.0000"));

    EXPECT_EQ(w.Grid_RigheFattura->footerText(QStringLiteral("ImportoIvato")), QStringLiteral("€ 6.710,00"));
    EXPECT_EQ(w.Grid_RigheFattura->footerText(QStringLiteral("I_Enasarco")), QStringLiteral("€ 425,00"));
    EXPECT_EQ(w.Grid_RigheFattura->footerText(QStringLiteral("I_Ritenuta")), QStringLiteral("€ 632,50"));
    EXPECT_EQ(w.NettoPagare->text(), QStringLiteral("€ 5.652,50"));
    EXPECT_DOUBLE_EQ(w.NettoPagare_FE, 5652.5);

    // Marked paid: the rows stay as they are.
    w.parts.selectHeader();
    press(w, Nav::Edit);
    EXPECT_TRUE(w.NFatt->isReadOnly());
    EXPECT_FALSE(w.Data_Evasa->isEnabled());
    set(w.TestaFattura, "Flg_Evasa", true);
    EXPECT_TRUE(w.Data_Evasa->isEnabled());
    set(w.TestaFattura, "Data_Evasa", QDate(2019, 9, 30));
    press(w, Nav::Post);
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni II trimestre")), QStringLiteral("1500.0000/8.5/85.0000/11.5/172.5000/1830.0000"));

    // The first row edited to 3 000: its contribution follows the new amount; the 1 500 answered "No"
    // now lies wholly under the ceiling (43 000 before it) and is charged in full.
    w.parts.selectRows();
    ASSERT_TRUE(w.RigheFattura.locate(QStringLiteral("Desc_Fattura"), QStringLiteral("Provvigioni I trimestre")));
    press(w, Nav::Edit);
    set(w.RigheFattura, "Importo", 3000);
    press(w, Nav::Post);
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni I trimestre")), QStringLiteral("3000.0000/8.5/255.0000/11.5/345.0000/3660.0000"));
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni II trimestre")), QStringLiteral("1500.0000/8.5/127.5000/11.5/172.5000/1830.0000"));
    EXPECT_EQ(w.NettoPagare->text(), QStringLiteral("€ 4.590,00"));   // 5 490.00 - 382.50 - 517.50
}

// Another competence year: the notice, no ceiling, the full contribution at 4 decimals; the ceiling
// information only for the current year.
TEST(CommissionInvoiceWindow, AnotherCompetenceYear)
{
    InvoiceFixture f;
    TFatture_Provv w(f.c.dm());
    press(w, Nav::Insert);
    choose(w.IdMand, QStringLiteral("Alfa Spa"));
    choose(w.Pagamento, QStringLiteral("Bonifico 30 gg"));
    set(w.TestaFattura, "AnnoCompet", 2018);
    set(w.TestaFattura, "Flg_Enasarco", true);
    press(w, Nav::Post);
    EXPECT_TRUE(f.messages().contains(QStringLiteral("Se anno competenza è diverso\r\nda anno in corso, non\r\n"
                                                     "viene eseguito alcun controllo su\r\nMassimale Enasarco.")));
    const int before = f.messages().size();
    addRow(w, QStringLiteral("Conguaglio 2018"), 33333.33);
    EXPECT_EQ(f.messages().size(), before);
    EXPECT_EQ(row(f, QStringLiteral("Conguaglio 2018")), QStringLiteral("33333.3300/8.5/2833.3330/0/0.0000/40666.6626"));

    const size_t modal = f.c.fakes.windows.modal.size();
    w.infoEnasarco();
    EXPECT_EQ(f.c.fakes.windows.modal.size(), modal);
    ASSERT_TRUE(w.TestaFattura.locate(QStringLiteral("IdFatt"), 1));
    w.infoEnasarco();
    ASSERT_EQ(f.c.fakes.windows.modal.size(), modal + 1);
    EXPECT_EQ(f.c.fakes.windows.modal.back().objectName, QStringLiteral("Info_Enasarco"));
    EXPECT_EQ(invoicing::ceilingAmountText(core::Money::fromInt(45000)), QStringLiteral("45 000,00 €"));
    EXPECT_EQ(invoicing::ceilingAmountText(core::Money()), QStringLiteral("0 €"));
}

// The notice that the ceiling is not checked appears only where it is not: dated 31/12/2018 with
// competence 2019 (the current year) the document is checked without a notice (a row of 8 000 for Alfa,
// 5 000 under the ceiling, is asked about: "No" gives 425.00); with competence 2018 the notice appears
// and the row takes its full contribution.
TEST(CommissionInvoiceWindow, TheCeilingNoticeOnlyWhereNoCheckIsMade)
{
    struct Case {
        const char* what;
        QDate date;
        int annoCompet;
        bool notice;
        const char* row;
    };
    const Case cases[] = {
        {"dated last year, competence this year", QDate(2018, 12, 31), 2019, false, "8000.0000/8.5/425.0000/0/0.0000/9760.0000"},
        {"competence last year", QDate(2019, 9, 12), 2018, true, "8000.0000/8.5/680.0000/0/0.0000/9760.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceFixture f;
        TFatture_Provv w(f.c.dm());
        press(w, Nav::Insert);
        choose(w.IdMand, QStringLiteral("Alfa Spa"));
        choose(w.Pagamento, QStringLiteral("Bonifico 30 gg"));
        QTest::mouseClick(w.Flg_Enasarco, Qt::LeftButton);
        if (c.date != f.c.clock.today()) {
            set(w.TestaFattura, "DataFatt", c.date);
            f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
            w.dataChosen();
        }
        set(w.TestaFattura, "AnnoCompet", c.annoCompet);
        press(w, Nav::Post);
        ASSERT_FALSE(w.TestaFattura.isEditing());
        bool notice = false;
        for (const QString& m : f.messages())
            notice = notice || m.contains(QStringLiteral("alcun controllo su"));
        EXPECT_EQ(notice, c.notice);
        f.c.fakes.messages.answers = {platform::MessageAnswer::No};
        addRow(w, QStringLiteral("Provvigioni dicembre"), 8000);
        EXPECT_EQ(row(f, QStringLiteral("Provvigioni dicembre")), QString::fromLatin1(c.row));
    }
}

// A number taken in the year and series is refused; a date of another year, once agreed, brings the
// number of that year.
TEST(CommissionInvoiceWindow, NumberAndDate)
{
    InvoiceFixture f;
    TFatture_Provv w(f.c.dm());
    press(w, Nav::Insert);
    choose(w.IdMand, QStringLiteral("Beta Srl"));
    choose(w.Pagamento, QStringLiteral("Bonifico 30 gg"));
    set(w.TestaFattura, "NFatt", 1);
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Numero Fattura già utilizzato nell'anno in corso."));
    EXPECT_TRUE(w.TestaFattura.isEditing());

    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    set(w.TestaFattura, "DataFatt", QDate(2020, 1, 10));
    w.dataChosen();
    EXPECT_EQ(f.messages().last(), QStringLiteral("Operazione annullata"));
    EXPECT_EQ(w.TestaFattura.field(QStringLiteral("DataFatt")).asDate(), QDate(2019, 9, 12));
    set(w.TestaFattura, "DataFatt", QDate(2020, 1, 10));
    w.dataChosen();
    EXPECT_EQ(f.messages().last(), QStringLiteral("Cambiando la data verrà ricalcolato il numero del documento.\r\nProcedo comunque ?"));
    EXPECT_EQ(w.TestaFattura.field(QStringLiteral("NFatt")).asInteger(), 1);
    set(w.TestaFattura, "AnnoCompet", 2019);
    press(w, Nav::Post);
    EXPECT_FALSE(w.TestaFattura.isEditing());
    EXPECT_EQ(f.value(QStringLiteral("SELECT count(*) FROM TestaFattura WHERE NFatt = 1")).toInt(), 2);
}

// The printout read back from its PDF: the title with series, year and competence, the principal, the
// agent, the bank of an invoice, the rows and the totals; a credit note without bank nor withholding.
TEST(CommissionInvoiceWindow, Printout)
{
    InvoiceFixture f;
    f.c.db().execScript(QStringLiteral(
        "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, Flg_Ritenuta, TipoDoc, Numerazione, "
        "AnnoCompet, IdBanca, Note) VALUES (12, 12, '2024-03-05', 101, 'Bonifico 30 gg', 1, 1, 'F', 'B', 2023, 7, 'Grazie.'),"
        "(13, 3, '2024-03-06', 102, 'Bonifico 30 gg', 0, 0, 'N', '', 2024, 7, NULL);"
        "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, ImportoIvato) "
        "VALUES (12, 'Provvigioni II semestre 2023', 750, 22, 8.5, 63.75, 11.5, 86.25, 915),"
        "(13, 'Storno provvigioni', -100, 22, 0, 0, 0, 0, -122);"));
    TFatture_Provv w(f.c.dm());
    const QString pdf = f.c.dataDir() + QStringLiteral("/Fattura.pdf");

    ASSERT_TRUE(w.report().load(12));
    EXPECT_EQ(w.report().Rep_Fattura.email.recipients, QStringList{QStringLiteral("alfa@example.it")});
    EXPECT_EQ(w.report().Rep_Fattura.email.subject, QStringLiteral("Fattura"));
    ASSERT_TRUE(reports::writePdf(w.report().Rep_Fattura, pdf).ok);
    QString text = testing_support::pdfLines(pdf).join(u'\n');
    for (const char* expected :
         {"Fattura n° : 12B/2024 del 05/03/2024 Competenza anno: 2023", "DESTINATARIO", "Alfa Spa", "20100 Milano MI",
          "P.Iva : 01234567890", "Mario Bianchi", "P.Iva : 09876543210 - C.Fis : BNCMRA70A01A944X", "Tel.: 051 123456",
          "Pagamento : Bonifico 30 gg", "Banca : Banca Uno", "IBAN : IT60X0542811101000000123456", "Provvigioni II semestre 2023",
          "Imp. Rit. Acc.", "IVA : € 165,00", "Totale : € 915,00", "Enasarco : € 63,75", "Rit. Acconto : € 86,25",
          "Netto a pagare : € 765,00", "Grazie.", "Pagina 1 di 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }

    ASSERT_TRUE(w.report().load(13));
    ASSERT_TRUE(reports::writePdf(w.report().Rep_Fattura, pdf).ok);
    text = testing_support::pdfLines(pdf).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Nota di Credito n° : 3/2024 del 06/03/2024"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Competenza anno")));
    for (const char* absent : {"Banca :", "Enasarco :", "Rit. Acconto :", "% Rit.Acc."})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    EXPECT_TRUE(text.contains(QStringLiteral("Netto a pagare : -€ 122,00"))) << text.toStdString();
    EXPECT_TRUE(w.report().Rep_Fattura.email.recipients.isEmpty());
}

// With a ceiling of 1 000: a row edited from 750 to 5 000 is asked about (not 425.00 silently), "No"
// keeps the contribution on the 1 000 still under the ceiling; saved again unchanged it is not asked
// again; "Conteggio Enasarco" off and on puts it through the ceiling again instead of the full
// contribution; "Yes" then cuts it.
TEST(CommissionInvoiceWindow, EditedAndReRatedRowsStayWithinTheCeiling)
{
    InvoiceFixture f;
    f.c.db().exec(QStringLiteral("UPDATE ParametriGenerali SET Massimale_Enas = 1000"));
    TFatture_Provv w(f.c.dm());
    newDocument(w, QStringLiteral("Beta Srl"), QStringLiteral("Fattura"), true);
    const QString provvigioni = QStringLiteral("Provvigioni");
    int shown = f.messages().size();
    addRow(w, provvigioni, 750);
    EXPECT_EQ(f.messages().size(), shown);
    EXPECT_EQ(row(f, provvigioni), QStringLiteral("750.0000/8.5/63.7500/0/0.0000/915.0000"));

    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    editRow(w, provvigioni, 5000);
    EXPECT_TRUE(f.messages().last().contains(QStringLiteral("Massimo importo disponibile : € 1.000,00"))) << f.messages().last().toStdString();
    EXPECT_TRUE(f.messages().last().contains(QStringLiteral("importo € 5.000,00, Enasarco € 85,00")));
    EXPECT_EQ(row(f, provvigioni), QStringLiteral("5000.0000/8.5/85.0000/0/0.0000/6100.0000"));

    shown = f.messages().size();
    editRow(w, provvigioni, 5000);
    EXPECT_EQ(f.messages().size(), shown);
    EXPECT_EQ(row(f, provvigioni), QStringLiteral("5000.0000/8.5/85.0000/0/0.0000/6100.0000"));

    toggleEnasarco(w);
    EXPECT_EQ(row(f, provvigioni), QStringLiteral("5000.0000/0/0.0000/0/0.0000/6100.0000"));
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    shown = f.messages().size();
    toggleEnasarco(w);
    EXPECT_EQ(f.messages().size(), shown + 1);
    EXPECT_EQ(row(f, provvigioni), QStringLiteral("5000.0000/8.5/85.0000/0/0.0000/6100.0000"));
    EXPECT_EQ(w.Grid_RigheFattura->footerText(QStringLiteral("I_Enasarco")), QStringLiteral("€ 85,00"));

    toggleEnasarco(w);
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    toggleEnasarco(w);
    EXPECT_EQ(row(f, provvigioni), QStringLiteral("1000.0000/8.5/85.0000/0/0.0000/1220.0000"));
}

// A credit note is never asked about and refunds what it takes off the year (Alfa: 40 000 invoiced,
// wholly below the ceiling); a debit note counts in the year's base and is asked about like an
// invoice, against the commissions net of the credit note.
TEST(CommissionInvoiceWindow, CreditAndDebitNotesAtTheCeiling)
{
    InvoiceFixture f;
    TFatture_Provv w(f.c.dm());
    newDocument(w, QStringLiteral("Alfa Spa"), QStringLiteral("Nota di credito"), true);
    EXPECT_EQ(w.TestaFattura.field(QStringLiteral("TipoDoc")).asString(), QStringLiteral("N"));
    int shown = f.messages().size();
    addRow(w, QStringLiteral("Storno provvigioni"), 6000);
    EXPECT_EQ(f.messages().size(), shown);
    EXPECT_EQ(row(f, QStringLiteral("Storno provvigioni")), QStringLiteral("6000.0000/8.5/510.0000/0/0.0000/7320.0000"));

    newDocument(w, QStringLiteral("Alfa Spa"), QStringLiteral("Nota di debito"), true);
    shown = f.messages().size();
    addRow(w, QStringLiteral("Conguaglio"), 4000);
    EXPECT_EQ(f.messages().size(), shown);
    EXPECT_EQ(row(f, QStringLiteral("Conguaglio")), QStringLiteral("4000.0000/8.5/340.0000/0/0.0000/4880.0000"));
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    addRow(w, QStringLiteral("Integrazione"), 8000);
    EXPECT_TRUE(f.messages().last().contains(QStringLiteral("Massimo importo disponibile : € 7.000,00"))) << f.messages().last().toStdString();
    EXPECT_EQ(row(f, QStringLiteral("Integrazione")), QStringLiteral("8000.0000/8.5/595.0000/0/0.0000/9760.0000"));
}


// "Conteggio Enasarco" ticked on an invoice of two rows of 3 000 with 5 000 under the ceiling: the rows
// are taken in their order as if entered one by one, so only the second is asked about, with 2 000
// still available; either answer leaves the year at 8.5 % of 5 000.
TEST(CommissionInvoiceWindow, ReRatingTakesTheRowsInTheirOrder)
{
    struct Case {
        platform::MessageAnswer answer;
        const char* second;   // Importo/P_Enasarco/I_Enasarco/... of the second row
    };
    const Case cases[] = {
        {platform::MessageAnswer::No, "3000.0000/8.5/170.0000/0/0.0000/3660.0000"},
        {platform::MessageAnswer::Yes, "2000.0000/8.5/170.0000/0/0.0000/2440.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == platform::MessageAnswer::Yes ? "Sì" : "No");
        InvoiceFixture f;
        f.c.db().exec(QStringLiteral("UPDATE ParametriGenerali SET Massimale_Enas = 5000"));
        TFatture_Provv w(f.c.dm());
        newDocument(w, QStringLiteral("Beta Srl"), QStringLiteral("Fattura"), false);
        addRow(w, QStringLiteral("Prima"), 3000);
        addRow(w, QStringLiteral("Seconda"), 3000);
        f.c.fakes.messages.answers = {c.answer};
        const int shown = f.messages().size();
        toggleEnasarco(w);
        ASSERT_EQ(f.messages().size(), shown + 1) << f.messages().join(u'|').toStdString();
        EXPECT_TRUE(f.messages().last().contains(QStringLiteral("Massimo importo disponibile : € 2.000,00"))) << f.messages().last().toStdString();
        EXPECT_EQ(row(f, QStringLiteral("Prima")), QStringLiteral("3000.0000/8.5/255.0000/0/0.0000/3660.0000"));
        EXPECT_EQ(row(f, QStringLiteral("Seconda")), QString::fromLatin1(c.second));
        EXPECT_EQ(yearContributions(f, 102, 2019), QStringLiteral("425.00"));
    }
}

// A row capped in 2019 ("No": 425.00 on the 5 000 left of 8 000) keeps its contribution when it is saved
// again unchanged in January 2020, from the rows or through a header save; an amount changed then takes
// the full contribution of a year no longer watched.
TEST(CommissionInvoiceWindow, ARowSavedAgainInALaterYearKeepsItsContribution)
{
    InvoiceFixture f;
    f.c.db().exec(QStringLiteral("UPDATE ParametriGenerali SET Massimale_Enas = 5000"));
    TFatture_Provv w(f.c.dm());
    newDocument(w, QStringLiteral("Beta Srl"), QStringLiteral("Fattura"), true);
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    addRow(w, QStringLiteral("Provvigioni dicembre"), 8000);
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni dicembre")), QStringLiteral("8000.0000/8.5/425.0000/0/0.0000/9760.0000"));

    f.c.clock.set(QDateTime(QDate(2020, 1, 15), QTime(9, 0)));
    const int shown = f.messages().size();
    w.parts.selectRows();
    press(w, Nav::Edit);
    set(w.RigheFattura, "Desc_Fattura", QStringLiteral("Provvigioni di dicembre 2019"));
    press(w, Nav::Post);
    EXPECT_EQ(f.messages().size(), shown);
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni di dicembre 2019")), QStringLiteral("8000.0000/8.5/425.0000/0/0.0000/9760.0000"));

    // The withholding ticked on the header in 2020: the rows are re-rated, the contribution stays.
    w.parts.selectHeader();
    press(w, Nav::Edit);
    QTest::mouseClick(w.Flg_Ritenuta, Qt::LeftButton);
    press(w, Nav::Post);
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni di dicembre 2019")), QStringLiteral("8000.0000/8.5/425.0000/11.5/920.0000/9760.0000"));
    EXPECT_EQ(yearContributions(f, 102, 2019), QStringLiteral("425.00"));

    editRow(w, QStringLiteral("Provvigioni di dicembre 2019"), 7000);
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni di dicembre 2019")), QStringLiteral("7000.0000/8.5/595.0000/11.5/805.0000/8540.0000"));
}

// A credit note refunds only what the year was charged: 8.5 % of what it takes the year's commissions
// below the ceiling of 45 000, never asked. Alfa has 40 000 invoiced; a further invoice is entered first
// ("No" at the ceiling), then the credit notes one after the other.
TEST(CommissionInvoiceWindow, ACreditNoteRefundsOnlyWhatWasCharged)
{
    struct Case {
        const char* what;
        double invoiced;                  // a further invoice of Alfa, 0 for none
        std::vector<double> notes;        // credit notes entered in turn
        std::vector<const char*> refunds; // the contribution of each
        const char* year;                 // the year's contributions afterwards
    };
    const Case cases[] = {
        {"48 000 invoiced, a note of 3 000 leaves the year at the ceiling", 8000, {3000}, {"0.0000"}, "3825.00"},
        {"a second note brings the year below it", 8000, {3000, 2000}, {"0.0000", "170.0000"}, "3655.00"},
        {"a note across the ceiling refunds the part below", 6000, {3000}, {"170.0000"}, "3655.00"},
        {"below the ceiling a note refunds in full", 0, {3000}, {"255.0000"}, "3145.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceFixture f;
        TFatture_Provv w(f.c.dm());
        if (c.invoiced > 0) {
            newDocument(w, QStringLiteral("Alfa Spa"), QStringLiteral("Fattura"), true);
            f.c.fakes.messages.answers = {platform::MessageAnswer::No};
            addRow(w, QStringLiteral("Provvigioni"), c.invoiced);
        }
        for (size_t i = 0; i < c.notes.size(); ++i) {
            newDocument(w, QStringLiteral("Alfa Spa"), QStringLiteral("Nota di credito"), true);
            const int shown = f.messages().size();
            const QString description = QStringLiteral("Storno ") + QString::number(i + 1);
            addRow(w, description, c.notes[i]);
            EXPECT_EQ(f.messages().size(), shown);
            EXPECT_EQ(row(f, description).section(u'/', 2, 2), QString::fromLatin1(c.refunds[i]));
        }
        EXPECT_EQ(yearContributions(f, 101, 2019), QString::fromLatin1(c.year));
    }
}

// 10.125 + 0.05 + 33.33 at 22 %: the summary is 43.51 + 9.57 = 53.08, and 53.08 is the total of the
// footer, the net to pay, the printout and the electronic invoice (not the rows' 12.35 + 0.06 + 40.66).
TEST(CommissionInvoiceWindow, TheTotalIsTheSumOfTheVatSummaries)
{
    InvoiceFixture f;
    TFatture_Provv w(f.c.dm());
    newDocument(w, QStringLiteral("Beta Srl"), QStringLiteral("Fattura"), false);
    addRow(w, QStringLiteral("Provvigioni A"), 10.125);
    addRow(w, QStringLiteral("Provvigioni B"), 0.05);
    addRow(w, QStringLiteral("Provvigioni C"), 33.33);
    EXPECT_EQ(w.Grid_RigheFattura->footerText(QStringLiteral("Importo")), QStringLiteral("€ 43,51"));
    EXPECT_EQ(w.Grid_RigheFattura->footerText(QStringLiteral("ImportoIvato")), QStringLiteral("€ 53,08"));
    EXPECT_EQ(w.NettoPagare->text(), QStringLiteral("€ 53,08"));
    EXPECT_DOUBLE_EQ(w.TotImportoIvatoGriglia, 53.08);
    EXPECT_DOUBLE_EQ(w.NettoPagare_FE, 53.08);

    const QVariant id = w.TestaFattura.field(QStringLiteral("IdFatt")).value();
    ASSERT_TRUE(w.report().load(id));
    const QString pdf = f.c.dataDir() + QStringLiteral("/Fattura.pdf");
    ASSERT_TRUE(reports::writePdf(w.report().Rep_Fattura, pdf).ok);
    const QString text = testing_support::pdfLines(pdf).join(u'\n');
    for (const char* expected : {"Importo : € 43,51", "IVA : € 9,57", "Totale : € 53,08", "Netto a pagare : € 53,08"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    const invoicing::FeDocument d = invoicing::commissionDocument(f.c.db(), id, {}, QStringLiteral("00042"));
    ASSERT_EQ(d.riepiloghi.size(), 1);
    EXPECT_EQ(d.riepiloghi[0].imponibile.toPlainString(), QStringLiteral("43.5100"));
    EXPECT_EQ(d.riepiloghi[0].imposta.toPlainString(), QStringLiteral("9.5700"));
    EXPECT_EQ(d.importoTotale.toPlainString(), QStringLiteral("53.0800"));
    EXPECT_EQ(d.importoPagamento.toPlainString(), QStringLiteral("53.0800"));
}

// While the electronic file stands, editing the header or adding, editing or deleting a row asks first;
// "No" changes nothing. A document without a file is never asked about.
TEST(CommissionInvoiceWindow, AnAcceptedFileAsksBeforeAChange)
{
    InvoiceFixture f;
    f.c.db().exec(QStringLiteral("UPDATE TestaFattura SET FA_NomeXML = '/fatture/ITBNCMRA70A01A944X_00041.xml' WHERE IdFatt = 1"));
    TFatture_Provv w(f.c.dm());
    ASSERT_TRUE(w.locateInvoice(1));
    const QString question = QStringLiteral(
        "La fattura elettronica di questo documento è già stata accettata:\r\n< /fatture/ITBNCMRA70A01A944X_00041.xml >\r\n\r\n"
        "Modificando il documento il file xml non corrisponderà più ai dati: andrà eliminato\r\n(Elimina file Xml Fattura corrente) "
        "e creato di nuovo.\r\n\r\nProcedo con la modifica ?");

    for (const Nav::Button b : {Nav::Edit, Nav::Insert, Nav::Delete}) {
        SCOPED_TRACE(int(b));
        for (db::Dataset* part : {&w.TestaFattura, &w.RigheFattura}) {
            if (part == &w.TestaFattura && b != Nav::Edit)
                continue;
            w.parts.select(*part);
            f.c.fakes.messages.shown.clear();
            f.c.fakes.messages.answers = {platform::MessageAnswer::No};
            press(w, b);
            EXPECT_EQ(f.messages(), (QStringList{question, QStringLiteral("Operazione annullata")}));
            EXPECT_FALSE(w.TestaFattura.isEditing() || w.RigheFattura.isEditing());
        }
    }
    EXPECT_EQ(f.value(QStringLiteral("SELECT count(*) FROM RigheFattura WHERE IdFatt = 1")).toInt(), 1);

    // Agreed: the change goes on.
    w.parts.selectRows();
    f.c.fakes.messages.shown.clear();
    press(w, Nav::Edit);
    EXPECT_EQ(f.messages(), QStringList{question});
    EXPECT_TRUE(w.RigheFattura.isEditing());
    press(w, Nav::Cancel);

    // Without a file nothing is asked.
    newDocument(w, QStringLiteral("Beta Srl"), QStringLiteral("Fattura"), false);
    f.c.fakes.messages.shown.clear();
    w.parts.selectHeader();
    press(w, Nav::Edit);
    EXPECT_TRUE(w.TestaFattura.isEditing());
    EXPECT_EQ(f.messages(), QStringList());
}

// "Video Tutorial Fattura Elettronica" opens the maker's video guide, as Contatti.ini names it; an
// address that cannot be opened is explained in Italian.
TEST(CommissionInvoiceWindow, VideoTutorial)
{
    InvoiceFixture f;
    TFatture_Provv w(f.c.dm());
    EXPECT_EQ(w.Btn_VideoTutorial->toolTip(), QStringLiteral("Video Tutorial Fattura Elettronica"));
    QTest::mouseClick(w.Btn_VideoTutorial, Qt::LeftButton);
    ASSERT_EQ(f.c.fakes.shell.urls.size(), 1u);
    EXPECT_EQ(f.c.fakes.shell.urls[0].toString(), QStringLiteral("https://www.corvalto.it/video2014.htm"));

    QFile ini(f.c.dm().paths().file(QStringLiteral("Contatti.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Contatti]\r\nVideoGuida=https://esempio.it/fattura-elettronica\r\n");
    ini.close();
    QTest::mouseClick(w.Btn_VideoTutorial, Qt::LeftButton);
    ASSERT_EQ(f.c.fakes.shell.urls.size(), 2u);
    EXPECT_EQ(f.c.fakes.shell.urls[1].toString(), QStringLiteral("https://esempio.it/fattura-elettronica"));
    EXPECT_TRUE(f.messages().isEmpty());

    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Contatti]\r\nVideoGuida=file:///etc/passwd\r\n");
    ini.close();
    QTest::mouseClick(w.Btn_VideoTutorial, Qt::LeftButton);
    EXPECT_EQ(f.c.fakes.shell.urls.size(), 2u);
    ASSERT_EQ(f.c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(f.c.fakes.messages.shown[0].icon, platform::MessageIcon::Warning);
    EXPECT_TRUE(f.messages()[0].startsWith(QStringLiteral("L'indirizzo"))) << f.messages()[0].toStdString();
}

// The header's edits look as they act: in read mode "N° doc. :" and "Anno compet. :" have the window's
// colour like the other fields; "Modifica" makes the competence year editable and white, while the
// number, which is written only for a new document, keeps the read-only look; "Crea Nuovo" opens both.
TEST(CommissionInvoiceWindow, HeaderEditsLookAsTheyAct)
{
    InvoiceFixture f;
    TFatture_Provv w(f.c.dm());
    const auto looks = [&w]() -> QString {
        QString out;
        for (const widgets::DbEdit* e : {w.NFatt, w.AnnoCompet}) {
            const bool greyed = e->palette().color(QPalette::Base) == w.Grp_Testata->palette().color(QPalette::Window);
            EXPECT_EQ(greyed, widgets::looksReadOnly(e)) << e->objectName().toStdString();
            EXPECT_EQ(e->isReadOnly(), widgets::looksReadOnly(e)) << e->objectName().toStdString();
            out += e->isReadOnly() ? u'R' : u'W';
        }
        return out;
    };
    EXPECT_EQ(looks(), QStringLiteral("RR"));
    press(w, Nav::Edit);
    EXPECT_EQ(looks(), QStringLiteral("RW"));
    press(w, Nav::Post);
    EXPECT_EQ(looks(), QStringLiteral("RR"));
    press(w, Nav::Insert);
    EXPECT_EQ(looks(), QStringLiteral("WW"));
    press(w, Nav::Cancel);
    EXPECT_EQ(looks(), QStringLiteral("RR"));
    addRow(w, QStringLiteral("Provvigioni"), 100);
    w.parts.selectHeader();
    EXPECT_EQ(looks(), QStringLiteral("RR"));
}

// A date of another year typed whole and "Conferma" at once (the navigator's button takes no focus):
// the date is taken as when the field is left, so the number of that year is asked for and given.
TEST(CommissionInvoiceWindow, ADateTypedWholeAndConfermaBringTheNumberOfItsYear)
{
    InvoiceFixture f;
    TFatture_Provv w(f.c.dm());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    press(w, Nav::Insert);
    choose(w.IdMand, QStringLiteral("Beta Srl"));
    choose(w.Pagamento, QStringLiteral("Bonifico 30 gg"));
    set(w.TestaFattura, "AnnoCompet", 2020);
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    w.DataFatt->setFocus();
    QTest::keyClick(w.DataFatt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.DataFatt, QStringLiteral("10012020"));
    press(w, Nav::Post);
    EXPECT_FALSE(w.TestaFattura.isEditing());
    EXPECT_EQ(f.messages().value(0), QStringLiteral("Cambiando la data verrà ricalcolato il numero del documento.\r\nProcedo comunque ?"));
    EXPECT_EQ(f.value(QStringLiteral("SELECT group_concat(NFatt || ' ' || DataFatt) FROM TestaFattura WHERE DataFatt >= '2020-01-01'")).toString(),
              QStringLiteral("1 2020-01-10"));
    w.hide();
}
