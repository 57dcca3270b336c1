#include "program/ProgramWindows.h"
#include "common/TestContext.h"
#include "platform/WindowFit.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A 1366x768 laptop less its panel, and a large desktop screen.
const QRect kLaptop(0, 0, 1366, 768 - 32);
const QRect kDesktop(0, 0, 1920, 1080 - 32);

} // namespace

// Every window of the program, as its frame button or its caller opens it: the whole window, title bar
// and frame included, lies on the screen, and it is never smaller than its layout needs (nothing cut).
TEST(WindowGeometry, EveryRegisteredWindowOpensWhollyOnALaptopScreen)
{
    testing_support::TestContext c;
    c.connected();
    program::registerProgramWindows(c.dm().windows());
    const QStringList classes = c.dm().windows().classNames();
    ASSERT_GT(classes.size(), 30);
    QWidget owner;
    owner.setGeometry(kLaptop);
    for (const QRect& screen : {kLaptop, kDesktop}) {
        for (const QString& name : classes) {
            SCOPED_TRACE(name.toStdString() + " on " + std::to_string(screen.width()));
            std::unique_ptr<QDialog> window(c.dm().windows().create(name, &owner, c.dm()));
            ASSERT_NE(window, nullptr);
            if (window->layout())
                window->layout()->activate();
            platform::fitWindow(*window, &owner, screen);
            const QRect outer = platform::outerGeometry(*window);
            EXPECT_TRUE(screen.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
            const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
            EXPECT_GE(window->width(), needed.width());
            EXPECT_GE(window->height(), needed.height());
        }
    }
    EXPECT_TRUE(c.fakes.messages.shown.empty()) << c.fakes.messages.texts().join(QLatin1Char('|')).toStdString();
}
