// The budget of a principal: the split of the yearly budget, the amounts as the grid and the file write
// them, the ordered amount of each period, "Budget.ini" read and written, and the window.

#include "PriceListFixture.h"

#include "core/IniFile.h"
#include "principals/AnalisiBudgetU.h"
#include "principals/Budget.h"
#include "principals/Mandanti2U.h"
#include "principals/PrincipalsWindows.h"
#include "reports/BarChartView.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtGui/QScreen>

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace principals;
using core::Money;
using principals_test::PriceListFixture;

namespace {

// Shorthand for a Money literal; every text given must parse, since the result is dereferenced
// unchecked.
Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Fills the seven amounts in order: year, two halves, four quarters. Entries not given stay at the
// value-initialised zero.
budget::Amounts amounts(std::initializer_list<const char*> texts)
{
    budget::Amounts a{};
    size_t i = 0;
    for (const char* t : texts)
        a[i++] = m(t);
    return a;
}

// Adds the principals windows and a client C1 to the price-list fixture, whose principals alfa and
// beta the tests use.
class BudgetFixture : public PriceListFixture {
protected:
    void SetUp() override
    {
        PriceListFixture::SetUp();
        registerPrincipalsWindows(c.dm().windows());
        client = addClient(QStringLiteral("C1"));
    }

    qint64 addClient(const QString& code)
    {
        c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES (?, ?)"), {code, QString(QStringLiteral("Cliente ") + code)});
        return c.db().lastInsertId();
    }

    // An order (or quotation "P") with one row; the row's client discounts apply when flagSC is "S".
    void addOrder(qint64 idMand, qint64 idCli, const char* date, const char* flag, const char* flagSC, double totArt, double accisa = 0,
                  double sc1 = 0)
    {
        // lastOrder serves as both the order code and the principal's order number, so each order
        // is distinct.
        ++lastOrder;
        c.db().exec(QStringLiteral("INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, P_SCFin) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, 3)"),
                    {lastOrder, QString::fromLatin1(date), idMand, idCli, lastOrder, QString::fromLatin1(flag), sc1});
        // Each order gets one row of article A100, with TotArt and the excise in TotAccisaArt.
        c.db().exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, FlagSC, TotArt, TotAccisaArt) VALUES (?, ?, 'A100', ?, ?, ?)"),
                    {lastOrder, idMand, QString::fromLatin1(flagSC), totArt, accisa});
    }

    QString iniPath() const { return c.dataDir() + QStringLiteral("/Budget.ini"); }

    // Opens the principals window on alfa, the principal whose budget the window then shows.
    std::unique_ptr<TMandanti2> principalsWindow()
    {
        auto w = std::make_unique<TMandanti2>(c.dm());
        w->tb_Mandante.locate(QStringLiteral("Idmand"), alfa);
        return w;
    }

    qint64 client = 0;
    qint64 lastOrder = 0;
};

} // namespace

TEST(BudgetRules, TheYearlyBudgetIsSplitIntoHalvesAndQuarters)
{
    struct Case {
        std::optional<Money> yearly;
        budget::Amounts expected;
    };
    // Examples: 12000 gives halves of 6000 and quarters of 3000. 1000.0002 gives quarters of
    // 250.00005, which round to the even 250, while 1000.0006 gives 250.00015, rounded to
    // 250.0002. Null and zero give all zeros, and a negative year keeps its value but splits into
    // zeros.
    const std::vector<Case> cases = {
        {m("12000"), amounts({"12000", "6000", "6000", "3000", "3000", "3000", "3000"})},
        {m("10000.02"), amounts({"10000.02", "5000.01", "5000.01", "2500.005", "2500.005", "2500.005", "2500.005"})},
        // Kept to four decimals, a half of the fourth decimal to the even digit.
        {m("1000.0002"), amounts({"1000.0002", "500.0001", "500.0001", "250", "250", "250", "250"})},
        {m("1000.0006"), amounts({"1000.0006", "500.0003", "500.0003", "250.0002", "250.0002", "250.0002", "250.0002"})},
        {m("0"), amounts({"0", "0", "0", "0", "0", "0", "0"})},
        {std::nullopt, amounts({"0", "0", "0", "0", "0", "0", "0"})},
        {m("-500"), amounts({"-500", "0", "0", "0", "0", "0", "0"})},
    };
    for (const Case& k : cases)
        EXPECT_EQ(budget::splitYearlyBudget(k.yearly), k.expected) << (k.yearly ? k.yearly->toPlainString().toStdString() : "vuoto");
}

