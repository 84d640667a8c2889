/*
 * Turns an engine line into a short comment with board marks. CommentCandidate writes the score
 * and symbol, then asks ExplanationOf for words, which turns the scores to the mover's view, runs
 * Explain and renders the result. Explain fills one MoveExplanation and passes it through the
 * rules, where the first that answers true ends the chain, so their order is their priority.
 * Between calls the object keeps the noted threat, the reference line, the cached threat values
 * and the ply of the last opening comment, so an explanation can depend on earlier ones.
 */
#include "app/playwindow/quarnwin/movecommentator.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/commentary/chessmanmoverules.h"
#include "app/commentary/movecommentaryrules.h"
#include "app/commentary/moveexplanation.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/openingsbook.h"
#include "app/playwindow/quarnwin/coachtexts.h"
#include "app/tactics/combinationfinder.h"
#include "app/tactics/featureevaluator.h"
#include "app/tactics/plainchess.h"
#include "app/tactics/tacticssearch.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Messages and sentences of the chain's own rules.
constexpr int kReferenceMove = 34;
constexpr int kReferenceMate = 251;
constexpr int kOpeningBookMove = 261;
constexpr int kOpeningKnownLine = 262;
constexpr int kBothMate = 263;
constexpr int kCombination = 973;
constexpr int kMateSentence = 163;
constexpr int kKingWeakened = 3303;
constexpr int kPiecesActivated = 300;
constexpr int kThreatWinsGame = 216;
constexpr int kThreatSmall = 217;
constexpr int kThreatLarge = 218;
// The finder's search time and least sacrifice and gain; the threat search's depth.
constexpr int kCombinationTime = 200;
constexpr int kCombinationSacrifice = 100;
constexpr int kCombinationGain = 100;
constexpr int kThreatDepth = 3;

// The symbol of a candidate that loses this much against the best move.
const char* LossSymbol(int loss) {
    // Tested from the largest loss down, since a big loss passes the smaller limits too: 120
    // misses 300, reaches 100 and gives "?", while 29 gives no symbol.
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

bool IsMate(const EvalScore& score) {
    // Kind -1 means there is no score. Otherwise only the low three bits count, so a kind of 9 (8
    // + 1) is a mate just like 1.
    return score.kind != -1 && (score.kind & 7) == 1;
}

int Centipawns(const EvalScore& score) {
    // A missing score counts as level, which keeps the differences taken in the rules defined.
    return score.kind == -1 ? 0 : score.ToScore();
}

} // namespace

MoveCommentator::MoveCommentator(GameCursor& gameCursor)
    : cursor(gameCursor), combinationFinder(std::make_unique<RZCombinationFinder>(
                              kCombinationTime, kCombinationSacrifice, kCombinationGain)),
      search(std::make_unique<TacticsSearch>()), openingNameAfter(OpeningNameAfterMove),
      gameOpeningName(OpeningNameOfGame) {}

// Defined here, where the classes held by the unique_ptr members are complete; the header only
// declares them.
MoveCommentator::~MoveCommentator() = default;

void MoveCommentator::SetThreatLine(const EvaluatedVariation& line) {
    threat = line;
    // An empty line counts as no threat, so setting one also withdraws an earlier threat.
    threatNoted = !line.moves.empty();
}

void MoveCommentator::SetReferenceLine(const EvaluatedVariation& line) {
    reference = line;
    hasReference = true;
}

void MoveCommentator::SetOpeningNames(OpeningNameAfter after, GameOpeningName game) {
    openingNameAfter = std::move(after);
    gameOpeningName = std::move(game);
}

SString MoveCommentator::CommentCandidate(const EvaluatedVariation& candidate,
                                          const EvalScore& best, BoardMarking& marking, bool isBest,
                                          bool blackToMove) {
    marking.Clear();
    // The first move is the candidate itself, so the reply exists only from two moves on.
    if (candidate.moves.size() > 1)
        AddArrow(marking, candidate.moves[1], kReplyColour);
    if (threatNoted && !threat.moves.empty())
        AddArrow(marking, threat.moves.front(), kThreatColour);
    SString comment = candidate.score.ToText();
    // Without both scores there is no loss to measure and no symbol, though the best move keeps
    // its "!". With White to move, a best of +50 and a candidate of -70 make a loss of 120.
    const bool valued = candidate.score.kind != -1 && best.kind != -1;
    const char* symbol = isBest   ? "!"
                         : valued ? LossSymbol(best.ToScoreForSide(blackToMove) -
                                               candidate.score.ToScoreForSide(blackToMove))
                                  : "";
    if (*symbol)
        comment += SString(" ") + SString(symbol);
    const SString explanation = ExplanationOf(candidate, best, marking, isBest, blackToMove);
    if (explanation.Len())
        comment += SString(" ") + explanation;
    return comment;
}

