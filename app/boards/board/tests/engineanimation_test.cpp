// Engine animations on a board: the main line's first move, the top squares of the engine's
// move statistics and the routes of the pieces toward them; routes that are too long, repeat a
// square or lead nowhere on the board are dropped.
#include "app/boards/board/engineanimationht.h"

#include "app/boards/board/tests/testboard.h"
#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Piece codes of the table: White's queen and knight.
constexpr int kWhiteQueen = Piece::kQueen;
constexpr int kWhiteKnight = Piece::kKnight;

// Builds the flat counter array the animation reads: 64 from squares for each piece code and 64 to
// squares for each of those, so one piece code covers 4096 entries. All entries start at zero, and
// a test adds just the moves it needs.
class StatisticsTable {
public:
    StatisticsTable() : counters(EngineAnimationHT::kTableEntries, 0) {}
    // Counts add up when the same piece and squares are given again, and a count of 0 leaves the
    // entry as it was.
    void Add(int piece, const char* from, const char* to, std::uint16_t count) {
        counters[(piece * 64 + Sq(from)) * 64 + Sq(to)] += count;
    }
    // Points into the vector, so the table has to live as long as anything that reads through the
    // pointer.
    const std::uint16_t* Data() const { return counters.data(); }

private:
    std::vector<std::uint16_t> counters;
};

// Each text holds two squares of two characters, so "e2e4" is read from its start and again from
// offset 2. An empty list gives a line without moves.
EvaluatedVariation LineOf(std::initializer_list<const char*> moves) {
    EvaluatedVariation line;
    for (const char* move : moves)
        line.moves.emplace_back(Sq(move), Sq(move + 2), 0);
    return line;
}

// Writes each arrow as from, to and colour number, such as "e2e4 8". The list's order is kept, so
// comparing the result checks the drawing order as well.
std::vector<std::string> ArrowsOf(const ArrowList& arrows) {
    std::vector<std::string> texts;
    for (std::uint16_t i = 0; i < arrows.GetCount(); ++i) {
        const BoardArrow arrow = arrows.GetAt(i);
        texts.push_back(SquareName(arrow.from) + SquareName(arrow.to) + " " +
                        std::to_string(arrow.color));
    }
    return texts;
}

class EngineAnimationTest : public BoardTest {
protected:
    // The game is declared before the cursor because the cursor is constructed with its address.
    RZGame game;
    GameCursor cursor{&game};
};

TEST(EngineAnimation, TheFirstMoveMustJoinTwoBoardSquares) {
    int from = -1;
    int to = -1;
    EXPECT_FALSE(EngineAnimation(LineOf({})).GetFirstMove(from, to));
    EXPECT_FALSE(EngineAnimation(LineOf({"e2e2"})).GetFirstMove(from, to));
    // Both refusals above leave -1 in place: the out values are written only for an accepted move.
    EXPECT_EQ(from, -1) << "a refused move leaves the out values";
    EXPECT_TRUE(EngineAnimation(LineOf({"e2e4", "e7e5"})).GetFirstMove(from, to));
    EXPECT_EQ(from, Sq("e2"));
    EXPECT_EQ(to, Sq("e4"));
    // The last square takes part at either end; a square number past it does not.
    const auto first = [](int a, int b) {
        // Takes raw numbers instead of names, because 64 lies one past the last square and has no
        // name.
        EvaluatedVariation line;
        line.moves.emplace_back(a, b, 0);
        return line;
    };
    EXPECT_TRUE(EngineAnimation(first(63, 62)).GetFirstMove(from, to));
    EXPECT_EQ(from, 63);
    EXPECT_TRUE(EngineAnimation(first(62, 63)).GetFirstMove(from, to));
    EXPECT_EQ(to, 63);
    EXPECT_FALSE(EngineAnimation(first(64, 62)).GetFirstMove(from, to));
    EXPECT_FALSE(EngineAnimation(first(62, 64)).GetFirstMove(from, to));
    // Still the values of the last accepted move, 62 to 63; the two refused calls after it changed
    // neither.
    EXPECT_EQ(from, 62);
    EXPECT_EQ(to, 63);
}

