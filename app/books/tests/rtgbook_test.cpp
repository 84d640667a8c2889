#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/numbers/randomgenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using booktest::Sq;

// A book in a scratch folder, filled position by position.
class BookBuilder {
public:
    explicit BookBuilder(const std::string& path) : path_(path), tree_(SString(path.c_str())) {}

    // Stores the move from the parent and the child position with its statistics (real
    // colours) and learn item.
    void AddMove(const ChessPosition& parent, const char* move, const StatisticItem& childStats,
                 QuarnItem childLearn = QuarnItem(), std::uint8_t mark = 0,
                 std::uint8_t frequency = 0, bool storeChild = true) {
        AddMoveWithChild(parent, move, 0, childStats, childLearn, mark, frequency, storeChild);
    }
    // As AddMove, for a pawn's move that promotes to the piece.
    void AddPromotion(const ChessPosition& parent, const char* move, int piece,
                      const StatisticItem& childStats) {
        AddMoveWithChild(parent, move, piece, childStats, QuarnItem(), 0, 0, true);
    }
    void SetBookFlags(std::uint32_t flags) { tree_.SetBookFlags(flags); }

private:
    void AddMoveWithChild(const ChessPosition& parent, const char* move, int promotion,
                          const StatisticItem& childStats, QuarnItem childLearn, std::uint8_t mark,
                          std::uint8_t frequency, bool storeChild) {
        PositionItem item(parent.GetVariant());
        ASSERT_TRUE(item.SetPosition(parent));
        ASSERT_TRUE(item.SetCurrentMove(CompactMove(Sq(move), Sq(move + 2), 0, promotion), mark,
                                        frequency));
        ASSERT_EQ(tree_.Insert(item), 0);
        if (!storeChild)
            return;
        std::unique_ptr<ChessPosition> child(parent.CloneChess());
        child->MakeMove(Sq(move), Sq(move + 2), promotion);
        PositionItem childItem(parent.GetVariant());
        ASSERT_TRUE(childItem.SetPosition(*child));
        childItem.statistics = childStats;
        if (childItem.GetFlags() & 1)
            childItem.statistics.SwapColours();
        childItem.learn = childLearn;
        ASSERT_EQ(tree_.Insert(childItem), 0);
    }

    std::string path_;
    PositionTree tree_;
};

StatisticItem Games(std::uint32_t whiteWins, std::uint32_t blackWins, std::uint32_t draws,
                    std::uint32_t whiteElo = 0, std::uint32_t blackElo = 0) {
    StatisticItem item;
    item.games = whiteWins + blackWins + draws;
    item.whiteWins = whiteWins;
    item.blackWins = blackWins;
    item.draws = draws;
    item.whiteScoreTenths = 10 * whiteWins + 5 * draws;
    if (whiteElo != 0) {
        item.whiteRatingCount = item.games;
        item.whiteRatingSum = whiteElo * item.games;
    }
    if (blackElo != 0) {
        item.blackRatingCount = item.games;
        item.blackRatingSum = blackElo * item.games;
    }
    return item;
}

class RtgBookTest : public ::testing::Test {
protected:
    void SetUp() override { RandomGenerator::SetGlobal(&random_); }
    void TearDown() override { RandomGenerator::SetGlobal(nullptr); }
    std::string Path() const { return folder_.File("book.rtg"); }

    booktest::ScratchFolder folder_;
    RandomGenerator random_{12345};
};

TEST_F(RtgBookTest, NoMoveWhenTheChildrenAreMissing) {
    auto start = booktest::StartPosition();
    {
        BookBuilder builder(Path());
        builder.AddMove(*start, "e2e4", Games(1, 0, 0), QuarnItem(), 0, 0, false);
    }
    RtgBook book{SString(Path().c_str())};
    ASSERT_EQ(book.GetState(), ChessEngine64::OpeningsBook::kStateOpen);
    EXPECT_TRUE(book.LookupPosition(*start));
    EXPECT_TRUE(book.ComputeBookMoves(*start).empty());
    EXPECT_FALSE(book.ChooseMoveForPosition(*start).IsValid());
}

