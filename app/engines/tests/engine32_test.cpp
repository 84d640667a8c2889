/*
 * Checks Engine32 inside one process, with the test's own thread taking the place of the engine
 * thread and hand-built little-endian byte records taking the place of the answers an engine
 * gives. Commands leave the engine as thread messages, which TakePostedCodes removes from the
 * queue and turns into command codes. Replies come in by calling TakeReply with a code and a
 * record, and the tests then look at the engine's fields or at what its callbacks were handed.
 * Removing the messages is part of reading them, so each check of posted codes covers just what
 * was sent since the previous one. The slot table, the runner behind GetRanklet32 and the engine
 * callback's handle ids are reached through global functions, so tests that register something
 * there also take it back.
 */
#include "app/engines/engine32.h"

#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/engineabi.h"
#include "app/engines/engineslottable.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/ranklet32.h"
#include "app/engines/runneroptions.h"
#include "app/engines/tests/scratchengines.h"
#include "common/testing/generouswait.h"
#include "platform/system/messagequeue.h"
#include "platform/system/process.h"
#include "platform/system/sharedmemory.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using byteorder::GetLE32;
using byteorder::PutLE32;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every record starts with a word holding its own length in bytes, which TakeReply compares with
// the bytes it really gets. The size has to be at least 4 for that word to fit; the rest stays
// zero.
Bytes Record(std::size_t size) {
    Bytes record(size, 0);
    PutLE32(record.data(), static_cast<std::uint32_t>(size));
    return record;
}

// The value takes the four bytes from offset on, so offset + 4 may not exceed size, and an offset
// below 4 would damage the size word. WordRecord(40, 36, 4711) fills exactly the last four bytes.
Bytes WordRecord(std::size_t size, std::size_t offset, std::uint32_t value) {
    Bytes record = Record(size);
    PutLE32(record.data() + offset, value);
    return record;
}

// The text starts behind a head of 24 bytes and ends with a zero that Record has already put
// there: "hello" gives 24 + 5 + 1 = 30 bytes.
Bytes TextRecord(const std::string& text) {
    Bytes record = Record(24 + text.size() + 1);
    std::copy(text.begin(), text.end(), record.begin() + 24);
    return record;
}

// The thread messages posted to the calling thread since the last call: the command codes.
std::vector<int> TakePostedCodes() {
    std::vector<int> codes;
    plat::MSG message;
    // Messages for a window are taken off the queue too but leave no code. Subtracting the message
    // base lets the tests compare with plain command numbers such as 258.
    while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
        if (!message.hwnd)
            codes.push_back(static_cast<int>(message.message - Ranklet32::kMessageBase));
    return codes;
}

// Engines of a file in a folder of their own, with their own engine-number counter and the
// user's messages recorded.
class Engine32Test : public ::testing::Test {
protected:
    // The counter name has to be set before the first engine is made, because each engine draws
    // its number from that counter. The queue is emptied last, so that messages left by an earlier
    // test are not counted in this one.
    void SetUp() override {
        file = scratch.root / "engine.eng";
        std::ofstream(file) << "plug-in";
        counterName = "/ardenix-test-engineid-" + std::to_string(getpid());
        EngineIdCounter::SetName(counterName);
        previousUi = plat::SetUiService(&ui);
        TakePostedCodes();
    }
    // The manager goes first, while the test's counter and message service are still in place, and
    // the queue is emptied after it so that nothing posted while its engines end reaches the next
    // test. The previous service has to be back before the ui member is destroyed. The shared
    // memory is removed by name, which would otherwise outlive the process.
    void TearDown() override {
        scratch.manager.reset();
        TakePostedCodes();
        plat::SetUiService(previousUi);
        EngineIdCounter::SetName(EngineIdCounter::kDefaultName);
        plat::SharedMemory::Remove(counterName);
    }
    // The window is just a number, chosen to be recognisable in the slot record, and no window
    // stands behind it. The mode of -1 keeps the hash size as requested, so tests can rely on 2048
    // whatever the machine's memory.
    std::unique_ptr<Engine32> Make(const fs::path& path, const fs::path& description = {},
                                   std::int32_t hashKB = 2048) {
        return std::make_unique<Engine32>(reinterpret_cast<plat::HWND>(0x1234),
                                          SString(path.c_str()), SString(description.c_str()),
                                          hashKB, -1);
    }
    std::unique_ptr<Engine32> Make() { return Make(file); }
    // An engine whose commands come back to this thread, as if this were the engine thread.
    std::unique_ptr<Engine32> MakeListening() {
        auto engine = Make();
        // With a thread id of 0 the engine posts nothing. This thread's id makes the commands land
        // in the queue that TakePostedCodes reads.
        engine->threadId = plat::GetCurrentThreadId();
        return engine;
    }

    enginetest::ScratchEngineFolders scratch{"engine32"};
    fs::path file;
    std::string counterName;
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    // The service that was installed before the test, kept so that TearDown can put it back.
    plat::UiService* previousUi = nullptr;
};

