/*
 * Loads one game after another into the kernel and replays each until ReplayLine reports a stop.
 */
#include "app/play/databasereplay.h"

#include "app/chess/gamecursor.h"
#include "app/db/database/database.h"
#include "app/game/kernel/minigamekernel.h"

#include <algorithm>

std::int32_t DatabaseReplay::DelayOfSpeed(int speed) {
    // Speed 0 counts as 1 and gives 50; speed 12 counts as 10 and gives 5.
    return 55 - 5 * std::clamp(speed, kSlowest, kFastest);
}

int DatabaseReplay::Run(GameDocument::MiniGameKernel& kernel, Database& database, int firstGame,
                        int speed) {
    const int count = database.GetGameCount();
    if (count <= 0)
        return firstGame;
    kernel.settings.replaySpeed = DelayOfSpeed(speed);
    int next = firstGame;
    for (bool stopped = false; !stopped;) {
        kernel.LoadGameFromDatabase(database, next);
        // Advanced before the replay, so a stop still answers the following game; in a database of
        // 3, game 3 leads to 1.
        next = next + 1 > count ? 1 : next + 1;
        GameCursor& cursor = kernel.GetCursor();
        // A cursor at the line's end has no moves left to replay.
        if (cursor.GetPly() >= cursor.GetLineLength())
            cursor.GotoPly(0);
        stopped = kernel.ReplayLine();
    }
    return next;
}
