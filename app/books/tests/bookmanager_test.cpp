/*
 * Tests the services around opening books: BookManager's user counts, the recent list in
 * BookFileList, the renaming and deleting of a book's files, and the presets of BookPlaySettings.
 * The manager opens books through an opener shared by the whole process, which the fixture
 * installs before a test and takes away after it. Books are made as real files in a scratch
 * folder, so that the checks for missing files meet the file system.
 */
#include "app/books/bookfilelist.h"
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/engines/bookmanager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ChessEngine64::BookManager;
using ChessEngine64::OpeningsBook;

class BookServicesTest : public ::testing::Test {
protected:
    void SetUp() override { InstallRtgBookOpener(); }
    // The opener is static state. Left in place, it would carry over into later tests, and one
    // test here installs a lambda that refers to its own local variable.
    void TearDown() override { BookManager::SetBookOpener(nullptr); }
    // Creates an empty book and closes it again: the local tree writes the files and is destroyed
    // on return, so that they can be opened, renamed or removed. The extension in the name chooses
    // the variant, as with "rtg-960".
    SString MakeBook(const char* name) const {
        const std::string path = folder_.File(name);
        PositionTree tree{SString(path.c_str())};
        return SString(path.c_str());
    }
    booktest::ScratchFolder folder_;
};

