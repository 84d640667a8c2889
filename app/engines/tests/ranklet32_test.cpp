/*
 * Drives real plug-in files through the engine runner and checks what comes back. The fixture
 * loads a plug-in by way of the engine manager; the plug-in then works on a thread of its own, and
 * commands and replies travel as thread messages whose records are shared or taken by id. Replies
 * reach a test only while it pumps its message queue, so a test hooks its logs to the engine's
 * callbacks first, sends a search and then pumps until the log it waits for has an entry. The last
 * tests leave the engine object out and check the runner's path rules, message codes and reply
 * records directly.
 */
#include "app/engines/ranklet32.h"

#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/engine32.h"
#include "app/engines/engineslottable.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/runnerenginethread.h"
#include "app/engines/tests/scratchengines.h"
#include "common/testing/generouswait.h"
#include "common/testing/pumpmessages.h"
#include "platform/system/messagequeue.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using ardenix_testing::PumpUntil;
using byteorder::GetLE32;
using byteorder::PutLE32;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Records the sizes of the records a callback is handed.
class ReplyLog : public LinkHdl {
public:
    // A null reply is logged as size 0, so sizes grows by one with each call and a test can wait
    // for it to be non-empty whatever the reply carries.
    long Take(void* reply) {
        sizes.push_back(reply ? static_cast<RunnerReply*>(reply)->recordData.size() : 0);
        return 1;
    }
    // The cast turns a pointer to a member of this class into one to a member of its base, the
    // form Link takes. That holds only because the link is made for this same object.
    Link Make() { return Link(this, static_cast<Link::Function>(&ReplyLog::Take)); }
    std::vector<std::size_t> sizes;
};

// Keeps the selective depth of the last depth record (bytes 22-23).
class DepthLog : public LinkHdl {
public:
    // The reply must not be null here. Both depth bytes must exist before they are read, hence the
    // 24; a shorter record leaves the last value standing. The low byte comes first: 2, 0 gives 2,
    // and 1, 2 gives 513.
    long Take(void* reply) {
        const auto& bytes = static_cast<RunnerReply*>(reply)->recordData;
        if (bytes.size() >= 24)
            selective = bytes[22] | bytes[23] << 8;
        return 1;
    }
    Link Make() { return Link(this, static_cast<Link::Function>(&DepthLog::Take)); }
    // -1 until a depth record has been heard, so a missing record can't pass for a depth of 0.
    int selective = -1;
};

// Hands on what earlier engines left in the calling thread's queue.
void DispatchWaiting() {
    // Peeking doesn't block, so the loop ends when the queue is empty. Tests that peek for a
    // single message need this first, or they would take an older engine's reply for their own.
    plat::MSG message;
    while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&message);
}

// An empty search record that states its own size, as the program sends it.
Bytes SearchRequest() {
    // Byte 24 stays 0 here, which gives a search that ends by itself; tests overwrite that byte to
    // make the test plug-in search until stopped or throw.
    Bytes request(Engine32::kSearchRecordBytes, 0);
    PutLE32(request.data(), Engine32::kSearchRecordBytes);
    return request;
}

