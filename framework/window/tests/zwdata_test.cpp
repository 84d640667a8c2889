/*
 * Checks the ZWData record: its colour table, message codes, flags, the independence of its
 * copies, and the global pointers to the record and to its device-context cache. The counter tests
 * hand RunCounterTest the scripted calls of a FakeCounter, then judge it by its result and by the
 * affinity masks it set, in order. Tests that install a global pointer leave it null again,
 * because GlobalPointerIsInstalledAndCleared expects to start from null.
 */
#include "framework/window/zwdata.h"

#include "framework/draw/dcmanager.h"
#include "platform/system/message.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ZWData, FixedColoursInSixteenBitUnits) {
    const ZWData data;
    struct Case {
        int index;
        std::uint16_t red, green, blue;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, 0, 0, 0x8000},
        {6, 0x8000, 0x8000, 0},
        {8, 0xc000, 0xc000, 0xc000},
        {13, 0xffff, 0, 0xffff},
        {15, 0xffff, 0xffff, 0xffff},
    };
    for (const Case& c : cases) {
        const ColorTableEntry& e = data.colorTable[c.index];
        // The index goes into each failure message, since the loop alone would not tell which row
        // differs.
        EXPECT_EQ(e.red, c.red) << c.index;
        EXPECT_EQ(e.green, c.green) << c.index;
        EXPECT_EQ(e.blue, c.blue) << c.index;
    }
}

TEST(ZWData, SystemColoursScaledFromBytes) {
    const ZWData data;
    EXPECT_EQ(data.colorTable[21].red, 0xffff); // window background, white
    EXPECT_EQ(data.colorTable[20].red, 0);      // window text, black
    const ColorTableEntry& face = data.colorTable[25];
    // A byte scaled by 256 has a zero low byte, as 0xC0 gives 0xC000. Full intensity is the
    // exception: white above reads 0xffff, not 0xff00.
    EXPECT_EQ(face.red % 256, 0);
    EXPECT_EQ(data.colorTable[16].red, data.colorTable[18].red); // menu and second menu
}

TEST(ZWData, RegisteredMessagesAgreeWithTheirNames) {
    const ZWData data;
    EXPECT_EQ(data.GetUserMessageCode(UserMessageDragRender),
              plat::RegisterWindowMessage("ZWMFCDragRender"));
    EXPECT_EQ(data.GetUserMessageCode(UserMessageDrop), plat::RegisterWindowMessage("ZWMFCDrop"));
    EXPECT_EQ(data.GetUserMessageCode(UserMessageQueryDrop),
              plat::RegisterWindowMessage("ZWMFCQueryDrop"));
    // The platform hands out registered messages from 0xC000 to 0xFFFF, clear of the fixed and the
    // private message numbers.
    EXPECT_GE(data.GetUserMessageCode(UserMessageDrop), 0xC000u);
    // Registering the same name again gives the same number, so a second record must agree with
    // the first.
    EXPECT_EQ(ZWData().GetUserMessageCode(UserMessageDrop),
              data.GetUserMessageCode(UserMessageDrop));
    // The value 3 has no registered message here, and the lookup must answer 0 for it.
    EXPECT_EQ(data.GetUserMessageCode(static_cast<UserMessageCode>(3)), 0u);
}

TEST(ZWData, FlagsAndTranscriptDataAtStart) {
    ZWData data;
    EXPECT_FALSE(data.HasVisualStyles());
    EXPECT_FALSE(data.CanClearType());
    data.SetVisualStyles(true);
    data.SetCanClearType(true);
    EXPECT_TRUE(data.HasVisualStyles());
    EXPECT_TRUE(data.CanClearType());
    ASSERT_TRUE(data.HasTranscriptData());
    EXPECT_TRUE(data.GetTranscriptData()->IsCyrillic());
    EXPECT_TRUE(data.CanHiResTimer()); // the monotonic counter passes on every processor
}

TEST(ZWData, CopiesDuplicateOwnedObjects) {
    ZWData data;
    data.SetVisualStyles(true);
    ZWData copy(data);
    EXPECT_TRUE(copy.HasVisualStyles());
    EXPECT_NE(copy.GetTranscriptData(), data.GetTranscriptData());
    // A change through the copy must not show in the source; with a shared object the source would
    // turn Greek as well.
    copy.GetTranscriptData()->SetToGreek();
    EXPECT_TRUE(data.GetTranscriptData()->IsCyrillic());
}

// A copy and an assigned record get a device-context cache of their own and the other's
// settings; a record assigned to itself keeps its cache.
TEST(ZWData, CopiesAndAssignmentsHaveTheirOwnContextCache) {
    ZWData data;
    data.SetVisualStyles(true);
    const ZWData copy(data);
    ASSERT_NE(copy.dcManager, nullptr);
    EXPECT_NE(copy.dcManager.get(), data.dcManager.get());
    ZWData assigned;
    const DCManager* own = assigned.dcManager.get();
    assigned = data;
    EXPECT_TRUE(assigned.HasVisualStyles());
    // Assignment takes over the settings but keeps the target's cache object, so a pointer already
    // given to SetPDCManager stays valid.
    EXPECT_EQ(assigned.dcManager.get(), own);
    ZWData& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.dcManager.get(), own);
    EXPECT_TRUE(assigned.HasVisualStyles());
}

