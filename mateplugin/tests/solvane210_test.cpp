// Solvane210 as a host loads it: its exported calls and answers, a task whose reports reach
// the host's Func3 and whose options table names its buffers through the host's handle table,
// and a search stopped by Eng3 from another thread.
#include "common/testing/generouswait.h"
#include "mateplugin/mateplugin.h"
#include "mateplugin/recordbytes.h"
#include "mateplugin/tests/matetesthelpers.h"
#include "platform/system/sharedlibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The host's report call and handle table, which the test program exports as the program does.
namespace solvanetest {
// Guards reportCodes: in the stop test Eng9 runs on a thread of its own, so Func3 can be called
// away from the thread that reads or clears the list.
std::mutex reportLock;
std::vector<std::int32_t> reportCodes;
// The id of an address is its index plus one, so 0 never names an entry. Entries are never
// removed, which keeps the ids given out earlier valid.
std::vector<void*> hostHandles;
} // namespace solvanetest

// C linkage keeps the name unmangled and default visibility keeps it from being hidden, so that a
// loaded library can find it by name. Only the code is recorded; the other arguments are dropped.
extern "C" __attribute__((visibility("default"))) void Func3(std::int32_t code, std::uint32_t,
                                                             std::uint32_t, std::uint8_t*) {
    const std::lock_guard<std::mutex> lock(solvanetest::reportLock);
    solvanetest::reportCodes.push_back(code);
}
extern "C" __attribute__((visibility("default"))) std::uint32_t
ArdenixEngineHandleRegister(void* address) {
    solvanetest::hostHandles.push_back(address);
    // The size after the push is the new id: the first address registered gets 1 and stands at
    // index 0.
    return static_cast<std::uint32_t>(solvanetest::hostHandles.size());
}
extern "C" __attribute__((visibility("default"))) void*
ArdenixEngineHandleLookup(std::uint32_t id) {
    // The test for id >= 1 has to come first, as id - 1 would wrap round for 0. A released id
    // answers null, like one never given out.
    return id >= 1 && id <= solvanetest::hostHandles.size() ? solvanetest::hostHandles[id - 1]
                                                            : nullptr;
}
extern "C" __attribute__((visibility("default"))) void
ArdenixEngineHandleRelease(std::uint32_t id) {
    if (id >= 1 && id <= solvanetest::hostHandles.size()) {
        // Cleared, not erased: erasing would move the later entries down and make their ids name
        // other addresses.
        solvanetest::hostHandles[id - 1] = nullptr;
    }
}

namespace solvanetest {
namespace {

// How long a plug-in may take to leave Eng9 after Eng3, and to begin a search.
constexpr auto kStopTimeout = ardenix_testing::kGenerousWait;
constexpr auto kStartTimeout = ardenix_testing::kGenerousWait;

using IntCall = std::int32_t (*)();
using TextCall = const char* (*)();
using FlagsCall = std::uint32_t (*)(std::int32_t);
using InitCall = std::int32_t (*)(void*, void*, void*, std::uint32_t, void*);
using TaskCall = std::int32_t (*)(void*);
using TableCall = void* (*)();
using StopCall = void (*)();

// The cast checks nothing: Call must match the real signature of the exported function, and a name
// that is not found gives a null pointer that must not be called.
template <typename Call> Call Find(const plat::SharedLibrary& library, const char* name) {
    return reinterpret_cast<Call>(library.Find(name));
}

// Host records of one engine.
struct HostRecords {
    // The task test reads the reply from this buffer after Eng9, so the records must stay alive
    // and keep their size from Eng1 until the search has returned.
    std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(mate::kReplyRecordSize, 0);
    std::vector<std::uint8_t> currentMove = std::vector<std::uint8_t>(28, 0);
    std::vector<std::uint8_t> depth = std::vector<std::uint8_t>(24, 0);
    std::vector<std::uint8_t> status = std::vector<std::uint8_t>(32, 0);

    std::int32_t Initialise(const plat::SharedLibrary& library) {
        return Find<InitCall>(library, "Eng1")(reply.data(), currentMove.data(), depth.data(), 0,
                                               status.data());
    }
};

class Solvane210Module : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load skips the test body, but TearDown still runs, which is why it asks
        // IsLoaded before it looks up Eng2.
        ASSERT_TRUE(library.Load(ARDENIX_MATE_PLUGIN)) << library.Error();
        const std::lock_guard<std::mutex> lock(reportLock);
        // The list is global to the program, so codes left by an earlier test would otherwise
        // spoil the look at the first one.
        reportCodes.clear();
    }
    void TearDown() override {
        if (library.IsLoaded()) {
            Find<IntCall>(library, "Eng2")();
        }
    }
    plat::SharedLibrary library;
};

