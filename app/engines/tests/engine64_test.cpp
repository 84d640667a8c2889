#include "app/engines/engine64.h"

#include "app/core/events/pumpingwait.h"
#include "app/core/threads/eventhandle.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace ChessEngine64;

namespace {

// How long a test waits for an answer that comes.
constexpr int kAnswerMs = ardenix_testing::kGenerousWaitMs;

std::string FakeEngine(const char* variant) {
    return std::string(ARDENIX_FAKE_ENGINE_FOLDER) + "/fake_" + variant + ".so";
}

// Keeps messages flowing on this (the user-interface) thread until the condition holds.
bool PumpUntil(const std::function<bool()>& condition, int ms = kAnswerMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition() && std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(10, false);
    return condition();
}

// Records what the engine's links deliver.
class LibraryRecorder : public LinkHdl {
public:
    long OnMainline(void* record) {
        depths.push_back(static_cast<const EngMainlineInfo*>(record)->depth.depth);
        return 0;
    }
    long OnFinished(void*) {
        ++finished;
        return 0;
    }
    long OnError(void* record) {
        errors.push_back(static_cast<const EngErrorInfo*>(record)->detail);
        if (engine != nullptr)
            statesAtError.push_back({engine->state, engine->IsLoaded()});
        return 0;
    }
    std::vector<int> depths;
    int finished = 0;
    std::vector<int> errors;
    // The engine whose state each error record leaves as its listener hears of it.
    const Engine64* engine = nullptr;
    std::vector<std::pair<std::int32_t, bool>> statesAtError;
};

// Records the texts the engine hands its text listener.
class TextLog : public EngineTextListener {
public:
    void EngineText(const SString& text) override { texts.push_back(text.GetStr()); }
    void EngineTextCleared() override { texts.push_back("(cleared)"); }
    std::vector<std::string> texts;
};

class EngineLibrary : public ::testing::Test {
protected:
    void SetUp() override { SetEngineFolders({ARDENIX_FAKE_ENGINE_FOLDER}); }
    void TearDown() override { SetEngineFolders({}); }
    // A started and ready working engine.
    std::unique_ptr<Engine64> StartWorking() {
        auto engine = std::make_unique<Engine64>(SString(FakeEngine("working").c_str()));
        EXPECT_TRUE(engine->IsLoaded());
        engine->Start(1024, 0);
        EXPECT_TRUE(engine->WaitUntilReady(kAnswerMs));
        return engine;
    }
};

struct LoadCase {
    const char* name;
    std::string path;
    std::int32_t state;
};

class EngineLibraryLoad : public EngineLibrary, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(EngineLibraryLoad, AnswersTheState) {
    const LoadCase& c = GetParam();
    Engine64 engine(SString(c.path.c_str()));
    EXPECT_EQ(engine.state, c.state);
    EXPECT_FALSE(engine.IsLoaded());
    EXPECT_EQ(engine.GetName(), SString());
}

INSTANTIATE_TEST_SUITE_P(
    States, EngineLibraryLoad,
    ::testing::Values(LoadCase{"WithoutTheExport", FakeEngine("noexport"), kEngineNoEntry},
                      LoadCase{"AnsweringSeven", FakeEngine("refusing"), 7},
                      LoadCase{"MissingFile", FakeEngine("absent"), kEngineFileMissing},
                      LoadCase{"RelativePath", "fake_working.so", kEngineFileMissing},
                      // Inside the engine folder, but named from the working folder.
                      LoadCase{"RelativeToTheWorkingFolder",
                               std::filesystem::relative(FakeEngine("working")).string(),
                               kEngineLoadFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineLibrary, RefusesALibraryOutsideTheEngineFoldersEvenThroughALink) {
    const std::filesystem::path outside =
        std::filesystem::path(ARDENIX_FAKE_ENGINE_FOLDER).parent_path() / "fakeengines-outside";
    std::filesystem::create_directories(outside);
    std::filesystem::copy_file(FakeEngine("working"), outside / "fake_working.so",
                               std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path link = std::filesystem::path(ARDENIX_FAKE_ENGINE_FOLDER) / "link";
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(outside, link);
    Engine64 direct(SString((outside / "fake_working.so").string().c_str()));
    EXPECT_EQ(direct.state, kEngineLoadFailed);
    Engine64 linked(SString((link / "fake_working.so").string().c_str()));
    EXPECT_EQ(linked.state, kEngineLoadFailed);
    std::filesystem::remove(link);
}

TEST_F(EngineLibrary, DescriptionAnswersTheQueries) {
    auto engine = StartWorking();
    EXPECT_EQ(engine->GetName(), SString("Fake Library Engine"));
    EXPECT_EQ(engine->GetCountry(), SString("GER"));
    EXPECT_EQ(engine->GetElo(), 2700);
    EXPECT_EQ(engine->GetKind(), 2);
    EXPECT_TRUE(engine->SupportsFeature(kVariantClassical));
    EXPECT_TRUE(engine->SupportsFeature(kVariantGiveaway));
    EXPECT_FALSE(engine->SupportsFeature(kVariantChess960));
    EXPECT_TRUE(engine->SupportsNextBest());
    EXPECT_TRUE(engine->AcceptsNullMoves());
    EXPECT_FALSE(engine->HandlesTablebases());
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(engine->GetThreads(), std::min(processors, 12));
    EXPECT_TRUE(engine->HasOptions());
}

// The library names bitmap resource 7 for its small logo and none for the others.
TEST_F(EngineLibrary, LogosAreTheLibrarysBitmapResources) {
    auto engine = StartWorking();
    const EngineLogo small = engine->GetLogo(kLogoSmall);
    ASSERT_EQ(small.Bytes().size(), 62u);
    EXPECT_EQ(small.Bytes()[54], 0); // first pixel red: blue byte 0, green 0, red 255
    EXPECT_EQ(small.Bytes()[56], 255);
    EXPECT_EQ(engine->GetSmallLogo(), small);
    EXPECT_TRUE(engine->GetLogo(kLogoLarge).IsEmpty());
    EXPECT_TRUE(engine->GetLogo(kLogoMedium).IsEmpty());
    EXPECT_TRUE(engine->GetLogo(4).IsEmpty());
}

TEST_F(EngineLibrary, WaitWhileBusyWaitsForTheResizeRecord) {
    auto engine = StartWorking();
    engine->ResizeHash(1024, 0); // the start-up size: nothing to do
    EXPECT_TRUE(engine->WaitWhileBusy(0));
    engine->ResizeHash(4242, 0); // the fake engine never answers this size
    EXPECT_FALSE(engine->WaitWhileBusy(300));
    engine->ResizeHash(2048, 0);
    EXPECT_TRUE(engine->WaitWhileBusy(kAnswerMs));
    EXPECT_EQ(engine->hashKB, 2048);
}

TEST_F(EngineLibrary, SearchReportsLinesInOrderThroughTheUserInterfaceThread) {
    auto engine = StartWorking();
    LibraryRecorder recorder;
    engine->onMainline = Link(&recorder, static_cast<Link::Function>(&LibraryRecorder::OnMainline));
    engine->onSearchFinished =
        Link(&recorder, static_cast<Link::Function>(&LibraryRecorder::OnFinished));
    engine->InstallCallbacks();
    engine->PostSearchRecord(EngineAnalyse());
    ASSERT_TRUE(PumpUntil([&] { return recorder.finished > 0; }));
    EXPECT_EQ(recorder.depths, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(engine->IsSearching());
}

// A text record reaches the listener as its text, a text kind without a record as a clearing;
// without a listener the records go nowhere.
TEST_F(EngineLibrary, TextRecordsAndTheirClearingReachTheTextListener) {
    auto engine = StartWorking();
    TextLog log;
    engine->onMessage = &log;
    engine->InstallCallbacks();
    EngTextInfo record;
    record.text = SString("info string hash 16 MB");
    Link& textSink = engine->Reader().Sink(kInfoText);
    textSink.Call(&record);
    textSink.Call(nullptr);
    engine->onMessage = nullptr;
    textSink.Call(&record);
    textSink.Call(nullptr);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"info string hash 16 MB", "(cleared)"}));
}

// An error record with a detail marks the engine's pipe broken (13) and keeps the detail; one
// with only a code makes the code the engine's state.
TEST_F(EngineLibrary, AnErrorRecordGivesStateThirteenWithADetailElseItsCode) {
    const struct {
        const char* name;
        int result; // the fake engine answers 2 with detail 1, 3 with code 5
        std::int32_t state;
        std::int32_t detail;
    } cases[] = {{"Detail", 2, kEnginePipeBroken, 1}, {"CodeOnly", 3, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = StartWorking();
        LibraryRecorder recorder;
        engine->onError = Link(&recorder, static_cast<Link::Function>(&LibraryRecorder::OnError));
        engine->InstallCallbacks();
        recorder.engine = engine.get();
        engine->SetGameResult(c.result);
        ASSERT_TRUE(PumpUntil([&] { return !recorder.errors.empty(); }));
        // The record sets the state before the listener hears of it; a later delivery may set
        // a code-only error's state again, so the state is read as the listener hears.
        const std::vector<std::pair<std::int32_t, bool>> unloaded{{c.state, false}};
        EXPECT_EQ(recorder.statesAtError, unloaded);
        EXPECT_EQ(engine->ErrorDetail(), c.detail);
        EXPECT_EQ(recorder.errors, std::vector<int>{c.detail}) << "the error is told";
    }
}

// A library that names no variants plays standard chess alone.
TEST_F(EngineLibrary, WithoutAVariantWordOnlyStandardChessIsPlayed) {
    Engine64 engine(SString(FakeEngine("plain").c_str()));
    ASSERT_TRUE(engine.IsLoaded());
    EXPECT_TRUE(engine.SupportsFeature(kVariantClassical));
    for (const int kind :
         {kVariantGiveaway, kVariantChess960, kVariantOukChatrang, kVariantTwinChess})
        EXPECT_FALSE(engine.SupportsFeature(kind)) << kind;
}

// Without callbacks installed the engine still follows its own search: the worker marks it
// searching when the record goes out (no message is handled meanwhile, as this thread does not
// pump), and the finish record, handled once messages flow, ends it. A search left pending
// would hold the next record and the destructor until their time-outs.
TEST_F(EngineLibrary, SearchEndsWithItsFinishRecordWithoutInstalledCallbacks) {
    auto engine = StartWorking();
    engine->PostSearchRecord(EngineAnalyse());
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
    while (!engine->IsSearching() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(engine->IsSearching());
    EXPECT_TRUE(PumpUntil([&] { return !engine->IsSearching(); }));
}

TEST_F(EngineLibrary, QuitIsAcknowledgedAndDestructionDoesNotHang) {
    auto engine = StartWorking();
    engine->PostSearchRecord(EngineAnalyse());
    engine.reset(); // aborts, quits and waits for the quit notice, all bounded
    SUCCEED();
}

// A signal one thread gives once and another awaits, for a bounded time: a manual-reset event.
bool Await(EventHandle& signal, std::chrono::milliseconds limit) {
    return signal.Wait(static_cast<std::uint32_t>(limit.count())) == EventHandle::WaitObject0;
}

// A library engine whose worker, once armed, stalls in the hand-over of a search request
// between its look at the engine's state and its mark of the search: until the closing thread,
// its own wait for the search over, looks at the search again (or for a bounded time). That
// look then waits until the request has gone out, so it sees the mark that came a moment late.
class HandOverStallingEngine : public Engine64 {
public:
    using Engine64::Engine64;
    static constexpr auto kStall = std::chrono::milliseconds(300);

    bool IsLoaded() const override {
        const bool loaded = Engine64::IsLoaded();
        if (std::this_thread::get_id() != testThread && stallHandOver.exchange(false)) {
            stalled.Set();
            Await(closerLooked, kStall);
        }
        return loaded;
    }
    bool IsSearching() const override {
        if (std::this_thread::get_id() == testThread && holdCloserLook.exchange(false)) {
            closerLooked.Set();
            Await(handedOver, std::chrono::milliseconds(kAnswerMs));
        }
        return Engine64::IsSearching();
    }
    void SendCommand(std::int32_t code) override {
        Engine64::SendCommand(code);
        if (code == kCmdStart)
            handedOver.Set();
    }

    const std::thread::id testThread = std::this_thread::get_id();
    mutable std::atomic<bool> stallHandOver{false};
    mutable std::atomic<bool> holdCloserLook{false};
    mutable EventHandle stalled;
    mutable EventHandle closerLooked;
    mutable EventHandle handedOver;
};

// A quit that finds the worker handing a request over waits, with messages flowing, for that
// search to end too; otherwise the worker's stop would wait out the stop grace for a finish
// record that no one dispatches meanwhile, and the quit would leave the search running.
TEST_F(EngineLibrary, QuitWaitsForTheRequestTheWorkerIsHandingOver) {
    HandOverStallingEngine engine(SString(FakeEngine("working").c_str()));
    engine.Start(1024, 0);
    ASSERT_TRUE(engine.WaitUntilReady(kAnswerMs));
    engine.stallHandOver = true;
    engine.PostSearchRecord(EngineAnalyse());
    ASSERT_TRUE(Await(engine.stalled, std::chrono::milliseconds(kAnswerMs)));
    engine.holdCloserLook = true;
    engine.Quit();
    // A quit that missed the search leaves it running: its finish record was never dispatched.
    EXPECT_FALSE(engine.IsSearching()) << "the quit did not wait for the search handed over";
}

} // namespace