TEST(BudgetRules, AmountsAreWrittenWithACommaAndReadWithACommaOrAPoint)
{
    // A comma as the decimal sign, trailing zeros dropped, no thousands sign; a default Money
    // writes as "0".
    EXPECT_EQ(budget::amountText(m("1250.5")), QStringLiteral("1250,5"));
    EXPECT_EQ(budget::amountText(m("12000")), QStringLiteral("12000"));
    EXPECT_EQ(budget::amountText(m("2500.005")), QStringLiteral("2500,005"));
    EXPECT_EQ(budget::amountText(m("-0.0001")), QStringLiteral("-0,0001"));
    EXPECT_EQ(budget::amountText(Money()), QStringLiteral("0"));

    // Comma or point are both accepted and blanks are trimmed; the result is rounded to four
    // decimals, half to even, so 0,00005 gives 0 and 0,00015 gives 0.0002. Empty text, thousands
    // signs, several separators or no digits give no value.
    const std::vector<std::pair<const char*, std::optional<Money>>> parsed = {
        {"1250,5", m("1250.5")}, {"1250.5", m("1250.5")}, {" 7,25 ", m("7.25")}, {"0,00005", m("0")}, {"0,00015", m("0.0002")},
        {"", std::nullopt},      {"1.250,5", std::nullopt}, {"1,2,3", std::nullopt}, {",", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, expected] : parsed)
        EXPECT_EQ(budget::parseAmount(QString::fromLatin1(text)), expected) << text;
}

