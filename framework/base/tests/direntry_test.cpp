/*
 * Pins down how DirEntry takes a path apart, changes it, joins it and looks it up on disk. The
 * first tests work on literal texts, and a few of them also ask for the current folder or for the
 * drives C and Q. The later ones use the alias DirEntryFiles: Touch and Folder prepare the disk
 * through Native, the entry under test is built from Win with drive C, and the outcome is read
 * back through the entry or std::filesystem. TempName may create files outside that fixture
 * folder, and SetCWD changes the whole process, so those tests clean up after themselves.
 */
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "framework/base/tests/dir_testfolder.h"

namespace fs = std::filesystem;

namespace {

// Copies by Len() rather than up to a terminating zero, so a stray zero inside a result would show
// as a difference. Comparing a std::string with a literal also compares the characters, where two
// char pointers would compare addresses.
std::string Str(const SString& s) {
    return std::string(s.GetStr(), s.Len());
}

// One input text with the parts expected from it. The path column is not read by a getter: the
// table test cuts the name off and compares what is left with device plus path.
struct ParseCase {
    const char* text;
    const char* device;
    const char* path;
    const char* base;
    const char* extension;
    DirEntryFlag flag;
    int level;
    const char* full; // GetFull(); nullptr: the text itself
};

// The last slash ends the path and the last dot splits the name, so "file.tar.gz" gives "file.tar"
// and "gz". Level counts the steps up to the top: "C:/dir/file.txt" has 3, the file, "C:/dir/" and
// "C:/", while "/home/user/g.pgn" also has 3 because a lone "/" is no step without a device. For
// the same reason that path counts as relative. Text from a semicolon on is ignored, so ";x"
// leaves nothing and is invalid.
const ParseCase ParseCases[] = {
    {"C:/dir/file.txt", "C:", "/dir/", "file", "txt", DirEntryAbsolute, 3, nullptr},
    {"C:file.txt", "C:", "", "file", "txt", DirEntryRelative, 2, nullptr},
    {"C:", "C:", "", "", "", DirEntryRelative, 1, nullptr},
    {"C:/", "C:", "/", "", "", DirEntryAbsolute, 1, nullptr},
    {"c:/games/db.pgn", "c:", "/games/", "db", "pgn", DirEntryAbsolute, 3, nullptr},
    {"file.tar.gz", "", "", "file.tar", "gz", DirEntryRelative, 1, nullptr},
    {".profile", "", "", "", "profile", DirEntryRelative, 1, nullptr},
    {"dir/.hidden", "", "dir/", "", "hidden", DirEntryRelative, 2, nullptr},
    {"a..b", "", "", "a.", "b", DirEntryRelative, 1, nullptr},
    {"x.", "", "", "x", "", DirEntryRelative, 1, "x"},
    {"..", "", "", "..", "", DirEntryRelative, 1, nullptr},
    {"../x.txt", "", "../", "x", "txt", DirEntryRelative, 2, nullptr},
    {"C:/dir/..", "C:", "/dir/", "..", "", DirEntryAbsolute, 3, nullptr},
    {".", "", "", "", "", DirEntryRelative, 0, ""},
    {"x;y", "", "", "x", "", DirEntryRelative, 1, "x"},
    {"C:/d/f.txt;C:/e/g.txt", "C:", "/d/", "f", "txt", DirEntryAbsolute, 3, "C:/d/f.txt"},
    {"//server/share", "//server/share", "", "", "", DirEntryAbsolute, 1, nullptr},
    {"//server/share/", "//server/share", "/", "", "", DirEntryAbsolute, 1, nullptr},
    {"//server/share/dir/f.x", "//server/share", "/dir/", "f", "x", DirEntryAbsolute, 3, nullptr},
    {"//server/share/f.", "//server/share", "/", "f.", "", DirEntryAbsolute, 2, nullptr},
    {"http://server/a.html", "http:", "//server/", "a", "html", DirEntryAbsolute, 3, nullptr},
    {"/home/user/g.pgn", "", "/home/user/", "g", "pgn", DirEntryRelative, 3, nullptr},
    {"dir/sub/f", "", "dir/sub/", "f", "", DirEntryRelative, 3, nullptr},
    // A backslash is an ordinary character of a name.
    {"/home/back\\slash.rzh", "", "/home/", "back\\slash", "rzh", DirEntryRelative, 2, nullptr},
    {"", "", "", "", "", DirEntryNone, 0, nullptr},
    {";x", "", "", "", "", DirEntryNone, 0, ""},
};

} // namespace

