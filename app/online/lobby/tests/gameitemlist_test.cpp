// The room's game list: the server's game list message read entry by entry (a damaged entry is
// dropped and ends the reading), the look-ups by id and player, the cell texts of the game list
// columns and their orders.
#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbyroommodel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Writes games into a list message, reads them back through GameItemList and checks what survives
// damage, then tests look-ups, cell texts and sorting on lists filled directly. Game() derives
// ids, ratings and start time from the id, so an expected value can be worked out from it: game 4
// has the ratings 1504 and 1404. ListMessage writes the count and then each game with the game's
// own Write, the layout ReadFromMessage expects. Reading returns the number of games listed, or -1
// for a message of another sub-type, and WasDamaged tells whether it ended early.
ClientGameItem Game(std::int32_t id, const char* white, const char* black) {
    ClientGameItem game(id);
    game.name = SString(white);
    game.secondName = SString(black);
    game.whiteId = 100 + id;
    game.blackId = 200 + id;
    game.whiteRating = static_cast<std::uint16_t>(1500 + id);
    game.blackRating = static_cast<std::uint16_t>(1400 + id);
    game.gameWord = ClientGameItem::kPlayedGame;
    game.startTime = static_cast<std::uint32_t>(1000 + id);
    return game;
}

// A game list message of the games, the last one cut after so many bytes of its own when cut
// is 0 or more.
UserDataMessage ListMessage(const std::vector<ClientGameItem>& games, int cut = -1) {
    UserDataMessage message(GameItemList::kListSubType);
    DataBuffer& payload = message.GetStream();
    // The full count is written even if the last game is cut below, so the reader is promised more
    // than the payload holds.
    payload.WriteInt(static_cast<std::int32_t>(games.size()));
    for (std::size_t k = 0; k < games.size(); ++k) {
        if (k + 1 == games.size() && cut >= 0) {
            // The last game goes through a buffer of its own, so that exactly its first cut bytes
            // can be copied into the payload.
            DataBuffer last;
            games[k].Write(last);
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(cut));
            // Writing leaves the position at the end; without the rewind the read would not start
            // at the entry's first byte.
            last.Rewind();
            last.Read(bytes.data(), cut);
            payload.Write(bytes.data(), cut);
        } else {
            games[k].Write(payload);
        }
    }
    return message;
}

// The ids run from 1 to 5 in list order, so the game at index k has the id k + 1.
std::vector<ClientGameItem> FiveGames() {
    return {Game(1, "Ada", "Bert"), Game(2, "Cleo", "Dirk"), Game(3, "Emil", "Frieda"),
            Game(4, "Gerd", "Hanna"), Game(5, "Ines", "Jan")};
}

TEST(GameItemListReading, AllEntriesOfTheMessageAreListedInOrder) {
    UserDataMessage message = ListMessage(FiveGames());
    GameItemList list;
    EXPECT_EQ(list.ReadFromMessage(message), 5);
    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_EQ(list.items[3].name, SString("Gerd"));
    EXPECT_EQ(list.items[3].secondName, SString("Hanna"));
    // Index 3 holds game 4, whose black rating is 1400 + 4.
    EXPECT_EQ(list.items[3].blackRating, 1404);
    EXPECT_FALSE(list.WasDamaged());
}

TEST(GameItemListReading, OneDamagedEntryOfFiveLeavesFourAndTheCountRead) {
    // The fifth game is cut after 30 bytes while the count still says 5.
    UserDataMessage message = ListMessage(FiveGames(), 30);
    GameItemList list;
    EXPECT_EQ(list.ReadFromMessage(message), 4);
    EXPECT_EQ(list.items.size(), 4u);
    EXPECT_TRUE(list.WasDamaged());
    // The broken entry must not stay in the list half filled.
    for (const ClientGameItem& game : list.items)
        EXPECT_NE(game.gameId, 5);
}

