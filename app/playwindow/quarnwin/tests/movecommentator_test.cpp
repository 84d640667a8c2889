// The move tutor's explanations: the rule chain's order (combination, mate, losses, the book,
// the first knight move) on real games and positions; the texts are checked by their numbers.
#include "app/playwindow/quarnwin/movecommentator.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/openingsbook.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

Move TutorMove(const std::string& text) {
    return Move((text[0] - 'a') * 8 + (text[1] - '1'), (text[2] - 'a') * 8 + (text[3] - '1'), 0);
}

EvalScore CentipawnScore(int centipawns, int kind = 0) {
    EvalScore score;
    score.kind = kind;
    score.value = static_cast<std::int16_t>(centipawns);
    score.depth = 10;
    return score;
}

EvaluatedVariation CandidateLine(const std::string& moves, const EvalScore& score) {
    EvaluatedVariation line;
    std::istringstream in(moves);
    std::string word;
    while (in >> word)
        line.moves.push_back(TutorMove(word));
    line.score = score;
    return line;
}

// A book that lists every move it was given for any position.
class ListingBook : public ChessEngine64::OpeningsBook {
public:
    explicit ListingBook(std::vector<std::string> listed) : moves(std::move(listed)) {}
    std::vector<ChessEngine64::WeightedBookMove> GetBookMoves(const Position&) override {
        std::vector<ChessEngine64::WeightedBookMove> result;
        for (const std::string& text : moves)
            result.push_back({TutorMove(text), 1});
        return result;
    }

private:
    std::vector<std::string> moves;
};

class MoveCommentatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        commentator.SetOpeningNames([](const Position&, const Move&, SString&) { return false; },
                                    [](const GameCursor&) { return SString("Spanish"); });
    }
    void Play(const std::string& moves) {
        std::istringstream in(moves);
        std::string word;
        while (in >> word)
            cursor.AddMove(TutorMove(word), GameCursor::kModeOverwrite);
    }
    void SetUpFen(const char* fen) {
        SetupPosition setup(SString(fen), kFenPieceLetters);
        cursor.SetStartPosition(*setup.position);
        setup.Free();
    }
    bool Explain(const EvaluatedVariation& line, const EvalScore& best, bool combination = false) {
        return commentator.Explain(text, line, best, marks, combination);
    }

    RZGame game;
    GameCursor cursor{&game};
    MoveCommentator commentator{cursor};
    CommentaryText text;
    BoardMarking marks;
};

TEST_F(MoveCommentatorTest, ACombinationEndsTheChainWithAnExclamation) {
    SetUpFen("3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1");
    EXPECT_TRUE(
        Explain(CandidateLine("c4g8 d8g8 h6f7", CentipawnScore(1, 1)), CentipawnScore(1, 1), true));
    EXPECT_EQ(text.FirstNumber(), 973);
    EXPECT_EQ(text.LiteralText(), SString("!"));
}

TEST_F(MoveCommentatorTest, AMateLineAgainstAPlainBestScore) {
    SetUpFen("3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1");
    EXPECT_TRUE(
        Explain(CandidateLine("c4g8 d8g8 h6f7", CentipawnScore(2, 1)), CentipawnScore(300)));
    EXPECT_TRUE(text.HasSentence(163));
    EXPECT_EQ(text.GetParts().front().values, std::vector<int>{0});
    EXPECT_TRUE(
        Explain(CandidateLine("c4g8 d8g8 h6f7", CentipawnScore(2, 1)), CentipawnScore(2, 1)));
    EXPECT_EQ(text.FirstNumber(), 263);
}

TEST_F(MoveCommentatorTest, LossesByDistanceFromTheBestLine) {
    Play("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 c2c3 d7d6 b1d2 e8g8 e1g1 a7a6 a2a4 h7h6 "
         "f1e1 c8e6 c4e6 f7e6 d2f1");
    struct Case {
        int distance;
        int sentence; // 0: no explanation
    };
    for (const Case& c : {Case{95, 0}, Case{120, 241}, Case{170, 242}}) {
        const bool wrote =
            Explain(CandidateLine("a6a5", CentipawnScore(50 - c.distance)), CentipawnScore(50));
        EXPECT_EQ(wrote, c.sentence != 0) << c.distance;
        EXPECT_EQ(text.FirstNumber(), c.sentence) << c.distance;
    }
}

TEST_F(MoveCommentatorTest, BookMovesEarlyAndLater) {
    ListingBook book({"f1b5", "a7a6"});
    commentator.SetBook(&book);
    Play("e2e4 e7e5 g1f3 b8c6");
    EXPECT_TRUE(Explain(CandidateLine("f1b5", CentipawnScore(30)), CentipawnScore(30)));
    EXPECT_EQ(text.FirstNumber(), 261);
    Play("f1b5 a7a6 b5a4 g8f6 e1g1 f8e7");
    ListingBook later({"f1e1"});
    commentator.SetBook(&later);
    EXPECT_TRUE(Explain(CandidateLine("f1e1", CentipawnScore(30)), CentipawnScore(30)));
    EXPECT_EQ(text.LiteralText(), SString("Spanish (book)"));
}

