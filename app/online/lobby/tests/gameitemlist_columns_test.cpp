// The room's game list, column by column: each column's order with its tie-break, both ways
// round, the column table at both of its ends, the pairings' round and sub-number, the latest
// game of a player on either side, and the call record's limit.
#include "app/online/lobby/lobbyroommodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how GameItemList orders and finds games, and how CallRecord forgets old calls, on small
// lists built in memory. Game() gives two games of the same white name equal values in what the
// tests order by, so a test changes just the fields it is about. The order cases each edit such a
// pair, which one shared test body puts through Less and then through Sort in both directions. The
// look-up tests set ids, rounds and start times by hand and compare the found game's id through
// IdOf.
ClientGameItem Game(std::int32_t id, const char* white) {
    ClientGameItem game(id);
    game.name = SString(white);
    game.secondName = SString("Zora");
    game.whiteId = 100 + id;
    game.blackId = 200 + id;
    game.whiteRating = 1500;
    game.blackRating = 1400;
    game.gameWord = ClientGameItem::kPlayedGame;
    game.startTime = 1000;
    return game;
}

// The id of a game found, 0 for none.
std::int32_t IdOf(const ClientGameItem* game) {
    // A look-up that finds nothing returns null. As the games here are numbered from 1, 0 stands
    // for that without clashing with an id, and a failed check prints two ids instead of reading
    // through a null pointer.
    return game ? game->gameId : 0;
}

// Two games that differ in what the column orders by, or tie there and differ in its
// tie-break: the first sorts before the second, never the other way round.
struct OrderCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    int column;
    // Receives the two games as Game() built them, ids 1 and 2. A plain function pointer is enough
    // because the lambdas below capture nothing.
    void (*setUp)(ClientGameItem& first, ClientGameItem& second);
};

// GoogleTest finds this by argument-dependent lookup and names the case in its output. Without it
// the struct would be printed as raw bytes, pointer values included.
void PrintTo(const OrderCase& value, std::ostream* out) {
    *out << value.name;
}

class GameListOrder : public ::testing::TestWithParam<OrderCase> {};

// Runs once for each OrderCase, first on the comparison alone and then on a list sorted by it, so
// a failure tells whether Less or Sort is at fault.
TEST_P(GameListOrder, TheFirstSortsBeforeTheSecondAndNotTheOtherWayRound) {
    // The same white name on both leaves the pair equal in name, ratings and start until setUp
    // changes something.
    ClientGameItem first = Game(1, "Bea");
    ClientGameItem second = Game(2, "Bea");
    GetParam().setUp(first, second);
    const int column = GetParam().column;
    // The three checks together are what a sort needs of its comparison: if the first is before
    // the second, the second is not before the first, and no game is before itself. A comparison
    // using "less or equal" would fail the last one.
    EXPECT_TRUE(GameItemList::Less(column, first, second));
    EXPECT_FALSE(GameItemList::Less(column, second, first));
    EXPECT_FALSE(GameItemList::Less(column, first, first)) << "a game is not before itself";

    GameItemList list;
    // The list starts in the wrong order, so a Sort that moved nothing would fail the next check.
    list.items = {second, first};
    ASSERT_TRUE(list.Sort(column, false));
    EXPECT_EQ(list.items[0].gameId, 1);
    // Sorting again the other way round starts from game 1 in front, so here too the games have to
    // change places.
    ASSERT_TRUE(list.Sort(column, true));
    EXPECT_EQ(list.items[0].gameId, 2);
}

