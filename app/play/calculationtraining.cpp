/*
 * Scores an entered line in two passes that share line and legalPlies. CheckLine replays the
 * entered moves on a clone of the start position and stores the legal ones there; CheckWithEngine
 * then walks the same plies on a fresh clone and needs both the stored line and the record that
 * CheckLine filled. The start position itself is never moved, so a check can be repeated.
 */
#include "app/play/calculationtraining.h"

#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchsettings.h"

namespace {

// The legal move of the position with the squares (and promotion) of the entered one; the null
// move when there is none.
Move LegalMatch(const Position& position, const Move& entered) {
    // The list is owned here, and a null list simply yields the null move. An entered promotion of
    // 0 matches any promotion, so the first fitting move in the list decides the piece.
    const std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    for (int i = 0; moves && i < moves->GetCount(); ++i) {
        const CompactMove& move = moves->At(i);
        if (move.from == entered.from && move.to == entered.to &&
            (entered.promotion == 0 || move.promotion == entered.promotion))
            return Move(move);
    }
    return Move();
}

// Counts the finished searches of a wrapper while a check runs.
class SearchWatch : public ChessEngine64::EngineSearchListener {
public:
    void SearchFinished(ChessEngine64::EngineWrapper&) override { ++finished; }
    int finished = 0;
};

} // namespace

// gameCursor points into the game member, so game must stay declared before it. A cursor without a
// game gives an empty one.
CalculationTraining::CalculationTraining(const GameCursor& cursor, std::function<void()> changed)
    : game(cursor.game != nullptr ? *cursor.game : RZGame()),
      gameCursor(std::make_unique<GameCursor>(&game)), start(cursor.position->Clone()),
      changed(std::move(changed)) {
    gameCursor->GotoPly(const_cast<GameCursor&>(cursor).GetPly());
}

const Board& CalculationTraining::GetBoard() const {
    return start->GetBoard();
}

bool CalculationTraining::CheckLine(GameCursor& entered, int mode, ScoreRecord& record) {
    line.clear();
    legalPlies = 0;
    MoveLine& played = entered.game->body.mainLine;
    std::unique_ptr<Position> position(start->Clone());
    for (int ply = 0; ply < played.GetCount(); ++ply) {
        const Move legal = LegalMatch(*position, Move(played.At(ply)));
        if (legal.IsNull())
            break;
        line.push_back(legal);
        position->DoMove(legal);
    }
    legalPlies = static_cast<int>(line.size());
    // Clears engine counts and score left from an earlier check; in kModeLegality the score stays
    // 0.
    record = ScoreRecord{};
    record.plies = played.GetCount();
    record.legalPlies = legalPlies;
    if (mode == kModeScore && record.plies > 0)
        record.score = 100 * record.legalPlies / record.plies;
    return record.IsLegal();
}

bool CalculationTraining::CheckWithEngine(
    ChessEngine64::EngineWrapper& engine,
    const std::function<bool(const std::function<bool()>&)>& wait, ScoreRecord& record) {
    ChessEngine64::SearchSettings depth;
    depth.SetPlies(kEngineDepth);
    SearchWatch watch;
    engine.SaveFinishedLink();
    engine.GetFinishedLink() = &watch;
    engine.SetSearchSettings(&depth);
    record.comparedPlies = 0;
    record.engineMatches = 0;
    bool answered = true;
    std::unique_ptr<Position> position(start->Clone());
    for (int ply = 0; ply < legalPlies && answered; ++ply) {
        // Taken before the search starts, so that even an answer arriving at once counts as new.
        const int before = watch.finished;
        engine.PreparePositionSearch(*position);
        Move choice;
        answered = engine.PlayBookOrSearch() &&
                   wait([&watch, before] { return watch.finished > before; }) &&
                   engine.ChooseMove(choice);
        if (!answered)
            break;
        ++record.comparedPlies;
        if (choice == line[static_cast<std::size_t>(ply)])
            ++record.engineMatches;
        // The user's move is played, not the engine's choice, so the next question is about the
        // entered line.
        position->DoMove(line[static_cast<std::size_t>(ply)]);
    }
    // The settings and the watch are locals of this call, so the engine is stopped and let go of
    // both before returning.
    engine.Stop();
    engine.SetSearchSettings(nullptr);
    engine.RestoreFinishedLink();
    // The restore brings back only a listener that was there: a wrapper that had none would keep
    // the watch's, which ends with this call, and the answer of the stopped search comes later.
    if (engine.GetFinishedLink() == &watch)
        engine.GetFinishedLink() = nullptr;
    // Each share is rounded down before the mean: 6 plies, 4 legal and 3 matched give (66 + 75) /
    // 2 = 70.
    if (record.plies > 0)
        record.score = (100 * record.legalPlies / record.plies +
                        (legalPlies > 0 ? 100 * record.engineMatches / legalPlies : 0)) /
                       2;
    return answered;
}

void CalculationTraining::AdaptCursor(GameCursor& cursor) const {
    cursor.GotoPly(legalPlies);
}

void CalculationTraining::Changed() const {
    if (changed)
        changed();
}