TEST_F(MoveCommentatorTest, TheFirstKnightMoveWhenNoEarlierRuleWrites) {
    EXPECT_TRUE(Explain(CandidateLine("g1f3", CentipawnScore(20)), CentipawnScore(20)));
    EXPECT_EQ(text.FirstNumber(), 291);
    EXPECT_TRUE(Explain(CandidateLine("g1h3", CentipawnScore(0)), CentipawnScore(20)));
    EXPECT_EQ(text.FirstNumber(), 290);
}

TEST_F(MoveCommentatorTest, TheRenderedTextJoinsMessagesAndSentences) {
    CommentaryText parts;
    parts.Sentence(241, {1}).Text(" - ").Text("x");
    const SString rendered =
        MoveCommentator::RenderText(parts, [](int number, const std::vector<int>&) {
            return SString(number == 241 ? "loses" : "?");
        });
    EXPECT_EQ(rendered, SString("loses - x"));
}

} // namespace

namespace {

TEST_F(MoveCommentatorTest, CandidateCommentsCarryTheExplanation) {
    EvaluatedVariation weak = CandidateLine("g1h3", CentipawnScore(-120));
    const EvalScore best = CentipawnScore(20);
    // A loss needs the analysis sentences: without their source only the judgement is shown.
    EXPECT_STREQ(commentator.CommentCandidate(weak, best, marks, false, false).GetStr(), "-1.20 ?");
    commentator.SetSentenceSource([](int number, const std::vector<int>&) {
        return SString(number == 241 ? "loses material" : number == 242 ? "loses much" : "?");
    });
    EXPECT_STREQ(commentator.CommentCandidate(weak, best, marks, false, false).GetStr(),
                 "-1.20 ? loses material");
    // Black's scores come from White's view and are turned to the mover's.
    Play("e2e4");
    EvaluatedVariation black = CandidateLine("a7a5", CentipawnScore(190));
    const SString comment =
        commentator.CommentCandidate(black, CentipawnScore(20), marks, false, true);
    EXPECT_STREQ(comment.GetStr(), "1.90 ? loses much");
}

} // namespace

namespace {

TEST_F(MoveCommentatorTest, AQuietMoveThatThreatensIsSearchedOnce) {
    SetUpFen("6k1/8/8/8/3q4/8/8/R3K3 w - - 0 1");
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(Explain(CandidateLine("a1d1", CentipawnScore(0)), CentipawnScore(0)));
        EXPECT_TRUE(text.HasSentence(218));
        ASSERT_FALSE(text.GetParts().empty());
        EXPECT_EQ(text.GetParts().front().values, (std::vector<int>{0, 3 * 8 + 0, 3 * 8 + 3}));
        ASSERT_EQ(marks.arrows.GetCount(), 1);
        EXPECT_EQ(marks.arrows.GetAt(0).color, 3);
        EXPECT_EQ(commentator.GetCachedThreatCount(), 1);
    }
}

} // namespace

namespace {

TEST_F(MoveCommentatorTest, TheCatalogsGiveTheExplanationItsWords) {
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    ProgramMessageManager messages(0);
    SetProgramMessageManager(&messages);
    const SString comment = commentator.CommentCandidate(CandidateLine("g1f3", CentipawnScore(20)),
                                                         CentipawnScore(20), marks, false, false);
    SetProgramMessageManager(nullptr);
    EXPECT_STREQ(comment.GetStr(), "0.20 Develops the knight");
}

} // namespace

namespace {

TEST_F(MoveCommentatorTest, AThreatValueHoldsOnlyInItsPosition) {
    SetUpFen("6k1/8/8/8/3q4/8/8/R3K3 w - - 0 1");
    EXPECT_TRUE(Explain(CandidateLine("a1d1", CentipawnScore(0)), CentipawnScore(0)));
    EXPECT_TRUE(text.HasSentence(218));
    // The same rook move once the queen has gone threatens nothing beyond the rook's worth.
    SetUpFen("6k1/8/8/8/8/8/8/R3K3 w - - 0 1");
    Explain(CandidateLine("a1d1", CentipawnScore(500)), CentipawnScore(500));
    EXPECT_FALSE(text.HasSentence(218));
    EXPECT_EQ(commentator.GetCachedThreatCount(), 2);
}

} // namespace

namespace {

TEST_F(MoveCommentatorTest, EmptyAndStaleLinesExplainNothing) {
    EXPECT_FALSE(Explain(EvaluatedVariation(), CentipawnScore(0)));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(Explain(CandidateLine("e7e5", CentipawnScore(0)), CentipawnScore(0)));
    EXPECT_TRUE(text.IsEmpty());
}

} // namespace