TEST(GameItemListReading, AnEntryWithAnOverlongNameEndsTheReadingWithoutAnEntryOfIt) {
    std::vector<ClientGameItem> games = FiveGames();
    // A second name of 51 characters makes the third entry unreadable. Games 4 and 5 are written
    // whole behind it, yet they are not listed, because reading stops at the first damaged entry;
    // only games 1 and 2 remain.
    games[2].secondName = SString(std::string(51, 'x').c_str());
    UserDataMessage message = ListMessage(games);
    GameItemList list;
    EXPECT_EQ(list.ReadFromMessage(message), 2);
    EXPECT_EQ(list.items.size(), 2u);
    EXPECT_TRUE(list.WasDamaged());
}

TEST(GameItemListReading, ACountBeyondThePayloadReadsWhatIsThereAndReportsTheCut) {
    UserDataMessage message(GameItemList::kListSubType);
    DataBuffer& payload = message.GetStream();
    // The count is merely an upper bound for the reader: 5000 are announced and one game follows,
    // so one is listed and the early end is reported as damage.
    payload.WriteInt(5000);
    Game(7, "Ada", "Bert").Write(payload);
    GameItemList list;
    EXPECT_EQ(list.ReadFromMessage(message), 1);
    EXPECT_TRUE(list.WasDamaged());
}

TEST(GameItemListReading, AnotherSubTypeLeavesTheListUnchanged) {
    UserDataMessage message = ListMessage(FiveGames());
    // The payload stays a valid list of five, so the sub-type alone is the reason for the refusal.
    // The -1 keeps this apart from a list message without games.
    message.subType = 17;
    GameItemList list;
    list.items.push_back(Game(9, "Kai", "Lea"));
    EXPECT_EQ(list.ReadFromMessage(message), -1);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].gameId, 9);
}

TEST(GameItemListWriting, AHiddenViewerCountIsWrittenAsZero) {
    ClientGameItem game = Game(3, "Ada", "Bert");
    game.viewerCount = 12;
    // With this flag set, Write puts 0 in place of the 12 viewers, so whoever reads the entry
    // cannot learn the number.
    game.gameFlags = GameItemList::kHiddenViewers;
    DataBuffer buffer;
    game.Write(buffer);
    buffer.Rewind();
    ClientGameItem read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.viewerCount, 0);
}

TEST(GameItemListLookUp, EmptyListIds) {
    const GameItemList list;
    // The empty list gives the values a search for the smallest and the largest id starts from.
    // INT_MAX as the lowest id therefore means "no games", and a caller has to expect it.
    EXPECT_EQ(list.GetLowestId(), INT_MAX);
    EXPECT_EQ(list.GetHighestId(), 0);
}

TEST(GameItemListLookUp, IdsPlayersAndPairings) {
    GameItemList list;
    // The ids are out of order, so the lowest and the highest cannot be taken from the ends of the
    // list.
    list.items = {Game(30, "Ada", "Bert"), Game(10, "Ada", "Bert"), Game(20, "Cleo", "Dirk")};
    list.items[0].whiteId = list.items[1].whiteId = 1;
    list.items[0].blackId = list.items[1].blackId = 2;
    list.items[0].startTime = 500;
    list.items[1].startTime = 900;
    list.items[0].roundNumber = 3;
    list.items[1].roundNumber = 4;
    EXPECT_EQ(list.GetLowestId(), 10);
    EXPECT_EQ(list.GetHighestId(), 30);
    EXPECT_EQ(list.FindById(20)->name, SString("Cleo"));
    EXPECT_EQ(list.FindById(99), nullptr);
    // Player 2 is black in games 30 and 10; game 10 started later, at 900 against 500.
    EXPECT_EQ(list.FindByPlayer(2)->gameId, 10);
    EXPECT_EQ(list.FindByPlayers(1, 2, 0, 0)->gameId, 10);
    // Asking for round 3 leaves only game 30, although it started earlier.
    EXPECT_EQ(list.FindByPlayers(1, 2, 3, 0)->gameId, 30);
    // The colours count: the first id has to be white's and the second black's, so the swapped
    // pair finds nothing.
    EXPECT_EQ(list.FindByPlayers(2, 1, 0, 0), nullptr);
    EXPECT_TRUE(list.RemoveGame(30));
    // The first call already removed the game, so the second reports that there was none.
    EXPECT_FALSE(list.RemoveGame(30));
}

