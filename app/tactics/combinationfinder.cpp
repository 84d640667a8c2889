/*
 * Tests whether a move is a sacrifice that pays off and records why it works, as motifs grouped by
 * the opponent's reply. IsCombination filters by static exchange and then by searches; Explain
 * runs it first, lets MotifSearch examine the replies and finally looks at what the mover
 * threatens if the opponent passes. Findings go into a CombinationResult, whose current index
 * names the entry that WriteMotif fills, so an entry must be selected before a motif is written.
 * Deeper explanations hang below an entry as nested results, and BuildLines turns the tree into
 * annotated variations. A nonzero stop ends the work between searches.
 */
#include "app/tactics/combinationfinder.h"

#include <algorithm>
#include <iterator>

#include "app/chess/board.h"
#include "app/chess/position.h"
#include "app/chess/see.h"
#include "app/core/texts/messagecatalog.h"
#include "app/tactics/motifdetectors.h"
#include "app/tactics/plainchess.h"
#include "app/tactics/tacticssearch.h"

namespace {

// Scores from here on are mates (a mate n plies away scores 30000 - n).
constexpr int kMateScore = 20001;
// The move symbol of a line that starts with a null move.
constexpr std::uint8_t kNullLineSymbol = 140;
// Searches that extend a mating line until the mate stands on the board.
constexpr int kMatingLineSearches = 4;

// Explain keys its threat entry by a move from square 0 to square 0, which this test recognises.
bool IsNullCompactMove(const CompactMove& move) {
    return move.from == move.to;
}

} // namespace

int MotifTextNumber(int kind) {
    // Place of the kind's text in the motif block: kinds 1-18 in order; 22 comes before 19-21.
    constexpr int kLaterKinds[] = {19, 20, 21, 18, 22, 23, 24};
    int offset = -1;
    if (kind >= 1 && kind <= 18)
        offset = kind - 1;
    else if (kind >= 19 && kind <= 25)
        offset = kLaterKinds[kind - 19];
    // Kind 5 gives offset 4, kind 22 offset 18 (right after kind 18 at 17) and kind 23 offset 22.
    // A kind outside 1-25 gives text number 0.
    return offset < 0 ? 0 : kFirstMotifText + offset;
}

// The nested result is owned through a unique_ptr, so it has to be cloned by hand. The clone
// copies its own entries through this constructor again, and so the whole tree is duplicated.
MotifEntry::MotifEntry(const MotifEntry& other)
    : reply(other.reply), bestScore(other.bestScore), hasMotifs(other.hasMotifs),
      inUse(other.inUse) {
    for (int i = 0; i < 26; ++i)
        slots[i] = other.slots[i];
    if (other.nested)
        nested = std::make_unique<CombinationResult>(*other.nested);
}

MotifEntry& MotifEntry::operator=(const MotifEntry& other) {
    if (this != &other) {
        // The copy is complete before anything here changes. A failed allocation therefore leaves
        // this entry as it was, and the source may even lie inside the nested tree that the move
        // below destroys.
        MotifEntry copy(other);
        for (int i = 0; i < 26; ++i)
            slots[i] = copy.slots[i];
        nested = std::move(copy.nested);
        reply = copy.reply;
        bestScore = copy.bestScore;
        hasMotifs = copy.hasMotifs;
        inUse = copy.inUse;
    }
    return *this;
}

// Each reply has at most one entry as long as entries are added through SelectEntry, which looks
// here first.
int CombinationResult::FindEntry(const CompactMove& move) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (SameCompactMove(entries[i].reply, move))
            return static_cast<int>(i);
    }
    return -1;
}

