#include "common/TestContext.h"
#include "db/Dataset.h"
#include "platform/DefaultButtons.h"
#include "program/ProgramWindows.h"
#include "shell/ReminderDialog.h"
#include "widgets/DbNavigator.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <memory>

// Enter typed in a field never closes a window: no window of the program has a default button (but a
// reminder, whose own button is pressed by Enter), and Enter in each of its fields leaves it open.
TEST(WindowKeys, EnterInAFieldNeverClosesAWindow)
{
    testing_support::TestContext c;
    c.connected();
    program::registerProgramWindows(c.dm().windows());
    QWidget owner;
    for (const QString& name : c.dm().windows().classNames()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QDialog> window(c.dm().windows().create(name, &owner, c.dm()));
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::setActiveWindow(window.get());
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            if (qobject_cast<const shell::ReminderDialog*>(button->window()) && platform::keptAsDefault(*button))
                continue;   // a reminder's own button, also of a reminder the window opened
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
        }
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            const bool inGrid = qobject_cast<QAbstractItemView*>(field->parentWidget()) ||
                                (field->parentWidget() && qobject_cast<QAbstractItemView*>(field->parentWidget()->parentWidget()));
            if (!field->isVisible() || !field->isEnabled() || inGrid)
                continue;
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            ASSERT_TRUE(window->isVisible()) << "closed by Enter in " << field->objectName().toStdString();
        }
    }
}

// Every window with a navigator refuses to close while one of its records is edited ("Terminare le
// modifiche prima di uscire"), by Esc as by its close box; while its main record (the one its
// navigators start on) is edited, a title that reads "(Lettura)" reads "(Modifica)".
TEST(WindowKeys, NoWindowClosesWhileARecordIsEdited)
{
    // A new user's database: the first start's rows give the windows records to edit.
    testing_support::TestContext c;
    program::registerFirstStartData(c.dm());
    c.connected();
    program::registerProgramWindows(c.dm().windows());
    QWidget owner;
    int edited = 0;
    const auto titles = [](QDialog& window, const QString& state) {
        int n = 0;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().endsWith(state))
                ++n;
        }
        return n;
    };
    for (const QString& name : c.dm().windows().classNames()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QDialog> window(c.dm().windows().create(name, &owner, c.dm()));
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::setActiveWindow(window.get());
        bool first = true;
        for (widgets::DbNavigator* navigator : window->findChildren<widgets::DbNavigator*>()) {
            QToolButton* edit = navigator->button(widgets::DbNavigator::Edit);
            db::Dataset* table = navigator->dataset();
            if (!edit->isVisible() || !edit->isEnabled() || !table || !table->isActive() || table->isEmpty())
                continue;
            const int reading = titles(*window, QStringLiteral(" (Lettura)"));
            QTest::mouseClick(edit, Qt::LeftButton);
            if (!table->isEditing())
                continue;
            ++edited;
            c.fakes.messages.shown.clear();
            QTest::keyClick(window.get(), Qt::Key_Escape);
            EXPECT_TRUE(window->isVisible()) << "closed by Esc while " << navigator->objectName().toStdString() << " edits";
            window->close();
            EXPECT_TRUE(window->isVisible()) << "closed while " << navigator->objectName().toStdString() << " edits";
            EXPECT_EQ(c.fakes.messages.texts().value(0), QStringLiteral("Terminare le modifiche prima di uscire"));
            if (reading > 0 && first) {
                EXPECT_GT(titles(*window, QStringLiteral(" (Modifica)")), 0) << navigator->objectName().toStdString();
            }
            first = false;
            QTest::mouseClick(navigator->button(widgets::DbNavigator::Cancel), Qt::LeftButton);
            ASSERT_FALSE(table->isEditing());
        }
        window->hide();
    }
    EXPECT_GT(edited, 5);
}
