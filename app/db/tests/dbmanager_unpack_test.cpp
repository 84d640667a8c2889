// Unpacking a database archive: the free-space check against the unpacked size, the question
// before files are replaced, the messages of each reader result and the archive deleted once
// its database opened.
#include "app/core/archive/archivefile.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/files/direntrylist.h"
#include "app/core/files/freediskspace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/maintenance/packdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Counted in units of 1024 bytes. It stands outside the fixture because the probe is a plain
// function that has no test object to ask.
std::uint64_t unpackTestFreeKB = 0;
std::uint64_t UnpackTestFreeSpace(const SString&) {
    return unpackTestFreeKB;
}

class ArchiveUnpackTest : public ::testing::Test {
protected:
    // A failed ASSERT in here skips the test body but TearDown still runs, so the service to
    // restore is saved before anything can fail.
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        // 2^40 KB is far more than three short games need, so the space check passes unless a test
        // lowers the figure.
        unpackTestFreeKB = 1ull << 40;
        SetDriveFreeSpaceProbe(&UnpackTestFreeSpace);
        fs::create_directories(dir.Path("src"));
        fs::create_directories(dir.Path("arc"));
        {
            // The inner block ends the database object before its files are packed.
            RzgDatabase db(dir.SPath("src/club.rzh"), true, false);
            for (unsigned i = 0; i < 3; ++i) {
                RZGame game = rzgtest::MakeGame(i + 1, 12);
                ASSERT_EQ(db.AppendGame(&game), 0);
            }
        }
        // The archive gets a folder of its own because unpacking writes beside it; in src it would
        // meet the original files and ask about replacing them.
        ASSERT_EQ(PackDatabaseArchive(dir.SPath("src/club.rzh"), dir.SPath("arc/club.rzv"), false),
                  0);
    }
    // Undoes SetUp in reverse order. The recording service is a member of the fixture, so it must
    // be unhooked before the fixture is destroyed.
    void TearDown() override {
        SetDriveFreeSpaceProbe(nullptr);
        feedback.reset();
        plat::SetUiService(previous);
    }
    std::uint64_t UnpackedBytes() const {
        std::uint64_t total = 0;
        ArchiveFile archive(DirEntry(dir.SPath("arc/club.rzv")));
        // EXPECT is needed here: ASSERT returns without a value and does not compile in a function
        // that returns one.
        EXPECT_EQ(archive.GetTotalSize(total), 0);
        return total;
    }
    std::string Message(std::int32_t id) const { return GetPlainMessageText(id).GetStr(); }

    ScratchDir dir;
    DBManager manager;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
};

TEST_F(ArchiveUnpackTest, UnpacksOpensAndDeletesTheArchive) {
    RZFileDatabase* db = manager.OpenArchive(nullptr, dir.SPath("arc/club.rzv"));
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetGameCount(), 3);
    // The single reference is the one this test holds and gives back through CloseDatabase.
    EXPECT_EQ(manager.GetReferenceCount(db), 1);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(fs::exists(dir.Path("arc/club.rzg")));
    EXPECT_FALSE(fs::exists(dir.Path("arc/club.rzv")));
    manager.CloseDatabase(db);
}