// A whole expected image is built and compared at once, so a stray byte in a gap between the
// fields fails as well. The 544 bytes are a head of 40, a path field of 500 and the callback word
// at 540.
TEST_F(Engine32Test, SlotRecordHoldsItsFieldsByteForByte) {
    const auto engine = Make();
    ASSERT_EQ(engine->state, kEngineLoaded);
    const std::uint8_t* slot = engine->SlotRecord();
    ASSERT_NE(slot, nullptr);
    Bytes expected(EngineSlot::kRecordBytes, 0);
    PutLE32(expected.data(), 544);
    PutLE32(expected.data() + 8, static_cast<std::uint32_t>(engine->engineId));
    PutLE32(expected.data() + 12, 0x1234);
    PutLE32(expected.data() + 16, plat::GetCurrentThreadId());
    PutLE32(expected.data() + 20, 2048);
    PutLE32(expected.data() + 32, 1);
    const std::string path = file.string();
    std::copy(path.begin(), path.end(), expected.begin() + 40);
    // The handle id can't be known beforehand, so it is copied from the slot to let the full
    // comparison pass. The checks around it test it on its own: it is not 0, and looking it up
    // gives the engine callback.
    PutLE32(expected.data() + 540, GetLE32(slot + 540));
    EXPECT_NE(GetLE32(slot + 540), 0u) << "the engine callback's handle id";
    EXPECT_EQ(Bytes(slot, slot + EngineSlot::kRecordBytes), expected);
    EXPECT_EQ(ArdenixEngineHandleLookup(GetLE32(slot + 540)),
              reinterpret_cast<void*>(&ArdenixEngineSlotCallback));
}

// One path length and parameter with the expected outcome. When written is false the test ends
// early, so parameterIn has no effect there.
struct SlotPathCase {
    const char* name;
    std::size_t pathLength;
    const char* parameter;
    bool written;     // the record is written at all
    bool parameterIn; // the parameter text follows the path
};

// Needs no engine or fixture, because EngineSlot::Write and Read work on plain bytes.
class SlotPathTest : public ::testing::TestWithParam<SlotPathCase> {};

TEST_P(SlotPathTest, ParameterFollowsThePathOnlyWhenItFits) {
    const SlotPathCase& c = GetParam();
    EngineSlot::Fields fields;
    // The leading slash counts towards the length, hence one letter fewer.
    fields.path = "/" + std::string(c.pathLength - 1, 'p');
    fields.parameter = c.parameter;
    // The fill differs from zero, so a refused write that had already cleared or begun the record
    // would show.
    Bytes record(EngineSlot::kRecordBytes, 0xAA);
    ASSERT_EQ(EngineSlot::Write(record.data(), fields), c.written);
    if (!c.written) {
        EXPECT_EQ(record, Bytes(EngineSlot::kRecordBytes, 0xAA)) << "nothing is written";
        return;
    }
    const std::string field(record.begin() + 40, record.begin() + 540);
    EXPECT_EQ(field.substr(0, c.pathLength), fields.path);
    EXPECT_EQ(field[c.pathLength], '\0');
    // The field is copied with its inner zeros, so c_str() can be stepped past the path and its
    // zero to whatever follows. For the longest path, 498, this is the last byte of the field,
    // which has to be zero.
    const std::string behind = field.c_str() + c.pathLength + 1;
    EXPECT_EQ(behind, c.parameterIn ? "Parameter=" + fields.parameter : "");
    // Reading the record back has to agree with what was written, including a parameter that was
    // left out for want of room: it comes back empty, not cut.
    EngineSlot::Fields back;
    ASSERT_TRUE(EngineSlot::Read(record.data(), back));
    EXPECT_EQ(back.path, fields.path);
    EXPECT_EQ(back.parameter, c.parameterIn ? fields.parameter : "");
}

// The cases sit on both sides of each limit. A path of 483 with its zero, "Parameter=" and "abc"
// comes to 483 + 1 + 10 + 3 = 497 and fits; with 484 it is 498 and the parameter is dropped while
// the path stays. A path alone may have 498 characters, and 499 refuses the whole record.
INSTANTIATE_TEST_SUITE_P(
    Paths, SlotPathTest,
    ::testing::Values(SlotPathCase{"ShortPathWithParameter", 20, "-t 4", true, true},
                      SlotPathCase{"NoParameter", 20, "", true, false},
                      SlotPathCase{"ParameterJustFits", 483, "abc", true, true},
                      SlotPathCase{"ParameterOneTooLong", 484, "abc", true, false},
                      SlotPathCase{"LongestPath", 498, "abc", true, false},
                      SlotPathCase{"PathTooLongIsRefused", 499, "", false, false}),
    [](const ::testing::TestParamInfo<SlotPathCase>& info) { return info.param.name; });

// A slot record read back: another size word, or a path without its zero in its 500 bytes, is
// refused; a parameter that runs to the end of the path field without its zero is left out.
TEST(EngineSlotRecord, ADamagedRecordOrParameterIsNotRead) {
    EngineSlot::Fields fields;
    fields.path = "/engines/a.eng";
    fields.engineId = 7;
    Bytes record(EngineSlot::kRecordBytes, 0);
    ASSERT_TRUE(EngineSlot::Write(record.data(), fields));
    EngineSlot::Fields back;
    ASSERT_TRUE(EngineSlot::Read(record.data(), back));
    EXPECT_EQ(back.engineId, 7u);

    Bytes otherSize = record;
    // One less than the true 544: the size word has to match exactly, not merely be small enough.
    PutLE32(otherSize.data(), 543);
    EXPECT_FALSE(EngineSlot::Read(otherSize.data(), back));

    Bytes unending = record;
    // Covers all 500 bytes of the path field, 40 to 539, so that no zero is left to end the path.
    std::fill(unending.begin() + 40, unending.begin() + 540, 'p');
    EXPECT_FALSE(EngineSlot::Read(unending.data(), back));

    // "/e", its zero, and "Parameter=" with letters up to byte 539; the callback word is 0.
    Bytes runOn = record;
    // The fill also supplies byte 41, which is why the path reads back as "/q". The parameter's
    // letters begin at 53, behind the ten of the prefix, and run to byte 539 without a zero.
    std::fill(runOn.begin() + 40, runOn.begin() + 540, 'q');
    runOn[40] = '/';
    runOn[42] = '\0';
    const std::string prefix = "Parameter=";
    std::copy(prefix.begin(), prefix.end(), runOn.begin() + 43);
    // A zero directly behind the field would end the text for a reader that runs on past byte 539.
    // The empty parameter therefore shows that the search for the zero stops at the end of the
    // field.
    PutLE32(runOn.data() + 540, 0);
    ASSERT_TRUE(EngineSlot::Read(runOn.data(), back));
    EXPECT_EQ(back.path, "/q");
    EXPECT_EQ(back.parameter, "");
}

