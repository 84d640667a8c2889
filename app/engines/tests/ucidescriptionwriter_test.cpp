// The description file the UCI engine setup writes: file names from typed names, the groups
// and keys written, and the checks of the typed name and author.
#include "app/engines/ucidescriptionwriter.h"

#include "app/engines/enginedescriptionfile.h"
#include "app/engines/engineoption.h"
#include "app/engines/enginerecords.h"
#include "common/testing/testfoldername.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace ChessEngine64;

namespace {

// A file that cannot be opened gives an empty text, in which a search for an unwanted key finds
// nothing. The tests therefore assert that the write succeeded before they look at the text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test an empty folder of its own, so the numbering of taken file names depends only on
// the files that the test itself creates.
class UciDescriptionWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart, and the test name
        // keeps the tests of one program apart. Process ids are used again, so a folder left by an
        // earlier run is removed first.
        root = fs::temp_directory_path() / ("ardenix-ucidescription-" + std::to_string(getpid()) +
                                            "-" + ardenix_testing::CurrentTestFolderName());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    SString Folder() const { return SString(root.c_str()); }
    // A description with name, author and program path and no options set. The program file is not
    // created, as writing a description does not need it to exist.
    UciDescriptionWriter::Description Alpha(const char* name = "Alpha 2 tuned") const {
        UciDescriptionWriter::Description description;
        description.name = SString(name);
        description.author = SString("A. Author");
        description.program = SString((root / "alpha").c_str());
        return description;
    }

    fs::path root;
};

TEST_F(UciDescriptionWriterTest, SlashesInTheNameBecomeDashesInTheFileName) {
    const SString file =
        UciDescriptionWriter::ChooseFile(Folder(), SString("A/B\\C"), SString(), SString());
    // Both kinds of slash are replaced, but only in the file name. The Name key inside the file
    // keeps the text as typed, which the reading below confirms.
    EXPECT_EQ(std::string(file.GetStr()), (root / "A-B-C.uci").string());
    ASSERT_TRUE(UciDescriptionWriter::Write(file, Alpha("A/B\\C")));
    SString name, author, program;
    ASSERT_TRUE(ReadEngineDescriptionFile(file, name, author, program));
    EXPECT_EQ(std::string(name.GetStr()), "A/B\\C");
    EXPECT_EQ(std::string(author.GetStr()), "A. Author");
    EXPECT_EQ(std::string(program.GetStr()), (root / "alpha").string());
}

TEST_F(UciDescriptionWriterTest, NamesThatCannotNameAFileAreRefused) {
    for (const char* name : {"", ".", "..", "tab\there", "bell\x07"}) {
        SString file;
        EXPECT_FALSE(UciDescriptionWriter::MakeFileName(SString(name), file)) << name;
        // ChooseFile has no separate error value: an empty path is its answer to a name that
        // MakeFileName refuses.
        EXPECT_EQ(
            UciDescriptionWriter::ChooseFile(Folder(), SString(name), SString(), SString()).Len(),
            0u)
            << name;
    }
    SString file;
    // Two dots alone are refused, but here the slash becomes a dash, and "..-x" is an ordinary
    // file name inside the folder.
    EXPECT_TRUE(UciDescriptionWriter::MakeFileName(SString("../x"), file));
    EXPECT_EQ(std::string(file.GetStr()), "..-x.uci");
}

TEST_F(UciDescriptionWriterTest, ATakenFileNameGetsTheNextNumber) {
    // The stream is a temporary that closes at the end of the statement, so the file is on disk
    // before ChooseFile looks. With "Alpha" and "Alpha (1)" taken, the next name is "Alpha (2)".
    std::ofstream(root / "Alpha.uci") << "[ENGINE]\n";
    std::ofstream(root / "Alpha (1).uci") << "[ENGINE]\n";
    EXPECT_EQ(std::string(
                  UciDescriptionWriter::ChooseFile(Folder(), SString("Alpha"), SString(), SString())
                      .GetStr()),
              (root / "Alpha (2).uci").string());
    // The current engine under its own name rewrites its own description.
    const SString own((root / "elsewhere.uci").c_str());
    // The typed name is compared with the current engine's name without regard to case. On a match
    // the current path comes back as it is, although it is not a name made from "alpha".
    EXPECT_EQ(UciDescriptionWriter::ChooseFile(Folder(), SString("alpha"), SString("ALPHA"), own),
              own);
}

