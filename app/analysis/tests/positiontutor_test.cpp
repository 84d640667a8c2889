// The position tutor on real games: the square-list text, the game start and the mate, the
// checking fork, pawn moves that only the passed-pawn rule may comment, the decided game that
// gets no positional comments, and the delay that restarts while the user steps quickly.
#include "app/analysis/positiontutor.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/moveparser.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// A game from a FEN start (empty for the standard start) and a line of moves, with its cursor
// at the end of the line.
struct TutorGame {
    TutorGame(const char* fen, const char* moves) {
        std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
        if (*fen != 0) {
            SetupPosition setup(SString(fen), kFenPieceLetters);
            start.reset(setup.position->Clone());
            setup.Free();
        }
        cursor.SetStartPosition(*start);
        MoveLine line;
        MoveParser parser;
        parser.ParseLine(moves, *start, line);
        game.body.mainLine.MoveFrom(line, 0);
        cursor.GotoStart();
        plies = game.body.mainLine.GetCount();
        cursor.GotoPly(plies);
    }
    RZGame game;
    GameCursor cursor{&game};
    int plies = 0;
};

// Counts the tutor's announcements on the program's bus.
class EventCounter : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        if (event.kind == PositionTutor::kAssessedEvent)
            ++count;
    }
    int count = 0;
};

// Every comment number of every list.
std::multiset<int> Numbers(const PositionTutor& tutor) {
    std::vector<TutorCommentList> lists;
    tutor.GetCommentLists(lists);
    std::multiset<int> numbers;
    for (const TutorCommentList& list : lists) {
        for (const TutorComment& comment : list.comments)
            numbers.insert(comment.number);
    }
    return numbers;
}

class PositionTutorTest : public ::testing::Test {
protected:
    AppEventBus bus;
    EventCounter events;
    PositionTutor tutor;
};

TEST(PositionTutorText, SquareListsJoinTheLastTwoWithPlus) {
    const auto bit = [](int file, int rank) { return Bitboard(1) << (file * 8 + rank); };
    EXPECT_EQ(std::string(PositionTutor::SquaresText(bit(2, 2) | bit(3, 3) | bit(4, 4)).GetStr()),
              "c3, d4+e5");
    EXPECT_EQ(std::string(PositionTutor::SquaresText(bit(4, 3)).GetStr()), "e4");
    EXPECT_EQ(std::string(PositionTutor::SquaresText(bit(7, 7) | bit(0, 0)).GetStr()), "a1+h8");
    EXPECT_EQ(std::string(PositionTutor::SquaresText(0).GetStr()), "");
}

TEST_F(PositionTutorTest, TheStartOfAGameGivesNothing) {
    TutorGame game("", "");
    tutor.SetPosition(game.cursor, false);
    EXPECT_TRUE(Numbers(tutor).empty());
    EXPECT_EQ(events.count, 0);
}

TEST_F(PositionTutorTest, AMateGivesOnlyTheMateComment) {
    TutorGame whiteMated("", "f3 e5 g4 Qh4");
    tutor.SetPosition(whiteMated.cursor, false);
    EXPECT_EQ(Numbers(tutor), std::multiset<int>{1});
    EXPECT_EQ(events.count, 1);

    TutorGame blackMated("", "e4 e5 Bc4 Nc6 Qh5 Nf6 Qxf7");
    tutor.SetPosition(blackMated.cursor, false);
    EXPECT_EQ(Numbers(tutor), std::multiset<int>{2});
    EXPECT_EQ(events.count, 2);
}

TEST_F(PositionTutorTest, ACheckingForkNamesBothTargetsWithoutThePlainCheck) {
    TutorGame game("q3k3/8/8/1N6/8/8/8/4K3 w - - 0 1", "Nc7");
    tutor.SetPosition(game.cursor, false);
    std::vector<TutorCommentList> lists;
    tutor.GetCommentLists(lists);
    const std::multiset<int> numbers = Numbers(tutor);
    EXPECT_EQ(numbers.count(23), 1u);
    EXPECT_EQ(numbers.count(13) + numbers.count(14), 0u);
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(std::string(lists[0].comments[0].detail.GetStr()), "a8+e8");
}

TEST_F(PositionTutorTest, ACheckThatSkewersNamesThePieceWonBehindTheKing) {
    TutorGame game("8/6q1/8/4k3/8/8/8/4B2K w - - 0 1", "Bc3");
    tutor.SetPosition(game.cursor, false);
    std::vector<TutorCommentList> lists;
    tutor.GetCommentLists(lists);
    const std::multiset<int> numbers = Numbers(tutor);
    EXPECT_EQ(numbers.count(25), 1u);
    EXPECT_EQ(numbers.count(13) + numbers.count(14) + numbers.count(23), 0u);
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(std::string(lists[0].comments[0].detail.GetStr()), "g7");
}

// A pawn move gets none of the piece comments, whatever it does.
struct PawnMoveCase {
    const char* name;
    const char* fen;
    const char* moves;
};

void PrintTo(const PawnMoveCase& c, std::ostream* out) {
    *out << c.name;
}

class PawnMoveTest : public PositionTutorTest,
                     public ::testing::WithParamInterface<PawnMoveCase> {};

