/*
 * Tests the registry reached through c.dm().windows(), which maps class names to factories added
 * with add(). open() builds the window with the given owner, shows it modally through
 * c.fakes.windows.onModal and returns the dialog's result. While the window is shown, instance()
 * returns it under the class name; after open() returns, the entry is cleared and the window
 * deleted.
 */
#include "common/TestContext.h"

#include <QtWidgets/QDialog>
#include <gtest/gtest.h>

TEST(WindowRegistry, AWindowNotYetAvailableAnswersWithAMessage)
{
    testing_support::TestContext c;
    // A class name with no factory returns -1 and shows an Information message instead of a
    // window.
    EXPECT_EQ(c.dm().windows().open(QStringLiteral("TGest_Veline"), nullptr, c.dm()), -1);
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown.front().icon, platform::MessageIcon::Information);
    EXPECT_TRUE(c.fakes.windows.modal.empty());
}

TEST(WindowRegistry, OpensModallyKeepsTheGlobalWhileShownAndFreesAfterwards)
{
    testing_support::TestContext c;
    QPointer<QDialog> created;
    QWidget owner;
    c.dm().windows().add(QStringLiteral("TClienti"), [&](QWidget* o, app::TDM_Tarsello&) {
        auto* d = new QDialog(o);
        d->setObjectName(QStringLiteral("Clienti"));
        created = d;
        return d;
    });
    QDialog* seenAsGlobal = nullptr;
    c.fakes.windows.onModal = [&](QDialog& d) {
        // Read inside the modal handler, because instance() returns the window only while it is
        // shown.
        seenAsGlobal = c.dm().windows().instance(QStringLiteral("TClienti"));
        EXPECT_EQ(d.parentWidget(), &owner);
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(c.dm().windows().open(QStringLiteral("TClienti"), &owner, c.dm()), int(QDialog::Accepted));
    EXPECT_NE(seenAsGlobal, nullptr);
    EXPECT_EQ(c.dm().windows().instance(QStringLiteral("TClienti")), nullptr);
    EXPECT_TRUE(created.isNull());
    // globalName drops the leading "T": "TClienti" becomes "Clienti".
    EXPECT_EQ(app::WindowRegistry::globalName(QStringLiteral("TClienti")), QStringLiteral("Clienti"));
}

TEST(WindowRegistry, GuidePlacementFollowsTheMarker)
{
    testing_support::TestContext c;
    c.dm().windows().add(QStringLiteral("TOrdini"), [](QWidget* o, app::TDM_Tarsello&) {
        auto* d = new QDialog(o);
        d->resize(300, 200);
        return d;
    });
    QPoint at;
    c.fakes.windows.onModal = [&](QDialog& d) {
        at = d.pos();
        return 0;
    };
    c.dm().windows().open(QStringLiteral("TOrdini"), nullptr, c.dm(), app::Placement::Guide);
    // Guide placement puts the window at (50, 50) and CheckGuide at (40, 40) while no VGuida.txt
    // marker exists; once the marker exists, Guide places it elsewhere.
    EXPECT_EQ(at, QPoint(50, 50));
    c.dm().windows().open(QStringLiteral("TOrdini"), nullptr, c.dm(), app::Placement::CheckGuide);
    EXPECT_EQ(at, QPoint(40, 40));
    c.dm().paths().createMarker(QStringLiteral("VGuida.txt"));
    c.dm().windows().open(QStringLiteral("TOrdini"), nullptr, c.dm(), app::Placement::Guide);
    EXPECT_NE(at, QPoint(50, 50));
}

TEST(WindowRegistry, AnOwnerDestroyedWhileTheWindowIsShownFreesItOnce)
{
    testing_support::TestContext c;
    auto* owner = new QWidget;
    c.dm().windows().add(QStringLiteral("TClienti"), [](QWidget* o, app::TDM_Tarsello&) { return new QDialog(o); });
    c.fakes.windows.onModal = [&](QDialog&) {
        // Deleting the owner also deletes its child dialog while it is shown; open() must still
        // return and clear the entry without freeing the window a second time.
        delete owner;   // takes the window with it
        return 0;
    };
    EXPECT_EQ(c.dm().windows().open(QStringLiteral("TClienti"), owner, c.dm()), 0);
    EXPECT_EQ(c.dm().windows().instance(QStringLiteral("TClienti")), nullptr);
}
