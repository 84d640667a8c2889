/*
 * Builds engine lists from a scratch tree of folders and checks which engines they hold, in what
 * order, and how entries are found, filtered and matched by version. The list scans the folders in
 * its constructor, so a test first copies its fake plug-ins or library and writes its
 * descriptions, and only then makes the list. Other tests cover the file that names inactive
 * engines and the copying of descriptions on a first run. The last ones need no tree and check
 * single entries: their byte layout, the answers drawn from a library's description words, and
 * what probing a plug-in reports.
 */
#include "app/engines/enginelist.h"

#include "app/core/data/byteorder.h"
#include "app/core/data/databuffer.h"
#include "app/engines/engine32.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using byteorder::GetLE32;
using byteorder::PutLE32;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A folder tree of engines: libraries, plug-ins and descriptions in the places the list scans.
class EngineListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program place gets no folder for descriptions here; AddDescription makes it for the
        // tests that want one.
        for (const char* folder : {"user/Engines", "common/Engines", "program/Engines",
                                   "common/Engines.UCI", "user/Engines.UCI"})
            fs::create_directories(scratch.root / folder);
        folders.userEngine = (scratch.root / "user/Engines").c_str();
        folders.commonEngine = (scratch.root / "common/Engines").c_str();
        folders.programEngine = (scratch.root / "program/Engines").c_str();
        folders.commonUci = (scratch.root / "common/Engines.UCI").c_str();
        folders.userUci = (scratch.root / "user/Engines.UCI").c_str();
        // Engine libraries load only from the manager's engine folders.
        LoadedEngineManager::Folders engineFolders;
        engineFolders.userEngine = folders.userEngine;
        engineFolders.commonEngine = folders.commonEngine;
        engineFolders.programEngine = folders.programEngine;
        // This must come before a list is made: a library that does not load is not listed, so
        // without these folders the one from AddLibrary would be missing.
        scratch.Make(engineFolders);
    }

    void AddPlugin(const char* variant) {
        // Without options copy_file throws when the target exists, so a test can add each variant
        // only once.
        fs::copy_file(fs::path(ARDENIX_FAKE_PLUGIN_FOLDER) /
                          (std::string("fake_") + variant + ".eng"),
                      scratch.root / "program/Engines" / (std::string(variant) + ".eng"));
    }
    void AddLibrary() {
        fs::copy_file(fs::path(ARDENIX_FAKE_ENGINE_FOLDER) / "fake_working.so",
                      scratch.root / "common/Engines/Library.engine");
    }
    // The program is named by a relative path and is not created. Listing works without it;
    // copying on a first run does ask for it, and the tests for that make the file themselves. The
    // parent folder is made on demand because some tests write to places that SetUp leaves out.
    fs::path AddDescription(const char* folder, const std::string& file, const std::string& name,
                            const std::string& extra = "") {
        const fs::path path = scratch.root / folder / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "[ENGINE]\nName=" << name << "\nAuthor=Someone\nFilename=prog"
                            << "\n"
                            << extra;
        return path;
    }
    // The names come in list order, so comparing them with a fixed vector checks the sorting as
    // well as the content.
    std::vector<std::string> Names(const EngineList& list) const {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.emplace_back(list.GetName(i).GetStr());
        return names;
    }

    enginetest::ScratchEngineFolders scratch{"enginelist"};
    EngineList::Folders folders;
};