// A manager whose program folder holds the test plug-ins.
class RunnerTest : public ::testing::Test {
protected:
    // The recording service goes in before the manager exists, so every box an engine raises lands
    // in ui.boxes.
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        LoadedEngineManager::Folders folders;
        folders.userEngine = (scratch.root / "user").c_str();
        folders.programEngine = ARDENIX_FAKE_PLUGIN_FOLDER;
        folders.commonEngine = (scratch.root / "common").c_str();
        scratch.Make(folders);
    }
    // The manager goes first, while the recording service is still installed: a box raised as the
    // engines end is still recorded. The old service must be back before ui is destroyed with the
    // fixture.
    void TearDown() override {
        scratch.manager.reset();
        plat::SetUiService(previousUi);
    }
    // Null means only that the manager gave the engine no index. A plug-in that can't be loaded
    // still yields an engine here; its failure shows later in its state, once messages are pumped.
    Engine32* Load(const char* file, const SString& description = SString()) {
        std::int32_t status = -1;
        const int index =
            scratch.manager->LoadEngine32(nullptr, SString(file), description, status, 1024);
        if (index < 0)
            return nullptr;
        return scratch.manager->GetEngine(index)->AsEngine32();
    }
    // The plug-in loaded and ready for its first search; null when either fails.
    Engine32* LoadReady(const char* file) {
        // A null engine ends the condition before the pump, whose lambda would otherwise
        // dereference it.
        Engine32* engine = Load(file);
        return engine && PumpUntil([&] { return engine->ready; }) ? engine : nullptr;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }

    FeedBackManager feedback;
    // Members are destroyed in reverse order, so the scratch folders go before the UI service and
    // the feedback manager declared above them.
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    enginetest::ScratchEngineFolders scratch{"runner"};
};

TEST_F(RunnerTest, PluginMakesItselfKnownAndSearches) {
    Engine32* engine = LoadReady("fake_working.eng");
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->state, kEngineLoaded);
    EXPECT_NE(engine->threadId, 0u);
    EXPECT_EQ(engine->GetName(), SString("Fake Plugin 1.0"));
    EXPECT_EQ(engine->GetAuthor(), SString("Test Author"));
    EXPECT_EQ(engine->infoFlags, 0x80u);
    EXPECT_TRUE(engine->SupportsNextBest());
    EXPECT_EQ(engine->GetElo(), Engine32::kDefaultElo) << "a plug-in tells no Elo";
    EXPECT_NE(engine->searchRecord, nullptr);
    ASSERT_TRUE(engine->HasOptions());
    EXPECT_EQ(engine->GetThreads(), 1);

    // The callbacks are set before the search is sent, so no reply can arrive unheard.
    ReplyLog depth;
    ReplyLog state;
    ReplyLog finished;
    engine->onDepth = depth.Make();
    engine->onSearchState = state.Make();
    engine->onSearchFinished = finished.Make();
    Bytes request = SearchRequest();
    engine->SendSearch(request);
    ASSERT_TRUE(PumpUntil([&] { return !finished.sizes.empty(); }));
    // Comparing with a one-element list checks the count as well as the size: one depth and one
    // state record, both in by the time the search is reported finished.
    EXPECT_EQ(depth.sizes, std::vector<std::size_t>{RunnerEngineThread::kDepthBytes});
    EXPECT_EQ(state.sizes, std::vector<std::size_t>{RunnerEngineThread::kReplyBytes});

    // 4103 KB are asked for and 4096 kept: the odd 7 are dropped. The size is read only after the
    // wait, because the engine's thread does the resizing.
    engine->ResizeHash(4096 + 7, 0);
    EXPECT_TRUE(engine->WaitWhileBusy(ardenix_testing::kGenerousWaitMs));
    EXPECT_EQ(engine->hashKB, 4096);
}

TEST_F(RunnerTest, StuckSearchIsStoppedAndAnExceptionIsReported) {
    Engine32* engine = LoadReady("fake_working.eng");
    ASSERT_NE(engine, nullptr);
    ReplyLog finished;
    ReplyLog errors;
    engine->onSearchFinished = finished.Make();
    engine->onError = errors.Make();
    Bytes request = SearchRequest();
    request[24] = 0xEE; // searches until it is stopped
    engine->SendSearch(request);
    // This wait has to run out. It shows that the search doesn't end by itself, without which the
    // finish after Stop would prove nothing.
    EXPECT_FALSE(PumpUntil([&] { return !finished.sizes.empty(); }, 200));
    // The plug-in searches until it is stopped: the search ends only if the stop reaches it.
    engine->Stop();
    ASSERT_TRUE(PumpUntil([&] { return !finished.sizes.empty(); }));

    request[24] = 0xEF; // throws
    engine->SendSearch(request);
    ASSERT_TRUE(PumpUntil([&] { return !errors.sizes.empty(); }));
    // The full list is compared, so the stopped search before must have raised no box.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Fake Plugin 1.0 caused an exception (1)."});
}

