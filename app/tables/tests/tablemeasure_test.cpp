// Measuring cross tables on a device of fixed metrics (7 pixels a normal character, 8 a bold
// one, lines 2 pixels higher than the font): the layout every kind shares, the name columns
// of simultaneous exhibitions and team matches, and the measured size kept until reset.
#include "app/core/texts/messagecatalog.h"
#include "app/tables/tabledevice.h"
#include "app/tables/tablelayout.h"
#include "app/tables/tablemeasure.h"
#include "app/tables/tablestyle.h"
#include "app/tables/teamtournament.h"
#include "app/tables/tests/tablefixtures.h"
#include "app/tables/tourmanager.h"
#include "app/tables/tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using tabletest::Game;

class FixedMeasure : public TableMeasure {
public:
    explicit FixedMeasure(int boldPitch = 8) : boldPitch_(boldPitch) {}
    int TextWidth(const SString& text, const TableFont& font) const override {
        return static_cast<int>(text.Len()) * (font.weight > 400 ? boldPitch_ : 7);
    }
    int LineHeight(const TableFont& font) const override { return font.height + 2; }

private:
    int boldPitch_;
};

struct Measured {
    std::unique_ptr<CTourManager> manager = std::make_unique<CTourManager>();
    std::unique_ptr<Tournament> table;
};

Measured MeasuredTable(const std::vector<Game>& games,
                       const std::vector<std::pair<std::string, int>>& ratings = {},
                       int type = TournamentNone, bool teams = false,
                       const TableStyle& style = TableStyle(12)) {
    Measured built;
    RZTournament event(SString("Club Cup"), SString("Town"), 1977u << 9);
    event.Type = static_cast<std::uint16_t>(type);
    built.manager->SetTournament(event);
    tabletest::Fill(*built.manager, games, ratings, teams);
    built.table = built.manager->CreateTable(style);
    return built;
}

// The id of the player the tables write as the text; -1 for none.
int PlayerIdOf(const CTourManager& manager, const std::string& text) {
    for (int id = 0; id < manager.GetPlayerCount(); ++id)
        if (manager.GetPlayerText(id).GetStr() == text)
            return id;
    return -1;
}

std::vector<std::string> NumberedPlayers(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("Player" + std::to_string(i) + ", P");
    return names;
}

// The shared words at font size 12: digits 7 wide, unit (14 x 75 / 100), margins of one normal
// line, names with the room of a 16-pixel flag, the widest score text.
TEST(TableMeasureTest, TheSharedLayoutFollowsTheFontsAndTheStandings) {
    struct Case {
        const char* name;
        int players;
        bool rated;
        int rankWidth;
        int nameWidth;
        const char* widestScore;
        int ratingWidth;
    };
    const Case cases[] = {
        {"FourUnrated", 4, false, 7, 9 * 8 + 16 + 4, "1.5 / 3", 0},
        {"TwelveOneRated", 12, true, 14, 10 * 8 + 16 + 4, "5.5 / 11", 4 * 7 + 2 * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> names = NumberedPlayers(c.players);
        std::vector<std::pair<std::string, int>> ratings;
        if (c.rated)
            ratings.push_back({names.front(), 2400});
        Measured built = MeasuredTable(tabletest::RoundRobin(names, 1), ratings);
        TableLayout layout;
        const FixedMeasure device;
        EXPECT_EQ(built.table->MeasureLayout(layout, &device), built.manager->LongestName());
        EXPECT_EQ(layout.digitWidth, 7);
        EXPECT_EQ(layout.unit, 10);
        EXPECT_EQ(layout.rankWidth, c.rankWidth);
        EXPECT_EQ(layout.nameWidth, c.nameWidth);
        EXPECT_EQ(layout.scoreWidth, 7 * static_cast<int>(std::string(c.widestScore).size()));
        EXPECT_EQ(layout.scoreNumberWidth, 7);
        EXPECT_EQ(layout.scoreNumberLength, 1);
        EXPECT_EQ(layout.top, 14);
        EXPECT_EQ(layout.left, 14);
        EXPECT_EQ(layout.rowHeight, 18);
        EXPECT_EQ(layout.headerY, 3 * 14 + 14 + 12);
        EXPECT_EQ(layout.ratingWidth, c.ratingWidth);

        // Without a device only the name length is measured.
        TableLayout textOnly;
        built.table->MeasureLayout(textOnly);
        EXPECT_EQ(textOnly.nameLength, layout.nameLength);
        EXPECT_EQ(textOnly.nameWidth, 0);
    }
}

// The rank column holds one digit up to 9 players, two up to 99, three from 100.
TEST(TableMeasureTest, TheRankColumnWidensAtTenAndAtAHundredPlayers) {
    for (const auto& [players, digits] : {std::pair{9, 1}, {10, 2}, {99, 2}, {100, 3}}) {
        const std::vector<std::string> names = NumberedPlayers(players);
        // One round of pairs; an odd field's last player meets the one before.
        std::vector<Game> games;
        for (int p = 0; p + 1 < players; p += 2)
            games.push_back({names[p], names[p + 1], 1});
        if (players % 2 != 0)
            games.push_back({names[players - 2], names[players - 1], 1});
        Measured built = MeasuredTable(games);
        ASSERT_EQ(built.manager->GetPlayerCount(), players);
        TableLayout layout;
        const FixedMeasure device;
        built.table->MeasureLayout(layout, &device);
        EXPECT_EQ(layout.rankWidth, digits * 7) << players;
    }
}

// The flag beside a name grows in steps with the bold font's height; without flags it is 0.
TEST(TableMeasureTest, TheFlagSizeStepsWithTheBoldFontsHeight) {
    const std::vector<Game> games = {{"Amber, A", "Birch, B", 2}};
    const std::pair<int, int> steps[] = {{5, 0},   {6, 8},   {11, 8},  {12, 16},
                                         {23, 16}, {24, 24}, {31, 24}, {32, 32},
                                         {47, 32}, {48, 48}, {71, 48}, {72, 64}};
    for (const auto& [height, size] : steps) {
        Measured built = MeasuredTable(games, {}, TournamentNone, false, TableStyle(height));
        EXPECT_EQ(built.table->FlagSize(), size) << height;
    }
    TableStyle noFlags(30);
    noFlags.showFlags = false;
    EXPECT_EQ(MeasuredTable(games, {}, TournamentNone, false, noFlags).table->FlagSize(), 0);
}

// A cell holds the points on its edges; a knockout bracket doubles from the second round.
TEST(TableMeasureTest, CellsHoldTheirEdgesAndBracketsDoubleFromTheSecondRound) {
    const struct {
        int px;
        int py;
        bool inside;
    } points[] = {{10, 20, true},  {40, 38, true},  {9, 20, false},
                  {41, 20, false}, {10, 19, false}, {10, 39, false}};
    for (const auto& p : points)
        EXPECT_EQ(Tournament::PointInCell(10, 20, 30, 18, p.px, p.py), p.inside)
            << p.px << "," << p.py;
    for (const auto& [rounds, size] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 16}})
        EXPECT_EQ(Tournament::BracketSize(rounds), size) << rounds;
}

