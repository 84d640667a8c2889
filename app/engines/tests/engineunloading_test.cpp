// Unloading engines: wrappers forget the engine, engines of the 64-bit kinds leave the registry
// at once, the wait for a runner engine is bounded, and the restore point of a wrapper.
#include "app/engines/engineunloading.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/bookmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginerestorepoint.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/openingsbook.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "common/testing/generouswait.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ChessEngine64;

namespace {

// More readings of the test clock than any unload wait takes.
constexpr std::uint32_t kMostClockReadings = 1000;

class EngineUnloadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        scratch.Make(scratch.Folders());
    }
    void TearDown() override {
        scratch.manager.reset();
        plat::SetUiService(previousUi);
    }
    // Describes the fake engine, playing as usual, as "<folder>/<name>.uci"; its path.
    static std::string DescribeFake(const fs::path& folder, const std::string& name,
                                    const std::string& options = std::string()) {
        return enginetest::WriteUciDescriptor(folder, name, ARDENIX_FAKE_UCI_ENGINE, options,
                                              "Author=Tests\nParameter=normal\n");
    }
    EngineSpec FakeSpec() {
        return EngineSpec(SString(), SString(DescribeFake(scratch.root, "Fake").c_str()), 1024);
    }
    // A runner engine: the working test plug-in, loaded by the runner from the engine folder
    // the manager is given for it; null when it did not load.
    Engine* LoadRunnerPlugin() {
        LoadedEngineManager::Folders folders = scratch.Folders();
        folders.programEngine = ARDENIX_FAKE_PLUGIN_FOLDER;
        scratch.Make(folders);
        std::int32_t status = 0;
        const int index = scratch.manager->LoadEngine32(nullptr, SString("fake_working.eng"),
                                                        SString(), status, 1024);
        return index < 0 ? nullptr : scratch.manager->GetEngine(index);
    }
    // A clock that moves on by the step at every reading, and the pauses of the wait. It gives
    // up (throws) after far more readings than any wait takes, so a wait that does not end
    // fails at once.
    UnloadWaitHooks SteppingClock(std::uint32_t step) {
        UnloadWaitHooks hooks;
        hooks.now = [this, step] {
            if (clockReadings > kMostClockReadings)
                throw std::runtime_error("the wait does not end");
            return (clockReadings++) * step;
        };
        hooks.pause = [this](std::uint32_t ms) { pauses.push_back(ms); };
        return hooks;
    }

    AppEventBus bus;
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    enginetest::ScratchEngineFolders scratch{"unloading"};
    std::uint32_t clockReadings = 0;
    std::vector<std::uint32_t> pauses;
};

TEST_F(EngineUnloadingTest, AnEngineTheRegistryDropsAtOnceReturnsWithoutWaiting) {
    EngineSpec engineSpec = FakeSpec();
    EngineWrapper first;
    EngineWrapper second;
    ASSERT_TRUE(engineSpec.LoadEngine(first));
    ASSERT_TRUE(engineSpec.LoadEngine(second));
    ASSERT_EQ(first.GetEngine(), second.GetEngine());
    UnloadEngine(first.GetEngine(), SteppingClock(1000));
    EXPECT_EQ(first.GetEngine(), nullptr);
    EXPECT_EQ(second.GetEngine(), nullptr);
    EXPECT_TRUE(GetLoadedEngines().empty());
    EXPECT_TRUE(pauses.empty());
}

// The clock's step, the quitting hook's answers (empty: no hook), and the pauses the wait makes
// before it gives up on a runner engine that is still listed.
struct RunnerWaitCase {
    const char* name;
    std::uint32_t step;
    std::vector<bool> quitting;
    std::size_t pauses;
};

class RunnerUnloadWait : public EngineUnloadingTest,
                         public ::testing::WithParamInterface<RunnerWaitCase> {};

// The pauses here let no message flow, so the runner's answer never takes the engine out of
// the registry: the wait ends only by its limit or the program quitting.
TEST_P(RunnerUnloadWait, EndsPast9999MillisecondsOrWhenTheProgramQuits) {
    Engine* engine = LoadRunnerPlugin();
    ASSERT_NE(engine, nullptr);
    // The runner's first answer gives the engine its thread; only then is it listed as running.
    ASSERT_TRUE(engine->WaitUntilReady(ardenix_testing::kGenerousWaitMs));
    ASSERT_NE(engine->AsEngine32()->threadId, 0u);
    UnloadWaitHooks hooks = SteppingClock(GetParam().step);
    std::size_t asked = 0;
    if (!GetParam().quitting.empty())
        hooks.quitting = [&asked, answers = GetParam().quitting] {
            return answers[std::min(asked++, answers.size() - 1)];
        };
    EXPECT_NO_THROW(UnloadEngine(engine, hooks));
    EXPECT_EQ(pauses, std::vector<std::uint32_t>(GetParam().pauses, 10u));
}

