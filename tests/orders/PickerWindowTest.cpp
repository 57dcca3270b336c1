// The article picker and its article info pop-up, driven as a user drives them, over a stand-in for
// the order window.

#include "OrderFixture.h"

#include "common/GridTyping.h"
#include "common/WaysInAndOut.h"
#include <QtWidgets/QPushButton>
#include "core/Format.h"
#include "db/Database.h"
#include "masterdata/OrderAccess.h"
#include "orders/ListinoOrdineU.h"
#include "orders/OrdersWindows.h"
#include "orders/OrdiniU.h"
#include "orders/Visualizza_Info_Art_ListiniU.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>

using orders::TListinoOrdine;

namespace {

// The order window as the picker reads it: its current order and its row sink.
class StandInOrderWindow final : public QDialog, public masterdata::OrderWindowView {
public:
    StandInOrderWindow(orders::OrderModel& model, qint64 codOrd) : sink_(model.rowSink(codOrd)), db_(model.database()), codOrd_(codOrd)
    {
        setObjectName(QStringLiteral("Ordini"));
    }
    std::optional<masterdata::OrderRef> currentOrderRef() override { return masterdata::orderByKey(db_, codOrd_); }
    bool showOrder(qint64) override { return false; }
    masterdata::OrderRowSink& rowSink() override { return *sink_; }
    QWidget* ownerWidget() override { return this; }

private:
    std::unique_ptr<masterdata::OrderRowSink> sink_;
    db::Database& db_;
    qint64 codOrd_;
};

class PickerWindow : public orders_test::OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        orders::registerOrdersWindows(c.dm().windows());
    }

    TListinoOrdine& open(qint64 codOrd)
    {
        owner_ = std::make_unique<StandInOrderWindow>(model(), codOrd);
        picker_ = std::make_unique<TListinoOrdine>(c.dm(), owner_.get());
        return *picker_;
    }

    static QStringList codes(TListinoOrdine& w, int page, const char* field = "CodiceArticolo")
    {
        QStringList result;
        db::Dataset* rows = w.list(page);
        for (int r = 0; rows && r < rows->recordCount(); ++r)
            result << rows->valueAt(r, rows->fieldIndex(QString::fromUtf8(field))).toString();
        return result;
    }

    static void select(TListinoOrdine& w, int page, int row)
    {
        widgets::DbGrid* g = w.grid(page);
        g->selectionModel()->select(g->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    static QStringList visiblePages(TListinoOrdine& w)
    {
        QStringList pages;
        for (int i = 0; i < w.LB_Pagine->count(); ++i) {
            if (!w.LB_Pagine->item(i)->isHidden())
                pages << w.LB_Pagine->item(i)->text();
        }
        return pages;
    }

    std::unique_ptr<StandInOrderWindow> owner_;
    std::unique_ptr<TListinoOrdine> picker_;
};

// Opening: the title, the pages by the lists in use and the client's orders, the columns.
TEST_F(PickerWindow, OpensWithTheListsInUseAndTheClientsOrders)
{
    db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = 3, P_Num02 = 3"));
    article(QStringLiteral("B"), 0, {{QStringLiteral("PrezzoUnitario"), 2.5}, {QStringLiteral("DesArticolo"), QStringLiteral("Acqua")}});
    article(QStringLiteral("A"), 0);
    const qint64 old = order(1, {{QStringLiteral("DataOrd"), QStringLiteral("2019-03-15")}});
    append(old, row(QStringLiteral("A"), 2, 10));
    const qint64 current = order(2);
    TListinoOrdine& w = open(current);
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Listino < Ditta Uno Spa >"));
    EXPECT_EQ(visiblePages(w), (QStringList{QStringLiteral("Listino Base"), QStringLiteral("Listino 1"), QStringLiteral("Listino 2"),
                                            QStringLiteral("Listino Art. Più Movimentati"), QStringLiteral("Ord. 1 - 15/03/2019")}));
    EXPECT_EQ(w.list(TListinoOrdine::PageList1 + 2), nullptr);
    EXPECT_EQ(codes(w, TListinoOrdine::PageBase), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(codes(w, TListinoOrdine::PageMoved), QStringList{QStringLiteral("A")});
    EXPECT_EQ(codes(w, TListinoOrdine::PageFirstOrder, "CodArt"), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(w.Flag_codiceDataSourceLB && w.Flag_codiceDataSourceL2 && !w.Flag_codiceDataSourceL3);
    EXPECT_FALSE(w.CBStagione->isEnabled());
    const widgets::DatasetModel* model = w.grid(TListinoOrdine::PageBase)->datasetModel();
    EXPECT_EQ(model->data(model->index(1, model->columnOf(QStringLiteral("PrezzoUnitario"))), Qt::DisplayRole).toString(),
              QStringLiteral("€ 2,500"));
    // "Cerca per :" on the price sorts the base list but not list 1, which has no such column; on the
    // description it does.
    w.CBCampiRicerca->setCurrentIndex(2);
    w.CBCampiRicercaChange();
    EXPECT_EQ(codes(w, TListinoOrdine::PageBase), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    w.showPage(TListinoOrdine::PageList1);
    w.CBCampiRicercaChange();
    EXPECT_EQ(codes(w, TListinoOrdine::PageList1), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    w.CBCampiRicerca->setCurrentIndex(1);
    w.CBCampiRicercaChange();
    EXPECT_EQ(codes(w, TListinoOrdine::PageList1), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
}

// The category and season filter on the five lists and the most-moved list: "Tutte" drops its term,
// the season counts only for a principal with sizes and colours (which gets no order pages).
TEST_F(PickerWindow, CategoryAndSeasonFilter)
{
    db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'S' WHERE Idmand = ?"), {idMand});
    db().exec(QStringLiteral("INSERT INTO CategorieArt (Categoria) VALUES ('Bibite'), ('Dolci')"));
    article(QStringLiteral("A"), 0, {{QStringLiteral("Categoria"), QStringLiteral("Bibite")}, {QStringLiteral("Stagione"), QStringLiteral("Estate")}});
    article(QStringLiteral("B"), 0, {{QStringLiteral("Categoria"), QStringLiteral("Dolci")}, {QStringLiteral("Stagione"), QStringLiteral("Estate")}});
    article(QStringLiteral("C"), 0, {{QStringLiteral("Categoria"), QStringLiteral("Bibite")}, {QStringLiteral("Stagione"), QStringLiteral("Inverno")}});
    const qint64 old = order(1, {{QStringLiteral("DataOrd"), QStringLiteral("2019-03-15")}});
    orders::NewOrderRow line = row(QStringLiteral("A"), 1, 1);
    line.stagione = QStringLiteral("Inverno");   // the last row stored: its season is proposed
    append(old, line);
    TListinoOrdine& w = open(order(2));
    EXPECT_EQ(visiblePages(w), (QStringList{QStringLiteral("Listino Base"), QStringLiteral("Listino Art. Più Movimentati")}));
    EXPECT_TRUE(w.CBStagione->isEnabled());
    EXPECT_EQ(w.CBStagione->currentText(), QStringLiteral("Inverno"));
    EXPECT_EQ(codes(w, TListinoOrdine::PageBase), QStringList{QStringLiteral("C")});
    EXPECT_EQ(w.grid(TListinoOrdine::PageMoved)->datasetModel()->columnOf(QStringLiteral("QtaMovim")), -1);

    struct Case {
        const char* category;
        const char* season;
        QStringList shown;
    };
    const Case cases[] = {
        {"Tutte", "Tutte", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"Bibite", "Tutte", {QStringLiteral("A"), QStringLiteral("C")}},
        {"Tutte", "Estate", {QStringLiteral("A"), QStringLiteral("B")}},
        {"Bibite", "Estate", {QStringLiteral("A")}},
        {"Dolci", "Inverno", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.category) + " " + k.season);
        w.CBCategorie->setCurrentText(QString::fromUtf8(k.category));
        w.CBStagione->setCurrentText(QString::fromUtf8(k.season));
        w.applyFilter();
        EXPECT_EQ(codes(w, TListinoOrdine::PageBase), k.shown);
    }
    // The most-moved list is filtered too.
    EXPECT_TRUE(codes(w, TListinoOrdine::PageMoved).isEmpty());
}

// A price list is filled when its page is first shown: there it has its own prices, and the category
// chosen before it was shown.
TEST_F(PickerWindow, AListShownLaterHasItsPricesAndTheCategoryChosenBefore)
{
    db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = 2"));
    db().exec(QStringLiteral("INSERT INTO CategorieArt (Categoria) VALUES ('Bibite'), ('Dolci')"));
    article(QStringLiteral("A"), 0, {{QStringLiteral("Categoria"), QStringLiteral("Bibite")}, {QStringLiteral("Prz_L1"), 1.5}});
    article(QStringLiteral("B"), 0, {{QStringLiteral("Categoria"), QStringLiteral("Dolci")}, {QStringLiteral("Prz_L1"), 4.25}});
    TListinoOrdine& w = open(order(1));
    w.CBCategorie->setCurrentText(QStringLiteral("Dolci"));
    w.applyFilter();
    w.showPage(TListinoOrdine::PageList1);
    const widgets::DatasetModel* model = w.grid(TListinoOrdine::PageList1)->datasetModel();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->data(model->index(0, model->columnOf(QStringLiteral("CodiceArticolo"))), Qt::DisplayRole).toString(), QStringLiteral("B"));
    EXPECT_EQ(model->data(model->index(0, model->columnOf(QStringLiteral("Prz_L1"))), Qt::DisplayRole).toString(), QStringLiteral("€ 4,25"));
    w.CBCategorie->setCurrentText(QStringLiteral("Tutte"));
    w.applyFilter();
    EXPECT_EQ(codes(w, TListinoOrdine::PageList1), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// "Ordina" from the window: selections on two pages, each confirmed, inserted into the open order; the
// stock follows and the picker closes. With nothing selected it asks, and "Sì" keeps it open.
TEST_F(PickerWindow, OrdinaInsertsTheSelectionsAndCloses)
{
    article(QStringLiteral("A"), 10, {{QStringLiteral("Sconto1"), 5}});
    article(QStringLiteral("B"), 0);
    const qint64 old = order(1, {{QStringLiteral("DataOrd"), QStringLiteral("2019-03-15")}});
    append(old, row(QStringLiteral("B"), 3, 4));
    const qint64 current = order(2);
    TListinoOrdine& w = open(current);

    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    w.Btn_OrdinaClick();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Nessun Articolo selezionato.\r\nSelezionarli ora ? ")});
    EXPECT_EQ(w.result(), int(QDialog::Rejected));

    // The user corrects the quantity of A in the grid, and selects it and the old line of B.
    db::Dataset& base = *w.list(TListinoOrdine::PageBase);
    widgets::DbGrid* g = w.grid(TListinoOrdine::PageBase);
    base.edit();
    g->model()->setData(g->model()->index(0, g->datasetModel()->columnOf(QStringLiteral("QtaMinima"))), QStringLiteral("4"), Qt::EditRole);
    select(w, TListinoOrdine::PageBase, 0);
    select(w, TListinoOrdine::PageFirstOrder, 0);
    c.fakes.messages.shown.clear();
    c.fakes.messages.answers = {platform::MessageAnswer::Yes, platform::MessageAnswer::Yes};
    w.Btn_OrdinaClick();
    EXPECT_EQ(c.fakes.messages.texts(), (QStringList{QStringLiteral("Confermi inserimento 1 Articoli selezionati\r\ndal Listino Base ?"),
                                                     QStringLiteral("Confermi inserimento 1 Articoli selezionati\r\nda Ord. 1 - 15/03/2019 ?")}));
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RigheOrdine WHERE CodOrd = ?"), {current}), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Qta FROM RigheOrdine WHERE CodOrd = ? AND CodArt = 'A'"), {current}).toDouble(), 4);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Sc1 FROM RigheOrdine WHERE CodOrd = ? AND CodArt = 'A'"), {current}).toDouble(), 5);
    EXPECT_EQ(stock(QStringLiteral("A")), 6);
    // Nothing of the user's correction reached the article.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT QtaMinima FROM Articoli WHERE CodiceArticolo = 'A'")).toInt(), 1);
}

// What the user corrects in a list stays on the row it was typed in, whatever was corrected before: a
// table of corrections on several rows in turn, each left with Enter, Tab or a click on another row,
// or given up with Escape.
// "Ordina" then writes every article with its own price, quantity and discounts.
TEST_F(PickerWindow, CorrectionsStayOnTheRowsTheyWereTypedIn)
{
    article(QStringLiteral("A1"), 0, {{QStringLiteral("PrezzoUnitario"), 10.0}});
    article(QStringLiteral("A2"), 0, {{QStringLiteral("PrezzoUnitario"), 18.35}});
    article(QStringLiteral("A3"), 0, {{QStringLiteral("PrezzoUnitario"), 4.0}});
    const qint64 current = order(1);
    TListinoOrdine& w = open(current);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    widgets::DbGrid& g = *w.grid(TListinoOrdine::PageBase);
    using testing_support::LeaveCell;
    const struct {
        int row;
        const char* field;
        const char* typed;
        LeaveCell leave;   // a click goes to the description of the next row
    } steps[] = {
        {1, "QtaMinima", "7", LeaveCell::Enter}, {2, "QtaMinima", "13", LeaveCell::Enter}, {0, "QtaMinima", "4", LeaveCell::Tab},
        {0, "Sconto1", "12", LeaveCell::Click},  {1, "Sconto1", "3", LeaveCell::Tab},     {2, "Sconto2", "5", LeaveCell::Click},
        {1, "QtaMinima", "70", LeaveCell::Escape}, {0, "Sconto2", "9", LeaveCell::Escape},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.field) + " of row " + std::to_string(step.row));
        ASSERT_NE(testing_support::typeIntoCell(g, step.row, QString::fromUtf8(step.field), QString::fromUtf8(step.typed)), nullptr);
        testing_support::leaveCell(g, step.leave, (step.row + 1) % 3, QStringLiteral("DesArticolo"));
    }
    EXPECT_EQ(codes(w, TListinoOrdine::PageBase), (QStringList{"A1", "A2", "A3"}));

    for (int row = 0; row < 3; ++row)
        select(w, TListinoOrdine::PageBase, row);
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    w.Btn_OrdinaClick();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Confermi inserimento 3 Articoli selezionati\r\ndal Listino Base ?")});
    QStringList written;
    for (const QVariantList& r : db().query(QStringLiteral("SELECT CodArt, PrzUn, Qta, Sc1, Sc2 FROM RigheOrdine WHERE CodOrd = ? "
                                                          "ORDER BY CodArt"),
                                            {current})
                                     .rows) {
        written << QStringLiteral("%1 %2 x %3 -%4 -%5")
                       .arg(r[0].toString(), core::fmt::currency(core::Money::fromDb(r[1])), r[2].toString(), r[3].toString(),
                            r[4].toString());
    }
    EXPECT_EQ(written, (QStringList{QStringLiteral("A1 € 10,00 x 4 -12 -0"), QStringLiteral("A2 € 18,35 x 7 -3 -0"),
                                    QStringLiteral("A3 € 4,00 x 13 -0 -5")}));
    w.hide();
}

// However a correctable cell is entered (a click, a click from another row, Tab, Shift+Tab, a double-click,
// F2, Ctrl+A, a key typed at once) and left (Enter, Tab, Shift+Tab, Escape, a click on another row), what
// is typed stays in its row, Escape gives the cell back its value, and the rows ticked stay ticked: an
// edit never ticks or unticks a row. "Ordina", pressed while a cell is edited, writes the rows ticked
// alone, each with what was typed in it.
TEST_F(PickerWindow, EditsKeepTheTicksHoweverTheCellIsEnteredAndLeft)
{
    for (int i = 1; i <= 6; ++i)
        article(QStringLiteral("A%1").arg(i), 0, {{QStringLiteral("PrezzoUnitario"), 10.0 * i}});
    const qint64 current = order(1);
    TListinoOrdine& w = open(current);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    widgets::DbGrid& g = *w.grid(TListinoOrdine::PageBase);
    testing_support::checkPickerEdits(g, *w.list(TListinoOrdine::PageBase), {QStringLiteral("QtaMinima"), QStringLiteral("Sconto1")});

    testing_support::enterCell(g, 2, QStringLiteral("QtaMinima"), testing_support::WayIn::TypeAtOnce, {});
    testing_support::typeKeys(g, QStringLiteral("7"));
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    QTest::mouseClick(w.Btn_Ordina, Qt::LeftButton);
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Confermi inserimento 2 Articoli selezionati\r\ndal Listino Base ?")});
    QStringList written;
    for (const QVariantList& r : db().query(QStringLiteral("SELECT CodArt, Qta FROM RigheOrdine WHERE CodOrd = ? ORDER BY CodArt"), {current}).rows)
        written << r[0].toString() + QLatin1Char(' ') + r[1].toString();
    EXPECT_EQ(written, (QStringList{QStringLiteral("A3 7"), QStringLiteral("A5 1")}));
}

// Escape with no cell open closes a picker that holds nothing picked, and asks before the ticks and the
// corrections are lost.
TEST_F(PickerWindow, EscapeAsksBeforeTheTicksAndCorrectionsAreLost)
{
    for (int i = 1; i <= 6; ++i)
        article(QStringLiteral("A%1").arg(i), 0, {{QStringLiteral("PrezzoUnitario"), 10.0 * i}});
    TListinoOrdine& w = open(order(1));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(w.grid(TListinoOrdine::PageBase), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(c.fakes.messages.texts().isEmpty());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    testing_support::checkEscapeAsksBeforeThePicksAreLost(w, *w.grid(TListinoOrdine::PageBase), *w.list(TListinoOrdine::PageBase),
                                                          QStringLiteral("QtaMinima"), c.fakes.messages);
}

// From the order window's "Listini": the ticked rows go through the window's own rows, which it shows
// afterwards (grids and footers brought up to date once, at the end), with their totals, each its own
// article's description, and the stock lowered.
TEST_F(PickerWindow, FromTheOrderWindowIntoItsRows)
{
    article(QStringLiteral("A"), 5, {{QStringLiteral("PrezzoUnitario"), 4.0}, {QStringLiteral("QtaMinima"), 2}});
    article(QStringLiteral("B"), 0, {{QStringLiteral("PrezzoUnitario"), 1.5}});
    const qint64 current = order(1);
    orders::TOrdini window(c.dm());
    ASSERT_TRUE(window.showOrder(current));
    c.fakes.windows.onModal = [this](QDialog& dialog) {
        auto* picker = qobject_cast<TListinoOrdine*>(&dialog);
        if (!picker)
            return int(QDialog::Rejected);
        EXPECT_EQ(picker->Pan_Titolo->text(), QStringLiteral("Listino < Ditta Uno Spa >"));
        select(*picker, TListinoOrdine::PageBase, 0);
        select(*picker, TListinoOrdine::PageBase, 1);
        c.fakes.messages.answers = {platform::MessageAnswer::Yes};
        picker->Btn_OrdinaClick();
        return picker->result();
    };
    window.Btn_ListinoClick();
    EXPECT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("orders::TListinoOrdine")});
    ASSERT_EQ(window.RigheOrdine.recordCount(), 2);
    ASSERT_TRUE(window.RigheOrdine.locate(QStringLiteral("CodArt"), QStringLiteral("A")));
    EXPECT_EQ(window.RigheOrdine.field(QStringLiteral("Qta")).asDouble(), 2);
    EXPECT_EQ(window.RigheOrdine.field(QStringLiteral("TotArt")).asMoney(), orders_test::money("8"));
    EXPECT_EQ(window.RigheOrdine.field(QStringLiteral("D_Articolo")).asString(), QStringLiteral("Articolo A"));
    ASSERT_TRUE(window.RigheOrdine.locate(QStringLiteral("CodArt"), QStringLiteral("B")));
    EXPECT_EQ(window.RigheOrdine.field(QStringLiteral("D_Articolo")).asString(), QStringLiteral("Articolo B"));
    EXPECT_EQ(stock(QStringLiteral("A")), 3);
    for (widgets::DbGrid* grid : {window.Grid_RigheOrdine, window.Grid_TaglieColori, window.Grid_Provvigioni})
        EXPECT_EQ(grid->model()->rowCount(), 2) << grid->objectName().toStdString();
    EXPECT_EQ(window.Grid_RigheOrdine->footerText(QStringLiteral("TotArt")), core::fmt::currency(orders_test::money("9.5")));
    EXPECT_TRUE(window.PC_TestaOrdine->isEnabled());
}