TEST(GameItemListLookUp, RefreshFromLobbyCopiesTheLobbysEntry) {
    GameItemList lobby;
    lobby.items = {Game(1, "Ada", "Bert"), Game(2, "Cleo", "Dirk")};
    lobby.items[1].viewerCount = 8;
    GameItemList shown;
    shown.items = {Game(2, "Cleo", "Dirk"), Game(3, "Emil", "Frieda")};
    // The result is the game's index in the shown list, 0, not its index in the lobby's list,
    // which is 1.
    EXPECT_EQ(shown.RefreshFromLobby(lobby, 2), 0);
    EXPECT_EQ(shown.items[0].viewerCount, 8);
    // The game has to be in both lists: 3 is missing from the lobby's and 1 from the shown one,
    // and each gives -1.
    EXPECT_EQ(shown.RefreshFromLobby(lobby, 3), -1);
    EXPECT_EQ(shown.RefreshFromLobby(lobby, 1), -1);
}

struct CellCase {
    const char* name;
    int column;
    std::uint16_t gameWord;
    std::int32_t gameFlags;
    // For a user-rated game this name also carries the ratings in brackets at its end, as in "Bert
    // [4,18]".
    const char* secondName;
    // Matters to the two result cases only, 0 and 2; the others pass -1.
    std::int32_t result;
    const char* expected;
};

void PrintTo(const CellCase& value, std::ostream* out) {
    *out << value.name;
}

class GameItemListCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(GameItemListCells, ShowTheGame) {
    const CellCase& cell = GetParam();
    ClientGameItem game = Game(4, "Ada", "Bert");
    game.gameWord = cell.gameWord;
    game.gameFlags = cell.gameFlags;
    game.secondName = SString(cell.secondName);
    game.result = cell.result;
    game.roundNumber = 3;
    game.subNumber = 2;
    // The opening's index is stored plus one and above the low seven bits: 243 * 128 = 31104. Read
    // back, 31104 / 128 - 1 = 242, which is shown as C42: the third letter for the third hundred,
    // then 42.
    game.ecoWord = static_cast<std::uint16_t>((242 + 1) * 128);
    game.viewerCount = 7;
    GameItemList list;
    list.items.push_back(game);
    EXPECT_EQ(std::string(list.GetCellText(0, cell.column).GetStr()), cell.expected);
}

