// The path rules of databases: member-file extensions, the files each kind needs, the repair
// of an extension, the description in the settings file (read back with Python's ini reader)
// and the shortening of paths for messages.
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/gameroot.h"
#include "app/db/tests/testfiles.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// One byte is enough, as the tests using it ask only whether a file exists. A file already there
// is overwritten.
void Touch(const std::string& path) {
    std::ofstream(path) << "x";
}

// Runs Python's configparser on the ini file and answers "group.key=value" lines, sorted as
// the file holds them.
std::string ReadIniWithPython(const std::string& ini, const std::string& outFile) {
    // Setting optionxform to str keeps the case of the keys, which configparser would otherwise
    // turn to small letters. The entries are joined by semicolons into one line, so a single
    // getline below fetches the whole answer.
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.RawConfigParser(); c.optionxform=str; c.read(sys.argv[1])\n"
        "print(';'.join(s+'.'+k+'='+v for s in c.sections() for k,v in c[s].items()))\n";
    const std::string scriptFile = outFile + ".py";
    std::ofstream(scriptFile) << script;
    const std::string command = "/usr/bin/python3 " + ShellQuoted(scriptFile) + " " +
                                ShellQuoted(ini) + " > " + ShellQuoted(outFile);
    // The text returned on failure matches no expected ini content, so the caller's comparison
    // fails and shows the reason.
    if (std::system(command.c_str()) != 0)
        return "python failed";
    std::ifstream in(outFile);
    std::string line;
    std::getline(in, line);
    return line;
}