TEST(FindTopMoveTo, AnswersTheHighestCounterAndNoSquareWithoutOne) {
    StatisticsTable table;
    // The answer is a pair of piece code and from square. With no counter above zero the square is
    // 64, one past the board, so callers have to test for it before using it.
    EXPECT_EQ(FindTopMoveTo(table.Data(), Sq("f3"), 0), std::make_pair(0, 64));
    table.Add(kWhiteKnight, "g1", "f3", 4);
    table.Add(kWhiteQueen, "d1", "f3", 4);
    EXPECT_EQ(FindTopMoveTo(table.Data(), Sq("f3"), 0), std::make_pair(kWhiteQueen, Sq("d1")))
        << "a tie goes to the lower piece code";
    // The last argument picks the side. Both counters belong to White's pieces, so Black has no
    // move to f3.
    EXPECT_EQ(FindTopMoveTo(table.Data(), Sq("f3"), 1), std::make_pair(0, 64));
}

TEST_F(EngineAnimationTest, AnEmptyTableMarksNothingAndDrawsOnlyTheMainLine) {
    StatisticsTable table;
    EngineAnimationHT animation(table.Data(), &cursor, LineOf({"e2e4"}));
    // The candidates are there even when nothing was counted, each with a share of 0. Their number
    // therefore says nothing about whether the table holds data.
    ASSERT_EQ(animation.GetCandidates(0).size(), 2u);
    EXPECT_EQ(animation.GetCandidates(0)[0].second, 0);
    EXPECT_TRUE(animation.GetRoutes(0).empty()) << "no counter leads to the squares";
    animation.Show(*board);
    EXPECT_TRUE(board->marks.squares.IsEmpty());
    // The main line's arrow needs no statistics; with White to move it has colour 8.
    EXPECT_EQ(ArrowsOf(board->marks.arrows), std::vector<std::string>{"e2e4 8"});
}

TEST_F(EngineAnimationTest, ATopShareOfElevenIsMarkedAndOfTenIsNot) {
    const char* others[] = {"a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3", "a4"};
    // Both rounds use the same board and 11 comes first, so the empty squares expected at 10 also
    // require Show to remove the mark the first round left on h5.
    for (int top : {11, 10}) {
        StatisticsTable table;
        table.Add(kWhiteQueen, "d1", "h5", static_cast<std::uint16_t>(top));
        int rest = 100 - top;
        for (const char* square : others) {
            // Fills the total up to 100, so a counter equals its share in percent. With a top of
            // 11 the remaining 89 go out as eight tens and a nine; with a top of 10 they are nine
            // tens. No other square gets past 10.
            const std::uint16_t count = static_cast<std::uint16_t>(std::min(rest, 10));
            table.Add(kWhiteQueen, "d1", square, count);
            rest -= count;
        }
        EngineAnimationHT animation(table.Data(), &cursor, LineOf({}));
        EXPECT_EQ(animation.GetCandidates(0)[0].second, top);
        animation.Show(*board);
        // The limit is strict: a share of 11 is marked with colour 1, a share of exactly 10 is
        // not.
        EXPECT_EQ(board->marks.squares.At(Sq("h5")), top > 10 ? 1 : 0) << "share " << top;
        EXPECT_EQ(board->marks.squares.IsEmpty(), top <= 10) << "share " << top;
    }
}

// The mirror for Black's squares: the black queen's counters to h4 and ten other squares.
TEST_F(EngineAnimationTest, BlacksTopShareOfElevenIsMarkedAndOfTenIsNot) {
    const char* others[] = {"a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6", "a5"};
    for (int top : {11, 10}) {
        StatisticsTable table;
        // Black's pieces have kBlack set in the code, which moves their counters to another part
        // of the table. White's part stays at zero here.
        table.Add(kWhiteQueen | Piece::kBlack, "d8", "h4", static_cast<std::uint16_t>(top));
        int rest = 100 - top;
        for (const char* square : others) {
            const std::uint16_t count = static_cast<std::uint16_t>(std::min(rest, 10));
            table.Add(kWhiteQueen | Piece::kBlack, "d8", square, count);
            rest -= count;
        }
        EngineAnimationHT animation(table.Data(), &cursor, LineOf({}));
        // Stops the test before the next line would index an empty list.
        ASSERT_FALSE(animation.GetCandidates(1).empty());
        EXPECT_EQ(animation.GetCandidates(1)[0].second, top);
        animation.Show(*board);
        EXPECT_EQ(board->marks.squares.At(Sq("h4")), top > 10 ? 1 : 0) << "share " << top;
        EXPECT_EQ(board->marks.squares.IsEmpty(), top <= 10) << "share " << top;
    }
}

