#include "common/TestContext.h"
#include "program/ProgramWindows.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <memory>

// Enter typed in a field never closes a window: no window of the program has a default button, and
// Enter in each of its fields leaves it open.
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
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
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
