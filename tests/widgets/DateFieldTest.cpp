// The date fields of the windows, typed as a user types: the whole date after Ctrl+A (as the date
// cells take it), a part of it, or nothing; left with Tab, Enter, Escape or a click elsewhere.

#include "WidgetFixture.h"
#include "common/FakePlatform.h"
#include "common/QtPrinters.h"
#include "common/WaysInAndOut.h"
#include "platform/Translations.h"
#include "widgets/DateEdit.h"
#include "widgets/DbDate.h"
#include "widgets/DbNavigator.h"
#include "widgets/WindowMessages.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <variant>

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
        EXPECT_TRUE(testing_support::showActive(window));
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

// A window that refuses to close while its record is edited, as a document's window does.
class RefusesClose final : public QObject {
public:
    RefusesClose(db::Dataset& records, FakeMessages& messages) : records_(records), messages_(messages) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !records_.isEditing())
            return false;
        messages_.warning(static_cast<QWidget*>(watched), QStringLiteral("Terminare le modifiche prima di uscire"));
        event->ignore();
        return true;
    }

private:
    db::Dataset& records_;
    FakeMessages& messages_;
};

// The form with a navigator ("Conferma": the record's save) and a tool button that reads the period;
// neither takes the focus. It refuses to close while the record is edited; Qt's own texts (the box's
// menu) are Italian, as in the program.
struct FormWithButtons : DateForm {
    FormWithButtons()
    {
        window.installEventFilter(&refusesClose);
        navigator->setButtons(widgets::DbNavigator::editButtons());
        navigator->setDataset(clients.get());
        QObject::connect(run, &QToolButton::clicked, run, [this] { read = period->date(); });
        QObject::connect(apply, &QPushButton::clicked, apply, [this] { read = period->date(); });
        window.layout()->addWidget(navigator);
        window.layout()->addWidget(run);
        window.layout()->addWidget(apply);
        QApplication::processEvents();
        // A message box runs an event loop of its own while the user reads it.
        messages.onShow = [](const platform::Message&) { testing_support::runAsAMessageBox(); };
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
        testing_support::Surroundings a{.elsewhere = other, .button = run, .save = {}, .focusButton = apply};
        if (kind != Kind::Period)
            a.save = [this] { QTest::mouseClick(navigator->button(widgets::DbNavigator::Post), Qt::LeftButton); };
        return a;
    }

    std::unique_ptr<QTranslator> italian = platform::installQtItalian();
    RefusesClose refusesClose{*clients, messages};
    widgets::DbNavigator* navigator = new widgets::DbNavigator(&window);
    QToolButton* run = new QToolButton(&window);
    QPushButton* apply = new QPushButton(QStringLiteral("Applica"), &window);   // takes the focus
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
                if (kind == Kind::Period && (out == WayOut::ButtonWithoutFocus || out == WayOut::ButtonWithFocus)) {
                    EXPECT_EQ(f.read, typed);
                }
            }
        }
    }
}