// Keeps one finding per kind. With a score, a strictly higher one replaces the old: against a
// stored 300, another 300 is refused and 301 is taken. Without a score, the first finding stays.
// Answers whether the slot was written, which callers use to set found.
bool MotifEntry::Write(int kind, const CompactMove& move, std::int32_t score, bool withScore,
                       std::initializer_list<int> details) {
    if (kind < 1 || kind > MotifKind::kLast)
        return false;
    Slot& slot = slots[kind];
    const bool write =
        withScore ? (!hasMotifs || !slot.set || score > slot.score) : (!hasMotifs || !slot.set);
    if (!write)
        return false;
    slot.move = move;
    // An unscored finding borrows the entry's bestScore, so that must be set before detectors run;
    // a later scored finding has to beat it.
    slot.score = withScore ? score : bestScore;
    int i = 0;
    for (std::uint8_t& detail : slot.details)
        detail = 255;
    // 255 stands for no square. Details {12, -1} are stored as 12, 255, 255, 255, and values after
    // the fourth are dropped.
    for (int square : details) {
        if (i < 4)
            slot.details[i++] =
                static_cast<std::uint8_t>(square >= 0 && square < 64 ? square : 255);
    }
    slot.set = true;
    hasMotifs = true;
    return true;
}

// Does nothing when no entry is selected. Once found is true, a refused write does not clear it.
void CombinationResult::WriteMotif(int kind, const CompactMove& move, std::int32_t score,
                                   bool withScore, std::initializer_list<int> details) {
    if (current < 0 || current >= static_cast<int>(entries.size()))
        return;
    if (entries[current].Write(kind, move, score, withScore, details))
        found = true;
}

// Takes over from the other entry each motif that is new here or scores higher. Its nested result,
// when present, replaces the one held here whether or not a slot was taken.
void CombinationResult::MergeEntry(const MotifEntry& other) {
    if (current < 0 || current >= static_cast<int>(entries.size()))
        return;
    MotifEntry& entry = entries[current];
    for (int kind = 1; kind <= MotifKind::kLast; ++kind) {
        const MotifEntry::Slot& slot = other.slots[kind];
        // Write without details fills them with 255, so the source slot's squares are copied over
        // afterwards.
        if (slot.set && entry.Write(kind, slot.move, slot.score, true)) {
            std::copy(std::begin(slot.details), std::end(slot.details),
                      std::begin(entry.slots[kind].details));
            found = true;
        }
    }
    if (other.nested)
        entry.nested = std::make_unique<CombinationResult>(*other.nested);
}

// Makes the reply's entry the current one, adding it if absent. Adding may move the vector's
// storage, so callers should hold on to the returned index rather than to a reference.
int CombinationResult::SelectEntry(const CompactMove& reply) {
    int index = FindEntry(reply);
    if (index < 0) {
        entries.emplace_back();
        entries.back().reply = reply;
        entries.back().inUse = true;
        index = static_cast<int>(entries.size()) - 1;
    }
    current = index;
    return index;
}

// Appends one line per explained reply: the reply, then the move that carries the motif, with the
// motif's text attached. Other motif moves become branches at index 1, nested lines branches at
// index 2. The key move itself is not part of the line.
void CombinationResult::BuildLines(std::vector<EvaluatedVariation>& lines) const {
    if (!found)
        return;
    for (const MotifEntry& entry : entries) {
        if (!entry.hasMotifs && !entry.nested)
            continue;
        EvaluatedVariation line;
        line.moves.push_back(Move(entry.reply));
        if (!entry.hasMotifs)
            line.moves.push_back(
                Move(entry.nested->keyMove)); // the answer the nested record is keyed by
        // The lowest set kind supplies the main second move. If kinds 3 and 7 name move A and kind
        // 9 names move B, A carries both texts and B becomes a branch.
        for (int kind = 1; kind <= MotifKind::kLast; ++kind) {
            const MotifEntry::Slot& slot = entry.slots[kind];
            if (!slot.set)
                continue;
            const SString text = GetMessageText(MotifTextNumber(kind));
            Move second(slot.move);
            if (line.moves.size() == 1) {
                second.text = text;
                line.moves.push_back(second);
                continue;
            }
            if (line.moves[1] == second) {
                line.moves[1].text += SString(" ") + text;
                continue;
            }
            // Another move: an alternative second move, or a comment on an existing one.
            bool joined = false;
            for (EvaluatedVariation::Branch& branch : line.branches) {
                if (branch.at == 1 && branch.moves[0] == second) {
                    branch.moves[0].text += SString(" ") + text;
                    joined = true;
                    break;
                }
            }
            if (!joined) {
                second.text = text;
                line.branches.push_back({1, {second}});
            }
        }
        if (entry.nested && line.moves.size() >= 2) {
            // The nested record's lines continue after the second move.
            std::vector<EvaluatedVariation> nestedLines;
            entry.nested->BuildLines(nestedLines);
            for (const EvaluatedVariation& nested : nestedLines)
                line.branches.push_back({2, nested.moves});
        }
        // A bestScore of -100000 or lower leaves the line without a score.
        if (entry.bestScore > -100000)
            line.score.FromScore(entry.bestScore);
        const bool nullReply = IsNullCompactMove(entry.reply);
        if (nullReply)
            line.firstMoveSymbol = kNullLineSymbol;
        if (nullReply && line.moves.size() == 1)
            continue; // a lone null move is not handed on
        lines.push_back(line);
    }
}

