/*
 * Checks the data-aware controls against the clients and sub-agents datasets built by the widget
 * fixture. Each control shows the current record, follows the dataset's browse or edit state, and
 * while editing writes what the user does straight into its field. The fixture binds a text box, a
 * memo, a check box, a date and a lookup combo to one clients dataset, so moving, editing, posting
 * or cancelling there is seen by all of them at once. Further tests cover the key filters, the
 * picture read from a path field, the title that follows the state, and the mouse wheel over
 * controls that lack the focus.
 */
#include "WidgetFixture.h"
#include "widgets/DateEdit.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbMemo.h"
#include "widgets/DbPicture.h"
#include "widgets/DbSpinEdit.h"
#include "widgets/KeyFilter.h"
#include "widgets/ReadOnlyLook.h"
#include "widgets/TitleFollowsState.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

using namespace widget_tests;
using widgets::DbCheck;
using widgets::DbDate;
using widgets::DbEdit;
using widgets::DbLookupCombo;
using widgets::DbMemo;
using widgets::KeyFilter;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest()
    {
        name.bind(clients.get(), QStringLiteral("RagioneSociale"));
        note.bind(clients.get(), QStringLiteral("Note"));
        attivo.bind(clients.get(), QStringLiteral("Attivo"));
        dataIns.bind(clients.get(), QStringLiteral("DataIns"));
        // The fixed item is added before setList, so it holds index 0 ahead of the sub-agents and
        // stands for no sub-agent.
        subAge.addFixedItem(QStringLiteral("Non assegnato"));
        subAge.setList(subAgents.get(), QStringLiteral("CodSubAgente"), QStringLiteral("SubAgente"));
        subAge.bind(clients.get(), QStringLiteral("CodSubAge"));
    }

    // Text boxes show browsing by being read-only and taking the window's look, while the check
    // box, the date and the combo are disabled instead; each check expects the opposite of
    // editable.
    void expectEditable(bool editable)
    {
        EXPECT_EQ(name.isReadOnly(), !editable);
        EXPECT_EQ(note.isReadOnly(), !editable);
        // A read-only box takes the window's colour, an editable one the colour of a field to type in.
        for (const QWidget* w : {static_cast<const QWidget*>(&name), static_cast<const QWidget*>(&note)}) {
            EXPECT_EQ(widgets::looksReadOnly(w), !editable);
            const QPalette p = w->palette();
            // Base equal to Window is what makes a read-only box look like the window behind it.
            EXPECT_EQ(p.color(QPalette::Base) == p.color(QPalette::Window), !editable);
        }
        EXPECT_EQ(attivo.isEnabled(), editable);
        EXPECT_EQ(dataIns.isEnabled(), editable);
        EXPECT_EQ(subAge.isEnabled(), editable);
    }

    QVariant value(const char* field) { return clients->field(QString::fromLatin1(field)).value(); }

    std::unique_ptr<db::Dataset> clients = makeClients();
    std::unique_ptr<db::Dataset> subAgents = makeSubAgents();
    DbEdit name;
    DbMemo note;
    DbCheck attivo;
    DbDate dataIns;
    DbLookupCombo subAge;
};

} // namespace

TEST_F(ControlsTest, ShowTheCurrentRecordReadOnlyWhileBrowsingAndEditableOnlyWhileEditing)
{
    expectEditable(false);
    EXPECT_EQ(name.text(), QStringLiteral("Bianchi"));
    EXPECT_EQ(name.maxLength(), 20);
    EXPECT_EQ(note.toPlainText(), QStringLiteral("Prima riga"));
    EXPECT_TRUE(attivo.isChecked());
    EXPECT_EQ(dataIns.value(), QDate(2019, 9, 12));
    EXPECT_EQ(subAge.currentText(), QStringLiteral("Bruno"));

    clients->next();   // Rossi: empty date, memo and sub-agent
    EXPECT_EQ(name.text(), QStringLiteral("Rossi"));
    EXPECT_TRUE(note.toPlainText().isEmpty());
    EXPECT_FALSE(attivo.isChecked());
    EXPECT_FALSE(dataIns.value().isValid());
    EXPECT_EQ(subAge.currentText(), QStringLiteral("Non assegnato"));

    // ASSERT stops the test if the dataset cannot enter edit, rather than checking controls that
    // stayed read-only.
    ASSERT_TRUE(clients->edit());
    expectEditable(true);
    clients->cancel();
    expectEditable(false);
    // append blanks the bound controls for the new record; cancel drops it and they show Rossi
    // again.
    clients->append();
    expectEditable(true);
    EXPECT_TRUE(name.text().isEmpty());
    clients->cancel();
    expectEditable(false);
    EXPECT_EQ(name.text(), QStringLiteral("Rossi"));
}

