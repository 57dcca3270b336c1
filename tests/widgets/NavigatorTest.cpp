/*
 * Drives a DbNavigator over the fixture's client table by clicking its buttons, with fake message
 * boxes that record what is shown and answer from a queue. Each test checks the dataset's state,
 * its current record or the boxes shown after the clicks. Together they pin down how buttons
 * follow the dataset's state, how db::Abort refusals from the dataset's hooks stay silent while
 * other errors get a box or go to onError, and how hints and table captions are named.
 */
#include "WidgetFixture.h"
#include "common/FakePlatform.h"
#include "widgets/DbNavigator.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace widget_tests;
using widgets::DbNavigator;

namespace {

class NavigatorTest : public ::testing::Test {
protected:
    // The client table starts on its first record, Bianchi, which the button checks in the tests
    // rely on.
    NavigatorTest()
    {
        nav.setMessages(&messages);
        nav.setDataset(clients.get());
    }

    // A real mouse click, so a disabled button does nothing, as for a user.
    void click(DbNavigator::Button b) { QTest::mouseClick(nav.button(b), Qt::LeftButton); }
    bool enabled(DbNavigator::Button b) { return nav.button(b)->isEnabled(); }

    std::unique_ptr<db::Dataset> clients = makeClients();
    FakeMessages messages;
    DbNavigator nav;
};

} // namespace

TEST_F(NavigatorTest, HintsAreTheItalianNavigatorTextsOrThoseOfTheMasterDataWindows)
{
    const std::pair<DbNavigator::Button, const char*> defaults[] = {
        {DbNavigator::First, "Vai sul primo record"},
        {DbNavigator::Prior, "Vai sul record precedente"},
        {DbNavigator::Next, "Vai sul record successivo"},
        {DbNavigator::Last, "Vai sull'ultimo record"},
        {DbNavigator::Insert, "Aggiungi nuovo record"},
        {DbNavigator::Delete, "Cancellare il record corrente"},
        {DbNavigator::Edit, "Modifica il record corrente"},
        {DbNavigator::Post, "Registrare le modifiche apportate al record corrente"},
        {DbNavigator::Cancel, "Annullare le modifiche apportate al record corrente"},
        {DbNavigator::Refresh, "Ricarica i dati dal disco"},
    };
    for (const auto& [button, hint] : defaults)
        EXPECT_EQ(nav.hint(button), QString::fromUtf8(hint));

    // The master-data hints replace every default but Refresh, which keeps its own text.
    nav.setMasterDataHints();
    const std::pair<DbNavigator::Button, const char*> own[] = {
        {DbNavigator::Insert, "Crea Nuovo"}, {DbNavigator::Delete, "Cancella"},
        {DbNavigator::Edit, "Modifica"}, {DbNavigator::Post, "Conferma"},
        {DbNavigator::Cancel, "Annulla le modifiche apportate"}, {DbNavigator::First, "Primo"},
        {DbNavigator::Prior, "Precedente"}, {DbNavigator::Next, "Successivo"}, {DbNavigator::Last, "Ultimo"},
    };
    for (const auto& [button, hint] : own)
        EXPECT_EQ(nav.hint(button), QString::fromUtf8(hint));
    EXPECT_EQ(nav.hint(DbNavigator::Refresh), QStringLiteral("Ricarica i dati dal disco"));
}

TEST_F(NavigatorTest, ButtonsMoveEditSaveAndCancelTheDatasetAndFollowItsState)
{
    // On the first record only the forward moves are on, and Post stays off while browsing.
    EXPECT_FALSE(enabled(DbNavigator::First));
    EXPECT_FALSE(enabled(DbNavigator::Prior));
    EXPECT_TRUE(enabled(DbNavigator::Next));
    EXPECT_FALSE(enabled(DbNavigator::Post));
    click(DbNavigator::Last);
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Verdi"));
    EXPECT_FALSE(enabled(DbNavigator::Next));
    click(DbNavigator::Prior);
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Rossi"));

    // Editing turns Post and Cancel on and Edit, Insert and Delete off.
    click(DbNavigator::Edit);
    EXPECT_EQ(clients->state(), db::DatasetState::Edit);
    EXPECT_TRUE(enabled(DbNavigator::Post));
    EXPECT_TRUE(enabled(DbNavigator::Cancel));
    EXPECT_FALSE(enabled(DbNavigator::Edit));
    EXPECT_FALSE(enabled(DbNavigator::Insert));
    EXPECT_FALSE(enabled(DbNavigator::Delete));
    clients->field(QStringLiteral("Prov")).setValue(QStringLiteral("BG"));
    click(DbNavigator::Post);
    EXPECT_EQ(clients->state(), db::DatasetState::Browse);
    EXPECT_EQ(clients->field(QStringLiteral("Prov")).asString(), QStringLiteral("BG"));

    // Cancelling an insert drops the new record, so the count is still the fixture's three.
    click(DbNavigator::Insert);
    EXPECT_EQ(clients->state(), db::DatasetState::Insert);
    click(DbNavigator::Cancel);
    EXPECT_EQ(clients->state(), db::DatasetState::Browse);
    EXPECT_EQ(clients->recordCount(), 3);

    // Pointed at another dataset, it follows that one.
    auto other = makeSubAgents();
    // After the switch, Next moves the sub-agents from record 0 to 1 and leaves the clients on
    // Rossi.
    nav.setDataset(other.get());
    click(DbNavigator::Next);
    EXPECT_EQ(other->recNo(), 1);
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Rossi"));
}

