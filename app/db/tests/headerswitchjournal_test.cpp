// A header switch cut short between the header record and its extension record: the journal
// left beside the database puts the item back as it was when the database opens again; a
// journal that was never completed changes nothing.
#include "app/db/database/headerswitchjournal.h"

#include "app/db/database/rzgdatabase.h"
#include "app/db/members/filerzh.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A named namespace: the test programs compile in batches that share file-local names.
namespace switchjournal {

// The cases of the tables below print by name (common/testing/caseprinter.h).
using ardenix_testing::operator<<;

constexpr int kGames = 3;
constexpr int kSwitched = 2;

// What the journal file looks like when the process ended.
struct JournalCase {
    const char* name;
    // Changes the bytes of the completed journal; nothing for a complete one.
    std::function<void(std::vector<std::uint8_t>&)> damage;
    bool undone; // whether item 2 reads as before the switch
};

class HeaderSwitchJournalTest : public ::testing::TestWithParam<JournalCase> {};

// Puts the journal's checksum (FNV-1a of every byte before it, little-endian) back after a
// change, so that only the changed structure can refuse it.
void Reseal(std::vector<std::uint8_t>& bytes) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i + 4 < bytes.size(); ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    for (int k = 0; k < 4; ++k)
        bytes[bytes.size() - 4 + std::size_t(k)] = static_cast<std::uint8_t>(hash >> (8 * k));
}

// Byte places of the journal: the part count, then the first part's member and length.
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kFirstMemberAt = 8;
constexpr std::size_t kFirstLengthAt = 17;

TEST_P(HeaderSwitchJournalTest, OpeningAfterACutShortSwitch) {
    ScratchDir dir;
    const SString path = dir.SPath("db.rzh");
    GameHeader before;
    GameHeader changed;
    {
        RzgDatabase db(path, true, false);
        for (int n = 1; n <= kGames; ++n) {
            RZGame game = rzgtest::MakeGame(10 + unsigned(n), 20);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
        ASSERT_EQ(db.ReadHeader(kSwitched, &before), 0);
        // The old bytes of both records are journalled; then only the extension record is
        // written, as when the process dies between the two writes.
        HeaderSwitchJournal journal(path);
        const std::int32_t length = db.headerFile->GetRecordLength();
        ASSERT_TRUE(journal.Save(HeaderSwitchJournal::HeaderFile, *db.headerFile,
                                 std::uint64_t(kSwitched) * std::uint64_t(length), length));
        const std::int32_t size = db.extensionFile->GetRecordSize();
        ASSERT_TRUE(journal.Save(HeaderSwitchJournal::ExtensionFile, *db.extensionFile,
                                 FileRzhExtend::kHeaderSize + std::uint64_t(kSwitched - 1) * size,
                                 size));
        ASSERT_TRUE(journal.Write());
        changed = before;
        changed.extension.whiteTeam = 5;
        ASSERT_EQ(db.extensionFile->WriteRecord(kSwitched, changed.extension), 0);
        db.CloseFiles();
    }
    std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rzr"));
    ASSERT_FALSE(bytes.empty());
    GetParam().damage(bytes);
    WriteAll(dir.Path("db.rzr"), bytes);

    RzgDatabase db(path, false, false);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("db.rzr")));
    GameHeader after;
    ASSERT_EQ(db.ReadHeader(kSwitched, &after), 0);
    EXPECT_EQ(after.extension.whiteTeam,
              GetParam().undone ? before.extension.whiteTeam : changed.extension.whiteTeam);
    EXPECT_EQ(after.GetWhitePlayerIndex(), before.GetWhitePlayerIndex());
    RZGame game;
    EXPECT_EQ(db.LoadGame(kSwitched, &game, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, HeaderSwitchJournalTest,
    ::testing::Values(
        JournalCase{"Complete", [](std::vector<std::uint8_t>&) {}, true},
        JournalCase{"CutShort", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 3); },
                    false},
        JournalCase{"Empty", [](std::vector<std::uint8_t>& b) { b.clear(); }, false},
        JournalCase{"WrongChecksum", [](std::vector<std::uint8_t>& b) { b[12] ^= 1; }, false},
        JournalCase{"OtherMagic",
                    [](std::vector<std::uint8_t>& b) {
                        b[0] ^= 1;
                        Reseal(b);
                    },
                    false},
        JournalCase{"CountPastItsParts",
                    [](std::vector<std::uint8_t>& b) {
                        b[kCountAt] += 1;
                        Reseal(b);
                    },
                    false},
        JournalCase{"UnknownMember",
                    [](std::vector<std::uint8_t>& b) {
                        b[kFirstMemberAt] = 2;
                        Reseal(b);
                    },
                    false},
        JournalCase{"PartPastTheEnd",
                    [](std::vector<std::uint8_t>& b) {
                        b[kFirstLengthAt + 1] += 1; // 256 bytes longer
                        Reseal(b);
                    },
                    false}),
    [](const ::testing::TestParamInfo<JournalCase>& info) { return std::string(info.param.name); });