TEST_F(ControlsTest, TypingWhileBrowsingChangesNothingAndWhileEditingWritesTheRecord)
{
    // While browsing, the keys are swallowed, and the click on the check box also leaves Attivo
    // true.
    QTest::keyClicks(&name, QStringLiteral("x"));
    EXPECT_EQ(name.text(), QStringLiteral("Bianchi"));
    attivo.click();
    EXPECT_TRUE(value("Attivo").toBool());

    ASSERT_TRUE(clients->edit());
    name.selectAll();
    // Each key reaches the field as it is typed, before any post.
    QTest::keyClicks(&name, QStringLiteral("Bianchi Srl"));
    EXPECT_EQ(value("RagioneSociale").toString(), QStringLiteral("Bianchi Srl"));
    EXPECT_EQ(name.text(), QStringLiteral("Bianchi Srl"));   // the own change is not shown back over the cursor
    note.selectAll();
    QTest::keyClicks(&note, QStringLiteral("Nota"));
    EXPECT_EQ(value("Note").toString(), QStringLiteral("Nota"));
    attivo.click();
    // An unchecked plain check box stores 0 as a number, not as text.
    EXPECT_EQ(value("Attivo").toLongLong(), 0);
    dataIns.setDate(QDate(2021, 3, 7));
    EXPECT_EQ(value("DataIns").toString(), QStringLiteral("2021-03-07"));
    // The date edit's minimum date stands for no date, so setting it writes NULL into DataIns.
    dataIns.setDate(dataIns.minimumDate());
    EXPECT_TRUE(value("DataIns").isNull());
    ASSERT_TRUE(clients->post());
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Bianchi Srl"));
    EXPECT_EQ(name.text(), QStringLiteral("Bianchi Srl"));
}

TEST_F(ControlsTest, CheckBoxOfATextFlagStoresItsOwnValues)
{
    DbCheck flag;
    flag.bind(clients.get(), QStringLiteral("FlagSC"));
    // setValues gives the checked and unchecked texts: "S" already in FlagSC shows as checked, and
    // each click writes the other text.
    flag.setValues(QStringLiteral("S"), QStringLiteral("N"));
    EXPECT_TRUE(flag.isChecked());
    ASSERT_TRUE(clients->edit());
    flag.click();
    EXPECT_EQ(value("FlagSC").toString(), QStringLiteral("N"));
    flag.click();
    EXPECT_EQ(value("FlagSC").toString(), QStringLiteral("S"));
}

TEST_F(ControlsTest, LookupComboStoresTheChosenKeyAndItsFixedItemsValue)
{
    ASSERT_TRUE(clients->edit());
    const int anna = subAge.findText(QStringLiteral("Anna"));
    // Anna sits at index 1 because the fixed item holds index 0.
    ASSERT_EQ(anna, 1);   // after the fixed item
    subAge.setCurrentIndex(anna);
    // In Qt, setCurrentIndex alone does not emit activated, so the signal is raised by hand as a
    // user choice would raise it; only that writes the key.
    emit subAge.activated(anna);
    EXPECT_EQ(value("CodSubAge").toString(), QStringLiteral("S01"));
    subAge.setCurrentIndex(0);
    // Choosing the fixed item stores NULL, not the item's text.
    emit subAge.activated(0);
    EXPECT_TRUE(value("CodSubAge").isNull());

    // The list follows its dataset: a new sub-agent appears at once.
    clients->cancel();
    subAgents->append();
    subAgents->field(QStringLiteral("CodSubAgente")).setValue(QStringLiteral("S03"));
    subAgents->field(QStringLiteral("SubAgente")).setValue(QStringLiteral("Carla"));
    ASSERT_TRUE(subAgents->post());
    // The count is the fixed item plus three sub-agents: the posted Carla joined the list without
    // the test reloading anything.
    EXPECT_EQ(subAge.count(), 4);
    // Adding to the list does not move the combo off the current record's code.
    EXPECT_EQ(subAge.currentText(), QStringLiteral("Bruno"));   // still the record's own
}

