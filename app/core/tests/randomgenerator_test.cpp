#include "app/core/numbers/maskedintarray.h"
#include "app/core/numbers/randomgenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

TEST(RandomGeneratorTest, UnmaskedStateRunsTheMinimalStandardSequence) {
    // 123459877 is 1 combined with the mask: the plain state starts at 1.
    RandomGenerator generator(123459877);
    double r = 0;
    for (int i = 0; i < 10000; ++i)
        r = generator.Next();
    EXPECT_EQ(std::lround(r * 2147483647.0), 1043618065);
}

TEST(RandomGeneratorTest, EqualSeedsGiveEqualSequencesInsideTheOpenInterval) {
    RandomGenerator a(4711);
    RandomGenerator b(4711);
    for (int i = 0; i < 1000; ++i) {
        const double r = a.Next();
        EXPECT_EQ(r, b.Next());
        EXPECT_GT(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
}

TEST(RandomGeneratorTest, GetRandomStaysBelowItsBound) {
    RandomGenerator generator(99);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(generator.GetRandom(1), 0u);
        EXPECT_EQ(generator.GetRandom(0), 0u);
        EXPECT_LT(generator.GetRandom(6), 6u);
    }
}

TEST(RandomGeneratorTest, ShufflePermutes) {
    RandomGenerator generator(12345);
    for (const int count : {5, 1, 0, 64}) {
        std::vector<std::int32_t> values(static_cast<std::size_t>(count) + 1, -7);
        generator.Shuffle(values.data(), count);
        EXPECT_EQ(values.back(), -7);
        values.pop_back();
        std::vector<std::int32_t> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::int32_t> identity(static_cast<std::size_t>(count));
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(sorted, identity) << count;
        if (count == 64) {
            EXPECT_NE(values, identity);
        }
    }
}

// Five passes of swaps with the generator's numbers: the orders a seed gives are fixed.
TEST(RandomGeneratorTest, ShuffleGivesTheOrderOfItsSeed) {
    struct Case {
        std::int32_t seed;
        std::vector<std::int32_t> order;
    };
    const Case cases[] = {
        {12345, {4, 2, 3, 1, 0}},
        {4711, {7, 6, 3, 0, 4, 2, 9, 8, 1, 5}},
    };
    for (const Case& c : cases) {
        RandomGenerator generator(c.seed);
        std::vector<std::int32_t> values(c.order.size());
        generator.Shuffle(values.data(), static_cast<std::int32_t>(values.size()));
        EXPECT_EQ(values, c.order) << c.seed;
    }
}

TEST(RandomGeneratorTest, TheGlobalGeneratorIsInstalledByItsOwner) {
    EXPECT_EQ(RandomGenerator::GetGlobal(), nullptr);
    RandomGenerator generator(77);
    RandomGenerator::SetGlobal(&generator);
    EXPECT_EQ(RandomGenerator::GetGlobal(), &generator);
    RandomGenerator::SetGlobal(nullptr);
}

TEST(MaskedIntArrayTest, ValuesAreKeptMasked) {
    RandomGenerator generator(31337);
    RandomGenerator::SetGlobal(&generator);
    MaskedIntArray values(3);
    RandomGenerator::SetGlobal(nullptr);
    for (std::uint32_t i = 0; i <= 3; ++i)
        EXPECT_EQ(values.Get(i), 0) << i;
    EXPECT_EQ(values.Set(1, 42), 1u);
    const std::uint32_t* stored = values.Add(1, -2);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(*stored, 40u);
    EXPECT_EQ(values.Get(1), 40);
    EXPECT_EQ(values.Add(3, 1), nullptr);
    EXPECT_EQ(values.Set(3, 5), 3u);
    EXPECT_EQ(values.Get(3), 0);
    EXPECT_EQ(values.ResetAll(), 3u);
    EXPECT_EQ(values.Get(1), 0);
    values.Free();
    EXPECT_EQ(values.GetCount(), 0u);
    EXPECT_EQ(values.Get(0), 0);
}

TEST(MaskedIntArrayTest, TooLargeCountsGiveAnEmptyArray) {
    MaskedIntArray huge(1u << 30);
    EXPECT_EQ(huge.GetCount(), 0u);
    EXPECT_EQ(huge.Get(0), 0);
    MaskedIntArray withoutGlobal(2);
    EXPECT_EQ(withoutGlobal.GetCount(), 2u);
    EXPECT_EQ(withoutGlobal.Get(1), 0);
}

} // namespace
