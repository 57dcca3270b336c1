// The invoice article picker: the rows it gives the invoice (price rule, offers, discounts) and the
// window driven as a user drives it, over a stand-in invoice window whose row sink records the rows.

#include "InvoiceFixture.h"

#include "common/GridTyping.h"
#include "common/WaysInAndOut.h"

#include "invoicing/InvoiceRowSink.h"
#include "invoicing/InvoicingWindows.h"
#include "invoicing/picker/InvoicePicks.h"
#include "invoicing/picker/ListinoFattureU.h"
#include "orders/PickerLists.h"
#include "principals/ArticleRules.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using invoicing::NewInvoiceRow;
using invoicing::TListinoFatture;
using principals::PriceList;

namespace {

// The invoice window as the picker sees it: an open invoice whose sink records each row, and refuses
// the rows of one code.
class StandInInvoiceWindow final : public QDialog, public invoicing::InvoiceRowSink {
public:
    qint64 invoiceId() override { return open ? 7 : 0; }
    invoicing::InvoiceAppendResult append(const NewInvoiceRow& row) override
    {
        if (row.codProd == refused)
            return {false, 0, QStringLiteral("constraint failed")};
        rows.push_back(row);
        return {true, qint64(rows.size()), QString()};
    }

    bool open = true;
    QString refused;
    std::vector<NewInvoiceRow> rows;
};

class InvoicePicker : public ::testing::Test {
protected:
    // The clock stands at 12/09/2019.
    static constexpr qint64 kAlfa = 101;
    static constexpr qint64 kBeta = 102;

    void SetUp() override { invoicing::registerInvoicingWindows(f.c.dm().windows()); }