TEST_F(EngineAnimationTest, ARouteFromThePieceIsDrawnAndARepeatingOneIsDropped) {
    StatisticsTable table;
    // A route is found backwards from its target: the top move to e5 comes from f3 and the top
    // move to f3 from g1, where the knight stands in the start position.
    table.Add(kWhiteKnight, "f3", "e5", 30);
    table.Add(kWhiteKnight, "g1", "f3", 20);
    EngineAnimationHT kept(table.Data(), &cursor, LineOf({}));
    // Both top squares get a route: e5 by way of f3, and f3 itself.
    ASSERT_EQ(kept.GetRoutes(0).size(), 2u);
    EXPECT_EQ(kept.GetRoutes(0)[0], (EngineAnimationHT::Route{Sq("g1"), Sq("f3"), Sq("e5")}));
    kept.Show(*board);
    // The two routes share the step g1 to f3, yet it is drawn once. The step nearest the target
    // comes first in the list.
    EXPECT_EQ(ArrowsOf(board->marks.arrows), (std::vector<std::string>{"f3e5 8", "g1f3 8"}));

    StatisticsTable circle;
    circle.Add(kWhiteKnight, "f3", "g1", 30);
    circle.Add(kWhiteKnight, "g1", "f3", 20);
    EngineAnimationHT dropped(circle.Data(), &cursor, LineOf({}));
    // The route to g1 would be g1 f3 g1; only the route to f3 stays.
    ASSERT_EQ(dropped.GetRoutes(0).size(), 1u);
    EXPECT_EQ(dropped.GetRoutes(0)[0], (EngineAnimationHT::Route{Sq("g1"), Sq("f3")}));
}

TEST_F(EngineAnimationTest, ARouteOfSixSquaresIsDropped) {
    StatisticsTable table;
    // The counters form one chain, a6 a5 b5 b4 c4 c5 d5. The two busiest squares are d5 and c5;
    // followed back to a6, d5 has a route of seven squares and c5 one of six, so neither is kept.
    table.Add(kWhiteQueen, "c5", "d5", 60);
    table.Add(kWhiteQueen, "c4", "c5", 50);
    table.Add(kWhiteQueen, "b4", "c4", 40);
    table.Add(kWhiteQueen, "b5", "b4", 30);
    table.Add(kWhiteQueen, "a5", "b5", 20);
    table.Add(kWhiteQueen, "a6", "a5", 10);
    EngineAnimationHT animation(table.Data(), &cursor, LineOf({}));
    EXPECT_TRUE(animation.GetRoutes(0).empty());
}

TEST_F(EngineAnimationTest, BlacksFirstMainLineMoveIsDrawnInColourSix) {
    // The side to move in the cursor's position decides the arrow's colour: 8 for White, 6 for
    // Black.
    cursor.position->SetSideToMove(1);
    StatisticsTable table;
    EngineAnimationHT animation(table.Data(), &cursor, LineOf({"e7e5"}));
    animation.Show(*board);
    EXPECT_EQ(ArrowsOf(board->marks.arrows), std::vector<std::string>{"e7e5 6"});
}

// A board animates an engine's line only when it shows engine animations; it builds the
// animation with the search targets itself.
TEST_F(EngineAnimationTest, ABoardAnimatesAnEngineLineOnlyWhenItShowsAnimations) {
    StatisticsTable table;
    for (bool shows : {false, true}) {
        board->showsAnimations = shows;
        // The rounds share one board, so the marks are emptied before each of them.
        board->marks = BoardMarks();
        board->AnimateEngineLine(table.Data(), &cursor, LineOf({"g1f3"}));
        EXPECT_EQ(ArrowsOf(board->marks.arrows),
                  shows ? std::vector<std::string>{"g1f3 8"} : std::vector<std::string>{})
            << (shows ? "shows animations" : "shows none");
    }
    // Without a table the call returns with the board untouched: the arrow from the last round is
    // still there and e2e4 is not added.
    board->AnimateEngineLine(nullptr, &cursor, LineOf({"e2e4"}));
    EXPECT_EQ(ArrowsOf(board->marks.arrows), std::vector<std::string>{"g1f3 8"})
        << "no statistics, no animation";
}

} // namespace