// Notes when a book object goes away.
class WatchedBook : public RtgBook {
public:
    // Keeps a reference to the caller's flag, which must outlive the book because the destructor
    // writes to it.
    WatchedBook(const SString& path, bool& destroyed) : RtgBook(path), destroyed_(destroyed) {}
    ~WatchedBook() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST_F(BookServicesTest, TheThirdReleaseDestroysABookOpenedAndAcquiredTwice) {
    const SString path = MakeBook("shared.rtg");
    // Declared before the manager, so that it outlives it and any book the manager still holds
    // when the test ends early.
    bool destroyed = false;
    BookManager::SetBookOpener(
        [&destroyed](const SString& p) { return std::make_unique<WatchedBook>(p, destroyed); });
    BookManager manager;
    OpeningsBook* book = manager.OpenBook(path);
    ASSERT_NE(book, nullptr);
    // Opening counts as the first use. Two acquisitions raise the count to 3, two releases bring
    // it back to 1, and the book has to live until the third.
    EXPECT_EQ(manager.GetUserCount(book), 1);
    manager.AcquireBook(book);
    manager.AcquireBook(book);
    manager.ReleaseBook(book);
    manager.ReleaseBook(book);
    EXPECT_FALSE(destroyed);
    manager.ReleaseBook(book);
    EXPECT_TRUE(destroyed);
    // The pointer no longer leads to a live book and serves just as a key here; a book the manager
    // does not hold has 0 users.
    EXPECT_EQ(manager.GetUserCount(book), 0);
}

TEST_F(BookServicesTest, OpeningAPathTwiceGivesTwoBooksAndABadBookNone) {
    const SString path = MakeBook("twice.rtg");
    BookManager manager;
    OpeningsBook* first = manager.OpenBook(path);
    // The manager does not share by path: a second OpenBook gives a separate object. Sharing one
    // takes AcquireBook on the pointer already held.
    OpeningsBook* second = manager.OpenBook(path);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // 64 bytes of the value 7 make no valid book header, so the file exists but opening it yields
    // null.
    booktest::WriteBytes(folder_.File("bad.rtg"), std::vector<std::uint8_t>(64, 7));
    EXPECT_EQ(manager.OpenBook(SString(folder_.File("bad.rtg").c_str())), nullptr);
}

TEST_F(BookServicesTest, RecentListMovesAPathToTheFrontWhateverItsCase) {
    const SString a = MakeBook("alpha.rtg");
    const SString b = MakeBook("beta.rtg");
    BookFileList list({a, b, SString(folder_.File("gone.rtg").c_str()), SString("")});
    ASSERT_EQ(list.GetPaths().size(), 2u) << "missing files and empty paths are dropped";
    // Changes the case of the file name alone. Where the file system tells case apart, no file has
    // this name, yet the entry is still recognised as the same book.
    std::string upper = b.GetStr();
    upper.replace(upper.find("beta"), 4, "BETA");
    list.AddRecent(SString(upper.c_str()));
    ASSERT_EQ(list.GetPaths().size(), 2u);
    // The spelling added last replaces the stored one, so the entry is not merely moved to the
    // front.
    EXPECT_STREQ(list.GetPaths()[0].GetStr(), upper.c_str());
    EXPECT_EQ(list.IndexOf(a), 1);
    EXPECT_EQ(list.IndexOf(b), 0);
    list.AddRecent(b);
    ASSERT_EQ(list.GetPaths().size(), 2u) << "the first path added again stays once";
    EXPECT_STREQ(list.GetPaths()[0].GetStr(), b.GetStr());
    // An empty path is ignored, here as in the constructor.
    list.AddRecent(SString(""));
    EXPECT_EQ(list.GetPaths().size(), 2u);
    // Another spelling of the same full path is the same book.
    const std::string roundabout = folder_.File("sub/../alpha.rtg");
    EXPECT_EQ(list.IndexOf(SString(roundabout.c_str())), 1);
}

TEST_F(BookServicesTest, FindBookFileSkipsOtherVariantsAndDeletedBooks) {
    const SString classical = MakeBook("classical.rtg");
    const SString first960 = MakeBook("first.rtg-960");
    const SString second960 = MakeBook("second.rtg-960");
    BookFileList list({classical, first960, second960});
    // Variant 2 belongs to "rtg-960" and 0 to plain "rtg". Of two books of the variant, the one
    // earlier in the list is chosen.
    EXPECT_STREQ(list.FindBookFile(2).GetStr(), first960.GetStr());
    EXPECT_STREQ(list.FindBookFile(0).GetStr(), classical.GetStr());
    // No book of variant 1 is in the list, and the answer is an empty path.
    EXPECT_STREQ(list.FindBookFile(1).GetStr(), "");
    std::filesystem::remove(first960.GetStr());
    EXPECT_STREQ(list.FindBookFile(2).GetStr(), second960.GetStr());
    std::filesystem::remove(second960.GetStr());
    // With both files gone the last path of the variant is still returned, so a path from
    // FindBookFile does not prove that its file exists.
    EXPECT_STREQ(list.FindBookFile(2).GetStr(), second960.GetStr()) << "the last of the variant";
}

TEST_F(BookServicesTest, TheFirstRecentListIsTheProgramsUntilItGoes) {
    // Holds provided no other list is alive in the process when the test starts.
    ASSERT_EQ(GetBookFileList(), nullptr);
    {
        BookFileList program;
        {
            // The second list must neither take the first one's place when it is made nor clear it
            // when it ends.
            BookFileList other;
            EXPECT_EQ(GetBookFileList(), &program);
        }
        EXPECT_EQ(GetBookFileList(), &program) << "another list's end leaves the program's";
    }
    EXPECT_EQ(GetBookFileList(), nullptr);
}

TEST_F(BookServicesTest, BookFilesAreRenamedAndDeletedTogether) {
    const SString path = MakeBook("old.rtg");
    const std::string target = folder_.File("new.rtg");
    // Passing the "rtg" path is enough: the index and bitmask files beside it follow under the
    // same new name.
    ASSERT_TRUE(RenameBookFiles(path, SString(target.c_str())));
    for (const char* name : {"new.rtg", "new.rto", "new.rtb"})
        EXPECT_TRUE(std::filesystem::exists(folder_.File(name))) << name;
    EXPECT_FALSE(std::filesystem::exists(folder_.File("old.rto")));
    DeleteBookFiles(SString(target.c_str()));
    for (const char* name : {"new.rtg", "new.rto", "new.rtb"})
        EXPECT_FALSE(std::filesystem::exists(folder_.File(name))) << name;
}

// A rename with a file missing answers false and still moves the files there are.
TEST_F(BookServicesTest, ARenameWithAFileMissingAnswersFalse) {
    const SString path = MakeBook("old.rtg");
    std::filesystem::remove(folder_.File("old.rtb"));
    EXPECT_FALSE(RenameBookFiles(path, SString(folder_.File("new.rtg").c_str())));
    EXPECT_TRUE(std::filesystem::exists(folder_.File("new.rtg")));
    EXPECT_TRUE(std::filesystem::exists(folder_.File("new.rto")));
    // With none of the files there, the answer is false as well.
    EXPECT_FALSE(RenameBookFiles(SString(folder_.File("none.rtg").c_str()),
                                 SString(folder_.File("other.rtg").c_str())));
}

// A name without an extension in a dotted folder takes the book's extensions after its own
// name: the folder's dot starts none.
TEST_F(BookServicesTest, BookFilesInADottedFolderAreRenamedAndDeletedByTheirOwnName) {
    std::filesystem::create_directories(folder_.File("my.books"));
    // The returned path is not needed, because the test addresses the book without its extension.
    MakeBook("my.books/old.rtg");
    const std::string from = folder_.File("my.books/old");
    const std::string to = folder_.File("my.books/new");
    // Cutting at the last dot of the whole path would turn "my.books/old" into "my" and miss the
    // files; the dot has to be looked for after the last separator.
    ASSERT_TRUE(RenameBookFiles(SString(from.c_str()), SString(to.c_str())));
    for (const char* name : {"my.books/new.rtg", "my.books/new.rto", "my.books/new.rtb"})
        EXPECT_TRUE(std::filesystem::exists(folder_.File(name))) << name;
    DeleteBookFiles(SString(to.c_str()));
    for (const char* name : {"my.books/new.rtg", "my.books/new.rto", "my.books/new.rtb"})
        EXPECT_FALSE(std::filesystem::exists(folder_.File(name))) << name;
}

TEST(BookPlaySettingsTest, PresetsLoadTheirFiveNumbers) {
    ChessEngine64::BookPlaySettings settings;
    settings.SetOptimal();
    EXPECT_EQ(settings, (ChessEngine64::BookPlaySettings{300, 100, 500, 3, 35}));
    settings.SetHandicap();
    EXPECT_EQ(settings, (ChessEngine64::BookPlaySettings{70, 0, 0, 50, 20}));
    // Coming after the handicap values, this shows that the normal preset restores all that the
    // equality compares, not just some of the numbers.
    settings.SetNormal();
    EXPECT_EQ(settings, ChessEngine64::BookPlaySettings());
}

} // namespace
