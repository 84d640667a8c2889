/*
 * Every query on a position goes through Guarded, which filters the position, takes the engine
 * lock, loads the board and only then runs the caller's lambda, so the engine calls in a lambda
 * rely on the lock being held. The list queries let the engine fill a local record buffer under
 * the lock and build moves from it after the unlock. Each object holds one engine reference from
 * constructor to destructor.
 */
#include "app/tactics/tacticssearch.h"

#include <memory>

#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/tactics/plainchess.h"

namespace {
// The local record buffer of the list operations.
constexpr int kRecordBuffer = 256;
} // namespace

TacticsSearch::TacticsSearch() {
    TacticsEngineAcquire();
}

TacticsSearch::~TacticsSearch() {
    TacticsEngineRelease();
}

template <class Run> int TacticsSearch::Guarded(const ChessPosition& position, Run run) {
    if (!IsPlainChessPosition(position))
        return 0;
    // Cleared before the wait, so only a cancel that arrives between here and the check under the
    // lock ends the call; one set earlier does not count.
    cancel = 0;
    TacticsEngineLock();
    if (cancel != 0) {
        TacticsEngineUnlock();
        return 0;
    }
    busy = true;
    int score = 0;
    std::uint8_t squares[64];
    for (int s = 0; s < 64; ++s)
        squares[s] = position.GetBoard()[s];
    // A refused position leaves the score 0 and run uncalled, which the list queries notice
    // through their searched flag.
    if (TacticsEngineSetPosition(squares, position.GetSideToMove(), position.castlingRights,
                                 position.enPassantFile))
        score = run();
    busy = false;
    TacticsEngineUnlock();
    return score;
}

int TacticsSearch::SearchAfterMove(const ChessPosition& position, const CompactMove& move,
                                   int depth, int timeMs) {
    return Guarded(position, [&] {
        if (move.from != move.to)
            TacticsEnginePlayMove(move.from, move.to, move.special, move.promotion);
        return TacticsEngineSearch(depth, timeMs);
    });
}

int TacticsSearch::Search(const ChessPosition& position, int depth, int timeMs) {
    return Guarded(position, [&] { return TacticsEngineSearch(depth, timeMs); });
}

int TacticsSearch::Evaluate(const ChessPosition& position) {
    return Guarded(position, [] { return TacticsEngineEvaluate(); });
}

int TacticsSearch::SearchLines(const ChessPosition& position, int depth, int timeMs, int lines,
                               std::vector<EvaluatedVariation>& list) {
    list.clear();
    // The engine cuts a request to 255 lines and adds an end record, so 256 records are enough.
    TacticsResultRecord records[kRecordBuffer];
    bool searched = false;
    const int score = Guarded(position, [&] {
        searched = true;
        return TacticsEngineSearchLines(depth, timeMs, lines, records);
    });
    // Default records have equal squares, so without the flag a refused position would still get
    // an empty line scored 0 when one line is asked for.
    if (searched)
        BuildLines(position, records, kRecordBuffer, lines, list);
    return score;
}

int TacticsSearch::RankMoves(const ChessPosition& position, int lines,
                             std::vector<EvaluatedVariation>& list) {
    list.clear();
    TacticsResultRecord records[kRecordBuffer];
    bool searched = false;
    const int score = Guarded(position, [&] {
        searched = true;
        return TacticsEngineRankMoves(lines, records);
    });
    if (searched)
        BuildLines(position, records, kRecordBuffer, lines, list);
    return score;
}

void TacticsSearch::BuildLines(const ChessPosition& position, const TacticsResultRecord* records,
                               int limit, int lines, std::vector<EvaluatedVariation>& list) {
    auto moveOf = [](const TacticsResultRecord& r) { return Move(r.from, r.to, r.promotion); };
    if (lines <= 1) {
        // Each move of a principal line is completed and checked on the position it is played
        // from, so a clone walks along; an illegal move ends the line and keeps the moves before
        // it.
        std::unique_ptr<ChessPosition> clone(position.CloneChess());
        if (!clone)
            return;
        EvaluatedVariation line;
        for (int i = 0; i < limit && records[i].from != records[i].to; ++i) {
            Move move = moveOf(records[i]);
            ChessPosition::CompleteMove(*clone, move);
            if (!clone->IsLegal(move))
                break;
            clone->DoMove(move);
            line.moves.push_back(move);
        }
        line.score.FromScore(records[0].score);
        list.push_back(line);
        return;
    }
    // Here each record is an alternative from the same root, so the position does not advance.
    for (int i = 0; i < lines && i < limit && records[i].from != records[i].to; ++i) {
        EvaluatedVariation line;
        line.Clear();
        Move move = moveOf(records[i]);
        ChessPosition::CompleteMove(position, move);
        line.moves.push_back(move);
        line.score.FromScore(records[i].score);
        list.push_back(line);
    }
}