// Posts a command to the engine's thread as the engine does.
void PostToEngineThread(const Engine32& engine, int code, std::uint32_t second) {
    // Going past the engine object lets a test name a record id the engine would not send itself.
    // The engine id travels in wParam, the record id in lParam.
    plat::PostThreadMessage(engine.threadId, GetRanklet32().Func2(code),
                            static_cast<std::uint32_t>(engine.engineId),
                            static_cast<plat::LPARAM>(second));
}

// Waits until the engine's thread has served every command posted before: a hash change is
// answered in turn.
void ServedInTurn(Engine32& engine) {
    // The size asked for always differs from the present one: 1024 becomes 4096, the next call
    // makes it 8192, the one after 4096 again.
    engine.ResizeHash(engine.hashKB == 4096 ? 8192 : 4096, 0);
    ASSERT_TRUE(engine.WaitWhileBusy(ardenix_testing::kGenerousWaitMs));
}

// A search command naming another shared record starts no search: the record this engine
// shares, which would throw, is not searched; the engine's own search command is.
TEST_F(RunnerTest, ASearchCommandForAnotherSharedRecordStartsNoSearch) {
    Engine32* engine = LoadReady("fake_working.eng");
    ASSERT_NE(engine, nullptr);
    ReplyLog finished;
    ReplyLog errors;
    engine->onSearchFinished = finished.Make();
    engine->onError = errors.Make();
    ASSERT_NE(engine->searchRecord, nullptr);
    engine->searchRecord[24] = 0xEF; // a search of the shared record throws
    PostToEngineThread(*engine, 259, engine->searchRecordId + 1);
    // The stray command must be served while the shared record still holds the throwing byte; the
    // search sent next brings a record with 0 there.
    ServedInTurn(*engine);
    Bytes request = SearchRequest();
    engine->SendSearch(request);
    ASSERT_TRUE(PumpUntil([&] { return !finished.sizes.empty(); }));
    // One more turn, so that a second search started by mistake would have been served before the
    // counts are checked.
    ServedInTurn(*engine);
    EXPECT_EQ(finished.sizes.size(), 1u);
    EXPECT_TRUE(errors.sizes.empty());
    EXPECT_TRUE(Shown().empty());
}

// The options the program sets reach the plug-in, whose search reports its thread option as the
// selective depth; an options record the runner does not hold changes nothing.
TEST_F(RunnerTest, TheOptionsSetReachThePluginAndAnUnknownRecordChangesNothing) {
    Engine32* engine = LoadReady("fake_working.eng");
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->GetThreads(), 1);
    DepthLog depths;
    ReplyLog finished;
    engine->onDepth = depths.Make();
    engine->onSearchFinished = finished.Make();
    const auto threadsThePluginSearchesWith = [&] {
        // The options command is served before the search is sent, and the log is cleared, since
        // an entry from the previous search would end the wait at once.
        ServedInTurn(*engine);
        finished.sizes.clear();
        Bytes request = SearchRequest();
        engine->SendSearch(request);
        EXPECT_TRUE(PumpUntil([&] { return !finished.sizes.empty(); }));
        return depths.selective;
    };
    // Were this command to change the options, the search after it would report something other
    // than the 1 checked above.
    PostToEngineThread(*engine, 291, 0xFFFF0000u);
    EXPECT_EQ(threadsThePluginSearchesWith(), 1) << "unknown options record";
    engine->SetThreads(2);
    EXPECT_EQ(threadsThePluginSearchesWith(), 2) << "handed to the plug-in";
    engine->SetThreads(1); // the plug-in keeps its option for the other tests
    EXPECT_EQ(threadsThePluginSearchesWith(), 1);
}

