/*
 * Checks the layout helpers on real widgets: fitting and placing windows against a fixed screen
 * rectangle, label and field pairs in a FormGrid, fields and spin boxes sized to their content,
 * Italian number text and the grid's stretching last column. Widgets live on the stack, often
 * bound to the fixture's in-memory client table, and are shown only where real geometry is needed.
 */
#include "WidgetFixture.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbSpinEdit.h"
#include "widgets/FieldText.h"
#include "widgets/FormGrid.h"
#include "platform/WindowFit.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

using namespace widget_tests;

namespace {

const QRect kLaptop(0, 0, 1366, 768 - 32);   // a 1366x768 screen less a panel

bool inside(const QRect& outer, const QRect& area)
{
    return area.contains(outer);
}

} // namespace

TEST(WindowFitTest, AWindowKeepsItsSizeWhenItFitsAndShrinksToTheScreenWhenItDoesNot)
{
    struct Case {
        QSize wanted;
        QSize expected;
    };
    // The room left for the window once its frame is taken off the usable screen.
    const QSize room = kLaptop.size().shrunkBy(platform::estimatedFrame());
    // 800x600 fits and is kept; 1000x900 keeps its width but its height drops to room.height();
    // 1600x1000 is too large both ways and becomes room.
    for (const Case& c : {Case{{800, 600}, {800, 600}}, Case{{1000, 900}, {1000, room.height()}},
                          Case{{1600, 1000}, room}}) {
        QDialog window;
        window.resize(c.wanted);
        platform::fitWindow(window, nullptr, kLaptop);
        EXPECT_EQ(window.size(), c.expected) << c.wanted.width() << "x" << c.wanted.height();
        EXPECT_TRUE(inside(platform::outerGeometry(window), kLaptop));
        // Centred on the screen without an owner.
        EXPECT_LE(qAbs(platform::outerGeometry(window).center().x() - kLaptop.center().x()), 1);
    }
}

TEST(WindowFitTest, AWindowNeverShrinksBelowWhatItsLayoutNeedsAndAPlacedOneStaysInside)
{
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* big = new QLabel(&window);
    big->setMinimumSize(700, 500);
    layout->addWidget(big);
    // The request is below the label's 700x500 minimum, so fitting must grow the window to what
    // the layout needs rather than keep 300x200.
    window.resize(300, 200);
    platform::fitWindow(window, nullptr, kLaptop);
    EXPECT_GE(window.width(), 700);
    EXPECT_GE(window.height(), 500);

    // At 50, 50 beside the first-steps guide, pushed back up where the screen ends.
    window.resize(900, 700);
    // A 700-pixel-high window plus its frame, starting at y 50, would pass the bottom of the
    // 736-high screen, so it must move up while its left edge stays at 50.
    platform::placeAt(window, QPoint(50, 50), kLaptop);
    const QRect outer = platform::outerGeometry(window);
    EXPECT_EQ(outer.left(), 50);
    EXPECT_TRUE(inside(outer, kLaptop)) << outer.top() << " " << outer.bottom();
}

TEST(FormGridTest, PairsFillTheLinesAndShortFieldsAreAsWideAsTheirContent)
{
    QWidget frame;
    widgets::FormGrid form(new QGridLayout(&frame), 3);
    auto* code = new QLineEdit(&frame);
    auto* name = new QLineEdit(&frame);
    auto* cap = new QLineEdit(&frame);
    auto* prov = new QLineEdit(&frame);
    auto* town = new QLineEdit(&frame);
    widgets::fitWidthToChars(cap, 5);
    widgets::fitWidthToChars(prov, 2);
    form.add(QStringLiteral("Codice :"), code);
    form.add(QStringLiteral("Nome :"), name, 2);
    EXPECT_EQ(form.line(), 0);
    form.add(QStringLiteral("Località :"), town);
    EXPECT_EQ(form.line(), 1);   // the first line was full
    form.addGroup({{QStringLiteral("Cap :"), cap}, {QStringLiteral("Prov :"), prov}});
    QGridLayout* grid = form.grid();
    EXPECT_EQ(grid->itemAtPosition(0, 1)->widget(), code);
    EXPECT_EQ(grid->itemAtPosition(0, 3)->widget(), name);
    EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), town);
    EXPECT_EQ(qobject_cast<QLabel*>(grid->itemAtPosition(1, 2)->widget())->text(), QStringLiteral("Cap :"));

    frame.resize(1200, 200);
    frame.show();
    // A province is two letters wide, a CAP five digits: narrower than the place they stand in.
    EXPECT_LT(prov->width(), cap->width());
    EXPECT_LT(cap->width(), town->width() / 2);
    // The province must still have room for two wide letters.
    EXPECT_GE(prov->width(), prov->fontMetrics().horizontalAdvance(QStringLiteral("MM")));
}