// The two words together must have exactly one bit set. The row {3, 0} has two bits in one word
// and {1, 1} has one in each, so both give an empty name. A single bit without a file type, as in
// the last row, does so too.
TEST(MemberFileExtension, NamesOneBitOfOneWordOnly) {
    struct Case {
        std::uint32_t fileBits;
        std::uint32_t extraBits;
        const char* extension;
    };
    const Case cases[] = {{0, 0, ""},
                          {3, 0, ""},
                          {1, 1, ""},
                          {1, 0, "rzf"},
                          {0x200, 0, "Doc"},
                          {0x2000, 0, "ini"},
                          {0x4000, 0, "rzh"},
                          {0x20000000, 0, "rzj"},
                          {0x80000000, 0, "rzm"},
                          {0, 1, "cib"},
                          {0, 8, "rxg"},
                          {0, 0x40, "rxj"},
                          {0, 0x2000, "rzgi"},
                          {0, 0x1000000, "rb2"},
                          {0, 0x2000000, "rzn"},
                          {0, 0x4000000, "rzk"},
                          {0, 0x8000000, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(std::string(MemberFileExtension(c.fileBits, c.extraBits).GetStr()), c.extension)
            << std::hex << c.fileBits << " " << c.extraBits;
}

TEST(DatabaseFilesExist, NeedsEveryMemberOfTheKindAndALongEnoughName) {
    ScratchDir dir;
    // Four of the five files that kind 1 needs; games.rzc is held back so that the first check
    // fails for that one file.
    for (const char* name : {"games.rzh", "games.rzp", "games.rzt", "games.rzs"})
        Touch(dir.Path(name));
    const DirEntry games(dir.SPath("games.rzh"));
    EXPECT_FALSE(DatabaseFilesExist(games, 1));
    Touch(dir.Path("games.rzc"));
    EXPECT_TRUE(DatabaseFilesExist(games, 1));
    // No games.rzg is on the disk: the extension only leads to kind 1, whose member files are then
    // looked for.
    EXPECT_TRUE(IsExistingDatabase(DirEntry(dir.SPath("games.rzg"))));
    // The kind decides and not the files: the same complete set counts for neither kind 5 nor kind
    // 0.
    EXPECT_FALSE(DatabaseFilesExist(games, 5));
    EXPECT_FALSE(DatabaseFilesExist(games, 0));
    // A name of four characters never counts.
    Touch(dir.Path("a.pg"));
    Touch(dir.Path("ab.pgn"));
    EXPECT_FALSE(DatabaseFilesExist(DirEntry(dir.SPath("a.pg")), 3));
    EXPECT_TRUE(DatabaseFilesExist(DirEntry(dir.SPath("ab.pgn")), 3));
    Touch(dir.Path("pack.rzz"));
    // Kind 9 covers both rzv and rzz, so pack.rzz alone is enough for a path that ends in rzv.
    EXPECT_TRUE(DatabaseFilesExist(DirEntry(dir.SPath("pack.rzv")), 9));
    for (const char* name : {"book.rtg-960", "book.rto-960"})
        Touch(dir.Path(name));
    // A book needs three files, and the suffix belongs to each of them: rtg-960 and rto-960 still
    // lack rtb-960.
    EXPECT_FALSE(DatabaseFilesExist(DirEntry(dir.SPath("book.rtg-960")), 14));
    Touch(dir.Path("book.rtb-960"));
    EXPECT_TRUE(IsExistingDatabase(DirEntry(dir.SPath("book.rtg-960"))));
    // The plain book of kind 4 is not satisfied by files that carry the "-960" suffix.
    EXPECT_FALSE(DatabaseFilesExist(DirEntry(dir.SPath("book.rtg")), 4));
}

// SetDefaultExtension fills in only a missing extension, and kind 0 falls back to rzh.
// FixDatabaseExtension instead goes by the files on the disk: it takes the extension of a database
// with the same base name, and leaves the path alone when there is none.
TEST(DatabaseExtension, DefaultAndRepair) {
    DirEntry bare(SString("/data/games"));
    SetDefaultExtension(bare, 1);
    EXPECT_EQ(bare.GetExtension(), SString("rzh"));
    DirEntry unknown(SString("/data/games"));
    SetDefaultExtension(unknown, 0);
    EXPECT_EQ(unknown.GetExtension(), SString("rzh"));
    DirEntry kept(SString("/data/games.pgn"));
    SetDefaultExtension(kept, 1);
    EXPECT_EQ(kept.GetExtension(), SString("pgn"));

    ScratchDir dir;
    Touch(dir.Path("games.rzh"));
    DirEntry game(dir.SPath("games.rzg"));
    FixDatabaseExtension(game);
    EXPECT_EQ(game.GetExtension(), SString("rzh"));
    Touch(dir.Path("book.rtg-ouk"));
    DirEntry book(dir.SPath("book.txt"));
    FixDatabaseExtension(book);
    EXPECT_EQ(book.GetExtension(), SString("rtg-ouk"));
    DirEntry none(dir.SPath("none.rzg"));
    FixDatabaseExtension(none);
    EXPECT_EQ(none.GetExtension(), SString("rzg"));
}

TEST(DatabaseDescription, GroupsPerKindReadBackByPython) {
    ScratchDir dir;
    // The five descriptions share base.ini, since only the extension differs, so each kind needs a
    // group of its own to keep them from overwriting one another.
    WriteDatabaseDescription(DirEntry(dir.SPath("base.rzh")), 7, SString("My games"), 3);
    WriteDatabaseDescription(DirEntry(dir.SPath("base.pgn")), 2, SString(), 1);
    WriteDatabaseDescription(DirEntry(dir.SPath("base.rtg-ouk")), 28, SString("Book"), 0);
    WriteDatabaseDescription(DirEntry(dir.SPath("base.rtg-t")), 28, SString(), 0);
    WriteDatabaseDescription(DirEntry(dir.SPath("base.cli")), 4, SString(), 0);
    // An empty title writes no Title key, while a usage of 0 is still written. The extension cli
    // has no group name of its own and lands in plain "Descr".
    EXPECT_EQ(ReadIniWithPython(dir.Path("base.ini"), dir.Path("out.txt")),
              "DescrRZG.Type=7;DescrRZG.Title=My games;DescrRZG.Usage=3;"
              "DescrPGN.Type=2;DescrPGN.Usage=1;"
              "DescrRTG-Ouk.Type=28;DescrRTG-Ouk.Title=Book;DescrRTG-Ouk.Usage=0;"
              "DescrRTG-T.Type=28;DescrRTG-T.Usage=0;Descr.Type=4;Descr.Usage=0");

    SString title;
    int usage = 0;
    // Written through base.rzh and read through base.rzg: both extensions lead to the group
    // DescrRZG.
    EXPECT_EQ(ReadDatabaseDescription(DirEntry(dir.SPath("base.rzg")), title, usage), 7);
    EXPECT_EQ(title, SString("My games"));
    EXPECT_EQ(usage, 3);
    EXPECT_EQ(ReadDatabaseDescription(DirEntry(dir.SPath("base.pgn")), title, usage), 2);
    // The variable still holds "My games" from the read before, so this also shows that a missing
    // title is replaced by the file name and not left as it was.
    EXPECT_EQ(title, SString("base.pgn"));
    // Without a stored title, a cli database is called by a catalogue text, where the others show
    // their file name.
    EXPECT_EQ(GetDatabaseTitle(DirEntry(dir.SPath("base.cli"))), GetPlainMessageText(2236));
    EXPECT_EQ(GetDatabaseTitle(DirEntry(dir.SPath("base.rtg-t"))), SString("base.rtg-t"));
    // Nothing has been written for this database yet, and the category reads as 0.
    EXPECT_EQ(GetDatabaseCategory(DirEntry(dir.SPath("other.rzh"))), 0);
    SetDatabaseCategory(DirEntry(dir.SPath("other.rzh")), 26);
    EXPECT_EQ(GetDatabaseCategory(DirEntry(dir.SPath("other.rzh"))), 26);
}

// Sets an environment variable for its scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // getenv answers null for an unset variable, which differs from one set to an empty
        // string; had_ keeps the two apart. The old value is copied because setenv may invalidate
        // the pointer.
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as the string literals used
    // here do.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(ShortenPathForDisplay, ReplacesTheKnownFoldersWithNeutralNames) {
    ScopedEnv home("HOME", "/home/tester");
    // The cache and the game folder both lie inside the home folder. The more specific name has to
    // win, or the third row would come out as "<User>.cache/web/x.pgn".
    ScopedEnv cache("XDG_CACHE_HOME", "/home/tester/.cache");
    SetGameRoot(DirEntry(SString("/home/tester/Chess Games/")));
    struct Case {
        const char* path;
        const char* shown;
    };
    // The replaced part includes its closing slash, so the rest follows the neutral name directly.
    // Folders are matched in any letter case, and a path outside them stays whole.
    const Case cases[] = {
        {"/home/tester/Chess Games/Bases/Big.rzh", "..\\<Games>Bases/Big.rzh"},
        {"/HOME/tester/chess games/x.rzh", "..\\<Games>x.rzh"},
        {"/home/tester/.cache/web/x.pgn", "..\\<InternetCache>web/x.pgn"},
        {"/home/tester/Desktop/x.rzh", "..\\<User>Desktop/x.rzh"},
        {"/srv/x.rzh", "/srv/x.rzh"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(ShortenPathForDisplay(DirEntry(SString(c.path)), 255).GetStr()),
                  c.shown);
    // A game root of eight characters or fewer is never replaced.
    SetGameRoot(DirEntry(SString("/games/")));
    // "/games/" has seven characters and so falls under that limit.
    EXPECT_EQ(std::string(ShortenPathForDisplay(DirEntry(SString("/games/x.rzh")), 255).GetStr()),
              "/games/x.rzh");
    // The root is shared by the whole program; the GameRoot test below counts on it being unset
    // and answering the default.
    SetGameRoot(DirEntry());
}

TEST(GameRoot, DefaultsToTheProgramFolderInDocuments) {
    ScopedEnv home("HOME", "/home/tester");
    ScopedEnv docs("XDG_DOCUMENTS_DIR", "/home/tester/Papers");
    EXPECT_NE(std::string(DefaultGameRoot().GetFull().GetStr()).find("Ardenix"), std::string::npos);
    EXPECT_EQ(GetGameRoot().GetFull(), DefaultGameRoot().GetFull());
}

} // namespace