TEST_F(EngineListTest, FourScansListEachKindSortedByName) {
    AddLibrary();
    for (const char* variant : {"working", "noauthor", "solver", "special", "variants"})
        AddPlugin(variant);
    AddDescription("common/Engines.UCI", "Shared.uci", "Zeta 1");
    AddDescription("user/Engines.UCI", "Mine.uci", "Zeta 1", "Author=Me\n");
    AddDescription("user/Engines.UCI", "Own.uci", "Beta 2");
    // AddDescription cannot leave out a key, so its file is replaced below by one without Author
    // and Filename. Such a description is not listed.
    AddDescription("user/Engines.UCI", "Incomplete.uci", "Gamma");
    fs::remove(scratch.root / "user/Engines.UCI/Incomplete.uci");
    std::ofstream(scratch.root / "user/Engines.UCI/Incomplete.uci") << "[ENGINE]\nName=Gamma\n";

    // Ten engines are in the tree and six are listed. The plug-in without an author, the special
    // one (left out because the first argument is false), the incomplete description and the
    // second Zeta 1 are missing.
    EngineList list(false, false, folders);
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"Beta 2", "Fake Library Engine", "Fake Plugin 1.0",
                                        "Mate Solver 2.0", "Variant 3.0", "Zeta 1"}));
    const int shared = list.FindByName(SString("Zeta 1"));
    EXPECT_EQ(list.GetIniPath(shared),
              SString((scratch.root / "common/Engines.UCI/Shared.uci").c_str()))
        << "the shared description comes before the user's of the same name";
    EXPECT_TRUE(list.IsUciDescribed(shared));
    // The relative Filename is resolved against the folder of the description, not against the
    // working directory.
    EXPECT_EQ(list.GetPath(shared), SString((scratch.root / "common/Engines.UCI/prog").c_str()));
    const int library = list.FindByName(SString("Fake Library Engine"));
    EXPECT_TRUE(list.IsEngine64(library));
    // File names are matched without regard to case, since the file is working.eng. For a
    // described engine the name that counts is that of its description, Shared.uci, and not that
    // of its program.
    const int plugin = list.FindByFileName(SString("WORKING.ENG"));
    EXPECT_EQ(list.GetName(plugin), SString("Fake Plugin 1.0"));
    EXPECT_EQ(list.GetAuthor(plugin), SString("Test Author"));
    EXPECT_EQ(list.GetInfoFlags(plugin), 0x80u);
    EXPECT_FALSE(list.IsEngine64(plugin));
    const int variants = list.FindByName(SString("Variant 3.0"));
    // The variants sit in the upper half of the word and leave the lower half zero.
    EXPECT_EQ(list.GetVariantWord(variants), std::uint64_t{5} << 32);
    EXPECT_EQ(list.FindByFileName(SString("shared.uci")), shared);
    EXPECT_EQ(list.FindByPrefix(SString("Fake P")), plugin);
    EXPECT_EQ(list.FindByPrefix(SString("Nothing")), -1);
    // The finders answer -1 when nothing fits, and callers may pass that straight on. The getters
    // therefore have to take -1 and the count itself, one past the last entry, and answer with an
    // empty value.
    EXPECT_EQ(list.GetPath(-1), SString());
    EXPECT_EQ(list.GetPath(list.Count()), SString());
    EXPECT_EQ(list.GetInfoFlags(list.Count()), 0u);

    EngineList special(true, false, folders);
    EXPECT_GE(special.FindByName(SString("Special 1.0")), 0) << "Eng21 is kept only when asked";
}

TEST_F(EngineListTest, AnEngineLibraryThatDoesNotLoadIsNotListed) {
    AddLibrary();
    // The file has the extension of a library but only text in it. The working library beside it
    // still has to be listed, so one bad file must not end the scan.
    std::ofstream(scratch.root / "common/Engines/Broken.engine") << "not a library";
    EngineList list(false, false, folders);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Fake Library Engine"});
}