// A simultaneous exhibition measures the master's name and the widest guest's name apart (the
// widest guest plays last); a team match each team's widest name. Without a device the widths
// are 0.
TEST(TableMeasureTest, SimulAndTeamMatchMeasureTheirOwnNameColumns) {
    Measured simul = MeasuredTable({{"Master, M", "Guest, G", 2},
                                    {"Guest, G", "Master, M", 1},
                                    {"Master, M", "Longer Guest, G", 0},
                                    {"Longer Guest, G", "Master, M", 1}});
    ASSERT_EQ(simul.table->GetKindFlags(), KindSimul);
    // The first team has White on every board, so that the boards link the teams.
    Measured match = MeasuredTable({{"A1, Alpha", "Bravo Long, Beta", 2},
                                    {"A2, Alpha", "Bravo2, Beta", 1},
                                    {"A3, Alpha", "Bravo3, Beta", 1},
                                    {"A4, Alpha", "Bravo4, Beta", 0}},
                                   {}, TournamentTeam);
    ASSERT_EQ(match.table->GetKindFlags(), KindTeamMatch);
    const int flagRoom = 16 + Tournament::kFlagGap;
    struct Case {
        const char* name;
        Measured* built;
        const char* player;
        int width;
    };
    const Case cases[] = {
        {"SimulMaster", &simul, "Master,M", 8 * 8 + flagRoom},
        {"SimulGuest", &simul, "Guest,G", 14 * 8 + flagRoom},
        {"FirstTeam", &match, "A3,Alpha", 8 * 8 + flagRoom},
        {"SecondTeam", &match, "Bravo2,Beta", 15 * 8 + flagRoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = PlayerIdOf(*c.built->manager, c.player);
        ASSERT_GE(id, 0);
        TableLayout layout;
        c.built->table->MeasureLayout(layout);
        EXPECT_EQ(c.built->table->NameColumnWidth(id, layout), 0);
        const FixedMeasure device;
        c.built->table->MeasureLayout(layout, &device);
        EXPECT_EQ(c.built->table->NameColumnWidth(id, layout), c.width);
    }
}

// The size is measured once and kept until reset (the pane resets it after a font change).
TEST(TableMeasureTest, TheMeasuredSizeIsKeptUntilReset) {
    Measured built = MeasuredTable(tabletest::RoundRobin(NumberedPlayers(4), 1));
    const FixedMeasure narrow(8);
    const FixedMeasure wide(16);
    const std::pair<int, int> first = built.table->MeasureSize(narrow);
    EXPECT_GT(first.first, 0);
    EXPECT_GT(first.second, 0);
    EXPECT_EQ(built.table->MeasureSize(wide), first);
    built.table->ResetCachedSize();
    const std::pair<int, int> again = built.table->MeasureSize(wide);
    EXPECT_GT(again.first, first.first);
    EXPECT_EQ(again.second, first.second);
}

} // namespace

namespace {

// Records what a table paints: every text with its place and colour, and every line.
class RecordingDevice : public TableDevice {
public:
    struct Text {
        int x;
        int y;
        std::string text;
        int colour;
        bool italic;
        bool operator==(const Text&) const = default;
    };
    int TextWidth(const SString& text, const TableFont& font) const override {
        return measure_.TextWidth(text, font);
    }
    int LineHeight(const TableFont& font) const override { return measure_.LineHeight(font); }
    void DrawText(int x, int y, const SString& text, const TableFont& font) override {
        texts.push_back({x, y, text.GetStr(), font.colorName, font.italic});
    }
    void DrawLine(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }
    void DrawFlag(int, int, int, int) override {}
    TableRect VisibleRect() const override { return visible; }
    // The first text drawn that reads so; null when none does.
    const Text* Find(const std::string& text) const {
        for (const Text& drawn : texts)
            if (drawn.text == text)
                return &drawn;
        return nullptr;
    }

    std::vector<Text> texts;
    std::vector<std::vector<int>> lines;
    TableRect visible = kWholeTable;

private:
    FixedMeasure measure_;
};

// Two teams over four boards in two rounds, the team names the players' additions, the first
// team rated; in round 2 the first team's players on boards 2 and 4 win with Black.
Measured FourBoardMatch() {
    Measured built = MeasuredTable({{"A1, Alpha", "B1, Beta", 2},
                                    {"A2, Alpha", "B2, Beta", 1},
                                    {"B3, Beta", "A3, Alpha", 1},
                                    {"A4, Alpha", "B4, Beta", 0},
                                    {"B1, Beta", "A1, Alpha", 1, 2},
                                    {"B2, Beta", "A2, Alpha", 0, 2},
                                    {"A3, Alpha", "B3, Beta", 2, 2},
                                    {"B4, Beta", "A4, Alpha", 0, 2}},
                                   {{"A1, Alpha", 2400}, {"A2, Alpha", 2350}}, TournamentTeam);
    for (int id = 0; id < built.manager->GetPlayerCount(); ++id)
        built.manager->SetPlayerAddition(
            id, built.manager->GetPlayerText(id).GetStr()[0] == 'A' ? "Alpha" : "Beta");
    built.table = built.manager->CreateTable(TableStyle(12));
    return built;
}

} // namespace

// A team match paints itself in its own layout: one line per board below the header, the first
// team's player first in the first team's colour, its rating in brackets, the other team's
// player in its colour (its unrated team takes no rating room), the results from the first
// team's side one after the other, then the closing line with both teams and the score.
TEST(TeamMatchPaintingTest, BoardLinesInTheTeamsColoursThenTheMatchScore) {
    Measured match = FourBoardMatch();
    ASSERT_EQ(match.table->GetKindFlags(), KindTeamMatch);
    RecordingDevice device;
    const auto [width, height] = match.table->DrawTable(device, false);
    // Margins 14, header at 68, rows 18 high, unit 10, flags 16 with a gap of 4.
    const int names = 14 + 16 + Tournament::kFlagGap;
    const int firstWidth = 8 * 8 + 20;  // "A1,Alpha" in bold with the flag's room
    const int secondWidth = 7 * 8 + 20; // "B1,Beta"
    const int ratingWidth = 4 * 7 + 2 * 10;
    struct Board {
        const char* first;
        const char* second;
        std::vector<std::string> results;
    };
    const Board boards[] = {{"A1,Alpha", "B1,Beta", {"1-0", "*\xBD-\xBD"}},
                            {"A2,Alpha", "B2,Beta", {"\xBD-\xBD", "*1-0"}},
                            {"A3,Alpha", "B3,Beta", {"*\xBD-\xBD", "1-0"}},
                            {"A4,Alpha", "B4,Beta", {"0-1", "*1-0"}}};
    std::set<int> rows;
    for (const Board& board : boards) {
        SCOPED_TRACE(board.first);
        const RecordingDevice::Text* first = device.Find(board.first);
        const RecordingDevice::Text* second = device.Find(board.second);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->x, names);
        EXPECT_EQ(first->colour, 2);
        EXPECT_EQ(second->colour, 4);
        EXPECT_EQ(second->y, first->y);
        EXPECT_EQ((first->y - 68) % 18, 0);
        rows.insert(first->y);
        // Name, unit, the first team's rating room, the dash and a unit.
        EXPECT_EQ(second->x, 14 + firstWidth + 10 + ratingWidth + 10 + names - 14);
        int x = 14 + firstWidth + 10 + ratingWidth + 10 + secondWidth + 10;
        for (const std::string& result : board.results) {
            const auto drawn =
                std::find_if(device.texts.begin(), device.texts.end(), [&](const auto& text) {
                    return text.text == result && text.y == first->y;
                });
            ASSERT_NE(drawn, device.texts.end()) << result;
            EXPECT_EQ(drawn->x, x) << result;
            x += 4 * 10;
        }
    }
    EXPECT_EQ(rows, (std::set<int>{68 + 18, 68 + 36, 68 + 54, 68 + 72}));
    ASSERT_NE(device.Find("(2400)"), nullptr);
    EXPECT_EQ(device.Find("(2400)")->x, 14 + firstWidth + 10);
    // The closing line: Alpha scores 1 + ½, ½ + 1, ½ + 1 and 0 + 1.
    const RecordingDevice::Text* score = device.Find("5.5 - 2.5");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->y, 68 + 5 * 18 + 10);
    ASSERT_NE(device.Find("Alpha"), nullptr);
    EXPECT_EQ(device.Find("Alpha")->colour, 2);
    EXPECT_EQ(device.Find("Beta")->colour, 4);
    ASSERT_EQ(device.lines.size(), 1u);
    EXPECT_EQ(device.lines[0][1], score->y - 10);
    EXPECT_EQ(height, 68 + 7 * 18 + 14 + 10);
    // The measured size is the painted one.
    EXPECT_EQ(match.table->MeasureSize(FixedMeasure()), std::make_pair(width, height));
}

