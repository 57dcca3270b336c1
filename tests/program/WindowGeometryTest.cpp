#include "program/ProgramWindows.h"
#include "invoicing/einvoice/CausalePagU.h"
#include "common/TestContext.h"
#include "common/WholeCaptions.h"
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
// and frame included, lies on the screen, and it is never smaller than its layout needs (nothing cut),
// on every page of every tab and page list. On the laptop no caption is cut either: tabs, buttons,
// labels, group titles and column titles show whole.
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
            window->show();
            testing_support::forEachPage(*window, [&](const QString& page) {
                SCOPED_TRACE(page.toStdString());
                if (window->layout())
                    window->layout()->activate();
                const QRect outer = platform::outerGeometry(*window);
                EXPECT_TRUE(screen.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
                const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
                EXPECT_GE(window->width(), needed.width());
                EXPECT_GE(window->height(), needed.height());
                if (screen == kLaptop) {
                    EXPECT_EQ(testing_support::cutCaptions(*window).join(QStringLiteral(" | ")).toStdString(), "");
                }
            });
        }
    }
    // Nothing complains at opening, but the visits check, which lists the clients due in its period on
    // opening and says so when there is none (this base has no clients).
    QStringList messages = c.fakes.messages.texts();
    messages.removeAll(QStringLiteral("Nessun cliente ha visite programmate nel periodo."));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// A dialog that a window opens by itself, not through the registry: the payment choices of the
// electronic invoice show their three tabs whole, without scroll arrows.
TEST(WindowGeometry, ThePaymentChoicesOfTheElectronicInvoiceShowTheirTabsWhole)
{
    testing_support::TestContext c;
    c.connected();
    QWidget owner;
    owner.setGeometry(kLaptop);
    invoicing::TCausalePag dialog(c.dm(), &owner);
    dialog.setCausaleVisible(true);
    platform::fitWindow(dialog, &owner, kLaptop);
    dialog.show();
    testing_support::forEachPage(dialog, [&](const QString& page) {
        EXPECT_EQ(testing_support::cutCaptions(dialog).join(QStringLiteral(" | ")).toStdString(), "") << page.toStdString();
    });
}