// A slot's uses go up and down by one and never below zero.
TEST(EngineSlotRecord, UsesNeverGoBelowZero) {
    // Acquire itself counts as the first use, so one AddUse makes two. The table is shared by the
    // whole process, and the test ends with the slot back at 0 so that later tests can have it.
    EngineSlotTable& table = EngineSlotTable::Get();
    const int index = table.Acquire();
    ASSERT_GE(index, 0);
    table.AddUse(index);
    EXPECT_EQ(table.Uses(index), 2u);
    table.DropUse(index);
    EXPECT_EQ(table.Uses(index), 1u);
    table.DropUse(index);
    EXPECT_EQ(table.Uses(index), 0u);
    // The count is unsigned: taking one from 0 without a check would wrap round to a huge number
    // and keep the slot occupied.
    table.DropUse(index);
    EXPECT_EQ(table.Uses(index), 0u);
}

TEST_F(Engine32Test, PathTooLongForTheSlotIsRefusedNotCut) {
    // Two nested folders of 200 characters are used because file systems commonly limit a single
    // name to 255 bytes. With the file name of 194 the path passes 498 wherever the scratch folder
    // lies.
    const fs::path folder = scratch.root / std::string(200, 'a') / std::string(200, 'b');
    fs::create_directories(folder);
    const fs::path longFile = folder / (std::string(190, 'c') + ".eng");
    std::ofstream(longFile) << "plug-in";
    ASSERT_GT(longFile.string().size(), 498u);
    const auto engine = Make(longFile);
    // The file does exist, so the state comes from the length alone. A cut path could name some
    // other file, and without a slot there is no record to look at.
    EXPECT_EQ(engine->state, kEngineFileMissing);
    EXPECT_EQ(engine->SlotRecord(), nullptr);
}

// The text of a description file, with the flag word at offset 28 and the text behind the path
// that it should lead to.
struct PriorityCase {
    const char* name;
    const char* description;
    std::uint32_t flags;
    const char* parameter;
};

class SlotPriorityTest : public Engine32Test, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(SlotPriorityTest, DescriptionSetsPriorityAndParameter) {
    const fs::path description = scratch.root / "engine.uci";
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the engine reads it.
    std::ofstream(description) << GetParam().description;
    const auto engine = Make(file, description);
    ASSERT_TRUE(engine->IsUci());
    const std::uint8_t* slot = engine->SlotRecord();
    EXPECT_EQ(GetLE32(slot + 28), GetParam().flags);
    // Steps over the path and its zero. With no parameter the zero-filled rest of the field makes
    // this an empty string.
    const char* behind = reinterpret_cast<const char*>(slot + 40) + file.string().size() + 1;
    EXPECT_EQ(std::string(behind), GetParam().parameter);
}

