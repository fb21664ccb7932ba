/*
 * Exercises the tracked allocator only through its public calls. Live-block counts rise with each
 * allocation, stay unchanged across a reallocation and fall back on free. An injected failure
 * counts only allocations and reallocations that are given a file name.
 */
#include "MemoryTracker.h"

#include <gtest/gtest.h>

TEST(MemoryTracker, CountsLiveBlocksAndReleasesThem)
{
    const long blocks = MT_LiveBlocks();
    void* a = MT_Alloc(0, __FILE__, __LINE__);
    void* b = MT_Alloc(0, __FILE__, __LINE__);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    b = MT_Realloc(b, 100, __FILE__, __LINE__);
    EXPECT_EQ(MT_LiveBlocks(), blocks + 2);
    MT_Free(a, __FILE__, __LINE__);
    MT_Free(b, __FILE__, __LINE__);
    EXPECT_EQ(MT_LiveBlocks(), blocks);
}

TEST(MemoryTracker, InjectedFailureHitsOnlyTheNthNamedAllocation)
{
    // The unnamed allocation is not counted, so the reallocation of first is the second counted
    // call and returns null. first is still freed afterwards, since the test treats a failed
    // reallocation as leaving it live.
    MT_FailNthTrackedAllocation(2);
    void* unnamed = MT_Alloc(8, nullptr, 0);
    void* first = MT_Alloc(8, __FILE__, __LINE__);
    void* second = MT_Realloc(first, 64, __FILE__, __LINE__);
    void* third = MT_Alloc(8, __FILE__, __LINE__);
    EXPECT_NE(unnamed, nullptr);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    MT_Free(unnamed, nullptr, 0);
    MT_Free(first, __FILE__, __LINE__);
    MT_Free(third, __FILE__, __LINE__);
}