TEST_F(RtgBookTest, NoMoveWhenEveryWeightIsZero) {
    auto start = booktest::StartPosition();
    {
        BookBuilder builder(Path());
        builder.AddMove(*start, "e2e4", Games(0, 5, 0));
        builder.AddMove(*start, "d2d4", Games(0, 3, 1));
    }
    RtgBook book{SString(Path().c_str())};
    const auto rows = book.ComputeBookMoves(*start);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].weight, 0);
    EXPECT_FALSE(book.ChooseMoveForPosition(*start).IsValid());
}

TEST_F(RtgBookTest, TournamentBookWithHighExponentAlwaysPlaysTheSameMove) {
    auto start = booktest::StartPosition();
    {
        BookBuilder builder(Path());
        builder.AddMove(*start, "e2e4", Games(6, 2, 2));
        builder.AddMove(*start, "d2d4", Games(5, 2, 3));
        builder.AddMove(*start, "c2c4", Games(4, 2, 4));
    }
    RtgBook book{SString(Path().c_str())};
    book.options.bookType = 0;
    book.options.play.statistics = 330;
    const Move first = book.ChooseMoveForPosition(*start);
    ASSERT_TRUE(first.IsValid());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(book.ChooseMoveForPosition(*start), first);
    book.options.play.statistics = 100;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const Move move = book.ChooseMoveForPosition(*start);
        seen.insert(move.from * 64 + move.to);
    }
    EXPECT_GT(seen.size(), 1u) << "a lower exponent draws among the moves";
}

// A draw r of 0 .. sum - 1 picks the row whose share holds it: the first row takes 0 .. w0 - 1,
// the second w0 .. sum - 1. A twin of the program's generator tells each draw beforehand; the
// draws go on until both sides of the boundary have come.
TEST_F(RtgBookTest, EachDrawPicksTheMoveWhoseShareHoldsIt) {
    auto start = booktest::StartPosition();
    {
        BookBuilder builder(Path());
        builder.AddMove(*start, "e2e4", Games(6, 2, 2));
        builder.AddMove(*start, "d2d4", Games(5, 2, 3));
    }
    RtgBook book{SString(Path().c_str())};
    book.options.bookType = 1;
    const auto rows = book.ComputeBookMoves(*start);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_GT(rows[0].weight, 0);
    ASSERT_GT(rows[1].weight, 0);
    const auto first = static_cast<std::uint32_t>(rows[0].weight);
    const auto sum = first + static_cast<std::uint32_t>(rows[1].weight);
    RandomGenerator twin{12345};
    bool lastOfFirst = false, firstOfSecond = false;
    for (int draw = 0; draw < 100000 && !(lastOfFirst && firstOfSecond); ++draw) {
        const std::uint32_t r = twin.GetRandom(sum);
        lastOfFirst = lastOfFirst || r == first - 1;
        firstOfSecond = firstOfSecond || r == first;
        const CompactMove& expected = rows[r < first ? 0 : 1].move;
        const Move chosen = book.ChooseMoveForPosition(*start);
        ASSERT_EQ(chosen.from, expected.from) << "draw " << r << " of " << sum;
        ASSERT_EQ(chosen.to, expected.to) << "draw " << r << " of " << sum;
    }
    EXPECT_TRUE(lastOfFirst && firstOfSecond) << "both sides of the boundary came";
}

// The minimum-games rule: too few games pass only with 100 % and a 2650 average of the
// mover's side, whichever side is to move.
struct MinimumCase {
    const char* name;
    std::uint32_t games;
    std::uint32_t elo;
    bool passes;
    bool blackToMove = false;
};

void PrintTo(const MinimumCase& c, std::ostream* out) {
    *out << c.name;
}

