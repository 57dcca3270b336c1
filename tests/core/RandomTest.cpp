/*
 * Tests core's random sources. seededRandom gives the same bytes and bounded values for the same
 * seed, and all 64 bits of the seed count. Both sources return exactly the number of bytes asked
 * for, and nothing for a negative count. bounded(n) stays below n and gives 0 for n of 0 or 1.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

TEST(Random, SeededSourceIsDeterministic)
{
    auto a = core::seededRandom(0x1234'5678'9ABC'DEF0);
    auto b = core::seededRandom(0x1234'5678'9ABC'DEF0);
    auto other = core::seededRandom(0x9ABC'DEF0);   // same low word, different high word

    const QByteArray bytes = a->bytes(37);
    EXPECT_EQ(bytes, b->bytes(37));
    EXPECT_NE(bytes, other->bytes(37));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a->bounded(1000), b->bounded(1000));
}

TEST(Random, SizesAndBounds)
{
    for (auto& source : {core::systemRandom(), core::seededRandom(7)}) {
        for (const int count : {0, 1, 5, 32})
            EXPECT_EQ(source->bytes(count).size(), count);
        EXPECT_TRUE(source->bytes(-1).isEmpty());
        EXPECT_EQ(source->bounded(0), 0u);
        EXPECT_EQ(source->bounded(1), 0u);
        // 600 draws over six values are expected to hit every value at least once.
        bool seen[6] = {};
        for (int i = 0; i < 600; ++i) {
            const std::uint32_t value = source->bounded(6);
            ASSERT_LT(value, 6u);
            seen[value] = true;
        }
        for (const bool s : seen)
            EXPECT_TRUE(s);
    }
    auto system = core::systemRandom();
    // Two successive 32-byte draws from the system source are expected to differ.
    EXPECT_NE(system->bytes(32), system->bytes(32));
}