TEST_F(EngineListTest, PruneRemovesSolversAndKeepSolversKeepsThem) {
    AddPlugin("working");
    AddPlugin("solver");
    AddPlugin("special");
    AddDescription("common/Engines.UCI", "Mate.uci", "Mate");
    AddDescription("common/Engines.UCI", "Tablebase.uci", "Tablebase");
    // Prune changes the list in place, so each check below makes its own list of the same five
    // engines. The first argument is true to let the special plug-in in, or there would be nothing
    // for Prune to decide about it.
    EngineList pruned(true, false, folders);
    pruned.Prune(false);
    EXPECT_EQ(Names(pruned), std::vector<std::string>{"Fake Plugin 1.0"});

    EngineList keptSpecial(true, false, folders);
    // The two descriptions differ only in their names, so it is the name that keeps Tablebase and
    // drops Mate. The mate solver plug-in goes here as well.
    keptSpecial.Prune(true);
    EXPECT_EQ(Names(keptSpecial),
              (std::vector<std::string>{"Fake Plugin 1.0", "Special 1.0", "Tablebase"}));

    EngineList solvers(true, false, folders);
    // The argument selects solvers by their flag. The description called Mate goes despite its
    // name, because its file states no solver kind.
    solvers.KeepSolvers(0x100);
    EXPECT_EQ(Names(solvers), std::vector<std::string>{"Mate Solver 2.0"});
}

TEST_F(EngineListTest, ProcessorFilterByMmx) {
    AddPlugin("working");
    AddPlugin("mmx");
    AddDescription("common/Engines.UCI", "Old.uci", "Old (NO MMX)");
    EngineList withMmx(false, false, folders);
    // KeepFitting is told whether the processor has MMX, so both outcomes can be tried on any
    // machine. The entries are gathered again first, so that the filter works on a new set. It
    // cuts both ways: with MMX the engine marked NO MMX goes, without it the plug-in that needs
    // MMX goes.
    withMmx.Build(false, false);
    withMmx.KeepFitting(true);
    EXPECT_EQ(withMmx.FindByName(SString("Old (NO MMX)")), -1);
    EXPECT_GE(withMmx.FindByName(SString("Needs Mmx 1.0")), 0);

    EngineList withoutMmx(false, false, folders);
    withoutMmx.Build(false, false);
    withoutMmx.KeepFitting(false);
    EXPECT_EQ(withoutMmx.FindByName(SString("Needs Mmx 1.0")), -1);
    EXPECT_GE(withoutMmx.FindByName(SString("Old (NO MMX)")), 0);
}

// In the two rows with equal versions, "A Alpha 2" sorts before "Alpha 2" and "B Alpha 2" after
// it, so the better match is once the later and once the earlier entry of the list. Both times
// Alpha found at position 0 wins over Alpha found at position 2.
struct BestCase {
    const char* name;
    std::vector<const char*> engines;
    const char* wanted;
    int kind; // -1: FindBestByName
    const char* best;
};

class BestMatchTest : public EngineListTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestMatchTest, HighestVersionWins) {
    const BestCase& c = GetParam();
    int file = 0;
    // Numbered file names keep the descriptions apart whatever the engines are called, so a case
    // may use names that would not do as file names.
    for (const char* engine : c.engines)
        AddDescription("common/Engines.UCI", "e" + std::to_string(file++) + ".uci", engine);
    EngineList list(false, false, folders);
    // Versions are compared as numbers: 10 beats 9.5, while a comparison by characters would put
    // the 9 first. With a variant given, the name still outweighs the version, so Alpha 9 is
    // chosen over Beta 12.
    const int found = c.kind < 0 ? list.FindBestByName(SString(c.wanted))
                                 : list.FindBestForVariant(SString(c.wanted), c.kind);
    EXPECT_EQ(list.GetName(found), SString(c.best));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, BestMatchTest,
    ::testing::Values(
        BestCase{"TenOverNinePointFive", {"Alpha 9.5", "Alpha 10"}, "Alpha", -1, "Alpha 10"},
        BestCase{"NameMissingGivesNone", {"Alpha 9.5"}, "Omega", -1, ""},
        BestCase{"NameBeatsHigherVersion", {"Alpha 9", "Beta 12"}, "Alpha", 0, "Alpha 9"},
        BestCase{"HigherVersionOfTheName", {"Alpha 9", "Alpha 10"}, "Alpha", 0, "Alpha 10"},
        BestCase{"VariantNobodyPlays", {"Alpha 9"}, "Alpha", 2, ""},
        // Of equal versions the name found nearer its start wins, whichever comes first.
        BestCase{"EqualVersionsTheNameFoundEarlierLater",
                 {"A Alpha 2", "Alpha 2"},
                 "Alpha",
                 -1,
                 "Alpha 2"},
        BestCase{"EqualVersionsTheNameFoundEarlierFirst",
                 {"Alpha 2", "B Alpha 2"},
                 "Alpha",
                 -1,
                 "Alpha 2"}),
    [](const ::testing::TestParamInfo<BestCase>& info) { return info.param.name; });

