/*
 * Tests the loaded engine manager with real engines: the fake UCI program, a fake plug-in library
 * and a script that crashes. The fixture lays out user, common and program folders, mostly under a
 * scratch root, and replaces the user interface service with one that records message boxes. A
 * test that loads engines first makes the manager over these folders; each load then gives an
 * index, or -1 with a status and a text for the user. While the manager lives it is also reachable
 * through GetLoadedEngineManager, so it must be destroyed before another is made.
 */
#include "app/engines/loadedenginemanager.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/uciengine64.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Records the engines a start link is called with.
class StartLinkLog : public LinkHdl {
public:
    // A null engine is recorded like any other, because the tests check that the last call of a
    // load passes null.
    long OnStart(void* engine) {
        calls.push_back(static_cast<Engine*>(engine));
        return 0;
    }
    // The link calls back into this object, so the log must outlive the load it is given to.
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&StartLinkLog::OnStart)); }
    std::vector<Engine*> calls;
};

// A manager over engine folders of its own, with the user's questions recorded.
class LoadedEngineManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's engine folder has to exist before the manager is made, or it does not
        // count as an engine folder. The user's folders are left out on purpose, as making them is
        // the manager's work.
        fs::create_directories(scratch.root / "program" / "Engines");
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // The manager goes first, while the recording service is still installed, so a message
        // raised as its engines shut down lands in ui and not in the previous service.
        scratch.manager.reset();
        plat::SetUiService(previousUi);
    }
    // The common engine folder is the build's folder of fake engines, the one entry outside the
    // scratch root. The UCI folders are named here but not created.
    LoadedEngineManager::Folders TestFolders() const {
        LoadedEngineManager::Folders folders;
        folders.userEngine = (scratch.root / "user" / "Engines").c_str();
        folders.commonEngine = ARDENIX_FAKE_ENGINE_FOLDER;
        folders.programEngine = (scratch.root / "program" / "Engines").c_str();
        folders.userUci = (scratch.root / "user" / "Engines.UCI").c_str();
        folders.commonUci = (scratch.root / "common" / "Engines.UCI").c_str();
        folders.programUci = (scratch.root / "program" / "Engines.UCI").c_str();
        return folders;
    }
    LoadedEngineManager& Make() { return scratch.Make(TestFolders()); }
    // A UCI descriptor running the fake engine with the given behaviour.
    SString Descriptor(const std::string& name, const std::string& executable,
                       const std::string& parameter = "normal") {
        return SString(enginetest::WriteUciDescriptor(scratch.root.string(), name, executable, "",
                                                      "Parameter=" + parameter + "\n")
                           .c_str());
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }

    // Members are destroyed in reverse order, so scratch, which holds the manager, goes before the
    // interface service and the feedback manager.
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    enginetest::ScratchEngineFolders scratch{"loadedengines"};
};

TEST(LoadedEngineManagerHash, LastHashFollowsThePhysicalMemory) {
    // The pairs sit on both sides of each step: 13999 still gives 1024 and 14000 already 2048, so
    // a step's lower bound belongs to the larger hash. Above 90000 the value stays at 65536,
    // however much memory there is.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 1024},     {13999, 1024},  {14000, 2048},  {26999, 2048},  {27000, 4096},
        {49999, 4096}, {50000, 16384}, {89999, 16384}, {90000, 65536}, {16000000, 65536},
    };
    for (const auto& [memoryKB, hashKB] : cases)
        EXPECT_EQ(LoadedEngineManager::HashForPhysicalMemoryKB(memoryKB), hashKB) << memoryKB;
}

