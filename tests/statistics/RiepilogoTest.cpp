#include "StatFixture.h"
#include "common/PdfText.h"
#include "common/SheetCells.h"
#include "masterdata/OrderAccess.h"
#include "reports/PieChartView.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "statistics/Export_Ord_ExcelU.h"

#include <QtWidgets/QProgressBar>
#include "statistics/OrderLinesExport.h"
#include "statistics/RiepAcqU.h"
#include "statistics/StatRiepilogo.h"
#include "statistics/TopDownReport.h"
#include "statistics/TopPieU.h"
#include "core/IniFile.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbGrid.h"

#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <stdexcept>

using statistics::RankingKind;
using statistics::RankingRow;
using statistics::StatPeriod;
using testing_support::StatFixture;

namespace {

const StatPeriod k2019{QDate(2019, 1, 1), QDate(2019, 12, 31)};

// StatFixture's orders, and 25 more clients (Cliente 01 .. Cliente 25) with one order of Alfa each in
// 2019: 1000, 990, ... 820 for the first 19, 500 for the 20th and the 21st, 100 for the rest; Cliente 25
// also has a quotation of 99999, and Cliente 24 an order of 2018 only besides.
struct RankFixture : StatFixture {
    RankFixture()
    {
        QString sql;
        for (int i = 0; i < 25; ++i) {
            const int id = 300 + i;
            const int value = i < 19 ? 1000 - 10 * i : i < 21 ? 500 : 100;
            sql += QStringLiteral("INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (%1, 'C%1', 'Cliente %2');"
                                  "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, Sc2Cli, Sc3Cli, P_SCFin) "
                                  "VALUES (%1, '2019-07-01', 101, %1, %1, 'O', 0, 0, 0, 0);"
                                  "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, FlagSC, TotArt, TotAccisaArt) VALUES (%1, 101, 'A1', 'PE', 'N', %3, 0);")
                       .arg(id)
                       .arg(i + 1, 2, 10, QLatin1Char('0'))
                       .arg(value);
        }
        sql += QStringLiteral(
            "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, Sc2Cli, Sc3Cli, P_SCFin) VALUES "
            "(400, '2019-08-01', 102, 324, 40, 'P', 0, 0, 0, 0), (401, '2018-08-01', 102, 323, 41, 'O', 0, 0, 0, 0);"
            "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, FlagSC, TotArt, TotAccisaArt) VALUES "
            "(400, 102, 'B1', 'PE', 'N', 99999, 0), (401, 102, 'B1', 'PE', 'N', 5000, 0);");
        db().execScript(sql);
    }
};

QStringList names(const std::vector<RankingRow>& rows)
{
    QStringList out;
    for (const RankingRow& r : rows)
        out << r.ragioneSociale + QLatin1Char('=') + r.somma.toPlainString();
    return out;
}

// The order window as the summaries open it: the order it was asked to show.
class FakeOrderWindow : public QDialog, public masterdata::OrderWindowView {
public:
    explicit FakeOrderWindow(QWidget* owner) : QDialog(owner) {}
    std::optional<masterdata::OrderRef> currentOrderRef() override { return {}; }
    bool showOrder(qint64 codOrd) override
    {
        shown = codOrd;
        return true;
    }
    masterdata::OrderRowSink& rowSink() override { throw std::logic_error("not used"); }
    QWidget* ownerWidget() override { return this; }

    qint64 shown = 0;
};

} // namespace

// The rankings count orders only, in the period, largest first; the top twenty keeps the tie at the
// twentieth place (21 rows); a client's principals and a principal's clients rank the same way.
TEST(StatRiepilogo, RanksOrdersOnlyAndKeepsTheTieAtTheTwentiethPlace)
{
    RankFixture f;
    const std::vector<RankingRow> all = statistics::fullRanking(f.db(), RankingKind::Clienti, k2019);
    EXPECT_EQ(all.size(), 27u);   // 25 clients, Rossi and Bianchi
    EXPECT_EQ(names(all).mid(0, 2), QStringList({"Cliente 01=1000.0000", "Cliente 02=990.0000"}));
    const QStringList top = names(statistics::topRanking(f.db(), RankingKind::Clienti, k2019));
    ASSERT_EQ(top.size(), 21);
    EXPECT_EQ(top.mid(19), QStringList({"Cliente 20=500.0000", "Cliente 21=500.0000"}));
    EXPECT_FALSE(top.join(u' ').contains(QStringLiteral("99999")));

    EXPECT_EQ(names(statistics::topRanking(f.db(), RankingKind::Ditte, k2019)), QStringList({"Alfa Spa=18965.5000", "Beta Srl=68.4000"}));
    EXPECT_EQ(names(statistics::topRanking(f.db(), RankingKind::DitteDelCliente, k2019, 201)), QStringList({"Alfa Spa=195.5000"}));
    EXPECT_EQ(names(statistics::topRanking(f.db(), RankingKind::ClientiDellaDitta, k2019, 102)), QStringList({"Bianchi Sas=68.4000"}));

    // Without a tie the top is twenty; with fewer rows every one.
    std::vector<RankingRow> rows;
    for (int i = 0; i < 22; ++i)
        rows.push_back({i, QString::number(i), core::Money::fromUnits(100 - i)});
    EXPECT_EQ(statistics::keepTop(rows).size(), 20u);
    rows.resize(5);
    EXPECT_EQ(statistics::keepTop(rows).size(), 5u);
}

