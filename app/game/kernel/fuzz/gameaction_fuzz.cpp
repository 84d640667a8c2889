// The game action reader: a stored action from a recording or a server, read and, when the
// reader accepts it, applied to a short game. A damaged action must be refused or applied
// without a stray read.
#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"
#include "app/game/kernel/gameaction.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataBuffer buffer(data, static_cast<std::int32_t>(size));
    buffer.Rewind();
    GameAction action;
    if (!action.Read(buffer))
        return 0;
    RZGame game;
    GameCursor cursor(&game);
    const Move e4(33, 35, 0); // squares are file * 8 + rank: e2 to e4
    cursor.AddMove(e4, GameCursor::kModeOverwrite);
    action.ApplyChecked(cursor, e4);
    DataBuffer again;
    action.Write(again);
    return 0;
}