SString MoveCommentator::ExplanationOf(const EvaluatedVariation& candidate, const EvalScore& best,
                                       BoardMarking& marking, bool isBest, bool blackToMove) {
    const ChessPosition* position = cursor.position ? cursor.position->AsChessPosition() : nullptr;
    if (position == nullptr || !IsPlainChessPosition(*position) || candidate.moves.empty())
        return SString();
    // Explain expects scores from the mover's view; working on copies leaves the caller's scores
    // as they were.
    EvaluatedVariation line = candidate;
    line.score.Negate(blackToMove);
    EvalScore mover = best;
    mover.Negate(blackToMove);
    CommentaryText text;
    // Explain clears the marking it is given, so it gets its own: the reply and threat arrows
    // already drawn survive, and the marks of a rejected explanation are dropped with it.
    BoardMarking marks;
    if (!Explain(text, line, mover, marks, isBest))
        return SString();
    // An explanation is shown whole or not at all: every sentence needs its source and every
    // message its text in the catalogs.
    for (const CommentaryPart& part : text.GetParts()) {
        if (part.kind == CommentaryPart::Kind::kSentence && !sentences)
            return SString();
        if (part.kind == CommentaryPart::Kind::kMessage &&
            std::string(GetMessageText(part.number).GetStr()) == "NOTEXT")
            return SString();
    }
    for (std::uint16_t i = 0; i < marks.arrows.GetCount(); ++i)
        marking.arrows.Add(marks.arrows.GetAt(i));
    for (int square = 0; square < 64; ++square)
        if (marks.squares.At(square) != 0)
            marking.squares.SetAt(square, marks.squares.At(square));
    return RenderText(text, sentences);
}

bool MoveCommentator::Explain(CommentaryText& text, const EvaluatedVariation& line,
                              const EvalScore& best, BoardMarking& marking, bool tryCombination) {
    text.Clear();
    marking.Clear();
    const ChessPosition* position = cursor.position ? cursor.position->AsChessPosition() : nullptr;
    if (position == nullptr || line.moves.empty())
        return false;
    MoveExplanation e(*position, line.moves.front(), text, marking);
    // A line left over from another position explains nothing.
    if (!position->IsLegal(e.move))
        return false;
    e.ply = cursor.GetPly();
    // How far the line lies from the best one, without sign; this number later chooses between the
    // rules for sound moves and those for losing ones.
    e.distance = std::abs(Centipawns(line.score) - Centipawns(best));
    e.fromInitialPosition = cursor.StartsFromInitialPosition();
    e.line = line.moves;
    e.lineScore = Centipawns(line.score);
    e.gameStart = cursor.GetSetupPosition().position
                      ? cursor.GetSetupPosition().position->AsChessPosition()
                      : nullptr;
    // The moves played up to the cursor, oldest first. Without a setup position the history stays
    // empty, so the exchange rule below, which needs the last move, is passed over.
    for (int ply = 0; e.gameStart && ply < e.ply; ++ply)
        e.history.push_back(Move(cursor.GetMove(ply)));

    if (tryCombination && CombinationRule(e))
        return true;
    // In check the chain ends here whatever CheckRule answers; no later rule gets a try.
    if (position->IsInCheck())
        return MoveCommentaryRules::CheckRule(e);
    if (IsMate(line.score))
        return MateRule(e, line, best);
    const bool lastCaptured = !e.history.empty() && e.history.back().captured != 0;
    // An exchange needs a capture by the opponent's last move and another by this one, at a
    // distance of at most 99.
    if (lastCaptured && e.distance <= 99 && e.move.captured != 0 &&
        MoveCommentaryRules::ExchangeRule(e))
        return true;
    if (hasReference && !reference.moves.empty()) {
        const bool mate = IsMate(reference.score);
        // A reference that mates is always mentioned. Any other must differ from the best score by
        // more than 110 while the candidate stays within 79 of it: with a best of 20, a reference
        // of -100 differs by 120 and is named.
        if (mate ||
            (e.distance < 80 && std::abs(Centipawns(reference.score) - Centipawns(best)) > 110)) {
            text.Message(mate ? kReferenceMate : kReferenceMove)
                .Text(SString(" ") + CompactMove(reference.moves.front()).ToText() + SString(" "));
            return true;
        }
    }
    if (e.distance < 90) {
        // Opening comments are tried in the first 20 plies, and later only while the last one is
        // less than 6 plies back: one written at ply 24 lets ply 29 try, but not ply 30.
        if ((e.ply - lastOpeningPly < 6 || e.ply < 20) && OpeningRule(e)) {
            lastOpeningPly = e.ply;
            return true;
        }
        return PlayingRules(e, best) || PositionalRules(e);
    }
    // From a distance of 90 on, only material won or lost is worth words.
    return MoveCommentaryRules::MaterialRule(e) || MoveCommentaryRules::LossRule(e);
}

