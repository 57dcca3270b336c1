// The date fields of the windows, typed as a user types: the whole date after Ctrl+A (as the date
// cells take it), a part of it, or nothing; left with Tab, Enter, Escape or a click elsewhere.

#include "WidgetFixture.h"
#include "common/FakePlatform.h"
#include "common/QtPrinters.h"
#include "common/WaysInAndOut.h"
#include "widgets/DateEdit.h"
#include "widgets/DbDate.h"
#include "widgets/DbNavigator.h"
#include "widgets/WindowMessages.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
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

namespace {

// The period field, a record's date holding one and a record's date standing empty.
enum class Kind { Period, RecordDate, EmptyRecordDate };

const char* kindName(Kind kind)
{
    return kind == Kind::Period ? "period" : kind == Kind::RecordDate ? "record date" : "empty record date";
}

// The form with a navigator ("Conferma": the record's save) and a tool button that reads the period;
// neither takes the focus.
struct FormWithButtons : DateForm {
    FormWithButtons()
    {
        navigator->setButtons(widgets::DbNavigator::editButtons());
        navigator->setDataset(clients.get());
        QObject::connect(run, &QToolButton::clicked, run, [this] { read = period->date(); });
        window.layout()->addWidget(navigator);
        window.layout()->addWidget(run);
        QApplication::processEvents();
    }

    // The field of `kind` showing `date` (an empty record date: none), its record in edit.
    QDateEdit* field(Kind kind, const QDate& date)
    {
        if (!clients->isEditing()) {
            EXPECT_TRUE(clients->edit());
        }
        clients->field(QStringLiteral("DataIns")).setValue(kind == Kind::EmptyRecordDate ? QVariant() : QVariant(date));
        period->setDate(date);
        return kind == Kind::Period ? period : static_cast<QDateEdit*>(record);
    }

    // What the field of `kind` holds now: the period's date, the record's date (invalid when empty).
    QDate holds(Kind kind) const
    {
        return kind == Kind::Period ? period->date() : clients->field(QStringLiteral("DataIns")).asDate();
    }

    testing_support::Surroundings around(Kind kind)
    {
        testing_support::Surroundings a{.elsewhere = other, .button = run, .save = {}};
        if (kind != Kind::Period)
            a.save = [this] { QTest::mouseClick(navigator->button(widgets::DbNavigator::Post), Qt::LeftButton); };
        return a;
    }

    widgets::DbNavigator* navigator = new widgets::DbNavigator(&window);
    QToolButton* run = new QToolButton(&window);
    QDate read;
};

} // namespace

// However a date field is entered (a click in its text, Tab, Shift+Tab, a double-click, Ctrl+A), empty or
// holding a date, and however it is left, a date typed whole in any of the forms its message offers is
// taken whole; Escape gives it up.
TEST(DateField, ADateTypedWholeIsTakenHoweverTheFieldIsEnteredAndLeft)
{
    using namespace testing_support;
    FormWithButtons f;
    const QDate kept(2026, 1, 1);
    const QDate typed(2026, 12, 13);
    const char* forms[] = {"13/12/2026", "13122026", "131226"};
    int form = 0;
    for (Kind kind : {Kind::Period, Kind::RecordDate, Kind::EmptyRecordDate}) {
        for (WayIn in : fieldWaysIn()) {
            for (WayOut out : waysOut()) {
                if (!covers(f.around(kind), out))
                    continue;
                const char* keys = forms[form++ % 3];
                SCOPED_TRACE(std::string(kindName(kind)) + ", " + name(in) + ", " + keys + ", " + name(out));
                f.messages.shown.clear();
                QDateEdit* field = f.field(kind, kept);
                const QDate before = f.holds(kind);
                enterField(*field, in, f.around(kind));
                typeKeys(*field, QString::fromLatin1(keys));
                leaveField(*field, out, f.around(kind));
                EXPECT_EQ(f.holds(kind), out == WayOut::Escape ? before : typed);
                EXPECT_EQ(f.messages.texts(), QStringList());
                if (kind == Kind::Period && out == WayOut::ButtonWithoutFocus) {
                    EXPECT_EQ(f.read, typed);
                }
            }
        }
    }
}

