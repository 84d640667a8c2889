// Game-end detection: mate, stalemate, the variants' wins, insufficient material, repetition,
// the fifty-move rule and the ply limit, with chessops as the peer for mates and stalemates.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace gameendtest {

using ardenix_testing::operator<<;

using chesstest::Square;

// The knights go out and come back: the start position again after four plies.
constexpr const char* kKnightDance = "g1f3 g8f6 f3g1 f6g8 ";

// Joins the copies end to end with nothing between them, so `moves` must end in a blank or two
// moves would run together. A count of zero or less gives an empty string. Repeat(kKnightDance,
// 144) makes 144 * 4 = 576 plies.
std::string Repeat(const std::string& moves, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += moves;
    return text;
}

// Kings on a walk without captures or pawn moves from kKingWalkFen: White's king steps between
// a1 and b1, Black's walks 25 squares along ranks 8 to 5 and back, so no position occurs a third
// time. The first `plies` plies of it.
constexpr const char* kKingWalkFen = "7k/8/8/8/7p/7P/8/K7 w - - 0 1";

// The same with a black rook on b1 that White's first step takes.
constexpr const char* kKingWalkCaptureFen = "7k/8/8/8/7p/7P/8/Kr6 w - - 0 1";

// Lists Black's squares first and then deals out moves in turn, White's first. The list has 26
// squares out and 25 back, enough for 50 black moves. `plies` may be at most 101: one more would
// be Black's 51st move and read path[51], past the end of the list.
std::string KingWalk(int plies) {
    std::vector<std::string> path;
    // The ranks are walked in alternating directions, so the last square of one rank and the first
    // of the next are neighbours.
    for (int file = 7; file >= 0; --file)
        path.push_back(chesstest::SquareName(MakeSquare(file, 7)));
    for (int file = 0; file < 8; ++file)
        path.push_back(chesstest::SquareName(MakeSquare(file, 6)));
    for (int file = 7; file >= 0; --file)
        path.push_back(chesstest::SquareName(MakeSquare(file, 5)));
    // Two squares of rank 5 put the turning point b5 at index 25, so out and back take exactly 50
    // moves of Black.
    path.push_back("a5");
    path.push_back("b5");
    // The way back starts one square before b5, since a repeated b5 would give the move "b5b5".
    // Index 26 is a5 again and index 50 is h8.
    for (int i = static_cast<int>(path.size()) - 2; i >= 0; --i)
        path.push_back(path[static_cast<std::size_t>(i)]);
    std::string moves;
    // From kKingWalkFen 100 plies meet the fifty-move rule and 99 do not. From kKingWalkCaptureFen
    // the first ply takes the rook, so 100 plies leave 99 since the capture and 101 are needed.
    for (int ply = 0; ply < plies; ++ply) {
        const int move = ply / 2;
        if (ply % 2 == 0)
            moves += move % 2 == 0 ? "a1b1 " : "b1a1 ";
        else
            moves += path[static_cast<std::size_t>(move)] +
                     path[static_cast<std::size_t>(move + 1)] + " ";
    }
    return moves;
}

// A game from a set-up position (or the variant's start when fen is null) with moves in the
// "e2e4 e7e8q" form added at the cursor.
class TestGame {
public:
    // A fen must be one that PositionFromFen accepts, because its result is dereferenced at once.
    TestGame(int variant, const char* fen) {
        if (fen != nullptr) {
            const auto start =
                chesstest::PositionFromFen(variant, fen, kFenPieceLetters, chesstest::ChessRights);
            cursor.SetStartPosition(*start);
        } else {
            cursor.SetVariant(variant);
            cursor.ResetToStart();
        }
    }
    // Adds the moves, each checked to be legal where it is played; false (with the move in
    // `failed`) when one is not.
    bool Play(const std::string& moves, std::string& failed) {
        // Reading with >> splits at blanks, so the trailing blank of kKnightDance adds no empty
        // move. With empty `moves` the loop does not run and the answer is true.
        std::istringstream stream(moves);
        for (std::string move; stream >> move;) {
            MoveNode node;
            node.from = static_cast<std::uint8_t>(Square(move));
            node.to = static_cast<std::uint8_t>(Square(move.substr(2)));
            // The promotion number is the letter's place in the string: 'q' gives 2 and 'n' gives
            // 3. The leading blank keeps 0 free for a move without promotion. The letter must be
            // lower case and from this list, as find gives npos for others.
            node.promotion = static_cast<std::uint8_t>(
                move.size() > 4 ? std::string(" kqnbrp").find(move[4]) : 0);
            Position::CompleteMove(*cursor.position, node);
            // The legality test stands first, so AddMove is not called for an illegal move. The
            // moves before a refused one stay in the game, with the cursor after the last of them.
            if (!cursor.position->IsLegal(node) ||
                cursor.AddMove(node.from, node.to, node.promotion, GameCursor::kModeOverwrite) !=
                    0) {
                failed = move;
                return false;
            }
        }
        return true;
    }