// Digits typed over a part of the date the field selects (the day on entering with Tab, the year with
// Shift+Tab) replace that part; after a click with nothing selected in a full date, in an empty field or
// after Ctrl+A they are a whole date, and anything that is no whole date is refused. The message says
// which years the field takes.
TEST(DateField, DigitsReplaceTheSelectedPartAndAnythingElseIsAWholeDate)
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
        {Kind::RecordDate, WayIn::Click, "5", QDate()},          {Kind::RecordDate, WayIn::ShiftTab, "25", QDate(2025, 1, 1)},
        {Kind::EmptyRecordDate, WayIn::Tab, "25", QDate()},      {Kind::EmptyRecordDate, WayIn::Click, "13", QDate()},
        {Kind::Period, WayIn::CtrlA, "25", QDate()},             {Kind::Period, WayIn::Tab, "3112", QDate()},
        {Kind::RecordDate, WayIn::Click, "1312202", QDate()},    {Kind::EmptyRecordDate, WayIn::DoubleClick, "131299", QDate(1999, 12, 13)},
        {Kind::RecordDate, WayIn::DoubleClick, "01011899", QDate()},
    };
    for (const auto& c : cases) {
        for (WayOut out : {WayOut::Tab, WayOut::Enter, WayOut::ButtonWithoutFocus, WayOut::ButtonWithFocus}) {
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

namespace {

// Keys into a date field, after it was entered: "<Tab>", "<Back>" (Backspace), "<Del>", "<Up>",
// "<Down>", the shortcuts of a text "<CtrlA>", "<CtrlV>", "<CtrlX>", "<CtrlZ>", "<CtrlBack>",
// "<ShiftHome>", "<ShiftIns>", or characters typed; an entry of the box's own menu, "<Menu:Incolla>";
// a middle-click pasting "03/03/2027" at the end of the text, "<Middle>".
void press(QDateEdit& field, const QString& keys)
{
    static const QRegularExpression token(QStringLiteral("<Menu:([^>]+)>|<(\\w+)>|(.)"));
    static const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named{
        {QStringLiteral("Tab"), {Qt::Key_Tab, {}}},
        {QStringLiteral("Back"), {Qt::Key_Backspace, {}}},
        {QStringLiteral("Del"), {Qt::Key_Delete, {}}},
        {QStringLiteral("Up"), {Qt::Key_Up, {}}},
        {QStringLiteral("Down"), {Qt::Key_Down, {}}},
        {QStringLiteral("CtrlA"), {Qt::Key_A, Qt::ControlModifier}},
        {QStringLiteral("CtrlV"), {Qt::Key_V, Qt::ControlModifier}},
        {QStringLiteral("CtrlX"), {Qt::Key_X, Qt::ControlModifier}},
        {QStringLiteral("CtrlZ"), {Qt::Key_Z, Qt::ControlModifier}},
        {QStringLiteral("CtrlBack"), {Qt::Key_Backspace, Qt::ControlModifier}},
        {QStringLiteral("ShiftHome"), {Qt::Key_Home, Qt::ShiftModifier}},
        {QStringLiteral("ShiftIns"), {Qt::Key_Insert, Qt::ShiftModifier}},
    };
    for (auto it = token.globalMatch(keys); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            testing_support::chooseFromMenu(field, m.captured(1));
            continue;
        }
        if (m.captured(2) == u"Middle") {
            QLineEdit* line = field.findChild<QLineEdit*>();
            testing_support::middleClickPaste(field, QStringLiteral("03/03/2027"), QPoint(line->width() - 3, line->height() / 2));
            continue;
        }
        if (m.captured(2).isEmpty()) {
            QTest::keyClicks(&field, m.captured(3));
            continue;
        }
        const auto key = named.find(m.captured(2));
        if (key == named.end())
            ADD_FAILURE() << m.captured(2).toStdString();
        else
            QTest::keyClick(&field, key->second.first, key->second.second);
    }
}

// The field entered by a click at the end of its text, or by a double-click on its year.
enum class ClickIn { End, DoubleClickYear };

void enterByClick(QDateEdit& field, ClickIn where, QWidget& elsewhere)
{
    elsewhere.setFocus(Qt::OtherFocusReason);
    QLineEdit* line = field.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const int middle = line->height() / 2;
    if (where == ClickIn::End) {
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 3, middle));
    } else {
        const int left = line->contentsRect().left() + line->textMargins().left() + 2;
        const QPoint year(left + line->fontMetrics().horizontalAdvance(line->text().left(8)), middle);
        QTest::mouseClick(line, Qt::LeftButton, {}, year);
        QTest::mouseDClick(line, Qt::LeftButton, {}, year);
        QTest::mouseRelease(line, Qt::LeftButton, {}, year);
    }
    QApplication::processEvents();
    EXPECT_TRUE(field.hasFocus());
}

} // namespace

