// The games of a library item, tournament lists, finding a game by its header and rewriting a
// player in games.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/rzannotator.h"
#include "app/chess/rzsource.h"
#include "app/chess/rzteam.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/tests/rzgdatabase_itemtests.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/rztextitem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

using itemtest::AppendFixtureGames;
using itemtest::GameFixture;
using itemtest::PlayerIndex;

namespace {

std::vector<int> Entries(const SortedLONGArr* list) {
    std::vector<int> values;
    for (int i = 0; list && i < list->GetCount(); ++i)
        values.push_back(*list->At(i));
    return values;
}

const std::vector<GameFixture> kItemGames = {
    {"Anna, A", "Bert, B", "Open", 2000, 1}, // 1
    {"Carl, C", "Dora, D", "Cup", 2001, 1},  // 2
    {"Bert, B", "Anna, A", "Open", 2000, 2}, // 3
    {"Carl, C", "Bert, B", "Cup", 2001, 2},  // 4
    {"Anna, A", "Dora, D", "Open", 2000, 3}, // 5
};

// Appends a plain text in the tournament of the header.
void AppendText(RzgDatabase& db, const char* title, const GameFixture& tournamentOf) {
    RZTextItem text;
    text.SetTitle(SString(title), 0);
    text.SetText(SString("body"), 0);
    text.header.tournament = RZTournament(SString(tournamentOf.event), tournamentOf.year);
    ASSERT_EQ(db.AppendPlainText(&text), 0);
}

} // namespace

TEST(RzgDatabaseItems, ScanListsTheGamesOfEachKindOfItem) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("items.rzh"), true, false);
    AppendFixtureGames(db, kItemGames);
    db.libraries->DeleteIndexCache(db.GetMainFilePath().GetFull());
    std::unique_ptr<SortedLONGArr> anna(db.GetItemGames(1, PlayerIndex(db, "Anna, A")));
    EXPECT_EQ(Entries(anna.get()), (std::vector<int>{1, 3, 5}));
    std::unique_ptr<SortedLONGArr> bert(db.GetItemGames(1, PlayerIndex(db, "Bert, B")));
    EXPECT_EQ(Entries(bert.get()), (std::vector<int>{1, 3, 4}));
    std::unique_ptr<SortedLONGArr> cup(db.FindTournamentNeighbours(2, false));
    EXPECT_EQ(Entries(cup.get()), (std::vector<int>{2, 4}));
    EXPECT_EQ(db.GetItemGames(1, -1), nullptr);
}

TEST(RzgDatabaseItems, TournamentListWithoutTextsDropsThemAll) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("texts.rzh"), true, false);
    AppendFixtureGames(db, {kItemGames[0]});
    AppendText(db, "Report", kItemGames[0]);
    AppendText(db, "Photos", kItemGames[0]);
    AppendText(db, "Only", kItemGames[1]);
    const int open = db.GetTournamentIndex(1);
    std::unique_ptr<SortedLONGArr> all(db.GetTournamentGames(open, false));
    EXPECT_EQ(Entries(all.get()), (std::vector<int>{1, 2, 3}));
    std::unique_ptr<SortedLONGArr> games(db.GetTournamentGames(open, true));
    EXPECT_EQ(Entries(games.get()), (std::vector<int>{1}));
    EXPECT_EQ(db.GetTournamentGames(db.GetTournamentIndex(4), true), nullptr);
}

TEST(RzgDatabaseItems, FindByHeaderQuickAndByLists) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("find.rzh"), true, false);
    AppendFixtureGames(db, kItemGames);
    RZGame wanted = itemtest::MakeFixtureGame(kItemGames[2]);
    EXPECT_EQ(db.FindByHeader(&wanted.header, 1, true, 1), 3);
    // A tournament the library does not hold: the quick scan is skipped, the players' lists
    // still find the game.
    wanted.header.tournament = RZTournament(SString("Nowhere"), 1980);
    EXPECT_EQ(db.FindByHeader(&wanted.header, 1, true, 1), 0);
    EXPECT_EQ(db.FindByHeader(&wanted.header, 1, false, 1), 3);
}

TEST(RzgDatabaseItems, ReplacePlayerRewritesEachListedGameOnce) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("merge.rzh"), true, false);
    AppendFixtureGames(db, kItemGames);
    const std::int32_t anna = PlayerIndex(db, "Anna, A");
    const std::int32_t dora = PlayerIndex(db, "Dora, D");
    SortedLONGArr games;
    games.Append(1);
    games.Append(1);
    games.Append(3);
    EXPECT_EQ(db.ReplacePlayerInGames(anna, dora, 0, -1, &games), 0);
    EXPECT_EQ(db.GetWhitePlayerIndex(1), dora);
    EXPECT_EQ(db.GetBlackPlayerIndex(3), dora);
    EXPECT_EQ(db.GetWhitePlayerIndex(5), anna);
}