TEST_F(LoadedEngineManagerTest, MakesTheUserFoldersAndCopiesTheShippedDescriptorsOnce) {
    // Descriptions beside the plug-ins and in the shipped UCI folder, of a program that is
    // there and of one that is not. The program's start makes the manager; the descriptions
    // are copied when the user's UCI folder is first asked for.
    const std::string described = "[ENGINE]\nName=Shipped\nAuthor=Someone\nFilename=";
    // This description names its program without a folder, so "prog" has to be found beside the
    // description. Debian.uci below gives the full path instead. The program only has to exist;
    // its content is not a real engine.
    std::ofstream(scratch.root / "program" / "Engines" / "Shipped.uci") << described << "prog\n";
    std::ofstream(scratch.root / "program" / "Engines" / "prog") << "engine";
    std::ofstream(scratch.root / "program" / "Engines" / "Readme.txt") << "not a descriptor";
    fs::create_directories(scratch.root / "program" / "Engines.UCI");
    std::ofstream(scratch.root / "program" / "Engines.UCI" / "Debian.uci")
        << described << (scratch.root / "program" / "Engines" / "prog").string() << "\n";
    // A description whose program does not exist must not reach the user's folder.
    std::ofstream(scratch.root / "program" / "Engines.UCI" / "Missing.uci")
        << described << "/nowhere/missing\n";
    Make();
    EXPECT_TRUE(fs::is_directory(scratch.root / "user" / "Engines"));
    // This has to be checked before UserUciFolder is called, since that call creates and fills the
    // folder.
    EXPECT_FALSE(fs::exists(scratch.root / "user" / "Engines.UCI"));
    EXPECT_EQ(scratch.manager->UserUciFolder(),
              SString((scratch.root / "user" / "Engines.UCI").c_str()));
    EXPECT_TRUE(fs::exists(scratch.root / "user" / "Engines.UCI" / "Shipped.uci"));
    EXPECT_TRUE(fs::exists(scratch.root / "user" / "Engines.UCI" / "Debian.uci"));
    EXPECT_FALSE(fs::exists(scratch.root / "user" / "Engines.UCI" / "Missing.uci"));
    EXPECT_FALSE(fs::exists(scratch.root / "user" / "Engines.UCI" / "Readme.txt"));
    EXPECT_EQ(scratch.manager->ProgramUciFolder(),
              SString((scratch.root / "program" / "Engines.UCI").c_str()));
    EXPECT_EQ(GetLoadedEngineManager(), scratch.manager.get());

    // The user's own changes survive: an existing folder is not filled again.
    std::ofstream(scratch.root / "user" / "Engines.UCI" / "Shipped.uci") << "[ENGINE]\nName=Mine\n";
    // A second manager stands for the program's next start. With the first one still in place, a
    // copy skipped because it was already done in memory would look the same as one skipped
    // because the folder exists.
    scratch.manager.reset();
    EXPECT_EQ(GetLoadedEngineManager(), nullptr);
    Make();
    scratch.manager->UserUciFolder();
    std::ifstream kept(scratch.root / "user" / "Engines.UCI" / "Shipped.uci");
    // Reads the whole file; the empty braces stand for the end iterator.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "[ENGINE]\nName=Mine\n");
}

TEST_F(LoadedEngineManagerTest, ResolvesEngineFilesIntoTheEngineFolders) {
    Make();
    const std::string common = ARDENIX_FAKE_ENGINE_FOLDER;
    const std::string program = (scratch.root / "program" / "Engines").string();
    struct Case {
        const char* path;
        const char* companion;
        std::string expected;
    };
    // The old folder is dropped and the name decides the new one: "engine" in either case goes to
    // the common folder, other names to the program's. "Runner" alone gets ".eng" added, but with
    // the companion "Runner.ini" it stays as it is. With a ".UCI" companion the path is returned
    // whole, because a UCI program may lie anywhere.
    const Case cases[] = {
        {"/elsewhere/Strong.engine", "", common + "/Strong.engine"},
        {"../../Strong.ENGINE", "", common + "/Strong.ENGINE"},
        {"C:/old/Runner.dll", "", program + "/Runner.dll"},
        {"Runner", "", program + "/Runner.eng"},
        {"Runner", "Runner.ini", program + "/Runner"},
        {"/usr/games/stockfish", "/data/Stockfish.UCI", "/usr/games/stockfish"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            std::string(
                scratch.manager->ResolveEngineFile(SString(c.path), SString(c.companion)).GetStr()),
            c.expected)
            << c.path;
}

TEST_F(LoadedEngineManagerTest, SameUciEngineTwiceGivesOneIndexAndNoFolderChange) {
    Make();
    // The working folder belongs to the whole process, so a load that changed it and did not
    // change it back would break relative paths elsewhere.
    const fs::path before = fs::current_path();
    const SString descriptor = Descriptor("Fake", ARDENIX_FAKE_UCI_ENGINE);
    StartLinkLog log;
    std::int32_t status = -1;
    const int first =
        scratch.manager->LoadUciEngine(SString(), descriptor, status, 16 * 1024, log.MakeLink());
    ASSERT_EQ(first, 0) << status;
    EXPECT_EQ(status, kLoadOk);
    EXPECT_EQ(fs::current_path(), before);
    // One load calls the link twice: with the engine, then with null.
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0], scratch.manager->GetEngine(0));
    EXPECT_EQ(log.calls[1], nullptr);

    // Set back to -1 so that a status left alone can be told from a second kLoadOk.
    status = -1;
    EXPECT_EQ(
        scratch.manager->LoadUciEngine(SString(), descriptor, status, 16 * 1024, log.MakeLink()),
        first);
    EXPECT_EQ(status, -1) << "a found engine leaves the status as it was";
    EXPECT_EQ(log.calls.size(), 2u) << "no second engine was started";
    std::vector<Engine*> engines;
    scratch.manager->CollectEngines(engines);
    EXPECT_EQ(engines.size(), 1u);
    EXPECT_EQ(scratch.manager->FindEngine(SString(), descriptor), scratch.manager->GetEngine(0));
    // The name is the one the program sends in its "id name" line, not the descriptor's "Fake".
    EXPECT_TRUE(scratch.manager->HasEngineNamed(SString("Fake Engine 1.0")));
    // Indexes past the end and below zero give null, so a failed load's -1 can be passed on here.
    EXPECT_EQ(scratch.manager->GetEngine(1), nullptr);
    EXPECT_EQ(scratch.manager->GetEngine(-1), nullptr);

    EXPECT_TRUE(scratch.manager->RemoveEngine(scratch.manager->GetEngine(0)));
    EXPECT_EQ(scratch.manager->GetEngine(0), nullptr);
    // Removing null is refused without harm; the return value tells whether an engine was removed.
    EXPECT_FALSE(scratch.manager->RemoveEngine(nullptr));
}