namespace {

// A row of the table of date cases: the field of `kind` holding 01/01/2026 (none for an empty record
// date), entered `in`, edited by `keys` (press), showing `shown` (empty: not checked) and holding `date`
// once left (invalid: refused, the field keeps its date; `emptied`: empty).
struct DateCase {
    Kind kind;
    std::variant<testing_support::WayIn, ClickIn> in;
    const char* keys;
    const char* shown;
    QDate date;
};

const QDate emptied(1, 1, 1);

// Each case left every way out: the date it holds, or refused with the message and the field keeping its
// date and the focus; Escape gives the edit up. The clipboard holds "01/02/2027".
void checkDateCases(FormWithButtons& f, const std::vector<DateCase>& cases)
{
    using namespace testing_support;
    const QDate kept(2026, 1, 1);
    for (const DateCase& c : cases) {
        for (WayOut out : waysOut()) {
            if (!covers(f.around(c.kind), out))
                continue;
            SCOPED_TRACE(std::string(kindName(c.kind)) + ", " + c.keys + ", " + name(out));
            f.messages.shown.clear();
            f.read = QDate();
            QApplication::clipboard()->setText(QStringLiteral("01/02/2027"));
            QDateEdit* field = f.field(c.kind, kept);
            const QDate before = f.holds(c.kind);
            if (const auto* way = std::get_if<WayIn>(&c.in))
                enterField(*field, *way, f.around(c.kind));
            else
                enterByClick(*field, std::get<ClickIn>(c.in), *f.other);
            press(*field, QString::fromLatin1(c.keys));
            if (*c.shown) {
                EXPECT_EQ(field->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.shown));
            }
            leaveField(*field, out, f.around(c.kind));
            const QDate now = f.holds(c.kind);
            if (out == WayOut::Escape) {   // the typing given up
                EXPECT_EQ(now, before);
                EXPECT_EQ(f.messages.texts(), QStringList());
                continue;
            }
            if (c.date == emptied) {
                EXPECT_FALSE(now.isValid());
                EXPECT_EQ(field->findChild<QLineEdit*>()->text().trimmed(), QString());
            } else {
                EXPECT_EQ(now, c.date.isValid() ? c.date : kept);
                EXPECT_EQ(field->text(), now.toString(QStringLiteral("dd/MM/yyyy")));
            }
            const bool refused = !c.date.isValid();
            EXPECT_EQ(f.messages.texts().size(), refused ? 1 : 0);
            EXPECT_FALSE(f.apply->isDown());
            if (c.kind == Kind::Period && (out == WayOut::ButtonWithoutFocus || out == WayOut::ButtonWithFocus)) {
                EXPECT_EQ(f.read, refused ? QDate() : c.date);   // a refused date stops the button
            }
            if (refused && out != WayOut::ClickElsewhere) {
                EXPECT_TRUE(field->hasFocus());
            }
        }
    }
}


} // namespace

