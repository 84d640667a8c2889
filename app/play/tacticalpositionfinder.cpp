#include "app/play/tacticalpositionfinder.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/db/database/database.h"

#include <algorithm>

namespace {

// The most plies of a game the search looks at.
constexpr int kMaxPlies = 600;
// The random part of a position's score: 0 to 4.
constexpr std::uint32_t kNoiseRange = 5;

// Whether the side to move is in check.
bool SideToMoveInCheck(const Position& position) {
    const ChessPosition* chess = position.AsChessPosition();
    return chess != nullptr && chess->IsInCheck();
}

} // namespace

TacticalPositionFinder::TacticalPositionFinder(Database& source, RandomGenerator* generator)
    : database(source), random(generator) {}

int TacticalPositionFinder::Noise() {
    RandomGenerator* generator = random ? random : RandomGenerator::GetGlobal();
    return generator ? static_cast<int>(generator->GetRandom(kNoiseRange)) : 0;
}

bool TacticalPositionFinder::FindNextPosition(int mode, int& nextGame, Result& result) {
    const int count = database.GetGameCount();
    if (nextGame < 1 || nextGame > count)
        nextGame = 1;
    RZGame game;
    std::unique_ptr<GameCursor> cursor;
    for (int tried = 0; tried < count; ++tried) {
        const int number = nextGame;
        nextGame = nextGame >= count ? 1 : nextGame + 1;
        TargetCandidate best;
        if (!LoadGame(number, game, cursor) || !SearchGame(mode, *cursor, best))
            continue;
        cursor->GotoPly(best.ply);
        result.game = number;
        result.ply = best.ply;
        result.position.reset(cursor->position->Clone());
        result.target = best.squares;
        return true;
    }
    return false;
}

bool TacticalPositionFinder::LoadGame(int number, RZGame& game,
                                      std::unique_ptr<GameCursor>& cursor) {
    cursor.reset();
    game = RZGame();
    if (database.LoadGame(number, &game, 0) != 0)
        return false;
    cursor = std::make_unique<GameCursor>(&game);
    // A problem set up on the board is an exercise from its first position on: it has no
    // opening to skip.
    if (!cursor->StartsFromInitialPosition())
        return true;
    if (EcoClassifier* classifier = GetEcoClassifier())
        classifier->FindEcoPly(*cursor);
    return cursor->GetPly() < cursor->GetLineLength();
}

bool TacticalPositionFinder::SearchGame(int mode, GameCursor& cursor, TargetCandidate& best) {
    best = TargetCandidate();
    const int end = std::min(cursor.GetLineLength(), kMaxPlies);
    // A set-up game's own position is judged too; a game from the initial position starts
    // after its opening.
    if (!cursor.StartsFromInitialPosition())
        Judge(mode, cursor, best);
    while (cursor.GetPly() < end) {
        cursor.Forward();
        Judge(mode, cursor, best);
    }
    return best.ply >= 0;
}

void TacticalPositionFinder::Judge(int mode, const GameCursor& cursor, TargetCandidate& best) {
    const Position& position = *cursor.position;
    if (SideToMoveInCheck(position))
        return;
    const TacticalTargets::Found found = TacticalTargets::Detect(mode, position);
    if (found.white == 0 && found.black == 0)
        return;
    const int score = TacticalTargets::Score(found.white, found.black) + Noise();
    if (score <= best.score)
        return;
    best.score = score;
    best.ply = cursor.GetPly();
    best.white = found.white;
    best.black = found.black;
    best.squares = found.squares;
}