namespace {

// A candidate's marking: the expected reply (the line's second move) in the reply colour, and
// the noted threat's first move in the threat colour while the threat stays noted.
TEST_F(MoveCommentatorTest, TheMarkingShowsTheReplyAndTheNotedThreatOnly) {
    const EvalScore best = CentipawnScore(20);
    const auto arrows = [&](const char* line) {
        commentator.CommentCandidate(CandidateLine(line, best), best, marks, false, false);
        std::vector<std::string> shown;
        for (std::uint16_t i = 0; i < marks.arrows.GetCount(); ++i) {
            const BoardArrow& arrow = marks.arrows.GetAt(i);
            shown.push_back(std::to_string(arrow.color) + ":" + std::to_string(arrow.from) + "-" +
                            std::to_string(arrow.to));
        }
        return shown;
    };
    using Arrows = std::vector<std::string>;
    const std::string reply = "2:" + std::to_string(6 * 8 + 7) + "-" + std::to_string(5 * 8 + 5);
    const std::string threat = "3:" + std::to_string(3 * 8 + 6) + "-" + std::to_string(3 * 8 + 4);
    EXPECT_EQ(arrows("e2e4"), Arrows{}) << "a line of one move has no reply";
    EXPECT_EQ(arrows("e2e4 g8f6"), Arrows{reply});
    commentator.SetThreatLine(CandidateLine("d7d5 e4d5", best));
    ASSERT_TRUE(commentator.IsThreatNoted());
    EXPECT_EQ(arrows("e2e4"), Arrows{threat});
    EXPECT_EQ(arrows("e2e4 g8f6"), (Arrows{reply, threat}));
    commentator.ClearThreat();
    EXPECT_EQ(arrows("e2e4 g8f6"), Arrows{reply}) << "a threat no longer noted";
    commentator.SetThreatLine(EvaluatedVariation());
    EXPECT_FALSE(commentator.IsThreatNoted());
    EXPECT_EQ(arrows("e2e4"), Arrows{}) << "an empty threat line";
}

// The quiet rook move that attacks the queen names the threat while the side's best score is
// down to -2.99 and not below; in Chess960 (without castling rights) the threat is not searched.
TEST_F(MoveCommentatorTest, AThreatIsNamedDownToABestScoreOfMinus299InStandardChessOnly) {
    const char* fen = "6k1/8/8/8/3q4/8/8/R3K3 w - - 0 1";
    SetUpFen(fen);
    for (const int best : {-299, -300}) {
        Explain(CandidateLine("a1d1", CentipawnScore(best)), CentipawnScore(best));
        EXPECT_EQ(text.HasSentence(218), best == -299) << best;
    }
    SetupPosition setup(SString(fen), kFenPieceLetters);
    std::unique_ptr<Position> chess960(CreatePosition(Variant::kChess960));
    chess960->Assign(*setup.position);
    setup.Free();
    ASSERT_EQ(chess960->AsChessPosition()->castlingRights, 0);
    cursor.SetStartPosition(*chess960);
    ASSERT_EQ(cursor.position->GetVariant(), Variant::kChess960);
    Explain(CandidateLine("a1d1", CentipawnScore(0)), CentipawnScore(0));
    EXPECT_FALSE(text.HasSentence(218));
    EXPECT_FALSE(text.IsEmpty()) << "a later rule explains the move";
}

// The reference line's move is named when the candidate stays within 0.79 of the best score and
// the reference lies more than 1.10 from it; a mate in the reference is named at any distance.
TEST_F(MoveCommentatorTest, TheReferenceMoveIsNamedInsideBothLimits) {
    struct Case {
        const char* name;
        int candidate;
        int reference;
        int referenceKind;
        int first; // the first message
    };
    const Case cases[] = {{"Distance79Gap111", -59, 131, 0, 34},
                          {"Distance80Gap111", -60, 131, 0, 291},
                          {"Distance79Gap110", -59, 130, 0, 291},
                          {"GapBelow", -59, -91, 0, 34},
                          {"MateAtDistance85", -65, 3, 1, 251}};
    for (const Case& c : cases) {
        commentator.SetReferenceLine(
            CandidateLine("d2d4", CentipawnScore(c.reference, c.referenceKind)));
        Explain(CandidateLine("g1f3", CentipawnScore(c.candidate)), CentipawnScore(20));
        EXPECT_EQ(text.FirstNumber(), c.first) << c.name;
    }
}

// A move leading into a named opening gets the known-line message from the third ply to the
// seventh and the opening's name from the eighth; up to the second ply the next rule speaks.
TEST_F(MoveCommentatorTest, AKnownOpeningLineIsNamedFromTheEighthPly) {
    commentator.SetOpeningNames(
        [](const Position&, const Move&, SString& name) {
            name = SString("Italian");
            return true;
        },
        [](const GameCursor&) { return SString("Spanish"); });
    const std::vector<std::string> moves = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4",
                                            "f8c5", "d2d3", "g8f6", "b1c3"};
    struct Case {
        int ply;
        int first;
        const char* literal;
    };
    int played = 0;
    for (const Case& c :
         {Case{2, 291, ""}, Case{3, 262, ""}, Case{7, 262, ""}, Case{8, 0, "Italian"}}) {
        for (; played < c.ply; ++played)
            Play(moves[played]);
        ASSERT_EQ(cursor.GetPly(), c.ply);
        EXPECT_TRUE(Explain(CandidateLine(moves[c.ply], CentipawnScore(20)), CentipawnScore(20)));
        EXPECT_EQ(text.FirstNumber(), c.first) << c.ply;
        EXPECT_EQ(text.LiteralText(), SString(c.literal)) << c.ply;
    }
}