// Runs each row through the getters and reports the input text with a failure, since the rows
// share the same lines of code.
TEST(DirEntryParse, Table) {
    for (const auto& c : ParseCases) {
        const DirEntry e{SString(c.text)};
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Str(e.GetDevice().GetFull()), c.device);
        EXPECT_EQ(Str(e.GetBase()), c.base);
        EXPECT_EQ(Str(e.GetExtension()), c.extension);
        EXPECT_EQ(e.GetFlag(), c.flag);
        EXPECT_EQ(e.IsValid(), c.flag != DirEntryNone);
        EXPECT_EQ(e.Level(), c.level);
        EXPECT_EQ(Str(e.GetFull()), c.full ? c.full : c.text);
        // CutName changes the entry in place, so it works on a copy. For "C:/dir/file.txt" the
        // copy must end as "C:/dir/", which is device "C:" plus path "/dir/".
        DirEntry folder(e);
        folder.CutName();
        EXPECT_EQ(Str(folder.GetFull()), std::string(c.device) + c.path);
    }
}

// The dot is not stored in either part but put back when they are joined: ".profile" has an empty
// base and the extension "profile", yet its name comes back whole. A path ending in a slash has an
// empty name.
TEST(DirEntryParse, NameJoinsBaseAndExtension) {
    EXPECT_EQ(DirEntry(SString("C:/a/f.txt")).GetName(), SString("f.txt"));
    EXPECT_EQ(DirEntry(SString(".profile")).GetName(), SString(".profile"));
    EXPECT_EQ(DirEntry(SString("C:/a/")).GetName(), SString(""));
}

// A flag can be set without any path behind it: the entry built from DirEntryAbsolute reports that
// flag but is still invalid. Code that needs a usable path has to ask IsValid(), not the flag.
TEST(DirEntryParse, ConstructorsAndCopies) {
    const DirEntry none;
    EXPECT_EQ(none.GetFlag(), DirEntryNone);
    EXPECT_FALSE(none.IsValid());
    const DirEntry absolute(DirEntryAbsolute);
    EXPECT_EQ(absolute.GetFlag(), DirEntryAbsolute);
    EXPECT_FALSE(absolute.IsValid());

    // The two extra numbers have no influence on the parsed path.
    const DirEntry ignored(SString("C:/x/y.z"), 7, 8);
    EXPECT_EQ(ignored.GetFull(), SString("C:/x/y.z"));
    DirEntry copy(ignored);
    EXPECT_EQ(copy.GetFull(), ignored.GetFull());
    // Assigning an invalid entry must also clear the old path, otherwise the copy would go on
    // looking valid.
    copy = none;
    EXPECT_FALSE(copy.IsValid());
}

// Unlike the absolute flag, this one fills in a path. It is compared without a drive, as
// std::filesystem reports it.
TEST(DirEntryParse, RelativeFlagGivesTheCurrentFolder) {
    const DirEntry current(DirEntryRelative);
    EXPECT_TRUE(current.IsValid());
    EXPECT_EQ(Str(current.GetFull()), fs::current_path().string());
}

// The slash is added only where none stands at the end, so asking twice cannot double it. An empty
// entry turns into "/", which a caller could take for the root folder, so validity has to be
// checked first.
TEST(DirEntryParts, GetFullWithSlash) {
    EXPECT_EQ(DirEntry(SString("C:/dir")).GetFull(true), SString("C:/dir/"));
    EXPECT_EQ(DirEntry(SString("C:/dir/")).GetFull(true), SString("C:/dir/"));
    EXPECT_EQ(DirEntry(SString("/tmp/")).GetFull(true), SString("/tmp/"));
    EXPECT_EQ(DirEntry().GetFull(true), SString("/"));
}

