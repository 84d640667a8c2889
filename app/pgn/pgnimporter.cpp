#include "app/pgn/pgnimporter.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnreader.h"
#include "app/pgn/pgnwriter.h"

#include <string>

namespace {

// The native format stores no clock readings: those of the main line's moves are kept as the
// clock command at the end of the move's commands, where the writer puts a clock reading, so
// that an exported game carries the command the file gave.
void PgnKeepClockReadingsAsText(RZGame& game) {
    const MoveLine& line = game.body.mainLine;
    for (int i = 0; i < line.count; ++i) {
        MoveAnnoBlock* block = line.nodes[i].annotations;
        if (block == nullptr || !(block->HasWhiteClock() || block->HasBlackClock()))
            continue;
        std::string text = PgnClockCommand(block->HasWhiteClock() ? block->GetWhiteClock()
                                                                  : block->GetBlackClock());
        if (const SString& after = block->GetText(PgnReader::kCommentKey); after.Len() != 0)
            text += std::string(" ") + after.GetStr();
        block->SetText(SString(text.c_str()), 0, PgnReader::kCommentKey);
    }
}

} // namespace

int PgnImporter::Import(FilePgn& file, RzgDatabase& target) {
    imported = 0;
    const int count = file.GetGameCount();
    int result = target.BeginUpdate(nullptr, count);
    if (result != 0)
        return result;
    target.SetDeferredWrite(true);
    result = target.SetAppendRun(true);
    int appended = 0;
    // One game object serves every game: its lines keep their arrays from game to game. The
    // stored form keeps no move texts, so formatting them per move is left out.
    RZGame game;
    game.body.makeTexts = false;
    for (int n = 1; n <= count && result == 0; ++n) {
        file.ReadGame(n, game);
        PgnKeepClockReadingsAsText(game);
        result = target.AppendGame(&game);
        if (result != 0)
            break;
        if (++appended % commitGames == 0) {
            result = target.CommitAppends();
            if (result == 0)
                imported = appended;
        }
    }
    // Ending the run commits the games appended since the last commit, also after a failed
    // append: those before it are whole.
    const int ended = target.SetAppendRun(false);
    if (ended == 0)
        imported = appended;
    if (result == 0)
        result = ended;
    target.EndUpdate();
    return result;
}