// The time is a budget for each timed search, not for the whole analysis; one explanation may run
// many such searches.
RZTacticsFinder::RZTacticsFinder(int searchTimeMs)
    : search(std::make_unique<TacticsSearch>()), searchTime(searchTimeMs) {}

// Defined here because destroying the unique_ptr needs the complete TacticsSearch type.
RZTacticsFinder::~RZTacticsFinder() = default;

RZCombinationFinder::RZCombinationFinder(int searchTimeMs, int minimumSacrifice, int minimumGain)
    : RZTacticsFinder(searchTimeMs), minimumSacrifice(minimumSacrifice), minimumGain(minimumGain) {}

bool RZCombinationFinder::TestMove(const ChessPosition& position, const CompactMove& move,
                                   int& depthClass) {
    int deep = 0, sacrifice = 0, gain = 0;
    return IsCombination(position, move, deep, sacrifice, gain, depthClass);
}

// Runs from cheap to costly: static exchange, legality and capture tests, then three searches.
// Answers true only for a move that gives up at least minimumSacrifice by exchange yet gains at
// least minimumGain by search. depthClass stays 0 unless the move passes.
bool RZCombinationFinder::IsCombination(const ChessPosition& position, const CompactMove& move,
                                        int& deepScore, int& sacrifice, int& gain,
                                        int& depthClass) {
    depthClass = 0;
    if (!search || !IsPlainChessPosition(position) || stop != 0)
        return false;
    // The exchange is seen from the mover's side, so a result of -200 is a sacrifice of 200 and a
    // winning capture gives a negative sacrifice.
    sacrifice = -Position::StaticExchange(position, move.from, move.to);
    if (sacrifice < minimumSacrifice)
        return false;
    std::unique_ptr<ChessPosition> after = PositionAfterMove(position, move);
    // A move that mates or stalemates at once leaves no reply to explain and is not counted.
    if (!after->HasLegalMove())
        return false;
    // Giving the mover a second move presumes that the opponent can pass, which makes no sense
    // while in check.
    if (!after->IsInCheck()) {
        // The sacrifice must be genuine: with the mover to move again, no capture that wins as
        // much was there before the move or became possible only by it.
        const std::unique_ptr<ChessPosition> again = PositionAfterPass(*after);
        const std::vector<CompactMove> before = LegalMovesOf(position);
        const bool targetAttacked = after->GetBoard()[move.to] != 0;
        for (const CompactMove& x : LegalMovesOf(*again)) {
            if (stop != 0)
                return false;
            // The moved piece's own captures are left out, as are those that win less than the
            // sacrifice: for a sacrifice of 200, a capture worth 100 is ignored.
            if (x.from == move.to || !IsCaptureMove(*again, x) ||
                Position::StaticExchange(*again, x.from, x.to) < sacrifice)
                continue;
            if (ContainsMove(before, x)
                    ? Position::StaticExchange(position, x.from, x.to) >= sacrifice
                    : targetAttacked)
                return false;
        }
    }
    const int base = search->Evaluate(position);
    // After the move the opponent is to move, so the scores are negated to compare with base. The
    // timed search passes depth 0. Once stop is set the remaining scores are a meaningless 0,
    // which is why stop is tested again before gain is trusted.
    const int c1 = stop ? 0 : -search->SearchAfterMove(position, move, 1, 0);
    const int c3 = stop ? 0 : -search->SearchAfterMove(position, move, 3, 0);
    const int deep = stop ? 0 : -search->SearchAfterMove(position, move, 0, searchTime);
    deepScore = deep;
    gain = deep - base;
    if (stop != 0 || gain < minimumGain)
        return false;
    // The class tells how early the gain shows: 1 at depth 1, 2 at depth 3, 3 only in the timed
    // search. With base 20 and minimumGain 100, c1 = -150 and c3 = 130 give 2, since 130 - 20
    // reaches 100.
    depthClass = 3;
    if (c3 - base >= minimumGain)
        depthClass = 2;
    if (c1 - base >= minimumGain)
        depthClass = 1;
    return true;
}