// The picture of the current row, and the article info pop-up from a code link.
TEST_F(PickerWindow, PicturePreviewAndCodeLink)
{
    const QString picture = QDir(c.dataDir()).filePath(QStringLiteral("b.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    article(QStringLiteral("A"), 0);
    article(QStringLiteral("B"), 0, {{QStringLiteral("ImmagineArt"), picture}});
    article(QStringLiteral("C"), 0, {{QStringLiteral("ImmagineArt"), QStringLiteral("/nessuna/c.png")}});
    TListinoOrdine& w = open(order(1));
    db::Dataset& base = *w.list(TListinoOrdine::PageBase);
    EXPECT_EQ(w.L_Immagine->text(), QStringLiteral("Immagine non disponibile"));
    w.Imm_ArtClick();   // no path: nothing opens
    EXPECT_TRUE(c.fakes.windows.modal.empty());
    base.moveTo(1);
    EXPECT_TRUE(w.L_Immagine->text().isEmpty());
    EXPECT_FALSE(w.Imm_Art->pixmap().isNull());
    w.Imm_ArtClick();
    EXPECT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("shell::TVis_Immagine_Prod")});
    base.moveTo(2);
    EXPECT_EQ(w.L_Immagine->text(), QStringLiteral("Immagine non trovata"));
    EXPECT_TRUE(w.Imm_Art->pixmap().isNull());

    // A code link opens the info pop-up on that row's article.
    QString described;
    c.fakes.windows.onModal = [&described](QDialog& dialog) {
        if (auto* info = qobject_cast<orders::TVisualizza_Info_Art_Listini*>(&dialog))
            described = info->lbl_Info->text();
        return int(QDialog::Rejected);
    };
    emit w.grid(TListinoOrdine::PageBase)->linkClicked(1, QStringLiteral("CodiceArticolo"));
    EXPECT_EQ(described, QStringLiteral("B - Articolo B"));
}