TEST_F(LoadedEngineManagerTest, HashIsAtMostEightyPercentOfTheFreeMemory) {
    Make();
    // 1024 MB is 1,048,576 KB, and 80 % of that is 838,860.8, cut down to 838,860. With 100,000 MB
    // the limit is 81,920,000 KB, far above the 2,000,000 requested.
    const std::pair<std::uint32_t, std::int64_t> cases[] = {
        {300, 245760},    // 80 % of 307,200 KB
        {1024, 838860},   // 80 % of 1 GB: never all of it
        {100000, 2000000} // plenty of memory: the request stands
    };
    for (const auto& [freeMB, expectedKB] : cases) {
        // Stands in for the machine's free memory, so the results do not depend on where the test
        // runs. It must be set before the load, which works out the hash from it.
        scratch.manager->availableMemoryMB = [mb = freeMB] { return mb; };
        std::int32_t status = -1;
        const int index = scratch.manager->LoadUciEngine(SString(ARDENIX_FAKE_UCI_ENGINE),
                                                         SString(), status, 2000000);
        ASSERT_GE(index, 0) << status;
        EXPECT_EQ(scratch.manager->LastHashKB, static_cast<std::uint32_t>(expectedKB)) << freeMB;
        EXPECT_EQ(scratch.manager->GetEngine(index)->hashKB, expectedKB) << freeMB;
        // With null the hash of the loaded engines is reported, in MB: 245,760 KB gives 240, and
        // 838,860 KB gives 819 after the division drops the rest. Naming the engine leaves its own
        // share out, so the result is 0.
        EXPECT_EQ(scratch.manager->GetHashInUse(nullptr), expectedKB / 1024);
        EXPECT_EQ(scratch.manager->GetHashInUse(scratch.manager->GetEngine(index)), 0);
        // Without this the next round would begin with this engine still loaded and its hash in
        // use, and the new memory figure would not be tested on a fresh start.
        EXPECT_TRUE(scratch.manager->RemoveEngine(scratch.manager->GetEngine(index)));
    }
}