// A part of the date is edited as in a plain date field: the part Tab, Shift+Tab or a double-click
// selects is replaced by the digits typed over it, and a click places the caret where Backspace and
// the digits act; what the box then shows, however it came to show it (the shortcuts of a text that
// paste, cut, delete or undo in it, and the entries of its own menu that do the same), is read whole
// when the field is left, or refused with the message and the field keeps its date. Emptied, a date that
// may stand empty is empty. The clipboard holds "01/02/2027".
TEST(DateField, APartOfTheDateIsEditedAndTheTextReadWholeWhenLeft)
{
    using namespace testing_support;
    FormWithButtons f;
    const QDate pasted(2027, 2, 1);
    const std::vector<DateCase> cases = {
        {Kind::Period, WayIn::Tab, "<Tab>12", "01/12/2026", QDate(2026, 12, 1)},
        {Kind::RecordDate, WayIn::Tab, "<Tab>12", "01/12/2026", QDate(2026, 12, 1)},
        {Kind::Period, WayIn::Tab, "<Tab><Tab>2027", "01/01/2027", QDate(2027, 1, 1)},
        {Kind::RecordDate, ClickIn::DoubleClickYear, "2027", "01/01/2027", QDate(2027, 1, 1)},
        {Kind::Period, ClickIn::End, "<Back>7", "01/01/2027", QDate(2027, 1, 1)},
        {Kind::RecordDate, ClickIn::End, "<Back><Back><Back><Back>2031", "01/01/2031", QDate(2031, 1, 1)},
        {Kind::RecordDate, WayIn::Tab, "25", "25/01/2026", QDate(2026, 1, 25)},
        {Kind::Period, WayIn::ShiftTab, "25", "01/01/25", QDate(2025, 1, 1)},
        {Kind::Period, WayIn::ShiftTab, "13122026", "13122026", QDate(2026, 12, 13)},
        {Kind::RecordDate, WayIn::Tab, "13/12/2026", "13/12/2026", QDate(2026, 12, 13)},
        {Kind::Period, ClickIn::End, "13122026", "13122026", QDate(2026, 12, 13)},
        {Kind::Period, WayIn::Tab, "1312", "1312", QDate()},
        {Kind::RecordDate, WayIn::Tab, "<Tab>13", "01/13/2026", QDate()},
        {Kind::RecordDate, WayIn::Tab, "<Del>", "/01/2026", QDate()},
        {Kind::RecordDate, WayIn::Tab, "<Back>", "/01/2026", QDate()},
        {Kind::RecordDate, ClickIn::End, "<Back>", "01/01/202", QDate()},
        {Kind::RecordDate, WayIn::CtrlA, "<Del>", "", emptied},
        {Kind::Period, WayIn::CtrlA, "<Del>", "", QDate()},
        // The shortcuts of a text change what the box shows, and that is read.
        {Kind::Period, WayIn::Tab, "13122026<CtrlA><CtrlV>", "01/02/2027", pasted},
        {Kind::RecordDate, WayIn::Tab, "13122026<CtrlA><CtrlV>", "01/02/2027", pasted},
        {Kind::EmptyRecordDate, WayIn::Tab, "13122026<CtrlA><CtrlV>", "01/02/2027", pasted},
        {Kind::Period, WayIn::Tab, "13122026<ShiftHome><ShiftIns>", "01/02/2027", pasted},
        {Kind::RecordDate, WayIn::Tab, "13122026<ShiftHome><ShiftIns>", "01/02/2027", pasted},
        {Kind::Period, ClickIn::End, "<Back><CtrlA><CtrlV>", "01/02/2027", pasted},
        {Kind::RecordDate, ClickIn::End, "<Back><CtrlA><CtrlV>", "01/02/2027", pasted},
        {Kind::Period, WayIn::Tab, "13122026<CtrlA><CtrlX>", "", QDate()},
        {Kind::RecordDate, WayIn::Tab, "13122026<CtrlA><CtrlX>", "", emptied},
        {Kind::EmptyRecordDate, WayIn::Tab, "13122026<CtrlA><CtrlX>", "", emptied},
        {Kind::Period, WayIn::Tab, "13122026<CtrlBack>", "", QDate()},
        {Kind::RecordDate, WayIn::Tab, "13122026<CtrlBack>", "", emptied},
        {Kind::Period, WayIn::Click, "<CtrlA>13122026<CtrlA><CtrlX>", "", QDate()},
        {Kind::RecordDate, WayIn::Click, "<CtrlA>13122026<CtrlA><CtrlX>", "", emptied},
        {Kind::Period, WayIn::Tab, "13122026<CtrlA><CtrlV><CtrlZ>", "13122026", QDate(2026, 12, 13)},
        {Kind::RecordDate, WayIn::Tab, "13122026<CtrlA><CtrlV><CtrlZ>", "13122026", QDate(2026, 12, 13)},
        {Kind::EmptyRecordDate, WayIn::Tab, "13122026<CtrlA><CtrlV><CtrlZ>", "13122026", QDate(2026, 12, 13)},
        {Kind::Period, WayIn::CtrlA, "<CtrlV>", "01/02/2027", pasted},
        {Kind::RecordDate, WayIn::CtrlA, "<CtrlV>", "01/02/2027", pasted},
        {Kind::EmptyRecordDate, WayIn::CtrlA, "<CtrlV>", "01/02/2027", pasted},
        // The box's own menu counts as the keys that do the same: "Incolla" Ctrl+V, "Taglia" Ctrl+X,
        // "Elimina" Delete, "Seleziona tutto" Ctrl+A, "Annulla" Ctrl+Z; opening it is no leaving.
        {Kind::EmptyRecordDate, WayIn::Click, "<Menu:Incolla>", "01/02/2027", pasted},
        {Kind::RecordDate, WayIn::Click, "<Menu:Seleziona tutto><Menu:Elimina>", "", emptied},
        {Kind::Period, WayIn::Click, "<Menu:Seleziona tutto><Menu:Elimina>", "", QDate()},
        {Kind::Period, WayIn::Tab, "<Menu:Taglia>", "/01/2026", QDate()},
        {Kind::Period, WayIn::ShiftTab, "<Menu:Incolla>", "01/01/01/02/2027", QDate()},
        {Kind::Period, WayIn::Tab, "13122026<CtrlA><Menu:Incolla>", "01/02/2027", pasted},
        {Kind::RecordDate, WayIn::Tab, "13122026<CtrlA><Menu:Incolla>", "01/02/2027", pasted},
        {Kind::EmptyRecordDate, WayIn::Tab, "13122026<CtrlA><Menu:Incolla>", "01/02/2027", pasted},
        {Kind::EmptyRecordDate, WayIn::Tab, "1312<Menu:Seleziona tutto><Menu:Incolla>", "01/02/2027", pasted},
        {Kind::RecordDate, WayIn::Tab, "13122026<CtrlA><Menu:Incolla><Menu:Annulla>", "13122026", QDate(2026, 12, 13)},
        {Kind::RecordDate, ClickIn::End, "<Back><Menu:Seleziona tutto><Menu:Taglia>", "", emptied},
    };
    checkDateCases(f, cases);
}

