// The date fields of the windows, typed as a user types: the whole date after Ctrl+A (as the date
// cells take it), a part of it, or nothing; left with Tab, Enter, Escape or a click elsewhere.

#include "WidgetFixture.h"
#include "common/FakePlatform.h"
#include "common/QtPrinters.h"
#include "widgets/DateEdit.h"
#include "widgets/DbDate.h"
#include "widgets/DbNavigator.h"
#include "widgets/WindowMessages.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace {

enum class Leave { Tab, Enter, Click, Escape };

// A window with a period field, a record's date field and a box to click into.
struct DateForm {
    DateForm()
    {
        auto* layout = new QVBoxLayout(&window);
        period = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(2019, 9, 12), &window);
        record = new widgets::DbDate(&window);
        record->bind(clients.get(), QStringLiteral("DataIns"));   // 12/09/2019 on the first client
        other = new QLineEdit(&window);
        for (QWidget* w : {static_cast<QWidget*>(period), static_cast<QWidget*>(record), static_cast<QWidget*>(other)})
            layout->addWidget(w);
        widgets::setWindowMessages(&window, &messages);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_TRUE(clients->edit());
    }

    // Ctrl+A (unless `part`), the keys typed, then the way out.
    void type(QDateEdit* field, const QString& keys, Leave leave, bool selectAll = true)
    {
        field->setFocus();
        if (selectAll)
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, keys);
        switch (leave) {
        case Leave::Tab:
            QTest::keyClick(field, Qt::Key_Tab);
            break;
        case Leave::Enter:
            QTest::keyClick(field, Qt::Key_Return);
            break;
        case Leave::Escape:
            QTest::keyClick(field, Qt::Key_Escape);
            break;
        case Leave::Click:
            QTest::mouseClick(other, Qt::LeftButton);
            break;
        }
    }

    std::unique_ptr<db::Dataset> clients = widget_tests::makeClients();
    FakeMessages messages;
    QWidget window;
    QDateEdit* period = nullptr;
    widgets::DbDate* record = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

// What the date cells take, a date field takes: the whole date typed after Ctrl+A. A date the field
// cannot hold is refused with the date cells' message and the field keeps its date; Escape gives the
// typing up. Left with Tab, the field is left, not moved on to its month.
TEST(DateField, TakesTheWholeDateTypedAndRefusesWhatItCannotHold)
{
    DateForm f;
    const QDate kept(2019, 9, 12);
    const struct {
        const char* keys;
        Leave leave;
        QDate date;   // invalid: refused
    } cases[] = {
        {"13122026", Leave::Tab, QDate(2026, 12, 13)},    {"131226", Leave::Enter, QDate(2026, 12, 13)},
        {"13/12/2026", Leave::Click, QDate(2026, 12, 13)}, {"1.3.2024", Leave::Tab, QDate(2024, 3, 1)},
        {"3112", Leave::Tab, QDate()},                     {"31123112", Leave::Enter, QDate()},
        {"01011899", Leave::Click, QDate()},               {"30022026", Leave::Tab, QDate()},
        {"01012100", Leave::Enter, QDate()},
    };
    for (QDateEdit* field : {f.period, static_cast<QDateEdit*>(f.record)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(field->metaObject()->className()) + " " + c.keys);
            field->setDate(kept);
            f.messages.shown.clear();
            f.type(field, QString::fromLatin1(c.keys), c.leave);
            EXPECT_EQ(field->date(), c.date.isValid() ? c.date : kept);
            EXPECT_EQ(field->text(), (c.date.isValid() ? c.date : kept).toString(QStringLiteral("dd/MM/yyyy")));
            if (c.date.isValid()) {
                EXPECT_TRUE(f.messages.texts().isEmpty());
            } else {
                ASSERT_EQ(f.messages.texts().size(), 1);
                EXPECT_TRUE(f.messages.texts().front().startsWith(QStringLiteral("Data non valida")));
                if (c.leave != Leave::Click) {
                    EXPECT_TRUE(field->hasFocus());   // still there to type again
                }
            }
            if (c.leave == Leave::Tab && c.date.isValid()) {
                EXPECT_FALSE(field->hasFocus());
            }
        }
    }
    EXPECT_EQ(f.clients->field(QStringLiteral("DataIns")).asDate(), QDate(2019, 9, 12));

    f.messages.shown.clear();
    f.record->setDate(QDate(2020, 5, 4));
    f.type(f.record, QStringLiteral("13122026"), Leave::Escape);
    EXPECT_EQ(f.record->date(), QDate(2020, 5, 4));
    EXPECT_EQ(f.clients->field(QStringLiteral("DataIns")).asDate(), QDate(2020, 5, 4));
    f.type(f.record, QStringLiteral("131226"), Leave::Tab);
    EXPECT_EQ(f.clients->field(QStringLiteral("DataIns")).asDate(), QDate(2026, 12, 13));
    EXPECT_TRUE(f.messages.texts().isEmpty());
}