// The steps build on one entry, so their order matters. An empty extension takes its dot along,
// and ChangeName splits the new name afresh, replacing both parts: after "plain" no extension is
// left over from ".rc".
TEST(DirEntryParts, ChangeNameBaseAndExtension) {
    DirEntry e(SString("C:/d/a.txt"));
    e.ChangeExtension("");
    EXPECT_EQ(e.GetFull(), SString("C:/d/a"));
    e.ChangeName("archive.tar.gz");
    EXPECT_EQ(e.GetBase(), SString("archive.tar"));
    EXPECT_EQ(e.GetExtension(), SString("gz"));
    e.ChangeName(".rc");
    EXPECT_EQ(e.GetBase(), SString(""));
    EXPECT_EQ(e.GetExtension(), SString("rc"));
    e.ChangeName("plain");
    EXPECT_EQ(e.GetName(), SString("plain"));
    e.ChangeBase("game");
    e.ChangeExtension("pgn");
    EXPECT_EQ(e.GetFull(), SString("C:/d/game.pgn"));
    e.CutName();
    EXPECT_EQ(e.GetFull(), SString("C:/d/"));
}

// Only the device and folder of the argument are taken over; its own name "r.bak" is dropped. The
// flag follows the new path, so the relative "a.txt" becomes absolute.
TEST(DirEntryParts, ChangePathKeepsTheName) {
    DirEntry e(SString("a.txt"));
    e.ChangePath(DirEntry(SString("D:/x/y/")));
    EXPECT_EQ(e.GetFull(), SString("D:/x/y/a.txt"));
    EXPECT_EQ(e.GetFlag(), DirEntryAbsolute);
    e.ChangePath(DirEntry(SString("C:/q/r.bak")));
    EXPECT_EQ(e.GetFull(), SString("C:/q/a.txt"));
}

// A root needs a device: "C:" and "C:/" qualify but a bare "/" does not. The scheme test ignores
// case, and ".." is no legal name although parsing stores it as the base.
TEST(DirEntryParts, Predicates) {
    EXPECT_FALSE(DirEntry(SString("..")).HasLegalName());
    EXPECT_TRUE(DirEntry(SString(".profile")).HasLegalName());
    EXPECT_FALSE(DirEntry(SString("C:/")).HasLegalName());

    EXPECT_TRUE(DirEntry(SString("C:/")).IsRoot());
    EXPECT_TRUE(DirEntry(SString("C:")).IsRoot());
    EXPECT_FALSE(DirEntry(SString("C:/dir/")).IsRoot());
    EXPECT_FALSE(DirEntry(SString("/")).IsRoot());

    EXPECT_TRUE(DirEntry(SString("HTTP://server/a.html")).IsHttp());
    EXPECT_FALSE(DirEntry(SString("HTTP://server/a.html")).IsFtp());
    EXPECT_TRUE(DirEntry(SString("ftp://server/a.zip")).IsFtp());
    EXPECT_FALSE(DirEntry(SString("C:/a.html")).IsHttp());
}

// Depends on the machine having no root folder for drive Q. GetDevice returns an entry with a flag
// of its own, so the device can be told from an ordinary path.
TEST(DirEntryParts, DeviceVolumeAndDriveType) {
    const DirEntry device = DirEntry(SString("C:/dir/f.txt")).GetDevice();
    EXPECT_EQ(device.GetFlag(), DirEntryDevice);
    EXPECT_EQ(device.GetFull(), SString("C:"));
    EXPECT_EQ(device.GetDriveTypeA(), 3u); // fixed
    EXPECT_TRUE(device.CanWriteTo());
    EXPECT_EQ(DirEntry(SString("Q:/x")).GetDriveTypeA(), 1u); // no root folder
    EXPECT_EQ(DirEntry(SString("Q:/x")).GetVolume(), SString("Q:/"));
    EXPECT_EQ(DirEntry(SString("C:/x")).GetVolume(), SString("")); // no label on Linux
}