// A middle-click pastes the selection where it lands, as Ctrl+V there: into an empty field, or beside a
// date as a whole text, which is then refused. It needs a display that keeps a selection.
TEST(DateField, AMiddleClickPastesWhereItLands)
{
    using namespace testing_support;
    if (!middleClickPastes()) {
        ASSERT_TRUE(qEnvironmentVariableIsEmpty("CORVALTO_ON_A_DISPLAY")) << "no selection on the display";
        GTEST_SKIP() << "no selection to paste on this platform";
    }
    FormWithButtons f;
    checkDateCases(f, {
        {Kind::EmptyRecordDate, WayIn::Click, "<Middle>", "03/03/2027", QDate(2027, 3, 3)},
        {Kind::EmptyRecordDate, WayIn::Tab, "<Middle>", "03/03/2027", QDate(2027, 3, 3)},
        {Kind::RecordDate, ClickIn::End, "<Middle>", "01/01/202603/03/2027", QDate()},
        {Kind::Period, WayIn::Tab, "13<Middle>", "13/01/202603/03/2027", QDate()},
    });
}

// A field whose leaving the window asks a question about (a date that renumbers a document) asks it
// once per leaving, however it is left, also while the message box takes the focus from it; the answer
// stands, and a button clicked to leave it acts once the question is answered, as it would if it were
// clicked after the answer, also when it is held through the question and let go of afterwards. Another
// box shown meanwhile (the window's close refused, a date refused) is shown alone: the question waits for
// the field to be left.
TEST(DateField, AQuestionOnLeavingIsAskedOnceAndTheClickThatLeftActsAfterIt)
{
    using namespace testing_support;
    FormWithButtons f;
    const QString question = QStringLiteral("Cambiando la data verrà ricalcolato il numero del documento.\r\nProcedo comunque ?");
    QDate numbered;   // the date the record's number was given for
    QObject::connect(f.record, &QDateEdit::editingFinished, &f.window, [&] {
        const QDate chosen = f.holds(Kind::RecordDate);
        if (!f.clients->isEditing() || chosen == numbered)
            return;
        if (f.messages.question(&f.window, question))
            numbered = chosen;
        else
            f.clients->field(QStringLiteral("DataIns")).setValue(numbered);
    });
    int saved = 0;
    QObject::connect(f.clients.get(), &db::Dataset::stateChanged, &f.window, [&] { saved += f.clients->isEditing() ? 0 : 1; });
    const QDate kept(2026, 1, 1);
    QDate moved;
    QuestionOnLeaving q;
    q.field = f.record;
    q.around = f.around(Kind::RecordDate);
    q.question = question;
    q.messages = &f.messages;
    q.beforeEach = [&] {
        f.field(Kind::RecordDate, kept);
        numbered = kept;
        f.read = QDate();
        saved = 0;
    };
    q.check = [&](WayOut out, bool yes) {
        EXPECT_EQ(f.holds(Kind::RecordDate), yes ? moved : kept);
        EXPECT_EQ(numbered, yes ? moved : kept);
        // The click that left the field acted, once: the record saved, the button run.
        EXPECT_EQ(saved, out == WayOut::Save ? 1 : 0);
        EXPECT_EQ(f.read, out == WayOut::ButtonWithoutFocus || out == WayOut::ButtonWithFocus ? kept : QDate());
        EXPECT_FALSE(f.apply->isDown());
    };
    // The window's close refused while the field is edited; a date typed over the one stepped refused,
    // by a click on another control or on a button that takes no focus.
    const QuestionOnLeaving::OtherBox closeRefused{"the window's close refused", [&] { f.window.close(); },
                                                   QStringLiteral("Terminare le modifiche prima di uscire")};
    // The field's menu and its calendar opened and closed: no leaving.
    const QuestionOnLeaving::OtherBox menuOpened{"the menu opened", [&] { chooseFromMenu(*f.record, QStringLiteral("Seleziona tutto")); }, {}};
    const QuestionOnLeaving::OtherBox calendarOpened{"the calendar opened and closed",
                                                     [&] {
                                                         QTest::mouseClick(f.record, Qt::LeftButton, {},
                                                                           QPoint(f.record->width() - 6, f.record->height() / 2));
                                                         QCalendarWidget* calendar = f.record->calendarWidget();
                                                         ASSERT_TRUE(calendar->isVisible());
                                                         QTest::keyClick(calendar, Qt::Key_Escape);
                                                         ASSERT_FALSE(calendar->isVisible());
                                                         // The window keeps the focus under a popup on an X display; the
                                                         // offscreen platform gives it to the popup, even once closed.
                                                         QApplication::processEvents();
                                                         QApplication::setActiveWindow(&f.window);
                                                     },
                                                     {}};
    QWidget another;
    const QuestionOnLeaving::OtherBox anotherWindow{"another window, and back",
                                                    [&] {
                                                        EXPECT_TRUE(showActive(another));
                                                        another.hide();
                                                        QApplication::setActiveWindow(&f.window);
                                                    },
                                                    {}};
    const auto refusedBy = [&](QWidget* clicked, const char* what) {
        return QuestionOnLeaving::OtherBox{what,
                                           [&f, clicked] {
                                               press(*f.record, QStringLiteral("<CtrlA>32132020"));
                                               QTest::mouseClick(clicked, Qt::LeftButton);
                                           },
                                           QStringLiteral("Data non valida")};
    };
    // The month typed over, or stepped with Up (then Tab and Shift+Tab move within the date: no way out).
    for (const char* keys : {"<Tab>11", "<Tab><Up>"}) {
        SCOPED_TRACE(keys);
        const bool stepped = QString::fromLatin1(keys).endsWith(QLatin1String("<Up>"));
        moved = stepped ? QDate(2026, 2, 1) : QDate(2026, 11, 1);
        q.otherBoxes = {closeRefused, menuOpened, calendarOpened, anotherWindow};
        if (stepped) {
            std::erase_if(q.outs, [](WayOut out) { return out == WayOut::Tab || out == WayOut::ShiftTab; });
            q.otherBoxes.push_back(refusedBy(f.other, "a date refused by a click on another control"));
            q.otherBoxes.push_back(refusedBy(f.run, "a date refused by a click on a button that takes no focus"));
        }
        q.edit = [&] {
            enterField(*f.record, WayIn::Tab, q.around);   // the day selected
            press(*f.record, QString::fromLatin1(keys));
        };
        checkQuestionAskedOnceOverEveryWay(q);
    }

    // A day chosen in the calendar, with the mouse or with Enter, asks once, when the calendar has closed.
    moved = QDate(2026, 3, 15);
    for (bool yes : {false, true}) {
      for (bool withEnter : {false, true}) {
        SCOPED_TRACE(std::string(withEnter ? "calendar, Enter, " : "calendar, a click, ") + (yes ? "Sì" : "No"));
        q.beforeEach();
        f.messages.shown.clear();
        f.messages.answers = {yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No};
        QTest::mouseClick(f.record, Qt::LeftButton, {}, QPoint(f.record->width() - 6, f.record->height() / 2));   // its arrow
        QCalendarWidget* calendar = f.record->calendarWidget();
        ASSERT_TRUE(calendar->isVisible());
        calendar->setSelectedDate(moved);
        if (withEnter)
            QTest::keyClick(calendar->findChild<QAbstractItemView*>(), Qt::Key_Return);
        else
            emit calendar->clicked(moved);
        QApplication::processEvents();
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(f.messages.texts(), QStringList{question});
        EXPECT_EQ(f.holds(Kind::RecordDate), yes ? moved : kept);
        // Left afterwards with its date as it is, the field tells nothing more.
        QTest::keyClick(f.record, Qt::Key_Tab);
        EXPECT_EQ(f.messages.texts(), QStringList{question});
      }
    }
}

