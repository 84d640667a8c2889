#include "app/db/database/database.h"

#include "app/chess/gamereplaybuffer.h"
#include "app/chess/headerrecord.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/search/gamesearchmask.h"

#include <memory>

namespace {

// Plies of the main line loaded for the final-position test and the annotation tests.
constexpr int kFullLinePlies = 600;

// The final-position test on the loaded main line; no match for a game without moves.
int MatchLoadedFinalPosition(GameSearchMask& mask, RZGame& game) {
    const MoveLine& line = game.body.mainLine;
    const Position* start = game.body.setup.position;
    if (line.count == 0 || !GameSearchMask::CanSearchBoard(start) ||
        game.header.record.Kind() != HeaderRecord::KindGame)
        return kNoMatch;
    std::unique_ptr<Position> final(start->Clone());
    for (int i = 0; i < line.count; ++i)
        final->DoMove(line.nodes[i]);
    return mask.MatchFinalPosition(*final, line.nodes[line.count - 1]);
}

} // namespace

// No criterion reads a move's text: formatting every loaded move's text was most of the cost
// of the final-position test. The body keeps them unwritten, so that whoever asks the game for
// its notation later has them filled then.
void Database::LeaveMoveTextsUnwritten(RZGame& work) {
    work.body.makeTexts = false;
}

// Game n against the mask, each stage read from the database only as far as it needs: the
// header, the decoded plies of the body criteria, the main line for the final position, and
// the whole game with its annotations for the annotation, medal and time-control criteria.
// Each stage that runs replaces the ply of the stages before it.
int Database::MatchGame(GameSearchMask* mask, GameReplayBuffer* info, RZGame* work, int n) {
    LeaveMoveTextsUnwritten(*work);
    int result = 0;
    if (mask->IsHeaderSearchOn()) {
        if (LoadHeader(n, &work->header) != 0 || !mask->MatchHeader(work->header))
            return kNoMatch;
    }
    if (mask->materialOn || mask->positionOn || mask->manoeuvreOn) {
        if (LoadGameForSearch(n, info, work, mask->GetPliesNeeded()) != 0)
            return kNoMatch;
        if (work->header.record.Kind() == HeaderRecord::KindGame &&
            !GameSearchMask::CanSearchBoard(info->startPosition))
            return kNoMatch;
        result = mask->combined ? mask->MatchCombined(*info) : mask->MatchSeparate(*info);
        if (result == kNoMatch)
            return kNoMatch;
    }
    return MatchGameEnd(mask, work, n, result);
}

int Database::MatchGameEnd(GameSearchMask* mask, RZGame* work, int n, int result) {
    LeaveMoveTextsUnwritten(*work);
    if (mask->mateOn || mask->stalemateOn || mask->checkOn) {
        if (LoadGamePart(n, work, kFullLinePlies, 0, false) != 0)
            return kNoMatch;
        result = MatchLoadedFinalPosition(*mask, *work);
        if (result == kNoMatch)
            return kNoMatch;
    }
    const bool annotationTest = mask->annotationsOn || mask->AreMedalsOn();
    if (annotationTest || mask->timeControlOn) {
        if (LoadGame(n, work, 0) != 0)
            return kNoMatch;
        if (annotationTest)
            result = mask->annotations.MatchGame(*work);
        if (result != kNoMatch && mask->timeControlOn)
            result = mask->timeControl.MatchGame(*work);
    }
    return result;
}
