// Deleting member files by member mask: description groups instead of the ini member, opening
// book variants, missing members and deletion into the Trash.
#include "app/db/manager/dbmanager.h"

#include "app/db/tests/lockedfile.h"
#include "app/db/tests/testfiles.h"
#include "framework/base/config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The original path that a Trash info record names: its "Path=" value with the %XX escapes of
// URIs decoded.
std::string TrashInfoPath(const std::string& record) {
    const std::string key = "\nPath=";
    const std::size_t start = record.find(key);
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + key.size();
    const std::string value = record.substr(from, record.find('\n', from) - from);
    std::string path;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            path += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += value[i];
        }
    }
    return path;
}

// The masks of a whole native database and of an opening book with its ini member.
constexpr MemberMask kNativeMask{0xEFFFE2FC, 0x1DF3F07};
constexpr MemberMask kBookMask{0x10000000 | 0x2000, 0xC000};

class MemberDeletion : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::getenv("XDG_DATA_HOME");
        savedDataHome = previous != nullptr ? previous : "";
        hadDataHome = previous != nullptr;
        setenv("XDG_DATA_HOME", dir.Path("xdg").c_str(), 1);
    }
    void TearDown() override {
        if (hadDataHome)
            setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    void Touch(const std::string& name, const std::string& text = "member") const {
        std::ofstream(dir.Path(name)) << text;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.Path(name)); }
    // Writes an ini member describing the kinds by their group suffixes.
    void Describe(const std::string& name, std::initializer_list<const char*> suffixes) const {
        Config ini(dir.SPath(name));
        for (const char* suffix : suffixes) {
            ini.SetGroup(SString("Descr") + suffix);
            ini.WriteKey(SString("Type"), SString("1"));
            ini.SetGroup(SString("Protocol") + suffix);
            ini.WriteKey(SString("Line"), SString("made"));
        }
        ini.Flush();
    }
    bool Describes(const std::string& name, const char* suffix) const {
        Config ini(dir.SPath(name));
        ini.SetGroup(SString("Descr") + suffix);
        return ini.ReadKey(SString("Type")).Len() != 0;
    }

    ScratchDir dir;
    DBManager manager;
    std::string savedDataHome;
    bool hadDataHome = false;
};

TEST_F(MemberDeletion, NativeDatabaseKeepsTheIniThatDescribesABook) {
    for (const char* name : {"games.rzh", "games.rzg", "games.rza", "games.rzp"})
        Touch(name);
    Describe("games.ini", {"RZG", "RTG"});
    EXPECT_TRUE(manager.DeleteDatabaseFiles(dir.SPath("games.rzh"), kNativeMask, false));
    for (const char* name : {"games.rzh", "games.rzg", "games.rza", "games.rzp"})
        EXPECT_FALSE(Exists(name)) << name;
    ASSERT_TRUE(Exists("games.ini"));
    EXPECT_FALSE(Describes("games.ini", "RZG"));
    EXPECT_TRUE(Describes("games.ini", "RTG"));
}

TEST_F(MemberDeletion, TheLastDescribedKindTakesTheIniWithIt) {
    Touch("games.rzh");
    Describe("games.ini", {"RZG"});
    EXPECT_TRUE(manager.DeleteDatabaseFiles(dir.SPath("games.rzh"), kNativeMask, false));
    EXPECT_FALSE(Exists("games.rzh"));
    EXPECT_FALSE(Exists("games.ini"));
}

TEST_F(MemberDeletion, BookVariantMembersCarryTheVariantSuffix) {
    for (const char* name : {"book.rtg-960", "book.rto-960", "book.rtb-960", "book.rtg"})
        Touch(name);
    Describe("book.ini", {"RTG-960", "RZG"});
    EXPECT_TRUE(manager.DeleteDatabaseFiles(dir.SPath("book.rtg-960"), kBookMask, false));
    for (const char* name : {"book.rtg-960", "book.rto-960", "book.rtb-960"})
        EXPECT_FALSE(Exists(name)) << name;
    EXPECT_TRUE(Exists("book.rtg")) << "the plain book is another member";
    EXPECT_FALSE(Describes("book.ini", "RTG-960"));
    EXPECT_TRUE(Describes("book.ini", "RZG"));
}

TEST_F(MemberDeletion, MissingMembersAreSkipped) {
    Touch("games.rzh");
    EXPECT_TRUE(manager.DeleteDatabaseFiles(dir.SPath("games.rzh"), kNativeMask, false));
    EXPECT_FALSE(Exists("games.rzh"));
}

// Recycled members lie in the Trash with an info file naming where they came from, so that
// they can be put back.
TEST_F(MemberDeletion, RecycledMembersCanBeRestoredFromTheTrash) {
    Touch("games.rzh", "header bytes");
    Touch("games.rzg", "game bytes");
    ASSERT_TRUE(manager.DeleteDatabaseFiles(dir.SPath("games.rzh"), kNativeMask, true));
    EXPECT_FALSE(Exists("games.rzh"));
    const std::filesystem::path trash = dir.Path("xdg/Trash");
    std::ifstream info(trash / "info" / "games.rzh.trashinfo");
    std::stringstream text;
    text << info.rdbuf();
    EXPECT_EQ(text.str().rfind("[Trash Info]\nPath=", 0), 0u) << text.str();
    EXPECT_EQ(TrashInfoPath(text.str()), dir.Path("games.rzh")) << text.str();
    EXPECT_NE(text.str().find("DeletionDate="), std::string::npos);
    std::filesystem::rename(trash / "files" / "games.rzh", dir.Path("games.rzh"));
    std::ifstream restored(dir.Path("games.rzh"));
    std::string content;
    std::getline(restored, content);
    EXPECT_EQ(content, "header bytes");

    // A second deletion of the same name takes a free name in the Trash.
    ASSERT_TRUE(manager.DeleteDatabaseFiles(dir.SPath("games.rzh"), kNativeMask, true));
    EXPECT_TRUE(std::filesystem::exists(trash / "files" / "games.rzh.2"));
}

