// Writes that fail as on a full disk while games and texts are appended or replaced: the
// database must fail the operation and reopen exactly as it was.
#include "app/db/database/rzgdatabase.h"

#include "app/db/files/fileio.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/rztextitem.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using rzgtest::BodyBytes;
using rzgtest::MakeGame;

namespace {

constexpr int kGames = 5;
// Room left in a member file under the limit: far less than any game or text written below.
constexpr std::uint64_t kSpareBytes = 16;

// What a reopened database shows of one item.
struct ItemView {
    std::string white;
    std::string black;
    std::int64_t gamePosition = 0;
    std::vector<std::uint8_t> body;

    bool operator==(const ItemView&) const = default;
    friend void PrintTo(const ItemView& item, std::ostream* out) {
        *out << item.white << " - " << item.black << " at " << item.gamePosition << ", "
             << item.body.size() << " body bytes";
    }
};

class DiskFullTest : public ::testing::Test {
protected:
    void SetUp() override {
        RzgDatabase db(Path(), true, false);
        for (int n = 1; n <= kGames; ++n) {
            RZGame game = GameNumber(n, 40);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
        db.CloseFiles();
        before = Snapshot();
        headerBytes = ReadAll(dir.Path("db.rzh"));
    }

    SString Path() const { return dir.SPath("db.rzh"); }

    // Game n of the database with plies main-line moves: a longer one keeps the header and
    // the first moves, so that only the game data grows.
    static RZGame GameNumber(int n, int plies) {
        return MakeGame(700 + static_cast<unsigned>(n), plies, n % 2 == 0);
    }

    // A cap on file sizes just above the present size of the member file (the game file).
    std::uint64_t Limit(const char* member = "db.rzg") const {
        return std::filesystem::file_size(dir.Path(member)) + kSpareBytes;
    }

    // Every item of the reopened database.
    std::vector<ItemView> Snapshot() {
        RzgDatabase db(Path(), false, false);
        std::vector<ItemView> items;
        for (int n = 1; n <= db.GetGameCount(); ++n) {
            GameHeader header;
            EXPECT_EQ(db.ReadHeader(n, &header), 0) << n;
            RZGame game;
            EXPECT_EQ(db.LoadGame(n, &game, 0), 0) << n;
            items.push_back({game.header.whitePlayer.GetLastName().GetStr(),
                             game.header.blackPlayer.GetLastName().GetStr(),
                             header.GetGamePosition(), BodyBytes(game)});
        }
        return items;
    }

    // The reopened database holds the same items and the header file is unchanged.
    void ExpectUnchanged() {
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(ReadAll(dir.Path("db.rzh")), headerBytes);
    }

    ScratchDir dir;
    std::vector<ItemView> before;
    std::vector<std::uint8_t> headerBytes;
};

TEST_F(DiskFullTest, LargeGameAppendFailsAndLeavesNoOrphanHeader) {
    {
        plat::FileSizeLimit limit(Limit());
        ASSERT_TRUE(limit.IsActive());
        RzgDatabase db(Path(), false, false);
        RZGame game = MakeGame(800, 300);
        EXPECT_NE(db.AppendGame(&game), 0);
        EXPECT_EQ(db.GetGameCount(), kGames);
        db.CloseFiles();
    }
    ExpectUnchanged();
}

// A replacement by a longer game under a cap just above one member file's size.
struct ReplaceCase {
    int n;              // the game replaced
    int plies;          // main-line length of the longer game
    const char* capped; // the member file whose size sets the cap
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
    *out << "game " << c.n << ", " << c.plies << " plies, cap by " << c.capped;
}

class DiskFullReplaceTest : public DiskFullTest,
                            public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(DiskFullReplaceTest, LongerGameFailsAndTheOldGameStays) {
    const ReplaceCase& c = GetParam();
    {
        plat::FileSizeLimit limit(Limit(c.capped));
        ASSERT_TRUE(limit.IsActive());
        RzgDatabase db(Path(), false, false);
        RZGame game = GameNumber(c.n, c.plies);
        EXPECT_NE(db.ReplaceGame(c.n, &game), 0);
        db.CloseFiles();
    }
    ExpectUnchanged();
    EXPECT_FALSE(std::filesystem::exists(dir.Path("db.RYG")));
}

// Capped by the game file, the game data cannot grow. Capped by the larger annotation file,
// the game data makes room first and must move back when the annotations cannot grow.
INSTANTIATE_TEST_SUITE_P(Games, DiskFullReplaceTest,
                         ::testing::Values(ReplaceCase{2, 160, "db.rzg"},
                                           ReplaceCase{kGames, 160, "db.rzg"},
                                           ReplaceCase{2, 80, "db.rza"},
                                           ReplaceCase{4, 80, "db.rza"}),
                         [](const auto& info) {
                             return "Game" + std::to_string(info.param.n) + "_" +
                                    std::to_string(info.param.plies) + "Plies_CappedBy_" +
                                    std::string(info.param.capped).substr(3);
                         });

TEST_F(DiskFullTest, LongTextAppendFailsCleanly) {
    {
        plat::FileSizeLimit limit(Limit());
        ASSERT_TRUE(limit.IsActive());
        RzgDatabase db(Path(), false, false);
        RZTextItem text;
        text.SetTitle(SString("Report"), 0);
        text.SetText(SString(std::string(20000, 'r').c_str()), 0);
        text.header.tournament = RZTournament(SString("Open"), 2000);
        EXPECT_NE(db.AppendPlainText(&text), 0);
        EXPECT_EQ(db.GetGameCount(), kGames);
        db.CloseFiles();
    }
    ExpectUnchanged();
}

// New players on a full disk: the libraries and the index cache must not count records or
// blocks that never reached the file, or every player name reads as empty on reopening.
TEST_F(DiskFullTest, NewPlayersOnAFullDiskKeepTheLibraries) {
    {
        plat::FileSizeLimit limit(Limit());
        ASSERT_TRUE(limit.IsActive());
        RzgDatabase db(Path(), false, false);
        RZGame game = MakeGame(801, 160);
        EXPECT_NE(db.ReplaceGame(2, &game), 0);
        db.CloseFiles();
    }
    ExpectUnchanged();
}

// A block followed by slack moves by more than the slack: on a full disk the move must fail
// before it overwrites any byte of the block.
TEST(DiskFullFileIO, BlockMovedPastTheSlackFailsUntouched) {
    ScratchDir dir;
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    WriteAll(dir.Path("t.bin"), bytes);
    {
        plat::FileSizeLimit limit(1100);
        ASSERT_TRUE(limit.IsActive());
        FileIO file(dir.SPath("t.bin"), false, 0, 0, 0);
        // Bytes 100 to 899 would move to 300 to 1099 and on to 1199: past the limit.
        EXPECT_NE(file.ShiftTail64(100, 800, 300, false), 0);
    }
    const std::vector<std::uint8_t> after = ReadAll(dir.Path("t.bin"));
    ASSERT_GE(after.size(), bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), after.begin()));
}

} // namespace
