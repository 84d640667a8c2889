// The store of configured engines with its file "Engines.recent": written and read with its count
// and indexed keys, remembering, free configured engines beside loaded engines, and the default
// engine of each variant found in the engine folders.
#include "app/settings/enginesrecentfile.h"

#include "app/engines/configuredenginestore.h"
#include "common/testing/userfolders.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/engines/engine.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using ChessEngine64::EngineSpec;
namespace fs = std::filesystem;

namespace {

std::string S(const SString& text) {
    return text.GetStr();
}

// Gives each test five empty engine folders, a loaded-engine manager that looks in them and a
// recording user interface. The store under test takes no folders itself; tests put descriptors
// and engine files into these folders and the store finds them there.
class EngineSpecStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The former service is kept so that TearDown can put it back; the fixture's recorder dies
        // with the test and must not stay installed.
        previousUi = plat::SetUiService(&ui);
        // The folders are made before the manager is built over them. They start empty, so an
        // engine the store finds was put there by the test itself.
        for (const char* name : {"user", "common", "program", "useruci", "commonuci"})
            fs::create_directories(folder / name);
        LoadedEngineManager::Folders folders;
        folders.userEngine = (folder / "user").c_str();
        folders.commonEngine = (folder / "common").c_str();
        folders.programEngine = (folder / "program").c_str();
        folders.userUci = (folder / "useruci").c_str();
        folders.commonUci = (folder / "commonuci").c_str();
        manager = enginetest::ScratchEngineManager(folders);
    }
    void TearDown() override {
        // The manager goes first, while the recording service is still installed and the scratch
        // folder still exists.
        manager.reset();
        plat::SetUiService(previousUi);
    }
    // The name handed to the store; the saved binary file lies beside it as Engines.rzrecent,
    // which leaves Engines.recent free for the older text form.
    SString StorePath() const { return SString((folder / "Engines.recent").c_str()); }
    // A store read from the file.
    std::unique_ptr<EngineSpecStore> Open() const {
        auto store = std::make_unique<EngineSpecStore>();
        LoadRecentEngines(*store, StorePath());
        return store;
    }
    // A UCI descriptor of the fake engine in the user's UCI folder.
    SString Descriptor(const std::string& name, bool chess960 = false) {
        // The option decides which variants the engine counts for: with true it is found for
        // variant 2 in the tests below, with false it is not.
        const std::string options = std::string("UCI_Chess960=") + (chess960 ? "true" : "false");
        return SString(enginetest::WriteUciDescriptor(folder / "useruci", name,
                                                      ARDENIX_FAKE_UCI_ENGINE, options + "\n",
                                                      "Author=Tests\n")
                           .c_str());
    }
    // The name comes from the file name in the path, so Named("First") gives the name First and
    // the path /engines/First.eng. Nothing is created at that path. The hash is 2048, a value the
    // tests look for again in the stored keys.
    static EngineSpec Named(const char* name, std::uint32_t variants = 0) {
        EngineSpec engineSpec(SString((std::string("/engines/") + name + ".eng").c_str()),
                              SString(), 2048);
        // One bit for each variant: 4 is variant 2, and 5 is variants 0 and 2. A value of 0 still
        // counts as playing variant 0.
        engineSpec.Variants = variants;
        return engineSpec;
    }

    settingstest::ScratchFolder folder;
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    std::unique_ptr<LoadedEngineManager> manager;
};

