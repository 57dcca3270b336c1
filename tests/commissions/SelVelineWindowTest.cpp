#include "VelinaRowsFixture.h"
#include "common/PdfText.h"
#include "commissions/Gest_VelineU.h"
#include "commissions/SelVelineU.h"
#include "masterdata/OrderAccess.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbLookupCombo.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <stdexcept>

using commissions::TSelVeline;
using testing_support::VelinaRowsFixture;

namespace {

// The order window as the panel reads it: its name and its current order.
class FakeOrderWindow : public QDialog, public masterdata::OrderWindowView {
public:
    explicit FakeOrderWindow(std::optional<masterdata::OrderRef> order) : order_(std::move(order)) { setObjectName(QStringLiteral("Ordini")); }
    std::optional<masterdata::OrderRef> currentOrderRef() override { return order_; }
    bool showOrder(qint64) override { return false; }
    masterdata::OrderRowSink& rowSink() override { throw std::logic_error("not used"); }
    QWidget* ownerWidget() override { return this; }

private:
    std::optional<masterdata::OrderRef> order_;
};

QStringList pdfOf(reports::Report* report)
{
    EXPECT_NE(report, nullptr);
    if (!report)
        return {};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stampa.pdf"));
    EXPECT_TRUE(reports::writePdf(*report, path).ok);
    return testing_support::pdfLines(path);
}

} // namespace

// As it opens: this year, every zone, every sub-agent, no sub-agent chosen, the turnover of this year.
// "Selezione" offers the agent first; changing the date type goes back to the agent; "Tutti" empties it.
TEST(SelVelineWindow, OpensWithItsDefaultsAndTheSubAgentChoiceFollows)
{
    VelinaRowsFixture f;
    TSelVeline w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stampa Dettaglio Veline"));
    EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 1, 1));
    EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 12, 31));
    EXPECT_EQ(w.CBZone->currentText(), QStringLiteral("Tutte"));
    EXPECT_EQ(w.CBZone->count(), 3);
    EXPECT_FALSE(w.SubAgente->isEnabled());
    EXPECT_EQ(w.SubAgente->currentIndex(), -1);
    EXPECT_EQ(w.act_Fatturato->text(), QStringLiteral("Prospetto Annuale Fatturato Clienti (2019)"));
    EXPECT_EQ(w.Btn_Stampa->menu(), w.MenuStampe);
    EXPECT_EQ(w.MenuStampe->actions().size(), 3);

    w.RG_SubAge->setIndex(1);
    EXPECT_TRUE(w.SubAgente->isEnabled());
    EXPECT_EQ(w.SubAgente->currentText(), QStringLiteral("Agente"));
    w.SubAgente->setCurrentText(QStringLiteral("Neri"));
    w.RG_TipoData->setIndex(2);
    EXPECT_EQ(w.SubAgente->currentText(), QStringLiteral("Agente"));
    w.RG_SubAge->setIndex(0);
    EXPECT_EQ(w.SubAgente->currentIndex(), -1);
}

// Each command checks in order and refuses an empty list; nothing is printed and the panel stays.
TEST(SelVelineWindow, ChecksBeforePrinting)
{
    VelinaRowsFixture f;
    TSelVeline w(f.c.dm());
    w.DT_Ini->setDate(QDate(2020, 1, 1));
    w.RG_Ditta->setSingle(true);
    w.act_SenzaProvvigioni->trigger();
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    w.act_ConProvvigioni->trigger();
    w.RG_Ditta->setKey(101);
    w.RG_Clienti->setSingle(true);
    w.act_Fatturato->trigger();
    w.RG_Clienti->setKey(203);   // Verdi has no velina of Alfa
    w.act_SenzaProvvigioni->trigger();
    EXPECT_EQ(f.messages(), QStringList({"Periodo selezionato non valido.", "Nessuna ditta selezionata.", "Nessun cliente selezionata.",
                                         "Nessun elenco da stampare."}));
    EXPECT_EQ(w.lastReport(), nullptr);
    EXPECT_EQ(w.result(), 0);
}