// Up or Down on an empty field (or the step entries of its menu) shows today's date, and the next press
// steps from it; no step leaves the years 1900-2099, nor empties a field. The order's save refuses a date
// outside them as a missing one.
TEST(DateField, TheArrowsStartAnEmptyFieldOnTodayAndStayWithinTheYears)
{
    using namespace testing_support;
    FormWithButtons f;
    const QDate today = QDate::currentDate();
    for (const char* key : {"<Up>", "<Down>", "<Menu:Aumenta>", "<Menu:Diminuisci>"}) {
        SCOPED_TRACE(key);
        QDateEdit* field = f.field(Kind::EmptyRecordDate, QDate());
        enterField(*field, WayIn::Tab, f.around(Kind::EmptyRecordDate));
        press(*field, QString::fromLatin1(key));
        EXPECT_EQ(f.holds(Kind::EmptyRecordDate), today);
        press(*field, QStringLiteral("<Up>"));
        EXPECT_GT(f.holds(Kind::EmptyRecordDate), today);
        EXPECT_LE(f.holds(Kind::EmptyRecordDate), today.addYears(1));
    }
    // Emptied by the keys, then stepped.
    QDateEdit* record = f.field(Kind::RecordDate, QDate(2026, 1, 1));
    enterField(*record, WayIn::CtrlA, f.around(Kind::RecordDate));
    press(*record, QStringLiteral("<Back><Up>"));
    EXPECT_EQ(f.holds(Kind::RecordDate), today);

    for (Kind kind : {Kind::Period, Kind::RecordDate}) {
        for (WayIn in : {WayIn::Tab, WayIn::ShiftTab}) {   // the day, the year
            SCOPED_TRACE(std::string(kindName(kind)) + " " + name(in));
            QDateEdit* field = f.field(kind, QDate(1900, 1, 1));
            enterField(*field, in, f.around(kind));
            press(*field, QStringLiteral("<Down><Down>"));
            EXPECT_EQ(f.holds(kind), QDate(1900, 1, 1));
            field = f.field(kind, QDate(2099, 12, 31));
            enterField(*field, in, f.around(kind));
            press(*field, QStringLiteral("<Up><Up>"));
            EXPECT_EQ(f.holds(kind), QDate(2099, 12, 31));
        }
    }
    EXPECT_TRUE(f.messages.texts().isEmpty());

    // The calendar of a field that may stand empty offers no day before 1900.
    QDateEdit* field = f.field(Kind::EmptyRecordDate, QDate());
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 6, field->height() / 2));
    ASSERT_NE(field->calendarWidget(), nullptr);
    EXPECT_EQ(field->calendarWidget()->minimumDate(), QDate(1900, 1, 1));
    EXPECT_FALSE(f.holds(Kind::EmptyRecordDate).isValid());
    field->calendarWidget()->window()->hide();
}