// The database of an archive is its first entry with a database's extension: another file
// packed before the database is passed over, and a PGN file packed after the database's main
// file is not taken for it.
TEST_F(ArchiveUnpackTest, TheFirstEntryWithADatabaseExtensionIsOpened) {
    std::ofstream(dir.Path("src/readme.txt")) << "read me";
    std::ofstream(dir.Path("src/notes.pgn")) << "[Event \"Notes\"]\n\n1. e4 e5 *\n";
    std::vector<std::string> members; // the database's files, its main file first
    for (const auto& file : fs::directory_iterator(dir.Path("src")))
        if (file.path().stem() == "club" && file.path().extension() != ".rzh")
            members.push_back(file.path().filename().string());
    // Directory order is unspecified, so sorting fixes the packing order. The main file is kept
    // out of the loop and put in front afterwards, since club.rzg would sort before club.rzh.
    std::sort(members.begin(), members.end());
    members.insert(members.begin(), "club.rzh");
    struct Case {
        const char* name;
        std::vector<std::string> packed;
    };
    std::vector<std::string> textFirst = members;
    textFirst.insert(textFirst.begin(), "readme.txt");
    std::vector<std::string> pgnAfterMain = members;
    // The order becomes club.rzh, notes.pgn, then the database's other files.
    pgnAfterMain.insert(pgnAfterMain.begin() + 1, "notes.pgn");
    const Case cases[] = {{"text first", textFirst}, {"pgn after main", pgnAfterMain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder; in a shared one the files unpacked by the first case would
        // raise the replace question in the second.
        const std::string folder = dir.Path(c.name) + "/";
        fs::create_directories(folder);
        DirEntryList files(64);
        for (const std::string& name : c.packed)
            files.Add(DirEntry(dir.SPath("src/" + name)), 1);
        std::int32_t ratio = 0;
        {
            ArchiveFile packer(DirEntry(SString((folder + "club.rzv").c_str())));
            ASSERT_EQ(packer.Pack(files, DirEntry(dir.SPath("src/")), ratio), 0);
        }
        RZFileDatabase* db = manager.OpenArchive(nullptr, SString((folder + "club.rzv").c_str()));
        ASSERT_NE(db, nullptr);
        // The path proves two things: club.rzh was the entry chosen, and it was unpacked into the
        // archive's folder and not back into src.
        EXPECT_EQ(std::string(db->GetMainFilePath().GetFull().GetStr()), folder + "club.rzh");
        EXPECT_EQ(db->GetGameCount(), 3);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_FALSE(fs::exists(folder + "club.rzv"));
        manager.CloseDatabase(db);
    }
}

// Exactly as much free space as the unpacked size is refused; the sizes are compared in 64
// bits, so a drive reporting more than 4 TiB is not taken for a small one.
TEST_F(ArchiveUnpackTest, FreeSpaceMustExceedTheUnpackedSize) {
    // Rounds up to whole KB: 2049 bytes give (2049 + 1023) / 1024 = 3, where plain division would
    // give 2.
    const std::uint64_t needed = (UnpackedBytes() + 1023) / 1024;
    unpackTestFreeKB = needed;
    EXPECT_EQ(manager.OpenArchive(nullptr, dir.SPath("arc/club.rzv")), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // A search that may only match at position 0 is a test for a prefix, so the box may add
    // details after the message.
    EXPECT_EQ(ui.boxes[0].text.rfind(Message(1610), 0), 0u) << ui.boxes[0].text;
    EXPECT_FALSE(fs::exists(dir.Path("arc/club.rzh")));
    EXPECT_TRUE(fs::exists(dir.Path("arc/club.rzv")));
    // 2^32 KB are 4 TiB. The low 32 bits still equal the figure refused above, so a comparison cut
    // to 32 bits would refuse again.
    unpackTestFreeKB = needed + (1ull << 32);
    RZFileDatabase* db = manager.OpenArchive(nullptr, dir.SPath("arc/club.rzv"));
    ASSERT_NE(db, nullptr);
    manager.CloseDatabase(db);
}

TEST_F(ArchiveUnpackTest, ExistingFilesAreReplacedOnlyWhenTheUserAgrees) {
    WriteAll(dir.Path("arc/club.rzh"), {1, 2, 3});
    ui.ScriptAnswers({plat::IDNO});
    EXPECT_EQ(manager.OpenArchive(nullptr, dir.SPath("arc/club.rzv")), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(dir.Path("arc/club.rzh")), std::string::npos);
    // After No the file keeps its three bytes, so the question comes before anything is written.
    EXPECT_EQ(ReadAll(dir.Path("arc/club.rzh")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(fs::exists(dir.Path("arc/club.rzv")));

    ui.ScriptAnswers({plat::IDYES});
    RZFileDatabase* db = manager.OpenArchive(nullptr, dir.SPath("arc/club.rzv"));
    ASSERT_NE(db, nullptr);
    // Three bytes could not hold these games, so the count shows that the file was really
    // replaced.
    EXPECT_EQ(db->GetGameCount(), 3);
    manager.CloseDatabase(db);
}

// Each failure of the reader gives its own message and leaves the archive in place.
TEST_F(ArchiveUnpackTest, ReaderResultsGiveTheirMessages) {
    const std::vector<std::uint8_t> good = ReadAll(dir.Path("arc/club.rzv"));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::int32_t message;
    };
    std::vector<std::uint8_t> damagedBlock = good;
    // The first data byte of the first file's first block.
    const std::size_t entries = good[2] | (good[3] << 8);
    // The entry count is stored low byte first in bytes 2 and 3. With 5 and 0 there, five records
    // are skipped after the header, then the block's head. XOR with a nonzero value changes the
    // byte whatever it was.
    damagedBlock.at(ArchiveFile::kHeaderSize + entries * ArchiveFile::kRecordSize +
                    ArchiveFile::kBlockHead) ^= 0x55;
    std::vector<std::uint8_t> version4 = good;
    version4[6] = 4;
    // The last case is a header alone: byte 6 holds the accepted version 3 and the entry count is
    // 0, so it gets past the version check and fails only for want of a database.
    const Case cases[] = {{"empty file", {}, 1607},
                          {"not an archive", {'P', 'G', 'N', 0, 1, 2, 3, 4, 5}, 1607},
                          {"other version", version4, 1607},
                          {"damaged block", damagedBlock, 1608},
                          {"no database inside", {8, 0, 0, 0, 149, 0, 3, 0}, 1609}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the boxes of earlier cases would be counted too.
        ui.boxes.clear();
        WriteAll(dir.Path("arc/bad.rzv"), c.bytes);
        EXPECT_EQ(manager.OpenArchive(nullptr, dir.SPath("arc/bad.rzv")), nullptr);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Message(c.message));
        EXPECT_TRUE(fs::exists(dir.Path("arc/bad.rzv")));
        EXPECT_EQ(manager.GetOpenCount(), 0);
    }
}

} // namespace
