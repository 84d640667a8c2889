// Replacing games of a native database: placement behind the data, annotations, failures.
#include "app/db/database/rzgdatabase.h"

#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using rzgtest::BodyBytes;
using rzgtest::MakeGame;

namespace {

// Also serves as the number of the last game and, in the placement test, to pick a second game to
// replace.
constexpr int kReplaceGames = 6;

// A database of six games; game 1 has no comments, the others have.
class ReplaceGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RzgDatabase db(Path(), true, false);
        for (int i = 0; i < kReplaceGames; ++i) {
            // The element at index i is the expected state of game i + 1; the third argument says
            // whether the game gets comments, so only index 0 goes without.
            games.push_back(MakeGame(100 + static_cast<unsigned>(i), 40, i != 0));
            // The database gets a copy, so nothing it writes into the game it is handed can alter
            // the expected one.
            RZGame copy = games.back();
            ASSERT_EQ(db.AppendGame(&copy), 0);
        }
        db.CloseFiles();
    }

    SString Path() const { return dir.SPath("db.rzh"); }

    // Reopens the database and checks that every game loads as expected.
    void ExpectGamesAfterReopen() {
        // A new instance has to read everything from the files, so nothing held in memory by the
        // one that wrote can hide a bad write.
        RzgDatabase db(Path(), false, false);
        // Fatal, because the loop uses the game number to index the expected games.
        ASSERT_EQ(db.GetGameCount(), static_cast<int>(games.size()));
        for (int n = 1; n <= db.GetGameCount(); ++n) {
            RZGame loaded;
            ASSERT_EQ(db.LoadGame(n, &loaded, 0), 0) << n;
            // The whole body is compared, but of the header only White's last name, enough to
            // notice a header paired with another game's moves.
            EXPECT_EQ(BodyBytes(loaded), BodyBytes(games[static_cast<std::size_t>(n - 1)])) << n;
            EXPECT_EQ(std::string(loaded.header.whitePlayer.GetLastName().GetStr()),
                      std::string(games[static_cast<std::size_t>(n - 1)]
                                      .header.whitePlayer.GetLastName()
                                      .GetStr()))
                << n;
        }
    }

    // Element i belongs to game i + 1. A failed header read is reported but still adds an element,
    // so the later ones keep their places.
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
        // Opens its own instance and closes it on return; callers let theirs go out of scope
        // first. If the replacement fails, the assertion returns before the expected games are
        // touched.
        RzgDatabase db(Path(), false, false);
        RZGame copy = game;
        ASSERT_EQ(db.ReplaceGame(n, &copy), 0);
        EXPECT_EQ(copy.header.gameNumber, n);
        // With six games, n = 7 adds a seventh expected game, while n = 3 overwrites index 2. A
        // number beyond 7 would put the list out of step with the database.
        if (n > static_cast<int>(games.size()))
            games.push_back(game);
        else
            games[static_cast<std::size_t>(n - 1)] = game;
    }

    // googletest builds a new fixture for each test, so each starts from its own folder and its
    // own six games.
    ScratchDir dir;
    std::vector<RZGame> games;
};

// A replacement never writes over stored data: the new game goes behind the end of data,
// every other game stays where it was, and the old game's bytes count as wasted.
struct PlacementCase {
    // Becomes part of the test's name, so it must be unique and contain only characters googletest
    // accepts there.
    const char* name;
    int n;
    // To be read against the 40 plies of the stored games: 12 is shorter, 150 and 160 are longer.
    int plies;
};

