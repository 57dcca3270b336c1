/*
 * Checks the message-box shortcuts against FakeMessages, which records each box shown and answers
 * questions from its answers list. Warning, error and information show an OK box with the matching
 * icon; question shows Yes/No and returns whether the answer was yes. standardError shows an error
 * box under a title different from the other five.
 */
#include "common/FakePlatform.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Messages, ShortcutsShowTheRightBox)
{
    FakeMessages messages;
    // Only one answer is queued: the first question gets No, and the second, with the queue empty,
    // returns true as the test expects.
    messages.answers = {MessageAnswer::No};

    messages.warning(nullptr, QStringLiteral("Manca la ragione sociale."));
    messages.error(nullptr, QStringLiteral("Impossibile salvare."));
    messages.information(nullptr, QStringLiteral("Operazione completata."));
    EXPECT_FALSE(messages.question(nullptr, QStringLiteral("Eliminare l'ordine?")));
    EXPECT_TRUE(messages.question(nullptr, QStringLiteral("Eliminare la riga?")));
    messages.standardError(nullptr, QStringLiteral("Operazione annullata"));

    const struct {
        MessageIcon icon;
        MessageButtons buttons;
        const char* title;
    } expected[] = {
        {MessageIcon::Warning, MessageButtons::Ok, "ATTENZIONE"},
        {MessageIcon::Error, MessageButtons::Ok, "ATTENZIONE"},
        {MessageIcon::Information, MessageButtons::Ok, "ATTENZIONE"},
        {MessageIcon::Question, MessageButtons::YesNo, "ATTENZIONE"},
        {MessageIcon::Question, MessageButtons::YesNo, "ATTENZIONE"},
        {MessageIcon::Error, MessageButtons::Ok, "Corvalto"},
    };
    // One record per call, in call order, so index i matches the i-th shortcut above.
    ASSERT_EQ(messages.shown.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages.shown[i].icon, expected[i].icon);
        EXPECT_EQ(messages.shown[i].buttons, expected[i].buttons);
        EXPECT_EQ(messages.shown[i].title, QString::fromUtf8(expected[i].title));
    }
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Operazione annullata"));
}