TEST_F(LoadedEngineManagerTest, SingleEntryLibraryTwiceGivesOneIndex) {
    Make();
    std::int32_t status = -1;
    // A bare file name: the manager has to find the folder itself.
    const SString file("fake_working.so");
    // Not an "engine" file: looked for in the program's folder, where it is not.
    EXPECT_EQ(scratch.manager->LoadEngine64(file, status, 1024), -1);
    EXPECT_EQ(status, kEngineFileMissing);
    EXPECT_EQ(scratch.manager->LastLoadError(), SString("Engine: engine file not found"));

    // The same name now exists in the program's folder, so the next load differs from the failed
    // one by the file alone.
    fs::copy_file(fs::path(ARDENIX_FAKE_ENGINE_FOLDER) / "fake_working.so",
                  scratch.root / "program" / "Engines" / "fake_working.so");
    // The program's folder is an engine folder only when the manager is made with it.
    scratch.manager.reset();
    Make();
    status = -1;
    const int index = scratch.manager->LoadEngine64(file, status, 1024);
    ASSERT_EQ(index, 0) << status;
    EXPECT_EQ(status, kLoadOk);
    // The second load of the same library finds the first engine; the empty slot 1 below shows
    // that no copy was added.
    EXPECT_EQ(scratch.manager->LoadEngine64(file, status, 1024), index);
    EXPECT_EQ(scratch.manager->GetEngine(1), nullptr);
}

TEST_F(LoadedEngineManagerTest, FailedLoadsAreToldInPlainWordsAndLeaveNoEngine) {
    Make();
    const fs::path crashing = scratch.root / "crashing-engine";
    // Answers the handshake, then dies on the first command after it.
    std::ofstream(crashing) << "#!/bin/sh\nread line\necho 'id name Crasher'\necho uciok\n"
                               "read line\nkill -SEGV $$\n";
    // The script is started as a program, so its owner needs the right to execute it.
    fs::permissions(crashing, fs::perms::owner_all);
    std::int32_t missingStatus = -1;
    EXPECT_EQ(scratch.manager->LoadUciEngine(SString("/nonexistent/engine"), SString(),
                                             missingStatus, 1024),
              -1);
    EXPECT_EQ(missingStatus, kEngineFileMissing);
    // The engine never gave a name, so the text begins with the general word "Engine".
    EXPECT_EQ(std::string(scratch.manager->LastLoadError().GetStr()),
              "Engine: engine file not found");

    // Whether the crash is seen while the handshake's answer is awaited or as the broken
    // pipe depends on timing; either way the words say what happened.
    std::int32_t crashStatus = -1;
    EXPECT_EQ(
        scratch.manager->LoadUciEngine(SString(crashing.c_str()), SString(), crashStatus, 1024),
        -1);
    EXPECT_TRUE(crashStatus == kEnginePipeBroken || crashStatus == kEngineLoadFailed)
        << crashStatus;
    // Only the ends are compared, because the words before the colon may differ with how far the
    // start got.
    const std::string words(scratch.manager->LastLoadError().GetStr());
    EXPECT_TRUE(words.ends_with(": ended unexpectedly while starting") ||
                words.ends_with(": did not start as a UCI engine or did not answer in time"))
        << words;
    // The crashed engine had completed its handshake, yet it must not keep a place in the manager.
    EXPECT_EQ(scratch.manager->GetEngine(0), nullptr);
    std::int32_t status = -1;
    EXPECT_EQ(scratch.manager->LoadEngine32(nullptr, SString("Runner"), SString(), status, 1), -1);
    EXPECT_EQ(scratch.manager->LastLoadError(), SString("Engine: error")) << "no engine file";
}

TEST_F(LoadedEngineManagerTest, LoadStatesAreShownInWords) {
    // States 5 and 6 share one text, and 2 gets the general "error". No manager is made, since the
    // report is a static call that needs just the recording interface service.
    for (const std::int32_t state : {0, 5, 6, 2})
        LoadedEngineManager::ReportLoadState(state);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Engine: ok", "Engine: mapping error",
                                                 "Engine: mapping error", "Engine: error"}));
}

TEST_F(LoadedEngineManagerTest, AnEngineWithoutUciOkIsRefused) {
    Make();
    // The fake never sends "uciok": the handshake's wait is waited out in full, so a short one.
    scratch.manager->uciTimeouts.uciOk = 200;
    std::int32_t status = -1;
    // The name "Silent" does not appear in the error text checked below, which still begins with
    // "Engine".
    const SString descriptor = Descriptor("Silent", ARDENIX_FAKE_UCI_ENGINE, "nouciok");
    EXPECT_EQ(scratch.manager->LoadUciEngine(SString(), descriptor, status, 1024), -1);
    // This status differs from kEngineFileMissing: the program was there and started, but its
    // handshake did not finish in time.
    EXPECT_EQ(status, kEngineLoadFailed);
    EXPECT_EQ(scratch.manager->GetEngine(0), nullptr);
    EXPECT_EQ(scratch.manager->LastLoadError(),
              SString("Engine: did not start as a UCI engine or did not answer in time"));
}