// The client summary lists every document (the quotation too) and counts them; "Singoli" leaves out the
// rankings; "TOP 20" opens the pie of the 21 best, whose third slice opens the principals of the third
// client; the pie's tip follows RG_Valori.
TEST(RiepAcqWindow, ListsDocumentsAndDrillsDownThePies)
{
    RankFixture f;
    statistics::TRiepAcqCli w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Riepilogo ordini per cliente"));
    EXPECT_EQ(w.lbl_NumOrdini->text(), QStringLiteral("N° Ordini eseguiti : 31"));   // StatFixture's 4 + 1 quotation of 2019, 25 orders + 1 quotation

    w.RG_Scelta->Singola->click();
    EXPECT_FALSE(w.btn_Top20->isEnabled());
    EXPECT_FALSE(w.btn_TopDown->isEnabled());
    w.Btn_Esegui->click();
    EXPECT_EQ(f.messages(), QStringList({"Nessun cliente selezionato."}));
    ASSERT_TRUE(w.RG_Scelta->setKey(324));
    w.Btn_Esegui->click();
    EXPECT_EQ(w.lbl_NumOrdini->text(), QStringLiteral("N° Ordini eseguiti : 2"));
    w.RG_Scelta->Tutte->click();
    EXPECT_TRUE(w.btn_Top20->isEnabled());

    QStringList seen;
    int slices = 0;
    QString tip;
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        auto& pie = dynamic_cast<statistics::TTopPie&>(dialog);
        seen << pie.windowTitle() + QStringLiteral(" | ") + pie.DBChart1->chart()->title();
        if (pie.context().kind == RankingKind::Clienti) {
            slices = int(pie.DBChart1->series()->slices().size());
            EXPECT_TRUE(pie.DBChart1->series()->slices().front()->isExploded());
            pie.RG_Valori->choice(2)->click();
            tip = pie.DBChart1->tipText(0);
            // Each of the 21 slices in its own colour, each named in the legend.
            QList<QColor> colours;
            for (QPieSlice* slice : pie.DBChart1->series()->slices()) {
                EXPECT_FALSE(colours.contains(slice->color()));
                colours << slice->color();
            }
            EXPECT_EQ(pie.DBChart1->legend()->entries().size(), 21u);
            emit pie.DBChart1->series()->slices().at(2)->clicked();
            EXPECT_EQ(pie.selected(), 302);
            // "Stampa": the chart's preview, titled as the button's hint.
            pie.btn_Stampa->click();
            const QList<reports::ReportPreview*> previews = pie.findChildren<reports::ReportPreview*>();
            EXPECT_EQ(previews.size(), 1);
            EXPECT_EQ(previews.value(0) ? previews.value(0)->windowTitle() : QString(), QStringLiteral("Stampa Grafico"));
        }
        return int(QDialog::Rejected);
    };
    w.btn_Top20->click();
    EXPECT_EQ(slices, 21);
    EXPECT_EQ(tip, QStringLiteral("Cliente 01: € 1.000,00 (5,47 %)"));
    EXPECT_EQ(seen, QStringList({"TOP CLIENTI - ** Clicca su ogni porzione per ulteriore statistica ** | CLIENTI TOP periodo dal 01/01/2019 al "
                                 "31/12/2019",
                                 "Top Ditte per Cliente |  Cliente : Cliente 03<br>Ditte TOP periodo dal 01/01/2019 al 31/12/2019"}));
}

// "Top Down" prints every client of the period by value with the total; the first twenty rows of the
// first page stand out, the rest are plain.
TEST(RiepAcqWindow, PrintsTheFullRankingWithItsTopHighlighted)
{
    RankFixture f;
    statistics::TRiepAcqCli w(f.c.dm());
    w.btn_TopDown->click();
    ASSERT_NE(w.lastReport(), nullptr);
    reports::Report& report = w.lastReport()->Rep_TopDown;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("topdown.pdf"));
    ASSERT_TRUE(reports::writePdf(report, path).ok);
    const QStringList lines = testing_support::pdfLines(path);
    EXPECT_TRUE(lines.contains(QStringLiteral("Ordinato periodo dal 01/01/2019 al 31/12/2019"))) << testing_support::asText(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("€ 1.000,00 Cliente 01"))) << testing_support::asText(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("€ 19.033,90 Totale Ordinato ->"))) << testing_support::asText(lines);

    int yellow = 0, silver = 0, white = 0;
    for (const reports::PageItem& item : report.page(0).items) {
        if (item.kind != reports::PageItem::Kind::Box)
            continue;
        yellow += item.fill == QColor(Qt::yellow);
        silver += item.fill == QColor(192, 192, 192);
        white += item.fill == QColor(Qt::white);
    }
    EXPECT_EQ(yellow, 20);
    EXPECT_EQ(silver, 20);
    EXPECT_EQ(white, 2 * 7);
}