// Without team names the closing line gives way to the number of games, and a double click's
// point finds the game of the result under it, nothing between the results.
TEST(TeamMatchPaintingTest, AResultFindsItsGameAndUnnamedTeamsShowTheGameCount) {
    Measured match = FourBoardMatch();
    RecordingDevice device;
    match.table->DrawTable(device, false);
    // A point inside a result of board 4's line.
    const int row = device.Find("A4,Alpha")->y;
    const auto resultAt = [&](const std::string& text) {
        const auto drawn =
            std::find_if(device.texts.begin(), device.texts.end(),
                         [&](const auto& t) { return t.text == text && t.y == row; });
        return std::make_pair(drawn->x + 2, drawn->y + 5);
    };
    const auto [x, y] = resultAt("*1-0");
    EXPECT_EQ(match.table->HitTestCell(device, x, y), 8);
    const auto [dx, dy] = resultAt("0-1");
    EXPECT_EQ(match.table->HitTestCell(device, dx, dy), 4);
    EXPECT_EQ(match.table->HitTestCell(device, dx - 12, dy), -1);
    EXPECT_EQ(match.table->HitTestCell(device, 0, 0), -1);

    Measured unnamed = MeasuredTable({{"A1, Alpha", "B1, Beta", 2}, {"A2, Alpha", "B2, Beta", 1}},
                                     {}, TournamentTeam);
    ASSERT_EQ(unnamed.table->GetKindFlags(), KindTeamMatch);
    RecordingDevice plain;
    unnamed.table->DrawTable(plain, false);
    const std::string count = std::string(" (") + GetPlainMessageText(421).GetStr() + " 2)";
    ASSERT_NE(plain.Find(count), nullptr);
    EXPECT_EQ(plain.Find(count)->y, 68 + 3 * 18 + 10);
    EXPECT_TRUE(plain.lines.empty());
}

// A simultaneous exhibition paints one line per guest in the standings' order: the master,
// the dash, the guest and the result after the guests' column, then the number of games two
// lines below the last guest's row (one row for each standing, the master's too). A double
// click's point on a guest's result finds that guest's game even when the standings order the
// guests unlike the games: the guest who won stands first, though the master's win was played
// first.
TEST(SimulPaintingTest, GuestLinesInStandingsOrderAndTheirResultsFindTheirGames) {
    Measured simul = MeasuredTable({{"Master, M", "Loser, L", 2},
                                    {"Master, M", "Winner, W", 0},
                                    {"Master, M", "Drawer, D", 1}});
    ASSERT_EQ(simul.table->GetKindFlags(), KindSimul);
    // The standings by score, as the table pane asks the manager for them.
    simul.manager->SortPlayers(0, simul.manager->GetPlayerCount() - 1, false);
    RecordingDevice device;
    const auto [width, height] = simul.table->DrawTable(device, false);
    const RecordingDevice::Text* winner = device.Find("Winner,W");
    const RecordingDevice::Text* loser = device.Find("Loser,L");
    ASSERT_NE(winner, nullptr);
    ASSERT_NE(loser, nullptr);
    // Rows from the header on (68), 18 high, the winner first.
    EXPECT_EQ(winner->y, 68);
    EXPECT_EQ(loser->y, 68 + 2 * 18);
    // Master (8 bold characters and a flag's room), a unit, the dash, a unit, the guest.
    EXPECT_EQ(winner->x, 14 + 8 * 8 + 20 + 10 + 10 + 16 + Tournament::kFlagGap);
    const std::string count = std::string(" (") + GetPlainMessageText(421).GetStr() + " 3)";
    ASSERT_NE(device.Find(count), nullptr);
    EXPECT_EQ(device.Find(count)->y, 68 + 5 * 18);
    EXPECT_EQ(height, 68 + 6 * 18);
    EXPECT_EQ(simul.table->MeasureSize(FixedMeasure()), std::make_pair(width, height));

    const auto resultOf = [&](const RecordingDevice::Text* row) {
        const auto drawn =
            std::find_if(device.texts.begin(), device.texts.end(),
                         [&](const auto& text) { return text.y == row->y && text.x > row->x; });
        return std::make_pair(drawn->x + 2, drawn->y + 5);
    };
    const auto [wx, wy] = resultOf(winner);
    EXPECT_EQ(simul.table->GamesAt(device, wx, wy), std::vector<std::int32_t>{2});
    EXPECT_EQ(simul.table->HitTestCell(device, wx, wy), 2);
    const auto [lx, ly] = resultOf(loser);
    EXPECT_EQ(simul.table->HitTestCell(device, lx, ly), 1);
    EXPECT_EQ(simul.table->HitTestCell(device, winner->x, winner->y + 5), -1);
}

// A guest's result stands in the highlight colour when his one game is marked; with two games
// a guest the result sums both and no game of them is highlighted, whichever is marked.
TEST(SimulPaintingTest, OnlyTheResultOfAMarkedSingleGameIsHighlighted) {
    struct Case {
        const char* name;
        std::vector<Game> games;
        const char* highlighted;
    };
    const Case cases[] = {
        {"OneGameAGuest",
         {{"Master, M", "First, F", 2},
          {"Second, S", "Master, M", 0, 1, true},
          {"Master, M", "Third, T", 1}},
         "Second,S"},
        {"TwoGamesTheFirstMarked",
         {{"Master, M", "First, F", 2, 1, true},
          {"Second, S", "Master, M", 0},
          {"First, F", "Master, M", 1, 2},
          {"Master, M", "Second, S", 2, 2}},
         nullptr},
        {"TwoGamesTheSecondMarked",
         {{"Master, M", "First, F", 2},
          {"Second, S", "Master, M", 0},
          {"First, F", "Master, M", 1, 2, true},
          {"Master, M", "Second, S", 2, 2}},
         nullptr},
    };
    const TableStyle style(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Measured simul = MeasuredTable(c.games);
        ASSERT_EQ(simul.table->GetKindFlags(), KindSimul);
        RecordingDevice device;
        simul.table->DrawTable(device, false);
        for (const char* guest : {"First,F", "Second,S", "Third,T"}) {
            const RecordingDevice::Text* row = device.Find(guest);
            if (row == nullptr)
                continue;
            // The guest's result is the last text of his row.
            const RecordingDevice::Text* result = nullptr;
            for (const RecordingDevice::Text& text : device.texts)
                if (text.y == row->y && text.x > row->x)
                    result = &text;
            ASSERT_NE(result, nullptr) << guest;
            const bool marked = c.highlighted != nullptr && std::string(guest) == c.highlighted;
            EXPECT_EQ(result->colour,
                      marked ? style.highlightFont.colorName : style.normalFont.colorName)
                << guest << " " << result->text;
        }
    }
}