// "Below normal" sets a flag, while "High" leaves the word at 0, the same as a description that
// names no priority.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, SlotPriorityTest,
    ::testing::Values(
        PriorityCase{"BelowNormal", "[ENGINE]\nPriority=Below normal\n", 0x20000u, ""},
        PriorityCase{"High", "[ENGINE]\nPriority=High\n", 0u, ""},
        PriorityCase{"ParameterText", "[ENGINE]\nParameter=-hash 64\n", 0u, "Parameter=-hash 64"}),
    [](const ::testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

TEST_F(Engine32Test, EngineNumbersComeFromTheSharedCounter) {
    const auto first = Make();
    const auto second = Make();
    // Numbers grow by 1 to 16 at a time, so the test checks a range and not a fixed step.
    const int step = second->engineId - first->engineId;
    EXPECT_GE(step, 1);
    EXPECT_LE(step, 16);
    plat::SharedMemory view;
    // The shared memory holds a lock word at 0 and, at 4, the number drawn last, not the next one
    // to give out. A lock word left set would make the next draw wait.
    ASSERT_TRUE(view.Open(counterName, EngineIdCounter::kBytes));
    ASSERT_TRUE(view.Map());
    EXPECT_EQ(GetLE32(view.Data()), 0u) << "the lock word is free";
    EXPECT_EQ(GetLE32(view.Data() + 4), static_cast<std::uint32_t>(second->engineId));
}

// Both children are started before either is read, so that their draws can overlap. Each is asked
// for 300 numbers and the set merges equal lines, so a repeated or a lost number both leave fewer
// than 600.
TEST_F(Engine32Test, TwoProcessesAtOnceNeverGetTheSameNumber) {
    plat::ChildProcess one;
    plat::ChildProcess two;
    ASSERT_TRUE(one.Start(ARDENIX_ENGINE_ID_TAKER, {counterName, "300"}));
    ASSERT_TRUE(two.Start(ARDENIX_ENGINE_ID_TAKER, {counterName, "300"}));
    std::set<std::string> numbers;
    for (plat::ChildProcess* child : {&one, &two}) {
        std::string line;
        while (child->ReadLine(line, ardenix_testing::kGenerousWaitMs))
            numbers.insert(line);
        EXPECT_EQ(child->End(), 0);
    }
    EXPECT_EQ(numbers.size(), 600u);
}

// The loop needs both conditions. Slots may already have been handed out by earlier tests and be
// free again, so the table's figure alone doesn't show that all are in use now; holding kSlots
// living engines does.
TEST_F(Engine32Test, TheThirtyThirdEngineGetsNoSlotAndAFreedSlotIsReused) {
    std::vector<std::unique_ptr<Engine32>> engines;
    while (EngineSlotTable::Get().HandedOut() < EngineSlotTable::kSlots ||
           engines.size() < static_cast<std::size_t>(EngineSlotTable::kSlots)) {
        engines.push_back(Make());
        ASSERT_EQ(engines.back()->state, kEngineLoaded);
    }
    const auto refused = Make();
    EXPECT_EQ(refused->state, kEngineNoSlot);
    // Kept just to compare addresses; it is not read after the engine is gone. Slot 5 is then the
    // only free one, so the next engine has to get the same record.
    const std::uint8_t* freed = engines[5]->SlotRecord();
    engines[5].reset();
    const auto again = Make();
    EXPECT_EQ(again->state, kEngineLoaded);
    EXPECT_EQ(again->SlotRecord(), freed);
}

// A request of 1 << 30 KB is one tebibyte. The maximum for mode 0 isn't fixed here, so the test
// asks only for a result below the request and of at least 1024 KB, with the pending size in step
// with it.
TEST_F(Engine32Test, HashAboveTheDefaultMaximumIsCutUnlessTheModeKeepsIt) {
    const auto kept = Make(file, {}, 1 << 30);
    EXPECT_EQ(kept->hashKB, 1 << 30) << "a negative mode keeps the request";
    const auto cut =
        std::make_unique<Engine32>(nullptr, SString(file.c_str()), SString(), 1 << 30, 0);
    EXPECT_LT(cut->hashKB, 1 << 30);
    EXPECT_GE(cut->hashKB, 1024);
    EXPECT_EQ(cut->pendingHashKB, static_cast<std::uint32_t>(cut->hashKB));
}

// What one reply does to the engine.
struct ReplyCase {
    const char* name;
    int code;
    // A function and not a finished record, so the bytes are built when the test runs and not when
    // the table is registered.
    std::function<Bytes()> record;
    std::function<void(Engine32&)> check;
};

// GoogleTest prints a parameter through this operator. Without it the case would appear as a dump
// of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ReplyCase& c) {
    return out << c.name;
}

class ReplyTableTest : public Engine32Test, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTableTest, ReplyChangesTheEngine) {
    const auto engine = Make();
    // Both fields start with values that differ from a new engine's, so a case can tell "left
    // alone" from "set to zero", and the hash reply has a busy mark to clear.
    engine->variantWord = 0x77;
    engine->busy = true;
    engine->TakeReply(GetParam().code, GetParam().record());
    GetParam().check(*engine);
}

// Flags lie at 36, the rating at 40 and the hash size at 44. The variant word is split in two: its
// low half at 112 and its high half at 116.
Bytes StatusRecord(std::uint32_t flags, std::uint32_t elo, std::uint32_t hash) {
    Bytes record = Record(120);
    PutLE32(record.data() + 36, flags);
    PutLE32(record.data() + 40, elo);
    PutLE32(record.data() + 44, hash);
    PutLE32(record.data() + 112, 0x11);
    PutLE32(record.data() + 116, 0x5);
    return record;
}

// The count at 56 tells how many words follow from 60 on. The record's 72 bytes have room for
// three: 60 + 3 * 4 = 72. The handles 71 and 72 are plain numbers that are merely stored.
Bytes LogoRecord(std::uint32_t count) {
    Bytes record = Record(72);
    PutLE32(record.data() + 56, count);
    PutLE32(record.data() + 60, 71);
    PutLE32(record.data() + 64, 72);
    return record;
}

