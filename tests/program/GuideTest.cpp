#include "common/TestContext.h"
#include "program/ProgramWindows.h"
#include "shell/FrameBarItems.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// Presses every help button of a window ("Guida" or "?", named Btn_Guida / btn_Guida) that the
// window has not hidden.
void pressHelpButtons(QWidget& window)
{
    static const QRegularExpression name(QStringLiteral("^btn_?guida$"), QRegularExpression::CaseInsensitiveOption);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (name.match(button->objectName()).hasMatch() && !button->isHidden())
            button->click();
    }
}

} // namespace

// Every help context that a window of the program or a frame of the main window opens has its own page
// in the guide. A window added later whose help button has no page yet makes this fail.
TEST(ProgramGuide, EveryHelpContextOfAWindowHasItsPage)
{
    testing_support::TestContext c;
    c.connected();
    app::WindowRegistry& windows = c.dm().windows();
    program::registerProgramWindows(windows);

    std::map<int, QStringList> users;   // context -> the windows and frames that open it
    const auto collect = [&](const QString& who, const std::function<void()>& use) {
        c.fakes.help.contexts.clear();
        use();
        for (int context : c.fakes.help.contexts)
            users[context] << who;
    };
    for (const shell::FrameBarItem& item : shell::frameBarItems()) {
        collect(item.frameClass, [&] {
            const std::unique_ptr<QWidget> frame(item.createFrame(c.dm()));
            pressHelpButtons(*frame);
        });
    }
    c.fakes.windows.onModal = [](QDialog& window) {
        pressHelpButtons(window);
        return int(QDialog::Rejected);
    };
    for (const QString& className : windows.classNames())
        collect(className, [&] { windows.open(className, nullptr, c.dm()); });

    const platform::HelpPages guide({platform::HelpPages::builtInFolder()});
    for (const auto& [context, who] : users)
        EXPECT_TRUE(guide.page(context)) << "no page for help context " << context << ", opened by "
                                         << who.join(QStringLiteral(", ")).toStdString();
    // The help buttons of every area were reached.
    for (int context : {100, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 4100, 6100})
        EXPECT_TRUE(users.count(context)) << context;
}