    // cursor is initialised with the address of game, so game must be declared before it: members
    // are built in this order and destroyed in the reverse one.
    RZGame game;
    GameCursor cursor{&game};
};

struct EndCase {
    std::string name;
    int variant;
    const char* fen; // null: the variant's start position
    std::string moves;
    // Asks for a second occurrence to be answered as well. A third one is answered with 4 whether
    // this is set or not.
    bool reportRepetition;
    // The answer as a bare number: 0 the game goes on, 1 mate, 2 stalemate, 3 insufficient
    // material, 4 third occurrence, 5 fifty-move rule, 6 ply limit, 8 White wins and 9 Black wins
    // by a variant's rule, 10 second occurrence.
    int code;
};

class GameEndTest : public ::testing::TestWithParam<EndCase> {};

// Asks one detector twice about the same cursor, so whatever it keeps between calls may not change
// the verdict. A refused move ends the test, because a shorter game than the row describes would
// be judged otherwise.
TEST_P(GameEndTest, AnswersTheCode) {
    const EndCase& c = GetParam();
    TestGame game(c.variant, c.fen);
    std::string failed;
    ASSERT_TRUE(game.Play(c.moves, failed)) << "refused: " << failed;
    GameEndDetector detector;
    EXPECT_EQ(detector.Check(game.cursor, c.reportRepetition), c.code);
    EXPECT_EQ(detector.Check(game.cursor, c.reportRepetition), c.code) << "asked again";
}

// Four plies that end in mate by Black. There is no blank at the end, so this goes last when
// strings are joined.
const std::string kFoolsMate = "f2f3 e7e5 g2g4 d8h4";
// Two rounds of king moves, eight plies. After d7d5 the same placement stands three times, but
// with a white pawn on e5 that could take en passant the first time, just two are equal and the
// answer is 0. One more round makes the third. Without that pawn, or with it pinned, the first one
// counts too and the answer is 4.
constexpr const char* kEnPassantKings = "e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1 e7e8 ";
// One round of king moves. After e2e4 e7e5 the first round costs both sides their castling rights,
// so the position before it equals none of the later ones: two rounds give two equal occurrences,
// three rounds give three.
constexpr const char* kKingsOutAndBack = "e1e2 e8e7 e2e1 e7e8 ";