TEST_F(EngineListTest, InactiveEnginesAreListedApart) {
    AddPlugin("working");
    AddPlugin("variants");
    AddDescription("user/Engines.UCI", "Active.uci", "Active 1");
    // A description is put aside by lying in this subfolder, a plug-in by having its path in the
    // saved list while its file stays where it is. Both have to vanish from the active list, and
    // together they make up the inactive one.
    AddDescription("user/Engines.UCI/Inactive Engines", "Resting.uci", "Resting 1");
    std::string resting = (scratch.root / "program/Engines/variants.eng").string();
    // The folder on disk has a capital letter in Engines but the saved path is all lower case, so
    // the list has to compare paths without regard to case. The unsigned char parameter keeps
    // tolower defined for bytes above 127.
    std::transform(resting.begin(), resting.end(), resting.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    ASSERT_TRUE(EngineList::SaveInactiveList(folders.userEngine, {resting}));

    EngineList active(false, false, folders);
    EXPECT_EQ(Names(active), (std::vector<std::string>{"Active 1", "Fake Plugin 1.0"}));
    EngineList inactive(false, true, folders);
    EXPECT_EQ(Names(inactive), (std::vector<std::string>{"Resting 1", "Variant 3.0"}));
    const int description = inactive.FindByName(SString("Resting 1"));
    EXPECT_EQ(inactive.GetPath(description),
              SString((scratch.root / "user/Engines.UCI/prog").c_str()))
        << "a description moved aside still finds its program one folder up";
}

Bytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the iterator that marks the end of the stream. A file that cannot be
    // opened gives an empty vector, which then fails the comparison in the test.
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(EngineListTest, InactiveListFileBytes) {
    ASSERT_TRUE(EngineList::SaveInactiveList(folders.userEngine, {"/a/b.eng", "/c"}));
    // The first word is the length of what follows it: 4 for the count, 4 + 8 for the first path
    // and 4 + 2 for the second make 22, so the file has 26 bytes. Numbers are stored with the
    // lowest byte first, and each path has its length in front and no terminator.
    const Bytes expected{22,  0,   0,   0,   2,   0,   0,   0, 8, 0, 0, 0,   '/',
                         'a', '/', 'b', '.', 'e', 'n', 'g', 2, 0, 0, 0, '/', 'c'};
    EXPECT_EQ(FileBytes(scratch.root / "user/Engines/Inactive Engines.list"), expected);
    EXPECT_EQ(EngineList::LoadInactiveList(folders.userEngine),
              (std::vector<std::string>{"/a/b.eng", "/c"}));
}

struct ListFileCase {
    const char* name;
    // The count the header claims, which a case may set apart from the number of paths really
    // written. 0xFFFFFFFF is -1 when read as a signed number.
    std::uint32_t count;
    std::size_t pathsWritten;
    std::size_t expected;
};

class InactiveListFileTest : public EngineListTest,
                             public ::testing::WithParamInterface<ListFileCase> {};

TEST_P(InactiveListFileTest, OversizedOrCutFilesReadAsEmpty) {
    const ListFileCase& c = GetParam();
    // The first eight bytes are kept for the block length and the count and are filled in after
    // the paths, because the length depends on the final size. Each path takes 5 bytes, so 100000
    // of them make 500008 bytes. That is far below the size limit, so it is the count that gets
    // this file turned away.
    Bytes bytes(8, 0);
    for (std::size_t i = 0; i < c.pathsWritten; ++i) {
        bytes.insert(bytes.end(), {1, 0, 0, 0});
        bytes.push_back('x');
    }
    PutLE32(bytes.data(), static_cast<std::uint32_t>(bytes.size() - 4));
    PutLE32(bytes.data() + 4, c.count);
    std::ofstream(scratch.root / "user/Engines/Inactive Engines.list", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A list is read whole or not at all: four good paths under a count of five give none, not
    // four.
    EXPECT_EQ(EngineList::LoadInactiveList(folders.userEngine).size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, InactiveListFileTest,
    ::testing::Values(ListFileCase{"MostPathsRead", 99999, 99999, 99999},
                      ListFileCase{"OneHundredThousandPathsReadAsEmpty", 100000, 100000, 0},
                      ListFileCase{"CountBeyondTheFileReadsAsEmpty", 5, 4, 0},
                      ListFileCase{"NegativeCountReadsAsEmpty", 0xFFFFFFFFu, 0, 0}),
    [](const ::testing::TestParamInfo<ListFileCase>& info) { return info.param.name; });

// A list of one path that fills the file: at the size limit it is read, one byte over it is not
// a list this program wrote. The file is sparse beyond its header.
TEST_F(EngineListTest, AListFileIsReadUpToItsSizeLimit) {
    constexpr std::uintmax_t kLimit = 64u << 20;
    for (const std::uintmax_t size : {kLimit, kLimit + 1}) {
        SCOPED_TRACE(size);
        const fs::path file = scratch.root / "user/Engines/Inactive Engines.list";
        Bytes header(12, 0);
        // The header words agree with the file size in both rounds; at the limit the block length
        // is 67108860 and the path length 67108852. So only the size itself can tell the accepted
        // file from the refused one.
        PutLE32(header.data(), static_cast<std::uint32_t>(size - 4));
        PutLE32(header.data() + 4, 1);
        PutLE32(header.data() + 8, static_cast<std::uint32_t>(size - 12));
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(header.data()),
                   static_cast<std::streamsize>(header.size()));
        // Growing the file fills it with zero bytes, which saves writing 64 MiB. The stream above
        // was a temporary and is already closed, so no buffered header can be written after this
        // point.
        fs::resize_file(file, size);
        const std::vector<std::string> paths = EngineList::LoadInactiveList(folders.userEngine);
        EXPECT_EQ(paths.size(), size == kLimit ? 1u : 0u);
    }
}

TEST_F(EngineListTest, FirstRunCopiesDescriptionsWithoutOverwriting) {
    const fs::path user = scratch.root / "fresh/Engines.UCI";
    // The second folder does not exist in this test, and that must not keep the descriptions of
    // the first from being copied.
    const std::vector<SString> shipped{folders.programEngine,
                                       SString((scratch.root / "program/Engines.UCI").c_str())};
    EXPECT_FALSE(EngineList::CopyUciFilesOnFirstRun(SString(user.c_str()), shipped))
        << "nothing to copy: no folder made";
    EXPECT_FALSE(fs::exists(user));
    AddDescription("program/Engines", "Shipped.uci", "Shipped 1");
    // The description names prog, so a file of that name has to lie beside it before the
    // description is copied.
    std::ofstream(scratch.root / "program/Engines/prog") << "engine";
    EXPECT_TRUE(EngineList::CopyUciFilesOnFirstRun(SString(user.c_str()), shipped));
    EXPECT_TRUE(fs::exists(user / "Shipped.uci"));
    // Stands for a description the user has edited. The next call has to report that nothing was
    // copied and leave these four bytes as they are.
    std::ofstream(user / "Shipped.uci") << "mine";
    EXPECT_FALSE(EngineList::CopyUciFilesOnFirstRun(SString(user.c_str()), shipped));
    EXPECT_EQ(FileBytes(user / "Shipped.uci"), (Bytes{'m', 'i', 'n', 'e'}));
}

TEST_F(EngineListTest, FirstRunCopiesOnlyDescriptionsOfProgramsOnTheMachine) {
    const fs::path user = scratch.root / "fresh/Engines.UCI";
    const std::vector<SString> shipped{folders.programEngine,
                                       SString((scratch.root / "program/Engines.UCI").c_str())};
    // No file named prog lies beside this description yet, so its program counts as missing.
    AddDescription("program/Engines.UCI", "Absent.uci", "Absent 1");
    EXPECT_FALSE(EngineList::CopyUciFilesOnFirstRun(SString(user.c_str()), shipped))
        << "only a description of a missing program: no folder made";
    EXPECT_FALSE(fs::exists(user));
    AddDescription("program/Engines.UCI", "Present.uci", "Present 1");
    std::ofstream(scratch.root / "program/Engines.UCI/prog") << "engine";
    // Both descriptions name prog, so the file just made for Present would serve Absent too.
    // Absent is therefore written again with an absolute path that leads nowhere, and the single
    // call below has one description to copy and one to skip.
    fs::remove(scratch.root / "program/Engines.UCI/Absent.uci");
    std::ofstream(scratch.root / "program/Engines.UCI/Absent.uci")
        << "[ENGINE]\nName=Absent 1\nAuthor=Someone\nFilename=/nowhere/absent\n";
    EXPECT_TRUE(EngineList::CopyUciFilesOnFirstRun(SString(user.c_str()), shipped));
    EXPECT_TRUE(fs::exists(user / "Present.uci"));
    EXPECT_FALSE(fs::exists(user / "Absent.uci"));
}

TEST(OneEngine32Form, WritesItsFieldsInOrderAndReadsThemBack) {
    OneEngine32 entry;
    entry.name = "N";
    entry.author = "Au";
    entry.path = "/p";
    entry.iniPath = "";
    entry.variantWord = 0x0000000500000000ull;
    entry.infoFlags = 0x100080;
    entry.isUciDescribed = true;
    entry.hasEng21 = true;
    DataBuffer buffer;
    entry.Write(buffer);
    // The 36 counts the bytes after the length word: 5 + 6 + 6 + 4 for the strings with their
    // lengths, 8 for the variant word, 4 for the flags and 3 for the single bytes. The variant
    // word is stored lowest byte first, so its 5 appears in the fifth byte.
    const Bytes expected{36,   0, 0,    0,                 // block length
                         1,    0, 0,    0, 'N',            // name
                         2,    0, 0,    0, 'A', 'u',       // author
                         2,    0, 0,    0, '/', 'p',       // path
                         0,    0, 0,    0,                 // iniPath
                         0,    0, 0,    0, 5,   0,   0, 0, // variant word
                         0x80, 0, 0x10, 0,                 // flags
                         1,    0, 1};                      // uci, initialised, Eng21
    EXPECT_EQ(Bytes(buffer.GetData(), buffer.GetData() + buffer.GetDataLength()), expected);
    // Reading has to begin at the block length again, the first word that Write put into the
    // buffer.
    buffer.Rewind();
    OneEngine32 back;
    ASSERT_TRUE(back.Read(buffer));
    EXPECT_EQ(back.GetName(), SString("N"));
    EXPECT_EQ(back.GetVariantWord(), entry.variantWord);
    EXPECT_TRUE(back.IsUciDescribed());
    EXPECT_FALSE(back.IsInitialised());
    EXPECT_TRUE(back.IsSpecialKind());
    // The 5 in the upper half of the variant word is 1 + 4. Chess960 is among these bits and
    // giveaway is not.
    EXPECT_TRUE(back.SupportsFeature(kVariantChess960));
    EXPECT_FALSE(back.SupportsFeature(kVariantGiveaway));

    DataBuffer longName;
    // The limit is kept on reading: the entry with the long name is written, and Read then refuses
    // it.
    entry.name = SString(std::string(201, 'n').c_str());
    entry.Write(longName);
    longName.Rewind();
    EXPECT_FALSE(OneEngine32().Read(longName)) << "a name of more than 200 characters";
}

struct LibraryFlagsCase {
    const char* name;
    // The words are numbered from one here and from zero in the description, so word1, word2 and
    // word4 go to the indexes 0, 1 and 3.
    std::int64_t word1;
    std::int64_t word2;
    std::int64_t word4;
    std::uint32_t infoFlags;
    std::uint64_t variantWord;
    bool solver;
    bool special;
};

class OneEngine64Test : public ::testing::TestWithParam<LibraryFlagsCase> {};

TEST_P(OneEngine64Test, DescriptionWordsGiveTheEntrysAnswers) {
    const LibraryFlagsCase& c = GetParam();
    OneEngine64 entry;
    entry.description.words[0] = c.word1;
    entry.description.words[1] = c.word2;
    entry.description.words[3] = c.word4;
    // Two kinds of word feed these answers. The solver bits of the second word, together
    // 0x7000000, come out as 0x700 in the flags. The fourth word comes out in the upper half of
    // the variant word, 0x10 as 0x10 << 32, and the rows where it is not zero also have 0x100000
    // in the flags.
    EXPECT_EQ(entry.GetInfoFlags(), c.infoFlags);
    EXPECT_EQ(entry.GetVariantWord(), c.variantWord);
    EXPECT_EQ(entry.IsSolver(), c.solver);
    EXPECT_EQ(entry.IsSpecialKind(), c.special);
    // These two answers are single bits of the first word, so they are worked out from it instead
    // of being given in each row: the value 2 means described but not initialised, the value 1 the
    // reverse.
    EXPECT_EQ(entry.IsUciDescribed(), (c.word1 & 2) != 0);
    EXPECT_EQ(entry.IsInitialised(), (c.word1 & 1) != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Words, OneEngine64Test,
    ::testing::Values(LibraryFlagsCase{"StandardOnly", 1, 0, 0, 0, 0, false, false},
                      LibraryFlagsCase{"GiveawayAndChess960Swap", 2, 0, 0x1 | 0x4 | 0x2, 0x100000,
                                       std::uint64_t{0x7} << 32, false, false},
                      LibraryFlagsCase{"SolverKinds", 0, 0x1000000 | 0x4000000 | 0x2000000, 0,
                                       0x700, 0, true, false},
                      LibraryFlagsCase{"SpecialKind", 0, 0x4, 0x10, 0x100000,
                                       std::uint64_t{0x10} << 32, false, true}),
    [](const ::testing::TestParamInfo<LibraryFlagsCase>& info) { return info.param.name; });

TEST(PluginProbe, FailuresAndFlags) {
    EngineList::PluginProbe probe;
    EXPECT_FALSE(EngineList::ProbePlugin(SString("/nonexistent/x.eng"), probe));
    EXPECT_EQ(probe.error, 1);
    const std::string folder = ARDENIX_FAKE_PLUGIN_FOLDER;
    // This plug-in loads but fails for want of an author, which gives error 2 instead of the 1 for
    // a file that is not there. The same failure keeps it out of the list in the test of the four
    // scans.
    EXPECT_FALSE(EngineList::ProbePlugin(SString((folder + "/fake_noauthor.eng").c_str()), probe));
    EXPECT_EQ(probe.error, 2);
    EXPECT_EQ(probe.infoFlags, 0x80u) << "flags are read also when the probe fails";
    // An assertion that ends the test, because the two fields below tell something only after a
    // probe that succeeded. The probe accepts a special plug-in; leaving it out is up to the list
    // and its first argument.
    ASSERT_TRUE(EngineList::ProbePlugin(SString((folder + "/fake_special.eng").c_str()), probe));
    EXPECT_TRUE(probe.hasEng21);
    EXPECT_FALSE(probe.initialised);
}

} // namespace