TEST_P(PawnMoveTest, GetsNoPieceComment) {
    TutorGame game(GetParam().fen, GetParam().moves);
    tutor.SetPosition(game.cursor, false);
    for (int number : Numbers(tutor)) {
        EXPECT_FALSE(number >= 178 && number <= 211) << number;
        EXPECT_NE(number, 214);
        EXPECT_NE(number, 215);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PawnMoveTest,
    ::testing::Values(PawnMoveCase{"CentreFromHome", "", "e4"},
                      PawnMoveCase{"BlackCentre", "", "Nf3 d5"},
                      PawnMoveCase{"OutpostSquare", "", "e4 e5 d4 d6 c4 Nf6 Nc3 Be7 d5"},
                      PawnMoveCase{"PassedAdvance", "4k3/8/8/3P4/8/2n5/8/4K3 w - - 0 1", "d6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PositionTutorTest, AKnightLeavingHomeIsItsFirstDevelopment) {
    TutorGame game("", "Nf3");
    tutor.SetPosition(game.cursor, false);
    EXPECT_EQ(Numbers(tutor).count(214), 1u);
}

// A piece arriving on a square a pawn protects and no enemy pawn can attack takes an outpost
// (178 White, 179 Black) on the 4th to 6th rank for White and the 5th to 3rd for Black: d4 and
// d5 are the nearest such ranks, d3 and d6 one nearer home are none. Each side keeps a knight
// and a pawn, so that the game is not decided.
TEST_F(PositionTutorTest, AnOutpostStandsFromTheFourthRankOnForWhiteAndTheFifthForBlack) {
    struct Case {
        const char* fen;
        const char* move;
        int number;
        bool outpost;
    };
    for (const Case& c : {Case{"4k2n/7p/8/8/8/2P2N2/8/4K3 w - - 0 1", "Nd4", 178, true},
                          Case{"4k2n/7p/8/8/8/8/1NP5/4K3 w - - 0 1", "Nd3", 178, false},
                          Case{"4k3/8/2p2n2/8/8/8/7P/4K2N b - - 0 1", "Nd5", 179, true},
                          Case{"4k3/1np5/8/8/8/8/7P/4K2N b - - 0 1", "Nd6", 179, false}}) {
        TutorGame game(c.fen, c.move);
        ASSERT_EQ(game.plies, 1) << c.fen;
        tutor.SetPosition(game.cursor, false);
        EXPECT_EQ(Numbers(tutor).count(c.number), c.outpost ? 1u : 0u) << c.fen << " " << c.move;
    }
}

TEST_F(PositionTutorTest, ADecidedGameGetsNoPositionalComments) {
    // White has a rook and a knight more: whatever is played, only the decided game is told.
    TutorGame game("4k3/pppp4/8/8/8/8/PPPP4/R3K1N1 w - - 0 1", "a3");
    tutor.SetPosition(game.cursor, false);
    const std::multiset<int> numbers = Numbers(tutor);
    for (int number : numbers) {
        EXPECT_FALSE(number >= 58 && number <= 175) << number;
        EXPECT_FALSE(number >= 216) << number;
    }
    std::string all;
    for (int number : numbers)
        all += std::to_string(number) + " ";
    // The decided game is told as won (52) or, when the search sees the mate, as mating (54).
    EXPECT_EQ(numbers.count(52) + numbers.count(54), 1u) << "comments: " << all;
}

TEST_F(PositionTutorTest, EveryPositionOfAGameGetsCataloguedComments) {
    TutorGame game("", "e4 e5 Nf3 d6 d4 Bg4 dxe5 Bxf3 Qxf3 dxe5 Bc4 Nf6 Qb3 Qe7 Nc3 c6 Bg5 b5 "
                       "Nxb5 cxb5 Bxb5+ Nbd7 O-O-O Rd8 Rxd7 Rxd7 Rd1 Qe6 Bxd7+ Nxd7 Qb8+ Nxb8 Rd8");
    ASSERT_EQ(game.plies, 33);
    int commented = 0;
    for (int ply = 1; ply <= game.plies; ++ply) {
        game.cursor.GotoPly(ply);
        tutor.SetPosition(game.cursor, false);
        const std::multiset<int> numbers = Numbers(tutor);
        commented += numbers.empty() ? 0 : 1;
        for (int number : numbers) {
            EXPECT_GE(number, 1) << "ply " << ply;
            EXPECT_LE(number, 217) << "ply " << ply;
        }
    }
    EXPECT_EQ(events.count, game.plies);
    EXPECT_GT(commented, game.plies / 2);
    EXPECT_EQ(Numbers(tutor), std::multiset<int>{2}) << "the game ends with Black mated";
}

// Records the delay's starts and stops.
class RecordingDelay : public TutorDelay {
public:
    void Start(unsigned milliseconds) override {
        ++starts;
        last = milliseconds;
    }
    void Stop() override { ++stops; }
    int starts = 0;
    int stops = 0;
    unsigned last = 0;
};

TEST_F(PositionTutorTest, FastSteppingRestartsTheDelay) {
    RecordingDelay delay;
    tutor.SetDelay(&delay);
    TutorGame game("", "e4 e5 Nf3 Nc6");
    for (int ply = 1; ply <= 4; ++ply) {
        game.cursor.GotoPly(ply);
        tutor.SetPosition(game.cursor, true);
        EXPECT_TRUE(Numbers(tutor).empty()) << "the lists are cleared at once";
    }
    EXPECT_EQ(delay.starts, 4);
    EXPECT_GE(delay.stops, 4);
    EXPECT_EQ(delay.last, 500u);
    EXPECT_EQ(events.count, 0);

    // The same position again changes nothing; the timer's expiry assesses once.
    tutor.SetPosition(game.cursor, true);
    EXPECT_EQ(delay.starts, 4);
    tutor.Assess();
    EXPECT_EQ(events.count, 1);
    tutor.SetDelay(nullptr);
}

} // namespace