// Emptied and left: a record's date field stands empty, a period's date is refused. Typing over the
// day the field selects on entering changes the day.
TEST(DateField, EmptyOnlyWhereTheFieldMayStandEmptyAndTheDayTypedOverItsSelection)
{
    DateForm f;
    f.type(f.record, QString(), Leave::Tab);   // nothing typed: nothing changes
    EXPECT_EQ(f.clients->field(QStringLiteral("DataIns")).asDate(), QDate(2019, 9, 12));
    f.record->setFocus();
    QTest::keyClick(f.record, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.record, Qt::Key_Backspace);
    QTest::keyClick(f.record, Qt::Key_Tab);
    EXPECT_TRUE(f.clients->field(QStringLiteral("DataIns")).isNull());
    EXPECT_TRUE(f.messages.texts().isEmpty());

    f.period->setFocus();
    QTest::keyClick(f.period, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.period, Qt::Key_Delete);
    QTest::keyClick(f.period, Qt::Key_Return);
    EXPECT_EQ(f.period->date(), QDate(2019, 9, 12));
    EXPECT_EQ(f.messages.texts().size(), 1);

    f.messages.shown.clear();
    f.other->setFocus();
    QTest::keyClick(f.other, Qt::Key_Backtab);   // into the record's field, its day selected
    ASSERT_TRUE(f.record->hasFocus());
    f.record->setDate(QDate(2019, 9, 12));
    f.record->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(f.record, QStringLiteral("25"));
    QTest::keyClick(f.record, Qt::Key_Return);
    EXPECT_EQ(f.record->date(), QDate(2019, 9, 25));
    EXPECT_TRUE(f.messages.texts().isEmpty());
}

// A button that takes no focus (a navigator's, a tool button) acts on the date typed whole, as any
// other control does once the field is left: "Conferma" saves it into the record, a tool button reads
// the period with it. A date the field cannot hold is refused there and the button does not act.
TEST(DateField, AButtonThatTakesNoFocusActsOnTheDateTyped)
{
    DateForm f;
    auto* navigator = new widgets::DbNavigator(&f.window);
    navigator->setButtons(widgets::DbNavigator::editButtons());
    navigator->setDataset(f.clients.get());
    auto* run = new QToolButton(&f.window);   // "Esegui" on the period
    QDate read;
    QObject::connect(run, &QToolButton::clicked, run, [&] { read = f.period->date(); });
    for (QWidget* w : {static_cast<QWidget*>(navigator), static_cast<QWidget*>(run)})
        f.window.layout()->addWidget(w);
    QApplication::processEvents();
    const QDate kept(2019, 9, 12);
    const auto stored = [&f] { return f.clients->field(QStringLiteral("DataIns")).asDate(); };
    const struct {
        bool record;   // the record's date and "Conferma", else the period and the tool button
        const char* keys;
        QDate date;    // invalid: refused
    } cases[] = {
        {true, "13122026", QDate(2026, 12, 13)}, {false, "131226", QDate(2026, 12, 13)},
        {true, "31022026", QDate()},             {false, "3112", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        f.messages.shown.clear();
        read = QDate();
        if (!f.clients->isEditing()) {
            ASSERT_TRUE(f.clients->edit());
        }
        f.clients->field(QStringLiteral("DataIns")).setValue(kept);
        f.period->setDate(kept);
        QDateEdit* field = c.record ? static_cast<QDateEdit*>(f.record) : f.period;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(c.keys));
        QTest::mouseClick(c.record ? navigator->button(widgets::DbNavigator::Post) : run, Qt::LeftButton);
        EXPECT_EQ(field->date(), c.date.isValid() ? c.date : kept);
        if (c.record) {
            EXPECT_EQ(f.clients->isEditing(), !c.date.isValid());   // a refused date stops the save
            EXPECT_EQ(stored(), c.date.isValid() ? c.date : kept);
        } else {
            EXPECT_EQ(read, c.date);   // a refused date runs nothing
        }
        EXPECT_EQ(f.messages.texts().size(), c.date.isValid() ? 0 : 1);
    }
}