class MinimumGamesTest : public RtgBookTest, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(MinimumGamesTest, DecidesWhetherTheMoveCounts) {
    const MinimumCase& c = GetParam();
    // The tested move wins every game for the mover; the other one is an ordinary move.
    auto position = c.blackToMove ? booktest::After({"e2e4"}) : booktest::StartPosition();
    const char* tested = c.blackToMove ? "e7e5" : "e2e4";
    {
        BookBuilder builder(Path());
        builder.AddMove(*position, tested,
                        c.blackToMove ? Games(0, c.games, 0, 2000, c.elo)
                                      : Games(c.games, 0, 0, c.elo, 2000));
        builder.AddMove(*position, c.blackToMove ? "d7d5" : "d2d4", Games(5, 5, 10));
    }
    RtgBook book{SString(Path().c_str())};
    book.options.bookType = 1;
    book.options.play.minGames = 3;
    const auto rows = book.ComputeBookMoves(*position);
    ASSERT_EQ(rows.size(), 2u);
    int found = 0;
    for (const BookMoveRow& row : rows) {
        if (row.move.from == Sq(tested) && row.move.to == Sq(tested + 2)) {
            ++found;
            EXPECT_EQ(row.value < 125, c.passes);
            EXPECT_EQ(row.weight > 0, c.passes);
        }
    }
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MinimumGamesTest,
                         ::testing::Values(MinimumCase{"TwoGamesAt2700", 2, 2700, true},
                                           MinimumCase{"TwoGamesAt2600", 2, 2600, false},
                                           MinimumCase{"OneGameAt2700", 1, 2700, false},
                                           MinimumCase{"TwoGamesAt2650", 2, 2650, true},
                                           MinimumCase{"TwoGamesAt2649", 2, 2649, false},
                                           MinimumCase{"ThreeGamesAt2000", 3, 2000, true},
                                           MinimumCase{"BlackTwoGamesAt2700", 2, 2700, true, true},
                                           MinimumCase{"BlackTwoGamesAt2600", 2, 2600, false, true},
                                           MinimumCase{"BlackOneGameAt2700", 1, 2700, false, true},
                                           MinimumCase{"BlackTwoGamesAt2650", 2, 2650, true, true},
                                           MinimumCase{"BlackTwoGamesAt2649", 2, 2649, false, true},
                                           MinimumCase{"BlackThreeGamesAt2000", 3, 2000, true,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One candidate as the weight passes see it: base value, stored learn flags and value, games
// of the child, frequency class, assessment mark and the mark flags that mark gives.
struct WeightRow {
    int value = 0;
    std::uint8_t userFlags = 0;
    int learn = 0;
    std::uint32_t games = 0;
    std::uint8_t frequency = 0;
    std::uint8_t mark = 0;
    std::uint8_t markFlags = 0;
};

// The book's type, learn influence, minimum games and book flags.
struct WeightOptions {
    std::int32_t bookType;
    std::int32_t influence;
    std::int32_t minGames;
    std::uint32_t bookFlags;
};

// Book options, the candidates and the shares of 1000 they must end with.
struct WeightCase {
    const char* name;
    WeightOptions book;
    std::vector<WeightRow> rows;
    std::vector<std::int32_t> weights;
};

void PrintTo(const WeightCase& c, std::ostream* out) {
    *out << c.name;
}

class CombineWeightsTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(CombineWeightsTest, GivesTheKnownShares) {
    const WeightCase& c = GetParam();
    std::vector<BookMoveRow> rows;
    for (const WeightRow& spec : c.rows) {
        BookMoveRow row;
        row.value = spec.value;
        row.learn.userFlags = spec.userFlags;
        row.learn.weight = static_cast<std::int8_t>(spec.learn);
        row.learn.markFlags = spec.markFlags;
        row.statistics.games = spec.games;
        row.frequency = spec.frequency;
        row.mark = spec.mark;
        rows.push_back(row);
    }
    ChessEngine64::EngineBookOptions options;
    options.bookType = c.book.bookType;
    options.play.learnInfluence = c.book.influence;
    options.play.minGames = c.book.minGames;
    RtgBook::CombineWeights(rows, c.book.bookFlags, options);
    std::vector<std::int32_t> weights;
    for (const BookMoveRow& row : rows)
        weights.push_back(row.weight);
    EXPECT_EQ(weights, c.weights);
}

// Flag bits of a learn item.
constexpr std::uint8_t kStored = 0x80;
constexpr std::uint8_t kAvoided = 0x40;
constexpr std::uint8_t kWonFlag = 0x20;
constexpr std::uint8_t kLostFlag = 0x10;
constexpr std::uint8_t kLearnedFlag = 0x04;

constexpr WeightOptions kNormal{1, 50, 2, 0};
constexpr WeightOptions kNormalMarked{1, 50, 2, RtgBook::kFlagMarkedClasses};
constexpr WeightOptions kTournament{0, 50, 2, 0};
constexpr WeightOptions kTournament49{0, 49, 2, 0};
constexpr WeightOptions kTournamentMin3{0, 49, 3, 0};

// Most cases weigh one candidate against a plain one (value 0, nothing learned), whose weight
// before the shares is 0 when a pass names it.
const WeightRow kPlain{};

INSTANTIATE_TEST_SUITE_P(
    Cases, CombineWeightsTest,
    ::testing::Values(
        // Normal book: the learn value moves the weight by the learn influence.
        WeightCase{"NormalLearnValueCounts", kNormal, {{0, 0, -50}, kPlain}, {544, 456}},
        WeightCase{"NormalLearnAt125IsWorst", kNormal, {{0, 0, 125}, kPlain}, {0, 1000}},
        WeightCase{"NormalLearnAt124", kNormal, {{0, 0, 124}, kPlain}, {342, 658}},
        WeightCase{"NormalLearnAtMinus125IsBest", kNormal, {{0, 0, -125}, kPlain}, {667, 333}},
        WeightCase{"NormalLearnAtMinus124", kNormal, {{0, 0, -124}, kPlain}, {597, 403}},
        WeightCase{"NormalValueAt125IsWorst", kNormal, {{125}, kPlain}, {0, 1000}},
        WeightCase{"NormalValueAt124", kNormal, {{124}, kPlain}, {8, 992}},
        WeightCase{"NormalValueAtMinus125IsBest", kNormal, {{-125}, kPlain}, {667, 333}},
        WeightCase{"NormalValueAtMinus124", kNormal, {{-124}, kPlain}, {666, 334}},
        WeightCase{
            "NormalAvoidedWithoutGamesIsWorst", kNormal, {{0, kAvoided, 0, 0}, kPlain}, {0, 1000}},
        WeightCase{"NormalAvoidedWithGamesLosesAShare",
                   kNormal,
                   {{0, kAvoided, 0, 1}, kPlain},
                   {481, 519}},
        WeightCase{"NormalStoredMoveGainsAShare", kNormal, {{0, kStored}, kPlain}, {504, 496}},
        // A base value of 125 stays worst and one of -125 best whatever was learned; a learn
        // value that takes the sum past -125 makes the move best.
        WeightCase{
            "NormalLearnedAtValue125IsWorst", kNormal, {{125, kLearnedFlag}, kPlain}, {0, 1000}},
        WeightCase{
            "NormalValueAtMinus125OutweighsLearn", kNormal, {{-125, 0, 10}, kPlain}, {667, 333}},
        WeightCase{"NormalLearnPastMinus125IsBest", kNormal, {{-100, 0, -60}, kPlain}, {667, 333}},
        // A learned move gains 10, or 20 when learned as won; won or lost alone gains nothing.
        WeightCase{"NormalLearnedGainsTen", kNormal, {{0, kLearnedFlag}, kPlain}, {508, 492}},
        WeightCase{"NormalLearnedWonGainsTwenty",
                   kNormal,
                   {{0, kLearnedFlag | kWonFlag}, kPlain},
                   {517, 483}},
        WeightCase{"NormalLearnedLostGainsNothing",
                   kNormal,
                   {{0, kLearnedFlag | kLostFlag}, kPlain},
                   {500, 500}},
        WeightCase{"NormalWonUnlearnedGainsNothing", kNormal, {{0, kWonFlag}, kPlain}, {500, 500}},
        // Frequency classes: none below class 2, tournament books on their own curve.
        WeightCase{"NormalClass1IsWorst", kNormal, {{0, 0, 0, 0, 1}, kPlain}, {0, 1000}},
        WeightCase{"NormalClass2", kNormal, {{0, 0, 0, 0, 2}, kPlain}, {94, 906}},
        WeightCase{"TournamentClass2", kTournament, {{0, 0, 0, 0, 2}, kPlain}, {67, 933}},
        // Classes with marks: a level of 0 is worst before the learn value moves it, level 1
        // is on the curve.
        WeightCase{
            "MarkedClassLevel0", kNormalMarked, {{0, 0, -125, 0, 1, 2, 0x40}, kPlain}, {209, 791}},
        WeightCase{"MarkedClassLevel1", kNormalMarked, {{0, 0, 0, 0, 1, 5, 0}, kPlain}, {46, 954}},
        // Tournament book: the stored main line alone.
        WeightCase{"TournamentStoredMoveAlone", kTournament, {{0, kStored}, kPlain}, {1000, 0}},
        // From a learn influence of 50 the main line counts its marks; below it, not.
        WeightCase{"TournamentInfluence50CountsMarks",
                   kTournament,
                   {{0, kStored, 0, 0, 0, 1, 0x80}, {0, kStored}},
                   {517, 483}},
        WeightCase{"TournamentInfluence49IgnoresMarks",
                   kTournament49,
                   {{0, kStored, 0, 0, 0, 1, 0x80}, {0, kStored}},
                   {500, 500}},
        // A learned move counts as learned well below a learn value of -19.
        WeightCase{"TournamentLearnedAtMinus20IsPlayed",
                   kTournament,
                   {{0, kLearnedFlag, -20}, kPlain},
                   {1000, 0}},
        WeightCase{"TournamentLearnedAtMinus19IsNot",
                   kTournament,
                   {{0, kLearnedFlag, -19}, kPlain},
                   {0, 1000}},
        // A main-line move learned as won keeps at least -120 however bad its learn value, and
        // then the rest of the main line stays out.
        WeightCase{"TournamentWonMainLineKeepsItsFloor",
                   kTournament,
                   {{0, kStored | kWonFlag | kLearnedFlag, 125}, {0, kStored}},
                   {1000, 0}},
        // An avoided main-line move stays out even when learned.
        WeightCase{"TournamentAvoidedMainLineIsLeftOut",
                   kTournament,
                   {{0, kStored | kLearnedFlag | kAvoided}, kPlain},
                   {0, 1000}},
        // Won moves first while their value is below 125.
        WeightCase{"TournamentWonAtValue124",
                   kTournament49,
                   {{124, kWonFlag, 0, 0, 3}, kPlain},
                   {1000, 0}},
        WeightCase{"TournamentWonAtValue125",
                   kTournament49,
                   {{125, kWonFlag, 0, 0, 3}, kPlain},
                   {0, 1000}},
        // Learned moves need more than 10 x the minimum games and a value below 120.
        WeightCase{"TournamentLearned31GamesOfMinimum3",
                   kTournamentMin3,
                   {{0, kLearnedFlag, 0, 31}, {125}},
                   {1000, 0}},
        WeightCase{"TournamentLearned30GamesOfMinimum3",
                   kTournamentMin3,
                   {{0, kLearnedFlag, 0, 30}, {125}},
                   {0, 0}},
        WeightCase{"TournamentLearnedAtValue119",
                   kTournamentMin3,
                   {{119, kLearnedFlag, 0, 31}, {125}},
                   {1000, 0}},
        WeightCase{"TournamentLearnedAtValue120",
                   kTournamentMin3,
                   {{120, kLearnedFlag, 0, 31}, {125}},
                   {0, 0}},
        // Last, any move not avoided with more than 20 x the minimum games and a value below
        // 100.
        WeightCase{"TournamentLost61GamesOfMinimum3",
                   kTournamentMin3,
                   {{99, kLearnedFlag | kLostFlag, 0, 61}, {125}},
                   {1000, 0}},
        WeightCase{"TournamentLost60GamesOfMinimum3",
                   kTournamentMin3,
                   {{99, kLearnedFlag | kLostFlag, 0, 60}, {125}},
                   {0, 0}},
        WeightCase{"TournamentLostAtValue100",
                   kTournamentMin3,
                   {{100, kLearnedFlag | kLostFlag, 0, 61}, {125}},
                   {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A tournament book centres the values of its main line (stored, not avoided) around 0; a
// normal book keeps them.
TEST(CenterValuesTest, CentresTheTournamentMainLine) {
    const struct {
        bool tournament;
        std::vector<int> values;
        std::vector<int> expected;
    } cases[] = {
        {true, {10, 31, 50, 70, 90}, {-10, 11, 50, 70, 90}},
        {true, {-31, -10, 50, 70, 90}, {-11, 10, 50, 70, 90}},
        {false, {10, 31, 50, 70, 90}, {10, 31, 50, 70, 90}},
    };
    for (const auto& c : cases) {
        // Two main-line moves, a move off it, one avoided by its flags, one by its mark.
        std::vector<BookMoveRow> rows(5);
        rows[0].learn.userFlags = 0x80;
        rows[1].learn.userFlags = 0x80;
        rows[3].learn.userFlags = 0x80 | 0x40;
        rows[4].learn.userFlags = 0x80;
        rows[4].learn.markFlags = 0x40;
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].value = c.values[i];
        RtgBook::CenterValues(rows, c.tournament);
        std::vector<int> values;
        for (const BookMoveRow& row : rows)
            values.push_back(row.value);
        EXPECT_EQ(values, c.expected) << (c.tournament ? "tournament " : "normal ") << c.values[0];
    }
}

TEST_F(RtgBookTest, PositionOutsideTheBookIsNotFound) {
    auto start = booktest::StartPosition();
    {
        BookBuilder builder(Path());
        builder.AddMove(*start, "e2e4", Games(1, 0, 0));
    }
    RtgBook book{SString(Path().c_str())};
    EXPECT_TRUE(book.LookupPosition(*start));
    EXPECT_FALSE(book.LookupPosition(*booktest::After({"d2d4"})));
}

TEST_F(RtgBookTest, RepetitionRuleDropsTheKnightMoveAndKeepsThePawnMove) {
    RZGame game;
    GameCursor cursor(&game);
    for (const char* move : {"g1f3", "g8f6", "f3g1", "f6g8"})
        ASSERT_EQ(cursor.AddMove(Sq(move), Sq(move + 2), 0, 0), 0) << move;
    auto start = booktest::StartPosition();
    {
        BookBuilder builder(Path());
        builder.AddMove(*start, "g1f3", Games(9, 0, 1));
        builder.AddMove(*start, "e2e4", Games(5, 3, 2));
    }
    RtgBook book{SString(Path().c_str())};
    book.options.bookType = 1;
    for (int i = 0; i < 30; ++i) {
        const Move move = book.ChooseMoveForGame(cursor);
        EXPECT_EQ(move.from, Sq("e2"));
        EXPECT_EQ(move.to, Sq("e4"));
    }
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        const Move move = book.ChooseMoveForPosition(*start);
        seen.insert(move.from);
    }
    EXPECT_TRUE(seen.count(Sq("g1"))) << "without the game the knight move is played";
}

// The last book ply walks from the end of the line, wherever the cursor stands: the book knows
// 1. e4 and 1... e5, and the position after them has no book move.
TEST_F(RtgBookTest, LastBookPlyIsFoundFromTheEndOfTheLine) {
    auto start = booktest::StartPosition();
    {
        BookBuilder builder(Path());
        builder.AddMove(*start, "e2e4", Games(5, 3, 2));
        builder.AddMove(*booktest::After({"e2e4"}), "e7e5", Games(4, 4, 2));
    }
    RtgBook book{SString(Path().c_str())};
    const struct {
        std::vector<const char*> line;
        int plyBack;
        int expected;
    } cases[] = {
        {{"e2e4", "e7e5", "g1f3"}, 0, 1}, {{"e2e4", "e7e5", "g1f3"}, 3, 1},
        {{"e2e4", "e7e5"}, 1, 1},         {{"e2e4"}, 0, 1},
        {{"d2d4", "d7d5"}, 0, 0},
    };
    for (const auto& c : cases) {
        RZGame game;
        GameCursor cursor(&game);
        for (const char* move : c.line)
            ASSERT_EQ(cursor.AddMove(Sq(move), Sq(move + 2), 0, 0), 0) << move;
        for (int i = 0; i < c.plyBack; ++i)
            cursor.Back(true);
        EXPECT_EQ(book.FindLastBookPly(cursor), c.expected)
            << c.line.size() << " plies, " << c.plyBack << " back";
        EXPECT_EQ(cursor.GetPly(), static_cast<int>(c.line.size()) - c.plyBack);
    }
}

TEST_F(RtgBookTest, EqualWeightsKeepTheOrderOfTheLookUp) {
    auto start = booktest::StartPosition();
    {
        BookBuilder builder(Path());
        for (const char* move : {"a2a3", "b2b3", "c2c3", "h2h3"})
            builder.AddMove(*start, move, Games(2, 1, 1));
    }
    RtgBook book{SString(Path().c_str())};
    book.options.bookType = 1;
    const auto rows = book.ComputeBookMoves(*start);
    ASSERT_EQ(rows.size(), 4u);
    // The same positions in a second book built in the same order come back in the same order,
    // and every weight is equal.
    for (const auto& row : rows)
        EXPECT_EQ(row.weight, rows[0].weight);
    PositionTree& tree = *book.GetTree();
    std::vector<CompactMove> candidates;
    for (const auto& row : rows)
        candidates.push_back(row.move);
    std::vector<CompactMove> found(4);
    ASSERT_EQ(tree.LookupMoves(*start, candidates.data(), 4, found.data(), nullptr, nullptr,
                               nullptr, nullptr, 32),
              4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(found[i], rows[i].move) << i;
}

// Two promotions of one pawn on one square are two book moves: each comes back with the
// games of its own child, for White and for Black.
struct PromotionCase {
    const char* name;
    const char* fen;
    const char* move;
};

class PromotionRowsTest : public RtgBookTest,
                          public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(PromotionRowsTest, EachPromotionKeepsItsOwnGames) {
    const PromotionCase& c = GetParam();
    auto position = booktest::FromFen(c.fen);
    constexpr int kQueen = 2;
    constexpr int kKnight = 5;
    {
        BookBuilder builder(Path());
        builder.AddPromotion(*position, c.move, kQueen, Games(7, 1, 2));
        builder.AddPromotion(*position, c.move, kKnight, Games(1, 3, 0));
    }
    RtgBook book{SString(Path().c_str())};
    const auto rows = book.ComputeBookMoves(*position);
    ASSERT_EQ(rows.size(), 2u);
    std::map<int, std::uint32_t> gamesByPiece;
    std::map<int, std::uint32_t> whiteWinsByPiece;
    for (const auto& row : rows) {
        EXPECT_EQ(row.move.from, Sq(c.move));
        EXPECT_EQ(row.move.to, Sq(c.move + 2));
        gamesByPiece[row.move.promotion] = row.statistics.games;
        whiteWinsByPiece[row.move.promotion] = row.statistics.whiteWins;
    }
    EXPECT_EQ(gamesByPiece, (std::map<int, std::uint32_t>{{kQueen, 10}, {kKnight, 4}}));
    EXPECT_EQ(whiteWinsByPiece, (std::map<int, std::uint32_t>{{kQueen, 7}, {kKnight, 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PromotionRowsTest,
    ::testing::Values(PromotionCase{"White", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8"},
                      PromotionCase{"Black", "4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1"}),
    [](const auto& info) { return info.param.name; });

TEST(BookMarkFlagsTest, MarksTurnIntoFlagsByBookType) {
    EXPECT_EQ(BookMarkFlags(1, 0), 0x80);
    EXPECT_EQ(BookMarkFlags(3, 1), 0x81);
    EXPECT_EQ(BookMarkFlags(5, 0), 0x40);
    EXPECT_EQ(BookMarkFlags(5, 1), 0);
    EXPECT_EQ(BookMarkFlags(2, 1), 0x40);
    EXPECT_EQ(BookMarkFlags(6, 1), 0x42);
    EXPECT_EQ(BookMarkFlags(6, 2), 0);
    QuarnItem learn;
    learn.markFlags = 0x81;
    EXPECT_EQ(learn.ApplyMarkFlags(0), -40) << "0x01 comes first";
    EXPECT_EQ(learn.ApplyMarkFlags(-90), -125);
    learn.markFlags = 0x42;
    EXPECT_EQ(learn.ApplyMarkFlags(100), 120);
    EXPECT_EQ(learn.ApplyMarkFlags(110), 125);
}

TEST_F(RtgBookTest, DamagedBookAnswersNoMove) {
    booktest::WriteBytes(Path(), std::vector<std::uint8_t>(100, 0x42));
    RtgBook book{SString(Path().c_str())};
    EXPECT_EQ(book.GetState(), ChessEngine64::OpeningsBook::kStateNotOpened);
    EXPECT_EQ(book.GetTree(), nullptr);
    EXPECT_FALSE(book.ChooseMoveForPosition(*booktest::StartPosition()).IsValid());
}

} // namespace