// Index 0 is the entry itself and each further index drops one part from the end. With Level() 4
// the valid indexes are 0 to 3; an index outside that range gives an invalid entry, so a loop can
// stop on IsValid().
TEST(DirEntryAncestors, WalkUpFromAFile) {
    const DirEntry e(SString("C:/a/b/f.txt"));
    ASSERT_EQ(e.Level(), 4);
    EXPECT_EQ(e[0].GetFull(), SString("C:/a/b/f.txt"));
    EXPECT_EQ(e[1].GetFull(), SString("C:/a/b/"));
    EXPECT_EQ(e[2].GetFull(), SString("C:/a/"));
    EXPECT_EQ(e[3].GetFull(), SString("C:/"));
    EXPECT_FALSE(e[4].IsValid());
    EXPECT_FALSE(e[-1].IsValid());
}

// Where the walk ends depends on the start of the path. "/a/b/f.txt" stops at "/a/" and never
// reaches "/", "C:/a/b/" ends at "C:/", and "C:a/f" ends at the bare device. In the second case
// the path already names a folder, so index 1 is its parent.
TEST(DirEntryAncestors, WithoutDeviceOrRoot) {
    const DirEntry linux(SString("/a/b/f.txt"));
    EXPECT_EQ(linux[1].GetFull(), SString("/a/b/"));
    EXPECT_EQ(linux[2].GetFull(), SString("/a/"));
    EXPECT_FALSE(linux[3].IsValid());

    const DirEntry folder(SString("C:/a/b/"));
    ASSERT_EQ(folder.Level(), 3);
    EXPECT_EQ(folder[1].GetFull(), SString("C:/a/"));
    EXPECT_EQ(folder[2].GetFull(), SString("C:/"));

    const DirEntry deviceRelative(SString("C:a/f"));
    EXPECT_EQ(deviceRelative[2].GetFull(), SString("C:"));
}

// Operands a and b in the order of the += operator, with the expected full text.
TEST(DirEntryJoin, Table) {
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    // One slash is put between the sides, whether a ends in one, b begins with one or neither
    // does. If b has a device, its folders are not appended: "C:/dir" with "D:/x/y.txt" gives
    // "C:/dir/y.txt". A b that is a folder already containing a, compared without regard to case,
    // leaves a as it is, and so does an empty b.
    const Case cases[] = {
        {"C:/dir", "sub/f.txt", "C:/dir/sub/f.txt"},
        {"C:/dir/", "/f.txt", "C:/dir/f.txt"},
        {"C:/dir", "/f.txt", "C:/dir/f.txt"},
        {"C:/dir", "D:/x/y.txt", "C:/dir/y.txt"},
        {"C:/dir", "C:/dir/x.txt", "C:/dir/x.txt"},
        {"c:/DIR/x.txt", "C:/dir", "c:/DIR/x.txt"},
        {"", "a.txt", "a.txt"},
        {"/home/u/", "g.pgn", "/home/u/g.pgn"},
        {"/home/u", "g.pgn", "/home/u/g.pgn"},
        {"C:/dir", "", "C:/dir"},
    };
    for (const auto& c : cases) {
        DirEntry e{SString(c.a)};
        e += DirEntry(SString(c.b));
        EXPECT_EQ(Str(e.GetFull()), c.joined) << c.a << " + " << c.b;
    }
}

// The sum is a new entry with its parts already split, which the check of its base shows; the left
// operand must keep its text.
TEST(DirEntryJoin, PlusLeavesTheOperandsAlone) {
    const DirEntry folder(SString("C:/dir"));
    const DirEntry joined = folder + DirEntry(SString("f.txt"));
    EXPECT_EQ(joined.GetFull(), SString("C:/dir/f.txt"));
    EXPECT_EQ(joined.GetBase(), SString("f"));
    EXPECT_EQ(folder.GetFull(), SString("C:/dir"));
}

// Any number of slashes at the end is ignored, as "C:/DIR//" shows, but a real name behind the
// folder still counts. Two invalid entries are equal.
TEST(DirEntryCompare, CaseAndTrailingSeparatorsDoNotCount) {
    EXPECT_TRUE(DirEntry(SString("C:/Dir/")) == DirEntry(SString("c:/dir")));
    EXPECT_TRUE(DirEntry(SString("c:/dir")) == DirEntry(SString("C:/DIR//")));
    EXPECT_TRUE(DirEntry(SString("C:/dir")) != DirEntry(SString("C:/dir2")));
    EXPECT_TRUE(DirEntry(SString("C:/dir/a")) != DirEntry(SString("C:/dir/")));
    EXPECT_TRUE(DirEntry() == DirEntry(SString("")));
}