// Each case sends one reply to a new engine. Short or inconsistent records have to leave the
// engine as it was: a thread record of 36 bytes ends just where the id would begin, so the thread
// id stays 0, and a logo count of 40 is refused because the record can't hold that many.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReplyTableTest,
    ::testing::Values(ReplyCase{"ThreadId", 304, [] { return WordRecord(40, 36, 4711); },
                                [](Engine32& e) { EXPECT_EQ(e.threadId, 4711u); }},
                      ReplyCase{"ThreadRecordTooShort", 304, [] { return Record(36); },
                                [](Engine32& e) { EXPECT_EQ(e.threadId, 0u); }},
                      ReplyCase{"Names", 311, [] { return TextRecord("Alpha 2"); },
                                [](Engine32& e) {
                                    EXPECT_EQ(e.name, SString("Alpha 2"));
                                    EXPECT_EQ(e.shortName, SString("Alpha 2"));
                                }},
                      ReplyCase{"Author", 312, [] { return TextRecord("A. Author"); },
                                [](Engine32& e) { EXPECT_EQ(e.author, SString("A. Author")); }},
                      ReplyCase{"StatusWithoutVariantFlag", 316,
                                [] { return StatusRecord(5, 2650, 65536 + 100); },
                                [](Engine32& e) {
                                    // The engine adds a bit of its own to the flags it was sent:
                                    // 0x05 with 0x10 is 0x15.
                                    EXPECT_EQ(e.infoFlags, 0x15u);
                                    EXPECT_EQ(e.GetElo(), 2650);
                                    // The size reported, 65536 + 100, is trimmed downwards and not
                                    // stored as it came.
                                    EXPECT_EQ(e.hashKB, 65536);
                                    EXPECT_EQ(e.hashMode, 0);
                                    EXPECT_EQ(e.variantWord, 0x77u) << "left as it was";
                                }},
                      ReplyCase{"StatusWithVariantFlag", 316,
                                [] { return StatusRecord(0x40100000u, 2400, 1024); },
                                [](Engine32& e) {
                                    // The halves 0x11 and 0x5 are joined with the second one on
                                    // top. The 4 within 0x5 is the same bit that EnableChess960
                                    // sets.
                                    EXPECT_EQ(e.variantWord, 0x0000000500000011ull);
                                    EXPECT_TRUE(e.SupportsFeature(kVariantClassical));
                                    EXPECT_TRUE(e.SupportsFeature(kVariantChess960));
                                    EXPECT_FALSE(e.SupportsFeature(kVariantGiveaway));
                                }},
                      ReplyCase{"LogoCountThree", 317, [] { return LogoRecord(3); },
                                [](Engine32& e) {
                                    EXPECT_EQ(e.smallLogoHandle, 71u);
                                    EXPECT_EQ(e.largeLogoHandle, 72u);
                                }},
                      ReplyCase{"LogoCountOne", 317, [] { return LogoRecord(1); },
                                [](Engine32& e) {
                                    EXPECT_EQ(e.smallLogoHandle, 0u);
                                    EXPECT_EQ(e.largeLogoHandle, 0u);
                                }},
                      ReplyCase{"LogoCountBeyondTheRecord", 317, [] { return LogoRecord(40); },
                                [](Engine32& e) { EXPECT_EQ(e.smallLogoHandle, 0u); }},
                      ReplyCase{"InfoText", 325, [] { return TextRecord("about"); },
                                [](Engine32& e) { EXPECT_EQ(e.infoText, SString("about")); }},
                      ReplyCase{"Country", 338, [] { return TextRecord("NOR"); },
                                [](Engine32& e) { EXPECT_EQ(e.GetCountry(), SString("NOR")); }},
                      ReplyCase{"Options", 339,
                                [] {
                                    RunnerOptions options;
                                    options.entries.push_back({0, 2, "Threads", 1, 2, 1, 8});
                                    return options.ToFlat();
                                },
                                [](Engine32& e) {
                                    ASSERT_TRUE(e.HasOptions());
                                    EXPECT_EQ(e.Options()->entries[0].name, "Threads");
                                    // The thread count is limited by what GetMaxThreads allows, so
                                    // on a machine that allows one the 2 from the option reads as
                                    // 1.
                                    EXPECT_EQ(e.GetThreads(), std::min(2, e.GetMaxThreads()));
                                }},
                      ReplyCase{"ReadyWithoutError", 348, [] { return WordRecord(28, 24, 0); },
                                [](Engine32& e) {
                                    EXPECT_TRUE(e.ready);
                                    EXPECT_EQ(e.state, kEngineLoaded);
                                }},
                      ReplyCase{"ReadyWithError", 348, [] { return WordRecord(28, 24, 2); },
                                [](Engine32& e) {
                                    // Ready means that the engine has finished starting, with or
                                    // without success. Whether it can be used is told by the state
                                    // and the error code.
                                    EXPECT_TRUE(e.ready);
                                    EXPECT_EQ(e.state, kEngineLoadFailed);
                                    EXPECT_EQ(e.errorCode, 2);
                                }},
                      ReplyCase{"HashResized", 350, [] { return WordRecord(48, 44, 5000); },
                                [](Engine32& e) {
                                    // The reply ends the wait begun by a resize, and its size is
                                    // trimmed downwards: 5000 becomes 4096.
                                    EXPECT_FALSE(e.busy);
                                    EXPECT_EQ(e.hashKB, 4096);
                                }},
                      ReplyCase{"SizeWordDisagrees", 311,
                                [] {
                                    Bytes record = TextRecord("Wrong");
                                    // The record is really 30 bytes long, so a size word of 4000
                                    // would send a reader far past its end. The reply is dropped
                                    // and the name stays empty.
                                    PutLE32(record.data(), 4000);
                                    return record;
                                },
                                [](Engine32& e) { EXPECT_EQ(e.name, SString()); }},
                      ReplyCase{"UnknownCode", 320, [] { return TextRecord("x"); },
                                [](Engine32& e) { EXPECT_EQ(e.name, SString()); }}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

// Records what a callback or the text listener is handed.
class CallbackLog : public LinkHdl, public ChessEngine64::EngineTextListener {
public:
    // A null reply is logged as 0, which no real record has as its size, so a call without a
    // record can be told from one with it. Otherwise the pointer has to be a RunnerReply.
    long Take(void* reply) {
        if (reply)
            sizes.push_back(static_cast<RunnerReply*>(reply)->recordData.size());
        else
            sizes.push_back(0);
        return 1;
    }
    void EngineText(const SString& text) override { texts.push_back(text.GetStr()); }
    // Goes into the same list as the texts, so that the order of clearing and writing can be
    // checked.
    void EngineTextCleared() override { texts.push_back("(cleared)"); }
    // The cast turns the member function into one of the base class, which works as long as the
    // link is called on this very object. The log therefore has to live as long as replies can
    // arrive.
    Link Records() { return Link(this, static_cast<Link::Function>(&CallbackLog::Take)); }
    std::vector<std::size_t> sizes;
    std::vector<std::string> texts;
};

// The callback is a pointer to member, so one test body can set whichever link belongs to the
// code. The two sizes differ where an older record is converted before it is handed on.
struct SearchReplyCase {
    const char* name;
    int code;
    Link Engine::*callback;
    std::size_t sourceBytes;
    std::size_t handedBytes;
};

class SearchReplyTest : public Engine32Test,
                        public ::testing::WithParamInterface<SearchReplyCase> {};

TEST_P(SearchReplyTest, ReachesItsCallbackInTheNewerLayout) {
    const SearchReplyCase& c = GetParam();
    const auto engine = Make();
    CallbackLog log;
    // Without a callback the reply is dropped and not kept for later: after the second reply the
    // log holds one entry, not two.
    engine->TakeReply(c.code, WordRecord(c.sourceBytes, 8, 99));
    EXPECT_TRUE(log.sizes.empty()) << "nothing without a callback";
    (*engine).*c.callback = log.Records();
    engine->TakeReply(c.code, WordRecord(c.sourceBytes, 8, 99));
    EXPECT_EQ(log.sizes, std::vector<std::size_t>{c.handedBytes});
}

// Codes 329 to 334 bring the older records. Those of 331 to 334 each grow by 8 bytes and the
// search state from 200 to 10120, while the older start record keeps its 20. From 340 on the
// records are passed through at their own size.
INSTANTIATE_TEST_SUITE_P(
    Codes, SearchReplyTest,
    ::testing::Values(SearchReplyCase{"OlderSearchState", 329, &Engine::onSearchState, 200, 10120},
                      SearchReplyCase{"OlderSearchStarted", 330, &Engine::onSearchStarted, 20, 20},
                      SearchReplyCase{"OlderCurrentMove", 331, &Engine::onCurrentMove, 20, 28},
                      SearchReplyCase{"OlderDepth", 332, &Engine::onDepth, 16, 24},
                      SearchReplyCase{"OlderNodeCount", 333, &Engine::onNodeCount, 24, 32},
                      SearchReplyCase{"OlderSearchValue", 334, &Engine::onSearchValue, 20, 28},
                      SearchReplyCase{"SearchState", 340, &Engine::onSearchState, 10120, 10120},
                      SearchReplyCase{"SearchStarted", 341, &Engine::onSearchStarted, 10120, 10120},
                      SearchReplyCase{"CurrentMove", 342, &Engine::onCurrentMove, 28, 28},
                      SearchReplyCase{"NodeCount", 343, &Engine::onNodeCount, 32, 32},
                      SearchReplyCase{"Depth", 344, &Engine::onDepth, 24, 24},
                      SearchReplyCase{"SearchValue", 345, &Engine::onSearchValue, 28, 28},
                      SearchReplyCase{"SearchFinished", 347, &Engine::onSearchFinished, 24, 24}),
    [](const ::testing::TestParamInfo<SearchReplyCase>& info) { return info.param.name; });

// The destination comes first in Func23. The word at 8 stays in place and those at 12 and 16 move
// to 20 and 24, which makes 20 bytes into 28.
TEST(OlderRecords, ConvertersMoveTheFieldsBehindTheNewerHead) {
    Bytes older = Record(20);
    PutLE32(older.data() + 8, 77);
    PutLE32(older.data() + 12, 0x00050003);
    PutLE32(older.data() + 16, 0x04030201);
    // Filled with 0xFF to show that the converter writes the size word itself and clears the gap
    // from 12 to 19.
    Bytes newer(28, 0xFF);
    ASSERT_TRUE(Ranklet32::Func23(newer, older));
    Bytes expected = Record(28);
    PutLE32(expected.data() + 8, 77);
    PutLE32(expected.data() + 20, 0x00050003);
    PutLE32(expected.data() + 24, 0x04030201);
    EXPECT_EQ(newer, expected);

    // The destination has to have exactly the newer size; one byte less is refused.
    Bytes wrongSize(27, 0);
    EXPECT_FALSE(Ranklet32::Func23(wrongSize, older));
    PutLE32(older.data(), 400);
    EXPECT_FALSE(Ranklet32::Func23(newer, older)) << "size word beyond the record";
}

// Texts are headed by the engine's name, or by the file name without its ending until a name is
// known. Code 337 clears the list.
TEST_F(Engine32Test, MessagesAndExceptionsReachTheUser) {
    const auto engine = Make();
    CallbackLog messages;
    CallbackLog errors;
    engine->onMessage = &messages;
    engine->onError = errors.Records();
    engine->TakeReply(336, TextRecord("hello"));
    engine->TakeReply(337, Record(8));
    engine->SetNames(SString("Alpha 2"));
    engine->TakeReply(336, TextRecord("again"));
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"engine: hello", "(cleared)", "Alpha 2: again"}));

    // The exception number is the last word of the record. The error callback is called with a
    // null pointer, logged as 0, and the user gets a message box as well.
    engine->TakeReply(349, WordRecord(52, 48, 5));
    EXPECT_EQ(errors.sizes, std::vector<std::size_t>{0});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Alpha 2 caused an exception (5).");
}