// From the velina window: the schedule with commissions of the agent's veline grouped by client, to
// preview and PDF; the panel closes, the preview stays with the velina window.
TEST(SelVelineWindow, PrintsAScheduleFromTheVelinaWindowAndCloses)
{
    VelinaRowsFixture f;
    commissions::TGest_Veline veline(f.c.dm());
    TSelVeline w(f.c.dm(), &veline);
    w.DT_Ini->setDate(QDate(2018, 1, 1));
    w.RG_SubAge->setIndex(1);
    w.RG_Raggruppa->setIndex(1);
    w.act_ConProvvigioni->trigger();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(veline.findChildren<reports::ReportPreview*>().size(), 1);
    const QStringList lines = pdfOf(w.lastReport());
    const std::string text = testing_support::asText(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("Distinta provvigioni Agente"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Totali ditta € 1.100,00 € 0,00 € 57,00"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Totale cliente € 1.600,00 € 610,00 € 82,00"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTALI GENERALI € 1.600,00 € 610,00 € 82,00"))) << text;
}

TEST(SelVelineWindow, PrintsTheYearlyTurnover)
{
    VelinaRowsFixture f;
    commissions::TGest_Veline veline(f.c.dm());
    TSelVeline w(f.c.dm(), &veline);
    w.RG_Ditta->setSingle(true);
    w.RG_Ditta->setKey(101);
    w.RG_SubAge->setIndex(1);
    w.act_Fatturato->trigger();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    const QStringList lines = pdfOf(w.lastReport());
    const std::string text = testing_support::asText(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("Prospetto Fatturato Clienti 2019"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Agente/Ditta : Agente : Agente - Ditta : Alfa Spa"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Rossi Srl 0 0 1.000 0 0 0 0 100 0 0 0 0 1.100 0 1.100"))) << text;
}

// From an order with principal and client: both become "Singola" and their schedule without
// commissions shows at once, over the panel, which stays open; an order without either changes nothing.
TEST(SelVelineWindow, FromAnOrderTakesItsPrincipalAndClient)
{
    VelinaRowsFixture f;
    masterdata::OrderRef order;
    order.codOrd = 1;
    order.idMand = 101;
    order.principalName = QStringLiteral("Alfa Spa");
    order.idCli = 201;
    order.clientName = QStringLiteral("Rossi Srl");
    FakeOrderWindow ordini(order);
    TSelVeline w(f.c.dm(), &ordini);
    EXPECT_TRUE(w.fromOrder());
    EXPECT_TRUE(w.RG_Ditta->single());
    EXPECT_EQ(w.RG_Ditta->key().toLongLong(), 101);
    EXPECT_EQ(w.RG_Clienti->key().toLongLong(), 201);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.findChildren<reports::ReportPreview*>().size(), 1);
    EXPECT_TRUE(w.isVisible());
    const QStringList lines = pdfOf(w.lastReport());
    EXPECT_TRUE(lines.contains(QStringLiteral("Cliente : C1 - Rossi Srl"))) << testing_support::asText(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("Totale cliente € 1.100,00 € 1.342,00 € 0,00 € 1.342,00")))
        << testing_support::asText(lines);
    w.close();

    masterdata::OrderRef principalOnly = order;
    principalOnly.clientName.clear();
    FakeOrderWindow second(principalOnly);
    TSelVeline onlyPrincipal(f.c.dm(), &second);
    EXPECT_TRUE(onlyPrincipal.fromOrder());
    EXPECT_FALSE(onlyPrincipal.RG_Clienti->single());

    FakeOrderWindow empty(masterdata::OrderRef{});
    TSelVeline none(f.c.dm(), &empty);
    EXPECT_FALSE(none.fromOrder());
    EXPECT_FALSE(none.RG_Ditta->single());
}