TEST_F(UciDescriptionWriterTest, WithoutChangesAndChess960ThereIsNoOptionsGroup) {
    EngineSettings options;
    // The option keeps its starting value of 16, so it does not count as changed. With Chess960
    // off as well there is nothing to put into the group, and even its heading is left out.
    options.AddOption(std::make_unique<EngineOptionInt>(SString("Hash"), 16, 1, 512));
    UciDescriptionWriter::Description description = Alpha();
    description.options = &options;
    const fs::path file = root / "plain.uci";
    ASSERT_TRUE(UciDescriptionWriter::Write(SString(file.c_str()), description));
    const std::string text = ReadText(file);
    EXPECT_EQ(text.find("[OPTIONS]"), std::string::npos) << text;
    EXPECT_EQ(text.find("Priority"), std::string::npos) << text;
}

TEST_F(UciDescriptionWriterTest, ChangedOptionsChess960AndPriorityAreWritten) {
    EngineSettings options;
    options.AddOption(std::make_unique<EngineOptionInt>(SString("Hash"), 16, 1, 512));
    options.AddOption(std::make_unique<EngineOptionBool>(SString("Ponder"), false));
    options.AddOption(std::make_unique<EngineOptionString>(SString("Book"), SString()));
    options.AddOption(std::make_unique<EngineOptionStringList>(
        SString("Style"), 0, std::vector<SString>{SString("Solid"), SString("Risky")}));
    // A button is an action and holds no setting, so it must stay out of the file even though it
    // is set to true below.
    options.AddOption(std::make_unique<EngineOptionButton>(SString("Clear Hash")));
    // Threads is not touched afterwards and shows that an unchanged option is left out even when
    // others are written.
    options.AddOption(std::make_unique<EngineOptionInt>(SString("Threads"), 1, 1, 64));
    options.options[0]->SetInt(128);
    options.options[1]->SetBool(true);
    options.options[2]->SetString(SString("/books/a.bin"));
    // A list option is set and written by its index, so choosing "Risky", the second entry, gives
    // Style=1 and not the text.
    options.options[3]->SetInt(1);
    options.options[4]->SetBool(true);
    UciDescriptionWriter::Description description = Alpha();
    description.options = &options;
    description.chess960 = true;
    description.belowNormal = true;
    const fs::path file = root / "changed.uci";
    // An older description already lies at the target. Its Stale key must be gone afterwards, so
    // the writer replaces the file and does not merge into it.
    std::ofstream(file) << "[OPTIONS]\nStale=1\n";
    ASSERT_TRUE(UciDescriptionWriter::Write(SString(file.c_str()), description));
    const std::string text = ReadText(file);
    for (const char* line : {"Priority=below normal", "UCI_Chess960=true", "Hash=128",
                             "Ponder=true", "Book=/books/a.bin", "Style=1"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    for (const char* absent : {"Clear Hash", "Threads", "Stale"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    // Reads the switch back with the function made for it, so the key and value written are also
    // those that the reader understands.
    EXPECT_TRUE(ReadChess960Switch(SString(file.c_str())));
}

// One set of typed names with the number CheckNames should return: 0 when they are accepted,
// otherwise the number of the message that tells what is wrong.
struct NameCase {
    const char* name;
    const char* typedName;
    const char* typedAuthor;
    bool optionsChanged;
    bool editing;
    std::int32_t message;
};

class UciNameCheckTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(UciNameCheckTest, TheTypedNameMustExtendTheReportedOne) {
    const NameCase& c = GetParam();
    UciDescriptionWriter::Names names;
    names.typedName = SString(c.typedName);
    names.typedAuthor = SString(c.typedAuthor);
    names.reportedName = SString("Alpha 2");
    names.reportedAuthor = SString("A. Author");
    names.optionsChanged = c.optionsChanged;
    names.editing = c.editing;
    // The installed name extends the reported "Alpha 2", so it can be refused only because it is
    // taken, not because it fails to match the engine.
    names.installed = {SString("Alpha 2 Tuned")};
    EXPECT_EQ(UciDescriptionWriter::CheckNames(names), c.message);
}

// Names and authors are compared without regard to case: "a. author" passes, and "alpha 2 tuned"
// collides with the installed "Alpha 2 Tuned". Editing lifts that collision, since the engine
// would meet its own entry. The unchanged name "alpha 2" is refused once options have changed,
// because the changed engine could not be told from the plain one.
INSTANTIATE_TEST_SUITE_P(
    Names, UciNameCheckTest,
    ::testing::Values(
        NameCase{"ExtendedNamePasses", "Alpha 2 fast", "A. Author", false, false, 0},
        NameCase{"OtherNameFails", "Beta", "A. Author", false, false, 2191},
        NameCase{"ChangedOptionsNeedANewName", "alpha 2", "A. Author", true, false, 2190},
        NameCase{"ChangedOptionsWithAddition", "Alpha 2 fast", "a. author", true, false, 0},
        NameCase{"InstalledNameIsTaken", "alpha 2 tuned", "A. Author", false, false, 2189},
        NameCase{"EditingKeepsItsOwnName", "alpha 2 tuned", "A. Author", false, true, 0},
        NameCase{"OtherAuthorFails", "Alpha 2", "Someone", false, false, 2192}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UciDescriptionWriterTest, StockfishIsReadAndInstalledByItsDescription) {
    const SString program("/usr/games/stockfish");
    // This test needs the real engine and fails without it instead of being skipped, so a missing
    // package does not go unnoticed.
    if (!fs::exists(program.GetStr()))
        FAIL() << "install the package stockfish";
    EngineDescription description;
    ASSERT_TRUE(UciDescriptionWriter::ReadProgram(program, description));
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // name begins with "Stockfish"; a version may follow.
    EXPECT_EQ(std::string(description.name.GetStr()).rfind("Stockfish", 0), 0u);
    EXPECT_NE(std::string(description.author.GetStr()).find("Stockfish"), std::string::npos);
    // The hash size is the program's own setting, not an option of the description.
    EXPECT_EQ(description.options.Find(SString("Hash")), nullptr);
    ASSERT_NE(description.options.Find(SString("Threads")), nullptr);

    // Changing the value is what brings Threads into the file. MultiPV is left alone and must not
    // appear there.
    description.options.Find(SString("Threads"))->SetInt(2);
    UciDescriptionWriter::Description written;
    written.name = SString("Stockfish tuned");
    written.author = description.author;
    written.program = program;
    // The written description points at these options and does not own them here, so they have to
    // live until Write has returned.
    written.options = &description.options;
    const SString file =
        UciDescriptionWriter::ChooseFile(Folder(), written.name, SString(), SString());
    ASSERT_TRUE(UciDescriptionWriter::Write(file, written));
    const std::string text = ReadText(fs::path(file.GetStr()));
    EXPECT_NE(text.find("Threads=2"), std::string::npos) << text;
    EXPECT_EQ(text.find("MultiPV"), std::string::npos) << text;
    SString name, author, executable;
    ASSERT_TRUE(ReadEngineDescriptionFile(file, name, author, executable));
    EXPECT_EQ(std::string(name.GetStr()), "Stockfish tuned");
    EXPECT_EQ(std::string(executable.GetStr()), "/usr/games/stockfish");
}

TEST_F(UciDescriptionWriterTest, AProgramThatIsNoUciEngineGivesNothing) {
    EngineDescription description;
    // An old name is put in first to show that a failed read empties the description and does not
    // leave the previous engine's data behind.
    description.name = SString("stale");
    EXPECT_FALSE(
        UciDescriptionWriter::ReadProgram(SString((root / "missing").c_str()), description));
    EXPECT_EQ(description.name.Len(), 0u);
}

// The description file line by line: the engine group's three keys and the priority, then the
// options group with the Chess960 switch and each changed option that is no button.
TEST_F(UciDescriptionWriterTest, TheFileHoldsTheGroupsAndKeysInOrder) {
    EngineSettings options;
    options.AddOption(std::make_unique<EngineOptionInt>(SString("Hash"), 16, 1, 512));
    // This option starts as true, so false is the change that must be written. Skill going from 20
    // to 0 tests the same for numbers: a value of false or zero must not be taken for unset.
    options.AddOption(std::make_unique<EngineOptionBool>(SString("Ponder"), true));
    options.AddOption(std::make_unique<EngineOptionSlider>(SString("Skill"), 20, 0, 20));
    options.AddOption(std::make_unique<EngineOptionPath>(SString("SyzygyPath"), SString()));
    options.AddOption(std::make_unique<EngineOptionFile>(SString("Log File"), SString()));
    options.options[0]->SetInt(64);
    options.options[1]->SetBool(false);
    options.options[2]->SetInt(0);
    options.options[3]->SetString(SString("/tb"));
    options.options[4]->SetString(SString("engine.log"));
    UciDescriptionWriter::Description description = Alpha();
    description.options = &options;
    description.chess960 = true;
    description.belowNormal = true;
    const fs::path file = root / "ordered.uci";
    ASSERT_TRUE(UciDescriptionWriter::Write(SString(file.c_str()), description));
    // The whole text is compared, so an extra key, a blank line or another order fails the test.
    // The options follow in the order in which they were added, after the Chess960 switch.
    EXPECT_EQ(
        ReadText(file),
        "[ENGINE]\nName=Alpha 2 tuned\nAuthor=A. Author\nFilename=" + (root / "alpha").string() +
            "\nPriority=below normal\n[OPTIONS]\nUCI_Chess960=true\n"
            "Hash=64\nPonder=false\nSkill=0\nSyzygyPath=/tb\nLog File=engine.log\n");
}

struct FileNameCase {
    const char* name;
    const char* typedName;
    // The expected name includes the ending ".uci", so an accepted name is never empty and the
    // empty text is free to mean a refusal.
    const char* fileName; // empty when refused
};

class UciFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

// The characters below a space and the delete character are refused; the space, the tilde and
// letters above 127 are kept.
TEST_P(UciFileNameTest, ControlCharactersAreRefusedAndPrintableOnesKept) {
    const FileNameCase& c = GetParam();
    SString file;
    const bool made = UciDescriptionWriter::MakeFileName(SString(c.typedName), file);
    EXPECT_EQ(made, c.fileName[0] != '\0');
    // The file name is compared only after success; what a refused call leaves in it is not tested
    // here.
    if (made)
        EXPECT_EQ(std::string(file.GetStr()), c.fileName);
}

// The cases lie on the edges of the refused ranges: 0x1f is just below the space, and 0x7f is just
// above the tilde. The letter 0xe4 is 228, but -28 where char is signed, so a plain signed
// comparison with the space would wrongly refuse it. Three dots pass, unlike one or two, which
// name folders.
INSTANTIATE_TEST_SUITE_P(Characters, UciFileNameTest,
                         ::testing::Values(FileNameCase{"UnitSeparatorRefused", "a\x1f", ""},
                                           FileNameCase{"SpaceKept", "a b", "a b.uci"},
                                           FileNameCase{"TildeKept", "a~", "a~.uci"},
                                           FileNameCase{"DeleteRefused", "a\x7f", ""},
                                           FileNameCase{"HighLetterKept", "Schach\xe4",
                                                        "Schach\xe4.uci"},
                                           FileNameCase{"ThreeDotsKept", "...", "....uci"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first free number is taken: one file taken gives "(1)".
TEST_F(UciDescriptionWriterTest, OneTakenFileNameGivesNumberOne) {
    std::ofstream(root / "Beta.uci") << "[ENGINE]\n";
    EXPECT_EQ(std::string(
                  UciDescriptionWriter::ChooseFile(Folder(), SString("Beta"), SString(), SString())
                      .GetStr()),
              (root / "Beta (1).uci").string());
    // With no file of that name in the folder, the name is used without a number.
    EXPECT_EQ(std::string(
                  UciDescriptionWriter::ChooseFile(Folder(), SString("Gamma"), SString(), SString())
                      .GetStr()),
              (root / "Gamma.uci").string());
}

// A file that is there but no program the engine can be started from gives nothing either.
TEST_F(UciDescriptionWriterTest, AFileThatIsNoProgramGivesNothing) {
    // Unlike the missing path in the earlier test, this file exists, so a check for existence
    // alone would not be enough. The outcome must be the same: false, and a description emptied of
    // its old name.
    const fs::path notes = root / "notes.txt";
    std::ofstream(notes) << "not an engine\n";
    EngineDescription description;
    description.name = SString("stale");
    EXPECT_FALSE(UciDescriptionWriter::ReadProgram(SString(notes.c_str()), description));
    EXPECT_EQ(description.name.Len(), 0u);
}

// The current engine's name alone does not choose its file: without a current description
// the typed name gives a new one.
TEST_F(UciDescriptionWriterTest, WithoutACurrentDescriptionTheSameNameGetsAFile) {
    // The names match apart from case, but the current path is empty. Returning it would look like
    // a refusal, so a new path is made from the typed name, with its capital letter kept.
    EXPECT_EQ(std::string(UciDescriptionWriter::ChooseFile(Folder(), SString("Alpha"),
                                                           SString("alpha"), SString())
                              .GetStr()),
              (root / "Alpha.uci").string());
}

} // namespace