bool MoveCommentator::CombinationRule(const MoveExplanation& e) {
    int deep = 0;
    int sacrifice = 0;
    int gain = 0;
    int depthClass = 0;
    // Only the yes or no is used; the numbers the finder fills in are not read.
    if (!combinationFinder->IsCombination(e.position, CompactMove(e.move), deep, sacrifice, gain,
                                          depthClass))
        return false;
    e.text.Message(kCombination).Text("!");
    return true;
}

bool MoveCommentator::MateRule(const MoveExplanation& e, const EvaluatedVariation&,
                               const EvalScore& best) {
    // This rule always writes, so a mate line never reaches the rules after it.
    if (IsMate(best))
        e.text.Message(kBothMate);
    else
        e.text.Sentence(kMateSentence, {e.Mover()});
    return true;
}

bool MoveCommentator::IsBookMove(const ChessPosition& position, const Move& move) const {
    if (book == nullptr || !IsPlainChessPosition(position))
        return false;
    for (const ChessEngine64::WeightedBookMove& entry : book->GetBookMoves(position)) {
        // A book entry is completed against the position first, so that its special flags can be
        // compared. The capture flag is masked out on both sides and does not decide the match,
        // whereas the promotion piece must agree when the move promotes.
        Move listed = entry.move;
        ChessPosition::CompleteMove(position, listed);
        if (listed.from == move.from && listed.to == move.to &&
            (listed.special & ~MoveFlag::kCapture) == (move.special & ~MoveFlag::kCapture) &&
            ((move.special & MoveFlag::kPromotion) == 0 || listed.promotion == move.promotion))
            return true;
    }
    return false;
}

bool MoveCommentator::OpeningRule(const MoveExplanation& e) {
    if (IsBookMove(e.position, e.move)) {
        // In the first six plies a book move gets a general message; from ply 6 on the game's
        // opening is named.
        if (e.ply < 6)
            e.text.Message(kOpeningBookMove);
        else
            e.text.Text(gameOpeningName(cursor) + SString(" (book)"));
        return true;
    }
    SString name;
    // Outside the book the opening table decides. Plies 0 to 2 pass even with a known name, 3 to 7
    // get the general message, and from 8 on the name itself is written.
    if (!openingNameAfter(e.position, e.move, name) || e.ply <= 2)
        return false;
    if (e.ply > 7)
        e.text.Text(name);
    else
        e.text.Message(kOpeningKnownLine);
    return true;
}

// The pointer returned leads into threatCache and holds only until the next call that adds an
// entry, as that may move or erase elements. Null means no threat could be worked out; that result
// is not cached, so the same move is searched again next time.
const ThreatValuedMove* MoveCommentator::ThreatOf(const ChessPosition& position, const Move& move) {
    // A value holds for the candidate in the position it was computed in only.
    for (const ThreatValuedMove& cached : threatCache)
        if (cached.candidate == move && cached.side == position.sideToMove &&
            std::equal(std::begin(cached.board.squares), std::end(cached.board.squares),
                       std::begin(position.board.squares)))
            return &cached;
    std::unique_ptr<ChessPosition> copy(position.CloneChess());
    copy->DoMove(move);
    // After a checking move the opponent cannot pass, because his king would be left in check, so
    // such moves have no threat value here.
    if (copy->IsInCheck())
        return nullptr;
    // The null move hands the turn back to the mover, so the search finds what he would play next
    // if the opponent did nothing: the threat.
    copy->DoNullMove();
    std::vector<EvaluatedVariation> lines;
    ThreatValuedMove entry;
    entry.board = position.board;
    entry.side = position.sideToMove;
    entry.candidate = move;
    entry.value = search->SearchLines(*copy, kThreatDepth, 0, 1, lines);
    if (lines.empty() || lines.front().moves.empty())
        return nullptr;
    entry.followUp = lines.front().moves.front();
    // Entries are appended, so the front one is the oldest; erasing before the push keeps the size
    // within the limit.
    if (threatCache.size() >= kThreatCacheSize)
        threatCache.erase(threatCache.begin());
    threatCache.push_back(entry);
    return &threatCache.back();
}