TEST(FieldWidthTest, ShortTextFieldsAndSpinBoxesTakeTheWidthOfTheirContent)
{
    std::unique_ptr<db::Dataset> clients = makeClients();
    widgets::DbEdit prov;
    widgets::DbEdit name;
    prov.bind(clients.get(), QStringLiteral("Prov"));
    name.bind(clients.get(), QStringLiteral("Note"));
    // Prov is a text field of length 2, so the edit is capped at two characters' width; the Note
    // memo keeps the unbounded maximum.
    EXPECT_EQ(prov.maximumWidth(), widgets::widthOfChars(&prov, 2));
    EXPECT_EQ(name.maximumWidth(), QWIDGETSIZE_MAX);

    QWidget page;
    auto* form = new QGridLayout(&page);
    auto* days = new widgets::DbSpinEdit(&page);
    // A range of 0 to 9 needs one digit, which the width check below relies on.
    days->setRange(0, 9);
    form->addWidget(new QLabel(QStringLiteral("Giorni :"), &page), 0, 0);
    form->addWidget(days, 0, 1);
    page.resize(900, 100);
    page.show();
    EXPECT_LT(days->width(), 120);   // one digit, not the width of the page
}

TEST(NumberTextTest, MoneyPercentsAndNumbersReadItalian)
{
    using widgets::NumberStyle;
    struct Case {
        NumberStyle style;
        QVariant value;
        int decimals;
        const char* text;
    };
    // Money keeps two decimals and puts any minus before the euro sign; Percent and Number drop
    // trailing zeros; a null value gives empty text; an Italian decimal string is read as a
    // number.
    const Case cases[] = {
        {NumberStyle::Money, 45000.0, 2, "€ 45.000,00"},
        {NumberStyle::Money, -1.5, 2, "-€ 1,50"},
        {NumberStyle::Money, QVariant(), 2, ""},
        {NumberStyle::Percent, 8.5, 2, "8,5"},
        {NumberStyle::Percent, 10.0, 2, "10"},
        {NumberStyle::Number, 1250.125, 3, "1.250,125"},
        {NumberStyle::Number, QStringLiteral("12,50"), 2, "12,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widgets::numberText(c.style, c.value, c.decimals), QString::fromUtf8(c.text)) << c.text;
}

TEST(NumberTextTest, AMoneyEditShowsItsFormatWhileBrowsingAndAPlainNumberWhileEdited)
{
    std::unique_ptr<db::Dataset> clients = makeClients();
    widgets::DbEdit fido;
    fido.bind(clients.get(), QStringLiteral("Fido"));
    fido.setNumberStyle(widgets::NumberStyle::Money);
    // The value is set inside an edit and posted, so the dataset is browsing again and the edit
    // shows formatted money.
    clients->edit();
    clients->field(QStringLiteral("Fido")).setValue(45000.5);
    ASSERT_TRUE(clients->post());
    EXPECT_EQ(fido.text(), QStringLiteral("€ 45.000,50"));
    EXPECT_TRUE(fido.alignment() & Qt::AlignRight);
    // Entering edit swaps the text to the bare number with a comma and no grouping, so typing
    // needs no currency sign.
    ASSERT_TRUE(clients->edit());
    EXPECT_EQ(fido.text(), QStringLiteral("45000,5"));
    fido.selectAll();
    // Typed text goes straight into the field, its comma read as the decimal point.
    fido.insert(QStringLiteral("1234,25"));
    EXPECT_DOUBLE_EQ(clients->field(QStringLiteral("Fido")).asDouble(), 1234.25);
}

TEST(GridLayoutTest, TheLastColumnTakesTheRoomTheOthersLeave)
{
    std::unique_ptr<db::Dataset> clients = makeClients();
    widgets::DbGrid grid;
    // Prov asked for 40, but as the last column it stretches over what the 120 of the first leaves
    // of 600 pixels.
    grid.setColumns({{.field = QStringLiteral("RagioneSociale"), .width = 120}, {.field = QStringLiteral("Prov"), .width = 40}});
    grid.setDataset(clients.get());
    grid.resize(600, 200);
    grid.show();
    EXPECT_EQ(grid.columnWidth(0), 120);
    EXPECT_GT(grid.columnWidth(1), 300);
}