TEST_F(NavigatorTest, DeleteLeavesTheCheckToTheDatasetUnlessAskedToConfirm)
{
    int checks = 0;
    // The hook refuses only its first call, with db::Abort, which the navigator takes as a silent
    // refusal: no box and the record kept.
    clients->beforeDelete = [&](db::Dataset&) {
        if (++checks == 1)
            throw db::Abort();   // the window's check refused
    };
    click(DbNavigator::Delete);
    EXPECT_EQ(clients->recordCount(), 3);
    click(DbNavigator::Delete);
    EXPECT_EQ(clients->recordCount(), 2);
    EXPECT_TRUE(messages.shown.empty());

    // With confirmation on, the question comes before the dataset's check: the No answer leaves
    // the hook uncalled, so checks ends at 3 (the refusal, the first delete, the Yes).
    nav.setConfirmDelete(true);
    messages.answers = {platform::MessageAnswer::No, platform::MessageAnswer::Yes};
    click(DbNavigator::Delete);
    EXPECT_EQ(clients->recordCount(), 2);
    click(DbNavigator::Delete);
    EXPECT_EQ(clients->recordCount(), 1);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Cancellare record?"), QStringLiteral("Cancellare record?")}));
    EXPECT_EQ(checks, 3);
}

TEST_F(NavigatorTest, RefusedSavesKeepTheRecordInEditAndOtherFailuresReachTheErrorHook)
{
    // A null Prov makes every save refuse silently.
    clients->beforePost = [](db::Dataset& d) {
        if (d.field(QStringLiteral("Prov")).isNull())
            throw db::Abort();
    };
    click(DbNavigator::Edit);
    clients->field(QStringLiteral("Prov")).clear();
    click(DbNavigator::Post);
    EXPECT_EQ(clients->state(), db::DatasetState::Edit);
    EXPECT_TRUE(messages.shown.empty());
    click(DbNavigator::Next);   // moving tries to save first: refused, so no move
    EXPECT_EQ(clients->recNo(), 0);
    EXPECT_EQ(clients->state(), db::DatasetState::Edit);

    clients->field(QStringLiteral("Prov")).setValue(QStringLiteral("TO"));
    clients->field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Un nome di più di venti lettere"));
    click(DbNavigator::Post);   // too long: the standard error box, still in edit
    EXPECT_EQ(clients->state(), db::DatasetState::Edit);
    // The Abort refusals showed nothing, so this is the only box, with the error icon.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Error);

    QString hooked;
    // With onError set, the same too-long save goes to the hook instead of a box, so the count
    // stays at one.
    nav.onError = [&](const db::Error& e) { hooked = e.message(); };
    click(DbNavigator::Post);
    EXPECT_FALSE(hooked.isEmpty());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(NavigatorTest, BeforeActionMayRefuseAButton)
{
    // Returns false for Insert while the table has rows, so Insert is refused here while Edit
    // still acts.
    nav.beforeAction = [&](DbNavigator::Button b) { return b != DbNavigator::Insert || clients->isEmpty(); };
    click(DbNavigator::Insert);
    EXPECT_EQ(clients->state(), db::DatasetState::Browse);
    click(DbNavigator::Edit);
    EXPECT_EQ(clients->state(), db::DatasetState::Edit);
}

TEST_F(NavigatorTest, ShowsOnlyTheChosenButtons)
{
    // moveButtons holds First but neither Edit nor Refresh; buttons left out are hidden, not only
    // disabled.
    nav.setButtons(DbNavigator::moveButtons());
    nav.show();
    EXPECT_TRUE(nav.button(DbNavigator::First)->isVisible());
    EXPECT_FALSE(nav.button(DbNavigator::Edit)->isVisible());
    EXPECT_FALSE(nav.button(DbNavigator::Refresh)->isVisible());
}

TEST_F(NavigatorTest, NamesTheTableItActsOnAndSaysWhyAnEmptyTableHasNothingToEdit)
{
    auto* label = nav.findChild<QLabel*>(QStringLiteral("lbl_Tabella"));
    ASSERT_NE(label, nullptr);
    // The caption label starts hidden and appears once a table has a caption.
    EXPECT_TRUE(label->isHidden());
    std::unique_ptr<db::Dataset> subAgents = makeSubAgents();
    nav.setTableCaption(clients.get(), QStringLiteral("Clienti"));
    nav.setTableCaption(subAgents.get(), QStringLiteral("SubAgenti"));
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(label->text().contains(QStringLiteral("Clienti")));
    // The size hint is taken before the switch, so equal hints show the label's room does not
    // depend on which caption it holds.
    const QSize size = nav.sizeHint();
    nav.setDataset(subAgents.get());
    EXPECT_TRUE(label->text().contains(QStringLiteral("SubAgenti")));
    EXPECT_EQ(nav.sizeHint(), size);   // one place for every name: the buttons do not move
    EXPECT_EQ(nav.button(DbNavigator::Insert)->text(), QStringLiteral("Crea Nuovo"));   // as the reminders name it

    // An empty table: nothing to move to or delete, and "Modifica" tells why nothing happens.
    subAgents->setFilter([](db::Dataset&) { return false; });
    ASSERT_TRUE(subAgents->isEmpty());
    EXPECT_FALSE(enabled(DbNavigator::Delete));
    EXPECT_FALSE(enabled(DbNavigator::Next));
    ASSERT_TRUE(enabled(DbNavigator::Edit));
    // Clicking the enabled Edit on an empty table leaves it browsing and shows an information box
    // naming the caption and pointing to Crea Nuovo.
    click(DbNavigator::Edit);
    EXPECT_EQ(subAgents->state(), db::DatasetState::Browse);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().icon, platform::MessageIcon::Information);
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("Non ci sono dati da modificare in \"SubAgenti\".\r\n"
                                                          "Per inserirne premere il bottone Crea Nuovo."));
}