// A Scheveningen of two players against three paints the column players' labels right of the
// last result column (three cells of a unit per slot and two between them), whatever the
// number of rows; every result slot finds its own game, a free slot (a game still running)
// none.
TEST(ScheveningenPaintingTest, LabelsStandRightOfTheResultColumnsAndSlotsFindTheirGames) {
    std::vector<Game> games;
    for (const char* row : {"Row1, R", "Row2, R"})
        for (const char* column : {"Col1, C", "Col2, C", "Col3, C"})
            games.push_back({column, row, 2});
    games.back().result = 3;
    Measured table = MeasuredTable(games, {}, TournamentScheveningen);
    ASSERT_EQ(table.table->GetKindFlags(), KindScheveningen);
    RecordingDevice device;
    table.table->DrawTable(device, false);
    TableLayout layout;
    table.table->MeasureLayout(layout, &device);
    // One cycle: cells of three units; the first below the three labels and two rows more.
    EXPECT_EQ(layout.cellWidth, 3 * 10);
    EXPECT_EQ(layout.firstRowY, 68 + 5 * 18);
    EXPECT_EQ(layout.rightEdge, layout.firstCellX + 3 * layout.cellWidth);
    for (const char* column : {"Col1,C", "Col2,C", "Col3,C"}) {
        ASSERT_NE(device.Find(column), nullptr) << column;
        EXPECT_EQ(device.Find(column)->x, layout.rightEdge + 10 + 16 + Tournament::kFlagGap);
    }
    // The rows are the first game's Black's side; each slot holds its own game.
    std::set<std::int32_t> found;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            found.insert(table.table->HitTestCell(device,
                                                  layout.firstCellX + column * layout.cellWidth + 2,
                                                  layout.firstRowY + row * layout.rowHeight + 5));
    EXPECT_EQ(found, (std::set<std::int32_t>{1, 2, 3, 4, 5, -1}));
    EXPECT_EQ(table.table->HitTestCell(device, layout.firstCellX - 20, layout.firstRowY + 5), -1);
    // The gap after a cell's one slot finds nothing, though the next cell holds a game, nor
    // does a point right of the last column, though the next row's first cell holds one.
    for (int column = 0; column < 2; ++column)
        EXPECT_EQ(table.table->HitTestCell(device,
                                           layout.firstCellX + column * layout.cellWidth + 10 + 2,
                                           layout.firstRowY + 5),
                  -1)
            << column;
    EXPECT_EQ(table.table->HitTestCell(device, layout.rightEdge + 2, layout.firstRowY + 5), -1);
}

namespace {

// The texts drawn on the line at y, left to right.
std::vector<RecordingDevice::Text> TextsOnLine(const RecordingDevice& device, int y) {
    std::vector<RecordingDevice::Text> line;
    for (const RecordingDevice::Text& text : device.texts)
        if (text.y == y)
            line.push_back(text);
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    return line;
}

// The point just inside the first text drawn that reads so at y (any line when y < 0).
std::pair<int, int> PointOn(const RecordingDevice& device, const std::string& text, int y = -1) {
    for (const RecordingDevice::Text& drawn : device.texts)
        if (drawn.text == text && (y < 0 || drawn.y == y))
            return {drawn.x + 2, drawn.y + 5};
    ADD_FAILURE() << "not drawn: " << text;
    return {-1, -1};
}

} // namespace

// With a rated row player and a rated column player, the rows number from 1 and show the
// rating before six units of room, the column labels their rating before the score; the grid
// has a line above every row and below the last, left of every column and right of the last;
// the match score stands below the last row.
TEST(ScheveningenPaintingTest, RatingsNumbersGridAndTheMatchScore) {
    std::vector<Game> games;
    for (const char* row : {"Row1, R", "Row2, R"})
        for (const char* column : {"Col1, C", "Col2, C", "Col3, C"})
            games.push_back({column, row, 2});
    Measured unrated = MeasuredTable(games, {}, TournamentScheveningen);
    Measured rated =
        MeasuredTable(games, {{"Row2, R", 2150}, {"Col3, C", 1990}}, TournamentScheveningen);
    ASSERT_EQ(rated.table->GetKindFlags(), KindScheveningen);
    RecordingDevice device;
    rated.table->DrawTable(device, false);
    TableLayout layout;
    rated.table->MeasureLayout(layout, &device);
    TableLayout plain;
    unrated.table->MeasureLayout(plain, &device);
    EXPECT_EQ(layout.firstCellX, plain.firstCellX + 6 * 10);

    const int R = layout.rowHeight;
    const int T = layout.firstRowY;
    // The rows: Col players won every game, so the rows are the Row players in their order.
    for (int i = 0; i < 2; ++i) {
        const std::vector<RecordingDevice::Text> line = TextsOnLine(device, T + i * R);
        ASSERT_GE(line.size(), 3u) << i;
        EXPECT_EQ(line[0].text, std::to_string(i + 1));
        EXPECT_EQ(line[0].x, 14);
    }
    const RecordingDevice::Text* rowRating = device.Find("2150");
    ASSERT_NE(rowRating, nullptr);
    EXPECT_EQ(rowRating->x, plain.firstCellX);
    EXPECT_EQ(rowRating->y, device.Find("Row2,R")->y);
    const RecordingDevice::Text* columnRating = device.Find("1990");
    ASSERT_NE(columnRating, nullptr);
    EXPECT_EQ(columnRating->y, device.Find("Col3,C")->y);
    const std::vector<RecordingDevice::Text> label = TextsOnLine(device, columnRating->y);
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(label.back().x, layout.rightEdge + layout.nameWidth + 8 * 10);
    EXPECT_EQ(label.back().x, columnRating->x + 6 * 10);
    // Without a rated column player the score stands two units after the name column.
    RecordingDevice plainDevice;
    unrated.table->DrawTable(plainDevice, false);
    ASSERT_NE(plainDevice.Find("Col3,C"), nullptr);
    const std::vector<RecordingDevice::Text> plainLabel =
        TextsOnLine(plainDevice, plainDevice.Find("Col3,C")->y);
    EXPECT_EQ(plainLabel.back().x, plain.rightEdge + plain.nameWidth + 2 * 10);

    int across = 0;
    int down = 0;
    for (const std::vector<int>& line : device.lines) {
        if (line[1] == line[3] && line[0] == layout.firstCellX - 10)
            EXPECT_EQ(line[1], T + across++ * R - 2);
        if (line[0] == line[2] && line[1] == T - 2)
            EXPECT_EQ(line[0], layout.firstCellX + down++ * layout.cellWidth - 10);
    }
    EXPECT_EQ(across, 3);
    EXPECT_EQ(down, 4);
    const RecordingDevice::Text* score = nullptr;
    for (const RecordingDevice::Text& drawn : device.texts)
        if (drawn.text.find("0.0 - 6.0") != std::string::npos)
            score = &drawn;
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->y, T + R + 3 * R / 2);
}