// Explains result.keyMove, which must be set and legal in the position. For each reply considered
// it searches the best answer, lets the detectors write motifs into that reply's entry, and goes
// one level deeper through Recurse when they find nothing. Answers true as well when only fallback
// motifs were written.
bool RZCombinationFinder::MotifSearch(const ChessPosition& position, CombinationResult& result) {
    // Recurse passes this count on to the nested result, so the tests for less than 3 below bound
    // the depth of the tree.
    ++result.recursion;
    const CompactMove key = result.keyMove;
    const std::unique_ptr<ChessPosition> afterKey = PositionAfterMove(position, key);
    // Normally only replies that capture on the key move's square at a profit matter, as they
    // accept the sacrifice. On deeper levels a check is forcing, so all its legal answers are
    // examined.
    const bool everyReply = result.recursion >= 2 && afterKey->IsInCheck();
    const std::vector<CompactMove> legalBefore = LegalMovesOf(position);
    bool anyExplained = false;
    for (const CompactMove& reply : LegalMovesOf(*afterKey)) {
        if (stop != 0)
            break;
        if (!everyReply &&
            (reply.to != key.to || Position::StaticExchange(*afterKey, reply.from, reply.to) <= 0))
            continue;
        const int index = result.SelectEntry(reply);
        const std::unique_ptr<ChessPosition> afterReply = PositionAfterMove(*afterKey, reply);
        std::vector<EvaluatedVariation> lines;
        // The mover is to move again here, so the score is already from its side and needs no
        // negation.
        const int c = search->SearchLines(*afterReply, 0, searchTime, 1, lines);
        result.entries[index].bestScore = c;
        const bool hasBest = !lines.empty() && !lines[0].moves.empty();
        const CompactMove b = hasBest ? CompactMove(lines[0].moves[0]) : CompactMove();

        MotifContext context;
        context.before = &position;
        context.afterReply = afterReply.get();
        context.legalBefore = legalBefore;
        context.followUps = LegalMovesOf(*afterReply);
        context.key = key;
        context.reply = reply;
        context.sacrifice = result.sacrifice;
        context.searchTime = searchTime;
        MotifDetectors detectors(*search, stop, result, context);

        bool explained = false;
        // A forced mate explains the reply by itself, so the material detectors are skipped. A
        // mate 3 plies away scores 29997, well above the limit.
        if (c >= kMateScore) {
            result.WriteMotif(MotifKind::kMate, b, c, true);
            if (hasBest) {
                const std::vector<CompactMove> line =
                    MatingLine(*afterKey, reply, lines[0].moves, key);
                // MatingLine answers an empty line when it never reached mate on the board, and
                // then there is no pattern to name.
                if (line.size() >= 3)
                    detectors.MatingPattern(line, c);
            }
            explained = true;
        } else {
            for (const CompactMove& x : context.followUps) {
                if (stop != 0)
                    break;
                // Of the promotions, those to rook and bishop are passed over.
                if ((x.special & MoveFlag::kPromotion) &&
                    (x.promotion == Piece::kRook || x.promotion == Piece::kBishop))
                    continue;
                const int v = Position::StaticExchange(*afterReply, x.from, x.to);
                bool fired = detectors.LineOpening(x, v);
                // The detector stands left of || so that it runs even after an earlier one fired;
                // swapping the operands would lose motifs. Promotion is also told whether one of
                // the first two fired.
                fired = detectors.DoubleAttack(x, v) || fired;
                fired = detectors.Promotion(x, v, fired) || fired;
                explained = explained || fired;
            }
            if (hasBest)
                explained = detectors.Pawn(b, c) || explained;
        }
        bool recursed = false;
        // Both the reply and the best answer land on the key square, so the exchange there goes
        // on, and the answer is examined as a key move of its own.
        if (!explained && hasBest && result.recursion < 3 && reply.to == key.to && b.to == key.to) {
            recursed = true;
            explained = Recurse(*afterReply, b, result, index);
        }
        if (!explained && hasBest && stop == 0) {
            result.current = index;
            // Defence is tried only when Check finds nothing. Both come after the exchange on the
            // key square has failed to explain the reply.
            if (detectors.Check(b) || detectors.Defence(b)) {
                explained = true;
            } else if (!recursed && result.recursion < 3) {
                // The answer is worth a deeper look if the key move changed its worth: a move that
                // lost 300 by exchange before and now loses nothing qualifies. So does one that
                // was level before and now captures or promotes, and any answer that gives check.
                const int inBefore = Position::StaticExchange(position, b.from, b.to);
                const bool qualifies =
                    (ContainsMove(legalBefore, b) &&
                     ((inBefore < 0 && Position::StaticExchange(*afterReply, b.from, b.to) >= 0) ||
                      (inBefore == 0 &&
                       (IsCaptureMove(*afterReply, b) || (b.special & MoveFlag::kPromotion))))) ||
                    PositionAfterMove(*afterReply, b)->IsInCheck();
                if (qualifies)
                    explained = Recurse(*afterReply, b, result, index);
            }
        }
        result.current = index;
        // The fallback records the best answer but leaves explained false. It still sets found, so
        // the result has a line to show.
        if (!explained && hasBest)
            result.WriteMotif(MotifKind::kBestReply, b, c, true);
        anyExplained = anyExplained || explained;
    }
    return anyExplained || result.found;
}