TEST(RzgDatabaseItems, CachedListThatDisagreesWithTheHeadersDropsTheCache) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("stale.rzh"), true, false);
    AppendFixtureGames(db, kItemGames);
    db.BuildLibraryCache(false);
    ASSERT_NE(db.libraries->GetIndexCache(), nullptr);
    const std::int32_t anna = PlayerIndex(db, "Anna, A");
    // Game 5 now names Carl as white behind the cache's back.
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(5, &header), 0);
    header.SetWhitePlayerIndex(PlayerIndex(db, "Carl, C"));
    ASSERT_EQ(db.WriteHeaderRecordOnly(5, &header), 0);
    std::unique_ptr<SortedLONGArr> games(db.GetItemGames(1, anna));
    EXPECT_EQ(db.libraries->GetIndexCache(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("stale.cit")));
    EXPECT_EQ(Entries(games.get()), (std::vector<int>{1, 3}));
}

// Without the cache the headers are read: the games of a source, an annotator and a team are
// those whose header names it, and only those.
TEST(RzgDatabaseItems, ScanListsTheGamesOfASourceAnAnnotatorAndATeam) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("named.rzh"), true, false);
    for (int i = 0; i < 4; ++i) {
        RZGame game = itemtest::MakeFixtureGame(kItemGames[std::size_t(i)], unsigned(i + 1));
        game.header.source.SetName(i % 2 == 0 ? "Magazine" : "Book");
        game.header.annotator = RZAnnotator(SString(i == 1 ? "Ann" : "Ben"));
        game.header.blackTeam = RZTeam(SString(i == 3 ? "Reds" : "Blues"));
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    db.libraries->DeleteIndexCache(db.GetMainFilePath().GetFull());
    GameHeader first, second, fourth;
    ASSERT_EQ(db.ReadHeader(1, &first), 0);
    ASSERT_EQ(db.ReadHeader(2, &second), 0);
    ASSERT_EQ(db.ReadHeader(4, &fourth), 0);
    const struct {
        int kind;
        std::int32_t index;
        std::vector<int> games;
    } cases[] = {
        {4, first.GetSourceIndex(), {1, 3}},   {4, second.GetSourceIndex(), {2, 4}},
        {8, second.GetAnnotatorIndex(), {2}},  {8, fourth.GetAnnotatorIndex(), {1, 3, 4}},
        {16, fourth.GetBlackTeamIndex(), {4}}, {16, second.GetBlackTeamIndex(), {1, 2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " item " << c.index);
        ASSERT_GE(c.index, 0);
        std::unique_ptr<SortedLONGArr> games(db.GetItemGames(c.kind, c.index));
        EXPECT_EQ(Entries(games.get()), c.games);
    }
}

// The most similar header wins: two games alike but for one field, the sub-round, Black's
// rating, the result or the year of the date, and a header like either finds that one; a header
// like none of the games finds none.
TEST(RzgDatabaseItems, FindByHeaderTakesTheMostSimilarGameAndNoneWithoutLikeness) {
    const struct {
        const char* field;
        void (*change)(GameHeader&);
    } cases[] = {
        {"sub-round", [](GameHeader& h) { h.SetRoundAndSubRound(1, 2); }},
        {"Black's rating", [](GameHeader& h) { h.SetBlackElo(2300); }},
        {"result", [](GameHeader& h) { h.SetResult(2); }},
        {"year", [](GameHeader& h) { h.SetDate(2001 << 9); }},
    };
    const GameFixture base{"Anna, A", "Bert, B", "Open", 2000, 1, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ScratchDir dir;
        RzgDatabase db(dir.SPath("similar.rzh"), true, false);
        RZGame first = itemtest::MakeFixtureGame(base, 1);
        RZGame second = itemtest::MakeFixtureGame(base, 1);
        c.change(second.header);
        RZGame wantedFirst = first, wantedSecond = second;
        ASSERT_EQ(db.AppendGame(&first), 0);
        ASSERT_EQ(db.AppendGame(&second), 0);
        EXPECT_EQ(db.FindByHeader(&wantedFirst.header, 0, false, 0), 1);
        EXPECT_EQ(db.FindByHeader(&wantedSecond.header, 0, false, 0), 2);
        RZGame stranger =
            itemtest::MakeFixtureGame({"Xavier, X", "Yves, Y", "Nowhere", 1980, 9, 7}, 3);
        EXPECT_EQ(db.FindByHeader(&stranger.header, 0, false, 1), 0);
    }
}

// The quick scan alone (no list search) finds every game by its own header, also the games
// whose players or tournament are their library's first entry (number 0).
TEST(RzgDatabaseItems, TheQuickScanFindsEveryGameByItsOwnHeader) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("quick.rzh"), true, false);
    AppendFixtureGames(db, kItemGames);
    ASSERT_EQ(PlayerIndex(db, "Anna, A"), 0);
    for (int n = 1; n <= int(kItemGames.size()); ++n) {
        RZGame wanted = itemtest::MakeFixtureGame(kItemGames[std::size_t(n - 1)]);
        EXPECT_EQ(db.FindByHeader(&wanted.header, 1, true, 1), n);
    }
}