// Each question returns at once with what is known and posts a request for what isn't. The rating
// is asked for twice and posts 268 twice, since an open request is not remembered. The flags post
// 268 too, as both arrive in the status reply.
TEST_F(Engine32Test, QueriesNeverWaitAndAskForWhatIsMissing) {
    const auto engine = MakeListening();
    EXPECT_EQ(engine->GetElo(), Engine32::kDefaultElo);
    EXPECT_EQ(engine->GetElo(), Engine32::kDefaultElo);
    EXPECT_EQ(engine->GetName(), SString());
    EXPECT_EQ(engine->GetAuthor(), SString());
    EXPECT_EQ(engine->GetInfoText(), SString());
    EXPECT_EQ(engine->GetCountry(), SString());
    EXPECT_EQ(engine->GetInfoFlags(), 0u);
    EXPECT_EQ(TakePostedCodes(), (std::vector<int>{268, 268, 263, 264, 277, 290, 268}));

    // Flags other than 0 count as known and post nothing. Setting them to 0 makes them unknown
    // again, so of the two readings just the second one posts.
    engine->SetInfoFlags(5);
    EXPECT_EQ(engine->GetInfoFlags(), 0x15u);
    engine->SetInfoFlags(0);
    EXPECT_EQ(engine->GetInfoFlags(), 0u);
    EXPECT_EQ(TakePostedCodes(), std::vector<int>{268}) << "0 is asked for again";

    engine->SetNames(SString("Stockfish 16"));
    EXPECT_EQ(engine->GetCountry(), SString("NOR")) << "from the built-in table";
    engine->SetElo(3000);
    EXPECT_EQ(engine->GetElo(), 3000);
}

