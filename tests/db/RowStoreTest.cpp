#include "db/RowStore.h"

#include <gtest/gtest.h>

#include <vector>

using db::RowStore;

namespace {

constexpr size_t kMb = 1024 * 1024;

// A store of `rows` rows of `columns` values not set: 16 bytes a value.
void fill(RowStore& store, int rows, int columns)
{
    store.reset(columns);
    for (int r = 0; r < rows; ++r)
        store.addRow();
}

} // namespace

// What the spare pools of the stores keep once lists are closed: at most 64 MB together, whether a large
// list (77 MB: its first blocks and the 2 MiB chunks of the rest) or many small ones and a large one gave
// it back; as much as that is kept, and a large list opened next takes all of it again.
TEST(RowStoreTest, TheSparePoolsKeepAtMost64MbTogether)
{
    RowStore::releaseSpareMemory();
    {
        RowStore large;
        fill(large, 300000, 16);
        EXPECT_EQ(RowStore::spareMemory(), 0U);
    }
    EXPECT_LE(RowStore::spareMemory(), 64 * kMb);
    EXPECT_GE(RowStore::spareMemory(), 62 * kMb);

    {
        RowStore next;
        fill(next, 300000, 16);
        EXPECT_EQ(RowStore::spareMemory(), 0U);
        std::vector<RowStore> small(40);
        for (RowStore& store : small)
            fill(store, 8 * 256 * 1024 / 16, 1);   // eight blocks of 256 KB
    }
    EXPECT_LE(RowStore::spareMemory(), 64 * kMb);
    EXPECT_GE(RowStore::spareMemory(), 62 * kMb);

    RowStore::releaseSpareMemory();
    EXPECT_EQ(RowStore::spareMemory(), 0U);
}