// An all-play-all of four rated players paints, per row, the rank, the name, the rating and its
// change, then one mark per game in each opponent's cell, stars in the own cell and the
// score; the column numbers stand over the cells and the grid frames them (players + 1 lines
// across, columns + 1 down). A mark's point finds its game, the own cell none.
TEST(RoundRobinPaintingTest, RowsOfMarksInTheGridAndEveryMarkFindsItsGame) {
    const std::vector<std::string> players = {"Amber, A", "Birch, B", "Cedar, C", "Dune, D"};
    // In the first cycle the higher named player wins, in the second every game is drawn.
    std::vector<Game> games = tabletest::RoundRobin(players, 2);
    for (std::size_t g = 0; g < 6; ++g)
        games[g].result = 2;
    Measured table = MeasuredTable(games, {{"Amber, A", 2400}, {"Birch, B", 2300}});
    ASSERT_EQ(table.table->GetKindFlags(), KindAllPlayAll);
    RecordingDevice device;
    const auto [width, height] = table.table->DrawTable(device, false);
    TableLayout layout;
    table.table->MeasureLayout(layout, &device);
    // Unit 10: the cell inset 2 units, a cell the inset and a unit per cycle; the first row one
    // row below the column numbers.
    EXPECT_EQ(layout.cellPadding, 20);
    EXPECT_EQ(layout.cellWidth, 20 + 2 * 10);
    EXPECT_EQ(layout.firstRowY, 68 + 18);
    const int x0 = 14 + layout.rankWidth + layout.nameWidth + 20 + layout.ratingWidth + 30 + 20;
    // Amber first with 4.5 points: rank, name after a unit, then her cells.
    const std::vector<RecordingDevice::Text> first = TextsOnLine(device, layout.firstRowY);
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0].text, "1");
    EXPECT_EQ(first[1].text, "Amber,A");
    EXPECT_EQ(first[1].x, 14 + layout.rankWidth + 10 + 16 + Tournament::kFlagGap);
    EXPECT_EQ(first[2].text, "2400");
    // The rated players' change stands right-aligned after the rating; the unrated show none.
    const auto onLineEndingAt = [](const std::vector<RecordingDevice::Text>& line, int right) {
        for (const RecordingDevice::Text& text : line)
            if (text.x + 7 * static_cast<int>(text.text.size()) == right)
                return text.text;
        return std::string();
    };
    const int deltaRight = first[2].x + layout.ratingWidth + 20;
    for (int row = 0; row < 4; ++row) {
        const TourStanding& standing = table.manager->GetStandings()[static_cast<std::size_t>(row)];
        const std::string name = table.manager->GetPlayerText(standing.playerId).GetStr();
        const bool rated = name == "Amber,A" || name == "Birch,B";
        char expected[16] = "";
        if (rated)
            std::snprintf(expected, sizeof expected, standing.ratingDelta < 1 ? "%d" : "+%d",
                          standing.ratingDelta);
        EXPECT_EQ(onLineEndingAt(TextsOnLine(device, layout.firstRowY + row * 18), deltaRight),
                  expected)
            << name;
    }
    // The score: the whole points right-aligned, then the half and the games.
    EXPECT_NE(std::find_if(first.begin(), first.end(),
                           [](const auto& text) { return text.text == ".5 / 6"; }),
              first.end());
    // Own cell: a star per cycle a unit apart; Birch's cell: 1 then ½, 12 pixels apart.
    struct Mark {
        int x;
        const char* text;
    };
    for (const Mark& mark : {Mark{x0, "*"}, Mark{x0 + 10, "*"}, Mark{x0 + 40, "1"},
                             Mark{x0 + 40 + 12, "\xBD"}, Mark{x0 + 80, "1"}}) {
        const auto drawn = std::find_if(first.begin(), first.end(),
                                        [&](const auto& text) { return text.x == mark.x; });
        ASSERT_NE(drawn, first.end()) << mark.x;
        EXPECT_EQ(drawn->text, mark.text) << mark.x;
    }
    // Column numbers centred over the cells.
    const std::vector<RecordingDevice::Text> numbers = TextsOnLine(device, 68);
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers[1].x, x0 - 10 + (40 - 10) / 2 + 40);
    EXPECT_EQ(device.lines.size(), 5u + 5u);
    // The marks find their games: Amber-Birch's first cycle is game 1, its second game 7.
    const int top = layout.firstRowY + 5;
    EXPECT_EQ(table.table->HitTestCell(device, x0 + 40 + 2, top), 1);
    EXPECT_EQ(table.table->HitTestCell(device, x0 + 40 + 12 + 2, top), 7);
    EXPECT_EQ(table.table->HitTestCell(device, x0 + 2, top), -1);
    EXPECT_EQ(table.table->HitTestCell(device, 20, top), -1);
    EXPECT_EQ(table.table->MeasureSize(FixedMeasure()), std::make_pair(width, height));
}

// A game still running in a larger table takes no slot, so the next game between the pair
// takes the first: its mark opens that game, not the running one stored before it.
TEST(RoundRobinPaintingTest, AMarkOpensItsOwnGameWhenARunningGameStandsBeforeIt) {
    Measured table = MeasuredTable({{"Amber, A", "Birch, B", 3},
                                    {"Amber, A", "Cedar, C", 1},
                                    {"Birch, B", "Cedar, C", 1},
                                    {"Birch, B", "Amber, A", 2},
                                    {"Cedar, C", "Amber, A", 1},
                                    {"Cedar, C", "Birch, B", 1}});
    ASSERT_EQ(table.table->GetKindFlags(), KindAllPlayAll);
    RecordingDevice device;
    const auto [width, height] = table.table->DrawTable(device, false);
    // Every point of the table: the running game is never found, every other game is.
    std::set<std::int32_t> found;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            found.insert(table.table->HitTestCell(device, x, y));
    EXPECT_EQ(found, (std::set<std::int32_t>{-1, 2, 3, 4, 5, 6}));
}