// A record that goes takes its installed context cache with it and leaves another's installed.
TEST(ZWData, AGoneRecordUninstallsOnlyItsOwnContextCache) {
    ZWData kept;
    SetPDCManager(kept.dcManager.get());
    { const ZWData other; }
    // The record that just ended was never installed, so its end must not clear the pointer to
    // another's cache.
    EXPECT_EQ(GetPDCManager(), kept.dcManager.get());
    {
        ZWData gone;
        SetPDCManager(gone.dcManager.get());
    }
    // The pointer becomes null and does not go back to kept's cache, although that was installed
    // earlier and still exists.
    EXPECT_EQ(GetPDCManager(), nullptr);
}

TEST(ZWData, GlobalPointerIsInstalledAndCleared) {
    EXPECT_EQ(GetPZWData(), nullptr);
    ZWData data;
    SetPZWData(&data);
    EXPECT_EQ(GetPZWData(), &data);
    SetPZWData(nullptr);
    EXPECT_EQ(GetPZWData(), nullptr);
}

// Fake platform calls for the counter test: a scripted counter and a record of masks set.
struct FakeCounter {
    bool hasFrequency = true;
    std::uint32_t processors = 4;
    bool maskReadable = true;
    std::uint64_t processMask = 0xF;
    // Needs at least one value before the counter is read: with none, size() - 1 wraps round and
    // the index is out of range.
    std::vector<std::int64_t> readings; // successive counter values; the last one repeats
    std::size_t next = 0;
    std::vector<std::uint64_t> masksSet;

    // The calls capture this, so the fake must outlive them, and a field changed afterwards still
    // takes effect.
    CounterTestCalls Calls() {
        return {[this](std::int64_t* f) {
                    *f = 1000;
                    return hasFrequency;
                },
                [this](std::int64_t* c) {
                    *c = readings[std::min(next++, readings.size() - 1)];
                    return true;
                },
                [this] { return processors; },
                [this](std::uint64_t* m) {
                    *m = processMask;
                    return maskReadable;
                },
                [this](std::uint64_t m) {
                    // Restoring the mask passes through here too, so the last recorded value shows
                    // what was put back.
                    masksSet.push_back(m);
                    return true;
                },
                [] {}};
    }
};

TEST(ZWData, CounterTestWithoutFrequencyFails) {
    FakeCounter fake;
    fake.hasFrequency = false;
    fake.readings = {1};
    EXPECT_FALSE(ZWData::RunCounterTest(fake.Calls()));
    EXPECT_TRUE(fake.masksSet.empty());
}

TEST(ZWData, CounterTestOnOneProcessorChangesNoAffinity) {
    FakeCounter fake;
    fake.processors = 1;
    fake.readings = {1};
    EXPECT_TRUE(ZWData::RunCounterTest(fake.Calls()));
    EXPECT_TRUE(fake.masksSet.empty());
}

TEST(ZWData, CounterSharedByProcessorsChangesNoAffinity) {
    FakeCounter fake;
    fake.readings = {1};
    CounterTestCalls calls = fake.Calls();
    calls.sharedByProcessors = true;
    EXPECT_TRUE(ZWData::RunCounterTest(calls));
    EXPECT_TRUE(fake.masksSet.empty());
    // The calls made earlier read this field through the fake, so the second run sees it: a shared
    // counter still needs a frequency.
    fake.hasFrequency = false;
    EXPECT_FALSE(ZWData::RunCounterTest(calls));
}

TEST(ZWData, CounterTestVisitsEachProcessorUpAndDownThenRestores) {
    FakeCounter fake;
    // Bits 0, 1 and 3 are set, so the masks go 1, 2, 8 and back 8, 2, 1. Processor 2 is left out,
    // and the last mask is the whole 0b1011.
    fake.processMask = 0b1011;
    fake.readings = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_TRUE(ZWData::RunCounterTest(fake.Calls()));
    EXPECT_EQ(fake.masksSet, (std::vector<std::uint64_t>{1, 2, 8, 8, 2, 1, 0b1011}));
}

TEST(ZWData, CounterGoingBackFailsAndStillRestores) {
    FakeCounter fake;
    // The drop from 11 to 5 is met under the second mask, so 4 and 8 are never tried, yet 0xF is
    // still put back.
    fake.readings = {10, 11, 5, 12};
    EXPECT_FALSE(ZWData::RunCounterTest(fake.Calls()));
    EXPECT_EQ(fake.masksSet, (std::vector<std::uint64_t>{1, 2, 0xF}));
}

TEST(ZWData, UnreadableMaskIsTakenAsTheFirstTwoProcessors) {
    FakeCounter fake;
    fake.maskReadable = false;
    fake.readings = {1, 2, 3, 4, 5};
    EXPECT_TRUE(ZWData::RunCounterTest(fake.Calls()));
    // The fake writes 0xF even when it reports failure. The final 3 shows that this value is
    // ignored and that the assumed pair, 1 | 2, is what gets restored.
    EXPECT_EQ(fake.masksSet, (std::vector<std::uint64_t>{1, 2, 2, 1, 3}));
}

} // namespace