// An order number asks before it opens the order window on that order; No leaves everything as it was.
TEST(RiepAcqWindow, OpensTheClickedOrder)
{
    StatFixture f;
    FakeOrderWindow* opened = nullptr;
    f.c.dm().windows().add(QStringLiteral("TOrdini"), [&opened](QWidget* owner, app::TDM_Tarsello&) {
        opened = new FakeOrderWindow(owner);
        return opened;
    });
    qint64 shown = 0;
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        if (auto* order = dynamic_cast<FakeOrderWindow*>(&dialog))
            shown = order->shown;
        return int(QDialog::Rejected);
    };
    statistics::TRiepAcqDitta w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Riepilogo ordini per Ditta"));
    ASSERT_EQ(w.lbl_NumOrdini->text(), QStringLiteral("N° Ordini eseguiti : 5"));
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    emit w.Grid_Ordini->linkClicked(0, QStringLiteral("NOrd_Ditta"));
    EXPECT_EQ(f.messages(), QStringList({"Vado all'ordine n° < 11 > ? "}));
    EXPECT_EQ(opened, nullptr);
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    emit w.Grid_Ordini->linkClicked(1, QStringLiteral("NOrd_Ditta"));
    EXPECT_EQ(f.messages().last(), QStringLiteral("Vado all'ordine n° < 12 > ? "));
    EXPECT_NE(opened, nullptr);
    EXPECT_EQ(shown, 2);
}

// The export of the principal summary's lines: every column ticked at first use and 42 keys after
// closing, the 42nd under its own caption; the toggle; refusals without a file; the workbook with the
// aliases, one row per line whose article exists, a real date and a number.
TEST(ExportOrdExcel, WritesTheTickedColumnsOfThePeriodsLines)
{
    StatFixture f;
    f.db().execScript(QStringLiteral("INSERT INTO Articoli (IdMand, CodiceArticolo, Stagione, UM, DesArticolo) VALUES "
                                     "(101, 'A1', 'PE', 'NR', 'Articolo uno'), (102, 'B1', 'AI', 'NR', 'Articolo Beta');"));
    const QString ini = f.c.dm().paths().file(QStringLiteral("ConfExpColonne.ini"));
    {
        statistics::TExport_Ord_Excel w(f.c.dm(), {k2019, true, QVariant(), QString()});
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Export Ordini (excel)"));
        ASSERT_EQ(w.CKL_Colonne.size(), 42);
        EXPECT_TRUE(w.ticks() == std::vector<bool>(42, true));
        EXPECT_EQ(w.CKL_Colonne[41]->text(), QStringLiteral("% Provvigione Ditta"));
        w.btn_Esegui->click();
        EXPECT_EQ(f.messages(), QStringList({"Nessuna ditta selezionata."}));
        w.btn_Seleziona->click();
        EXPECT_TRUE(w.ticks() == std::vector<bool>(42, false));
        w.btn_Esci->click();
    }
    core::IniFile file(ini);
    file.load();
    EXPECT_FALSE(file.readBool(QStringLiteral("Colonne"), QStringLiteral("% Provvigione Ditta"), true));
    EXPECT_FALSE(file.readBool(QStringLiteral("Colonne"), QStringLiteral("N° Ordine"), true));

    statistics::TExport_Ord_Excel w(f.c.dm(), {k2019, false, QVariant(), QString()});
    EXPECT_TRUE(w.ticks() == std::vector<bool>(42, false));
    w.btn_Esegui->click();
    EXPECT_EQ(f.messages().last(), QStringLiteral("Nessuna colonna selezionata per l'esportazione."));
    w.btn_Seleziona->click();
    w.btn_Seleziona->click();
    for (const int i : {0, 1, 26, 32})   // N° Ordine, Data Ordine, Qta, Costo Articolo
        w.CKL_Colonne[i]->click();
    const QString path = f.c.dataDir() + QStringLiteral("/Ordini dal 01-01-2019 al 31-12-2019.xlsx");
    EXPECT_EQ(statistics::orderLinesFileName(k2019), QStringLiteral("Ordini dal 01-01-2019 al 31-12-2019.xlsx"));
    f.c.fakes.fileDialogs.saveResults = {path};
    w.btn_Esegui->click();
    EXPECT_EQ(f.messages().last(), QStringLiteral("Esportazione terminata."));
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.ProgressBar->isHidden());
    EXPECT_EQ(w.ProgressBar->value(), 100);
    const QList<QStringList> rows = testing_support::sheetRows(path);
    // Orders 1, 3, 4 (the quotation) and 5 have A1 of PE, order 2 B1 of AI; A2 and A3 are not listed.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringList({"NrOrdine", "DataOrdine", "Qta", "CostoArt"}));
    const QString serial = QString::number(QDate(1899, 12, 30).daysTo(QDate(2019, 2, 10)));
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({"11", serial}));
    EXPECT_EQ(rows[1].last(), QStringLiteral("100"));
}