// A two-player match of many games summarises the cell (won/lost/drawn and the percentage)
// and draws no grid; with the tolerance forcing the all-play-all reading every mark stands in
// a grid of its own.
TEST(RoundRobinPaintingTest, ALongMatchSummarisesItsCellUnlessForced) {
    std::vector<Game> games;
    for (int i = 0; i < 24; ++i)
        games.push_back({"Anand, V", "Bacrot, E", i < 12 ? 2 : i < 17 ? 0 : 1});
    Measured summary = MeasuredTable(games);
    RecordingDevice device;
    summary.table->DrawTable(device, false);
    ASSERT_NE(device.Find("+12/-5/=7"), nullptr);
    ASSERT_NE(device.Find("64.58%"), nullptr);
    EXPECT_TRUE(device.lines.empty());
    // Two unrated players after four games, one with 3 points: his change is the rating
    // difference of 75 per cent.
    Measured four = MeasuredTable({{"Anand, V", "Bacrot, E", 2},
                                   {"Bacrot, E", "Anand, V", 1},
                                   {"Anand, V", "Bacrot, E", 2},
                                   {"Bacrot, E", "Anand, V", 1}});
    RecordingDevice deltas;
    four.table->DrawTable(deltas, false);
    EXPECT_NE(deltas.Find("+191"), nullptr);
    EXPECT_NE(deltas.Find("-191"), nullptr);

    TableStyle forcedStyle(12);
    forcedStyle.tolerance = TableStyle::kForcedTolerance;
    Measured forced = MeasuredTable(games, {}, TournamentNone, false, forcedStyle);
    RecordingDevice marks;
    forced.table->DrawTable(marks, false);
    EXPECT_EQ(marks.Find("+12/-5/=7"), nullptr);
    TableLayout layout;
    forced.table->MeasureLayout(layout, &marks);
    // Anand's row: the rank and his twelve wins.
    const std::vector<RecordingDevice::Text> row = TextsOnLine(marks, layout.firstRowY);
    EXPECT_EQ(
        std::count_if(row.begin(), row.end(), [](const auto& text) { return text.text == "1"; }),
        1 + 12);
    EXPECT_EQ(marks.lines.size(), 3u + 2u);
}

// A match's cell holds two units per game under the game numbers, one every two units; from
// 20 games on the summary takes ten units and the numbers go. Unit 10 at font size 12.
TEST(RoundRobinPaintingTest, AMatchsCellWidensWithItsGamesUnderTheirNumbers) {
    const std::pair<int, int> cases[] = {{1, 20}, {4, 80}, {19, 380}, {20, 100}};
    for (const auto& [count, cellWidth] : cases) {
        std::vector<Game> games;
        for (int i = 0; i < count; ++i)
            games.push_back({"Anand, V", "Bacrot, E", i % 3});
        Measured match = MeasuredTable(games);
        RecordingDevice device;
        match.table->DrawTable(device, false);
        TableLayout layout;
        match.table->MeasureLayout(layout, &device);
        EXPECT_EQ(layout.cellWidth, cellWidth) << count << " games";
        std::vector<RecordingDevice::Text> numbers;
        for (const RecordingDevice::Text& text : TextsOnLine(device, layout.headerY))
            if (text.text.size() == 1 && std::isdigit(static_cast<unsigned char>(text.text[0])))
                numbers.push_back(text);
        ASSERT_EQ(numbers.size(), count < 20 ? static_cast<std::size_t>(count) : 0u) << count;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(numbers[i].text, std::to_string((i + 1) % 10)) << count;
            EXPECT_EQ(numbers[i].x, numbers[0].x + 20 * static_cast<int>(i)) << count;
        }
    }
}

// A rated all-play-all of category 10 shows the average and category, then both norm
// figures, below the rows; the number of games two lines lower.
TEST(RoundRobinPaintingTest, AverageCategoryAndNormsStandBelowTheRows) {
    std::vector<std::string> players;
    std::vector<std::pair<std::string, int>> ratings;
    for (int i = 0; i < 10; ++i) {
        players.push_back("Player" + std::to_string(i) + ", P");
        ratings.push_back({players.back(), 2476 + (i % 2 ? 10 : -10)});
    }
    Measured table = MeasuredTable(tabletest::RoundRobin(players, 1), ratings);
    RecordingDevice device;
    table.table->DrawTable(device, false);
    TableLayout layout;
    table.table->MeasureLayout(layout, &device);
    const std::string average =
        std::string(GetPlainMessageText(64).GetStr()) + " Elo: 2476 <=> Cat: 10";
    ASSERT_NE(device.Find(average), nullptr);
    EXPECT_EQ(device.Find(average)->y, layout.firstRowY + 10 * 18 + 10);
    ASSERT_NE(device.Find("gm = 6.03 m = 4.23"), nullptr);
    EXPECT_EQ(device.Find("gm = 6.03 m = 4.23")->y, layout.firstRowY + 11 * 18 + 10);
    // The figures below the table stand in italics, the rows upright.
    EXPECT_TRUE(device.Find(average)->italic);
    EXPECT_TRUE(device.Find("gm = 6.03 m = 4.23")->italic);
    EXPECT_FALSE(device.Find("Player0,P")->italic);
    const std::string count = std::string(" (") + GetPlainMessageText(421).GetStr() + " 45)";
    ASSERT_NE(device.Find(count), nullptr);
    EXPECT_EQ(device.Find(count)->y, layout.firstRowY + 12 * 18 + Tournament::kFooterGap);
}

// A Swiss paints two lines per row: the colour and result of each round above the opponent's
// row number, the round numbers over the results. A round's cell opens that round's game, also
// when the pair met again in another round.
TEST(SwissPaintingTest, RoundCellsShowColourResultAndOpponentAndOpenTheirRoundsGame) {
    Measured table = MeasuredTable({{"Adler, A", "Berg, B", 2, 1},
                                    {"Cramer, C", "Dorn, D", 1, 1},
                                    {"Adler, A", "Cramer, C", 1, 2},
                                    {"Dorn, D", "Berg, B", 0, 2},
                                    {"Berg, B", "Adler, A", 0, 3},
                                    {"Dorn, D", "Cramer, C", 2, 3}});
    ASSERT_EQ(table.table->GetKindFlags(), KindSwiss);
    RecordingDevice device;
    const auto [width, height] = table.table->DrawTable(device, false);
    TableLayout layout;
    table.table->MeasureLayout(layout, &device);
    // Two lines of 14 and 4 pixels a row; round cells of five units.
    EXPECT_EQ(layout.rowHeight, 2 * 14 + 4);
    EXPECT_EQ(layout.firstRowY, 68 + 32);
    EXPECT_EQ(layout.cellWidth, 50);
    const int cells = 14 + layout.rankWidth + layout.nameWidth + 40;
    // Adler leads with 2.5: + 1 against row 3 (Berg... by the standings), ½ in round 2.
    const std::vector<RecordingDevice::Text> first = TextsOnLine(device, layout.firstRowY);
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(first[1].text, "Adler,A");
    const struct {
        int round;
        const char* result;
    } rounds[] = {{0, "+ 1"}, {1, "+ \xBD"}, {2, "- 1"}};
    for (const auto& round : rounds) {
        const auto drawn = std::find_if(first.begin(), first.end(), [&](const auto& text) {
            return text.x == cells + round.round * 50;
        });
        ASSERT_NE(drawn, first.end()) << round.round;
        EXPECT_EQ(drawn->text, round.result);
    }
    const std::vector<RecordingDevice::Text> opponents = TextsOnLine(device, layout.firstRowY + 16);
    ASSERT_EQ(opponents.size(), 3u);
    EXPECT_EQ(opponents[0].x, cells);
    // Round numbers over the result characters; lines between the rounds and under the rows.
    const std::vector<RecordingDevice::Text> numbers = TextsOnLine(device, 68);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0].x, cells + 10);
    EXPECT_EQ(device.lines.size(), 4u + 4u);
    // Adler met Berg in rounds 1 and 3: each cell opens its own round's game.
    EXPECT_EQ(table.table->HitTestCell(device, cells + 5, layout.firstRowY + 10), 1);
    EXPECT_EQ(table.table->HitTestCell(device, cells + 100 + 5, layout.firstRowY + 10), 5);
    EXPECT_EQ(table.table->HitTestCell(device, cells - 30, layout.firstRowY + 10), -1);
    EXPECT_EQ(table.table->MeasureSize(FixedMeasure()), std::make_pair(width, height));
}