// Stop and Abort share code 258. Seven calls give six codes, because a resize to the size and mode
// already in use posts nothing.
TEST_F(Engine32Test, CommandsArePostedWithTheEngineNumber) {
    const auto engine = MakeListening();
    engine->Stop();
    engine->Abort();
    engine->ExcludeBestMove();
    engine->PonderHit();
    engine->ClearHash();
    engine->SetGameResult(6);
    engine->ResizeHash(engine->hashKB, engine->hashMode);
    EXPECT_EQ(TakePostedCodes(), (std::vector<int>{258, 258, 262, 265, 270, 276}));

    engine->ResizeHash(8192, 0);
    EXPECT_TRUE(engine->busy);
    EXPECT_EQ(TakePostedCodes(), std::vector<int>{302});
    // No engine answers here, so the wait runs out and reports false. Only the reply given by hand
    // below clears the busy mark.
    EXPECT_FALSE(engine->WaitWhileBusy(20));
    engine->TakeReply(350, WordRecord(48, 44, 8192 + 5));
    EXPECT_TRUE(engine->WaitWhileBusy(20));
    EXPECT_EQ(engine->hashKB, 8192);

    // The state changes as soon as the command is posted, without waiting for an answer.
    engine->Quit();
    EXPECT_EQ(TakePostedCodes(), std::vector<int>{257});
    EXPECT_EQ(engine->state, kEngineEnded);
}

// Before the engine's thread is known a hash change is only noted: nothing is posted and no
// caller waits for an answer that cannot come.
TEST_F(Engine32Test, AHashChangeBeforeTheEngineThreadIsKnownLeavesTheEngineIdle) {
    const auto engine = Make();
    ASSERT_EQ(engine->threadId, 0u);
    engine->ResizeHash(8192, 0);
    EXPECT_FALSE(engine->busy);
    // Returns true even with no time to wait, because the engine was never marked busy.
    EXPECT_TRUE(engine->WaitWhileBusy(0));
    EXPECT_TRUE(TakePostedCodes().empty());
}

// A search is written into a record owned by the engine thread, and the status reply names that
// record by its id at offset 28. The id has to be known both as a handle and as a search record of
// the runner; the test adds these one after the other.
TEST_F(Engine32Test, SendSearchBeforeTheStatusReplySendsNothing) {
    const auto engine = MakeListening();
    Bytes request(Engine32::kSearchRecordBytes, 0x5A);
    engine->SendSearch(request);
    EXPECT_TRUE(TakePostedCodes().empty());

    // A status reply naming an id that is no engine thread's search record gives none.
    Bytes foreign(Engine32::kSearchRecordBytes, 0);
    // Known as a handle but not yet as a search record, so the first status reply must not make
    // the engine write into this memory.
    const std::uint32_t foreignId = ArdenixEngineHandleRegister(foreign.data());
    Bytes status = StatusRecord(5, 2400, 1024);
    PutLE32(status.data() + 28, foreignId);
    engine->TakeReply(316, status);
    EXPECT_EQ(engine->searchRecord, nullptr);
    engine->SendSearch(request);
    EXPECT_TRUE(TakePostedCodes().empty());

    GetRanklet32().AddSearchRecord(foreignId, foreign.data());
    engine->TakeReply(316, status);
    ASSERT_EQ(engine->searchRecord, foreign.data());
    engine->SendSearch(Bytes(100, 0));
    EXPECT_TRUE(TakePostedCodes().empty()) << "a short request is not sent";
    engine->SendSearch(request);
    EXPECT_EQ(TakePostedCodes(), std::vector<int>{259});
    // The request's bytes were copied, but the head is the engine's own: the lock word at 4 and
    // the number at 8 don't keep the 0x5A of the request.
    EXPECT_EQ(foreign[100], 0x5A);
    EXPECT_EQ(GetLE32(foreign.data() + 4), 0u) << "the lock word is released";
    EXPECT_EQ(GetLE32(foreign.data() + 8), static_cast<std::uint32_t>(engine->engineId));
    // Both entries point into a local buffer and have to go before it does.
    GetRanklet32().RemoveSearchRecord(foreignId);
    ArdenixEngineHandleRelease(foreignId);
}