// Cached lists that agree with the headers are answered and keep the cache, for players,
// tournaments and teams alike; a list of any of them that disagrees drops it.
TEST(RzgDatabaseItems, EachKindOfCachedListIsCheckedAgainstTheHeaders) {
    enum Change { Agree, Disagree };
    for (const int kind : {1, 2, 16}) {
        for (const Change change : {Agree, Disagree}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << (change ? " disagreeing" : ""));
            ScratchDir dir;
            RzgDatabase db(dir.SPath("lists.rzh"), true, false);
            for (std::size_t i = 0; i < kItemGames.size(); ++i) {
                RZGame game = itemtest::MakeFixtureGame(kItemGames[i], unsigned(i + 1));
                game.header.whiteTeam = RZTeam(SString(i % 2 == 0 ? "Reds" : "Blues"));
                ASSERT_EQ(db.AppendGame(&game), 0);
            }
            db.BuildLibraryCache(false);
            ASSERT_NE(db.libraries->GetIndexCache(), nullptr);
            // Game 1 is Anna's, in the Open, for the Reds; game 5 too.
            GameHeader header;
            ASSERT_EQ(db.ReadHeader(5, &header), 0);
            const std::int32_t item = kind == 1   ? header.GetWhitePlayerIndex()
                                      : kind == 2 ? header.GetTournamentIndex()
                                                  : header.GetWhiteTeamIndex();
            std::vector<int> expected{1, 3, 5};
            if (change == Disagree) {
                // Game 5 names another item behind the cache's back.
                GameHeader other;
                ASSERT_EQ(db.ReadHeader(2, &other), 0);
                if (kind == 1)
                    header.SetWhitePlayerIndex(other.GetWhitePlayerIndex());
                else if (kind == 2)
                    header.SetTournamentIndex(other.GetTournamentIndex());
                else
                    header.SetWhiteTeamIndex(other.GetWhiteTeamIndex());
                ASSERT_EQ(db.UpdateHeader(5, &header), 0);
                expected = {1, 3};
            }
            std::unique_ptr<SortedLONGArr> games(db.GetItemGames(kind, item));
            EXPECT_EQ(Entries(games.get()), expected);
            EXPECT_EQ(db.libraries->GetIndexCache() != nullptr, change == Agree);
        }
    }
}

// A listed game that does not name the old player is passed over: the rewrite of the others
// still answers success.
TEST(RzgDatabaseItems, ReplacePlayerPassesOverListedGamesWithoutThePlayer) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("other.rzh"), true, false);
    AppendFixtureGames(db, kItemGames);
    const std::int32_t anna = PlayerIndex(db, "Anna, A");
    const std::int32_t dora = PlayerIndex(db, "Dora, D");
    SortedLONGArr games;
    games.Append(2); // Carl against Dora
    games.Append(5);
    EXPECT_EQ(db.ReplacePlayerInGames(anna, dora, -1, -2, &games), 0);
    EXPECT_EQ(db.GetWhitePlayerIndex(5), dora);
    EXPECT_EQ(db.GetWhitePlayerIndex(2), PlayerIndex(db, "Carl, C"));
}

// A header whose players and tournament the libraries lack is compared with every game, up
// to the last one.
TEST(RzgDatabaseItems, FindByHeaderWithUnknownNamesComparesEveryGame) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("unknown.rzh"), true, false);
    AppendFixtureGames(db, kItemGames);
    // Only game 5 was played in round 3.
    RZGame wanted = itemtest::MakeFixtureGame({"Xavier, X", "Yves, Y", "Nowhere", 1980, 3, 0});
    EXPECT_EQ(db.FindByHeader(&wanted.header, 0, false, 1), 5);
}