// The limit decides whether to shorten, not how long the result may be: the 21 characters of the
// first path exceed 15, yet the answer still has 20. Nobody may size a buffer by the number passed
// in.
TEST(DirEntryLimited, ShortensFromTheFirstFolder) {
    const DirEntry e(SString("C:/dir1/dir2/file.txt"));
    EXPECT_EQ(e.GetFullLimited(15), SString("C:/.../dir2/file.txt"));
    EXPECT_EQ(e.GetFullLimited(40), SString("C:/dir1/dir2/file.txt"));
    EXPECT_EQ(DirEntry(SString("/home/user/games/x.txt")).GetFullLimited(15),
              SString("/.../user/games/x.txt"));
}

// Limits too small to be met must still end the shortening. The result can even grow: "abcdefgh/x"
// has 10 characters and its shortened form 12.
TEST(DirEntryLimited, EndsWhenNothingIsLeftBehindTheFirstSeparator) {
    EXPECT_EQ(DirEntry(SString("abcdefgh/x")).GetFullLimited(1), SString("abcdefgh/..."));
    EXPECT_EQ(DirEntry(SString("abcdef")).GetFullLimited(3), SString("/...def"));
}

// A folder followed by ".." cancels out, so "x/../y.txt" lands directly in the current folder. The
// drive letter is lost on the way: the result for "C:/a/../b/c.d" is a plain Linux path. An empty
// entry reports failure and stays invalid.
TEST(DirEntryAbs, ToAbsUsesTheCurrentFolder) {
    DirEntry relative(SString("x/../y.txt"));
    ASSERT_TRUE(relative.ToAbs());
    EXPECT_EQ(Str(relative.GetFull()), (fs::current_path() / "y.txt").string());
    DirEntry windows(SString("C:/a/../b/c.d"));
    ASSERT_TRUE(windows.ToAbs());
    EXPECT_EQ(windows.GetFull(), SString("/b/c.d"));
    DirEntry none;
    EXPECT_FALSE(none.ToAbs());
    EXPECT_FALSE(none.IsValid());
}

using DirEntryFiles = TestFolder;

// Exists accepts files and folders, IsExistingFile files only. A wildcard does not count as
// existing even though "*.txt" would match the file created here.
TEST_F(DirEntryFiles, ExistsAndIsExistingFile) {
    Touch("a.txt", "x");
    Folder("sub");
    EXPECT_TRUE(DirEntry(Win("a.txt")).Exists());
    EXPECT_TRUE(DirEntry(Win("a.txt")).IsExistingFile());
    EXPECT_TRUE(DirEntry(Win("A.TXT")).IsExistingFile()); // names differing in case are one
    EXPECT_TRUE(DirEntry(Win("sub")).Exists());
    EXPECT_TRUE(DirEntry(Win("sub") + "/").Exists());
    EXPECT_FALSE(DirEntry(Win("sub")).IsExistingFile());
    EXPECT_FALSE(DirEntry(Win("missing.txt")).Exists());
    EXPECT_FALSE(DirEntry(Win("missing") + "/").Exists());
    EXPECT_FALSE(DirEntry(Win("*.txt")).Exists());
}

// The second argument of CopyTo forbids overwriting. The file sizes tell the outcome: "b.txt"
// keeps its 1 byte after the refused copy and has the 3 bytes of "abc" after the allowed one. A
// second Kill fails because the file is already gone.
TEST_F(DirEntryFiles, KillAndCopy) {
    Touch("a.txt", "abc");
    Touch("b.txt", "x");
    const DirEntry a(Win("a.txt"));
    EXPECT_FALSE(a.CopyTo(DirEntry(Win("b.txt")), true));
    EXPECT_EQ(fs::file_size(Native("b.txt")), 1u);
    EXPECT_TRUE(a.CopyTo(DirEntry(Win("b.txt")), false));
    EXPECT_EQ(fs::file_size(Native("b.txt")), 3u);
    EXPECT_TRUE(a.Kill());
    EXPECT_FALSE(fs::exists(Native("a.txt")));
    EXPECT_FALSE(a.Kill());
}

