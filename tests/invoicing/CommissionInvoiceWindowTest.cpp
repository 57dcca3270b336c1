#include "InvoiceFixture.h"
#include "common/PdfText.h"
#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/Info_EnasarcoU.h"
#include "reports/ReportOutput.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using invoicing::TFatture_Provv;
using testing_support::InvoiceFixture;
using Nav = widgets::DbNavigator;

namespace {

void press(TFatture_Provv& w, Nav::Button b)
{
    Nav* nav = b <= Nav::Last ? w.DBNScroll : w.DBNEdit;
    ASSERT_TRUE(nav->button(b)->isEnabled()) << int(b);
    QTest::mouseClick(nav->button(b), Qt::LeftButton);
}

void choose(widgets::DbLookupCombo* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
    ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
    emit combo->activated(combo->currentIndex());
}

void set(db::Dataset& d, const char* field, const QVariant& value)
{
    d.field(QString::fromLatin1(field)).setValue(value);
}

// A new row of the current document, saved.
void addRow(TFatture_Provv& w, const QString& description, double importo)
{
    w.bindNavigators(TFatture_Provv::Part::Rows);
    press(w, Nav::Insert);
    set(w.RigheFattura, "Desc_Fattura", description);
    set(w.RigheFattura, "Importo", importo);
    set(w.RigheFattura, "Iva", 22);
    press(w, Nav::Post);
}

QString row(InvoiceFixture& f, const QString& description)
{
    return f.value(QStringLiteral("SELECT printf('%.4f/%g/%.4f/%g/%.4f/%.4f', Importo, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, "
                                  "ImportoIvato) FROM RigheFattura WHERE Desc_Fattura = ?"),
                   {description})
        .toString();
}

} // namespace

// A new invoice: its defaults and checks, then rows against the ceiling of the principal's year (45 000,
// 40 000 already invoiced): a row that fits, a row past it refused with "No", a row cut with "Yes";
// an unrelated header save keeps the "No", an edited amount takes its contribution again, and the
// footers and the net to pay follow.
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

    // 1 500 with 1 000 left: the question offers 1 000; "No" keeps 1 500 without contribution.
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    addRow(w, QStringLiteral("Provvigioni II trimestre"), 1500);
    EXPECT_EQ(f.messages().last(),
              QStringLiteral("Si è superato il massimale Enasarco annuo ( € 45.000,00 )\r\n\r\nMassimo importo disponibile : € 1.000,00\r\n\r\n"
                             "Applico massimo importo disponibile ?\r\n  (Sì = Conferma\r\n   No = Applico importo calcolato/digitato) "));
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni II trimestre")), QStringLiteral("1500.0000/0/0.0000/11.5/172.5000/1830.0000"));

    // The ceiling now passed: "Yes" cuts a further row to 0.
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    addRow(w, QStringLiteral("Premio"), 300);
    EXPECT_TRUE(f.messages().last().contains(QStringLiteral("Massimo importo disponibile : € 0,00")));
    EXPECT_EQ(row(f, QStringLiteral("Premio")), QStringLiteral("0.0000/8.5/0.0000/11.5/0.0000/0.0000"));

    EXPECT_EQ(w.Grid_RigheFattura->footerText(QStringLiteral("ImportoIvato")), QStringLiteral("€ 6.710,00"));
    EXPECT_EQ(w.Grid_RigheFattura->footerText(QStringLiteral("I_Enasarco")), QStringLiteral("€ 340,00"));
    EXPECT_EQ(w.Grid_RigheFattura->footerText(QStringLiteral("I_Ritenuta")), QStringLiteral("€ 632,50"));
    EXPECT_EQ(w.NettoPagare->text(), QStringLiteral("€ 5.737,50"));
    EXPECT_DOUBLE_EQ(w.NettoPagare_FE, 5737.5);

    // Marked paid: the rows stay as they are.
    w.bindNavigators(TFatture_Provv::Part::Header);
    press(w, Nav::Edit);
    EXPECT_TRUE(w.NFatt->isReadOnly());
    EXPECT_FALSE(w.Data_Evasa->isEnabled());
    set(w.TestaFattura, "Flg_Evasa", true);
    EXPECT_TRUE(w.Data_Evasa->isEnabled());
    set(w.TestaFattura, "Data_Evasa", QDate(2019, 9, 30));
    press(w, Nav::Post);
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni II trimestre")), QStringLiteral("1500.0000/0/0.0000/11.5/172.5000/1830.0000"));

    // The first row edited to 3 000: its contribution follows the new amount.
    w.bindNavigators(TFatture_Provv::Part::Rows);
    ASSERT_TRUE(w.RigheFattura.locate(QStringLiteral("Desc_Fattura"), QStringLiteral("Provvigioni I trimestre")));
    press(w, Nav::Edit);
    set(w.RigheFattura, "Importo", 3000);
    press(w, Nav::Post);
    EXPECT_EQ(row(f, QStringLiteral("Provvigioni I trimestre")), QStringLiteral("3000.0000/8.5/255.0000/11.5/345.0000/3660.0000"));
    EXPECT_EQ(w.NettoPagare->text(), QStringLiteral("€ 4.717,50"));   // 5 490.00 - 255.00 - 517.50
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
    EXPECT_TRUE(f.messages().contains(QStringLiteral("Se data documento o anno competenza\r\nsono diversi da anno in corso, non\r\n"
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
