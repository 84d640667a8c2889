/*
 * Builds a candidate's comment from its evaluation text and a symbol graded by its loss, and fills
 * the caller's marking with arrows on the way. A threat has to be stored before the candidates are
 * commented, and it stays in force until it is replaced or cleared.
 */
#include "app/play/quarnwin/movecommentator.h"

namespace {

// The symbol of a candidate that loses this much against the best move.
const char* LossSymbol(int loss) {
    // Tested from the largest limit down, since a loss of 350 meets all three. A loss of 99 ends
    // at "?!", one of 29 at no symbol.
    if (loss >= MoveCommentator::kBlunderLoss)
        return "??";
    if (loss >= MoveCommentator::kMistakeLoss)
        return "?";
    if (loss >= MoveCommentator::kDubiousLoss)
        return "?!";
    return "";
}

void AddArrow(BoardMarking& marking, const Move& move, std::uint8_t colour) {
    BoardArrow arrow;
    arrow.color = colour;
    arrow.from = move.from;
    arrow.to = move.to;
    marking.arrows.Add(arrow);
}

} // namespace

MoveCommentator::MoveCommentator(GameCursor& gameCursor) : cursor(gameCursor) {}

void MoveCommentator::SetThreatLine(const EvaluatedVariation& line) {
    threat = line;
    // An empty line counts as no threat, so storing one also withdraws the previous threat.
    threatNoted = !line.moves.empty();
}

SString MoveCommentator::CommentCandidate(const EvaluatedVariation& candidate,
                                          const EvalScore& best, BoardMarking& marking, bool isBest,
                                          bool blackToMove) const {
    marking.Clear();
    // The first move is the candidate itself; a reply exists only from two moves on.
    if (candidate.moves.size() > 1)
        AddArrow(marking, candidate.moves[1], kReplyColour);
    if (threatNoted && !threat.moves.empty())
        AddArrow(marking, threat.moves.front(), kThreatColour);
    SString comment = candidate.score.ToText();
    // Without two real scores a difference would mean nothing, so no symbol is given.
    const bool valued = candidate.score.kind != -1 && best.kind != -1;
    const char* symbol = isBest   ? "!"
                         : valued ? LossSymbol(best.ToScoreForSide(blackToMove) -
                                               candidate.score.ToScoreForSide(blackToMove))
                                  : "";
    if (*symbol)
        comment += SString(" ") + SString(symbol);
    return comment;
}
