#pragma once
// MoveCommentator: the move tutor's explanation of candidate moves.
//
// CommentCandidate writes the short judgement behind each candidate: its evaluation and, for
// a weaker move, the assessment symbol of the loss ("?!" from a third of a pawn, "?" from one
// pawn, "??" from three); the best move is marked "!". It marks the candidate's expected reply
// as an arrow, and after a noted threat the threat's first move too.
//
// Explain is the rule chain that says in words why a candidate is played: a fixed order of
// chess rules (a combination, the answer to a check, a mate, an exchange, the opening book,
// captures, threats, checks, double attacks, castling taken away, blocked and freed pieces,
// the first move of a piece, the piece rules, protection, the pawn structure, the queens'
// safety, quiet moves; for a weaker line the material it wins or what it loses), each of which
// either writes the explanation and ends the chain or passes. The explanation names catalog
// messages and the talking opponent's analysis sentences by number; it may mark squares and
// draw arrows for the line.
#include "app/chess/board.h"
#include "app/commentary/commentarytext.h"
#include "app/core/data/boardmarks.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/sstring.h"

#include <functional>
#include <memory>
#include <vector>

class ChessPosition;
class FeatureEvaluator;
class GameCursor;
class Position;
class RZCombinationFinder;
class TacticsSearch;
struct MoveExplanation;
namespace ChessEngine64 {
class OpeningsBook;
}

// A candidate's marks on the board: its squares and arrows.
using BoardMarking = BoardMarks;

// A threat value already computed for a candidate move in a position, with the follow-up
// move found for it.
struct ThreatValuedMove {
    Board board; // the position the candidate was played from
    std::int32_t side = 0;
    Move candidate;
    Move followUp;
    std::int32_t value = 0;
};

class MoveCommentator {
public:
    // The losses (hundredths of a pawn) from which a candidate gets "?!", "?" and "??".
    static constexpr int kDubiousLoss = 30;
    static constexpr int kMistakeLoss = 100;
    static constexpr int kBlunderLoss = 300;
    // Mark colours: the expected reply, the threat.
    static constexpr std::uint8_t kReplyColour = 2;
    static constexpr std::uint8_t kThreatColour = 3;
    // The most threat values kept; the oldest makes room for a new one.
    static constexpr std::size_t kThreatCacheSize = 256;

    // Where opening names come from: the opening the move leads to, and the game's opening.
    using OpeningNameAfter = std::function<bool(const Position&, const Move&, SString&)>;
    using GameOpeningName = std::function<SString(const GameCursor&)>;

    // A commentator of the cursor's game (not owned).
    explicit MoveCommentator(GameCursor& cursor);
    ~MoveCommentator();

    // The book the comments may consult (not owned; null for none).
    void SetBook(ChessEngine64::OpeningsBook* newBook) { book = newBook; }
    ChessEngine64::OpeningsBook* GetBook() const { return book; }
    // The line the opponent threatens; its first move joins every candidate's marks.
    void SetThreatLine(const EvaluatedVariation& line);
    void ClearThreat() { threatNoted = false; }
    bool IsThreatNoted() const { return threatNoted; }
    // A line the pane hands over for comparison; cleared before every refresh.
    void SetReferenceLine(const EvaluatedVariation& line);
    void ClearReferenceLine() { hasReference = false; }
    // Replaces where opening names come from (the openings table by default).
    void SetOpeningNames(OpeningNameAfter after, GameOpeningName game);

    // Where the talking opponent's analysis sentences come from; without a source the
    // explanations that need one are left out of the candidates' comments.
    void SetSentenceSource(CommentaryText::SentenceSource source) { sentences = std::move(source); }

    // The comment of the candidate (scores as the engine gives them, for White; blackToMove
    // turns them to the mover's view): its judgement, then its explanation in words; its marks
    // go into marking (cleared first).
    SString CommentCandidate(const EvaluatedVariation& candidate, const EvalScore& best,
                             BoardMarking& marking, bool isBest, bool blackToMove);
    // The explanation of the line's first move in the cursor's position (scores from the
    // mover's view); marks go into marking (cleared first). False when no rule wrote.
    bool Explain(CommentaryText& text, const EvaluatedVariation& line, const EvalScore& best,
                 BoardMarking& marking, bool tryCombination);
    // Number of candidate moves whose threat value has been computed.
    int GetCachedThreatCount() const { return static_cast<int>(threatCache.size()); }
    // The explanation in words: catalog messages and the sentences the source gives.
    static SString RenderText(const CommentaryText& text,
                              const CommentaryText::SentenceSource& sentences);

private:
    SString ExplanationOf(const EvaluatedVariation& candidate, const EvalScore& best,
                          BoardMarking& marking, bool isBest, bool blackToMove);
    bool CombinationRule(const MoveExplanation& e);
    bool MateRule(const MoveExplanation& e, const EvaluatedVariation& line, const EvalScore& best);
    bool OpeningRule(const MoveExplanation& e);
    bool IsBookMove(const ChessPosition& position, const Move& move) const;
    bool ThreatRule(const MoveExplanation& e, const EvalScore& best);
    const ThreatValuedMove* ThreatOf(const ChessPosition& position, const Move& move);
    bool EvaluationRule(const MoveExplanation& e);
    bool PlayingRules(const MoveExplanation& e, const EvalScore& best);
    bool PositionalRules(const MoveExplanation& e);

    GameCursor& cursor;
    ChessEngine64::OpeningsBook* book = nullptr;
    EvaluatedVariation threat;
    bool threatNoted = false;
    EvaluatedVariation reference;
    bool hasReference = false;
    std::vector<ThreatValuedMove> threatCache;
    int lastOpeningPly = 0;
    std::unique_ptr<RZCombinationFinder> combinationFinder;
    std::unique_ptr<TacticsSearch> search;
    std::unique_ptr<FeatureEvaluator> evaluatorBefore;
    std::unique_ptr<FeatureEvaluator> evaluatorAfter;
    OpeningNameAfter openingNameAfter;
    GameOpeningName gameOpeningName;
    CommentaryText::SentenceSource sentences;
};