// A plug-in without the options entry keeps its own options: the options set reach no entry,
// and the plug-in searches on with them.
TEST_F(RunnerTest, APluginWithoutTheOptionsEntrySearchesWithItsOwnOptions) {
    Engine32* engine = LoadReady("fake_nooptions.eng");
    ASSERT_NE(engine, nullptr);
    DepthLog depths;
    ReplyLog finished;
    engine->onDepth = depths.Make();
    engine->onSearchFinished = finished.Make();
    engine->SetThreads(2);
    ServedInTurn(*engine);
    Bytes request = SearchRequest();
    engine->SendSearch(request);
    ASSERT_TRUE(PumpUntil([&] { return !finished.sizes.empty(); }));
    // The program asked for 2 threads, so a 1 shows that the setting did not reach the plug-in.
    EXPECT_EQ(depths.selective, 1) << "the plug-in's own thread option";
    EXPECT_TRUE(engine->IsLoaded());
}

TEST_F(RunnerTest, EndedEngineGivesItsSlotBack) {
    Engine32* engine = LoadReady("fake_working.eng");
    ASSERT_NE(engine, nullptr);
    // The slot is fetched before the removal because the engine must not be touched afterwards;
    // the count is then read from the slot alone.
    std::uint8_t* slot = const_cast<std::uint8_t*>(engine->SlotRecord());
    EXPECT_EQ(SlotUses(slot), 2u) << "one use by the engine, one by its thread";
    EXPECT_TRUE(scratch.manager->RemoveEngine(engine));
    // The thread gives its use back when it ends, which may be after RemoveEngine returns, so the
    // count is waited for.
    EXPECT_TRUE(PumpUntil([&] { return SlotUses(slot) == 0; }));
}

TEST_F(RunnerTest, UnloadablePluginAndUciDescriptionFailInWords) {
    // The broken file has to lie in the plug-in folder: a file outside the engine folders is
    // refused with the same error code, and the test would pass without any attempt to load it.
    const fs::path broken = fs::path(ARDENIX_FAKE_PLUGIN_FOLDER) / "broken-test.eng";
    std::ofstream(broken) << "not a library";
    Engine32* engine = Load("broken-test.eng");
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return engine->state == kEngineLoadFailed; }));
    EXPECT_EQ(engine->errorCode, Ranklet32::kErrorNotLoadable);
    fs::remove(broken);

    const fs::path description = scratch.root / "engine.uci";
    std::ofstream(description) << "[ENGINE]\nName=Uci\n";
    Engine32* uci = Load(description.c_str(), SString(description.c_str()));
    ASSERT_NE(uci, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return uci->state == kEngineLoadFailed; }));
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "Engine: could not load",
                           "Engine: is a UCI engine, which runs as a program of its own and "
                           "not in the engine runner"}));
}

// A library without one of the five entries every engine has (here the one that ends it) is
// no engine: it is refused before its start entry runs.
TEST_F(RunnerTest, APluginWithoutItsEndEntryIsNoEngine) {
    Engine32* engine = Load("fake_noexit.eng");
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return engine->state == kEngineLoadFailed; }));
    // This code differs from the one for a broken file: the library itself loads, but an entry is
    // missing.
    EXPECT_EQ(engine->errorCode, Ranklet32::kErrorNotAnEngine);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Engine: not a valid engine"});
}

// A plug-in's texts reach the program cut to 1023 characters.
TEST_F(RunnerTest, APluginsNameIsCutTo1023Characters) {
    Engine32* engine = LoadReady("fake_longname.eng");
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetName(), SString(std::string(1023, 'N').c_str()));
}