// The posted command carries no options itself. A copy is left with the runner under the options'
// id, and the receiver takes it from there.
TEST_F(Engine32Test, OptionsAreCopiedThroughTheRunnerAndSent) {
    const auto engine = MakeListening();
    EXPECT_FALSE(engine->HasOptions());
    engine->ApplyOptions();
    EXPECT_TRUE(TakePostedCodes().empty());
    RunnerOptions options;
    // "Max CPUs" is accepted as the thread option, just as "Threads" is in the reply table, so
    // SetThreads finds this entry.
    options.entries.push_back({0, 2, "Max CPUs", 1, 1, 1, 64});
    options.entries.push_back({0, 1, "Ponder", 0, 0, 0, 1});
    engine->SetOptions(options);
    ASSERT_TRUE(engine->HasOptions());
    EXPECT_EQ(TakePostedCodes(), std::vector<int>{291});
    engine->SetThreads(2);
    EXPECT_EQ(TakePostedCodes(), std::vector<int>{291});
    EXPECT_EQ(engine->Options()->entries[0].value, 2);
    EXPECT_EQ(engine->Options()->entries[0].changed, 1u);
    // Options were sent twice under this id; the copy taken holds the value of the later call.
    const std::optional<RunnerOptions> sent = GetRanklet32().TakeOptionsCopy(engine->Options()->id);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->entries[0].value, 2);
}

TEST_F(Engine32Test, VariantsFollowTheInformationFlags) {
    const auto engine = Make();
    engine->SetInfoFlags(0x80);
    // The low half comes first, then the high half. The 0x1F fills bits 0 to 4 but has no effect
    // on Chess960 until the flags say that variants are supported.
    engine->SetVariantWord(0, 0x1F);
    EXPECT_FALSE(engine->SupportsFeature(kVariantChess960)) << "no variant flag: standard only";
    EXPECT_TRUE(engine->SupportsNextBest());
    engine->EnableChess960();
    EXPECT_TRUE(engine->SupportsFeature(kVariantChess960));
    EXPECT_FALSE(engine->SupportsFeature(5));
    // Starting from an empty word shows exactly what EnableChess960 adds: the 4 in the high half
    // and nothing else.
    engine->SetVariantWord(0, 0);
    engine->EnableChess960();
    EXPECT_EQ(engine->GetVariantWord(), std::uint64_t{4} << 32);
}

// Records the words a name logo is drawn with.
class RecordingPainter : public EngineLogoPainter {
public:
    // Nothing is drawn: the text and size are noted as one string and an empty logo goes back.
    EngineLogo DrawName(const SString& text, int width, int height) override {
        drawn.push_back(std::string(text.GetStr()) + " " + std::to_string(width) + "x" +
                        std::to_string(height));
        return EngineLogo();
    }
    std::vector<std::string> drawn;
};

TEST_F(Engine32Test, NameLogosDrawTheLeadWord) {
    RecordingPainter painter;
    // The painter is installed globally but lives on this stack, so it has to be taken out again
    // before the test ends.
    SetEngineLogoPainter(&painter);
    const auto engine = Make();
    engine->SetNames(SString("Alpha 2"));
    engine->GetLogo(kLogoSmall);
    engine->GetLogo(kLogoLarge);
    // The leading word begins with a digit and is not used. A fixed word is drawn in its place.
    engine->SetNames(SString("2 Fast"));
    engine->GetLogo(kLogoSmall);
    SetEngineLogoPainter(nullptr);
    EXPECT_EQ(painter.drawn,
              (std::vector<std::string>{"Alpha 100x45", "Alpha 176x80", "Ardenix 100x45"}));
}

// Answers the engine callback's requests with their size word.
class CallbackTarget : public LinkHdl {
public:
    // Returning the request's own size word proves that the pointer arrived unchanged, and a size
    // other than 0 differs from the answer given when no engine is reached.
    long Answer(void* request) {
        return static_cast<long>(GetLE32(static_cast<std::uint8_t*>(request)));
    }
    Link Make() { return Link(this, static_cast<Link::Function>(&CallbackTarget::Answer)); }
};

// The callback gets nothing but a request, so it finds the engine by the number at offset 4 among
// those the manager has loaded. The engine is therefore loaded through the manager here and not
// built with Make.
TEST_F(Engine32Test, EngineCallbackReachesTheLoadedEngineOfTheNumber) {
    LoadedEngineManager::Folders folders = scratch.Folders();
    folders.programEngine = scratch.root.c_str();
    LoadedEngineManager& manager = scratch.Make(folders);
    std::int32_t status = -1;
    const int index = manager.LoadEngine32(nullptr, SString("engine.eng"), SString(), status, 1024);
    ASSERT_GE(index, 0);
    Engine32& engine = *manager.GetEngine(index)->AsEngine32();
    CallbackTarget target;
    Bytes request = Record(404);
    PutLE32(request.data() + 4, static_cast<std::uint32_t>(engine.engineId));
    EXPECT_EQ(ArdenixEngineSlotCallback(request.data()), 0) << "no callback set";
    engine.engineCallback = target.Make();
    EXPECT_EQ(ArdenixEngineSlotCallback(request.data()), 404);
    // No engine with the next number has been loaded, so the request is answered with 0 and not
    // passed to another engine.
    PutLE32(request.data() + 4, static_cast<std::uint32_t>(engine.engineId + 1));
    EXPECT_EQ(ArdenixEngineSlotCallback(request.data()), 0) << "no engine of that number";
    Bytes tooShort = Record(11);
    EXPECT_EQ(ArdenixEngineSlotCallback(tooShort.data()), 0);
    // The engine stays loaded until TearDown, while the target is a local of this test. Clearing
    // the link keeps it from pointing at an object that is gone.
    engine.engineCallback = Link();
}

} // namespace