TEST_F(Solvane210Module, ExportsTheEngineCallsAndNoOthers) {
    for (const char* name : {"Eng1", "Eng2", "Eng3", "Eng4", "Eng5", "Eng6", "Eng7", "Eng8", "Eng9",
                             "Eng10", "Eng11", "Eng12", "Eng13", "Eng14", "Eng18"}) {
        EXPECT_NE(library.Find(name), nullptr) << name;
    }
    for (const char* name : {"Eng15", "Eng16", "Eng17", "Eng21"}) {
        EXPECT_EQ(library.Find(name), nullptr) << name;
    }
}

TEST_F(Solvane210Module, AnswersWhatAProbeAsks) {
    // The order matters: Eng5 answers 0 before Eng1 and 1 after it, and a second Eng1 answers 1
    // instead of 0.
    EXPECT_EQ(Find<IntCall>(library, "Eng5")(), 0);
    EXPECT_EQ(Find<FlagsCall>(library, "Eng12")(-1), 3840u);
    EXPECT_EQ(Find<IntCall>(library, "Eng8")(), 0);
    EXPECT_STREQ(Find<TextCall>(library, "Eng7")(), "Solvane 2.1");
    EXPECT_STREQ(Find<TextCall>(library, "Eng18")(), "GER");
    EXPECT_STRNE(Find<TextCall>(library, "Eng6")(), "");
    HostRecords records;
    EXPECT_EQ(records.Initialise(library), 0);
    EXPECT_EQ(Find<IntCall>(library, "Eng5")(), 1);
    EXPECT_EQ(Find<FlagsCall>(library, "Eng12")(-1), 3840u);
    EXPECT_EQ(records.Initialise(library), 1);
}

TEST_F(Solvane210Module, ATaskReportsThroughTheHostsCallAndTheTableThroughItsHandles) {
    HostRecords records;
    ASSERT_EQ(records.Initialise(library), 0);
    const auto* table = static_cast<const std::uint8_t*>(Find<TableCall>(library, "Eng13")());
    ASSERT_NE(table, nullptr);
    // The 32-bit id at byte 24 of the table leads through the host's handles to an address inside
    // the same table, 28 bytes from its start.
    EXPECT_EQ(ArdenixEngineHandleLookup(mate::GetU32(table, 24)), table + 28);
    auto task = matetest::TaskRecord("r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w "
                                     "KQkq - 1 0",
                                     mate::kKindDirectMate, 3);
    EXPECT_EQ(Find<TaskCall>(library, "Eng9")(task.data()), 0);
    EXPECT_EQ(mate::GetI16(records.reply.data(), 9062), 1);
    // Nd5-f6.
    EXPECT_EQ(records.reply[9064], 3 * 8 + 4);
    EXPECT_EQ(records.reply[9065], 5 * 8 + 5);
    const std::lock_guard<std::mutex> lock(reportLock);
    // Must be fatal, since front and back of an empty list are undefined. Only the first and last
    // codes are fixed; those between may vary.
    ASSERT_FALSE(reportCodes.empty());
    EXPECT_EQ(reportCodes.front(), mate::kReportStart);
    EXPECT_EQ(reportCodes.back(), mate::kReportReply);
}

// Starts Eng9 on a thread, waits until the plug-in says it searches, calls Eng3 and answers
// whether Eng9 returned within the time-out.
bool StopsWhenAsked(const plat::SharedLibrary& library, std::vector<std::uint8_t>& task) {
    // The async policy forces a real thread; a deferred call would not begin before it is waited
    // for, and wait_for would never answer ready. Library and task are captured by reference and
    // must outlive the call.
    auto running = std::async(std::launch::async, [&library, &task] {
        return Find<TaskCall>(library, "Eng9")(task.data());
    });
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // Eng3 is meant to meet a running search, so it waits for Eng4 to leave 0. After the deadline
    // Eng3 is called all the same.
    while (Find<IntCall>(library, "Eng4")() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    Find<StopCall>(library, "Eng3")();
    const bool stopped = running.wait_for(kStopTimeout) == std::future_status::ready;
    if (!stopped) {
        // Returning false would not help here: the destructor of a future from std::async waits
        // for its thread.
        std::abort(); // a plug-in that never returns would hang the test program
    }
    // Reached only once Eng9 has returned, so false means that Eng4 still reports a search.
    return Find<IntCall>(library, "Eng4")() == 0;
}

TEST_F(Solvane210Module, Eng3StopsALongHelpmateSearch) {
    HostRecords records;
    ASSERT_EQ(records.Initialise(library), 0);
    // The search must still be running when Eng3 comes; the tree from the starting position to
    // depth 62 is far too large to exhaust.
    auto task = matetest::TaskRecord("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1",
                                     mate::kKindHelpmate, 62);
    EXPECT_TRUE(StopsWhenAsked(library, task));
}

} // namespace
} // namespace solvanetest