// The info pop-up: the pack line, the three media, and an article deleted since the picker opened.
TEST_F(PickerWindow, ArticleInfoPackAndMedia)
{
    const QString sheet = QDir(c.dataDir()).filePath(QStringLiteral("scheda.pdf"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    article(QStringLiteral("A"), 0, {{QStringLiteral("QtaConfezione"), 6}, {QStringLiteral("Video"), QStringLiteral("https://video.example/a")},
                                     {QStringLiteral("SchedaTec"), QString(QStringLiteral("  ") + sheet + QStringLiteral("  "))}});
    article(QStringLiteral("A"), 0, {{QStringLiteral("Stagione"), QStringLiteral("Estate")}, {QStringLiteral("QtaConfezione"), 12}});

    orders::TVisualizza_Info_Art_Listini info(c.dm(), {idMand, QStringLiteral("A"), QStringLiteral("Art. non Stagionale"), QStringLiteral(" Acqua ")});
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Ulteriori Informazioni su Articolo"));
    EXPECT_EQ(info.lbl_Info->text(), QStringLiteral("A - Acqua"));
    EXPECT_EQ(info.QtaxConfezione->text(), QStringLiteral("Qta x Confezione : 6"));
    EXPECT_EQ(info.infoChoice->checkedId(), 0);
    info.btn_OKClick();   // no picture
    info.infoChoice->button(1)->setChecked(true);
    info.btn_OKClick();
    info.infoChoice->button(2)->setChecked(true);
    info.btn_OKClick();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Per l'articolo non esistono immagini.")});
    ASSERT_EQ(c.fakes.shell.urls.size(), 1u);
    EXPECT_EQ(c.fakes.shell.urls.front(), QUrl(QStringLiteral("https://video.example/a")));
    EXPECT_EQ(c.fakes.shell.files, QStringList{sheet});

    orders::TVisualizza_Info_Art_Listini summer(c.dm(), {idMand, QStringLiteral("A"), QStringLiteral("Estate"), QStringLiteral("Acqua")});
    EXPECT_EQ(summer.QtaxConfezione->text(), QStringLiteral("Qta x Confezione : 12"));

    db().exec(QStringLiteral("DELETE FROM Articoli WHERE Stagione = 'Estate'"));
    c.fakes.messages.shown.clear();
    orders::TVisualizza_Info_Art_Listini gone(c.dm(), {idMand, QStringLiteral("A"), QStringLiteral("Estate"), QStringLiteral("Acqua")});
    EXPECT_EQ(gone.lbl_Info->text(), QStringLiteral("A - Acqua"));
    EXPECT_TRUE(gone.QtaxConfezione->text().isEmpty());
    for (int media = 0; media < 3; ++media) {
        gone.infoChoice->button(media)->setChecked(true);
        gone.btn_OKClick();
    }
    EXPECT_EQ(c.fakes.messages.texts(), (QStringList{QStringLiteral("Per l'articolo non esistono immagini."),
                                                     QStringLiteral("Per l'articolo non esistono video."),
                                                     QStringLiteral("Per l'articolo non esiste scheda Tecnica.")}));
}

} // namespace

// A ticked row is yellow, its offer cell red on yellow; only the highlighted cell keeps the selection's colour.
TEST_F(PickerWindow, TickedRowsAreYellowAndAnOfferStaysRedOnYellow)
{
    article(QStringLiteral("A"), 0, {{QStringLiteral("PrezzoUnitario"), 3.0}});
    article(QStringLiteral("B"), 0,
            {{QStringLiteral("PrezzoUnitario"), 5.0}, {QStringLiteral("PrezzoOfferta"), 4.0},
             {QStringLiteral("IniOfferta"), QStringLiteral("2019-09-01")}, {QStringLiteral("FinOfferta"), QStringLiteral("2019-09-30")}});
    TListinoOrdine& w = open(order(1));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    widgets::DbGrid* g = w.grid(TListinoOrdine::PageBase);
    const widgets::DatasetModel* m = g->datasetModel();
    for (int row = 0; row < 2; ++row)
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(row, 0)).center());   // the "Sel" box
    ASSERT_EQ(g->selectionModel()->selectedRows().size(), 2);
    const QModelIndex highlighted = m->index(1, m->columnOf(QStringLiteral("DesArticolo")));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(highlighted).center());
    ASSERT_EQ(g->currentIndex(), highlighted);
    ASSERT_EQ(g->selectionModel()->selectedRows().size(), 2);
    const QImage shot = g->viewport()->grab().toImage();
    const auto background = [&](int row, const char* field) {
        return shot.pixelColor(g->visualRect(m->index(row, m->columnOf(QString::fromLatin1(field)))).topLeft() + QPoint(2, 2));
    };
    EXPECT_EQ(background(0, "DesArticolo"), QColor(Qt::yellow));
    EXPECT_EQ(background(0, "PrezzoUnitario"), QColor(Qt::yellow));
    EXPECT_EQ(background(1, "PrezzoOfferta"), QColor(Qt::yellow));
    EXPECT_EQ(m->data(m->index(1, m->columnOf(QStringLiteral("PrezzoOfferta"))), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_NE(background(1, "DesArticolo"), QColor(Qt::yellow));   // the highlighted cell
    EXPECT_NE(background(1, "DesArticolo"), QColor(Qt::white));
    w.hide();
}