    void article(const QString& code, const QVariantHash& fields = {}, qint64 principal = kAlfa)
    {
        QVariantHash values{{QStringLiteral("CodiceArticolo"), code},
                            {QStringLiteral("DesArticolo"), QString(QStringLiteral("Articolo ") + code)},
                            {QStringLiteral("UM"), QStringLiteral("PZ")},
                            {QStringLiteral("QtaMinima"), 1},
                            {QStringLiteral("AliquotaIVA"), 22},
                            {QStringLiteral("PrezzoUnitario"), 10.0}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values.insert(it.key(), it.value());
        principals::insertArticle(f.c.db(), principal, values);
    }

    TListinoFatture& open(qint64 principal = kAlfa)
    {
        picker_ = std::make_unique<TListinoFatture>(f.c.dm(), &owner);
        if (principal) {
            EXPECT_TRUE(picker_->IdMand->setCurrentKey(principal));
            picker_->Btn_DittaClick();
        }
        return *picker_;
    }

    // Six articles of Alfa in the first price list, whose quantities are corrected; the picker shown on it.
    TListinoFatture& openOnSixArticles()
    {
        f.c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = 2"));
        for (int i = 1; i <= 6; ++i)
            article(QStringLiteral("A%1").arg(i), {{QStringLiteral("Prz_L1"), 5.0}});
        TListinoFatture& w = open();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.PG_Listini->setCurrentIndex(1);
        return w;
    }

    static void tick(TListinoFatture& w, int list, int row)
    {
        widgets::DbGrid* g = w.grid(list);
        g->selectionModel()->select(g->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    static QStringList codes(TListinoFatture& w, int list)
    {
        QStringList result;
        db::Dataset* rows = w.list(list);
        for (int r = 0; rows && r < rows->recordCount(); ++r)
            result << rows->valueAt(r, rows->fieldIndex(QStringLiteral("CodiceArticolo"))).toString();
        return result;
    }

    testing_support::InvoiceFixture f;
    StandInInvoiceWindow owner;
    std::unique_ptr<TListinoFatture> picker_;
};

// The invoice row of each list: the pack multiplier on the price, a running offer (its last day too)
// with no discounts from any list, the list price and discounts once the offer is over.
TEST_F(InvoicePicker, RowsFollowTheInvoicePriceRule)
{
    const QVariantHash discounts{{QStringLiteral("Sconto1"), 10}, {QStringLiteral("Sconto2"), 5}, {QStringLiteral("Sconto3"), 2},
                                 {QStringLiteral("Prz_L2"), 11.0}, {QStringLiteral("Sc1_L2"), 7}, {QStringLiteral("Sc2_L2"), 0},
                                 {QStringLiteral("Sc3_L2"), 1}, {QStringLiteral("Accisa"), 0.5}};
    const auto with = [&discounts](QVariantHash more) {
        for (auto it = discounts.begin(); it != discounts.end(); ++it) {
            if (!more.contains(it.key()))
                more.insert(it.key(), it.value());
        }
        return more;
    };
    article(QStringLiteral("PACK"), with({{QStringLiteral("PrezzoUnitario"), 2.0}, {QStringLiteral("Prz_L2"), 2.5},
                                          {QStringLiteral("FlagMoltiplicatore"), QStringLiteral("S")}, {QStringLiteral("QtaConfezione"), 12}}));
    const QVariantHash offer{{QStringLiteral("PrezzoOfferta"), 9.5}, {QStringLiteral("IniOfferta"), QStringLiteral("2019-09-01")}};
    QVariantHash lastDay = with(offer);
    lastDay.insert(QStringLiteral("FinOfferta"), QStringLiteral("2019-09-12"));
    article(QStringLiteral("OFF"), lastDay);
    QVariantHash ended = with(offer);
    ended.insert(QStringLiteral("FinOfferta"), QStringLiteral("2019-09-11"));
    article(QStringLiteral("OLD"), ended);

    auto lists = orders::loadPriceLists(f.c.db(), kAlfa, 3, f.c.clock.today(), principals::PriceUse::InvoicePicker);
    ASSERT_TRUE(lists[0] && lists[2]);
    EXPECT_FALSE(lists[3]);
    struct Case {
        PriceList list;
        const char* code;
        double price;
        double sc1, sc2, sc3;
    };
    const Case cases[] = {
        {PriceList::Base, "PACK", 24.00, 10, 5, 2},
        {PriceList::L2, "PACK", 30.00, 7, 0, 1},
        {PriceList::Base, "OFF", 9.50, 0, 0, 0},
        {PriceList::L2, "OFF", 9.50, 0, 0, 0},
        {PriceList::Base, "OLD", 10.00, 10, 5, 2},
        {PriceList::L2, "OLD", 11.00, 7, 0, 1},
    };
    const auto positionOf = [](db::Dataset& rows, const char* code) {
        for (int r = 0; r < rows.recordCount(); ++r) {
            if (rows.valueAt(r, rows.fieldIndex(QStringLiteral("CodiceArticolo"))).toString() == QLatin1String(code))
                return r;
        }
        return -1;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + " " + principals::priceListName(k.list).toStdString());
        db::Dataset& rows = *lists[size_t(k.list)];
        const int position = positionOf(rows, k.code);
        ASSERT_GE(position, 0);
        const NewInvoiceRow row = invoicing::pickedInvoiceRow(k.list, [&rows, position](const QString& name) -> QVariant {
            const int field = rows.fieldIndex(name);
            return field < 0 ? QVariant() : rows.valueAt(position, field);
        });
        EXPECT_EQ(row.przUn, core::Money::fromDouble(k.price));
        EXPECT_EQ(row.sconto, k.sc1);
        EXPECT_EQ(row.sconto2, k.sc2);
        EXPECT_EQ(row.sconto3, k.sc3);
        EXPECT_EQ(row.codProd, QString::fromLatin1(k.code));
        EXPECT_EQ(row.descProd, QString(QStringLiteral("Articolo ") + QString::fromLatin1(k.code)));
        EXPECT_EQ(row.unMis, QStringLiteral("PZ"));
        EXPECT_EQ(row.iva, 22);
        EXPECT_EQ(row.qta, 1);
    }
    // The excise stays per piece in the invoice picker (the order picker multiplies it).
    EXPECT_EQ(core::Money::fromDb(lists[0]->valueAt(positionOf(*lists[0], "PACK"), lists[0]->fieldIndex(QStringLiteral("Accisa")))),
              core::Money::fromDouble(0.50));
}

// P_Num06 3: three tabs, three lists loaded; the other two neither shown nor loaded. The principal's
// name heads the window and the price has P_Num02 decimals.
TEST_F(InvoicePicker, LoadsTheListsInUseOfTheChosenPrincipal)
{
    f.c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = 3, P_Num02 = 3"));
    article(QStringLiteral("B"), {{QStringLiteral("PrezzoUnitario"), 2.5}});
    article(QStringLiteral("A"));
    article(QStringLiteral("Z"), {}, kBeta);
    TListinoFatture& w = open();
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Listino < Alfa Spa >"));
    QStringList tabs;
    for (int i = 0; i < w.PG_Listini->count(); ++i) {
        if (w.PG_Listini->isTabVisible(i))
            tabs << w.PG_Listini->tabText(i);
    }
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Listino Base"), QStringLiteral("Listino 1"), QStringLiteral("Listino 2")}));
    for (int l = 0; l < TListinoFatture::kLists; ++l)
        EXPECT_EQ(w.list(l) != nullptr, l < 3) << l;
    EXPECT_EQ(codes(w, 0), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    const widgets::DatasetModel* model = w.grid(0)->datasetModel();
    EXPECT_EQ(model->data(model->index(1, model->columnOf(QStringLiteral("PrezzoUnitario"))), Qt::DisplayRole).toString(),
              QStringLiteral("€ 2,500"));
    EXPECT_FALSE(w.CBStagione->isEnabled());

    // Another principal while something is ticked: refused, nothing changes.
    tick(w, 1, 0);
    w.IdMand->setCurrentKey(kBeta);
    w.Btn_DittaClick();
    EXPECT_EQ(f.messages(), QStringList{QStringLiteral("Sono stati selezionati degli Articoli.\r\nImpossibile cambiare Ditta.")});
    EXPECT_EQ(w.principal(), kAlfa);
    w.grid(1)->clearSelection();
    w.Btn_DittaClick();
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Listino < Beta Srl >"));
    EXPECT_EQ(codes(w, 0), QStringList{QStringLiteral("Z")});
}

// Before a principal is loaded the corner button and the load button ask for one; then the corner
// ticks every row and clears every tick.
TEST_F(InvoicePicker, CornerButtonNeedsAPrincipal)
{
    article(QStringLiteral("A"));
    article(QStringLiteral("B"));
    TListinoFatture& w = open(0);
    w.grid(0)->cornerButton()->click();
    w.Btn_DittaClick();
    EXPECT_EQ(f.messages(), (QStringList{QStringLiteral("Selezionare prima una Ditta."), QStringLiteral("Selezionare prima una Ditta.")}));
    EXPECT_EQ(w.principal(), 0);
    w.IdMand->setCurrentKey(kAlfa);
    w.Btn_DittaClick();
    w.grid(0)->cornerButton()->click();
    EXPECT_EQ(w.grid(0)->selectedBookmarks().size(), 2);
    w.grid(0)->cornerButton()->click();
    EXPECT_TRUE(w.grid(0)->selectedBookmarks().isEmpty());
}

// Category and season: the season counts only for a principal with sizes and colours, and stands on
// the season of the principal's last order row.
TEST_F(InvoicePicker, CategoryAndSeasonFilter)
{
    f.c.db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'S' WHERE Idmand = ?"), {kAlfa});
    f.c.db().exec(QStringLiteral("INSERT INTO CategorieArt (Categoria) VALUES ('Bibite'), ('Dolci')"));
    const auto cs = [](const char* category, const char* season) {
        return QVariantHash{{QStringLiteral("Categoria"), QString::fromLatin1(category)}, {QStringLiteral("Stagione"), QString::fromLatin1(season)}};
    };
    article(QStringLiteral("A"), cs("Bibite", "Estate"));
    article(QStringLiteral("B"), cs("Dolci", "Estate"));
    article(QStringLiteral("C"), cs("Bibite", "Inverno"));
    f.c.db().exec(QStringLiteral("INSERT INTO RigheOrdine (IdMand, CodArt, Stagione) VALUES (?, 'C', 'Inverno')"), {kAlfa});
    TListinoFatture& w = open();
    EXPECT_TRUE(w.CBStagione->isEnabled());
    EXPECT_EQ(w.CBStagione->currentText(), QStringLiteral("Inverno"));
    EXPECT_EQ(codes(w, 0), QStringList{QStringLiteral("C")});
    struct Case {
        const char* category;
        const char* season;
        QStringList shown;
    };
    const Case cases[] = {
        {"Tutte", "Tutte", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"Bibite", "Tutte", {QStringLiteral("A"), QStringLiteral("C")}},
        {"Bibite", "Estate", {QStringLiteral("A")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.category) + " " + k.season);
        w.CBCategorie->setCurrentText(QString::fromLatin1(k.category));
        w.CBStagione->setCurrentText(QString::fromLatin1(k.season));
        w.applyFilter();
        EXPECT_EQ(codes(w, 0), k.shown);
    }
}

// "Inserisci": ticks on two lists give two questions; No to the first and Yes to the second writes only
// the second list's rows, with the quantity as changed in the grid; the picker closes.
TEST_F(InvoicePicker, InserisciAsksListByListAndWritesTheAnsweredOnes)
{
    f.c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = 2"));
    article(QStringLiteral("A"), {{QStringLiteral("Prz_L1"), 4.0}, {QStringLiteral("Sc1_L1"), 3}});
    article(QStringLiteral("B"), {{QStringLiteral("Prz_L1"), 6.0}});
    TListinoFatture& w = open();

    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    w.Btn_InserisciClick();
    EXPECT_EQ(f.messages(), QStringList{QStringLiteral("Nessun Articolo selezionato.\r\nSelezionarli ora ? ")});
    EXPECT_EQ(w.result(), int(QDialog::Rejected));

    tick(w, 0, 0);
    // List 1: the user changes the quantity of B, then ticks A and B.
    db::Dataset& list1 = *w.list(1);
    widgets::DbGrid* g = w.grid(1);
    list1.moveTo(1);
    list1.edit();
    g->model()->setData(g->model()->index(1, g->datasetModel()->columnOf(QStringLiteral("QtaMinima"))), QStringLiteral("5"), Qt::EditRole);
    tick(w, 1, 0);
    tick(w, 1, 1);
    f.c.fakes.messages.shown.clear();
    f.c.fakes.messages.answers = {platform::MessageAnswer::No, platform::MessageAnswer::Yes};
    w.Btn_InserisciClick();
    EXPECT_EQ(f.messages(), (QStringList{QStringLiteral("Confermi inserimento 1 Articoli selezionati\r\ndal Listino Base ?"),
                                         QStringLiteral("Confermi inserimento 2 Articoli selezionati\r\ndal Listino 1 ?")}));
    ASSERT_EQ(owner.rows.size(), 2u);
    EXPECT_EQ(owner.rows[0].codProd, QStringLiteral("A"));
    EXPECT_EQ(owner.rows[0].przUn, core::Money::fromDouble(4.00));
    EXPECT_EQ(owner.rows[0].sconto, 3);
    EXPECT_EQ(owner.rows[0].qta, 1);
    EXPECT_EQ(owner.rows[1].codProd, QStringLiteral("B"));
    EXPECT_EQ(owner.rows[1].qta, 5);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

// Quantities corrected on several rows in turn stay on their own rows: each article reaches the invoice
// with the quantity typed for it.
TEST_F(InvoicePicker, CorrectedQuantitiesStayOnTheirOwnRows)
{
    f.c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = 2"));
    for (const char* code : {"A", "B", "C"})
        article(QString::fromUtf8(code), {{QStringLiteral("Prz_L1"), 5.0}});
    TListinoFatture& w = open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.PG_Listini->setCurrentIndex(1);
    widgets::DbGrid& g = *w.grid(1);
    using testing_support::LeaveCell;
    const struct {
        int row;
        const char* typed;
        LeaveCell leave;
    } steps[] = {{1, "7", LeaveCell::Enter}, {2, "13", LeaveCell::Enter}, {0, "4", LeaveCell::Click}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row);
        ASSERT_NE(testing_support::typeIntoCell(g, step.row, QStringLiteral("QtaMinima"), QString::fromUtf8(step.typed)), nullptr);
        testing_support::leaveCell(g, step.leave, 1, QStringLiteral("DesArticolo"));
    }
    for (int row = 0; row < 3; ++row)
        tick(w, 1, row);
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    w.Btn_InserisciClick();
    QStringList written;
    for (const NewInvoiceRow& row : owner.rows)
        written << row.codProd + QStringLiteral(" x ") + QString::number(row.qta);
    EXPECT_EQ(written, (QStringList{QStringLiteral("A x 4"), QStringLiteral("B x 7"), QStringLiteral("C x 13")}));
    w.hide();
}

// However a quantity is entered and left, what is typed stays in its row, Escape gives the cell back
// its value, and the rows ticked stay ticked. "Inserisci", pressed while a cell is edited, writes the
// rows ticked alone, each with what was typed in it.
TEST_F(InvoicePicker, EditsKeepTheTicksHoweverTheCellIsEnteredAndLeft)
{
    TListinoFatture& w = openOnSixArticles();
    widgets::DbGrid& g = *w.grid(1);
    testing_support::checkPickerEdits(g, *w.list(1), {QStringLiteral("QtaMinima")});

    testing_support::enterCell(g, 2, QStringLiteral("QtaMinima"), testing_support::WayIn::TypeAtOnce, {});
    testing_support::typeKeys(g, QStringLiteral("8"));
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    QTest::mouseClick(w.Btn_Inserisci, Qt::LeftButton);
    QStringList written;
    for (const NewInvoiceRow& row : owner.rows)
        written << row.codProd + QStringLiteral(" x ") + QString::number(row.qta);
    EXPECT_EQ(written, (QStringList{QStringLiteral("A3 x 8"), QStringLiteral("A5 x 1")}));
}

// Escape with no cell open asks before the ticks and the corrections are lost.
TEST_F(InvoicePicker, EscapeAsksBeforeTheTicksAndCorrectionsAreLost)
{
    TListinoFatture& w = openOnSixArticles();
    testing_support::checkEscapeAsksBeforeThePicksAreLost(w, *w.grid(1), *w.list(1), QStringLiteral("QtaMinima"), f.c.fakes.messages);
    EXPECT_TRUE(owner.rows.empty());
}

// The question follows the lists the picker holds now: once another principal is chosen, lists in which
// nothing is ticked nor corrected close on Escape without it, whatever was corrected in the lists of the
// principal before, and a quantity corrected in them asks (the third row of each, 1 for Alfa, 3 for Beta).
TEST_F(InvoicePicker, EscapeAsksAboutTheListsOfThePrincipalChosenNow)
{
    using namespace testing_support;
    f.c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = 2"));
    for (int i = 1; i <= 4; ++i) {
        article(QStringLiteral("A%1").arg(i), {{QStringLiteral("Prz_L1"), 5.0}});
        article(QStringLiteral("B%1").arg(i), {{QStringLiteral("Prz_L1"), 5.0}, {QStringLiteral("QtaMinima"), 3}}, kBeta);
    }
    const auto correct = [](TListinoFatture& w, const char* quantity) {
        widgets::DbGrid& g = *w.grid(1);
        enterCell(g, 2, QStringLiteral("QtaMinima"), WayIn::TypeAtOnce, {});
        typeKeys(g, QString::fromLatin1(quantity));
        leaveCell(g, QStringLiteral("QtaMinima"), WayOut::Tab, {});
        EXPECT_EQ(w.list(1)->valueAt(2, w.list(1)->fieldIndex(QStringLiteral("QtaMinima"))).toInt(), QString::fromLatin1(quantity).toInt());
    };
    for (bool betaCorrected : {false, true}) {
        SCOPED_TRACE(betaCorrected ? "Beta's third row corrected from 3 to 1" : "nothing done in Beta's lists");
        TListinoFatture& w = open();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.PG_Listini->setCurrentIndex(1);
        correct(w, "5");
        w.IdMand->setCurrentKey(kBeta);
        w.Btn_DittaClick();
        ASSERT_EQ(codes(w, 1).first(), QStringLiteral("B1"));
        w.PG_Listini->setCurrentIndex(1);
        if (betaCorrected)
            correct(w, "1");
        f.c.fakes.messages.shown.clear();
        f.c.fakes.messages.answers = {platform::MessageAnswer::No};
        QTest::keyClick(w.grid(1), Qt::Key_Escape);
        QApplication::processEvents();
        if (betaCorrected) {
            ASSERT_EQ(f.messages().size(), 1);
            EXPECT_TRUE(f.messages().front().endsWith(QStringLiteral("Uscire comunque ?")));
            EXPECT_TRUE(w.isVisible());
            w.hide();
        } else {
            EXPECT_EQ(f.messages(), QStringList());
            EXPECT_FALSE(w.isVisible());
        }
    }
}

// A row the invoice refuses is reported and the others go in; without an open invoice nothing is
// written and the picker says why.
TEST_F(InvoicePicker, FailingRowIsReportedAndTheRestGoOn)
{
    article(QStringLiteral("A"));
    article(QStringLiteral("B"));
    article(QStringLiteral("C"));
    TListinoFatture& w = open();
    w.grid(0)->cornerButton()->click();

    owner.open = false;
    w.Btn_InserisciClick();
    EXPECT_EQ(f.messages(), QStringList{invoicing::noOpenInvoiceMessage()});
    EXPECT_TRUE(owner.rows.empty());

    owner.open = true;
    owner.refused = QStringLiteral("B");
    f.c.fakes.messages.shown.clear();
    w.Btn_InserisciClick();
    ASSERT_EQ(f.c.fakes.messages.shown.size(), 2u);
    EXPECT_EQ(f.c.fakes.messages.shown[1].text, QStringLiteral("Imposibile inserire Articolo <B >"));
    EXPECT_EQ(f.c.fakes.messages.shown[1].title, QStringLiteral("ERRORE"));
    EXPECT_EQ(f.c.fakes.messages.shown[1].icon, platform::MessageIcon::Error);
    ASSERT_EQ(owner.rows.size(), 2u);
    EXPECT_EQ(owner.rows[0].codProd, QStringLiteral("A"));
    EXPECT_EQ(owner.rows[1].codProd, QStringLiteral("C"));
}

// The base list's quantity takes input only after "Abilita la modifica Qta e Offerta".
TEST_F(InvoicePicker, EditingOfTheBaseListIsSwitched)
{
    article(QStringLiteral("A"));
    TListinoFatture& w = open();
    EXPECT_EQ(w.grid(0)->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_NE(w.grid(1)->editTriggers(), QAbstractItemView::NoEditTriggers);
    w.Btn_Modifica->click();
    EXPECT_NE(w.grid(0)->editTriggers(), QAbstractItemView::NoEditTriggers);
    w.list(0)->edit();
    w.list(0)->field(QStringLiteral("QtaMinima")).setValue(3);
    w.Btn_Modifica->click();
    EXPECT_FALSE(w.list(0)->isEditing());
    EXPECT_EQ(w.list(0)->field(QStringLiteral("QtaMinima")).asInteger(), 3);
    EXPECT_EQ(w.grid(0)->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// The picture of the current article: none, a file, a missing file.
TEST_F(InvoicePicker, PictureOfTheCurrentArticle)
{
    const QString path = QDir(f.c.dataDir()).filePath(QStringLiteral("a.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    article(QStringLiteral("A"), {{QStringLiteral("ImmagineArt"), path}});
    article(QStringLiteral("B"));
    article(QStringLiteral("C"), {{QStringLiteral("ImmagineArt"), QDir(f.c.dataDir()).filePath(QStringLiteral("nessuna.png"))}});
    TListinoFatture& w = open();
    EXPECT_EQ(w.previewedPicture(), path);
    EXPECT_FALSE(w.Lbl_No_Immagine->isVisibleTo(&w));
    w.list(0)->next();
    EXPECT_EQ(w.Lbl_No_Immagine->text(), QStringLiteral("Immagine non disponibile"));
    w.list(0)->next();
    EXPECT_EQ(w.Lbl_No_Immagine->text(), QStringLiteral("Immagine non trovata"));
    EXPECT_TRUE(w.Imm_Art->pixmap().isNull());
}

} // namespace