// Taking back what the last move took completes the exchange while the candidate stays within
// 0.99 of the best score; further away it does not.
TEST_F(MoveCommentatorTest, ARecaptureCompletesTheExchangeWithinALossOf99) {
    Play("e2e4 d7d5 e4d5");
    for (const int distance : {99, 100}) {
        Explain(CandidateLine("d8d5", CentipawnScore(-distance)), CentipawnScore(0));
        EXPECT_EQ(text.HasMessage(264), distance == 99) << distance;
    }
}

// A quiet move after which the mover would have no move at all threatens nothing: the threat
// search finds no line, and a later rule explains the move.
TEST_F(MoveCommentatorTest, AMoveAfterWhichTheMoverHasNoMoveThreatensNothing) {
    SetUpFen("k5r1/8/8/8/5b1p/8/7P/7K w - - 0 1");
    EXPECT_TRUE(Explain(CandidateLine("h2h3", CentipawnScore(0)), CentipawnScore(0)));
    EXPECT_FALSE(text.HasSentence(216));
    EXPECT_FALSE(text.HasSentence(217));
    EXPECT_FALSE(text.HasSentence(218));
    EXPECT_EQ(commentator.GetCachedThreatCount(), 0);
}

} // namespace

namespace {

// The positional rules in their order: a quiet bishop move that the piece's own rule explains
// (it gains mobility) is explained by that sentence alone, and a king move that newly protects
// a knight (which the piece rule leaves alone) by the protection message and the knight's
// square alone; no later rule adds its own or speaks instead. White's moves and Black's
// mirrored ones alike.
struct PositionalCase {
    const char* name;
    const char* fen;
    const char* move;
    const char* parts; // s<n>: sentence n, m<n>: message n, and literal text, joined by |
};

std::string PartsText(const CommentaryText& text) {
    std::string joined;
    for (const CommentaryPart& part : text.GetParts()) {
        if (!joined.empty())
            joined += "|";
        switch (part.kind) {
        case CommentaryPart::Kind::kSentence:
            joined += "s" + std::to_string(part.number);
            break;
        case CommentaryPart::Kind::kMessage:
            joined += "m" + std::to_string(part.number);
            break;
        case CommentaryPart::Kind::kText:
            joined += part.text.GetStr();
            break;
        }
    }
    return joined;
}

class PositionalRulesTest : public MoveCommentatorTest,
                            public ::testing::WithParamInterface<PositionalCase> {};

TEST_P(PositionalRulesTest, TheFirstRuleThatExplainsEndsTheChain) {
    const PositionalCase& c = GetParam();
    SetUpFen(c.fen);
    EXPECT_TRUE(Explain(CandidateLine(c.move, CentipawnScore(0)), CentipawnScore(0)));
    EXPECT_EQ(PartsText(text), c.parts);
}

INSTANTIATE_TEST_SUITE_P(
    QuietMoves, PositionalRulesTest,
    ::testing::Values(PositionalCase{"WhiteBishopGainsMobility", "4k3/8/8/8/8/8/8/1B2K3 w - - 0 1",
                                     "b1e4", "s236"},
                      PositionalCase{"BlackBishopGainsMobility", "1b2k3/8/8/8/8/8/8/4K3 b - - 0 1",
                                     "b8e5", "s236"},
                      PositionalCase{"WhiteKingProtectsTheKnight",
                                     "4k3/8/8/8/8/2N5/8/4K3 w - - 0 1", "e1d2", "m276| c3"},
                      PositionalCase{"BlackKingProtectsTheKnight",
                                     "4k3/8/2n5/8/8/8/8/4K3 b - - 0 1", "e8d7", "m276| c6"}),
    [](const ::testing::TestParamInfo<PositionalCase>& info) { return info.param.name; });

} // namespace