// Readings come after the start at 0: 3333, 6666 and 9999 wait on, 13332 ends the wait.
INSTANTIATE_TEST_SUITE_P(
    Steps, RunnerUnloadWait,
    ::testing::Values(RunnerWaitCase{"ThreeStepsOf3333", 3333, {}, 3},
                      RunnerWaitCase{"AReadingOf9999WaitsOn", 9999, {}, 1},
                      RunnerWaitCase{"AReadingOf10000Ends", 10000, {}, 0},
                      RunnerWaitCase{"NotQuittingWaitsToTheLimit", 3333, {false}, 3},
                      RunnerWaitCase{"QuittingAtOnceEndsAtOnce", 1, {true}, 0},
                      RunnerWaitCase{
                          "QuittingAtTheThirdLookEndsThere", 1, {false, false, true}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A runner engine that another owner holds stays listed when it is unloaded: unloading all
// engines stops there instead of trying it again and again. The clock gives up after many
// readings, so an endless loop fails at once.
TEST_F(EngineUnloadingTest, UnloadAllEnginesStopsAtAnEngineTheRegistryKeeps) {
    Engine* engine = LoadRunnerPlugin();
    ASSERT_NE(engine, nullptr);
    engine->AsEngine32()->InUse = true;
    engine->AsEngine32()->threadId = 0; // the runner let it go: no wait for its answer
    EXPECT_NO_THROW(UnloadAllEngines(SteppingClock(1)));
    EXPECT_EQ(clockReadings, 1u) << "one unload, whose wait ends at its first look";
    EXPECT_EQ(GetLoadedEngines(), std::vector<Engine*>{engine});
    engine->AsEngine32()->InUse = false;
}

// An engine that stays loaded but never answers ready: each step of the wait comes back
// without the answer.
class SilentEngine : public searchtest::RecordingEngine {
public:
    // Leaves the loaded state after goneAfter waits (never when negative); after one step more
    // than the wait may take in any case, so a wait that does not end fails at once.
    bool WaitUntilReady(int) override {
        ++readyWaits;
        if (readyWaits == goneAfter || readyWaits > kReadyWaitSteps)
            state = kEngineEnded;
        return false;
    }
    int readyWaits = 0;
    int goneAfter = -1;
};

TEST_F(EngineUnloadingTest, TheWaitForASilentEngineEndsAfterItsSteps) {
    SilentEngine engine;
    WaitUntilEngineReady(&engine);
    EXPECT_EQ(engine.readyWaits, kReadyWaitSteps);
}

// An engine that leaves the loaded state while it is waited for ends the wait there.
TEST_F(EngineUnloadingTest, TheReadyWaitEndsWhenTheEngineIsNoLongerLoaded) {
    for (const int loadedSteps : {0, 1, kReadyWaitSteps - 1}) {
        SilentEngine engine;
        engine.goneAfter = loadedSteps;
        if (loadedSteps == 0)
            engine.state = kEngineEnded;
        WaitUntilEngineReady(&engine);
        EXPECT_EQ(engine.readyWaits, loadedSteps);
    }
}

TEST_F(EngineUnloadingTest, UnloadAllEnginesEmptiesTheRegistryAndSetsTheTitle) {
    UnloadAllEngines();
    EXPECT_EQ(std::string(feedback.GetMainWindowTitle().GetStr()), "Unload all engines");
    EngineSpec engineSpec = FakeSpec();
    EngineWrapper wrapper;
    ASSERT_TRUE(engineSpec.LoadEngine(wrapper));
    ASSERT_EQ(GetLoadedEngines().size(), 1u);
    UnloadAllEngines();
    EXPECT_TRUE(GetLoadedEngines().empty());
    EXPECT_EQ(wrapper.GetEngine(), nullptr);
}

TEST_F(EngineUnloadingTest, ARestorePointWithoutEngineKeepsOnlyTheSwitches) {
    EngineWrapper wrapper;
    wrapper.permanentBrain = false;
    wrapper.engineSwitches = {true, false, true};
    EngineRestorePoint point;
    EXPECT_EQ(point.Capture(&wrapper), &wrapper);
    EXPECT_FALSE(point.HasEngine);
    wrapper.permanentBrain = true;
    wrapper.engineSwitches = {false, false, false};
    point.Restore();
    EXPECT_FALSE(wrapper.permanentBrain);
    EXPECT_EQ(wrapper.engineSwitches, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(wrapper.GetEngine(), nullptr);
    EXPECT_EQ(point.Capture(nullptr), nullptr);
}

TEST_F(EngineUnloadingTest, ARestorePointBringsTheEngineAndTheBookBack) {
    BookManager books;
    OpeningsBook* book = books.AddOpenedBook(std::make_unique<OpeningsBook>());
    EngineSpec engineSpec = FakeSpec();
    EngineWrapper wrapper;
    ASSERT_TRUE(engineSpec.LoadEngine(wrapper));
    wrapper.SetBook(book);
    books.ReleaseBook(book); // the wrapper is its only user now

    EngineRestorePoint point;
    point.Capture(&wrapper);
    EXPECT_TRUE(point.HasEngine);
    EXPECT_EQ(books.GetUserCount(book), 2);
    UnloadEngine(wrapper.GetEngine());
    wrapper.SetBook(nullptr);
    EXPECT_EQ(books.GetUserCount(book), 1);

    point.Restore();
    ASSERT_NE(wrapper.GetEngine(), nullptr);
    EXPECT_TRUE(engineSpec.IsSameEngine(wrapper.GetEngine()));
    EXPECT_EQ(wrapper.GetBook(), book);
    EXPECT_EQ(books.GetUserCount(book), 1);
    wrapper.SetBook(nullptr);
    wrapper.SetEngine(nullptr);
}

// A reset lets the kept book go once; a restore point that outlives the book manager (the
// program closing) forgets its book without a manager to tell.
TEST_F(EngineUnloadingTest, ARestorePointLetsItsBookGoOnceAndOutlivesTheBookManager) {
    EngineWrapper wrapper;
    EngineRestorePoint point;
    {
        BookManager books;
        OpeningsBook* book = books.AddOpenedBook(std::make_unique<OpeningsBook>());
        wrapper.SetBook(book);
        books.ReleaseBook(book);
        point.Capture(&wrapper);
        ASSERT_EQ(books.GetUserCount(book), 2);
        point.Reset();
        EXPECT_EQ(point.Book, nullptr);
        EXPECT_EQ(books.GetUserCount(book), 1);
        point.Reset();
        EXPECT_EQ(books.GetUserCount(book), 1);
        point.Capture(&wrapper);
        ASSERT_EQ(books.GetUserCount(book), 2);
        wrapper.SetBook(nullptr);
    }
    ASSERT_EQ(GetBookManager(), nullptr);
    point.Reset();
    EXPECT_EQ(point.Book, nullptr);
}

// The dialog's answer: the configured engine it confirms (or a cancel), and what it was given.
struct ScriptedDialog {
    bool confirm = true;
    std::function<void(EngineSpec&)> edit;
    bool edited = false;
    std::vector<Engine*> offeredExcluded;
    EngineSpec shown;
    int calls = 0;
    EngineDialogRunner Runner() {
        return [this](EngineSpec& engineSpec, const std::vector<Engine*>& excluded,
                      bool& parameters, int, int, int) {
            ++calls;
            shown = engineSpec;
            offeredExcluded = excluded;
            if (edit)
                edit(engineSpec);
            parameters = edited;
            return confirm;
        };
    }
};

// An engine that is busy for a number of waits after its hash is resized; it leaves the loaded
// state after more waits than it is busy for, so a wait that does not end fails at once.
class ResizingEngine : public searchtest::RecordingEngine {
public:
    void ResizeHash(int sizeKB, int) override { resizedKB = sizeKB; }
    bool WaitWhileBusy(int) override {
        if (++busyWaits > busySteps + 1)
            state = kEngineEnded;
        return busyWaits > busySteps;
    }
    int busySteps = 0;
    int busyWaits = 0;
    int resizedKB = 0;
};

// The new hash size reaches the running engine, and the choice returns once the engine is no
// longer busy with it: one wait for an idle engine, one more for every busy one.
TEST_F(EngineUnloadingTest, AResizedEngineIsWaitedForUntilItIsNoLongerBusy) {
    for (const int busySteps : {0, 2}) {
        ResizingEngine running;
        running.busySteps = busySteps;
        EngineWrapper wrapper;
        wrapper.SetEngine(&running);
        ScriptedDialog dialog;
        dialog.edit = [](EngineSpec& chosen) { chosen.HashKB = 4096; };
        EXPECT_TRUE(ChooseAndLoadEngine(wrapper, 0, {}, EngineSpec(), dialog.Runner()));
        EXPECT_EQ(running.resizedKB, 4096);
        EXPECT_EQ(running.busyWaits, busySteps + 1);
        EXPECT_TRUE(running.IsLoaded());
        wrapper.SetEngine(nullptr);
    }
}

TEST_F(EngineUnloadingTest, TheSameEngineWithANewHashIsResizedNotReloaded) {
    EngineSpec engineSpec = FakeSpec();
    EngineWrapper wrapper;
    ASSERT_TRUE(engineSpec.LoadEngine(wrapper));
    Engine* running = wrapper.GetEngine();
    ScriptedDialog dialog;
    dialog.edit = [](EngineSpec& chosen) { chosen.HashKB = 4096; };
    EXPECT_TRUE(ChooseAndLoadEngine(wrapper, 0, {running}, EngineSpec(), dialog.Runner()));
    EXPECT_TRUE(dialog.offeredExcluded.empty()) << "the running engine is offered again";
    EXPECT_EQ(wrapper.GetEngine(), running);
    EXPECT_EQ(wrapper.hashSize, 4096u);
    EXPECT_EQ(GetLoadedEngines().size(), 1u);
    wrapper.SetEngine(nullptr);
}

TEST_F(EngineUnloadingTest, ARunningRunnerEngineStaysOutOfTheChoice) {
    Engine* engine = LoadRunnerPlugin();
    ASSERT_NE(engine, nullptr);
    EngineWrapper wrapper;
    wrapper.SetEngine(engine);
    ScriptedDialog dialog;
    dialog.confirm = false;
    EXPECT_FALSE(ChooseAndLoadEngine(wrapper, 0, {engine}, EngineSpec(), dialog.Runner()));
    EXPECT_EQ(dialog.offeredExcluded, std::vector<Engine*>{engine});
    wrapper.SetEngine(nullptr);
}

TEST_F(EngineUnloadingTest, AVanishedEngineFileLeavesTheRunningEngine) {
    EngineSpec engineSpec = FakeSpec();
    EngineWrapper wrapper;
    ASSERT_TRUE(engineSpec.LoadEngine(wrapper));
    Engine* running = wrapper.GetEngine();
    ScriptedDialog dialog;
    dialog.edit = [this](EngineSpec& chosen) {
        chosen = EngineSpec(SString((scratch.root / "Gone.engine").c_str()), SString(), 1024);
    };
    EXPECT_FALSE(ChooseAndLoadEngine(wrapper, 0, {}, EngineSpec(), dialog.Runner()));
    EXPECT_EQ(wrapper.GetEngine(), running);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind((scratch.root / "Gone.engine").string() + "\n", 0), 0u);
    wrapper.SetEngine(nullptr);
}

// Without a manager (the program closing) an engine is still taken from its wrappers.
TEST_F(EngineUnloadingTest, WithoutAManagerAnEngineIsStillTakenFromItsWrappers) {
    scratch.manager.reset();
    searchtest::RecordingEngine engine;
    EngineWrapper wrapper;
    wrapper.SetEngine(&engine);
    UnloadEngine(&engine, SteppingClock(1));
    EXPECT_EQ(wrapper.GetEngine(), nullptr);
}

TEST_F(EngineUnloadingTest, AFailedLoadBringsThePreviousEngineBack) {
    EngineSpec engineSpec = FakeSpec();
    EngineWrapper wrapper;
    ASSERT_TRUE(engineSpec.LoadEngine(wrapper));
    // An engine whose program cannot be run fails to load at once, whatever the handshake's
    // time-out, which the previous engine's reload needs in full on a loaded machine.
    const fs::path program = scratch.root / "not-executable";
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_write);
    const std::string failing =
        enginetest::WriteUciDescriptor(scratch.root, "Failing", program, "", "Author=Tests\n");
    ScriptedDialog dialog;
    dialog.edit = [&failing](EngineSpec& chosen) {
        chosen = EngineSpec(SString(), SString(failing.c_str()), 1024);
        chosen.ReadUciDescriptor();
    };
    EXPECT_TRUE(ChooseAndLoadEngine(wrapper, 0, {}, EngineSpec(), dialog.Runner()));
    ASSERT_NE(wrapper.GetEngine(), nullptr);
    EXPECT_TRUE(engineSpec.IsSameEngine(wrapper.GetEngine()));
    EXPECT_FALSE(ui.boxes.empty());
    wrapper.SetEngine(nullptr);
}

TEST_F(EngineUnloadingTest, WithoutEngineTheDialogStartsFromTheDefaultWithTheWrappersHash) {
    EngineWrapper wrapper;
    wrapper.hashSize = 3072;
    ScriptedDialog dialog;
    dialog.confirm = false;
    EXPECT_FALSE(ChooseAndLoadEngine(wrapper, 0, {}, FakeSpec(), dialog.Runner()));
    EXPECT_EQ(dialog.shown.HashKB, 3072u);
    EXPECT_TRUE(dialog.shown.IsUci());

    dialog.confirm = true;
    EXPECT_TRUE(ChooseAndLoadEngine(wrapper, 0, {}, FakeSpec(), dialog.Runner()));
    ASSERT_NE(wrapper.GetEngine(), nullptr);
    EXPECT_EQ(wrapper.hashSize, 3072u);
    wrapper.SetEngine(nullptr);
}

TEST_F(EngineUnloadingTest, TheMainEngineIsLoadedFromItsConfiguredEngineOrTheProgramsDefault) {
    EngineSpecStore store;
    // The wrappers outlive the manager, which lets go of their links as it ends.
    EngineWrapper first;
    EngineWrapper second;
    EngineWrapper third;
    LocalEngineManager engines;
    // Without a named main configured engine and without a remembered engine the default engine of
    // the folders is taken: here there is none.
    engines.LoadMainEngineInto(first);
    EXPECT_EQ(first.GetEngine(), nullptr);
    EXPECT_EQ(engines.GetMainWrapper(), &first);

    EngineSpec remembered = FakeSpec();
    ASSERT_TRUE(remembered.ReadUciDescriptor());
    store.Remember(remembered);
    engines.AddEngine(&second);
    engines.LoadMainEngineInto(second);
    ASSERT_NE(second.GetEngine(), nullptr);
    EXPECT_EQ(std::string(engines.GetMainSpec().Name.GetStr()).rfind("Fake", 0), 0u);
    EXPECT_EQ(engines.GetMainWrapper(), &second);

    // The main configured engine now names the engine: a third wrapper gets it from there.
    engines.LoadMainEngineInto(third);
    EXPECT_EQ(third.GetEngine(), second.GetEngine());
    engines.RemoveEngine(&third);
    EXPECT_EQ(engines.GetMainWrapper(), nullptr);
    third.SetEngine(nullptr);
    second.SetEngine(nullptr);
}

// The hash a wrapper asks for (the kibitzer's setting) is the one the engine is started with;
// without one the configured hash is used and the wrapper takes it.
TEST_F(EngineUnloadingTest, TheWrappersHashIsTheOneTheEngineStartsWith) {
    for (const std::uint32_t asked : {0u, 64u * 1024}) {
        EngineWrapper wrapper;
        wrapper.hashSize = asked;
        EngineSpec engineSpec = FakeSpec();
        ASSERT_TRUE(engineSpec.LoadEngine(wrapper)) << asked;
        ASSERT_NE(wrapper.GetEngine(), nullptr);
        const std::int32_t expected = asked != 0 ? static_cast<std::int32_t>(asked) : 1024;
        EXPECT_EQ(wrapper.GetEngine()->hashKB, expected) << asked;
        EXPECT_EQ(wrapper.hashSize, static_cast<std::uint32_t>(expected));
        UnloadAllEngines();
        wrapper.SetEngine(nullptr);
    }
}

// The edition names its engine "Stockfish": an engine whose name begins with it wins over one
// that sorts first and only holds it.
TEST_F(EngineUnloadingTest, TheDefaultEnginePrefersANameThatBeginsWithTheEditionsName) {
    fs::create_directories(scratch.root / "useruci");
    for (const char* name : {"Fairy-Stockfish", "Stockfish"})
        DescribeFake(scratch.root / "useruci", name);
    EngineSpecStore store;
    store.Defaults.names[0] = SString("Stockfish");
    EXPECT_EQ(fs::path(store.GetDefaultEngine(0).companion.GetStr()).filename(), "Stockfish.uci");
}

// The installed entries "Mate", "Tablebase" and "CDRom" name no engine to play with: each is
// passed over for the engine whose name only begins with it. Variants past the six have none.
TEST_F(EngineUnloadingTest, TheDefaultEngineIsNeverAnEntryWithoutAnEngine) {
    fs::create_directories(scratch.root / "useruci");
    for (const std::string entry : {"Mate", "Tablebase", "CDRom"}) {
        SCOPED_TRACE(entry);
        for (const std::string& name : {entry, entry + "zebra"})
            DescribeFake(scratch.root / "useruci", name);
        EngineSpecStore store;
        store.Defaults.names[0] = SString(entry.c_str());
        EXPECT_EQ(fs::path(store.GetDefaultEngine(0).companion.GetStr()).filename(),
                  entry + "zebra.uci");
        EXPECT_TRUE(!store.GetDefaultEngine(EngineSpecStore::kVariantCount).path);
        EXPECT_TRUE(!store.GetDefaultEngine(-1).path);
        for (const std::string& name : {entry, entry + "zebra"})
            fs::remove(scratch.root / "useruci" / (name + ".uci"));
    }
}

// The defaults' search forgets the remembered engines that are no longer installed, and a
// variant without an installed engine gives a default configured engine of no variant.
TEST_F(EngineUnloadingTest, TheDefaultsForgetUninstalledEnginesAndClaimNoVariantWithoutOne) {
    fs::create_directories(scratch.root / "useruci");
    DescribeFake(scratch.root / "useruci", "Alpha");
    EngineSpecStore store;
    for (const char* name : {"Gone", "Alpha"}) {
        EngineSpec remembered;
        remembered.Name = SString(name);
        store.Remember(remembered);
    }
    ASSERT_EQ(store.GetSpecs().size(), 2u);
    store.GetDefaultEngine(0);
    ASSERT_EQ(store.GetSpecs().size(), 1u);
    EXPECT_EQ(store.GetSpecs()[0]->Name, SString("Alpha"));

    EngineSpec chess960;
    store.MakeDefaultSpec(chess960, kVariantChess960);
    EXPECT_TRUE(!chess960.Path);
    EXPECT_EQ(chess960.Variants, 0u);
}

// A free remembered engine is one whose engine is not loaded now: with the fake engine loaded
// (it calls itself "Fake Engine 1.0"), "Other" is free and the fake engine is not.
TEST_F(EngineUnloadingTest, AFreeRememberedEngineIsOneThatIsNotLoaded) {
    EngineSpec engineSpec = FakeSpec();
    EngineWrapper wrapper;
    ASSERT_TRUE(engineSpec.LoadEngine(wrapper));
    ASSERT_EQ(std::string(wrapper.GetEngine()->GetName().GetStr()), "Fake Engine 1.0");
    EngineSpecStore store;
    for (const char* name : {"Other", "Fake Engine 1.0"}) {
        EngineSpec remembered;
        remembered.Name = SString(name);
        store.Remember(remembered);
    }
    const EngineSpec* free = store.FindFreeSpec(0);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->Name, SString("Other"));
    UnloadAllEngines();
    EXPECT_EQ(store.FindFreeSpec(0)->Name, store.GetSpecs()[0]->Name) << "none is loaded now";
}

// The defaults are searched again when the engine folders change: an engine installed since
// the last search, whose name begins with the edition's, becomes the default, and the one before
// comes back when it goes.
TEST_F(EngineUnloadingTest, TheDefaultEngineFollowsTheEngineFolders) {
    fs::create_directories(scratch.root / "useruci");
    const auto install = [this](const char* name) { DescribeFake(scratch.root / "useruci", name); };
    install("Alpha");
    EngineSpecStore store;
    store.Defaults.names[0] = SString("Stockfish");
    const auto defaultFile = [&store] {
        return fs::path(store.GetDefaultEngine(0).companion.GetStr()).filename().string();
    };
    EXPECT_EQ(defaultFile(), "Alpha.uci");
    install("Stockfish");
    EXPECT_EQ(defaultFile(), "Stockfish.uci") << "installed since";
    fs::remove(scratch.root / "useruci" / "Stockfish.uci");
    EXPECT_EQ(defaultFile(), "Alpha.uci") << "gone again";
}

// Without an edition's name no name is preferred: the first plug-in, which needs no descriptor,
// goes before the UCI engine listed first.
TEST_F(EngineUnloadingTest, WithoutAnEditionNameAPluginGoesBeforeADescribedEngine) {
    ASSERT_NE(LoadRunnerPlugin(), nullptr);
    fs::create_directories(scratch.root / "useruci");
    DescribeFake(scratch.root / "useruci", "Alpha");
    EngineSpecStore store;
    ASSERT_EQ(store.ListInstalledEngines().front().name, SString("Alpha"));
    EXPECT_EQ(fs::path(store.GetDefaultEngine(0).path.GetStr()).filename(), "fake_working.eng");
}

// Without an engine whose name begins with the edition's name, one that holds it elsewhere.
TEST_F(EngineUnloadingTest, TheDefaultEngineMayHoldTheEditionsNameInside) {
    fs::create_directories(scratch.root / "useruci");
    for (const char* name : {"Alpha", "Swordfish"})
        DescribeFake(scratch.root / "useruci", name);
    EngineSpecStore store;
    store.Defaults.names[0] = SString("Fish");
    EXPECT_EQ(fs::path(store.GetDefaultEngine(0).companion.GetStr()).filename(), "Swordfish.uci");
}

TEST_F(EngineUnloadingTest, AdaptingToAVariantKeepsTheLastOfThreeWithTheVariantsEngine) {
    // The program's engine for Chess960 is the fake engine by a descriptor that plays it.
    fs::create_directories(scratch.root / "useruci");
    DescribeFake(scratch.root / "useruci", "Fake960", "UCI_Chess960=true\n");
    EngineSpecStore store;
    LocalEngineManager engines;
    searchtest::RecordingEngine classical[3];
    EngineWrapper* wrappers[3];
    for (int i = 0; i < 3; ++i) {
        wrappers[i] = engines.CreateEngineWrapper();
        wrappers[i]->SetEngine(&classical[i]);
    }
    engines.AdaptEnginesToVariant(kVariantChess960);
    ASSERT_EQ(engines.GetEngineCount(), 1);
    EXPECT_EQ(engines.GetMainEngine(), wrappers[2]);
    ASSERT_NE(wrappers[2]->GetEngine(), nullptr);
    EXPECT_TRUE(wrappers[2]->GetEngine()->SupportsFeature(kVariantChess960));
    wrappers[2]->SetEngine(nullptr);
}

TEST_F(EngineUnloadingTest, AFrozenPaneKeepsItsEngineAndAFittingOneClosesTheUnfit) {
    EngineSpecStore store;
    LocalEngineManager engines;
    searchtest::RecordingEngine unfit;
    searchtest::RecordingEngine frozen;
    EngineWrapper* first = engines.CreateEngineWrapper();
    EngineWrapper* second = engines.CreateEngineWrapper();
    EngineWrapper* empty = engines.CreateEngineWrapper();
    first->SetEngine(&unfit);
    second->SetEngine(&frozen);
    engines.SetOutputFrozen(second, true);
    engines.AdaptEnginesToVariant(kVariantChess960);
    // A wrapper without engine fits: the unfit one is closed, the frozen one stays.
    EXPECT_FALSE(engines.Contains(first));
    EXPECT_TRUE(engines.Contains(second));
    EXPECT_TRUE(engines.Contains(empty));
    EXPECT_EQ(second->GetEngine(), &frozen);
    second->SetEngine(nullptr);
    engines.CloseAllEngines();
    EXPECT_EQ(engines.GetEngineCount(), 0);
}

TEST_F(EngineUnloadingTest, AFrozenPaneKeepsItsPositionWhenTheGameMovesOn) {
    LocalEngineManager engines;
    EngineSpec engineSpec = FakeSpec();
    EngineWrapper* following = engines.CreateEngineWrapper();
    EngineWrapper* frozen = engines.CreateEngineWrapper();
    ASSERT_TRUE(engineSpec.LoadEngine(*following));
    const std::string other = DescribeFake(scratch.root, "Other");
    ASSERT_TRUE(EngineSpec(SString(), SString(other.c_str()), 1024).LoadEngine(*frozen));
    engines.SetOutputFrozen(frozen, true);
    RZGame game;
    GameCursor cursor(&game);
    engines.OnGameChanged(cursor);
    ASSERT_NE(following->GetPosition(), nullptr);
    EXPECT_TRUE(following->GetPosition()->IsEqual(*cursor.position));
    EXPECT_EQ(frozen->GetPosition(), nullptr);
    // The pane follows the game: its threat analysis can be switched there.
    EXPECT_TRUE(engines.Contains(following));
    following->Stop();
    searchtest::PumpUntil([&] { return !following->IsSearching(); },
                          ardenix_testing::kGenerousWaitMs);
    engines.CloseAllEngines();
}

TEST_F(EngineUnloadingTest, ARestartForANewLineCountWaits100Milliseconds) {
    LocalEngineManager engines;
    std::vector<std::uint32_t> waits;
    engines.pause = [&waits](std::uint32_t ms) { waits.push_back(ms); };
    EngineWrapper* engine = engines.CreateEngineWrapper();
    engines.SetLineCount(engine, 4, false);
    EXPECT_EQ(engine->lineCount, 4);
    EXPECT_TRUE(waits.empty());
    engines.SetLineCount(engine, 6, true);
    EXPECT_EQ(engine->lineCount, 6);
    EXPECT_EQ(waits, std::vector<std::uint32_t>{LocalEngineManager::kLineCountRestartWaitMs});
    EngineWrapper outside;
    engines.SetLineCount(&outside, 9, true);
    EXPECT_EQ(outside.lineCount, 1);
}

// Hears the requests to close an engine pane.
class PaneCloseRequests : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        if (event.kind == kAppEventCloseEngineWindow)
            panes.push_back(static_cast<CloseEngineWinEvent&>(event).GetPane());
    }
    std::vector<EngineOutputWindow*> panes;
};