// A member that the file system refuses to delete fails the deletion, whichever part of the
// mask selects it: a database member, a media file, an opening book's member. The other
// members still go.
TEST_F(MemberDeletion, AMemberThatCannotBeDeletedFailsTheDeletion) {
    struct Case {
        const char* name;
        MemberMask mask;
        std::vector<std::string> members; // the first is the one selected by the mask's path
        std::string refused;
    };
    const Case cases[] = {
        {"database member", kNativeMask, {"games.rzh", "games.rzg", "games.rza"}, "games.rzg"},
        {"media file", kNativeMask, {"games.rzh", "games.wav", "games.bmp"}, "games.wav"},
        {"book first", kBookMask, {"book.rtg", "book.rto", "book.rtb"}, "book.rtg"},
        {"book middle", kBookMask, {"book.rtg", "book.rto", "book.rtb"}, "book.rto"},
        {"book last", kBookMask, {"book.rtg", "book.rto", "book.rtb"}, "book.rtb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = std::string(c.name) + "/";
        std::filesystem::create_directories(dir.Path(folder));
        for (const std::string& member : c.members)
            Touch(folder + member);
        const LockedFile lock(dir.Path(folder + c.refused));
        if (!lock.IsLocked())
            GTEST_SKIP() << "the scratch folder's file system locks no file";
        EXPECT_FALSE(manager.DeleteDatabaseFiles(dir.SPath(folder + c.members[0]), c.mask, false));
        for (const std::string& member : c.members)
            EXPECT_EQ(Exists(folder + member), member == c.refused) << member;
    }
}

TEST_F(MemberDeletion, AnOpenDatabaseIsRefused) {
    const SString path = dir.SPath("open.rzh");
    ASSERT_NE(manager.OpenDatabase(path, 0, 1), nullptr);
    EXPECT_TRUE(manager.IsDatabaseOpen(path));
    EXPECT_FALSE(manager.DeleteDatabaseFiles(path, kNativeMask, false));
    EXPECT_TRUE(Exists("open.rzh"));
}

// The Trash record names the original path byte for byte as a file URL path: letters, digits,
// "/", "-", "_", "." and "~" as they are, every other byte as %XX.
class TrashInfoRecord : public MemberDeletion {};

TEST_F(TrashInfoRecord, ThePathKeepsTheUnreservedBytesAndEscapesTheRest) {
    std::filesystem::create_directories(dir.Path("a b~c-d_e.f"));
    Touch("a b~c-d_e.f/\xC3\x84+(2).rzh", "header bytes");
    ASSERT_TRUE(
        manager.DeleteDatabaseFiles(dir.SPath("a b~c-d_e.f/\xC3\x84+(2).rzh"), kNativeMask, true));
    std::ifstream info(dir.Path("xdg/Trash/info/\xC3\x84+(2).rzh.trashinfo"));
    std::stringstream text;
    text << info.rdbuf();
    const std::string expected =
        "[Trash Info]\nPath=" + dir.Path("") + "a%20b~c-d_e.f/%C3%84%2B%282%29.rzh\nDeletionDate=";
    EXPECT_EQ(text.str().rfind(expected, 0), 0u) << text.str();
}

// A Trash that cannot be made (its folder would lie inside a file) keeps the member where it
// is and says the deletion failed.
TEST_F(TrashInfoRecord, AMemberStaysWhenTheTrashCannotBeMade) {
    Touch("blocker", "a file, not a folder");
    setenv("XDG_DATA_HOME", dir.Path("blocker/xdg").c_str(), 1);
    Touch("games.rzh", "header bytes");
    EXPECT_FALSE(manager.DeleteDatabaseFiles(dir.SPath("games.rzh"), kNativeMask, true));
    EXPECT_TRUE(Exists("games.rzh"));
}

// Deleting a native database drops its own description and keeps those of the single-file
// database ("Descr") and the PGN file of the same name.
class DescriptionDeletion : public MemberDeletion {};

TEST_F(DescriptionDeletion, ANativeDatabaseDropsOnlyItsOwnDescription) {
    Touch("games.rzh");
    Describe("games.ini", {"RZG", "", "PGN"});
    EXPECT_TRUE(manager.DeleteDatabaseFiles(dir.SPath("games.rzh"), kNativeMask, false));
    ASSERT_TRUE(Exists("games.ini"));
    EXPECT_FALSE(Describes("games.ini", "RZG"));
    EXPECT_TRUE(Describes("games.ini", ""));
    EXPECT_TRUE(Describes("games.ini", "PGN"));
}

// Dropping a kind's description says whether the ini file went: only when it described nothing
// else, never without an ini file.
TEST_F(DescriptionDeletion, DroppingADescriptionSaysWhenTheIniFileWent) {
    EXPECT_FALSE(DBManager::DropDescriptionGroups(dir.SPath("games.rzh"), 1, false));
    EXPECT_FALSE(Exists("games.ini"));
    Describe("games.ini", {"RZG", "PGN"});
    EXPECT_FALSE(DBManager::DropDescriptionGroups(dir.SPath("games.rzh"), 1, false));
    ASSERT_TRUE(Exists("games.ini"));
    EXPECT_FALSE(Describes("games.ini", "RZG"));
    EXPECT_TRUE(Describes("games.ini", "PGN"));
    EXPECT_TRUE(DBManager::DropDescriptionGroups(dir.SPath("games.rzh"), 3, false));
    EXPECT_FALSE(Exists("games.ini"));
}

} // namespace
