// Configured engines: the stored keys with their suffixes, reading back (hash clamp, file kind,
// options the factory cannot make), variants, copies, the file digest, and loading into a
// wrapper with the fake UCI engine.
#include "app/engines/configuredengine.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/db/files/filedigest.h"
#include "app/engines/engine.h"
#include "app/engines/engineoption.h"
#include "app/engines/engineratingfile.h"
#include "app/engines/engineunloading.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/enginetesthelpers.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "common/testing/generouswait.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace ChessEngine64;
using enginetest::MemoryConfigStore;

namespace {

// Turns the text into a std::string, which gtest compares by content and prints readably.
std::string S(const SString& text) {
    return text.GetStr();
}

// A configured engine with a value in every stored field, one option and two parameters.
EngineSpec FilledSpec() {
    // The third argument is the hash size in KB and comes back as the Hash key, 4096.
    EngineSpec engineSpec(SString("/engines/Deep.engine"), SString(), 4096);
    engineSpec.Title = SString("Deep Title");
    engineSpec.Name = SString("Deep");
    engineSpec.Elo = 2850;
    engineSpec.Book = SString("/books/main.rtg");
    engineSpec.Factor = 3;
    engineSpec.BookSettings = BookPlaySettings{100, 50, 300, 2, 30};
    engineSpec.BookType = 1;
    engineSpec.WithBook = false;
    engineSpec.WithEndgame = false;
    engineSpec.WithPermBrain = true;
    engineSpec.NormalPriority = true;
    // Stored in decimal: 0x1200 is 4608, 0x3400 is 13312 and 0x5600 is 22016.
    engineSpec.Color = EngineColor{0x1200, 0x3400, 0x5600};
    // One bit for each variant: 5 is 1 + 4, bits 0 and 2.
    engineSpec.Variants = 5;
    engineSpec.Type64 = true;
    EngineSettings options(SString("Deep"));
    auto threads = std::make_unique<EngineOptionInt>();
    threads->name = SString("Threads");
    threads->value = 4;
    options.AddOption(std::move(threads));
    engineSpec.SetOptions(options);
    // The three lists below run in parallel: entry i of each belongs to parameter i, and their
    // length must match the count given here.
    engineSpec.AllocateParameters(2);
    engineSpec.ParamNames = {SString("Style"), SString("Contempt")};
    engineSpec.ParamLists = {SString("Aggressive"), SString()};
    engineSpec.ParamValues = {2, -15};
    return engineSpec;
}

// The index follows the key name directly, so Type643 is Type64 of engine 3. Entries add an
// underscore and their own number: option 0 has its type under T_3_0, its name under N_3_0, and
// its value under a key made from that name, Threads3_0.
TEST(EngineSpecConfig, EveryKeyCarriesTheConfiguredEngineIndexAndTheEntryIndex) {
    MemoryConfigStore store;
    FilledSpec().WriteToConfig(store, 3);
    const std::map<std::string, std::string> expected = {
        {"Title3", "string:Deep Title"},
        {"Name3", "string:Deep"},
        {"Path3", "string:/engines/Deep.engine"},
        {"Ini3", "string:"},
        {"Hash3", "uint:4096"},
        {"Elo3", "uint:2850"},
        {"Book3", "path:/books/main.rtg"},
        {"Factor3", "int:3"},
        {"Stat3", "int:100"},
        {"Weight3", "int:50"},
        {"Learn3", "int:300"},
        {"MinGames3", "int:2"},
        {"MaxMove3", "int:30"},
        {"BookType3", "int:1"},
        {"WithBook3", "bool:0"},
        {"WithEndgame3", "bool:0"},
        {"WithPermBrain3", "bool:1"},
        {"NormalPriority3", "bool:1"},
        {"Color3", "color:4608,13312,22016"},
        {"Variants3", "ulong:5"},
        {"Type643", "bool:1"},
        {"NSet3", "uint:1"},
        {"T_3_0", "int:2"},
        {"N_3_0", "string:Threads"},
        {"Threads3_0", "int:4"},
        {"NParams3", "int:2"},
        {"Param3_0", "string:Style"},
        {"List3_0", "string:Aggressive"},
        {"Val3_0", "int:2"},
        {"Param3_1", "string:Contempt"},
        {"List3_1", "string:"},
        {"Val3_1", "int:-15"},
    };
    // Comparing the whole map also catches a key too many, and the kind before each value catches
    // a number written through the wrong call.
    EXPECT_EQ(store.values, expected);
}

// The round trip uses index 0 and a fresh object, so a value that matches has passed through the
// store.
TEST(EngineSpecConfig, ReadingBackGivesTheSameConfiguredEngine) {
    MemoryConfigStore store;
    const EngineSpec written = FilledSpec();
    written.WriteToConfig(store, 0);
    EngineSpec read;
    read.ReadFromConfig(store, 0);
    EXPECT_EQ(S(read.Title), "Deep Title");
    EXPECT_EQ(S(read.Name), "Deep");
    EXPECT_EQ(S(read.Path), "/engines/Deep.engine");
    EXPECT_EQ(S(read.Book), "/books/main.rtg");
    EXPECT_EQ(read.Elo, 2850u);
    EXPECT_EQ(read.Factor, 3);
    EXPECT_EQ(read.BookSettings, written.BookSettings);
    EXPECT_EQ(read.BookType, 1);
    EXPECT_FALSE(read.WithBook);
    EXPECT_FALSE(read.WithEndgame);
    EXPECT_TRUE(read.NormalPriority);
    EXPECT_EQ(read.Color, written.Color);
    EXPECT_EQ(read.Variants, 5u);
    EXPECT_TRUE(read.Type64);
    // The lines below reach into the options, so a missing object or a wrong count has to end the
    // test here.
    ASSERT_TRUE(read.Options);
    ASSERT_EQ(read.Options->options.size(), 1u);
    EXPECT_EQ(read.Options->options[0]->GetInt(), 4);
    // The name is found by looking through the options just read, so it depends on both the name
    // and the value key having been resolved.
    EXPECT_EQ(S(read.GetThreadOptionName()), "Threads");
    EXPECT_EQ(read.ParamCount, 2);
    EXPECT_EQ(read.ParamNames, written.ParamNames);
    EXPECT_EQ(read.ParamLists, written.ParamLists);
    EXPECT_EQ(read.ParamValues, written.ParamValues);
}

struct HashCase {
    const char* name;
    // The size in KB as it stands in the store, possibly outside the allowed range.
    std::uint32_t stored;
    std::uint32_t expected; // 0: the recommended size in KB
};

class EngineSpecHashTest : public ::testing::TestWithParam<HashCase> {};

// The clamp works on reading, not on writing: a stored 100 becomes 1024, 1024 stays, and a size
// near the 32-bit limit falls to the recommended one.
TEST_P(EngineSpecHashTest, AReadHashSizeStaysBetweenOneMegabyteAndTheRecommendedSize) {
    MemoryConfigStore store;
    store.WriteUInt(SString("Hash0"), GetParam().stored);
    EngineSpec engineSpec;
    engineSpec.ReadFromConfig(store, 0);
    // The recommendation is in MB, hence the factor 1024. The floor of 1024 KB keeps the upper
    // bound from falling below the lower one.
    const std::uint32_t recommended = std::max(1024u, GetDefaultHashSizeMB(false) * 1024);
    EXPECT_EQ(engineSpec.HashKB, GetParam().expected ? GetParam().expected : recommended);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EngineSpecHashTest,
                         ::testing::Values(HashCase{"Tiny", 100, 1024},
                                           HashCase{"OneMegabyte", 1024, 1024},
                                           HashCase{"Huge", 0xFFFFFFF0u, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An engine nobody configured gets 200 KB per recommended MB, but never more than an engine
// clears before it answers the load: on a large memory the recommended share is gigabytes.
TEST(EngineSpecHash, TheDefaultHashSizeStopsAtTheLoadLimit) {
    // Two bounds act on the share: a recommended 4 MB would give 800 KB and is raised to 1024,
    // while 2000 MB would give 400000 KB, beyond the 262144 KB checked below, and is cut to the
    // limit.
    const std::uint32_t share = std::max(1024u, 200 * GetDefaultHashSizeMB(false));
    const std::uint32_t expected = std::min(share, EngineSpec::kDefaultHashLimitKB);
    EXPECT_EQ(EngineSpec::DefaultHashKB(), expected);
    EXPECT_EQ(EngineSpec().HashKB, expected);
    // The cast picks the constructor that takes a wrapper; a bare nullptr would fit the one that
    // takes an engine just as well.
    EXPECT_EQ(EngineSpec(static_cast<const EngineWrapper*>(nullptr)).HashKB, expected);
    EXPECT_LE(EngineSpec::DefaultHashKB(), 256u * 1024);
    // A size the user stored is kept up to the recommended share.
    EXPECT_EQ(EngineSpec::ClampHash(share), share);
}

struct KindCase {
    const char* name;
    const char* path;
    const char* ini;
    // What the store claims, which may contradict the file names.
    bool storedType64;
    bool engineFile;
    bool uci;
    bool type64;
};

class EngineSpecKindTest : public ::testing::TestWithParam<KindCase> {};

// The names decide: a path ending in .engine in any letter case is an engine file, a companion
// ending in .uci is a UCI engine, and both count as 64-bit. With neither, the flag reads false
// even if it was stored as true.
TEST_P(EngineSpecKindTest, TheKindFollowsTheExtensionsAndOverridesTheStoredFlag) {
    const KindCase& c = GetParam();
    MemoryConfigStore store;
    store.WriteString(SString("Path0"), SString(c.path));
    store.WriteString(SString("Ini0"), SString(c.ini));
    store.WriteBool(SString("Type640"), c.storedType64);
    EngineSpec engineSpec;
    engineSpec.ReadFromConfig(store, 0);
    EXPECT_EQ(engineSpec.IsEngineFile(), c.engineFile);
    EXPECT_EQ(engineSpec.IsUci(), c.uci);
    EXPECT_EQ(engineSpec.Type64, c.type64);
}

// In each case the stored flag is the opposite of the expected one, so a read that simply kept it
// would fail.
INSTANTIATE_TEST_SUITE_P(
    Files, EngineSpecKindTest,
    ::testing::Values(
        KindCase{"UpperCaseEngineFile", "Deep.ENGINE", "", false, true, false, true},
        KindCase{"UciCompanion", "anything.exe", "Missing.UCI", false, false, true, true},
        KindCase{"LibraryStoredAs64", "Runner.eng", "Runner.ini", true, false, false, false},
        KindCase{"Human", "human", "", true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Entry 1 has type 99, for which no option can be made. The entries after it must still be read,
// under their own stored numbers, and close up in memory: the stored entry 2 ends as options[1].
TEST(EngineSpecConfig, AnOptionTheFactoryCannotMakeIsSkipped) {
    MemoryConfigStore store;
    // Counts the stored entries, including the one that will be skipped.
    store.WriteUInt(SString("NSet0"), 3);
    store.WriteInt(SString("T_0_0"), kOptionBool);
    store.WriteString(SString("N_0_0"), SString("Ponder"));
    store.WriteBool(SString("Ponder0_0"), true);
    store.WriteInt(SString("T_0_1"), 99);
    store.WriteInt(SString("T_0_2"), kOptionInt);
    store.WriteString(SString("N_0_2"), SString("Threads"));
    store.WriteInt(SString("Threads0_2"), 8);
    EngineSpec engineSpec;
    engineSpec.ReadFromConfig(store, 0);
    ASSERT_TRUE(engineSpec.Options);
    ASSERT_EQ(engineSpec.Options->options.size(), 2u);
    EXPECT_TRUE(engineSpec.Options->options[0]->GetBool());
    EXPECT_EQ(engineSpec.Options->options[1]->GetInt(), 8);
}

// The counts claim billions of entries while the store holds a single parameter name. Reading has
// to stop where the keys end, and ParamCount becomes the number found, 1, not the stored
// 2147483647; room made for the stored count could exhaust the memory.
TEST(EngineSpecConfig, DamagedCountsMakeOnlyWhatTheKeysHold) {
    MemoryConfigStore store;
    store.WriteUInt(SString("NSet0"), 0xFFFFFFFFu);
    store.WriteInt(SString("NParams0"), 0x7FFFFFFF);
    store.WriteString(SString("Param0_0"), SString("Only"));
    EngineSpec engineSpec;
    engineSpec.ReadFromConfig(store, 0);
    // No options object and an empty one are equally good here, and the order of the test keeps a
    // null from being followed.
    EXPECT_TRUE(!engineSpec.Options || engineSpec.Options->options.empty());
    EXPECT_EQ(engineSpec.ParamCount, 1);
    EXPECT_EQ(S(engineSpec.ParamNames[0]), "Only");
}

// A new object is black, but reading a group that has no colour key sets white instead of keeping
// what the object had. Each channel carries its 8 bits in the high byte, so full is 0xFF00.
TEST(EngineSpecConfig, AGroupWithoutColourReadsWhite) {
    MemoryConfigStore store;
    EngineSpec engineSpec;
    EXPECT_EQ(engineSpec.Color, (EngineColor{0, 0, 0}));
    engineSpec.ReadFromConfig(store, 0);
    EXPECT_EQ(engineSpec.Color, (EngineColor{0xFF00, 0xFF00, 0xFF00}));
}

// Variants holds bit n for variant n, with 0 standing for standard chess alone. Adding variant 0
// to an empty set therefore changes nothing, and adding variant 2 sets 4, which drops standard
// chess because bit 0 is not set.
TEST(EngineSpecVariants, NoBitsMeanStandardChessAlone) {
    EngineSpec engineSpec;
    EXPECT_TRUE(engineSpec.SupportsVariant(0));
    EXPECT_FALSE(engineSpec.SupportsVariant(2));
    engineSpec.AddVariant(0);
    EXPECT_EQ(engineSpec.Variants, 0u);
    engineSpec.AddVariant(2);
    EXPECT_TRUE(engineSpec.SupportsVariant(2));
    EXPECT_FALSE(engineSpec.SupportsVariant(0));
    // Without the feature flag the variant bits are ignored and the set is empty; with it, the
    // five low bits of 0xFF remain, 0x1F.
    engineSpec.SetVariantsFromFlags(0, 0, 0xFF);
    EXPECT_EQ(engineSpec.Variants, 0u);
    engineSpec.SetVariantsFromFlags(EngineSpec::kVariantFeature, 0, 0xFF);
    EXPECT_EQ(engineSpec.Variants, 0x1Fu);
}

TEST(EngineSpecCopy, ACopyKeepsEveryStoredFieldAndItsOwnOptions) {
    EngineSpec original = FilledSpec();
    // The server has no key in the stored form and FilledSpec leaves it empty, so it is filled
    // here to see that a copy takes it along.
    original.Server.Host = SString("engines.example.org");
    original.Server.Port = 6000;
    EngineSpec copy(original);
    EXPECT_EQ(copy.Factor, 3);
    EXPECT_TRUE(copy.NormalPriority);
    EXPECT_EQ(S(copy.Server.Host), "engines.example.org");
    EXPECT_EQ(copy.Server.Port, 6000);
    EXPECT_TRUE(EngineSpec().Server.IsEmpty());
    EXPECT_EQ(copy.ParamValues, original.ParamValues);
    ASSERT_TRUE(copy.Options);
    // The copy must have an options object of its own; a shared one would let a change to one
    // engine reach the other.
    EXPECT_NE(copy.Options.get(), original.Options.get());
    EXPECT_FALSE(copy.DiffersForLoading(original));
    // Doubling 4096 KB to 8192 is the one change, and it is enough to make the two differ for
    // loading.
    copy.HashKB *= 2;
    EXPECT_TRUE(copy.DiffersForLoading(original));
    // The reference makes the next line a self-assignment, which must leave the object as it was:
    // the hash size stays 8192.
    EngineSpec& same = copy;
    copy = same;
    EXPECT_EQ(copy.HashKB, 8192u);
    // Clearing the copy's parameters must not touch the original's, so the lists are separate too.
    copy.ClearParameters();
    EXPECT_FALSE(copy.HasParameters());
    EXPECT_TRUE(original.HasParameters());
}

// The rating of the player whose last name is the engine's name and whose first name is empty.
TEST(EngineSpecElo, TheEloListGivesTheRatingOfThePlayerNamedAfterTheEngine) {
    // The first entry shares the last name but also has a first name, so a match on the last name
    // alone would give 2700.
    EngineRatingFile list;
    list.Add(SString("Deep"), SString("Blue"), 2700);
    list.Add(SString("Deep"), SString(), 2850);
    list.Add(SString("Shallow"), SString(), 1900);
    EngineSpec engineSpec = FilledSpec();
    // A value that none of the expected results uses, so the first lookup has to write one.
    engineSpec.Elo = 1;
    engineSpec.TakeEloFromList(list);
    EXPECT_EQ(engineSpec.Elo, 2850u);
    // A name that is not found sets the rating to 0 rather than keeping the earlier 2850.
    engineSpec.Name = SString("deep");
    engineSpec.TakeEloFromList(list);
    EXPECT_EQ(engineSpec.Elo, 0u) << "names compare exactly";
    engineSpec.Name = SString("Blue");
    engineSpec.TakeEloFromList(list);
    EXPECT_EQ(engineSpec.Elo, 0u) << "a first name is no last name";
}

// A list file chosen by the user: the name and the rating as each line's last word; lines
// without both are skipped; a cancelled choice or a file without players keeps the list.
TEST(EngineSpecElo, AListFileChosenByTheUserReplacesTheList) {
    const fs::path file =
        fs::temp_directory_path() / ("ardenix-elo-" + std::to_string(getpid()) + ".elo");
    // The first three lines load: a comma parts last from first name, and a carriage return, a tab
    // or spaces around the words do no harm. The other lines are dropped: a last word that is no
    // number, a rating of 0, one of 40000, a number without a name, and 12x.
    std::ofstream(file) << "Deep, Blue  2700\r\nStockfish 3550\n  Toga II\t2900 \n"
                        << "no rating\nZero 0\nHuge 40000\n2800\nComma, 12x\n";
    plat::RecordingUiService ui;
    // The recording service is a local object, so the previous one has to be put back before the
    // test returns.
    plat::UiService* previous = plat::SetUiService(&ui);
    EngineRatingFile list;
    list.Add(SString("Old"), SString(), 1500);
    // No choice has been scripted yet, which stands for a cancelled dialog: the call fails and the
    // list keeps its one player.
    EXPECT_FALSE(list.LoadFromFile(SString("/tmp"))) << "nothing chosen";
    EXPECT_EQ(list.GetCount(), 1);
    ui.ScriptChoice(file.string());
    ASSERT_TRUE(list.LoadFromFile(SString("/tmp")));
    EXPECT_EQ(list.GetCount(), 3);
    bool found = false;
    EXPECT_EQ(list.FindRating(SString("Deep"), SString("Blue"), found), 2700u);
    EXPECT_EQ(list.FindRating(SString("Stockfish"), SString(), found), 3550u);
    EXPECT_EQ(list.FindRating(SString("Toga II"), SString(), found), 2900u);
    list.FindRating(SString("Old"), SString(), found);
    EXPECT_FALSE(found) << "the file's players replace the list's";
    // The same file now has no usable line. The load must fail and leave the three players, so the
    // old list may not be cleared before the new one is known to hold something.
    std::ofstream(file) << "no players here\n";
    EXPECT_FALSE(list.LoadFromFile(SString("/tmp")));
    EXPECT_EQ(list.GetCount(), 3);
    plat::SetUiService(previous);
    fs::remove(file);
}

TEST(EngineSpecDigest, OnlyEngineLibrariesHaveADigest) {
    enginetest::ScratchEngineFolders scratch("digest");
    const fs::path file = scratch.root / "digest.eng";
    std::ofstream(file) << "engine library bytes";
    LoadedEngineManager::Folders folders = scratch.Folders();
    // Makes the scratch folder the program's engine folder, so digest.eng lies inside it.
    folders.programEngine = scratch.root.c_str();
    scratch.Make(folders);

    // The answer when there is no library to digest: 32 times f, as long as a real digest. It is
    // expected for the human player, an empty path and a UCI engine.
    const std::string allF(32, 'f');
    EXPECT_EQ(S(EngineSpec(SString("human"), SString(), 1024).GetFileDigest()), allF);
    EXPECT_EQ(S(EngineSpec(SString(), SString(), 1024).GetFileDigest()), allF);
    EXPECT_EQ(S(EngineSpec(SString("sf"), SString("sf.uci"), 1024).GetFileDigest()), allF);

    const std::string digest =
        S(EngineSpec(SString(file.c_str()), SString(), 1024).GetFileDigest());
    std::uint8_t bytes[16];
    FileDigest(SString(file.c_str())).Final(bytes);
    // 16 bytes make 32 hex digits, plus the final null. Each snprintf below writes two digits and
    // a null that the next pass overwrites, so the last null lands on index 32.
    char expected[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(expected + 2 * i, 3, "%02x", bytes[i]);
    EXPECT_EQ(digest, expected);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The file is plain text and carries no version, which gives an empty string and not an error.
    EXPECT_EQ(S(EngineSpec(SString(file.c_str()), SString(), 1024).GetFileVersion()), "");
}

// Loading with the fake UCI engine, the loading display recorded.
class EngineSpecLoadTest : public ::testing::Test {
protected:
    // The recording service is in place before the engine manager is made, so what loading reports
    // goes there.
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        scratch.Make(scratch.Folders());
        // The callback holds this fixture's address, so TearDown has to remove it before the
        // fixture is gone.
        EngineSpec::SetLoadingDisplay([this](const EngineSpec& engineSpec, bool show) {
            display.push_back((show ? "show " : "close ") + S(engineSpec.Name));
        });
    }
    // Undoes SetUp backwards: the display callback first, then the manager, and the user interface
    // last, so that it is still there while the manager is destroyed.
    void TearDown() override {
        EngineSpec::SetLoadingDisplay(nullptr);
        scratch.manager.reset();
        plat::SetUiService(previousUi);
    }
    // Writes a UCI descriptor for the fake engine into the scratch folder and returns its path. An
    // EngineSpec takes it as its second argument with an empty path. `options` holds whole lines,
    // each with its line feed.
    SString Descriptor(const std::string& name, const std::string& options = "") {
        return SString(enginetest::WriteUciDescriptor(scratch.root, name, ARDENIX_FAKE_UCI_ENGINE,
                                                      options, "Author=Tests\nParameter=normal\n")
                           .c_str());
    }

    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    enginetest::ScratchEngineFolders scratch{"configuredengine"};
    // The show and close calls in the order they came, each with the engine's name.
    std::vector<std::string> display;
};

// Loading may replace the wrapper's engine only after the new one has started. The second spec
// names a file that does not exist, so the first engine must stay, the very same object.
TEST_F(EngineSpecLoadTest, AFailedLoadKeepsTheWrappersEngineAndClosesTheDisplay) {
    EngineSpec fake(SString(), Descriptor("Fake"), 2048);
    ASSERT_TRUE(fake.ReadUciDescriptor());
    EngineWrapper wrapper;
    ASSERT_TRUE(fake.LoadEngine(wrapper));
    Engine* loaded = wrapper.GetEngine();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(fake.IsSameEngine(loaded));

    EngineSpec missing(SString((scratch.root / "nothing.engine").c_str()), SString(), 1024);
    // Set by hand, since no descriptor names this engine and the display records the name.
    missing.Name = SString("Missing");
    EXPECT_FALSE(missing.LoadEngine(wrapper));
    EXPECT_EQ(wrapper.GetEngine(), loaded);
    EXPECT_FALSE(missing.IsSameEngine(loaded));
    // Each show has its close, in the failing load too; otherwise the loading page would stay
    // open.
    EXPECT_EQ(display, (std::vector<std::string>{"show Fake", "close Fake", "show Missing",
                                                 "close Missing"}));
    wrapper.SetEngine(nullptr);
}

TEST_F(EngineSpecLoadTest,
       AConfiguredEngineFromARunningEngineTakesItsNameOptionsAndWholeMegabytes) {
    // 3 * 1024 + 512 = 3584 KB is not a whole number of megabytes; the spec made from the engine
    // rounds it down to 3072.
    EngineSpec fake(SString(), Descriptor("Fake"), 3 * 1024 + 512);
    fake.ReadUciDescriptor();
    Engine* engine = fake.LoadEngineInstance();
    ASSERT_NE(engine, nullptr);
    // Set on the engine itself, so the rounding starts from 3584 whatever the load made of the
    // size.
    engine->hashKB = 3 * 1024 + 512;
    const EngineSpec copied(engine);
    EXPECT_EQ(copied.HashKB, 3u * 1024);
    // The descriptor says Author=Tests, so this longer name has to come from somewhere else: the
    // running engine.
    EXPECT_EQ(S(copied.Author), "Ardenix tests");
    EXPECT_EQ(S(copied.Ini), S(fake.Ini));
    EXPECT_TRUE(copied.Type64);
    ASSERT_TRUE(copied.Options);
    EXPECT_EQ(S(copied.GetThreadOptionName()), "Threads");
    EXPECT_TRUE(copied.HasParameters());
}

struct MergeCase {
    const char* name;
    const char* specName;
    const char* expected;
};

// Takes the loading fixture and adds the parameter through WithParamInterface; TestWithParam would
// bring in a second Test base.
class EngineSpecMergeTest : public EngineSpecLoadTest,
                            public ::testing::WithParamInterface<MergeCase> {};

// A configured name that contains the engine's whole name replaces it. Otherwise the words they
// share are left out and the rest is appended: "Fake Engine 1.0" merged with "Fake Engine 2" gives
// "Fake Engine 1.0 2".
TEST_P(EngineSpecMergeTest, TheConfiguredEngineNameMergesWithTheEngineName) {
    EngineSpec fake(SString(), Descriptor("Fake"), 1024);
    Engine* engine = fake.LoadEngineInstance();
    ASSERT_NE(engine, nullptr);
    // Gives the engine a known name to start from, so the results do not depend on what the fake
    // engine calls itself.
    engine->SetName(SString("Fake Engine 1.0"));
    EngineSpec named(fake);
    named.Name = SString(GetParam().specName);
    named.MergeEngineName(engine);
    EXPECT_EQ(S(engine->GetName()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, EngineSpecMergeTest,
    ::testing::Values(MergeCase{"ContainsTheEngineName", "My Fake Engine 1.0 x64",
                                "My Fake Engine 1.0 x64"},
                      MergeCase{"DiffersInTheVersion", "Fake Engine 2", "Fake Engine 1.0 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The loading page's Cancel while no engine is starting changes nothing: the next start loads.
TEST_F(EngineSpecLoadTest, ACancelWithoutAStartLeavesTheNextLoadAlone) {
    EngineSpec fake(SString(), Descriptor("Fake"), 1024);
    // Nothing is starting, so this request must not be remembered; kept as pending, it would
    // cancel the load below.
    fake.AbortLoading();
    EngineWrapper wrapper;
    EXPECT_TRUE(fake.LoadEngine(wrapper));
    EXPECT_NE(wrapper.GetEngine(), nullptr);
    fake.AbortLoading();
    ASSERT_NE(wrapper.GetEngine(), nullptr);
    EXPECT_TRUE(wrapper.GetEngine()->IsLoaded()) << "a Cancel after the start fails nothing";
    wrapper.SetEngine(nullptr);
}

// With the option on, Variants becomes 1 + 4 = 5: standard chess in bit 0 and Chess960, variant 2,
// in bit 2.
TEST_F(EngineSpecLoadTest, ADescriptorWithChess960OnPlaysBothVariants) {
    EngineSpec on(SString(), Descriptor("On", "UCI_Chess960=true\n"), 1024);
    on.RefreshVariants();
    EXPECT_EQ(on.Variants, 5u);
    EXPECT_TRUE(on.SupportsVariant(2));
    EngineSpec off(SString(), Descriptor("Off", "UCI_Chess960=false\n"), 1024);
    // Starts with the Chess960 bit set, so the refresh has to clear it and not merely add bits.
    off.Variants = 4;
    off.RefreshVariants();
    EXPECT_EQ(off.Variants, 0u);
}

// Counts the finished reports of one wrapper's searches.
class FinishedCount : public EngineSearchListener {
public:
    // The wrapper is not looked at, so each wrapper under test needs a counter of its own.
    void SearchFinished(EngineWrapper&) override { ++finished; }
    int finished = 0;
};

TEST_F(EngineSpecLoadTest, AnOwnInstanceSearchesBesideTheSharedOneAndEachGetsItsOwnAnswer) {
    // Each engine process answers its first search with e2e4 and any later one with d2d4: an
    // answer of d2d4 is a search that went to the other wrapper's process.
    const std::string file = enginetest::WriteUciDescriptor(
        scratch.root, "Coach", ARDENIX_FAKE_UCI_ENGINE, "",
        "Author=Tests\nParameter=lines e2e4:30,g1f3:20;d2d4:10,c2c4:5\n");
    EngineSpec coach(SString(), SString(file.c_str()), 1024);
    // With the book off the opponent's move has to come from its engine's search, and with
    // thinking on the opponent's time off no further search follows it.
    coach.WithBook = false;
    coach.WithPermBrain = false;
    AppEventBus bus;
    EngineWrapper opponent;
    EngineWrapper tutor;
    ASSERT_TRUE(coach.LoadEngine(opponent));
    // Own asks for a separate engine; without it the load would share the opponent's, as the
    // kibitzer's does below.
    ASSERT_TRUE(coach.LoadEngine(tutor, EngineSpec::Instance::Own));
    ASSERT_NE(tutor.GetEngine(), opponent.GetEngine());

    // The opponent's search and the tutor's two-line analysis run at the same time.
    SearchSettings settings;
    opponent.SetSearchSettings(&settings);
    RZGame game;
    GameCursor cursor{&game};
    FinishedCount opponentLog;
    FinishedCount tutorLog;
    // Both listeners are set before the searches start, so that no finish goes uncounted.
    opponent.SetGameContext(&opponentLog);
    tutor.SetGameContext(&tutorLog);
    opponent.PrepareGameSearch(cursor);
    ASSERT_TRUE(opponent.PlayBookOrSearch());
    ASSERT_TRUE(tutor.AnalysePosition(*cursor.position, 2, 10));
    // Waits until each wrapper has reported, in whichever order they finish; running out of time
    // ends the test here, before the answers are read.
    ASSERT_TRUE(
        searchtest::PumpUntil([&] { return opponentLog.finished > 0 && tutorLog.finished > 0; },
                              ardenix_testing::kGenerousWaitMs));
    Move move;
    ASSERT_TRUE(opponent.ChooseMove(move));
    // Squares are file * 8 + rank, so e2e4 is 33 to 35. An answer from a process that had already
    // searched once would be d2d4, 25 to 27.
    EXPECT_EQ(move.from, 4 * 8 + 1);
    EXPECT_EQ(move.to, 4 * 8 + 3);
    EvaluatedVariationVector lines;
    ASSERT_TRUE(tutor.GetLines(lines));
    EXPECT_EQ(lines.GetCount(), 2);

    // A later shared load gets the opponent's engine, never the tutor's; unloading the
    // tutor's engine leaves the opponent's with its wrapper, and does not wait for it.
    EngineWrapper kibitzer;
    ASSERT_TRUE(coach.LoadEngine(kibitzer));
    EXPECT_EQ(kibitzer.GetEngine(), opponent.GetEngine());
    // Counts the waiting steps of the unload. It must stay 0, since the opponent's engine is no
    // reason to wait for the tutor's.
    int pauses = 0;
    UnloadWaitHooks hooks;
    hooks.pause = [&](std::uint32_t) { ++pauses; };
    UnloadEngine(tutor.GetEngine(), hooks);
    EXPECT_EQ(pauses, 0);
    // The unload also clears the engine in the wrapper that used it, so the tutor is not left
    // pointing at a destroyed engine.
    EXPECT_EQ(tutor.GetEngine(), nullptr);
    EXPECT_NE(opponent.GetEngine(), nullptr);
    std::vector<Engine*> loaded;
    scratch.manager->CollectEngines(loaded);
    // The manager lists the shared engine once, although two wrappers use it, and no longer lists
    // the tutor's.
    EXPECT_EQ(loaded, std::vector<Engine*>{opponent.GetEngine()});
    kibitzer.SetEngine(nullptr);
    opponent.SetEngine(nullptr);
}

} // namespace
