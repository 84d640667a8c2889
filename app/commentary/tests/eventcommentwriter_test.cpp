// The verbal comments of an analysed game: initiative levels, open files in the endgame,
// growing pawn pressure, prepared advances and piece plans.
#include "app/commentary/eventcommentwriter.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/commentary/chessmansquarelist.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

#include <utility>

using commentarytest::FromFen;
using commentarytest::Game;
using commentarytest::Sq;

namespace {

// Each copy ends in a space, so more moves can be appended directly. The space left at the end
// does no harm, because Moves() splits at white space. With times 0 the text is empty.
std::string Repeat(const std::string& moves, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += moves + " ";
    return text;
}

// The value is narrowed to 16 bits, so it has to stay within that range.
EvalScore Eval(int value) {
    EvalScore score;
    score.kind = 0;
    score.value = static_cast<std::int16_t>(value);
    score.depth = 10;
    return score;
}

// The piece is the bare kind for either side: Black's rook threats below pass kRook without
// kBlack, and the side goes to AddThreat as its second argument.
Move Threat(int from, int to, int piece) {
    Move move(from, to, 0);
    move.piece = static_cast<std::uint8_t>(piece);
    return move;
}

// Both bounds are included, and the comments keep the writer's order. The pointers lead into the
// writer's own list, so they must not outlive the writer.
std::vector<const EventComment*> WithSymbol(const EventCommentWriter& writer, int first, int last) {
    std::vector<const EventComment*> found;
    for (const EventComment& comment : writer.Comments())
        if (comment.symbol >= first && comment.symbol <= last)
            found.push_back(&comment);
    return found;
}

// Four White threats from `first` on, each worth `value`; with mate the stretch is an attack.
void Threats(GameEventModel& model, int first, int value, bool mate) {
    // Steps of two keep the threats on White's moves, so `first` must be even. With first = 20
    // they fall on plies 20, 22, 24 and 26.
    for (int i = 0; i < 4; ++i)
        model.AddThreat(first + 2 * i, 0, Threat(Sq("b1"), Sq("c3"), Piece::kKnight), value,
                        first + i, mate);
}

// Sixty plies in which the knights go out and home again: no captures and no pawn moves, so the
// board gives little cause for other comments. The line is static, so it is built once and
// outlives each model made from it.
const ReplayedLine& Shuffles() {
    static const ReplayedLine line = Game(Repeat("g1f3 g8f6 f3g1 f6g8", 15));
    return line;
}

TEST(EventCommentWriterTest, InitiativeNeedsSeventyCentipawns) {
    // The values lie on either side of the limit. The threats are worth 200 each, which is enough
    // for an initiative, so the evaluation alone decides.
    for (int value : {69, 70}) {
        EvaluationArr evals;
        // Ply 13 lies seven plies after the last threat of a stretch that starts at ply 0. The
        // tests with more stretches keep the same distance: 33 for a start at 20, 53 for a start
        // at 40.
        evals.SetEntry(13, Eval(value));
        GameEventModel model(Shuffles(), evals, GameEventModel::kUnknown);
        Threats(model, 0, 200, false);
        EventCommentWriter writer(model, true);
        // Starts as true so that the check below proves the call itself sets it to false.
        bool attack = true;
        writer.WriteEventComments(EventCommentWriter::kFromFirstPly, attack);
        const auto comments = WithSymbol(writer, 199, 203);
        EXPECT_FALSE(attack);
        if (value == 69) {
            EXPECT_TRUE(comments.empty());
        } else {
            ASSERT_EQ(comments.size(), 1U);
            EXPECT_EQ(comments[0]->symbol, EventCommentWriter::kInitiative);
            EXPECT_EQ(comments[0]->ply, 0);
            EXPECT_EQ(comments[0]->values, std::vector<int>{0});
        }
    }
}

// An average threat of up to 250 is an initiative, above it a strong one.
TEST(EventCommentWriterTest, AStrongInitiativeNeedsThreatsAbove250) {
    // All four threats of a stretch get the same value, so their average is that value: 250 is
    // still a plain initiative and 251 the first strong one.
    for (const auto& [value, symbol] : {std::pair{249, EventCommentWriter::kInitiative},
                                        std::pair{250, EventCommentWriter::kInitiative},
                                        std::pair{251, EventCommentWriter::kStrongInitiative}}) {
        EvaluationArr evals;
        // 150 is well above the 70 an initiative needs, so only the size of the threats can change
        // the result.
        evals.SetEntry(13, Eval(150));
        GameEventModel model(Shuffles(), evals, GameEventModel::kUnknown);
        Threats(model, 0, value, false);
        EventCommentWriter writer(model, true);
        bool attack = false;
        writer.WriteEventComments(EventCommentWriter::kFromFirstPly, attack);
        const auto comments = WithSymbol(writer, 199, 203);
        ASSERT_EQ(comments.size(), 1U) << value;
        EXPECT_EQ(comments[0]->symbol, symbol) << value;
    }
}

TEST(EventCommentWriterTest, OnlyAStrongerStretchGetsAnotherComment) {
    EvaluationArr evals;
    for (int ply : {13, 33, 53})
        evals.SetEntry(ply, Eval(150));
    GameEventModel model(Shuffles(), evals, GameEventModel::kUnknown);
    // The first stretch is a strong initiative and gets its comment. The second, at ply 20, has
    // the same strength and stays silent. The third, at ply 40, has the same threat values but is
    // marked as mate, which lifts it to an attack.
    Threats(model, 0, 300, false);
    Threats(model, 20, 300, false);
    Threats(model, 40, 300, true);
    EventCommentWriter writer(model, true);
    bool attack = false;
    writer.WriteEventComments(0, attack);
    const auto comments = WithSymbol(writer, 199, 203);
    ASSERT_EQ(comments.size(), 2U);
    EXPECT_EQ(comments[0]->symbol, EventCommentWriter::kStrongInitiative);
    EXPECT_EQ(comments[1]->symbol, EventCommentWriter::kAttack);
    EXPECT_EQ(comments[1]->ply, 40);
    // The flag comes back true when an attack comment was written; the plain initiative in the
    // first test leaves it false.
    EXPECT_TRUE(attack);
}

// A pawn exchange opens the d-file; White's rook then threatens along it twice, and Black's
// rook `blackThreats` times; each side's rook on the file supports `supports` of its threats;
// every position is valued `eval` for White.
std::vector<EventComment> OpenFileComments(const char* fen, int whiteThreats = 2,
                                           int blackThreats = 0, int eval = 50, int supports = 0) {
    const auto start = FromFen(fen);
    // The exchange on e5 is ply 0. Together with g8f6 and three rounds of knight moves the game
    // has 14 plies, with White moving on even plies and Black on odd ones.
    const ReplayedLine line = Game("d4e5 g8f6 " + Repeat("g1f3 f6g8 f3g1 g8f6", 3), start.get());
    EvaluationArr evals;
    for (int ply = 0; ply < 12; ++ply)
        evals.SetEntry(ply, Eval(eval));
    GameEventModel model(line, evals, GameEventModel::kUnknown);
    // Threats and supporters are entered by hand and need not match the board: the FEN texts used
    // below give Black no rook at all. The counts passed in therefore control how much each side
    // uses the file.
    PieceSquareList whiteRook;
    whiteRook.Add(Piece::kRook, Sq("d2"));
    PieceSquareList blackRook;
    blackRook.Add(Piece::kRook | Piece::kBlack, Sq("d7"));
    for (int i = 0; i < whiteThreats; ++i) {
        // White's threats fall on plies 2, 4 and so on, Black's further down on 3, 5, 7, so each
        // lands on a move of its own side.
        model.AddThreat(2 + 2 * i, 0, Threat(Sq("d1"), Sq("d7"), Piece::kRook), 200, 1 + i, false);
        // A support is attached to a threat that was just added, so `supports` has no effect
        // beyond the number of threats.
        if (i < supports)
            model.AddThreatSupporters(2 + 2 * i, 0, Sq("d7"), whiteRook, 1 + i);
    }
    for (int i = 0; i < blackThreats; ++i) {
        model.AddThreat(3 + 2 * i, 1, Threat(Sq("d8"), Sq("d2"), Piece::kRook), 200, 1 + i, false);
        if (i < supports)
            model.AddThreatSupporters(3 + 2 * i, 1, Sq("d2"), blackRook, 1 + i);
    }
    EventCommentWriter writer(model, true);
    bool attack = false;
    writer.WriteEventComments(0, attack);
    // The comments are copied, because the pointers from WithSymbol end with the local writer.
    std::vector<EventComment> found;
    for (const EventComment* comment : WithSymbol(writer, 204, 205))
        found.push_back(*comment);
    return found;
}

TEST(EventCommentWriterTest, OpenFileCommentsNeedMoreThan1800OfPieces) {
    // Rook, two bishops and two knights: exactly 1800.
    EXPECT_TRUE(OpenFileComments("4k1n1/8/8/4p3/3P4/8/8/1NBRKBN1 w - - 0 1").empty());
    // A second rook on a1 is the only change, and it lifts White's pieces above 1800.
    const auto comments = OpenFileComments("4k1n1/8/8/4p3/3P4/8/8/RNBRKBN1 w - - 0 1");
    ASSERT_EQ(comments.size(), 1U);
    EXPECT_EQ(comments[0].symbol, EventCommentWriter::kOpenFileUsed);
    EXPECT_EQ(comments[0].ply, 0);
    // The first value is the file counted from a = 0, so 3 is the d-file; the second is the side,
    // 0 for White.
    EXPECT_EQ(comments[0].values, (std::vector<int>{3, 0}));
}

// The side that uses the opened file more is named; on equal use White is, and a side that
// stands worse is not named at all.
TEST(EventCommentWriterTest, AnOpenFileNamesTheSideThatUsesItMore) {
    const char* fen = "4k1n1/8/8/4p3/3P4/8/8/RNBRKBN1 w - - 0 1";
    struct Case {
        const char* name;
        int whiteThreats;
        int blackThreats;
        int eval;
        int side; // -1 no comment
    };
    // The side is chosen by use first and its standing is checked afterwards, with no fallback to
    // the other side. With equal use at -50 White is chosen but stands worse, so nothing is
    // written, although Black stands better. With 2 against 3 threats at +50 Black is chosen and
    // dropped in the same way.
    for (const Case& c :
         {Case{"WhiteAlone", 2, 0, 50, 0}, Case{"BlackAlone", 0, 2, -50, 1},
          Case{"EqualUseWhiteBetter", 2, 2, 50, 0}, Case{"EqualUseBlackBetter", 2, 2, -50, -1},
          Case{"BlackMoreWhiteBetter", 2, 3, 50, -1}, Case{"BlackMoreBlackBetter", 2, 3, -50, 1}}) {
        const auto comments = OpenFileComments(fen, c.whiteThreats, c.blackThreats, c.eval);
        if (c.side < 0) {
            EXPECT_TRUE(comments.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(comments.size(), 1U) << c.name;
        EXPECT_EQ(comments[0].values, (std::vector<int>{3, c.side})) << c.name;
    }
}

// A file's use counts a threat twice and a support once: up to 4 it is used, from 5 strongly.
// White and Black each.
TEST(EventCommentWriterTest, AnOpenFileIsUsedStronglyFromFiveOnward) {
    const char* fen = "4k1n1/8/8/4p3/3P4/8/8/RNBRKBN1 w - - 0 1";
    struct Case {
        const char* name;
        int whiteThreats;
        int blackThreats;
        int eval;
        int supports;
        int symbol;
    };
    // Two threats give 2 × 2 = 4, still plain use; one support makes it 5, the first strong use.
    // The evaluation favours the side under test, so that its comment is not dropped.
    for (const Case& c :
         {Case{"WhiteFour", 2, 0, 50, 0, EventCommentWriter::kOpenFileUsed},
          Case{"WhiteFive", 2, 0, 50, 1, EventCommentWriter::kOpenFileUsedStrongly},
          Case{"BlackFour", 0, 2, -50, 0, EventCommentWriter::kOpenFileUsed},
          Case{"BlackFive", 0, 2, -50, 1, EventCommentWriter::kOpenFileUsedStrongly}}) {
        const auto comments =
            OpenFileComments(fen, c.whiteThreats, c.blackThreats, c.eval, c.supports);
        ASSERT_EQ(comments.size(), 1U) << c.name;
        EXPECT_EQ(comments[0].symbol, c.symbol) << c.name;
        // Only one side has threats in each case, so Black's count is enough to tell which side
        // must be named.
        EXPECT_EQ(comments[0].values, (std::vector<int>{3, c.blackThreats > 0 ? 1 : 0})) << c.name;
    }
}

TEST(EventCommentWriterTest, PressureCommentsNeedGrowingAttackers) {
    const auto start = FromFen("1n1r3k/8/8/8/3P4/8/8/3R3K w - - 0 1");
    // Black's rook on d8 attacks the d4 pawn from the start. The knight's move to c6 at ply 3 adds
    // the second attacker, and that growth brings the comment. The other moves are king steps that
    // leave the number of attackers unchanged.
    const ReplayedLine line = Game("h1g1 h8g8 g1h1 b8c6 h1g1 g8h8 g1h1 h8g8", start.get());
    const EvaluationArr evals;
    // The comment has to appear in both modes; only the arrows depend on the graphics switch.
    for (bool graphical : {false, true}) {
        GameEventModel model(line, evals, GameEventModel::kUnknown);
        EventCommentWriter writer(model, graphical);
        bool attack = false;
        writer.WriteEventComments(0, attack);
        const auto comments = WithSymbol(writer, 208, 213);
        ASSERT_EQ(comments.size(), 1U);
        EXPECT_EQ(comments[0]->symbol, 209); // isolated, two attackers
        EXPECT_EQ(comments[0]->ply, 3);
        EXPECT_EQ(comments[0]->values, std::vector<int>{Sq("d4")});
        EXPECT_TRUE(comments[0]->atFront);
        EXPECT_EQ(writer.Arrows().size(), graphical ? 3U : 0U);
    }
}

TEST(EventCommentWriterTest, PreparedAdvancesBeforePly21AreSilent) {
    const char* fen = "6k1/8/2n5/8/4P3/5N2/3B4/6K1 w - - 0 1";
    // The bishop's move to c3 brings it to bear on e5 at ply 2 of the plan, and the pawn advances
    // there at ply 4.
    const std::string plan = "g1h1 g8h8 d2c3 h8g8 e4e5 g8h8 h1g1 h8g8";
    const auto start = FromFen(fen);
    const EvaluationArr evals;
    for (bool late : {false, true}) {
        // The six rounds of king moves last 24 plies and return to the same position, so both runs
        // play the same plan and differ only in the ply where it starts.
        const ReplayedLine line =
            Game((late ? Repeat("g1h1 g8h8 h1g1 h8g8", 6) : std::string()) + plan, start.get());
        GameEventModel model(line, evals, GameEventModel::kUnknown);
        EventCommentWriter writer(model, true);
        bool attack = false;
        writer.WriteEventComments(0, attack);
        const auto comments = WithSymbol(writer, 214, 214);
        if (!late) {
            EXPECT_TRUE(comments.empty());
            continue;
        }
        ASSERT_EQ(comments.size(), 1U);
        // The comment belongs to the preparing bishop move, 24 + 2 = 26, not to the advance at ply
        // 28.
        EXPECT_EQ(comments[0]->ply, 26);
        EXPECT_EQ(comments[0]->values, (std::vector<int>{0, Sq("e5")}));
        ASSERT_EQ(writer.Arrows().size(), 1U);
        EXPECT_EQ(writer.Arrows()[0].colour, EventCommentWriter::kAdvanceColour);
    }
}

TEST(EventCommentWriterTest, APiecePlanColoursItsSquareWithoutGraphics) {
    const ReplayedLine line = Game("g1f3 g8f6 b1c3 f6g8 " + Repeat("f3g1 g8f6 g1f3 f6g8", 9));
    EvaluationArr evals;
    // The value rises from 10 at ply 2, where the knight goes to c3, to 60 ten plies later.
    evals.SetEntry(2, Eval(10));
    evals.SetEntry(12, Eval(60));
    GameEventModel model(line, evals, GameEventModel::kUnknown);
    // Three threats from c3 against d5, on White's next moves after the knight has arrived, make
    // the square the base of a plan.
    for (int ply : {4, 6, 8})
        model.AddThreat(ply, 0, Threat(Sq("c3"), Sq("d5"), Piece::kKnight), 150, ply, false);
    PieceSquareList supporters;
    supporters.Add(Piece::kKnight, Sq("c3"));
    // The threats alone do not make a plan; this support of the first one is needed as well.
    model.AddThreatSupporters(4, 0, Sq("d5"), supporters, 4);
    EventCommentWriter writer(model, false);
    bool attack = false;
    writer.WriteEventComments(0, attack);
    const auto comments = WithSymbol(writer, 215, 215);
    ASSERT_EQ(comments.size(), 1U);
    // The comment goes to the move that brought the knight to c3, two plies before its first
    // threat.
    EXPECT_EQ(comments[0]->ply, 2);
    EXPECT_EQ(comments[0]->values, (std::vector<int>{Piece::kKnight, Sq("c3")}));
    ASSERT_EQ(writer.Squares().size(), 1U);
    EXPECT_EQ(writer.Squares()[0].square, Sq("c3"));
    EXPECT_EQ(writer.Squares()[0].colour, EventCommentWriter::kPlanColour);
    EXPECT_TRUE(writer.Arrows().empty());

    // Written into the game: the phrase before the move's comment (key 7), the square coloured.
    constexpr int kCommentKey = 7;
    // The game gets the same moves in the same order, so a comment's ply is also the index of its
    // node.
    MoveLine game;
    for (int ply = 0; ply < line.GetCount(); ++ply)
        game.Append(MoveNode(line.MoveAt(ply)));
    // The callback supplies the words for a symbol and its values. It reads values[1], so it
    // serves only comments that carry at least two values; here that is the square c3, 2 × 8 + 2 =
    // 18.
    writer.WriteInto(game, [](int symbol, const std::vector<int>& values) {
        return SString(
            ("plan " + std::to_string(symbol) + " " + std::to_string(values[1])).c_str());
    });
    const MoveAnnoBlock* block = game.At(2).annotations;
    // Must stop the test on failure, because the block is dereferenced next.
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->HasColoredSquares());
    EXPECT_FALSE(block->HasArrows());
    EXPECT_NE(std::string(block->GetText(kCommentKey).GetStr()).find("plan 215 18"),
              std::string::npos);
    // A move without a comment gets no annotation block at all.
    EXPECT_EQ(game.At(3).annotations, nullptr);
}

struct PlanCase {
    const char* name;
    // Either 12 or 13. The moves below produce no other length.
    int plies;  // of the game
    int before; // the value for White where the plan starts (ply 2)
    int later;  // ten plies on
    bool supported;
    // Whether exactly one plan comment is expected; otherwise there must be none.
    bool commented;
};

// A knight plan started at ply 2 (b1-c3, then three threats from c3): it needs a supporting
// move besides the threats, ten more plies in the game, a value that rises to above 0, and a
// start not worse than -99.
TEST(EventCommentWriterTest, APiecePlanNeedsSupportTimeAndARisingValue) {
    // Each refused case differs from an accepted one in a single condition. The pairs around a
    // limit are 12 and 13 plies, a later value of 0 and 1, and a start of -100 and -99. From -50
    // to 0 the value does rise, but it does not get above 0.
    for (const PlanCase& c : {
             PlanCase{"Commented", 13, 10, 60, true, true},
             PlanCase{"Unsupported", 13, 10, 60, false, false},
             PlanCase{"TenPliesLeft", 12, 10, 60, true, false},
             PlanCase{"ValueStays", 13, 60, 60, true, false},
             PlanCase{"ValueFalls", 13, 60, 10, true, false},
             PlanCase{"RisesToZero", 13, -50, 0, true, false},
             PlanCase{"RisesToOne", 13, -50, 1, true, true},
             PlanCase{"StartsAtMinus99", 13, -99, 60, true, true},
             PlanCase{"StartsAtMinus100", 13, -100, 60, true, false},
         }) {
        // Four moves and two rounds of four make 12 plies, numbered 0 to 11. Ply 12, ten after the
        // start of the plan, exists only with the extra move.
        std::string moves = "g1f3 g8f6 b1c3 f6g8 " + Repeat("f3g1 g8f6 g1f3 f6g8", 2);
        if (c.plies == 13)
            moves += "f3g1";
        const ReplayedLine line = Game(moves);
        ASSERT_EQ(line.GetCount(), c.plies) << c.name;
        EvaluationArr evals;
        evals.SetEntry(2, Eval(c.before));
        // Also set for the 12-ply game, which has no such ply, so that case is refused for its
        // length and not for a missing value.
        evals.SetEntry(12, Eval(c.later));
        GameEventModel model(line, evals, GameEventModel::kUnknown);
        for (int ply : {4, 6, 8})
            model.AddThreat(ply, 0, Threat(Sq("c3"), Sq("d5"), Piece::kKnight), 150, ply, false);
        // The three threats are the same in every case; leaving out this one support must be
        // enough to suppress the comment.
        if (c.supported) {
            PieceSquareList supporters;
            supporters.Add(Piece::kKnight, Sq("c3"));
            model.AddThreatSupporters(4, 0, Sq("d5"), supporters, 4);
        }
        EventCommentWriter writer(model, false);
        bool attack = false;
        writer.WriteEventComments(0, attack);
        EXPECT_EQ(WithSymbol(writer, 215, 215).size(), c.commented ? 1U : 0U) << c.name;
    }
}

} // namespace