// Part of a date is never taken for a date: one or two digits change the day only when typed over the
// day the field selects on entering with Tab; after a click with nothing selected, over the year, or in
// an empty field they are refused, and so is anything longer that is no whole date. The message says
// which years the field takes.
TEST(DateField, PartOfADateIsRefusedExceptADayTypedOverTheSelectedDay)
{
    using namespace testing_support;
    FormWithButtons f;
    const QDate kept(2026, 1, 1);
    const struct {
        Kind kind;
        WayIn in;
        const char* keys;
        QDate date;   // invalid: refused, the field keeps its date
    } cases[] = {
        {Kind::Period, WayIn::Tab, "25", QDate(2026, 1, 25)},    {Kind::RecordDate, WayIn::Tab, "7", QDate(2026, 1, 7)},
        {Kind::Period, WayIn::Tab, "32", QDate()},               {Kind::Period, WayIn::Click, "25", QDate()},
        {Kind::RecordDate, WayIn::Click, "5", QDate()},          {Kind::RecordDate, WayIn::ShiftTab, "25", QDate()},
        {Kind::EmptyRecordDate, WayIn::Tab, "25", QDate()},      {Kind::EmptyRecordDate, WayIn::Click, "13", QDate()},
        {Kind::Period, WayIn::CtrlA, "25", QDate()},             {Kind::Period, WayIn::Tab, "3112", QDate()},
        {Kind::RecordDate, WayIn::Click, "1312202", QDate()},    {Kind::EmptyRecordDate, WayIn::DoubleClick, "131299", QDate(1999, 12, 13)},
        {Kind::RecordDate, WayIn::DoubleClick, "01011899", QDate()},
    };
    for (const auto& c : cases) {
        for (WayOut out : {WayOut::Tab, WayOut::Enter, WayOut::ButtonWithoutFocus}) {
            SCOPED_TRACE(std::string(kindName(c.kind)) + ", " + name(c.in) + ", " + c.keys + ", " + name(out));
            f.messages.shown.clear();
            QDateEdit* field = f.field(c.kind, kept);
            const QDate before = f.holds(c.kind);
            enterField(*field, c.in, f.around(c.kind));
            typeKeys(*field, QString::fromLatin1(c.keys));
            leaveField(*field, out, f.around(c.kind));
            EXPECT_EQ(f.holds(c.kind), c.date.isValid() ? c.date : before);
            if (c.date.isValid()) {
                EXPECT_EQ(f.messages.texts(), QStringList());
            } else {
                ASSERT_EQ(f.messages.texts().size(), 1);
                EXPECT_TRUE(f.messages.texts().front().startsWith(QStringLiteral("Data non valida")));
                EXPECT_TRUE(f.messages.texts().front().contains(QStringLiteral("dal 1900 al 2099")));
                QTest::keyClick(field, Qt::Key_Escape);
            }
        }
    }
}

// The calendar of an empty date field opens on the current month, that of a field with a date on it.
TEST(DateField, TheCalendarOfAnEmptyFieldOpensOnTheCurrentMonth)
{
    FormWithButtons f;
    for (Kind kind : {Kind::EmptyRecordDate, Kind::RecordDate}) {
        SCOPED_TRACE(kindName(kind));
        QDateEdit* field = f.field(kind, QDate(2019, 3, 15));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 6, field->height() / 2));   // its arrow
        QCalendarWidget* calendar = field->calendarWidget();
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(calendar->isVisible());
        const QDate shown(calendar->yearShown(), calendar->monthShown(), 1);
        const QDate today = QDate::currentDate();
        EXPECT_EQ(shown, kind == Kind::EmptyRecordDate ? QDate(today.year(), today.month(), 1) : QDate(2019, 3, 1));
        calendar->window()->hide();
    }
}
