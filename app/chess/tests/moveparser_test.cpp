/*
 * Checks how move texts are read against a position. ParseMove reads one move and answers a code,
 * 0 for a move found and 1 to 4 for the kinds of refusal, while ParseLine walks a whole game text,
 * skips what it cannot play and collects nodes in a MoveLine. Both depend on letter sets shared by
 * the whole process, so tests reset or restore them. The later tests feed randomly damaged text
 * and the output of pgn-extract, and compare the moves with the rules or with another notation.
 */
#include "app/chess/moveparser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/chess/localizednotation.h"
#include "app/chess/move.h"
#include "app/chess/moveline.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "common/testing/generouswait.h"
#include "common/testing/shellquote.h"
#include "platform/system/tests/scratchfolder.h"

namespace {

using chesstest::Square;

// The moves of a line as "e2e4" texts, with the promotion kind appended.
std::vector<std::string> LineTexts(const MoveLine& line) {
    std::vector<std::string> texts;
    for (int i = 0; i < line.GetCount(); ++i) {
        const MoveNode& node = line.nodes[i];
        std::string text = chesstest::SquareName(node.from) + chesstest::SquareName(node.to);
        // The promotion field counts only when the flag is set, so e7e8 with a knight reads
        // "e7e83" and a plain move has four characters.
        if (node.special & MoveFlag::kPromotion)
            text += std::to_string(node.promotion);
        texts.push_back(text);
    }
    return texts;
}

class MoveParserTest : public ::testing::Test {
protected:
    // The letter sets outlive a test, so they are reset on both sides: before, against what an
    // earlier test left, and after, for the tests that follow.
    void SetUp() override { ResetLetterSets(); }
    void TearDown() override { ResetLetterSets(); }

    // Parses a move; answers the result code and stores the move.
    int Parse(const char* text, const Position& position) {
        // Clearing the move first keeps an earlier result from passing as the answer to this text.
        move = Move();
        return parser.ParseMove(text, position, move);
    }

