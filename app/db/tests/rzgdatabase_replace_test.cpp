// Replacing games of a native database in place: growth, shrinking, annotations, failures.
#include "app/db/database/rzgdatabase.h"

#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using rzgtest::BodyBytes;
using rzgtest::MakeGame;

namespace {

constexpr int kGames = 6;

// A database of six games; game 1 has no comments, the others have.
class ReplaceGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RzgDatabase db(Path(), true, false);
        for (int i = 0; i < kGames; ++i) {
            games.push_back(MakeGame(100 + static_cast<unsigned>(i), 40, i != 0));
            RZGame copy = games.back();
            ASSERT_EQ(db.AppendGame(&copy), 0);
        }
        db.CloseFiles();
    }

    SString Path() const { return dir.SPath("db.rzh"); }

    // Reopens the database and checks that every game loads as expected.
    void ExpectGamesAfterReopen() {
        RzgDatabase db(Path(), false, false);
        ASSERT_EQ(db.GetGameCount(), static_cast<int>(games.size()));
        for (int n = 1; n <= db.GetGameCount(); ++n) {
            RZGame loaded;
            ASSERT_EQ(db.LoadGame(n, &loaded, 0), 0) << n;
            EXPECT_EQ(BodyBytes(loaded), BodyBytes(games[static_cast<std::size_t>(n - 1)])) << n;
            EXPECT_EQ(std::string(loaded.header.whitePlayer.GetLastName().GetStr()),
                      std::string(games[static_cast<std::size_t>(n - 1)]
                                      .header.whitePlayer.GetLastName()
                                      .GetStr()))
                << n;
        }
    }

    std::vector<std::int64_t> GamePositions(RzgDatabase& db) {
        std::vector<std::int64_t> positions;
        for (int n = 1; n <= db.GetGameCount(); ++n) {
            GameHeader header;
            EXPECT_EQ(db.ReadHeader(n, &header), 0);
            positions.push_back(header.GetGamePosition());
        }
        return positions;
    }

    // Replaces game n by the game and remembers it as the expected game n.
    void Replace(int n, RZGame game) {
        RzgDatabase db(Path(), false, false);
        RZGame copy = game;
        ASSERT_EQ(db.ReplaceGame(n, &copy), 0);
        EXPECT_EQ(copy.header.gameNumber, n);
        if (n > static_cast<int>(games.size()))
            games.push_back(game);
        else
            games[static_cast<std::size_t>(n - 1)] = game;
    }

    ScratchDir dir;
    std::vector<RZGame> games;
};

} // namespace

TEST_F(ReplaceGameTest, ShorterGameStaysInPlaceAndCountsTheFreedBytes) {
    std::vector<std::int64_t> before;
    std::int64_t wastedBefore = 0;
    std::int32_t oldLength = 0;
    {
        RzgDatabase db(Path(), false, false);
        before = GamePositions(db);
        wastedBefore = db.gameFile->GetWastedBytes();
        oldLength = db.gameFile->ReadRecordLength(before[2]);
    }
    Replace(3, MakeGame(500, 12));
    RzgDatabase db(Path(), false, false);
    EXPECT_EQ(GamePositions(db), before);
    const std::int32_t newLength = db.gameFile->ReadRecordLength(before[2]);
    EXPECT_LT(newLength, oldLength);
    EXPECT_EQ(db.gameFile->GetWastedBytes(), wastedBefore + oldLength - newLength);
    ExpectGamesAfterReopen();
}

TEST_F(ReplaceGameTest, LongerGameShiftsTheFollowingGames) {
    std::vector<std::int64_t> before;
    {
        RzgDatabase db(Path(), false, false);
        before = GamePositions(db);
    }
    Replace(2, MakeGame(501, 160));
    {
        RzgDatabase db(Path(), false, false);
        const std::vector<std::int64_t> after = GamePositions(db);
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(after[1], before[1]);
        const std::int64_t growth = after[2] - before[2];
        EXPECT_GT(growth, 0);
        for (std::size_t i = 2; i < after.size(); ++i)
            EXPECT_EQ(after[i] - before[i], growth) << i;
    }
    ExpectGamesAfterReopen();
    // Shrinking it again and growing another one keeps everything readable.
    Replace(2, MakeGame(502, 20));
    Replace(4, MakeGame(503, 120));
    ExpectGamesAfterReopen();
}

TEST_F(ReplaceGameTest, LastGameGrowsAtTheEndOfData) {
    Replace(kGames, MakeGame(504, 150));
    ExpectGamesAfterReopen();
}

TEST_F(ReplaceGameTest, AnnotationsComeAndGo) {
    // Game 1 had no comments and gets some; game 4 loses its comments.
    Replace(1, MakeGame(505, 50, true));
    Replace(4, MakeGame(506, 30, false));
    {
        RzgDatabase db(Path(), false, false);
        GameHeader header;
        ASSERT_EQ(db.ReadHeader(4, &header), 0);
        EXPECT_EQ(header.GetAnnotationPosition(), 0);
        ASSERT_EQ(db.ReadHeader(1, &header), 0);
        EXPECT_GT(header.GetAnnotationPosition(), 0);
    }
    ExpectGamesAfterReopen();
}

TEST_F(ReplaceGameTest, OnePastTheLastGameAppends) {
    Replace(kGames + 1, MakeGame(507, 25));
    ExpectGamesAfterReopen();
}

TEST_F(ReplaceGameTest, FailedScratchWriteLeavesTheDatabaseAsItWas) {
    const std::vector<std::uint8_t> headers = ReadAll(dir.Path("db.rzh"));
    const std::vector<std::uint8_t> moves = ReadAll(dir.Path("db.rzg"));
    // A folder in the place of the scratch game file makes the scratch write fail.
    std::filesystem::create_directory(dir.Path("db.RYG"));
    {
        RzgDatabase db(Path(), false, false);
        RZGame game = MakeGame(508, 90);
        EXPECT_NE(db.ReplaceGame(3, &game), 0);
        db.CloseFiles();
    }
    EXPECT_EQ(ReadAll(dir.Path("db.rzh")), headers);
    EXPECT_EQ(ReadAll(dir.Path("db.rzg")), moves);
    ExpectGamesAfterReopen();
}

TEST_F(ReplaceGameTest, MemberTurnedReadOnlyStopsBeforeAnythingMoves) {
    const std::vector<std::uint8_t> headers = ReadAll(dir.Path("db.rzh"));
    const std::vector<std::uint8_t> moves = ReadAll(dir.Path("db.rzg"));
    {
        RzgDatabase db(Path(), false, false);
        ASSERT_EQ(db.OpenForWriting(), 0);
        std::filesystem::permissions(dir.Path("db.rzg"), std::filesystem::perms::owner_read);
        RZGame game = MakeGame(509, 150);
        EXPECT_EQ(db.ReplaceGame(2, &game), 12);
        db.CloseFiles();
    }
    std::filesystem::permissions(dir.Path("db.rzg"), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadAll(dir.Path("db.rzh")), headers);
    EXPECT_EQ(ReadAll(dir.Path("db.rzg")), moves);
    ExpectGamesAfterReopen();
    EXPECT_FALSE(std::filesystem::exists(dir.Path("db.RYG")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("db.RYA")));
}