INSTANTIATE_TEST_SUITE_P(Columns, GameListOrder,
                         ::testing::Values(OrderCase{"ResultFirst", 4,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         // The lower result number comes first: 0 before 1.
                                                         a.result = 0;
                                                         b.result = 1;
                                                     }},
                                           OrderCase{"EqualResultsByClock", 4,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         // Equal results pass the decision on to the clock,
                                                         // where 3 comes before 5.
                                                         a.result = b.result = 2;
                                                         a.clock = ClockParams(3, 0, 0);
                                                         b.clock = ClockParams(5, 0, 0);
                                                     }},
                                           OrderCase{"ViewersFirst", 5,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         a.viewerCount = 3;
                                                         b.viewerCount = 4;
                                                     }},
                                           OrderCase{"EqualViewersByWhitesRating", 5,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         // With 7 viewers each, white's rating decides, the
                                                         // lower first: 1499 against the 1500 that Game()
                                                         // gives.
                                                         a.viewerCount = b.viewerCount = 7;
                                                         a.whiteRating = 1499;
                                                     }},
                                           OrderCase{"EventInAnyCase", 6,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         // In byte order the capital D (68) comes before the
                                                         // small c (99), which would put the second game
                                                         // first. The expected order holds only when case is
                                                         // ignored.
                                                         a.eventText = SString("cup");
                                                         b.eventText = SString("DUEL");
                                                     }},
                                           OrderCase{"EqualEventsByName", 6,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         // These texts tie only when case is ignored; byte by
                                                         // byte "CUP" would come before "Cup" and the second
                                                         // game would win. The names then decide, again
                                                         // regardless of case: "adam" before "Bert".
                                                         a.eventText = SString("Cup");
                                                         b.eventText = SString("CUP");
                                                         a.name = SString("adam");
                                                         b.name = SString("Bert");
                                                     }},
                                           OrderCase{"ShorterClockFirst", 7,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         a.clock = ClockParams(5, 0, 0);
                                                         b.clock = ClockParams(5, 2, 0);
                                                         // Works against the clock on purpose: by name "Zeno"
                                                         // comes after the other game's "Bea", so the case
                                                         // passes only if the clock is compared before the
                                                         // name.
                                                         a.name = SString("Zeno");
                                                     }},
                                           OrderCase{"EqualClocksByName", 7,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         // Neither clock is touched, so they tie. "adam" is
                                                         // before "Bert" only without regard to case, since B
                                                         // (66) is below a (97) in byte order.
                                                         a.name = SString("adam");
                                                         b.name = SString("Bert");
                                                     }},
                                           OrderCase{"EarlierStartFirst", 8,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         a.startTime =
                                                             1781913600; // 2026-06-20 00:00 UTC
                                                         // One hour later than the first game's start; the
                                                         // earlier start comes first.
                                                         b.startTime = 1781913600 + 3600;
                                                     }},
                                           OrderCase{"TypeBitsOnly", 9,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         // The order comes from the type, a played game
                                                         // before an open one, although the first game's word
                                                         // carries the further bit 0x0800.
                                                         a.gameWord =
                                                             ClientGameItem::kPlayedGame | 0x0800;
                                                         b.gameWord = ClientGameItem::kOpenGame;
                                                     }},
                                           OrderCase{"LaterRoundFirst", 10,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         // Here Less itself puts the higher number first:
                                                         // round 4 before round 3, with no reversed sort
                                                         // involved.
                                                         a.roundNumber = 4;
                                                         b.roundNumber = 3;
                                                         // A higher sub-number also goes first, so 9 against
                                                         // 0 or any lower value would favour this game if
                                                         // sub-numbers were looked at before rounds.
                                                         b.subNumber = 9;
                                                     }},
                                           OrderCase{"EqualRoundsByLaterSubNumber", 10,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         a.roundNumber = b.roundNumber = 2;
                                                         // In the same round the higher sub-number comes
                                                         // first, 2 before 1.
                                                         a.subNumber = 2;
                                                         b.subNumber = 1;
                                                     }},
                                           OrderCase{"HigherOpeningCodeFirst", 11,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         // The higher word comes first. The two differ only
                                                         // in their low seven bits (513 and 512 both give 4
                                                         // when divided by 128), so the whole word is
                                                         // compared.
                                                         a.ecoWord = 0x0201;
                                                         b.ecoWord = 0x0200;
                                                         // The tie-break by rating puts the lower one first,
                                                         // so 1600 against 1500 would favour the other game;
                                                         // the opening code must decide before it.
                                                         a.whiteRating = 1600;
                                                     }},
                                           OrderCase{"EqualOpeningCodesByWhitesRating", 11,
                                                     [](ClientGameItem& a, ClientGameItem& b) {
                                                         a.ecoWord = b.ecoWord = 0x0304;
                                                         // With equal words the lower rating of white comes
                                                         // first, 1499 before 1500.
                                                         a.whiteRating = 1499;
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Valid columns run from 0 to kColumns - 1. The test steps one past each end, where the title and
// width functions answer with fallbacks instead of reading outside the table.
TEST(GameListColumns, TheTableAtBothEnds) {
    EXPECT_EQ(GameItemList::GetColumnTitle(-1), SString("??"));
    EXPECT_EQ(GameItemList::GetColumnTitle(GameItemList::kColumns), SString("??"));
    EXPECT_EQ(GameItemList::GetColumnTitle(GameItemList::kColumns - 1), SString("ECO"));
    EXPECT_EQ(GameItemList::GetColumnWidth(-1), 95);
    // Column 0 has the same width as the fallback, 95, so it alone would not prove that the table
    // is read; the 55 of column 1 does.
    EXPECT_EQ(GameItemList::GetColumnWidth(0), 95);
    EXPECT_EQ(GameItemList::GetColumnWidth(1), 55);
    EXPECT_EQ(GameItemList::GetColumnWidth(GameItemList::kColumns - 1), 60);
    EXPECT_EQ(GameItemList::GetColumnWidth(GameItemList::kColumns), 95);
    GameItemList list;
    // By name these two are out of order, so a sort that took place by mistake on column 0 would
    // show as game 1 in front.
    list.items = {Game(2, "Cleo"), Game(1, "Ada")};
    EXPECT_FALSE(list.Sort(-1, false));
    EXPECT_EQ(list.items[0].gameId, 2) << "a column outside the list leaves the order";
    EXPECT_TRUE(list.Sort(GameItemList::kColumns - 1, false));
    EXPECT_FALSE(list.Sort(GameItemList::kColumns, false));
    // Outside the columns no game is before another, in either direction. This holds whatever
    // order the sort of the last column left.
    EXPECT_FALSE(GameItemList::Less(GameItemList::kColumns, list.items[0], list.items[1]));
    EXPECT_FALSE(GameItemList::Less(GameItemList::kColumns, list.items[1], list.items[0]));
}

// The pairing's games: a sub-number given must match a game's own, as a round does.
TEST(GameListLookUp, ASubNumberPicksItsGameOfThePairing) {
    GameItemList list;
    list.items = {Game(1, "Ada"), Game(2, "Ada"), Game(3, "Ada")};
    // The three games share players and round, which leaves the sub-number and the start time to
    // tell them apart.
    for (ClientGameItem& game : list.items) {
        game.whiteId = 7;
        game.blackId = 8;
        game.roundNumber = 1;
    }
    list.items[0].subNumber = 1;
    list.items[1].subNumber = 2;
    // Game 2 starts earliest (900, against 1000 and 1100), so finding it below shows that a given
    // sub-number outweighs the start time.
    list.items[1].startTime = 900;
    list.items[2].subNumber = 3;
    list.items[2].startTime = 1100;
    EXPECT_EQ(IdOf(list.FindByPlayers(7, 8, 1, 2)), 2);
    EXPECT_EQ(IdOf(list.FindByPlayers(7, 8, 1, 1)), 1);
    // A 0 for round or sub-number means that any will do. Both are 0 here, so the latest start
    // wins: game 3 at 1100.
    EXPECT_EQ(IdOf(list.FindByPlayers(7, 8, 0, 0)), 3) << "the latest of all";
    EXPECT_EQ(IdOf(list.FindByPlayers(7, 8, 0, 2)), 2);
    // Each number given has to match: sub-number 2 exists, but not in round 2, so the result is
    // null and IdOf turns it into 0.
    EXPECT_EQ(IdOf(list.FindByPlayers(7, 8, 2, 2)), 0);
    // Now games 1 and 3 both start at 1100. The one earlier in the list is kept, so a later game
    // replaces the best so far only if its start is strictly greater.
    list.items[0].startTime = 1100;
    EXPECT_EQ(IdOf(list.FindByPlayers(7, 8, 0, 0)), 1) << "the first on equal starts";
}

// A player's latest game, as white or as black; the first on equal starts.
TEST(GameListLookUp, APlayersLatestGameOnEitherSide) {
    GameItemList list;
    list.items = {Game(1, "Ada"), Game(2, "Ada"), Game(3, "Ada")};
    // Player 5 is white in games 1 and 3 and black in game 2. Game 1 keeps the start 1000, while
    // the other two tie at 2000.
    list.items[0].whiteId = 5;
    list.items[1].blackId = 5;
    list.items[1].startTime = 2000;
    list.items[2].whiteId = 5;
    list.items[2].startTime = 2000;
    // The two look-ups differ: FindByPlayer takes the latest start, game 2 being the first of the
    // tie, while FindOfPlayer returns the first game in list order, game 1, though it started
    // earlier.
    EXPECT_EQ(IdOf(list.FindByPlayer(5)), 2);
    EXPECT_EQ(IdOf(list.FindOfPlayer(5)), 1);
    EXPECT_EQ(IdOf(list.FindOfPlayer(list.items[2].blackId)), 3);
    // The ids from Game() are 101 to 103 for white and 201 to 203 for black, so 99 plays in no
    // game.
    EXPECT_EQ(IdOf(list.FindOfPlayer(99)), 0);
}

// The record keeps its latest calls: at the limit all of them, one past it the newer half.
TEST(CallRecordLimit, AtTheLimitAllCallsOnePastItTheNewerHalf) {
    CallRecord record;
    // Each call is noted under its own number, so the checks below can tell by the number how old
    // a kept call is.
    for (std::size_t k = 0; k < CallRecord::kKept; ++k)
        record.Note(std::to_string(k));
    EXPECT_EQ(record.calls.size(), CallRecord::kKept);
    EXPECT_TRUE(record.Has("0"));
    record.Note("newest");
    // The call past the limit drops the older half and is then kept itself. With a limit of 10,
    // for example, the calls 0 to 4 would go, 5 to 9 would stay, and with the new one six would be
    // left.
    EXPECT_EQ(record.calls.size(), CallRecord::kKept / 2 + 1);
    // The two sides of the cut: the last call dropped and the oldest one kept.
    EXPECT_FALSE(record.Has(std::to_string(CallRecord::kKept / 2 - 1)));
    EXPECT_TRUE(record.Has(std::to_string(CallRecord::kKept / 2)));
    EXPECT_TRUE(record.Has("newest"));
}

} // namespace