TEST_F(BudgetFixture, EachPeriodSumsTheOrdersDatedWithinIt)
{
    addOrder(alfa, client, "2019-03-31", "O", "S", 100, 10, 10);    // (100 - 10) x 0.9 = 81, first quarter
    addOrder(alfa, client, "2019-04-01", "O", "N", 50.005);          // second quarter; 50,005 rounds to 50,01
    addOrder(alfa, client, "2019-12-31", "O", "N", 20);              // fourth quarter
    addOrder(alfa, client, "2019-02-15", "P", "N", 1000);            // a quotation: never counted
    addOrder(alfa, client, "2018-12-31", "O", "N", 1000);            // last year
    addOrder(alfa, client, "2020-01-01", "O", "N", 1000);            // next year
    addOrder(beta, client, "2019-05-05", "O", "N", 1000);            // another principal
    addOrder(alfa, 9999, "2019-05-05", "O", "N", 1000);              // a client no longer on file

    // Year: 81 + 50.01 + 20 = 151.01. First half 81 + 50.01 = 131.01, second half 20, quarters 81,
    // 50.01, 0 and 20. The quotation, the other years, beta and the missing client add nothing.
    EXPECT_EQ(budget::orderedAmounts(c.db(), alfa, 2019), amounts({"151.01", "131.01", "20", "81", "50.01", "0", "20"}));
    // A year without orders gives all zeros.
    EXPECT_EQ(budget::orderedAmounts(c.db(), alfa, 2017), amounts({"0", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(BudgetFixture, AHandWrittenFileWithCommaDecimalsIsReadAndWrittenBack)
{
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Section [3] belongs to another principal and must come back untouched. The alfa section
    // mixes comma and point, has a "3Trimestre" that holds no number and has no "4Trimestre" at
    // all.
    file.write(QStringLiteral("[3]\r\nAnno=5\r\n[%1]\r\nAnno=12000,5\r\n1Semestre=6000.25\r\n2Semestre=6000,25\r\n1Trimestre=3000\r\n"
                              "2Trimestre=3000,0001\r\n3Trimestre=non so\r\n")
                   .arg(alfa)
                   .toUtf8());
    file.close();

    core::IniFile ini(iniPath());
    ASSERT_TRUE(ini.load());
    const std::optional<budget::Amounts> read = budget::readTargets(ini, alfa);
    ASSERT_TRUE(read);
    // A missing key, or one that holds no number, reads as 0.
    EXPECT_EQ(*read, amounts({"12000.5", "6000.25", "6000.25", "3000", "3000.0001", "0", "0"}));
    // A principal with no section reads as no value at all, not as zeros.
    EXPECT_FALSE(budget::readTargets(ini, beta));

    // The rewrite writes all seven keys with comma text and keeps the other section and the CRLF
    // line endings.
    budget::writeTargets(ini, alfa, *read);
    ASSERT_TRUE(ini.save());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_EQ(written, QStringLiteral("[3]\r\nAnno=5\r\n[%1]\r\nAnno=12000,5\r\n1Semestre=6000,25\r\n2Semestre=6000,25\r\n1Trimestre=3000\r\n"
                                      "2Trimestre=3000,0001\r\n3Trimestre=0\r\n4Trimestre=0\r\n")
                           .arg(alfa));
}

TEST_F(BudgetFixture, TheWindowShowsTheSplitBudgetAndTheOrderedAmountsAndKeepsItsTargets)
{
    addOrder(alfa, client, "2019-03-31", "O", "S", 100, 10, 10);
    auto principals = principalsWindow();
    int opened = 0;
    // The fake window layer hands every modal dialog to this callback; only the budget window is
    // checked and counted, and any other is rejected.
    c.fakes.windows.onModal = [&](QDialog& dialog) {
        auto* w = qobject_cast<TAnalisiBudget*>(&dialog);
        if (!w)
            return int(QDialog::Rejected);
        ++opened;
        EXPECT_EQ(w->Ed_Ditta->text(), QStringLiteral("Alfa Srl"));
        EXPECT_EQ(w->StrGrid_Targets->horizontalHeaderItem(3)->text(), QStringLiteral("1° Trimestre"));
        QStringList cells;
        for (int col = 0; col < budget::kPeriods; ++col)
            cells << w->targetText(col);
        // The first opening has no Budget.ini, so the targets come from splitting the yearly
        // 12000. The second shows the stored file, with the 3500,5 typed the first time.
        EXPECT_EQ(cells, opened == 1 ? (QStringList{QStringLiteral("12000"), QStringLiteral("6000"), QStringLiteral("6000"), QStringLiteral("3000"),
                                                    QStringLiteral("3000"), QStringLiteral("3000"), QStringLiteral("3000")})
                                     : (QStringList{QStringLiteral("12000"), QStringLiteral("6000"), QStringLiteral("6000"),
                                                    QStringLiteral("3500,5"), QStringLiteral("3000"), QStringLiteral("3000"),
                                                    QStringLiteral("3000")}));
        // Only the 81 of the first-quarter order is achieved, so only the year, the first half and
        // the first quarter show it.
        EXPECT_EQ(w->achieved(), amounts({"81", "81", "0", "81", "0", "0", "0"}));
        EXPECT_EQ(w->Chart1->shownCategories(), (QStringList{QStringLiteral("Anno"), QStringLiteral("1° Sem"), QStringLiteral("2° Sem"),
                                                              QStringLiteral("1° Trim"), QStringLiteral("2° Trim"), QStringLiteral("3° Trim"),
                                                              QStringLiteral("4° Trim")}));
        // Flat at the start, 3D on its choice; bands behind the year, the half-years and the quarters.
        EXPECT_FALSE(w->Chart1->isThreeD());
        w->RG_Visualizzazione_3D->click();
        EXPECT_TRUE(w->Chart1->isThreeD());
        EXPECT_EQ(w->Chart1->bandCount(), 3);
        // The first quarter is edited and the dialog rejected; the file checked afterwards shows
        // that closing it saves the targets.
        w->setTargetText(3, QStringLiteral("3500,5"));
        w->reject();
        return int(QDialog::Rejected);
    };
    principals->Btn_Budget->click();
    ASSERT_EQ(opened, 1);
    core::IniFile ini(iniPath());
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.keys(QString::number(alfa)), (QStringList{QStringLiteral("Anno"), QStringLiteral("1Semestre"), QStringLiteral("2Semestre"),
                                                            QStringLiteral("1Trimestre"), QStringLiteral("2Trimestre"), QStringLiteral("3Trimestre"),
                                                            QStringLiteral("4Trimestre")}));
    EXPECT_EQ(ini.readString(QString::number(alfa), QStringLiteral("1Trimestre")), QStringLiteral("3500,5"));

    // From now on the stored targets are shown, even after the yearly budget changed.
    c.db().exec(QStringLiteral("UPDATE Mandante SET Budget_Anno = 99999 WHERE Idmand = ?"), {alfa});
    principals->tb_Mandante.requery();
    principals->Btn_Budget->click();
    EXPECT_EQ(opened, 2);
}

TEST_F(BudgetFixture, AllTargetsAtZeroWriteNothing)
{
    auto principals = principalsWindow();
    // beta has no yearly budget, so every target is "0", and closing with all zeros creates no
    // file.
    principals->tb_Mandante.locate(QStringLiteral("Idmand"), beta);   // no yearly budget
    TAnalisiBudget w(c.dm(), principals.get());
    for (int col = 0; col < budget::kPeriods; ++col)
        EXPECT_EQ(w.targetText(col), QStringLiteral("0"));
    w.reject();
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(BudgetFixture, TheButtonRefillsClearedTargetsAndTheCellsTakeOnlyDigitsAndTheComma)
{
    auto principals = principalsWindow();
    TAnalisiBudget w(c.dm(), principals.get());

    // Only some cleared: they become "0"; all cleared: they come back from the yearly budget.
    w.setTargetText(1, {});
    w.setTargetText(5, QStringLiteral("  "));
    w.btn_budget->click();
    EXPECT_EQ(w.targetText(1), QStringLiteral("0"));
    EXPECT_EQ(w.targetText(5), QStringLiteral("0"));
    EXPECT_EQ(w.targetText(0), QStringLiteral("12000"));
    for (int col = 0; col < budget::kPeriods; ++col)
        w.setTargetText(col, {});
    w.btn_budget->click();
    EXPECT_EQ(w.targetText(1), QStringLiteral("6000"));
    EXPECT_EQ(w.targetText(6), QStringLiteral("3000"));
    // While not edited a target reads as money; a text that is no number reads as typed.
    const auto shown = [&w](int col) -> QString {
        const QModelIndex cell = w.StrGrid_Targets->model()->index(0, col);
        return qobject_cast<QStyledItemDelegate*>(w.StrGrid_Targets->itemDelegate())->displayText(cell.data(), QLocale::c());
    };
    EXPECT_EQ(shown(0), QStringLiteral("€ 12.000,00"));
    w.setTargetText(3, QStringLiteral("1,2,3"));
    EXPECT_EQ(shown(3), QStringLiteral("1,2,3"));
    w.setTargetText(3, QStringLiteral("3000"));

    w.show();
    // The editor named EditTarget drops the point and shows "Solo numeri" once; the comma is kept.
    w.StrGrid_Targets->editItem(w.StrGrid_Targets->item(0, 2));
    auto* editor = w.StrGrid_Targets->findChild<QLineEdit*>(QStringLiteral("EditTarget"));
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("12.5"));
    EXPECT_EQ(editor->text(), QStringLiteral("125"));
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Solo numeri")});
    QTest::keyClicks(editor, QStringLiteral(",75"));
    EXPECT_EQ(editor->text(), QStringLiteral("125,75"));
    EXPECT_EQ(c.fakes.messages.texts().size(), 1);

    // A cell that holds no number keeps the window open and writes nothing.
    w.setTargetText(4, QStringLiteral("1,2,3"));
    w.reject();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("L'obiettivo \"2° Trimestre\" non è un numero valido."));
    // Once the cell holds a number, closing succeeds and writes every target, including the 125,75
    // typed into the second half.
    w.setTargetText(4, QStringLiteral("1,5"));
    w.reject();
    EXPECT_FALSE(w.isVisible());
    core::IniFile ini(iniPath());
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.readString(QString::number(alfa), QStringLiteral("2Semestre")), QStringLiteral("125,75"));
    EXPECT_EQ(ini.readString(QString::number(alfa), QStringLiteral("2Trimestre")), QStringLiteral("1,5"));
}

TEST_F(BudgetFixture, TheChartPrintsAndTheGuideExplains)
{
    auto principals = principalsWindow();
    TAnalisiBudget w(c.dm(), principals.get());
    // Print opens a modeless report preview; help shows one information message with the guide
    // text.
    w.BTNStampa->click();
    EXPECT_EQ(c.fakes.windows.modelessClasses(), QStringList{QStringLiteral("reports::ReportPreview")});
    w.bnt_help->click();
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Information);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(QStringLiteral("Il budget annuale impostato nell'anagrafica\r\n")));
}

