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

// The numbers as a line of text, for failure messages.
std::string Listed(const std::multiset<int>& numbers) {
    std::string text;
    for (int number : numbers)
        text += std::to_string(number) + " ";
    return text;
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

// A capture that opens an exchange whose recapture is the best reply is told as the start of
// an exchange (19); a capture after which the best reply is a quiet move is no such start.
TEST_F(PositionTutorTest, ACaptureOpensAnExchangeOnlyWhenTheRecaptureIsDue) {
    struct Case {
        const char* fen;
        const char* moves;
        int ply;
        bool opens;
    };
    for (const Case& c :
         {Case{"", "e4 d5 exd5 Qxd5", 3, true}, Case{"", "e4 d5 Nc3 dxe4 Nxe4", 4, true},
          Case{"4k3/8/8/4p3/8/5N2/8/4K3 w - - 0 1", "Nxe5", 1, false},
          Case{"4k3/8/5n2/8/4P3/8/8/4K3 b - - 0 1", "Nxe4", 1, false}}) {
        TutorGame game(c.fen, c.moves);
        game.cursor.GotoPly(c.ply);
        tutor.SetPosition(game.cursor, false);
        EXPECT_EQ(Numbers(tutor).count(19), c.opens ? 1u : 0u) << c.moves << " at ply " << c.ply;
    }
}

// After an even exchange of a knight for a bishop the side left with both bishops gets the
// bishop pair (30 White, 31 Black), as long as the material before the exchange differed by at
// most two pawns: here the side two pawns down keeps the pair, so that the game is not decided.
// A knight trade that leaves both pairs names neither.
TEST_F(PositionTutorTest, AnExchangeLeavingTheBishopPairNamesItUpToTwoPawnsAhead) {
    struct Case {
        const char* fen;
        const char* moves;
        int number;
        bool named;
    };
    for (const Case& c :
         {Case{"6k1/pbp2pp1/3b4/3n4/B7/4B3/PPP2PPP/1N4K1 b - - 0 1", "Nxe3 fxe3", 31, true},
          Case{"6k1/pbp2pp1/3b4/3n4/B7/4B3/PPP2PP1/1N4K1 b - - 0 1", "Nxe3 fxe3", 31, true},
          Case{"6k1/1bp2pp1/3b4/3n4/B7/4B3/PPP2PPP/1N4K1 b - - 0 1", "Nxe3 fxe3", 31, false},
          Case{"6k1/pbp2pp1/3b4/3n4/B7/2N1B3/PPP2PPP/6K1 b - - 0 1", "Nxc3 bxc3", 31, false},
          Case{"1n4k1/ppp2ppp/4b3/b7/3N4/3B4/PBP2PP1/6K1 w - - 0 1", "Nxe6 fxe6", 30, true},
          Case{"1n4k1/ppp2pp1/4b3/b7/3N4/3B4/PBP2PP1/6K1 w - - 0 1", "Nxe6 fxe6", 30, true},
          Case{"1n4k1/ppp2ppp/4b3/b7/3N4/3B4/1BP2PP1/6K1 w - - 0 1", "Nxe6 fxe6", 30, false}}) {
        TutorGame game(c.fen, c.moves);
        ASSERT_EQ(game.plies, 2) << c.fen;
        tutor.SetPosition(game.cursor, false);
        const std::multiset<int> numbers = Numbers(tutor);
        EXPECT_EQ(numbers.count(c.number), c.named ? 1u : 0u) << c.fen << ": " << Listed(numbers);
        EXPECT_EQ(numbers.count(61 - c.number), 0u) << c.fen;
    }
}

// A rook that goes up its file next to the enemy king attacks from the 7th rank (202, Black
// from the 2nd: 203) and uses the open file from a rank nearer home (204, Black 205).
TEST_F(PositionTutorTest, ARookUpItsFileAttacksOnlyFromTheSeventhRank) {
    struct Case {
        const char* fen;
        const char* move;
        int number;
    };
    for (const Case& c : {Case{"qr4k1/5pp1/1n5p/8/8/8/5PPP/1N1QR1K1 w - - 0 1", "Re7", 202},
                          Case{"qrn5/6kp/6p1/5p2/8/8/5PPP/1NQ1R1K1 w - - 0 1", "Re6", 204},
                          Case{"1n1qr1k1/5ppp/8/8/8/1N5P/5PP1/QR4K1 b - - 0 1", "Re2", 203},
                          Case{"1nq1r1k1/5ppp/8/8/5P2/6P1/6KP/QRN5 b - - 0 1", "Re3", 205}}) {
        TutorGame game(c.fen, c.move);
        ASSERT_EQ(game.plies, 1) << c.fen;
        tutor.SetPosition(game.cursor, false);
        const std::multiset<int> numbers = Numbers(tutor);
        for (int number : {202, 203, 204, 205})
            EXPECT_EQ(numbers.count(number), number == c.number ? 1u : 0u)
                << c.fen << " " << number << ": " << Listed(numbers);
    }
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