TEST_F(RunnerTest, PluginOutsideTheEngineFoldersIsRefused) {
    // A copy of a working plug-in, so that only its place can be the reason for the refusal.
    const fs::path outside = scratch.root / "outside.eng";
    fs::copy_file(fs::path(ARDENIX_FAKE_PLUGIN_FOLDER) / "fake_working.eng", outside);
    EngineSlot::Fields fields;
    fields.engineId = 4242;
    fields.uiThread = plat::GetCurrentThreadId();
    DispatchWaiting();
    // The second path begins with the text of the plug-in folder but leaves it through "..", so
    // comparing prefixes alone would let it in. The third is a bare name without any folder.
    for (const std::string& path :
         {outside.string(), std::string(ARDENIX_FAKE_PLUGIN_FOLDER) + "/../fakeplugins-x.eng",
          std::string("fake_working.eng")}) {
        fields.path = path;
        Bytes slot(EngineSlot::kRecordBytes, 0);
        ASSERT_TRUE(EngineSlot::Write(slot.data(), fields));
        EXPECT_FALSE(GetRanklet32().Func4(slot.data())) << path;
        EXPECT_EQ(SlotUses(slot.data()), 0u);
        plat::MSG message;
        // Nothing is pumped or waited for: the refusal must already be in this thread's queue when
        // Func4 returns.
        ASSERT_TRUE(plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE));
        EXPECT_EQ(GetRanklet32().Func1(message.message), 348);
        EXPECT_EQ(message.wParam, 4242u);
        // The message carries only an id in lParam; the record is fetched with it, and taking it
        // uses the id up.
        const auto record = GetRanklet32().TakeReply(static_cast<std::uint32_t>(message.lParam));
        ASSERT_TRUE(record);
        EXPECT_EQ(GetLE32(record->data() + 24),
                  static_cast<std::uint32_t>(Ranklet32::kErrorNotLoadable));
        EXPECT_FALSE(GetRanklet32().TakeReply(static_cast<std::uint32_t>(message.lParam)))
            << "taken once";
    }
}

TEST(RunnerMessages, CodesMapBothWays) {
    const Ranklet32& runner = GetRanklet32();
    EXPECT_EQ(runner.Func2(256), 0u);
    EXPECT_EQ(runner.Func2(303), 0u);
    EXPECT_EQ(runner.Func1(runner.Func2(257)), 0) << "a command is no reply";
    // The edges of the reply range: 304 and 350 map back to themselves, 351 is already outside and
    // gives 0, the answer for "no reply".
    EXPECT_EQ(runner.Func1(Ranklet32::kMessageBase + 304), 304);
    EXPECT_EQ(runner.Func1(Ranklet32::kMessageBase + 350), 350);
    EXPECT_EQ(runner.Func1(Ranklet32::kMessageBase + 351), 0);
    EXPECT_EQ(runner.Func1(100), 0);
}

TEST(RunnerMessages, PostedRecordsAreCheckedByTheirSizeWord) {
    Ranklet32& runner = GetRanklet32();
    const std::uint32_t self = plat::GetCurrentThreadId();
    DispatchWaiting();
    Bytes record(40, 0);
    // The buffer has 40 bytes: 48 claims more than there is, 4 covers no more than the size word
    // itself, and 32 fits, which leaves the wrong code as the only reason for the third refusal.
    PutLE32(record.data(), 48);
    EXPECT_FALSE(runner.PostReply(self, 311, 1, record)) << "size word beyond the record";
    PutLE32(record.data(), 4);
    EXPECT_FALSE(runner.PostReply(self, 311, 1, record)) << "size word below the head";
    PutLE32(record.data(), 32);
    EXPECT_FALSE(runner.PostReply(self, 200, 1, record)) << "no reply code";
    // The sender's lock word is set on purpose, to show that the copy handed out starts with it
    // cleared.
    PutLE32(record.data() + 4, 1);
    ASSERT_TRUE(runner.PostReply(self, 311, 1, record));
    plat::MSG message;
    ASSERT_TRUE(plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE));
    const auto copy = runner.TakeReply(static_cast<std::uint32_t>(message.lParam));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->size(), 32u) << "as long as its size word says";
    EXPECT_EQ(GetLE32(copy->data() + 4), 0u) << "its lock word free";
}

} // namespace
