// The handle table of the engine interface: ids 1 to 4096 name addresses, a full table and the
// ids outside the range answer nothing, and a released id is given again.
#include "app/engines/engineabi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

constexpr std::uint32_t kSlots = 4096;

// Takes every free id of the table (the other tests of the program may hold some), each for an
// address of its own; gives them back at the end.
class FilledHandleTable : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::uint32_t taken = 0; taken <= kSlots; ++taken) {
            const std::uint32_t id = ArdenixEngineHandleRegister(&cells[taken]);
            if (id == 0)
                return;
            ids[id] = &cells[taken];
        }
    }
    void TearDown() override {
        for (const auto& [id, address] : ids)
            ArdenixEngineHandleRelease(id);
    }

    std::vector<char> cells = std::vector<char>(kSlots + 1);
    std::map<std::uint32_t, void*> ids;
};

TEST_F(FilledHandleTable, IdsRunFromOneTo4096AFullTableAnswersNoneAndAReleasedIdIsGivenAgain) {
    ASSERT_FALSE(ids.empty());
    EXPECT_GE(ids.begin()->first, 1u);
    EXPECT_LE(ids.rbegin()->first, kSlots);
    for (const auto& [id, address] : ids)
        EXPECT_EQ(ArdenixEngineHandleLookup(id), address) << id;
    // Every id is taken now: by this test or by another holder.
    for (std::uint32_t id = 1; id <= kSlots; ++id)
        EXPECT_NE(ArdenixEngineHandleLookup(id), nullptr) << id;
    char another = 0;
    EXPECT_EQ(ArdenixEngineHandleRegister(&another), 0u);
    EXPECT_EQ(ArdenixEngineHandleRegister(nullptr), 0u);
    EXPECT_EQ(ArdenixEngineHandleLookup(0), nullptr);
    EXPECT_EQ(ArdenixEngineHandleLookup(kSlots + 1), nullptr);

    // A released id is free and given again; the ids outside the range change nothing.
    ArdenixEngineHandleRelease(0);
    ArdenixEngineHandleRelease(kSlots + 1);
    for (const auto& [id, address] : ids)
        EXPECT_EQ(ArdenixEngineHandleLookup(id), address) << id;
    for (const std::uint32_t id : {ids.begin()->first, ids.rbegin()->first}) {
        ArdenixEngineHandleRelease(id);
        EXPECT_EQ(ArdenixEngineHandleLookup(id), nullptr) << id;
        char again = 0;
        EXPECT_EQ(ArdenixEngineHandleRegister(&again), id);
        EXPECT_EQ(ArdenixEngineHandleLookup(id), &again);
        ArdenixEngineHandleRelease(id);
        EXPECT_EQ(ArdenixEngineHandleRegister(ids[id]), id);
    }
}

} // namespace