bool MoveCommentator::ThreatRule(const MoveExplanation& e, const EvalScore& best) {
    // These cheap tests come before the search in ThreatOf. Captures, variant games and positions
    // where even the best line stands below -299 are passed over.
    if (e.move.captured != 0 || e.position.GetVariant() != 0 || Centipawns(best) < -299)
        return false;
    const ThreatValuedMove* found = ThreatOf(e.position, e.move);
    // The threat must beat the best score by more than 150: with a best of 40, a value of 190 is
    // not enough and 191 is.
    if (found == nullptr || found->value <= Centipawns(best) + 150)
        return false;
    const int value = found->value;
    // Up to 250 the threat is small, from 251 to 5000 large, and from 5001 on it wins the game,
    // which is said without an arrow.
    const int sentence = value >= 5001 ? kThreatWinsGame
                         : value < 251 ? kThreatSmall
                                       : kThreatLarge;
    e.text.Sentence(sentence, {e.Mover(), found->followUp.from, found->followUp.to});
    if (sentence != kThreatWinsGame)
        e.AddArrow(found->followUp.from, found->followUp.to, 3);
    return true;
}

bool MoveCommentator::EvaluationRule(const MoveExplanation& e) {
    // Both evaluators are made together on first use, so testing one is enough; afterwards they
    // are reused.
    if (!evaluatorBefore) {
        evaluatorBefore = std::make_unique<FeatureEvaluator>();
        evaluatorAfter = std::make_unique<FeatureEvaluator>();
    }
    const int side = e.Mover();
    evaluatorBefore->Evaluate(e.position);
    evaluatorAfter->Evaluate(*e.After());
    // The mover's king safety, then the mobility of its pieces.
    if (evaluatorBefore->kingSafety.Of(side) - evaluatorAfter->kingSafety.Of(side) > 2) {
        e.text.Message(kKingWeakened);
        return true;
    }
    if (evaluatorAfter->mobility.Of(side) - evaluatorBefore->mobility.Of(side) > 2) {
        e.text.Message(kPiecesActivated);
        return true;
    }
    return false;
}

bool MoveCommentator::PlayingRules(const MoveExplanation& e, const EvalScore& best) {
    // Evaluation stops at the first rule that answers true, so moving one changes which
    // explanation wins. A capture that is explained also spares the threat search.
    return MoveCommentaryRules::CaptureRule(e) || ThreatRule(e, best) ||
           MoveCommentaryRules::CheckingMoveRule(e) || MoveCommentaryRules::DoubleAttackRule(e) ||
           MoveCommentaryRules::CastlingPreventionRule(e) ||
           MoveCommentaryRules::BlockedPiecesRule(e) || MoveCommentaryRules::FreedPiecesRule(e) ||
           PieceMoveRules::FirstMoveRule(e);
}

bool MoveCommentator::PositionalRules(const MoveExplanation& e) {
    // Reached only when no playing rule wrote. EvaluationRule, which evaluates two whole
    // positions, comes late, and the quiet move rule is the last resort.
    return PieceMoveRules::PieceRule(e) || MoveCommentaryRules::ProtectionRule(e) ||
           MoveCommentaryRules::PawnStructureRule(e) || MoveCommentaryRules::QueenSafetyRule(e) ||
           EvaluationRule(e) || MoveCommentaryRules::QuietMoveRule(e);
}

SString MoveCommentator::RenderText(const CommentaryText& text,
                                    const CommentaryText::SentenceSource& sentences) {
    // Messages come from the catalog by number and sentences from the source passed in, so this
    // needs no commentator object.
    return text.Render([](int number) { return GetPlainMessageText(number); }, sentences);
}