TEST_F(LoadedEngineManagerTest, AConfiguredEngineLoadsItsEngineIntoAWrapperWithItsSwitches) {
    Make();
    // A descriptor without a program path is enough for the entry to count as UCI. The hash is in
    // KB, 8 MB here.
    ChessEngine64::EngineSpec engine(SString(), Descriptor("Fake", ARDENIX_FAKE_UCI_ENGINE),
                                     8 * 1024);
    EXPECT_TRUE(engine.IsUci());
    EXPECT_FALSE(engine.IsEngineFile());
    // Two switches are turned off and the tablebases left alone, so the checks below show both
    // that a switch is carried over and that an untouched one stays on.
    engine.WithBook = false;
    engine.WithPermBrain = false;
    ChessEngine64::EngineWrapper wrapper;
    ASSERT_TRUE(engine.LoadEngine(wrapper));
    // LoadEngine is given no manager, yet the engine appears in the one made above; that is why
    // Make has to come first.
    EXPECT_EQ(wrapper.GetEngine(), scratch.manager->GetEngine(0));
    EXPECT_EQ(wrapper.hashSize, 8u * 1024);
    EXPECT_FALSE(wrapper.bookSwitch);
    EXPECT_FALSE(wrapper.permanentBrain);
    EXPECT_TRUE(wrapper.tablebases);

    // An engine entry whose file does not load leaves the wrapper's engine as it was.
    ChessEngine64::EngineSpec missing(SString("/nonexistent/engine"), SString(), 1024);
    EXPECT_FALSE(missing.LoadEngine(wrapper));
    EXPECT_EQ(wrapper.GetEngine(), scratch.manager->GetEngine(0));
    // Lets go of the engine while the manager still has it; TearDown destroys the manager later.
    wrapper.SetEngine(nullptr);

    // The kind follows from the names alone, so none of these files has to exist. Extensions match
    // in either case, and "Runner.eng" with an ".ini" companion is none of the three kinds.
    const struct {
        const char* path;
        const char* ini;
        bool engineFile;
        bool uci;
        bool human;
    } kinds[] = {{"Deep.ENGINE", "", true, false, false},
                 {"stockfish", "Stockfish.UCI", false, true, false},
                 {"Runner.eng", "Runner.ini", false, false, false},
                 {"human", "", false, false, true}};
    for (const auto& kind : kinds) {
        const ChessEngine64::EngineSpec byName(SString(kind.path), SString(kind.ini), 1024);
        EXPECT_EQ(byName.IsEngineFile(), kind.engineFile) << kind.path;
        EXPECT_EQ(byName.IsUci(), kind.uci) << kind.path;
        EXPECT_EQ(byName.IsHuman(), kind.human) << kind.path;
    }
}

// The plug-ins built and installed with the program lie in "lib/ardenix/Engines" beside the
// program's folder: the build folder's for a program in its "app" folder, the prefix's for an
// installed one in "bin"; without that folder the resource folder's "Engines" holds them.
TEST(LoadedEngineManagerFolders, TheShippedPluginsLieBesideTheProgramsFolder) {
    const fs::path root =
        fs::temp_directory_path() / ("ardenix-shipped-" + std::to_string(getpid()));
    fs::create_directories(root / "build" / "app");
    fs::create_directories(root / "build" / "lib" / "ardenix" / "Engines");
    fs::create_directories(root / "other" / "bin");
    // The program file itself is not created: the folder is worked out from its path. From
    // build/app/Ardenix11 the search goes up to build and then down to lib/ardenix/Engines.
    EXPECT_EQ(fs::path(LoadedEngineManager::ShippedPluginFolder(
                  (root / "build" / "app" / "Ardenix11").string())),
              root / "build" / "lib" / "ardenix" / "Engines");
    // Here "other" has no "lib" folder, and the empty result tells the caller to look elsewhere.
    EXPECT_EQ(
        LoadedEngineManager::ShippedPluginFolder((root / "other" / "bin" / "Ardenix11").string()),
        "");
    // The checks above are EXPECT and not ASSERT, so a failed one does not end the test before
    // this clean-up.
    fs::remove_all(root);
}

} // namespace