// A knockout of eight players over three rounds paints the final at the left, the
// semi-finals right of it and the first round at the right, each match's players one above the
// other with their points; lines lead from a match to its winner's next match. A match's point
// opens its games.
TEST(KnockoutPaintingTest, TheBracketRunsFromTheFinalToTheFirstRoundAndMatchesOpenTheirGames) {
    Measured table = MeasuredTable(tabletest::Knockout(8, 3), {}, TournamentKnockout);
    ASSERT_EQ(table.table->GetKindFlags(), KindKnockout);
    RecordingDevice device;
    const auto [width, height] = table.table->DrawTable(device, false);
    const RecordingDevice::Text* final = device.Find("K0,k");
    ASSERT_NE(final, nullptr);
    // The final: K0 against K4 at the left margin; the semi-finals one column right.
    EXPECT_EQ(final->x, 14 + 16 + Tournament::kFlagGap);
    std::set<int> columns;
    for (const RecordingDevice::Text& text : device.texts)
        if (text.text.rfind("K", 0) == 0)
            columns.insert(text.x);
    EXPECT_EQ(columns.size(), 3u);
    // Each round's column, from the final rightwards, holds its widest bold name (4 characters
    // of 8 pixels) behind the flag's room, then the points (3 digits of 7) and a gap of 20: the
    // first round's column ends the table.
    EXPECT_EQ(columns, (std::set<int>{34, 127, 220}));
    EXPECT_EQ(width, 287);
    const auto second = TextsOnLine(device, final->y + 14 + 2);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front().text, "K4,k");
    // Two link lines per match before the final: four first-round and two semi-final matches.
    EXPECT_EQ(device.lines.size(), 2u * 6u);
    // Each link runs down from below its match's first player, the winner, to that player's
    // name in the next round's match, one column left (the names are 14 high, the second of a
    // match 16 below the first).
    const auto nearest = [&device](int y, int x, bool toTheRight) {
        const RecordingDevice::Text* found = nullptr;
        for (const RecordingDevice::Text& text : device.texts)
            if (text.y == y && text.text.rfind("K", 0) == 0 &&
                (toTheRight ? text.x > x : text.x < x) &&
                (found == nullptr || (toTheRight ? text.x < found->x : text.x > found->x)))
                found = &text;
        return found == nullptr ? std::string() : found->text;
    };
    int links = 0;
    for (const std::vector<int>& line : device.lines) {
        if (line[0] != line[2])
            continue;
        ++links;
        const std::string winner = nearest(line[1] - 14 - 3, line[0], true);
        EXPECT_FALSE(winner.empty()) << line[0] << "," << line[1];
        EXPECT_EQ(nearest(line[3] - 14 / 2, line[0], false), winner) << line[0] << "," << line[1];
    }
    EXPECT_EQ(links, 6);
    // Every match opens its one game: the first round's K0-K1 is game 1, the final game 7.
    std::set<std::int32_t> opened;
    for (const RecordingDevice::Text& text : device.texts)
        if (text.text.rfind("K", 0) == 0)
            opened.insert(table.table->HitTestCell(device, text.x + 2, text.y + 5));
    EXPECT_EQ(opened, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(table.table->HitTestCell(device, final->x, final->y + 5),
              table.table->GamesAt(device, final->x, final->y + 5).front());
    EXPECT_EQ(table.table->GamesAt(device, 2, 2), std::vector<std::int32_t>{});
    EXPECT_EQ(table.table->MeasureSize(FixedMeasure()), std::make_pair(width, height));

    // A knockout of one round so far: its matches, each player above the other.
    Measured finalOnly =
        MeasuredTable({{"K0, k", "K1, k", 2, 1}, {"K2, k", "K3, k", 2, 1}}, {}, TournamentKnockout);
    ASSERT_EQ(finalOnly.table->GetKindFlags(), KindKnockout);
    RecordingDevice finalDevice;
    finalOnly.table->DrawTable(finalDevice, false);
    ASSERT_NE(finalDevice.Find("K0,k"), nullptr);
    ASSERT_NE(finalDevice.Find("K1,k"), nullptr);
    EXPECT_EQ(finalDevice.Find("K1,k")->y, finalDevice.Find("K0,k")->y + 14 + 2);

    // A knockout whose games lack round numbers makes no bracket: the title and the number of
    // games alone, as its text has the title alone.
    Measured unnumbered =
        MeasuredTable({{"K0, k", "K1, k", 2, 0}, {"K2, k", "K3, k", 2, 0}}, {}, TournamentKnockout);
    ASSERT_EQ(unnumbered.table->GetKindFlags(), KindKnockout);
    RecordingDevice plain;
    const auto [plainWidth, plainHeight] = unnumbered.table->DrawTable(plain, false);
    EXPECT_EQ(plain.texts.size(), 2u);
    EXPECT_GT(plainWidth, 0);
    EXPECT_GT(plainHeight, 0);
    EXPECT_TRUE(unnumbered.table->GamesAt(plain, 20, 90).empty());
}

// The all-play-all table of four teams shows each match's board points in its cell, stars in
// the own cell, then match and board points; a cell's point selects that match's games. Two
// teams show a mark per board game, and a mark opens its game.
TEST(TeamTablePaintingTest, TeamCellsSelectTheirMatchAndTwoTeamsMarksOpenTheirGame) {
    std::vector<Game> games;
    const std::vector<std::string> teams = {"Lions, ", "Owls, ", "Foxes, ", "Bears, "};
    for (std::size_t i = 0; i < teams.size(); ++i)
        for (std::size_t j = i + 1; j < teams.size(); ++j)
            for (const int result : {2, 1, 1, i == 0 ? 2 : 0})
                games.push_back({teams[i], teams[j], result});
    Measured four = MeasuredTable(games, {}, TournamentNone, true);
    ASSERT_EQ(four.table->GetKindFlags(), KindAllPlayAll | KindTeams);
    RecordingDevice device;
    four.table->DrawTable(device, false);
    TableLayout layout;
    four.table->MeasureLayout(layout, &device);
    EXPECT_EQ(layout.cellWidth, 20 + 4 * 10);
    // Lions first, 3.0 - 1.0 against each other team, the own cell's stars first.
    const std::vector<RecordingDevice::Text> first = TextsOnLine(device, layout.firstRowY);
    ASSERT_GE(first.size(), 8u);
    EXPECT_EQ(first[1].text, "Lions");
    EXPECT_EQ(first[2].text, "**");
    EXPECT_EQ(first[3].text, "3.0 - 1.0");
    EXPECT_EQ(first[6].text, "06:00");
    EXPECT_EQ(device.lines.size(), 5u + 5u);
    const auto [x, y] = PointOn(device, "3.0 - 1.0", layout.firstRowY);
    EXPECT_EQ(four.table->GamesAt(device, x, y), (std::vector<std::int32_t>{1, 2, 3, 4}));
    const auto [ox, oy] = PointOn(device, "**", layout.firstRowY);
    EXPECT_TRUE(four.table->GamesAt(device, ox, oy).empty());

    Measured two = MeasuredTable({{"Lions, ", "Owls, ", 2}, {"Lions, ", "Owls, ", 1}}, {},
                                 TournamentNone, true);
    ASSERT_EQ(two.table->GetKindFlags(), KindAllPlayAll | KindTeams);
    RecordingDevice marks;
    two.table->DrawTable(marks, false);
    const auto [mx, my] = PointOn(marks, "\xBD");
    EXPECT_EQ(two.table->GamesAt(marks, mx, my), std::vector<std::int32_t>{2});
}

