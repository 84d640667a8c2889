// Packing a native database into an archive, and the position booster's life with the database.
#include "app/core/archive/archivefile.h"
#include "app/core/data/byteorder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/maintenance/feedbackblocker.h"
#include "app/db/maintenance/packdatabase.h"
#include "app/db/search/filerzo.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// A native database "db" of three games in the folder, closed again.
void MakeDatabase(const ScratchDir& dir) {
    // The first flag is true where a test creates a database and false where it reopens one. The
    // object is local, so it is destroyed on return and no test packs or lists the folder while
    // this instance is still open.
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    ASSERT_EQ(db.openError, 0);
    for (unsigned i = 1; i <= 3; ++i) {
        // The first argument varies the game, the second is its length in plies. AppendGame takes
        // a pointer to a modifiable game, hence the named local.
        RZGame game = rzgtest::MakeGame(i, 20);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
}

// The archive's directory: entry name to uncompressed size, and the names in order.
struct ArchiveDirectory {
    std::vector<std::string> names;
    std::map<std::string, std::uint32_t> sizes;
};

// Decodes the archive's bytes directly instead of going through the archive class, so the tests
// check the layout on disk: a little-endian 16-bit entry count at offset 2, then fixed-size
// records behind the header. A file shorter than the header gives an empty directory, which is why
// callers assert that there are names before using the first one.
ArchiveDirectory ReadDirectory(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    ArchiveDirectory directory;
    if (bytes.size() < ArchiveFile::kHeaderSize)
        return directory;
    const std::uint16_t count = byteorder::GetLE16(&bytes[2]);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t at = ArchiveFile::kHeaderSize + std::size_t{i} * ArchiveFile::kRecordSize;
        // A directory cut short ends the loop; the entries read up to there are kept.
        if (at + ArchiveFile::kRecordSize > bytes.size())
            break;
        // The name is zero-terminated at the very start of its record.
        const std::string name(reinterpret_cast<const char*>(&bytes[at]));
        directory.names.push_back(name);
        directory.sizes[name] = byteorder::GetLE32(&bytes[at + 136]);
    }
    return directory;
}

// The plain files of the folder whose base name is "db", with their sizes.
std::map<std::string, std::uint32_t> DatabaseFiles(const ScratchDir& dir) {
    std::map<std::string, std::uint32_t> files;
    // Only the last extension is stripped by stem(), so "db.rzh" is taken and "other.rzg" is not.
    // Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) {
        if (entry.is_regular_file() && entry.path().stem() == "db")
            files[entry.path().filename().string()] = static_cast<std::uint32_t>(entry.file_size());
    }
    return files;
}

} // namespace

TEST(PackDatabase, ArchiveHoldsMainFileFirstThenEveryExistingMember) {
    ScratchDir dir;
    MakeDatabase(dir);
    WriteAll(dir.Path("db.html"), {'<', 'p', '>'});
    WriteAll(dir.Path("db.rzo"), std::vector<std::uint8_t>(16, 7));
    WriteAll(dir.Path("other.rzg"), {1, 2, 3}); // another database's member
    // Taken before packing, because the archive "db.rzz" has the base name "db" too and would
    // otherwise be expected inside itself.
    std::map<std::string, std::uint32_t> expected = DatabaseFiles(dir);
    // The library index cache and the position booster are not packed.
    for (const char* left : {"db.cib", "db.cit", "db.rzo"})
        EXPECT_EQ(expected.erase(left), 1u) << left;
    // Guards the comparison below against passing on a nearly empty folder.
    ASSERT_GT(expected.size(), 5u);

    // The call names the member "db.rzg", not the main file, and the archive must still begin with
    // "db.rzh".
    ASSERT_EQ(PackDatabaseArchive(dir.SPath("db.rzg"), dir.SPath("db.rzz"), false), 0);
    const ArchiveDirectory archive = ReadDirectory(dir.Path("db.rzz"));
    ASSERT_FALSE(archive.names.empty());
    EXPECT_EQ(archive.names.front(), "db.rzh");
    // Comparing whole maps fails on a missing entry, a wrong size and also an extra entry such as
    // "other.rzg".
    EXPECT_EQ(archive.sizes, expected);
    EXPECT_EQ(archive.names[1], "db.html"); // media files come before the other members
}

