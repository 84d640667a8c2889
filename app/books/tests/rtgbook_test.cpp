#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/numbers/randomgenerator.h"

#include <gtest/gtest.h>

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
        PositionItem item(parent.GetVariant());
        ASSERT_TRUE(item.SetPosition(parent));
        ASSERT_TRUE(
            item.SetCurrentMove(CompactMove(Sq(move), Sq(move + 2), 0, 0), mark, frequency));
        ASSERT_EQ(tree_.Insert(item), 0);
        if (!storeChild)
            return;
        std::unique_ptr<ChessPosition> child(parent.CloneChess());
        child->MakeMove(Sq(move), Sq(move + 2), 0);
        PositionItem childItem(parent.GetVariant());
        ASSERT_TRUE(childItem.SetPosition(*child));
        childItem.statistics = childStats;
        if (childItem.GetFlags() & 1)
            childItem.statistics.SwapColours();
        childItem.learn = childLearn;
        ASSERT_EQ(tree_.Insert(childItem), 0);
    }
    void SetBookFlags(std::uint32_t flags) { tree_.SetBookFlags(flags); }

private:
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

// The minimum-games rule: too few games pass only with 100 % and a 2650 average.
struct MinimumCase {
    const char* name;
    std::uint32_t games;
    std::uint32_t elo;
    bool passes;
};

void PrintTo(const MinimumCase& c, std::ostream* out) {
    *out << c.name;
}

class MinimumGamesTest : public RtgBookTest, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(MinimumGamesTest, DecidesWhetherTheMoveCounts) {
    auto start = booktest::StartPosition();
    {
        BookBuilder builder(Path());
        builder.AddMove(*start, "e2e4", Games(GetParam().games, 0, 0, GetParam().elo, 2000));
        builder.AddMove(*start, "d2d4", Games(10, 5, 5));
    }
    RtgBook book{SString(Path().c_str())};
    book.options.bookType = 1;
    book.options.play.minGames = 3;
    for (const BookMoveRow& row : book.ComputeBookMoves(*start)) {
        if (row.move.from == Sq("e2") && row.move.to == Sq("e4")) {
            EXPECT_EQ(row.value < 125, GetParam().passes);
            EXPECT_EQ(row.weight > 0, GetParam().passes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MinimumGamesTest,
                         ::testing::Values(MinimumCase{"TwoGamesAt2700", 2, 2700, true},
                                           MinimumCase{"TwoGamesAt2600", 2, 2600, false},
                                           MinimumCase{"OneGameAt2700", 1, 2700, false}),
                         [](const auto& info) { return std::string(info.param.name); });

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