// The Swiss table of teams paints each round's match as its board points over the opponent's
// row number, then the match and board points; a round cell selects that round's match.
TEST(TeamTablePaintingTest, SwissTeamRoundsShowTheirMatchesAndSelectThem) {
    std::vector<Game> games;
    auto match = [&](const char* a, const char* b, std::vector<int> boards, int round) {
        for (const int result : boards)
            games.push_back({a, b, result, round});
    };
    match("T1, ", "T2, ", {2, 2, 2, 0}, 1);
    match("T3, ", "T4, ", {1, 1, 1, 1}, 1);
    match("T1, ", "T3, ", {2, 1, 1, 0}, 2);
    match("T2, ", "T4, ", {0, 0, 1, 2}, 2);
    Measured table = MeasuredTable(games, {}, TournamentNone, true);
    ASSERT_EQ(table.table->GetKindFlags(), KindSwiss | KindTeams);
    RecordingDevice device;
    table.table->DrawTable(device, false);
    TableLayout layout;
    table.table->MeasureLayout(layout, &device);
    EXPECT_EQ(layout.cellWidth, 80);
    const int cells = 14 + layout.rankWidth + layout.nameWidth + 40;
    const std::vector<RecordingDevice::Text> first = TextsOnLine(device, layout.firstRowY);
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(first[1].text, "T1");
    EXPECT_EQ(first[2].text, "3.0 - 1.0");
    EXPECT_EQ(first[2].x, cells);
    EXPECT_EQ(first[3].text, "2.0 - 2.0");
    EXPECT_EQ(first[3].x, cells + 80);
    EXPECT_EQ(first[4].text, "03:01");
    const auto [x, y] = PointOn(device, "2.0 - 2.0", layout.firstRowY);
    EXPECT_EQ(table.table->GamesAt(device, x, y), (std::vector<std::int32_t>{9, 10, 11, 12}));
    EXPECT_TRUE(table.table->GamesAt(device, cells - 25, y).empty());
}

// A team match keeps each team's members and their counts: the first game's White names the
// first team, its Black the second.
TEST(TeamMatchPaintingTest, EachTeamKeepsItsMembers) {
    Measured match = FourBoardMatch();
    const auto& teams = static_cast<const TeamTournament&>(*match.table);
    ASSERT_EQ(teams.GetFirstTeam().size(), 4u);
    ASSERT_EQ(teams.GetSecondTeam().size(), 4u);
    for (const int id : teams.GetFirstTeam())
        EXPECT_EQ(match.manager->GetPlayerAddition(id), SString("Alpha"));
    for (const int id : teams.GetSecondTeam())
        EXPECT_EQ(match.manager->GetPlayerAddition(id), SString("Beta"));
}

namespace {

// Participants "P0, p" ... of a Swiss over the rounds: in round r (from 0) each player meets
// the one 2^r places away in the same block, the lower-numbered one winning with White.
std::vector<Game> SwissOfRounds(const std::string& prefix, int players, int rounds) {
    std::vector<Game> games;
    for (int r = 0; r < rounds; ++r) {
        const int step = 1 << r;
        for (int i = 0; i < players; ++i)
            if ((i & step) == 0 && i + step < players)
                games.push_back({prefix + std::to_string(i) + ", p",
                                 prefix + std::to_string(i + step) + ", p", 2, r + 1});
    }
    return games;
}

// Teams "T0, " ... all playing each other over four boards.
std::vector<Game> TeamsAllPlayAll(int teams) {
    std::vector<Game> games;
    for (int i = 0; i < teams; ++i)
        for (int j = i + 1; j < teams; ++j)
            for (const int result : {2, 1, 1, 0})
                games.push_back(
                    {"T" + std::to_string(i) + ", ", "T" + std::to_string(j) + ", ", result});
    return games;
}

// Each team match of a Swiss of teams over four boards.
std::vector<Game> TeamsSwiss(int teams, int rounds) {
    std::vector<Game> games;
    for (const Game& match : SwissOfRounds("T", teams, rounds))
        for (const int result : {2, 1, 1, 0})
            games.push_back({match.white.substr(0, match.white.find(',')) + ", ",
                             match.black.substr(0, match.black.find(',')) + ", ", result,
                             match.round});
    return games;
}

} // namespace

// A painting of the visible part only leaves out the rows outside the device's visible band
// and draws everything inside it as the whole painting does: each kind whose rows are skipped.
TEST(VisiblePaintingTest, OnlyTheRowsOfTheVisibleBandAreDrawn) {
    struct Case {
        const char* name;
        std::vector<Game> games;
        bool teams;
        int kind;
    };
    const Case cases[] = {
        {"AllPlayAll", tabletest::RoundRobin(NumberedPlayers(30), 1), false, KindAllPlayAll},
        {"Swiss", SwissOfRounds("P", 32, 4), false, KindSwiss},
        {"TeamAllPlayAll", TeamsAllPlayAll(24), true, KindAllPlayAll | KindTeams},
        {"TeamSwiss", TeamsSwiss(32, 4), true, KindSwiss | KindTeams},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Measured built = MeasuredTable(c.games, {}, TournamentNone, c.teams);
        ASSERT_EQ(built.table->GetKindFlags(), c.kind);
        RecordingDevice whole;
        const auto [width, height] = built.table->DrawTable(whole, false);
        // A band of 120 pixels through the middle of the table.
        const TableRect band = {0, height / 2 - 60, width, height / 2 + 60};
        RecordingDevice visible;
        visible.visible = band;
        built.table->DrawTable(visible, true);
        EXPECT_LT(visible.texts.size() * 2, whole.texts.size());
        // Nothing is drawn that the whole painting does not draw in the same place.
        for (const RecordingDevice::Text& text : visible.texts)
            EXPECT_NE(std::find(whole.texts.begin(), whole.texts.end(), text), whole.texts.end())
                << text.text << " at " << text.x << ", " << text.y;
        for (const std::vector<int>& line : visible.lines)
            EXPECT_NE(std::find(whole.lines.begin(), whole.lines.end(), line), whole.lines.end());
        // Every text and line of the whole painting that reaches into the band is drawn.
        const int textHeight = 14 + 2;
        for (const RecordingDevice::Text& text : whole.texts)
            if (text.y + textHeight >= band.top && text.y <= band.bottom)
                EXPECT_NE(std::find(visible.texts.begin(), visible.texts.end(), text),
                          visible.texts.end())
                    << text.text << " at " << text.x << ", " << text.y;
        for (const std::vector<int>& line : whole.lines)
            if (std::max(line[1], line[3]) >= band.top && std::min(line[1], line[3]) <= band.bottom)
                EXPECT_NE(std::find(visible.lines.begin(), visible.lines.end(), line),
                          visible.lines.end())
                    << line[0] << ", " << line[1] << " to " << line[2] << ", " << line[3];
    }
}