// In "[4,18]" the first number is how many ratings were given and the second their sum: 18 / 4 =
// 4.5 shows as five stars, and the 4 as "Rated 4 times". Without the bracket there are no stars.
// Result 0 reads "0-1" and 2 reads "1-0". Column 12 is the first one past the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameItemListCells,
    ::testing::Values(
        CellCase{"UserRatedStars", 1, GameItemList::kUserRated, 0, "Bert [4,18]", -1, "*****"},
        CellCase{"UserRatedTimes", 3, GameItemList::kUserRated, 0, "Bert [4,18]", -1,
                 "Rated 4 times"},
        CellCase{"UserRatedWithoutBracket", 1, GameItemList::kUserRated, 0, "Bert", -1, ""},
        CellCase{"WhiteRating", 1, 1, 0, "Bert", -1, "1504"},
        CellCase{"BlackWon", 4, 1, 0, "Bert", 0, "0-1"},
        CellCase{"WhiteWon", 4, 1, 0, "Bert", 2, "1-0"},
        CellCase{"Viewers", 5, 1, 0, "Bert", -1, "7"},
        CellCase{"ClockShown", 7, 1, ClientGameItem::kClockShown, "Bert", -1, "5m + 0s"},
        CellCase{"NoClockOfAnOpenGame", 7, ClientGameItem::kOpenGame, 0, "Bert", -1, ""},
        CellCase{"RoundAndSubNumber", 10, 1, 0, "Bert", -1, "3.2"},
        CellCase{"Eco", 11, 1, 0, "Bert", -1, "C42"},
        CellCase{"OutsideTheColumns", 12, 1, 0, "Bert", -1, "??"}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// A row outside the list shows "??" in every column: before the first and after the last.
TEST(GameItemListCells, ARowOutsideTheListShowsQuestionMarks) {
    GameItemList list;
    list.items = {Game(2, "Cleo", "Dirk"), Game(3, "Emil", "Frieda")};
    // With two games the valid rows are 0 and 1, so these are the nearest rows outside on both
    // sides.
    for (const int row : {-1, 2})
        EXPECT_EQ(std::string(list.GetCellText(row, 0).GetStr()), "??") << row;
    EXPECT_EQ(std::string(list.GetCellText(1, 0).GetStr()), "Emil") << "the last row";
}

TEST(GameItemListCells, AHugeRatedSumShowsAtMostAHundredStars) {
    // One rating with a sum too large for 32 bits would ask for that many stars; the text stops at
    // 100.
    ClientGameItem game = Game(1, "Ada", "Bert [1,99999999999]");
    game.gameWord = GameItemList::kUserRated;
    EXPECT_EQ(std::string(game.GetStarsText().GetStr()), std::string(100, '*'));
    // The quotient of -9 and -3 would be a positive 3, yet negative numbers give no stars at all.
    game.secondName = SString("Bert [-3,-9]");
    EXPECT_EQ(game.GetStarsText().Len(), 0u);
}

TEST(GameItemListCells, TheStartShowsTheWeekdayOnlyOnAnotherDay) {
    // The text is in local time, so the zone is fixed to make the result independent of the
    // machine. It is set for the whole process and stays in force after this test.
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take over the changed TZ variable.
    tzset();
    ClientGameItem game = Game(1, "Ada", "Bert");
    // Wednesday 2026-12-16 14:05 in Berlin.
    game.startTime = 1797426300u;
    // The argument is the current time. An hour after the start it is still the same day in
    // Berlin, so the time alone is enough.
    EXPECT_EQ(std::string(game.GetStartText(1797426300 + 3600).GetStr()), "14:05");
    // Two days later it is Friday; the weekday added is that of the start, not of the current day.
    EXPECT_EQ(std::string(game.GetStartText(1797426300 + 2 * 86400).GetStr()), "14:05 (Wed.)");
}

TEST(GameItemListCells, DescribeNamesBothPlayersAndTheEvent) {
    ClientGameItem game = Game(1, "Ada", "Bert");
    game.eventText = SString("Cup");
    // Adds the bit to the word, keeping the game's type; it is what puts "<!>" at the end of the
    // text.
    game.gameWord |= ClientGameItem::kFeatured;
    EXPECT_EQ(std::string(game.Describe().GetStr()), "Ada-Bert, t='Cup' <!>");
}

TEST(GameItemListSorting, EachColumnOrdersAndReversedColumnsStartReversed) {
    GameItemList list;
    // Both name columns mix capitals and small letters: in byte order "Bob" would come before
    // "ada" and "Mia" before "bert", so the checks below hold only if case is ignored.
    list.items = {Game(1, "ada", "Xaver"), Game(2, "Cleo", "bert"), Game(3, "Bob", "Mia")};
    list.items[0].viewerCount = 5;
    list.items[1].viewerCount = 9;
    list.items[2].viewerCount = 1;
    ASSERT_TRUE(list.Sort(0, false));
    EXPECT_EQ(list.items[0].gameId, 1);
    EXPECT_EQ(list.items[1].gameId, 3);
    ASSERT_TRUE(list.Sort(2, false));
    EXPECT_EQ(list.items[0].gameId, 2);
    // Puts the most viewers first, 9, 5, 1, so the games come as 2, 1, 3.
    list.SortByViewers();
    EXPECT_EQ(list.items[0].gameId, 2);
    EXPECT_EQ(list.items[2].gameId, 3);
    EXPECT_FALSE(list.Sort(12, false));
    // One entry for each column, read by index in the loop, so a new column needs its entry here
    // as well. Columns 0, 2 and 4 start in their plain order; column 5 starts reversed, which
    // shows the most viewers first.
    const std::vector<bool> reversed = {false, true, false, true, false, true,
                                        true,  true, true,  true, true,  true};
    for (int column = 0; column < GameItemList::kColumns; ++column)
        EXPECT_EQ(GameItemList::IsReversedAtStart(column), reversed[static_cast<size_t>(column)])
            << "column " << column;
}

} // namespace