// 144 knight dances and the mate make 576 + 4 = 580 plies, where the ply limit is answered before
// mate. At 579 the game goes on, and the fresh pawn moves keep repetition and the fifty-move count
// out of it. A second occurrence is reported after six plies, two pawn moves and a dance, but not
// after four, though one dance alone also brings the start position back.
INSTANTIATE_TEST_SUITE_P(
    Games, GameEndTest,
    ::testing::Values(
        // Mate, stalemate and the ply limit.
        EndCase{"FoolsMate", Variant::kClassical, nullptr, kFoolsMate, false, 1},
        EndCase{"MateAtPly580IsThePlyLimit", Variant::kClassical, nullptr,
                Repeat(kKnightDance, 144) + kFoolsMate, false, 6},
        EndCase{"Ply579GoesOn", Variant::kClassical, nullptr,
                Repeat(kKnightDance, 144) + "f2f3 e7e5 g2g4", false, 0},
        EndCase{"Stalemate", Variant::kClassical, "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "", false, 2},
        EndCase{"StartGoesOn", Variant::kClassical, nullptr, "", true, 0},
        // Insufficient material.
        EndCase{"KingsOnly", Variant::kClassical, "8/8/4k3/8/8/8/8/4K3 w - - 0 1", "", false, 3},
        EndCase{"KnightAgainstKing", Variant::kClassical, "8/8/4k3/8/8/8/8/4K1N1 w - - 0 1", "",
                false, 3},
        EndCase{"TwoKnightsAgainstKing", Variant::kClassical, "8/8/4k3/8/8/8/8/4KNN1 w - - 0 1", "",
                false, 0},
        EndCase{"KnightAndBishop", Variant::kClassical, "8/8/4k3/8/8/8/8/4KBN1 w - - 0 1", "",
                false, 0},
        EndCase{"OneBishop", Variant::kClassical, "8/8/4k3/8/8/8/8/4KB2 w - - 0 1", "", false, 3},
        EndCase{"BishopsAllOnLightSquares", Variant::kClassical,
                "2b1k3/8/8/8/8/3B4/8/4KB2 w - - 0 1", "", false, 3},
        EndCase{"BishopsAllOnDarkSquares", Variant::kClassical, "1b2k3/8/8/8/8/8/8/4K1B1 w - - 0 1",
                "", false, 3},
        EndCase{"OneBishopOnADarkSquare", Variant::kClassical,
                "2b1k3/8/8/8/8/3B4/8/4K1B1 w - - 0 1", "", false, 0},
        EndCase{"APawnLeft", Variant::kClassical, "8/8/4k3/8/8/8/4P3/4K3 w - - 0 1", "", false, 0},
        EndCase{"TwoBishopsOfBothColours", Variant::kClassical, "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1",
                "", false, 0},
        EndCase{"FreshPositionNotReported", Variant::kClassical, nullptr,
                "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6", true, 0},
        // Repetition.
        EndCase{"StartPositionThreeTimes", Variant::kClassical, nullptr, Repeat(kKnightDance, 2),
                false, 4},
        EndCase{"ThreeTimesAlsoWhenReporting", Variant::kClassical, nullptr,
                "e2e4 e7e5 " + Repeat(kKnightDance, 2), true, 4},
        EndCase{"SecondOccurrenceReported", Variant::kClassical, nullptr,
                std::string("e2e4 e7e5 ") + kKnightDance, true, 10},
        EndCase{"SecondOccurrenceNotAskedFor", Variant::kClassical, nullptr,
                std::string("e2e4 e7e5 ") + kKnightDance, false, 0},
        EndCase{"TooFewPliesForARepetition", Variant::kClassical, nullptr, kKnightDance, true, 0},
        EndCase{"OtherCastlingRightsNeverCount", Variant::kClassical, nullptr,
                "e2e4 e7e5 " + Repeat(kKingsOutAndBack, 2), false, 0},
        EndCase{"EqualRightsOccurrenceReported", Variant::kClassical, nullptr,
                "e2e4 e7e5 " + Repeat(kKingsOutAndBack, 2), true, 10},
        EndCase{"ThirdOccurrenceWithEqualRights", Variant::kClassical, nullptr,
                "e2e4 e7e5 " + Repeat(kKingsOutAndBack, 3), false, 4},
        EndCase{"EnPassantChanceMakesAPositionDiffer", Variant::kClassical,
                "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", std::string("d7d5 ") + kEnPassantKings, false,
                0},
        EndCase{"ThirdOccurrenceWithoutTheChance", Variant::kClassical,
                "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1",
                std::string("d7d5 ") + kEnPassantKings + kKingsOutAndBack, false, 4},
        EndCase{"DoubleStepWithoutCapturerCounts", Variant::kClassical,
                "4k3/3p4/8/8/8/8/8/4K3 b - - 0 1", std::string("d7d5 ") + kEnPassantKings, false,
                4},
        EndCase{"PinnedCapturerCounts", Variant::kClassical, "4k3/3p4/8/K3P2r/8/8/8/8 b - - 0 1",
                "d7d5 a5a4 e8e7 a4a5 e7e8 a5a4 e8e7 a4a5 e7e8", false, 4},
        // The fifty-move rule.
        EndCase{"HundredReversiblePlies", Variant::kClassical, kKingWalkFen, KingWalk(100), false,
                5},
        EndCase{"NinetyNineReversiblePlies", Variant::kClassical, kKingWalkFen, KingWalk(99), false,
                0},
        EndCase{"CaptureStartsTheCountAgain", Variant::kClassical, kKingWalkCaptureFen,
                KingWalk(100), false, 0},
        EndCase{"HundredPliesAfterTheCapture", Variant::kClassical, kKingWalkCaptureFen,
                KingWalk(101), false, 5},
        // The variants.
        EndCase{"GiveawayWhiteCannotMoveAndWins", Variant::kGiveaway, "8/8/8/8/8/p7/P7/8 w - - 0 1",
                "", false, 8},
        EndCase{"GiveawayBlackCannotMoveAndWins", Variant::kGiveaway, "8/p7/P7/8/8/8/8/8 b - - 0 1",
                "", false, 9},
        EndCase{"GiveawayBishopsThatNeverMeet", Variant::kGiveaway, "8/8/8/8/8/8/8/Bb6 w - - 0 1",
                "", false, 3},
        EndCase{"GiveawayBishopsOnOneColour", Variant::kGiveaway, "8/8/8/8/8/8/8/B1b5 w - - 0 1",
                "", false, 0},
        EndCase{"TwinChessBlackWithoutKings", Variant::kTwinChess, "8/8/8/8/8/8/8/3KK3 b - - 0 1",
                "", false, 8},
        EndCase{"TwinChessWhiteWithoutKings", Variant::kTwinChess, "3kk3/8/8/8/8/8/8/8 w - - 0 1",
                "", false, 9},
        EndCase{"TwinChessLastKingTaken", Variant::kTwinChess, "3k4/8/8/8/8/8/8/3RK3 w - - 0 1",
                "d1d8", false, 8},
        EndCase{"CambodianOneKnight", Variant::kOukChatrang, "4k3/8/8/8/8/8/8/3KN3 w - - 0 1", "",
                false, 3},
        EndCase{"CambodianMetAndPawn", Variant::kOukChatrang, "4k3/8/2q5/8/3P4/8/8/3K4 w - - 0 1",
                "", false, 3},
        EndCase{"CambodianTwoKnights", Variant::kOukChatrang, "4k3/8/8/8/8/8/8/2NKN3 w - - 0 1", "",
                false, 0},
        EndCase{"RuleLessVariantNeverEnds", Variant::kIllegal, "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "",
                false, 0},
        EndCase{"RuleLessVariantKingsOnly", Variant::kIllegal, "8/8/4k3/8/8/8/8/4K3 w - - 0 1", "",
                false, 0}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// One detector answers for several games, its work cursor following each.
TEST(GameEndDetector, OneDetectorServesSeveralGames) {
    GameEndDetector detector;
    TestGame repeated(Variant::kClassical, nullptr);
    TestGame mated(Variant::kClassical, nullptr);
    std::string failed;
    // Two dances are eight plies: the start position stands at plies 0, 4 and 8, which makes three
    // occurrences.
    ASSERT_TRUE(repeated.Play(Repeat(kKnightDance, 2), failed)) << failed;
    ASSERT_TRUE(mated.Play(kFoolsMate, failed)) << failed;
    EXPECT_EQ(detector.Check(repeated.cursor, false), GameEndDetector::kRepetition);
    EXPECT_EQ(detector.Check(mated.cursor, false), GameEndDetector::kMate);
    // At ply 7 the position equals that of ply 3. The move behind the cursor's position is still
    // in the game, so the count must stop at the cursor and not at the game's end.
    repeated.cursor.Back(true);
    EXPECT_EQ(detector.Check(repeated.cursor, true), GameEndDetector::kOccurredBefore)
        << "one move back the position after Ng1 stood there once before";
}

// A repetition inside a variation counts the positions of the main line before it.
TEST(GameEndDetector, VariationCountsTheLineItBranchesFrom) {
    TestGame game(Variant::kClassical, nullptr);
    std::string failed;
    // The last g1f3 gives the variation a main-line move to branch from. Before it, the position
    // after e7e5 has stood at plies 2 and 6; the variation brings it a third time at ply 10.
    ASSERT_TRUE(game.Play(std::string("e2e4 e7e5 ") + kKnightDance + "g1f3", failed)) << failed;
    game.cursor.Back(true);
    ASSERT_EQ(game.cursor.StartNewVariation(), 0);
    ASSERT_TRUE(game.Play("b1c3 g8f6 c3b1 f6g8", failed)) << failed;
    // Confirms that the moves really stand in a variation; in the main line the same repetition
    // would prove nothing about branching.
    ASSERT_GT(game.cursor.GetDepth(), 0);
    GameEndDetector detector;
    EXPECT_EQ(detector.Check(game.cursor, false), GameEndDetector::kRepetition);
}

struct MateCase {
    const char* name;
    const char* fen;
};

class GameEndPeerTest : public ::testing::TestWithParam<MateCase> {};

// The program's mate and stalemate verdicts are those of chessops.
TEST_P(GameEndPeerTest, MateAndStalemateAsChessopsSays) {
    chesstest::ChessopsPeer& chessops = chesstest::SharedChessops();
    ASSERT_TRUE(chessops.Missing().empty()) << chessops.Missing();
    RZGame game;
    GameCursor cursor(&game);
    cursor.SetStartPosition(*chesstest::SetupFromFen(GetParam().fen));
    GameEndDetector detector;
    const int code = detector.Check(cursor, false);
    // Codes other than mate and stalemate, such as 3 for insufficient material, become "none",
    // since the peer's reply is compared word for word.
    const std::string ours = code == GameEndDetector::kMate        ? "mate"
                             : code == GameEndDetector::kStalemate ? "stalemate"
                                                                   : "none";
    EXPECT_EQ(ours, chessops.Ask(std::string("status ") + GetParam().fen));
}

// Two rows differ in the en-passant field alone. The pawn on e4 gives check and the pawn on d4 can
// take it en passant, so the position with e3 is not mate and the one without it is.
INSTANTIATE_TEST_SUITE_P(
    Positions, GameEndPeerTest,
    ::testing::Values(
        MateCase{"FoolsMate", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"},
        MateCase{"ScholarsMate",
                 "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4"},
        MateCase{"BackRank", "3R2k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"},
        MateCase{"Smothered", "6rk/5Npp/8/8/8/8/8/6K1 b - - 0 1"},
        MateCase{"EscapeOnlyEnPassant", "4R3/2Q5/8/3k4/3pP3/8/8/7K b - e3 0 1"},
        MateCase{"SamePositionWithoutEnPassant", "4R3/2Q5/8/3k4/3pP3/8/8/7K b - - 0 1"},
        MateCase{"CheckNotMate", "4k3/8/8/8/8/8/4Q3/4K3 b - - 0 1"},
        MateCase{"QueenStalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"},
        MateCase{"PawnStalemate", "k7/P7/1K6/8/8/8/8/8 b - - 0 1"},
        MateCase{"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}),
    [](const ::testing::TestParamInfo<MateCase>& info) { return std::string(info.param.name); });

struct EnPassantCase {
    const char* name;
    const char* fen;
    // The file of the pawn that can be taken, 1 for a to 8 for h, and not that of the capturer; 0
    // means no legal capture.
    int file;
};

class EnPassantFileTest : public ::testing::TestWithParam<EnPassantCase> {};

// A target square in the fen is not enough. With the king on a5, pawns on d5 and e5 and a rook on
// h5, the capture would take both pawns off the rank and open it to the rook, so the answer is 0.
TEST_P(EnPassantFileTest, OnlyWhenTheCaptureIsLegal) {
    RZGame game;
    GameCursor cursor(&game);
    cursor.SetStartPosition(*chesstest::SetupFromFen(GetParam().fen));
    EXPECT_EQ(GameEndDetector::GetEnPassantFile(cursor), GetParam().file);
}

// On the a and h files a pawn has a neighbouring file on one side only, so these rows check that
// the search for a capturer respects the board's edge.
INSTANTIATE_TEST_SUITE_P(
    Positions, EnPassantFileTest,
    ::testing::Values(EnPassantCase{"WhiteCaptures", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 4},
                      EnPassantCase{"BlackCaptures", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", 5},
                      EnPassantCase{"CapturerOnTheOtherSide", "4k3/8/8/2Pp4/8/8/8/4K3 w - d6 0 1",
                                    4},
                      EnPassantCase{"NoCapturer", "4k3/8/8/3p4/8/8/8/4K3 w - d6 0 1", 0},
                      EnPassantCase{"PinnedCapturer", "4k3/8/8/K2pP2r/8/8/8/8 w - d6 0 1", 0},
                      EnPassantCase{"NoDoubleStep", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", 0},
                      // The edge files, as the captured pawn's and as the capturer's.
                      EnPassantCase{"OnTheAFile", "4k3/8/8/pP6/8/8/8/4K3 w - a6 0 1", 1},
                      EnPassantCase{"FromTheAFile", "4k3/8/8/Pp6/8/8/8/4K3 w - b6 0 1", 2},
                      EnPassantCase{"FromTheHFile", "4k3/8/8/6pP/8/8/8/4K3 w - g6 0 1", 7},
                      EnPassantCase{"OnTheHFile", "4k3/8/8/6Pp/8/8/8/4K3 w - h6 0 1", 8},
                      EnPassantCase{"BlackFromTheAFile", "4k3/8/8/8/pP6/8/8/4K3 b - b3 0 1", 2}),
    [](const ::testing::TestParamInfo<EnPassantCase>& info) {
        return std::string(info.param.name);
    });

struct CanWinCase {
    const char* name;
    int variant;
    const char* fen;
    // 0 is White and 1 is Black.
    int side;
    // Whether mate is still possible, not whether it can be forced: two knights against a bare
    // king count as true.
    bool canWin;
};

class CanWinTest : public ::testing::TestWithParam<CanWinCase> {};

TEST_P(CanWinTest, TellsWhetherTheSideCanStillWin) {
    const CanWinCase& c = GetParam();
    const auto position =
        chesstest::PositionFromFen(c.variant, c.fen, kFenPieceLetters, chesstest::ChessRights);
    EXPECT_EQ(GameEndDetector::CanWin(*position, c.side), c.canWin);
}

// A lone knight or bishop depends on what the opponent has. The knight gets false against a queen
// but true against queen and rook; the bishop gets false against a rook but true against a knight.
// A pawn of either side turns the answer to true, as it may promote.
INSTANTIATE_TEST_SUITE_P(
    Material, CanWinTest,
    ::testing::Values(
        CanWinCase{"Queen", Variant::kClassical, "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", 0, true},
        CanWinCase{"Rook", Variant::kClassical, "4k3/8/8/8/8/8/8/3RK3 w - - 0 1", 0, true},
        CanWinCase{"BareKing", Variant::kClassical, "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", 1, false},
        CanWinCase{"KnightAgainstBareKing", Variant::kClassical, "4k3/8/8/8/8/8/8/4KN2 w - - 0 1",
                   0, false},
        CanWinCase{"BishopAgainstBareKing", Variant::kClassical, "4k3/8/8/8/8/8/8/4KB2 w - - 0 1",
                   0, false},
        CanWinCase{"KnightAgainstQueen", Variant::kClassical, "3qk3/8/8/8/8/8/8/4KN2 w - - 0 1", 0,
                   false},
        CanWinCase{"KnightAgainstQueenAndRook", Variant::kClassical,
                   "3qkr2/8/8/8/8/8/8/4KN2 w - - 0 1", 0, true},
        CanWinCase{"BishopAgainstRook", Variant::kClassical, "4kr2/8/8/8/8/8/8/4KB2 w - - 0 1", 0,
                   false},
        CanWinCase{"BishopAgainstKnight", Variant::kClassical, "4kn2/8/8/8/8/8/8/4KB2 w - - 0 1", 0,
                   true},
        CanWinCase{"TwoKnights", Variant::kClassical, "4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", 0, true},
        CanWinCase{"KnightWhenAnyPawnStands", Variant::kClassical,
                   "4k3/p7/8/8/8/8/8/4KN2 w - - 0 1", 0, true},
        CanWinCase{"GiveawayAlways", Variant::kGiveaway, "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", 1, true},
        // A lone minor piece with a pawn, a queen or a rook beside it wins against the bare king.
        CanWinCase{"KnightAndPawn", Variant::kClassical, "4k3/8/8/8/8/8/P7/4KN2 w - - 0 1", 0,
                   true},
        CanWinCase{"BishopAndQueen", Variant::kClassical, "4k3/8/8/8/8/8/8/3QKB2 w - - 0 1", 0,
                   true},
        CanWinCase{"KnightAndRook", Variant::kClassical, "4k3/8/8/8/8/8/8/3RKN2 w - - 0 1", 0,
                   true},
        CanWinCase{"BishopAgainstQueen", Variant::kClassical, "3qk3/8/8/8/8/8/8/4KB2 w - - 0 1", 0,
                   false}),
    [](const ::testing::TestParamInfo<CanWinCase>& info) { return std::string(info.param.name); });

} // namespace gameendtest