TEST(PackDatabase, PgnKindPacksTheTextAndItsIndexOnly) {
    ScratchDir dir;
    WriteAll(dir.Path("games.pgn"), {'1', '.', 'e', '4'});
    WriteAll(dir.Path("games.pgi"), {0, 0, 0, 0});
    WriteAll(dir.Path("games.rzh"), {9});
    // The extension is given in capitals while the file on disk has it in small letters; the entry
    // must carry the name in small letters. "games.rzh" shares the base name but must stay out,
    // and the vector comparison also fixes the order, text before index.
    ASSERT_EQ(PackDatabaseArchive(dir.SPath("games.PGN"), dir.SPath("games.rzv"), 0, 0, true), 0);
    EXPECT_EQ(ReadDirectory(dir.Path("games.rzv")).names,
              (std::vector<std::string>{"games.pgn", "games.pgi"}));
}

TEST(PackDatabase, NamesInTheArchiveArePlainNamesInTheDatabaseFolder) {
    ScratchDir dir;
    // The folder is needed twice: the roundabout path runs through it, and the archive is written
    // into it, away from the database's own files.
    std::filesystem::create_directories(dir.Path("sub"));
    MakeDatabase(dir);
    const std::string roundabout = dir.Path("sub/../db.rzh");
    ASSERT_EQ(PackDatabaseArchive(SString(roundabout.c_str()), dir.SPath("sub/db.rzz"), false), 0);
    const ArchiveDirectory archive = ReadDirectory(dir.Path("sub/db.rzz"));
    ASSERT_FALSE(archive.names.empty());
    for (const std::string& name : archive.names) {
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
        EXPECT_GT(archive.sizes.at(name), 0u) << name; // found in the database's folder
    }
}

TEST(PackDatabase, FailedArchiveIsDeletedAndReportedAsWriteFailure) {
    ScratchDir dir;
    MakeDatabase(dir);
    // The folder "missing" is never created, so the archive file cannot be created either.
    const std::string archive = dir.Path("missing/db.rzz");
    EXPECT_EQ(PackDatabaseArchive(dir.SPath("db.rzh"), SString(archive.c_str()), false), 12);
    EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST(PositionBooster, AbsentAfterOpenClosedWithTheDatabase) {
    ScratchDir dir;
    MakeDatabase(dir);
    // Twenty bytes are longer than the header, so the checks at the end can tell the overwritten
    // header (up to byte 15) from the data behind it (from byte 16, still 1).
    WriteAll(dir.Path("db.rzo"), std::vector<std::uint8_t>(20, 1));
    FileRzo::Header changed{};
    changed.fill(0x5A);
    {
        RzgDatabase db(dir.SPath("db.rzh"), false, false);
        EXPECT_EQ(db.positionBooster, nullptr); // this system never opens one by itself
        // The booster is given the database's path, yet the file it works on is "db.rzo" beside
        // it.
        db.positionBooster = std::make_unique<FileRzo>(dir.SPath("db.rzh"));
        db.positionBooster->SetHeader(changed);
        EXPECT_EQ(db.ClosePositionBooster(), 0);
        EXPECT_EQ(db.positionBooster, nullptr);
        EXPECT_EQ(ReadAll(dir.Path("db.rzo"))[0], 0x5A);
        EXPECT_EQ(db.ClosePositionBooster(), 0); // closing again is harmless

        // A value other than the first 0x5A, so that the final check can only be met by this
        // second header.
        changed.fill(0x33);
        db.positionBooster = std::make_unique<FileRzo>(dir.SPath("db.rzh"));
        db.positionBooster->SetHeader(changed);
    }
    const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rzo"));
    // The size must be unchanged: the header is replaced in place, without cutting off or
    // extending the file. Fatal, because the next lines index into the bytes.
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(bytes[15], 0x33); // the database's destruction wrote it back
    EXPECT_EQ(bytes[16], 1);
}

TEST(FeedBackBlocker, HourglassFormForbidsNestingForItsLifetime) {
    FeedBackManager manager;
    {
        FeedBackBlocker blocker(true);
        // An id of -1 means that no feedback level is active; the blocker's constructor has to
        // open one, and its destructor at the end of the block has to remove it again.
        EXPECT_NE(manager.GetCurrentId(), -1);
        EXPECT_FALSE(manager.IsNestingAllowed());
    }
    EXPECT_EQ(manager.GetCurrentId(), -1);
}

TEST(FeedBackBlocker, ProgressFormAllowsNestedLevelsUnderItsOwn) {
    FeedBackManager manager;
    {
        FeedBackBlocker blocker(false);
        const std::int32_t own = manager.GetCurrentId();
        EXPECT_NE(own, -1);
        EXPECT_TRUE(manager.IsNestingAllowed());
        // Declared after the blocker and therefore destroyed before it, so the levels end from the
        // inside out and the id is back at -1 after the block.
        FeedBackObject nested;
        EXPECT_NE(manager.GetCurrentId(), own);
    }
    EXPECT_EQ(manager.GetCurrentId(), -1);
}