// A target that is an existing folder receives the file under its old name; any other target is
// taken as the new name. An occupied target name or a missing source makes the move fail.
TEST_F(DirEntryFiles, MoveToAFolderOrAName) {
    Touch("a.txt", "abc");
    Folder("D");
    EXPECT_FALSE(DirEntry(Win("D")).MoveTo(DirEntry(Win("E")))); // a folder is not moved
    EXPECT_TRUE(DirEntry(Win("a.txt")).MoveTo(DirEntry(Win("D"))));
    EXPECT_TRUE(fs::exists(Native("D/a.txt")));

    // The first move took the source away, so it is created again for the remaining steps.
    Touch("a.txt", "new");
    EXPECT_FALSE(DirEntry(Win("a.txt")).MoveTo(DirEntry(Win("D")))); // D\a.txt exists
    EXPECT_EQ(fs::file_size(Native("D/a.txt")), 3u);
    EXPECT_TRUE(DirEntry(Win("a.txt")).MoveTo(DirEntry(Win("D/b.txt"))));
    EXPECT_FALSE(DirEntry(Win("missing.txt")).MoveTo(DirEntry(Win("D"))));
}

TEST_F(DirEntryFiles, MakeDirCreatesEveryMissingFolder) {
    EXPECT_TRUE(DirEntry(Win("x/y/z")).MakeDir());
    EXPECT_TRUE(fs::is_directory(Native("x/y/z")));
    // With true the last part counts as a file name: "p/q" is created and "f.txt" is left alone.
    EXPECT_TRUE(DirEntry(Win("p/q/f.txt")).MakeDir(true));
    EXPECT_TRUE(fs::is_directory(Native("p/q")));
    EXPECT_FALSE(fs::exists(Native("p/q/f.txt")));
    EXPECT_TRUE(DirEntry(Win("x/y")).MakeDir()); // nothing missing
}

TEST_F(DirEntryFiles, MakeDirFailsOnAFileInTheWay) {
    Touch("f");
    EXPECT_FALSE(DirEntry(Win("f/sub")).MakeDir());
}

// The answer depends on the disk, not only on the text: "sub" exists as a folder and is its own
// path, while "nofolder" does not exist, is taken for a file name and yields the folder around it.
TEST_F(DirEntryFiles, GetPathOfAFolderNameIsTheFolder) {
    Folder("sub");
    EXPECT_EQ(DirEntry(Win("sub")).GetPath().GetFull(), Win("sub") + "/");
    EXPECT_EQ(DirEntry(Win("sub/f.txt")).GetPath().GetFull(), Win("sub") + "/");
    EXPECT_EQ(DirEntry(Win("nofolder")).GetPath().GetFull(), Win() + "/");
}

TEST_F(DirEntryFiles, SetCwdFallsBackToTheFolder) {
    // The current folder belongs to the whole process. It is saved here and put back at the end,
    // and the checks between are EXPECTs so that a failure cannot skip the restoring line.
    const fs::path before = fs::current_path();
    Folder("sub");
    EXPECT_TRUE(DirEntry(Win("sub")).SetCWD());
    // The system reports the current folder with links resolved, so the expected path has to be
    // resolved as well.
    EXPECT_EQ(fs::current_path(), fs::canonical(Native("sub")));
    EXPECT_FALSE(DirEntry(Win("missing.txt")).SetCWD());
    // With true, a path that is no folder falls back to the folder that holds it.
    EXPECT_TRUE(DirEntry(Win("missing.txt")).SetCWD(true));
    EXPECT_EQ(fs::current_path(), fs::canonical(Native()));
    fs::current_path(before);
}