TEST_F(ControlsTest, UnboundLookupComboStartsOnItsFixedItemAndReportsTheChoice)
{
    DbLookupCombo choice;
    choice.addFixedItem(QStringLiteral("Tutte"));
    choice.setList(subAgents.get(), QStringLiteral("CodSubAgente"), QStringLiteral("SubAgente"));
    // Unlike a bound combo while its record is browsed, an unbound one is enabled from the start.
    EXPECT_TRUE(choice.isEnabled());
    EXPECT_EQ(choice.currentText(), QStringLiteral("Tutte"));
    EXPECT_TRUE(choice.currentKey().isNull());

    QVariant chosen;
    QObject::connect(&choice, &DbLookupCombo::keyChosen, [&](const QVariant& key) { chosen = key; });
    choice.setCurrentIndex(2);
    emit choice.activated(2);
    EXPECT_EQ(chosen.toString(), QStringLiteral("S02"));
    // The sort reloads the list in another order, and S02 stays current because it is found again
    // by key rather than by index.
    subAgents->setSort({QStringLiteral("SubAgente DESC")});   // reloaded: the choice stays
    EXPECT_EQ(choice.currentKey().toString(), QStringLiteral("S02"));
    EXPECT_TRUE(choice.setCurrentKey(QStringLiteral("s01")));   // codes compare without case
    // An unknown key returns false and leaves nothing selected, index -1.
    EXPECT_FALSE(choice.setCurrentKey(QStringLiteral("S09")));
    EXPECT_EQ(choice.currentIndex(), -1);
}

TEST(KeyFilterTest, AcceptsOnlyTheKeysOfItsSet)
{
    // Each case runs validate on the text with the caret at 0; only an Acceptable result counts as
    // accepted, and only then is the text compared with becomes.
    struct Case {
        KeyFilter* filter;
        const char* text;
        bool accepted;
        const char* becomes;
    };
    QObject owner;
    // The filters are parented to owner, which deletes them at the end of the test.
    auto* fisGiur = new KeyFilter(QStringLiteral("FGfg"), &owner);
    // upperCase turns "it" into "IT" but leaves à as typed, and an empty text is acceptable to the
    // digits filter.
    const Case cases[] = {
        {KeyFilter::digits(&owner), "0123456789", true, "0123456789"},
        {KeyFilter::digits(&owner), "12a", false, ""},
        {KeyFilter::digitsAndComma(&owner), "12,50", true, "12,50"},
        {KeyFilter::digitsAndComma(&owner), "12.50", false, ""},
        {KeyFilter::digitsCommaAndPoint(&owner), "1.212,50", true, "1.212,50"},
        {KeyFilter::digitsCommaAndPoint(&owner), "-1", false, ""},
        {fisGiur, "g", true, "g"},
        {fisGiur, "x", false, ""},
        {KeyFilter::upperCase(&owner), "it 1à", true, "IT 1à"},
        {KeyFilter::digits(&owner), "", true, ""},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        int pos = 0;
        // validate may rewrite the text in place, as upperCase does, so the text is compared after
        // the call.
        const bool accepted = c.filter->validate(text, pos) == QValidator::Acceptable;
        EXPECT_EQ(accepted, c.accepted) << c.text;
        if (accepted) {
            EXPECT_EQ(text, QString::fromUtf8(c.becomes)) << c.text;
        }
    }
}

TEST_F(ControlsTest, KeyFilterDropsRefusedKeysOfAnEdit)
{
    DbEdit fido;
    fido.bind(clients.get(), QStringLiteral("Fido"));
    // The filter is parented to the edit and dies with it.
    fido.setValidator(KeyFilter::digitsAndComma(&fido));
    EXPECT_EQ(fido.text(), QStringLiteral("100,5"));
    ASSERT_TRUE(clients->edit());
    fido.clear();
    // Refused keys are dropped one at a time, so "1a2,x5" leaves 12,5, and the field holds 12.5
    // because the comma is read as the decimal separator.
    QTest::keyClicks(&fido, QStringLiteral("1a2,x5"));
    EXPECT_EQ(fido.text(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(value("Fido").toDouble(), 12.5);
    // A text ending in the comma is still let through while typing.
    QTest::keyClick(&fido, Qt::Key_Backspace);
    EXPECT_EQ(fido.text(), QStringLiteral("12,"));

    DbEdit fisGiur;   // only F and G, stored upper-case
    fisGiur.bind(clients.get(), QStringLiteral("FlagSC"));
    auto* filter = new KeyFilter(QStringLiteral("FG"), &fisGiur);
    // With setUpperCase, the lower-case g typed is taken as G, and x is dropped.
    filter->setUpperCase(true);
    fisGiur.setValidator(filter);
    fisGiur.clear();
    QTest::keyClicks(&fisGiur, QStringLiteral("xg"));
    EXPECT_EQ(fisGiur.text(), QStringLiteral("G"));
    EXPECT_EQ(value("FlagSC").toString(), QStringLiteral("G"));
}

TEST_F(ControlsTest, PictureShowsTheFileOfThePathFieldAndNothingForAMissingOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));

    widgets::DbPicture picture;
    picture.resize(40, 40);
    // The picture takes the Note text as a file path; the memo bound to the same field changes it
    // while editing.
    picture.bind(clients.get(), QStringLiteral("Note"));
    EXPECT_FALSE(picture.hasPicture());   // "Prima riga" is no file
    ASSERT_TRUE(clients->edit());
    // Writing the memo updates Note at once, and the picture reloads from the new path without a
    // post.
    note.setPlainText(path);
    EXPECT_TRUE(picture.hasPicture());
    EXPECT_EQ(picture.path(), path);
    note.clear();
    EXPECT_FALSE(picture.hasPicture());
}

