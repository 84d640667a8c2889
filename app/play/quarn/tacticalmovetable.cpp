/*
 * Scores a position's moves in two separate tables. Analyse fills entries from static exchanges
 * alone, and Find looks them up. Build fills candidates from the lines of the embedded tactics
 * search and keeps the shallow and deep lines, which the score and quiet-move queries read
 * directly, deep lines first. Analyse and Build each empty their own data before filling it, so a
 * pointer or reference handed out earlier must not be used after the next call.
 */
#include "app/play/quarn/tacticalmovetable.h"

#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/see.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/tactics/tacticssearch.h"

#include <algorithm>
#include <memory>

namespace {

// The tactics search's depths of the shallow lines, the deep lines and the null-move score,
// and the most lines asked for.
constexpr int kShallowDepth = 1;
constexpr int kDeepDepth = 3;
constexpr int kNullMoveDepth = 2;
constexpr int kMaxLines = 64;

std::int16_t ScoreOf(const EvaluatedVariation& line) {
    return static_cast<std::int16_t>(line.score.ToScore());
}

// The first line starting with the move, or null.
const EvaluatedVariation* LineOf(const std::vector<EvaluatedVariation>& lines, const Move& move) {
    for (const EvaluatedVariation& line : lines)
        if (!line.moves.empty() && line.moves.front() == move)
            return &line;
    return nullptr;
}

// The most the side to move wins by one capture: on the square (onSquare) or elsewhere.
std::int32_t BestCaptureGain(const ChessPosition& position, int square, bool onSquare) {
    const std::unique_ptr<MoveList> replies(position.NewMoveList(true, true));
    // Starting from 0 keeps the gain from going negative: the side to move need not capture, so a
    // losing exchange counts as no gain.
    std::int32_t best = 0;
    for (int i = 0; replies && i < replies->GetCount(); ++i) {
        const CompactMove& reply = replies->At(i);
        // The comparison with onSquare keeps captures on the square when the flag is set and
        // captures on other squares when it is not.
        if (position.board[reply.to] == 0 || (reply.to == square) != onSquare)
            continue;
        best =
            std::max<std::int32_t>(best, Position::StaticExchange(position, reply.from, reply.to));
    }
    return best;
}

} // namespace

void TacticalMoveTable::Analyse(const ChessPosition& position, bool onTarget, bool elsewhere) {
    entries.clear();
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    const std::unique_ptr<ChessPosition> after(position.CloneChess());
    for (int i = 0; moves && after && i < moves->GetCount(); ++i) {
        const CompactMove& move = moves->At(i);
        Entry entry{move.from, move.to, move.promotion, {}};
        // An en-passant capture lands on an empty square, so the board alone would show it as
        // quiet; the flag catches it.
        const bool capture = position.board[move.to] != 0 || (move.special & MoveFlag::kEnPassant);
        const std::int32_t first =
            capture ? Position::StaticExchange(position, move.from, move.to) : 0;
        // One scratch board serves the whole loop. It is reset from the position before each move,
        // so no move has to be taken back.
        after->AssignChess(position);
        after->DoMove(move);
        entry.scores[0] = first;
        // A capture worth 100 whose piece can then be taken for a gain of 300 gets 100 - 300 =
        // -200 here; a quiet move in the same spot gets -300.
        entry.scores[1] = first - (onTarget ? BestCaptureGain(*after, move.to, true) : 0);
        entry.scores[2] = first - (elsewhere ? BestCaptureGain(*after, move.to, false) : 0);
        entries.push_back(entry);
    }
}

// A move given without a promotion kind matches the first entry with its squares, whatever that
// entry promotes to.
const TacticalMoveTable::Entry* TacticalMoveTable::Find(const Move& move) const {
    for (const Entry& entry : entries)
        if (entry.from == move.from && entry.to == move.to &&
            (move.promotion == 0 || entry.promotion == move.promotion))
            return &entry;
    return nullptr;
}

TacticalMoveTable::TacticalMoveTable() : search(std::make_unique<TacticsSearch>()) {
    candidates.reserve(64);
}

// Defined here because the header only declares TacticsSearch, and the unique_ptr needs the
// complete type to delete it.
TacticalMoveTable::~TacticalMoveTable() = default;

void TacticalMoveTable::Build(const ChessPosition& position, bool withNullMove,
                              bool withDeepLines) {
    candidates.clear();
    shallowLines.clear();
    deepLines.clear();
    nullMoveScore = 0;
    if (position.HasLegalMove()) {
        search->SearchLines(position, kShallowDepth, 0, kMaxLines, shallowLines);
        if (withDeepLines)
            search->SearchLines(position, kDeepDepth, 0, kMaxLines, deepLines);
    }
    // Passing is not possible in check. Then, and when the other side has no legal move after the
    // pass, the score stays 0.
    if (withNullMove && !position.IsInCheck()) {
        const std::unique_ptr<ChessPosition> passed(position.CloneChess());
        passed->DoNullMove();
        if (passed->HasLegalMove())
            nullMoveScore = search->Search(*passed, kNullMoveDepth, 0);
    }
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    // Only shallow lines make candidates. A move found in the deep lines alone gets none, though
    // ScoreOfMove still finds it.
    for (const EvaluatedVariation& line : shallowLines) {
        if (line.moves.empty())
            continue;
        Candidate candidate;
        candidate.move = line.moves.front();
        candidate.exchangeValue =
            Position::StaticExchange(position, candidate.move.from, candidate.move.to);
        candidate.score = ScoreOf(line);
        // deepFound tells a deep score that really is 0 from a missing deep line.
        if (const EvaluatedVariation* deep = LineOf(deepLines, candidate.move)) {
            candidate.deepScore = ScoreOf(*deep);
            candidate.deepFound = 1;
        }
        candidate.random = static_cast<std::int16_t>(
            generator ? generator->GetRandom(Candidate::kRandomRange) : 0);
        candidates.push_back(candidate);
    }
}

const TacticalMoveTable::Candidate& TacticalMoveTable::At(int index) const {
    // Static because the function returns a reference, which must outlive the call.
    static const Candidate empty;
    return index >= 0 && index < GetCandidateCount() ? candidates[static_cast<std::size_t>(index)]
                                                     : empty;
}

const TacticalMoveTable::Candidate& TacticalMoveTable::FindCandidate(const Move& move) const {
    static const Candidate empty;
    for (const Candidate& candidate : candidates)
        if (candidate.move == move)
            return candidate;
    return empty;
}

std::int32_t TacticalMoveTable::BestScore() const {
    // The front line is taken as the best without comparing scores, so this relies on the order in
    // which SearchLines leaves the lines.
    if (!deepLines.empty())
        return deepLines.front().score.ToScore();
    return shallowLines.empty() ? 0 : shallowLines.front().score.ToScore();
}

std::int32_t TacticalMoveTable::ScoreOfMove(const Move& move) const {
    if (const EvaluatedVariation* deep = LineOf(deepLines, move))
        return deep->score.ToScore();
    const EvaluatedVariation* shallow = LineOf(shallowLines, move);
    return shallow ? shallow->score.ToScore() : 0;
}

bool TacticalMoveTable::IsBestMoveQuiet() const {
    const std::vector<EvaluatedVariation>& lines = deepLines.empty() ? shallowLines : deepLines;
    if (lines.empty() || lines.front().moves.empty())
        return true;
    return lines.front().moves.front().IsQuiet();
}
