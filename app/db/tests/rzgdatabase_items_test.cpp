// The games of a library item, tournament lists, finding a game by its header and rewriting a
// player in games.
#include "app/db/database/rzgdatabase.h"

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