// Saving the old bytes reads them first: a record that is there is saved, the last one
// included; one past the end of the file is refused and leaves nothing to write back.
TEST(HeaderSwitchJournal, SavesOnlyRecordsTheFileHolds) {
    ScratchDir dir;
    const SString path = dir.SPath("db.rzh");
    RzgDatabase db(path, true, false);
    for (int n = 1; n <= kGames; ++n) {
        RZGame game = rzgtest::MakeGame(10 + unsigned(n), 20);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    const std::int32_t length = db.headerFile->GetRecordLength();
    HeaderSwitchJournal journal(path);
    EXPECT_TRUE(journal.Save(HeaderSwitchJournal::HeaderFile, *db.headerFile,
                             std::uint64_t(kGames) * std::uint64_t(length), length));
    EXPECT_FALSE(journal.Save(HeaderSwitchJournal::HeaderFile, *db.headerFile,
                              std::uint64_t(kGames + 1) * std::uint64_t(length), length));
    ASSERT_TRUE(journal.Write());
    // The journal holds the one saved record: magic, count, one part head and its bytes, sum.
    const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rzr"));
    ASSERT_EQ(bytes.size(), 8u + 13u + std::size_t(length) + 4u);
    EXPECT_EQ(bytes[kCountAt], 1);
    journal.Remove();
}

// A replacement that completes leaves no journal behind.
TEST(HeaderSwitchJournal, CompletedReplacementRemovesItsJournal) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    RZGame game = rzgtest::MakeGame(3, 20);
    ASSERT_EQ(db.AppendGame(&game), 0);
    RZGame other = rzgtest::MakeGame(4, 30);
    ASSERT_EQ(db.ReplaceGame(1, &other), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("db.rzr")));
}

// A switch whose header record the header file refuses (a record of no known kind) puts the
// extension record it wrote first back at once: the member files read byte for byte as before,
// for the first, a middle and the last item.
class RefusedSwitchTest : public ::testing::TestWithParam<int> {};

TEST_P(RefusedSwitchTest, LeavesBothMembersAsTheyWere) {
    const int n = GetParam();
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    for (int i = 1; i <= kGames; ++i) {
        RZGame game = rzgtest::MakeGame(10 + unsigned(i), 20);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    ASSERT_GE(db.extensionFile->GetRecordCount(), kGames);
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(n, &header), 0);
    db.CloseFiles();
    const std::vector<std::uint8_t> headers = ReadAll(dir.Path("db.rzh"));
    const std::vector<std::uint8_t> extensions = ReadAll(dir.Path("db.rzj"));
    header.extension.whiteTeam = 5;
    header.record.kindWord =
        static_cast<std::uint16_t>((header.record.kindWord & ~0x0F) | HeaderRecord::KindNone);
    EXPECT_NE(db.SwitchHeader(n, &header), 0);
    db.CloseFiles();
    EXPECT_EQ(ReadAll(dir.Path("db.rzh")), headers);
    EXPECT_EQ(ReadAll(dir.Path("db.rzj")), extensions);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("db.rzr")));
}

INSTANTIATE_TEST_SUITE_P(Items, RefusedSwitchTest, ::testing::Values(1, kSwitched, kGames),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1        ? std::string("First")
                                    : info.param == kGames ? std::string("Last")
                                                           : std::string("Middle");
                         });

} // namespace switchjournal