// Explains the answer in a result of its own, so that its replies do not mix with the outer ones.
// The outer result gains the nested one only on success; its current entry is set back to the
// given index either way.
bool RZCombinationFinder::Recurse(const ChessPosition& afterReply, const CompactMove& answer,
                                  CombinationResult& result, int entry) {
    CombinationResult nested;
    nested.keyMove = answer;
    nested.depthClass = result.depthClass;
    nested.deepScore = result.deepScore;
    nested.sacrifice = result.sacrifice;
    nested.gain = result.gain;
    nested.recursion = result.recursion;
    // BuildLines gives nothing for a result whose found is false, so an explanation without a
    // recorded motif does not count.
    const bool found = MotifSearch(afterReply, nested) && nested.found;
    result.current = entry;
    if (!found)
        return false;
    result.entries[entry].nested = std::make_unique<CombinationResult>(nested);
    result.found = true;
    return true;
}

// Plays the reply and the engine's line on a board and, while no mate stands there, searches on
// from the position reached. Answers the moves from the key move to the mate, or an empty line
// when the mate is not reached.
std::vector<CompactMove> RZCombinationFinder::MatingLine(const ChessPosition& afterKey,
                                                         const CompactMove& reply,
                                                         const std::vector<Move>& engineLine,
                                                         const CompactMove& key) {
    std::vector<CompactMove> line = {key, reply};
    std::unique_ptr<ChessPosition> position = PositionAfterMove(afterKey, reply);
    const int mover = afterKey.GetSideToMove() ^ 1;
    std::vector<Move> next = engineLine;
    // Round 0 plays the line handed in and rounds 1 to 4 play newly searched ones, which makes
    // four searches at most.
    for (int round = 0; round <= kMatingLineSearches; ++round) {
        for (const Move& move : next) {
            const CompactMove compact(move);
            // A null or illegal move ends this stretch, but the moves already played stay on the
            // board and in the line.
            if (IsNullCompactMove(compact) || !position->IsLegal(compact))
                break;
            position->DoMove(compact);
            line.push_back(compact);
        }
        // It counts as mate only when the side that did not play the key move is the one left
        // without a legal move in check.
        const bool mated = position->GetSideToMove() != mover && position->IsInCheck() &&
                           !position->HasLegalMove();
        if (mated)
            return line;
        if (stop != 0 || round == kMatingLineSearches)
            break;
        std::vector<EvaluatedVariation> lines;
        search->SearchLines(*position, 0, searchTime, 1, lines);
        if (lines.empty() || lines[0].moves.empty())
            break;
        next = lines[0].moves;
    }
    return {};
}