    MoveParser parser;
    Move move;
};

// The squares and the promotion kind are compared only when result is 0.
struct MoveCase {
    const char* fen;
    const char* text;
    int result;
    const char* from;
    const char* to;
    int promotion;
};

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kCastles = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";
constexpr const char* kTwoKnights = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
constexpr const char* kPromote = "k7/4P3/8/8/8/8/8/4K3 w - - 0 1";
constexpr const char* kAfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1";

TEST_F(MoveParserTest, SingleMoves) {
    // A figurine byte and a following "f3" are separate literals because a hex escape takes in
    // every hex digit after it, and f and 3 are both hex digits. Letters of several languages are
    // read side by side: S is the German knight, L the bishop and D the queen. A promotion without
    // a letter gives a queen, kind 2.
    const MoveCase cases[] = {
        {kStart, "e4", 0, "e2", "e4", 0},
        {kStart, "Nf3", 0, "g1", "f3", 0},
        {kStart, "Sf3", 0, "g1", "f3", 0},
        {kStart,
         "\xA4"
         "f3",
         0, "g1", "f3", 0},
        {kStart, "Bc4", 0, "c2", "c4", 0}, // no bishop reaches c4: the German pawn letter
        {kAfterE4E5, "Bc4", 0, "f1", "c4", 0},
        {kAfterE4E5, "Lc4", 0, "f1", "c4", 0},
        {kStart, "e2e4", 0, "e2", "e4", 0},
        {kStart, "e2-e4", 0, "e2", "e4", 0},
        {kStart, "g1f3", 0, "g1", "f3", 0},
        {kStart, "Ng1-f3", 0, "g1", "f3", 0},
        {kStart, "e2e4!?", 0, "e2", "e4", 0},
        {kCastles, "O-O", 0, "e1", "g1", 0},
        {kCastles, "o-o", 0, "e1", "g1", 0},
        {kCastles, "0-0", 0, "e1", "g1", 0},
        {kCastles, "0-0-0", 0, "e1", "c1", 0},
        {kCastles, "O-O-O+", 0, "e1", "c1", 0},
        {kCastles, "e1g1", 0, "e1", "g1", 0},
        {kTwoKnights, "Nd2", 1, "a1", "a1", 0},
        {kTwoKnights, "Nbd2", 0, "b1", "d2", 0},
        {kTwoKnights, "N1d2", 0, "b1", "d2", 0},
        {kTwoKnights, "N3d2", 0, "f3", "d2", 0},
        {kTwoKnights, "Nfxd2", 0, "f3", "d2", 0},
        {kPromote, "e8=Q", 0, "e7", "e8", 2},
        {kPromote, "e8Q", 0, "e7", "e8", 2},
        {kPromote, "e8(Q)", 0, "e7", "e8", 2},
        {kPromote, "e8=N", 0, "e7", "e8", 3},
        {kPromote, "e8=R+", 0, "e7", "e8", 5},
        {kPromote, "e8=B", 0, "e7", "e8", 4},
        {kPromote, "e8=D", 0, "e7", "e8", 2},
        {kPromote, "e8", 0, "e7", "e8", 2},
        {kPromote, "e7e8n", 0, "e7", "e8", 3},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", 0, "e5", "d6", 0},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "ed", 0, "e5", "d6", 0},
        {"3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "ed", 0, "e7", "d8", 2},
        {kStart, "Qe4", 2, "a1", "a1", 0},
        {kStart, "e5", 2, "a1", "a1", 0},
        {kStart, "O-O", 2, "a1", "a1", 0},
        {kStart, "e3e4", 4, "a1", "a1", 0},
        {kStart, "", 3, "a1", "a1", 0},
        {kStart, "e", 3, "a1", "a1", 0},
        {kStart, "1-0", 3, "a1", "a1", 0},
        {kStart, "hello", 3, "a1", "a1", 0},
        {kStart, "Nf", 3, "a1", "a1", 0},
    };
    for (const MoveCase& c : cases) {
        const std::unique_ptr<Position> position = chesstest::SetupFromFen(c.fen);
        ASSERT_EQ(Parse(c.text, *position), c.result) << c.text;
        if (c.result != 0)
            continue;
        EXPECT_EQ(move.from, Square(c.from)) << c.text;
        EXPECT_EQ(move.to, Square(c.to)) << c.text;
        // Without the promotion flag the field is taken as 0, so its content in other moves does
        // not matter.
        EXPECT_EQ((move.special & MoveFlag::kPromotion) ? move.promotion : 0, c.promotion)
            << c.text;
    }
}

TEST_F(MoveParserTest, IllegalMoveIsRefused) {
    // The knight on e2 is pinned to its king by the rook on e8.
    const std::unique_ptr<Position> position =
        chesstest::SetupFromFen("4r1k1/8/8/8/8/8/4N3/4K3 w - - 0 1");
    // A pinned man's move answers 2, the same code as a move that no man can make, such as Qe4 in
    // the start position.
    EXPECT_EQ(Parse("Nc3", *position), 2);
    EXPECT_EQ(Parse("e2c3", *position), 2);
    // Files only: the pinned pawn on e4 may not take on d5.
    const std::unique_ptr<Position> pinned =
        chesstest::SetupFromFen("4r1k1/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    EXPECT_EQ(Parse("ed", *pinned), 2);
}

TEST_F(MoveParserTest, Chess960CastlingUsesTheKingsTarget) {
    std::unique_ptr<Position> position(CreatePosition(Variant::kChess960));
    MoveLine line;
    ASSERT_EQ(parser.ParseLine("1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5", *position, line), 0);
    ASSERT_EQ(line.GetCount(), 6);
    // ParseLine leaves the given position as it was, so the six moves must be played here before
    // castling becomes possible.
    for (int i = 0; i < line.GetCount(); ++i)
        position->DoMove(line.nodes[i]);
    ASSERT_EQ(Parse("O-O", *position), 0);
    EXPECT_EQ(move.from, Square("g1"));
    EXPECT_EQ(move.to, Square("g1"));
    EXPECT_TRUE(move.special & MoveFlag::kWhiteShort);
}

TEST_F(MoveParserTest, UserLettersDisableAConflictingSet) {
    const std::unique_ptr<Position> position =
        chesstest::SetupFromFen("4k3/8/8/8/8/8/R7/4K3 w - - 0 1");
    // Both the rook on a2 and the king on e1 can go to e2, so the from square shows which letter
    // set read the R.
    ASSERT_EQ(Parse("Re2", *position), 0);
    EXPECT_EQ(move.from, Square("a2"));
    // The user's king letter is the English rook letter: the English set is off.
    SetUserLetters("RDSLTB");
    ASSERT_EQ(Parse("Re2", *position), 0);
    EXPECT_EQ(move.from, Square("e1"));
    ResetLetterSets();
    ASSERT_EQ(Parse("Re2", *position), 0);
    EXPECT_EQ(move.from, Square("a2"));
}

TEST_F(MoveParserTest, CoordinateMoves) {
    const std::unique_ptr<Position> position = chesstest::SetupFromFen(kStart);
    std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
    Move out;
    EXPECT_TRUE(MoveParser::ParseCoordinateMove("e2e4", *position, *list, out));
    EXPECT_EQ(out.from, Square("e2"));
    EXPECT_EQ(out.to, Square("e4"));
    EXPECT_TRUE(MoveParser::ParseCoordinateMove("E2E4", *position, *list, out));
    // In digits the file comes first, then the rank, both from 1: 71 is g1 and 63 is f3.
    EXPECT_TRUE(MoveParser::ParseCoordinateMove("7163", *position, *list, out));
    EXPECT_EQ(out.from, Square("g1"));
    EXPECT_EQ(out.to, Square("f3"));
    EXPECT_TRUE(MoveParser::ParseCoordinateMove("A2A4", *position, *list, out))
        << "the first capital";
    EXPECT_EQ(out.from, Square("a2"));
    // The refused texts cover a move that stands still, one too short, one with a trailing space,
    // an empty one, one that is not legal, and files or ranks off the board.
    for (const char* bad : {"e2e2", "e2e", "e2e4 ", "", "e2e5", "i2i4", "9254", "e0e4"})
        EXPECT_FALSE(MoveParser::ParseCoordinateMove(bad, *position, *list, out)) << bad;
}

// Numeric coordinates take digits 1 to 8 only: a 9 or a 0 would read as a square of the next or
// the previous file (4952 as e1e2, 5159 as e1f1), which the king here could reach.
TEST_F(MoveParserTest, NumericCoordinatesOutsideTheBoardAreRefused) {
    const std::unique_ptr<Position> position =
        chesstest::SetupFromFen("r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/8/PPPP1PPP/RNBQK1NR w KQkq - 2 3");
    std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
    Move out;
    // These two moves show that the king really can reach e2 and f1, so the refusals below come
    // from the digits. Without a range check 49 would be 3 * 8 + 8 = 32, which is e1, and 59 would
    // be 4 * 8 + 8 = 40, which is f1.
    for (const auto& [text, to] : {std::pair{"5152", "e2"}, std::pair{"5161", "f1"}}) {
        ASSERT_TRUE(MoveParser::ParseCoordinateMove(text, *position, *list, out)) << text;
        EXPECT_EQ(out.from, Square("e1")) << text;
        EXPECT_EQ(out.to, Square(to)) << text;
    }
    for (const char* bad : {"4952", "5159", "5062", "9152", "0952"})
        EXPECT_FALSE(MoveParser::ParseCoordinateMove(bad, *position, *list, out)) << bad;
}

// A line is read in the user's own letters, the pawn's too: Hungarian K, V, H, F, B and G.
TEST_F(MoveParserTest, LineReadsTheUsersLettersThePawnsToo) {
    const LocalizedNotation saved = GetNotationLetters();
    GetNotationLetters().SetEnglish();
    const char* hungarian[] = {"K", "V", "H", "F", "B", "G"};
    // Kinds 1 to 6 are king, queen, knight, bishop, rook and pawn, so H is the knight and B the
    // rook, where English reads a bishop.
    for (int kind = 1; kind <= 6; ++kind)
        GetNotationLetters().Set(kind, SString(hungarian[kind - 1]));
    const std::unique_ptr<Position> position = chesstest::SetupFromFen(kStart);
    MoveLine line;
    const int result = parser.ParseLine("1.Ge4 Ge5 2.Hf3 Hc6 3.Fc4", *position, line);
    // The letters are put back before the first assertion, because a failed ASSERT leaves the test
    // at once and would pass the Hungarian letters on to later tests.
    GetNotationLetters() = saved;
    ASSERT_EQ(result, 0);
    EXPECT_EQ(LineTexts(line), (std::vector<std::string>{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4"}));
}

TEST_F(MoveParserTest, LineWithCommentsVariationsAndResult) {
    const std::unique_ptr<Position> position = chesstest::SetupFromFen(kStart);
    MoveLine line;
    ASSERT_EQ(parser.ParseLine("1.e4 e5 2.Nf3 {good} (2.f4) Nc6 1-0", *position, line), 0);
    EXPECT_EQ(LineTexts(line), (std::vector<std::string>{"e2e4", "e7e5", "g1f3", "b8c6"}));
    // Node 2 is 2.Nf3, which carries the comment in braces. The bracketed 2.f4 does not become a
    // move of the line.
    EXPECT_STRNE(line.nodes[2].text, "");
    // The given position is not changed.
    EXPECT_EQ(position->GetBoard()[Square("e2")], 6);
}

TEST_F(MoveParserTest, LineSkipsAmbiguousAndIllegalTokens) {
    const std::unique_ptr<Position> position = chesstest::SetupFromFen(kTwoKnights);
    MoveLine line;
    // A skipped token does not pass the turn: Nd2 fits two knights and White has no queen for Qh5,
    // so Nbd2 is still White's first move. The line as a whole answers 0 all the same.
    ASSERT_EQ(parser.ParseLine("1.Nd2 Qh5 Nbd2 Ke7 2.Kd1", *position, line), 0);
    EXPECT_EQ(LineTexts(line), (std::vector<std::string>{"b1d2", "e8e7", "e1d1"}));
}

TEST_F(MoveParserTest, LineReadsNumericAndCoordinateTokens) {
    const std::unique_ptr<Position> position = chesstest::SetupFromFen(kStart);
    MoveLine line;
    // The move numbers are not held against the moves: "8." stands before Black's second move.
    // Castling fails because Black's or White's own men still block the way, and "ed" finds
    // nothing to take.
    ASSERT_EQ(parser.ParseLine("1. 5254 5755 2. g1f3 8.b8c6 12...O-O ed", *position, line), 0);
    EXPECT_EQ(LineTexts(line), (std::vector<std::string>{"e2e4", "e7e5", "g1f3", "b8c6"}));
    // Numeric moves the men cannot make are skipped: the rook through its pawn, a pawn
    // diagonally onto an empty square, a pawn past the man in front of it.
    ASSERT_EQ(parser.ParseLine("1113 4253 5254 5755 5456", *position, line), 0);
    // The same MoveLine is used again and holds only the moves of the last call, so ParseLine
    // starts it afresh.
    EXPECT_EQ(LineTexts(line), (std::vector<std::string>{"e2e4", "e7e5"}));

    const std::unique_ptr<Position> promote = chesstest::SetupFromFen(kPromote);
    // The fifth digit of numeric notation counts queen, rook, bishop, knight. So 4 asks for a
    // knight, which is kind 3 here, and not for kind 4, the bishop.
    ASSERT_EQ(parser.ParseLine("57584", *promote, line), 0);
    EXPECT_EQ(LineTexts(line), (std::vector<std::string>{"e7e83"}));
    ASSERT_EQ(parser.ParseLine("5756", *promote, line), 0); // backwards: not legal
    EXPECT_EQ(line.GetCount(), 0);
}

// Single texts of moves and what they read in a position: the figurines from the king's to
// the knight's, letters that name no man, more digits than a move has, the castling forms
// (Chess960's the king's destination twice) and numeric tokens that name no squares.
struct TokenCase {
    const char* name;
    const char* fen;
    const char* token;
    int code;         // what ParseMove answers
    const char* move; // the move read on kFound
    // This is kept apart from the code because the two readers can differ: "0/0" alone is castling
    // for ParseMove, but in a line it is a game result and gives 0 moves.
    int lineMoves;    // the moves ParseLine reads from the token alone
};

// GoogleTest prints a parameter through this operator when it finds one in the type's own
// namespace; without it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TokenCase& c) {
    return out << c.name;
}

class MoveParserTokens : public testing::TestWithParam<TokenCase> {};

TEST_P(MoveParserTokens, ReadWhatTheTextNames) {
    const TokenCase& c = GetParam();
    // This class does not derive from MoveParserTest and so does not get its resets; the letter
    // sets are put in order here.
    ResetLetterSets();
    MoveParser parser;
    const std::unique_ptr<Position> position = chesstest::SetupFromFen(c.fen);
    Move out;
    ASSERT_EQ(parser.ParseMove(c.token, *position, out), c.code);
    if (c.code == MoveParser::kFound) {
        EXPECT_EQ(chesstest::SquareName(out.from) + chesstest::SquareName(out.to), c.move);
    }
    MoveLine line;
    ASSERT_EQ(parser.ParseLine(c.token, *position, line), 0);
    EXPECT_EQ(line.GetCount(), c.lineMoves);
}

// The second position has the king on b1 with rooks on a1 and h1, so O-O-O reads as c1c1 and O-O
// as g1g1, the king's destination twice.
constexpr const char* kKingAndRook = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
constexpr const char* kChess960Rooks = "rk5r/p6p/8/8/8/8/P6P/RK5R w AHah - 0 1";

// The case names become part of the test names, so they may hold only letters, digits and
// underscores, and each must be unique. The rook figurine needs no split literal, since the h
// after it is not a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, MoveParserTokens,
    testing::Values(
        TokenCase{"KingFigurine", kKingAndRook,
                  "\xA2"
                  "f1",
                  MoveParser::kFound, "e1f1", 1},
        TokenCase{"RookFigurine", kKingAndRook, "\xA6h2", MoveParser::kFound, "h1h2", 1},
        TokenCase{"KnightFigurine", kStart,
                  "\xA4"
                  "f3",
                  MoveParser::kFound, "g1f3", 1},
        TokenCase{"CapitalAIsNoMan", kStart, "Af3", MoveParser::kNoLegalMove, "", 0},
        TokenCase{"CapitalZIsNoMan", kStart, "Zf3", MoveParser::kNoLegalMove, "", 0},
        TokenCase{"SmallZIsNoMan", kStart, "zf3", MoveParser::kNoLegalMove, "", 0},
        TokenCase{"AThirdDigitIsIgnored", kStart, "e2e43", MoveParser::kFound, "e2e4", 1},
        TokenCase{"Chess960Long", kChess960Rooks, "O-O-O", MoveParser::kFound, "c1c1", 1},
        TokenCase{"Chess960Short", kChess960Rooks, "O-O", MoveParser::kFound, "g1g1", 1},
        TokenCase{"CastlingWithCapitals", kKingAndRook, "O-O", MoveParser::kFound, "e1g1", 1},
        TokenCase{"CastlingWithSmallLetters", kKingAndRook, "o-o", MoveParser::kFound, "e1g1", 1},
        TokenCase{"CastlingWithZeros", kKingAndRook, "0-0", MoveParser::kFound, "e1g1", 1},
        TokenCase{"ZerosWithASlashAreAResult", kKingAndRook, "0/0", MoveParser::kFound, "e1g1", 0},
        TokenCase{"NumericWithALetter", kStart, "71a3", MoveParser::kNoLegalMove, "", 0},
        TokenCase{"NumericWithALetterInside", kStart, "5a54", MoveParser::kNoLegalMove, "", 0},
        TokenCase{"NumericStandingStill", kStart, "5555", MoveParser::kNoMove, "", 0}),
    [](const testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

TEST_F(MoveParserTest, StripBracketedCountsNesting) {
    // The depth of nesting decides what goes: "(c)" inside the outer pair does not end it. The
    // spaces on both sides stay, hence the double space in "a  e". An opening sign without its
    // partner removes the rest of the text, while a closing sign alone is kept.
    const auto strip = [](const char* text, char open, char close) {
        const SString out = MoveParser::StripBracketed(SString(text), open, close);
        return std::string(static_cast<const char*>(out), out.Len());
    };
    EXPECT_EQ(strip("a (b (c) d) e", '(', ')'), "a  e");
    EXPECT_EQ(strip("a {b} c {d", '{', '}'), "a  c ");
    EXPECT_EQ(strip("a ) b", '(', ')'), "a ) b");
    EXPECT_EQ(strip("", '(', ')'), "");
}

// Every move of a line must be legal in the position it was played from.
void ExpectLegalLine(const MoveLine& line) {
    // The replay begins at the classical start position, so only lines read from there may be
    // passed in. Each move is tested before it is played, since the next test needs a sound
    // position.
    std::unique_ptr<Position> position(CreatePosition(Variant::kClassical));
    for (int i = 0; i < line.GetCount(); ++i) {
        ASSERT_TRUE(position->IsLegal(line.nodes[i])) << i;
        position->DoMove(line.nodes[i]);
    }
}

TEST_F(MoveParserTest, MutatedTextNeverGivesIllegalMoves) {
    const std::string game =
        "1.e4 e5 2.Nf3 d6 3.d4 Bg4 4.dxe5 Bxf3 5.Qxf3 dxe5 6.Bc4 Nf6 7.Qb3 Qe7 8.Nc3 c6 9.Bg5 b5 "
        "10.Nxb5 cxb5 11.Bxb5+ Nbd7 12.O-O-O Rd8 13.Rxd7 Rxd7 14.Rd1 Qe6 15.Bxd7+ Nxd7 16.Qb8+ "
        "Nxb8 17.Rd8# 1-0 {x} (y) [z] 5254 e7e5 0-0 ed \xA4"
        "f3 e8=Q";
    // The fixed seed repeats the same damaged texts in each run, so a failure can be brought back.
    std::mt19937 random(20261213);
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    for (int round = 0; round < 300; ++round) {
        std::string text = game;
        const int edits = 1 + static_cast<int>(random() % 12);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the length, which suits insert at the end of the text; erase
            // and overwrite need an existing character and check for it.
            const std::size_t at = random() % (text.size() + 1);
            const char c = static_cast<char>(random() % 256);
            switch (random() % 3) {
            case 0:
                text.insert(at, 1, c);
                break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1);
                break;
            default:
                if (at < text.size())
                    text[at] = c;
                break;
            }
        }
        MoveLine line;
        // Damaged text is no error for ParseLine, which answers 0 and skips; what counts is that
        // the moves it did keep are legal.
        ASSERT_EQ(parser.ParseLine(text, *start, line), 0);
        ExpectLegalLine(line);
        // Single tokens, cut anywhere, including texts with NUL bytes inside.
        const std::size_t from = random() % text.size();
        const std::string_view piece = std::string_view(text).substr(from, random() % 8);
        Move out;
        const int result = parser.ParseMove(piece, *start, out);
        EXPECT_GE(result, 0);
        EXPECT_LE(result, 4);
        if (result == 0) {
            EXPECT_TRUE(start->IsLegal(out)) << piece;
        }
    }
}

// --- Real games converted into several notations by pgn-extract --------------------------

std::string FindPgnExtract() {
    // The fixed places are tried in order and an empty string means none was found. The test
    // asserts on it, so a machine without the tool fails instead of passing unnoticed.
    for (const char* path :
         {"/usr/bin/pgn-extract", "/usr/games/pgn-extract", "/usr/local/bin/pgn-extract"}) {
        if (std::filesystem::exists(path))
            return path;
    }
    return {};
}

std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as written. A file that cannot be opened gives an empty text and
    // in the end no games, which the size checks of the test catch.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The move texts of the games of a PGN file as pgn-extract writes them in a notation.
std::vector<std::string> ConvertedGames(const std::string& tool, const std::string& notation) {
    const ScratchFolder folder("ardenix-moveparser-");
    const std::filesystem::path out = folder.path / (notation + ".pgn");
    // Tags are left out because PGN puts a blank line between them and the moves, which would
    // split a game in two below. Comments and variations are dropped so that only the main moves
    // are compared. Paths are quoted for the shell, and a run stopped by timeout ends with a
    // non-zero status and fails the check.
    const std::string command = tool + " -s -W" + notation + " -C -N -V --notags -o " +
                                ShellQuoted(out.string()) + " " +
                                ShellQuoted(std::string(ARDENIX_TEST_DATA) + "/opera.pgn");
    // Under the shared ceiling, which only a hang reaches.
    EXPECT_EQ(std::system(("timeout -k 5 " +
                           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                              ardenix_testing::kGenerousWait)
                                              .count()) +
                           " " + command)
                              .c_str()),
              0)
        << command;
    const std::string text = ReadAll(out);
    // Games are separated by blank lines.
    std::vector<std::string> games;
    std::string current;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        if (row.empty()) {
            // Several blank lines in a row must not produce empty games.
            if (!current.empty())
                games.push_back(current);
            current.clear();
        } else {
            current += row + "\n";
        }
    }
    // The last game may end with the file and not with a blank line, so it is added here.
    if (!current.empty())
        games.push_back(current);
    return games;
}

TEST_F(MoveParserTest, PgnExtractNotationsReadToTheSameMoves) {
    const std::string tool = FindPgnExtract();
    ASSERT_FALSE(tool.empty())
        << "pgn-extract is not installed: install the Debian package pgn-extract";
    // These are the half-moves of the four games in the data file. They pin the reference itself:
    // without them, notations that all lost the same moves would still agree.
    const std::vector<int> plies = {33, 45, 47, 17};
    const std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));

    std::vector<std::vector<std::string>> reference;
    for (const std::string& game : ConvertedGames(tool, "san")) {
        MoveLine line;
        ASSERT_EQ(parser.ParseLine(game, *start, line), 0);
        ExpectLegalLine(line);
        reference.push_back(LineTexts(line));
    }
    // The sizes must match before the loops, which index both vectors with one counter.
    ASSERT_EQ(reference.size(), plies.size());
    for (std::size_t i = 0; i < plies.size(); ++i)
        EXPECT_EQ(static_cast<int>(reference[i].size()), plies[i]) << "game " << i;

    for (const char* notation : {"lalg", "halg", "elalg", "xlalg", "uci"}) {
        const std::vector<std::string> games = ConvertedGames(tool, notation);
        ASSERT_EQ(games.size(), reference.size()) << notation;
        for (std::size_t i = 0; i < games.size(); ++i) {
            MoveLine line;
            ASSERT_EQ(parser.ParseLine(games[i], *start, line), 0);
            // ParseLine answers 0 even when it skips tokens, so only the comparison with the moves
            // read from SAN shows that nothing was lost or misread.
            EXPECT_EQ(LineTexts(line), reference[i]) << notation << " game " << i;
        }
    }
}

} // namespace