// Paired UCI engines: a companion that goes frees its main engine and unlocks its pane; a main
// engine that goes takes its companion's wrapper along and asks for the companion's pane to
// close.
TEST_F(EngineUnloadingTest, PairedEnginesFollowEachOtherOut) {
    const auto descriptor = [this](const std::string& name) {
        return EngineSpec(SString(), SString(DescribeFake(scratch.root, name).c_str()), 1024);
    };
    LocalEngineManager engines;
    PaneCloseRequests requests;
    char paneMarks[2] = {};
    auto* mainPane = reinterpret_cast<EngineOutputWindow*>(&paneMarks[0]);
    auto* companionPane = reinterpret_cast<EngineOutputWindow*>(&paneMarks[1]);
    EngineWrapper* main = engines.CreateEngineWrapper();
    ASSERT_TRUE(descriptor("Main").LoadEngine(*main));
    engines.AddPair(main, mainPane);
    engines.SetOutputFrozen(main, true);
    ChessEngine64::Engine64* main64 = main->GetEngine()->AsEngine64();
    ASSERT_NE(main64, nullptr);
    // The companion paired with the main engine; null, with the test failed, when it did not
    // load.
    const auto pairWith = [&](const char* name) -> EngineWrapper* {
        EngineWrapper* companion = engines.CreateEngineWrapper();
        if (!descriptor(name).LoadEngine(*companion)) {
            ADD_FAILURE() << name << " did not load";
            return nullptr;
        }
        ChessEngine64::Engine64* companion64 = companion->GetEngine()->AsEngine64();
        main64->PairAsMain(companion64->GetProcessId());
        companion64->PairAsCompanion(main64->GetProcessId());
        engines.AddPair(companion, companionPane);
        return companion;
    };

    EngineWrapper* companion = pairWith("Companion");
    ASSERT_NE(companion, nullptr);
    UnloadEngine(companion->GetEngine());
    EXPECT_FALSE(main64->IsPairMain());
    EXPECT_FALSE(engines.IsOutputFrozen(main));
    EXPECT_TRUE(engines.Contains(companion));
    EXPECT_TRUE(requests.panes.empty());
    engines.CloseEngine(companion);

    companion = pairWith("Second");
    ASSERT_NE(companion, nullptr);
    UnloadEngine(main64);
    EXPECT_FALSE(engines.Contains(companion));
    EXPECT_EQ(requests.panes, std::vector<EngineOutputWindow*>{companionPane});
    EXPECT_EQ(engines.GetEngineCount(), 1);
}

} // namespace