// The bars grow in; once they stand, the screen shows every mark whole with its arrow down to its bar
// (the incremental paints of the growing bars left the arrows' heads out: the lines stopped short of
// the bars), as a fresh paint of the chart shows it.
TEST_F(BudgetFixture, TheMarksStandWholeOnScreenOnceTheBarsHaveGrown)
{
    addOrder(alfa, client, "2019-03-31", "O", "S", 100, 10, 10);
    auto principals = principalsWindow();
    TAnalisiBudget w(c.dm(), principals.get());
    w.resize(900, 600);
    w.show();
    // Waits past the bars' animation, so they have stopped growing before the screen is grabbed.
    QTest::qWait(w.Chart1->chart()->animationDuration() + 800);
    QWidget* viewport = w.Chart1->chartView()->viewport();
    const QRect place(viewport->mapTo(&w, QPoint(0, 0)), viewport->size());
    // The screen grab of the viewport's area and a fresh paint of the viewport are both converted
    // to RGB32, so their pixels compare directly.
    const QImage shown = w.screen()->grabWindow(w.winId()).toImage().copy(place).convertToFormat(QImage::Format_RGB32);
    const QImage painted = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), painted.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != painted.pixel(x, y);
    }
    // A single differing pixel fails the test.
    EXPECT_EQ(differing, 0);
}