// Saving an empty store still writes the group with NEngines 0, so a later load can tell a store
// without engines from a missing file.
TEST_F(EngineSpecStoreTest, AMissingFileGivesAnEmptyStoreAndSavingWritesTheCount) {
    {
        const auto store = Open();
        EXPECT_TRUE(store->GetSpecs().empty());
        EXPECT_TRUE(SaveRecentEngines(*store, StorePath()));
    }
    RZConfig config{DirEntry(StorePath())};
    ASSERT_TRUE(config.OpenGroup(SString("Engines")));
    // Starts at -1 so that the 0 expected below must have been read.
    int count = -1;
    EXPECT_TRUE(config.ReadInt(SString("NEngines"), count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(fs::exists(folder / "Engines.rzrecent"));
}

TEST_F(EngineSpecStoreTest, LoadingAnswersWhetherTheFileHeldTheEngines) {
    EngineSpecStore store;
    EXPECT_FALSE(LoadRecentEngines(store, StorePath())) << "no file";
    // Even an empty store makes the next load answer true: what counts is that the group is there,
    // not that it holds an engine.
    ASSERT_TRUE(SaveRecentEngines(store, StorePath()));
    EXPECT_TRUE(LoadRecentEngines(store, StorePath()));
}

// After an upgrade only the older text file of the same name may hold the engines: they are
// read from its section, and a text file without the section answers as no file.
TEST_F(EngineSpecStoreTest, TheOlderTextFileAnswersWhileTheBinaryFileHasNoEngines) {
    const auto write = [this](const std::string& text) {
        settingstest::WriteWhole(folder / "Engines.recent",
                                 settingstest::Bytes(text.begin(), text.end()));
    };
    // The section here is Other, so its NEngines and Name0 must not be taken for stored engines.
    write("[Other]\nNEngines=1\nName0=Old\n");
    EngineSpecStore none;
    EXPECT_FALSE(LoadRecentEngines(none, StorePath()));
    EXPECT_TRUE(none.GetSpecs().empty());
    // Name1 has no Path1 beside it; a missing key does not end the list, and the second engine is
    // still read.
    write("[Engines]\nNEngines=2\nName0=Old\nPath0=/engines/Old.eng\nName1=Older\n");
    EngineSpecStore store;
    EXPECT_TRUE(LoadRecentEngines(store, StorePath()));
    ASSERT_EQ(store.GetSpecs().size(), 2u);
    EXPECT_EQ(S(store.GetSpecs()[0]->Name), "Old");
    EXPECT_EQ(S(store.GetSpecs()[0]->Path), "/engines/Old.eng");
    EXPECT_EQ(S(store.GetSpecs()[1]->Name), "Older");
}

// Checks the stored keys directly and then through a fresh store, so that a mistake made alike in
// writing and reading would still show.
TEST_F(EngineSpecStoreTest, EachConfiguredEngineIsStoredUnderItsListIndex) {
    {
        EngineSpecStore store;
        store.Remember(Named("Second"));
        // Remember puts the newest at the front, so First, remembered last, gets index 0 and
        // Second moves to index 1.
        store.Remember(Named("First", 5));
        ASSERT_TRUE(SaveRecentEngines(store, StorePath()));
    }
    RZConfig config{DirEntry(StorePath())};
    ASSERT_TRUE(config.OpenGroup(SString("Engines")));
    int count = 0;
    config.ReadInt(SString("NEngines"), count);
    EXPECT_EQ(count, 2);
    SString name;
    EXPECT_TRUE(config.ReadString(SString("Name0"), name));
    EXPECT_EQ(S(name), "First");
    EXPECT_TRUE(config.ReadString(SString("Name1"), name));
    EXPECT_EQ(S(name), "Second");
    std::uint32_t variants = 0;
    EXPECT_TRUE(config.ReadULong(SString("Variants0"), variants));
    EXPECT_EQ(variants, 5u);
    unsigned hash = 0;
    EXPECT_TRUE(config.ReadUInt(SString("Hash1"), hash));
    EXPECT_EQ(hash, 2048u);
    // Colour, book and parameter count are written even though Named sets none of them. The reads
    // must answer true, which shows that the keys exist for an engine without a book or
    // parameters.
    Color color;
    EXPECT_TRUE(config.ReadColor(SString("Color0"), color));
    DirEntry book;
    EXPECT_TRUE(config.ReadDirEntry(SString("Book0"), book));
    int parameters = -1;
    EXPECT_TRUE(config.ReadInt(SString("NParams0"), parameters));
    EXPECT_EQ(parameters, 0);

    const auto reread = Open();
    ASSERT_EQ(reread->GetSpecs().size(), 2u);
    EXPECT_EQ(S(reread->GetSpecs()[0]->Name), "First");
    EXPECT_EQ(reread->GetSpecs()[0]->Variants, 5u);
    EXPECT_EQ(S(reread->GetSpecs()[1]->Path), "/engines/Second.eng");
}

// The count in the file is not believed as it stands: 0x7FFFFFFF is cut to kMaxStoredSpecs and -5
// becomes 0. Without the bound a damaged file would decide how many entries are made.
TEST_F(EngineSpecStoreTest, ADamagedCountIsClamped) {
    {
        RZConfig config{DirEntry(StorePath())};
        // The group holds nothing but the count. The clamped load still gives kMaxStoredSpecs
        // entries, so entries without keys of their own are counted too.
        config.ResetGroup(SString("Engines"));
        config.WriteInt(SString("NEngines"), 0x7FFFFFFF);
        config.Save();
    }
    EXPECT_EQ(Open()->GetSpecs().size(), std::size_t(EngineSpecStore::kMaxStoredSpecs));
    RZConfig negative{DirEntry(StorePath())};
    negative.ResetGroup(SString("Engines"));
    negative.WriteInt(SString("NEngines"), -5);
    negative.Save();
    EXPECT_TRUE(Open()->GetSpecs().empty());
}

TEST_F(EngineSpecStoreTest, ARememberedNameMovesToTheFrontWithoutParameters) {
    EngineSpecStore store;
    store.Remember(Named("Alpha"));
    store.Remember(Named("Beta"));
    // The same name with another hash and two parameters. The list must stay at two entries, take
    // over the new hash of 4096 and leave the parameters out.
    EngineSpec again = Named("Alpha");
    again.AllocateParameters(2);
    again.HashKB = 4096;
    store.Remember(again);
    ASSERT_EQ(store.GetSpecs().size(), 2u);
    EXPECT_EQ(S(store.GetSpecs()[0]->Name), "Alpha");
    EXPECT_EQ(store.GetSpecs()[0]->HashKB, 4096u);
    EXPECT_EQ(store.GetSpecs()[0]->ParamCount, 0);
    EXPECT_FALSE(store.GetSpecs()[0]->Options);
    EXPECT_EQ(S(store.GetSpecs()[1]->Name), "Beta");
    // The answer is the stored entry itself, not a copy. The comparison heeds case, so beta finds
    // nothing.
    EXPECT_EQ(store.FindByName(SString("Beta")), store.GetSpecs()[1].get());
    EXPECT_EQ(store.FindByName(SString("beta")), nullptr);
}

// The list reads loaded engine, Chess960 only, Other from the front, and each search takes the
// first entry that plays the variant and whose name no loaded engine has.
TEST_F(EngineSpecStoreTest, AFreeConfiguredEngineSkipsTheNamesOfLoadedEngines) {
    std::int32_t status = 0;
    ASSERT_GE(manager->LoadUciEngine(SString(), Descriptor("Fake"), status, 1024), 0);
    // Taken from the running engine, so the test does not depend on how the manager forms the name
    // from the descriptor.
    const SString loadedName = manager->GetEngine(0)->GetName();

    EngineSpecStore store;
    store.Remember(Named("Other"));
    store.Remember(Named("Chess960 only", 4));
    // Only the name is made equal; the path stays /engines/x.eng. The entry is skipped all the
    // same, so names decide and not files.
    EngineSpec loaded = Named("x");
    loaded.Name = loadedName;
    store.Remember(loaded);

    ASSERT_NE(store.FindFreeSpec(0), nullptr);
    // The entry in front of Other has Variants 4, which is variant 2 alone, so it does not serve
    // variant 0.
    EXPECT_EQ(S(store.FindFreeSpec(0)->Name), "Other");
    EXPECT_EQ(S(store.FindFreeSpec(2)->Name), "Chess960 only");
    // No entry has bit 1 set, and Other with its Variants 0 stands for variant 0 only, so variant
    // 1 has no answer.
    EXPECT_EQ(store.FindFreeSpec(1), nullptr);
    EngineSpec engineSpec;
    // GetSpec copies the free entry into the caller's object; only without one does it build a
    // default, as the next test shows.
    store.GetSpec(engineSpec, 0);
    EXPECT_EQ(S(engineSpec.Name), "Other");
}

TEST_F(EngineSpecStoreTest, WithNoFreeConfiguredEngineTheDefaultEngineIsBuilt) {
    const SString descriptor = Descriptor("Fake960", true);
    EngineSpecStore store;
    EngineSpec engineSpec;
    // The store is empty, so the search ends at the installed engines, where the one descriptor
    // with UCI_Chess960=true serves variant 2.
    store.GetSpec(engineSpec, 2);
    EXPECT_EQ(S(engineSpec.Ini), S(descriptor));
    EXPECT_TRUE(engineSpec.SupportsVariant(2));

    // The only installed engine does not play variant 1. The spec then stays empty and the default
    // engine has an empty path; neither is an error.
    EngineSpec none;
    store.MakeDefaultSpec(none, 1);
    EXPECT_EQ(S(none.Path), "");
    EXPECT_EQ(none.Variants, 0u);
    EXPECT_EQ(S(store.GetDefaultEngine(1).path), "");
}

// The store keeps the result of its folder search with a snapshot of the folders. The test
// replaces the only engine and expects the snapshot to be stale and the next request to search
// again by itself.
TEST_F(EngineSpecStoreTest, AChangedEngineFolderSearchesTheDefaultsAgain) {
    Descriptor("Aardvark");
    EngineSpecStore store;
    EXPECT_EQ(S(store.GetDefaultEngine(0).companion),
              (folder / "useruci" / "Aardvark.uci").string());
    EXPECT_TRUE(store.IsSnapshotCurrent());
    fs::remove(folder / "useruci" / "Aardvark.uci");
    Descriptor("Badger");
    EXPECT_FALSE(store.IsSnapshotCurrent());
    EXPECT_EQ(S(store.GetDefaultEngine(0).companion), (folder / "useruci" / "Badger.uci").string());
}

// Three kinds of engine lie in three folders beside files that must not count. The test checks the
// list of installed engines first, then which one becomes the default with and without a wanted
// name.
TEST_F(EngineSpecStoreTest, TheDefaultPrefersTheEditionsEngineThenEngineFiles) {
    Descriptor("Zebra");
    const fs::path plugins(ARDENIX_FAKE_PLUGIN_FOLDER);
    fs::copy_file(plugins / "fake_working.eng", folder / "program" / "Runner.eng");
    // A mate solver is no engine to play with.
    fs::copy_file(plugins / "fake_solver.eng", folder / "program" / "Mate.eng");
    fs::copy_file(ARDENIX_FAKE_ENGINE_LIBRARY, folder / "common" / "Deep.engine");
    // Files that do not load are not installed engines.
    std::ofstream(folder / "common" / "Broken.engine") << "library";
    std::ofstream(folder / "program" / "Broken.eng") << "runner";
    const std::vector<EngineSpecStore::InstalledEngine> installed =
        EngineSpecStore().ListInstalledEngines();
    std::vector<std::string> paths;
    // A UCI engine is known by its descriptor, the companion, since its path is the executable;
    // the other kinds have no companion and are known by their path.
    for (const EngineSpecStore::InstalledEngine& entry : installed)
        paths.push_back(
            fs::path(S(entry.files.companion.Len() > 0 ? entry.files.companion : entry.files.path))
                .filename()
                .string());
    // Sorted so that the test does not fix the order in which the folders are searched.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"Deep.engine", "Runner.eng", "Zebra.uci"}));

    EngineSpecStore store;
    // With no name wanted, Deep.engine goes before both Runner.eng and the UCI engine.
    EXPECT_EQ(S(store.GetDefaultEngine(0).path), (folder / "common" / "Deep.engine").string());

    EngineSpecStore named;
    // The start of the name in small letters is enough: zeb finds Zebra.uci. The name is set
    // before the first request, because that is when the defaults are searched, and it outranks
    // the engine files.
    named.Defaults.names[0] = SString("zeb");
    EXPECT_EQ(S(named.GetDefaultEngine(0).companion), (folder / "useruci" / "Zebra.uci").string());
}

// Each variant's default is an installed engine that plays it, or none.
TEST_F(EngineSpecStoreTest, EachVariantsDefaultPlaysTheVariant) {
    Descriptor("Plain");
    Descriptor("Nine", true);
    fs::copy_file(fs::path(ARDENIX_FAKE_PLUGIN_FOLDER) / "fake_working.eng",
                  folder / "program" / "Runner.eng");
    EngineSpecStore store;
    EXPECT_EQ(S(store.GetDefaultEngine(2).companion), (folder / "useruci" / "Nine.uci").string());
    // Runner.eng and both UCI engines are installed; the engine file is preferred for variant 0,
    // while variant 2 above had to pass it over for Nine.
    EXPECT_EQ(S(store.GetDefaultEngine(0).path), (folder / "program" / "Runner.eng").string());
    EXPECT_EQ(S(store.GetDefaultEngine(1).path), "");
    EngineSpec nine;
    store.MakeDefaultSpec(nine, 2);
    EXPECT_TRUE(nine.SupportsVariant(2));
    EXPECT_EQ(S(nine.Ini), (folder / "useruci" / "Nine.uci").string());
}

TEST_F(EngineSpecStoreTest, SearchingTheDefaultsDropsConfiguredEnginesOfEnginesNoLongerInstalled) {
    Descriptor("Kept");
    EngineSpecStore store;
    store.Remember(Named("Gone"));
    store.Remember(Named("Kept"));
    // Called for its side effect: the search for defaults also compares the list with the
    // installed engines. Kept stays because Kept.uci is installed under that name, although
    // nothing exists at the path Named gave it; Gone has no such engine and is removed.
    store.GetDefaultEngine(0);
    ASSERT_EQ(store.GetSpecs().size(), 1u);
    EXPECT_EQ(S(store.GetSpecs()[0]->Name), "Kept");
}

} // namespace

namespace {

// The main engine uses the same indexed keys as the list of engines, but in its own group and
// always with index 0. Saving it must leave the other groups of the file alone.
TEST(MainEngineGroupTest, TheMainEnginesConfiguredEngineIsTheGroupMainEngineWithIndexZero) {
    settingstest::ScratchFolder folder;
    const DirEntry file((folder / "Window.rzini").c_str());
    LocalEngineManager written;
    {
        // The block ends the writing config before the file is opened again, so the checks below
        // see what was stored and not what was in memory.
        RZConfig config{file};
        config.ResetGroup(SString("Other"));
        config.WriteInt(SString("Keep"), 7);
        RZEngineConfigStore store(config);
        written.SaveMainEngine(store);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config{file};
    ASSERT_TRUE(config.OpenGroup(SString("MainEngine")));
    unsigned hash = 0;
    EXPECT_TRUE(config.ReadUInt(SString("Hash0"), hash));
    EXPECT_EQ(hash, written.GetMainSpec().HashKB);
    int count = -1;
    EXPECT_TRUE(config.ReadInt(SString("NParams0"), count));
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(config.OpenGroup(SString("Other")));

    // A stored name comes back; a store without the group leaves the configured engine as it is.
    config.ResetGroup(SString("MainEngine"));
    config.WriteString(SString("Name0"), SString("Stored"));
    // The store works on this config directly. Nothing is saved here, and the later DeleteGroup is
    // seen through the same store.
    RZEngineConfigStore store(config);
    LocalEngineManager read;
    read.LoadMainEngine(store);
    EXPECT_EQ(std::string(read.GetMainSpec().Name.GetStr()), "Stored");
    config.DeleteGroup(SString("MainEngine"));
    // A fresh manager, so that the empty name cannot be confused with Stored from the load before.
    LocalEngineManager untouched;
    untouched.LoadMainEngine(store);
    EXPECT_EQ(untouched.GetMainSpec().Name.Len(), 0u);
}

// The file lies in the program's application-data folder; before the program knows its
// machine (no system information yet) the bare file name is all there is.
TEST(RecentEnginesPath, IsInTheProgramsApplicationDataFolder) {
    // A precondition of the first half: a SystemInfo left alive by another test would change the
    // path.
    ASSERT_EQ(GetSystemInfo(), nullptr);
    EXPECT_EQ(S(RecentEnginesPath()), "Engines.recent");
    settingstest::ScratchFolder folder;
    ardenix_testing::UserFoldersBelow below(folder.Path());
    // Creating the object is enough for GetSystemInfo to find it. The user folders are redirected
    // first, so the path is formed below the scratch folder and not in the real home folder.
    SystemInfo info((folder / "bin" / "Ardenix11").c_str());
    EXPECT_EQ(S(RecentEnginesPath()),
              (folder / "config/Ardenix/Ardenix11/Engines.recent").string());
}

} // namespace