TEST_F(ControlsTest, TitleEndsInLetturaWhileBrowsingAndModificaWhileEditing)
{
    QLabel title;
    widgets::TitleFollowsState follow(clients.get(), QStringLiteral("Gestione Schede Clienti"),
                                      [&](const QString& t) { title.setText(t); });
    EXPECT_EQ(title.text(), QStringLiteral("Gestione Schede Clienti (Lettura)"));
    clients->edit();
    EXPECT_EQ(title.text(), QStringLiteral("Gestione Schede Clienti (Modifica)"));
    // post and cancel both go back to Lettura, and closing the dataset leaves it on Lettura.
    clients->post();
    EXPECT_EQ(title.text(), QStringLiteral("Gestione Schede Clienti (Lettura)"));
    clients->append();
    EXPECT_EQ(title.text(), QStringLiteral("Gestione Schede Clienti (Modifica)"));
    clients->cancel();
    EXPECT_EQ(title.text(), QStringLiteral("Gestione Schede Clienti (Lettura)"));
    clients->close();
    EXPECT_EQ(title.text(), QStringLiteral("Gestione Schede Clienti (Lettura)"));
}

// The wheel over a combo, a number or a date changes nothing while the control has not the focus and
// is left to the form around it (which scrolls); once the user clicked into the control it changes it.
TEST_F(ControlsTest, TheWheelChangesOnlyAFocusedControl)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* combo = new DbLookupCombo(&form);
    combo->setList(subAgents.get(), QStringLiteral("CodSubAgente"), QStringLiteral("SubAgente"));
    combo->bind(clients.get(), QStringLiteral("CodSubAge"));
    auto* spin = new widgets::DbSpinEdit(&form);
    spin->setRange(0, 100000);
    spin->bind(clients.get(), QStringLiteral("Fido"));
    auto* day = new DbDate(&form);
    day->bind(clients.get(), QStringLiteral("DataIns"));
    QDateEdit* date = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(2024, 3, 15), &form);
    const std::initializer_list<QWidget*> controls{combo, spin, day, date};
    auto* typing = new QLineEdit(&form);   // where the user types: the focus is there
    layout->addWidget(typing);
    for (QWidget* control : controls)
        layout->addWidget(control);
    form.show();
    // The form is made the active window so that setFocus below takes effect.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(clients->edit());
    typing->setFocus();
    // Sends one wheel step down (-120 in Qt's eighths of a degree) at the control's centre and
    // returns whether the control accepted it; an ignored event goes on to the parent form.
    const auto wheel = [](QWidget* control) {
        const QPointF centre(control->width() / 2.0, control->height() / 2.0);
        QWheelEvent event(centre, control->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &event);
        return event.isAccepted();
    };
    // Gathers the values the controls stand for, read from the record and from the unbound date,
    // so any change made by the wheel shows up.
    const auto shown = [&] {
        return QStringList{value("CodSubAge").toString(), value("Fido").toString(), value("DataIns").toString(),
                           date->date().toString(Qt::ISODate)};
    };
    const QStringList before = shown();
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        // A Qt::WheelFocus policy would let the wheel take the focus and then change the value.
        EXPECT_NE(control->focusPolicy(), Qt::WheelFocus);   // the wheel does not give it the focus
        EXPECT_FALSE(wheel(control));                        // left to the form
        EXPECT_EQ(shown(), before);
    }
    // Once the control has the focus, the same wheel step changes the date, so the earlier
    // refusals came from the missing focus and not from a control that ignores the wheel.
    date->setFocus();
    ASSERT_TRUE(date->hasFocus());
    wheel(date);
    EXPECT_NE(date->date(), QDate(2024, 3, 15));
}