TEST_F(DirEntryFiles, TempNameCreatesANumberedFile) {
    const DirEntry first = DirEntry(Win("data.bak")).TempName();
    const DirEntry second = DirEntry(Win("data.bak")).TempName();
    ASSERT_TRUE(first.IsValid());
    EXPECT_TRUE(first != second);
    const std::string base = Str(first.GetBase());
    EXPECT_EQ(base.substr(0, 4), "data");
    // Without this check a plain "data" would pass the next one, since there would be no character
    // after position 4 to object to.
    EXPECT_NE(base.size(), 4u);
    EXPECT_EQ(base.find_first_not_of("0123456789", 4), std::string::npos);
    EXPECT_EQ(first.GetExtension(), SString("bak"));
    EXPECT_EQ(first.GetPath().GetFull(), Win() + "/");
    EXPECT_TRUE(first.IsExistingFile()); // created, so no one else gets the name
    EXPECT_TRUE(second.IsExistingFile());
}

// A folder gets the file inside it, with the base starting "RZ" and the extension "tmp". With a
// wildcard the base cannot be used and starts "RZ" too, but the extension "txt" is kept.
TEST_F(DirEntryFiles, TempNameInAFolderOrWithWildcards) {
    Folder("sub");
    const DirEntry inFolder = DirEntry(Win("sub")).TempName();
    EXPECT_EQ(inFolder.GetPath().GetFull(), Win("sub") + "/");
    EXPECT_EQ(Str(inFolder.GetBase()).substr(0, 2), "RZ");
    EXPECT_EQ(inFolder.GetExtension(), SString("tmp"));

    const DirEntry wild = DirEntry(Win("*.txt")).TempName();
    EXPECT_EQ(Str(wild.GetBase()).substr(0, 2), "RZ");
    EXPECT_EQ(wild.GetExtension(), SString("txt"));
    EXPECT_TRUE(wild.IsExistingFile());
}

TEST_F(DirEntryFiles, TempNameWithoutFolderUsesTheTemporaryFolder) {
    const DirEntry temp = DirEntry().TempName();
    ASSERT_TRUE(temp.IsValid());
    EXPECT_EQ(Str(temp.GetBase()).substr(0, 2), "RZ");
    EXPECT_EQ(temp.GetExtension(), SString("tmp"));
    EXPECT_EQ(fs::path(Str(temp.GetFull())).parent_path(), fs::temp_directory_path());
    // This file lies outside the fixture's folder, where TearDown does not reach, so it is deleted
    // by hand.
    EXPECT_TRUE(temp.Kill());

    const DirEntry missingFolder = DirEntry(Win("missing/log.txt")).TempName();
    EXPECT_EQ(fs::path(Str(missingFolder.GetFull())).parent_path(), fs::temp_directory_path());
    // When only the folder is missing, the start of the wanted name survives the move to the
    // temporary folder.
    EXPECT_EQ(Str(missingFolder.GetBase()).substr(0, 3), "log");
    EXPECT_TRUE(missingFolder.Kill());
}

TEST_F(DirEntryFiles, TempNameNeverHandsOutAnExistingName) {
    // Occupy every numbered name for the next few seconds of tick counts: all 99 tries
    // collide, and the name comes from the temporary folder instead.
    const DirEntry probe = DirEntry(Win("game.pgn")).TempName();
    // Skips the four letters of "game" and reads the digits behind them. If the probe is
    // "game5000.pgn", the loop occupies the numbers 5000 to 7999. The calls must follow each other
    // quickly enough to stay in that range.
    const unsigned long start = std::stoul(Str(probe.GetBase()).substr(4));
    for (unsigned long n = start; n < start + 3000; ++n)
        Touch("game" + std::to_string(n) + ".pgn");
    const DirEntry temp = DirEntry(Win("game.pgn")).TempName();
    ASSERT_TRUE(temp.IsValid());
    EXPECT_EQ(fs::path(Str(temp.GetFull())).parent_path(), fs::temp_directory_path());
    // Once the numbered names are used up, the base "game" is given up for one starting "RZ"; only
    // the extension is kept.
    EXPECT_EQ(Str(temp.GetBase()).substr(0, 2), "RZ");
    EXPECT_EQ(temp.GetExtension(), SString("pgn"));
    EXPECT_TRUE(temp.IsExistingFile());
    EXPECT_TRUE(temp.Kill());
}