// Fills the result for a move that passes IsCombination; for any other move it answers false and
// leaves the result untouched. The key move and the scores must be stored before MotifSearch,
// which reads them and hands them down to nested results.
bool RZCombinationFinder::Explain(const ChessPosition& position, const CompactMove& move,
                                  CombinationResult& result) {
    int deep = 0, sacrifice = 0, gain = 0, depthClass = 0;
    if (!IsCombination(position, move, deep, sacrifice, gain, depthClass))
        return false;
    result.keyMove = move;
    result.deepScore = deep;
    result.sacrifice = sacrifice;
    result.gain = gain;
    result.depthClass = depthClass;
    bool found = MotifSearch(position, result);
    if (deep >= kMateScore) {
        // When no reply took the sacrifice, no entry is current and the mate would be dropped by
        // WriteMotif. The null move entry gives it a place.
        if (result.current < 0)
            result.SelectEntry(CompactMove(0, 0, MoveFlag::kNullMove, 0));
        result.WriteMotif(MotifKind::kMate, move, deep, true);
        return true;
    }
    // What the sacrificed piece threatens: the mover moves again after the key move.
    const std::unique_ptr<ChessPosition> after = PositionAfterMove(position, move);
    // With the opponent in check there is no sensible pass, so no threat is looked for.
    if (after->IsInCheck() || stop != 0)
        return found;
    const std::unique_ptr<ChessPosition> again = PositionAfterPass(*after);
    std::vector<EvaluatedVariation> lines;
    const int score = search->SearchLines(*again, 0, searchTime, 1, lines);
    if (lines.empty() || lines[0].moves.empty())
        return found;
    const CompactMove t(lines[0].moves[0]);
    // The threat is filed under a null reply, which BuildLines marks with its own symbol.
    const int index = result.SelectEntry(CompactMove(0, 0, MoveFlag::kNullMove, 0));
    result.entries[index].bestScore = score;
    if (score > 20000) {
        result.WriteMotif(MotifKind::kMateThreat, t, score, true);
        return true;
    }
    // Short of mate, only a threat by the sacrificed piece itself is of interest.
    if (t.from != move.to)
        return found;
    const int value = Position::StaticExchange(*again, t.from, t.to);
    // The piece wins material by exchange if left alone, and the square it moves to is kept as a
    // detail.
    if (value >= 1) {
        result.WriteMotif(MotifKind::kDesperado, t, value, true, {t.to});
        return true;
    }
    // The sacrificed piece's capture loses by exchange: what it sets up, keyed by it.
    CombinationResult copy(result);
    // The scores and the recursion count carry over, so this search counts as one level deeper.
    // The entries, current and found start afresh; otherwise motifs of the outer search would pass
    // for new ones.
    copy.keyMove = t;
    copy.entries.clear();
    copy.current = -1;
    copy.found = false;
    if (MotifSearch(*again, copy) && copy.found) {
        // The motif is written only after the nested search has found something, so a move with no
        // point behind it leaves no motif here.
        result.current = index;
        result.WriteMotif(MotifKind::kSacrificedPieceCaptures, t, value, true);
        result.entries[index].nested = std::make_unique<CombinationResult>(copy);
        return true;
    }
    return found;
}