class ReplacePlacementTest : public ReplaceGameTest,
                             public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ReplacePlacementTest, NewGameGoesBehindTheDataAndTheOldOneCountsAsWasted) {
    const PlacementCase& c = GetParam();
    std::vector<std::int64_t> before;
    std::int64_t wastedBefore = 0;
    std::int64_t endBefore = 0;
    std::int32_t oldLength = 0;
    {
        RzgDatabase db(Path(), false, false);
        before = GamePositions(db);
        wastedBefore = db.gameFile->GetWastedBytes();
        endBefore = db.gameFile->GetEndOfData();
        // Has to be read before the replacement, since afterwards the game's header points to the
        // new record.
        oldLength = db.gameFile->ReadRecordLength(before[std::size_t(c.n - 1)]);
    }
    Replace(c.n, MakeGame(500, c.plies));
    {
        RzgDatabase db(Path(), false, false);
        const std::vector<std::int64_t> after = GamePositions(db);
        // For n = 3, index 2 must hold the old end of data and the other five positions must be as
        // before. This applies to the shorter game too, although it has fewer moves than the one
        // it replaces.
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], i == std::size_t(c.n - 1) ? endBefore : before[i]) << i;
        EXPECT_EQ(db.gameFile->GetWastedBytes(), wastedBefore + oldLength);
        // The end of data advances by exactly the new record's length, read from the record now
        // stored at the old end.
        EXPECT_EQ(db.gameFile->GetEndOfData(),
                  endBefore + db.gameFile->ReadRecordLength(endBefore));
    }
    ExpectGamesAfterReopen();
    // Replacing it again and another one keeps everything readable.
    Replace(c.n, MakeGame(502, 20));
    // Picks the game mirrored in the list: 3 gives 4, 2 gives 5 and 6 gives 1. The sum is 7, which
    // is odd, so it is never game n itself.
    Replace(kReplaceGames + 1 - c.n, MakeGame(503, 120));
    ExpectGamesAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(Games, ReplacePlacementTest,
                         ::testing::Values(PlacementCase{"Shorter", 3, 12},
                                           PlacementCase{"Longer", 2, 160},
                                           PlacementCase{"LongerLast", kReplaceGames, 150}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ReplaceGameTest, AnnotationsComeAndGo) {
    // Game 1 had no comments and gets some; game 4 loses its comments.
    Replace(1, MakeGame(505, 50, true));
    Replace(4, MakeGame(506, 30, false));
    {
        RzgDatabase db(Path(), false, false);
        GameHeader header;
        ASSERT_EQ(db.ReadHeader(4, &header), 0);
        // Position 0 stands for a game without annotations, so the replacement must clear the old
        // position rather than keep it.
        EXPECT_EQ(header.GetAnnotationPosition(), 0);
        ASSERT_EQ(db.ReadHeader(1, &header), 0);
        EXPECT_GT(header.GetAnnotationPosition(), 0);
    }
    ExpectGamesAfterReopen();
}

TEST_F(ReplaceGameTest, OnePastTheLastGameAppends) {
    Replace(kReplaceGames + 1, MakeGame(507, 25));
    ExpectGamesAfterReopen();
}

TEST_F(ReplaceGameTest, MemberTurnedReadOnlyStopsBeforeAnythingMoves) {
    const std::vector<std::uint8_t> headers = ReadAll(dir.Path("db.rzh"));
    const std::vector<std::uint8_t> moves = ReadAll(dir.Path("db.rzg"));
    {
        RzgDatabase db(Path(), false, false);
        // The files are opened for writing while that is still permitted; the permission is
        // withdrawn only afterwards, so ReplaceGame itself has to notice the change.
        ASSERT_EQ(db.OpenForWriting(), 0);
        std::filesystem::permissions(dir.Path("db.rzg"), std::filesystem::perms::owner_read);
        RZGame game = MakeGame(509, 150);
        EXPECT_EQ(db.ReplaceGame(2, &game), 12);
        // Closed before the files are compared, so that a write still held back would show up in
        // them.
        db.CloseFiles();
    }
    std::filesystem::permissions(dir.Path("db.rzg"), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadAll(dir.Path("db.rzh")), headers);
    EXPECT_EQ(ReadAll(dir.Path("db.rzg")), moves);
    // The test calls ReplaceGame directly and not the fixture's Replace, so the expected games are
    // still the original six.
    ExpectGamesAfterReopen();
}

} // namespace
