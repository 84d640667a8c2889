#include "app/pgn/pgnimporter.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/filestatus.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgncommentcommands.h"
#include "app/pgn/pgngamestream.h"
#include "app/pgn/pgnreader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The bytes of an average game of real PGN files, for the number of games a file is expected
// to hold (the disk-space check of the run).
constexpr std::int64_t kBytesPerGame = 512;

} // namespace

void PgnImporter::KeepClockReadingsAsText(RZGame& game) {
    const MoveLine& line = game.body.mainLine;
    for (int i = 0; i < line.count; ++i) {
        MoveAnnoBlock* block = line.nodes[i].annotations;
        if (block == nullptr || !(block->HasWhiteClock() || block->HasBlackClock()))
            continue;
        std::string text = TimeCommandText(
            "clk", static_cast<std::uint32_t>(block->HasWhiteClock() ? block->GetWhiteClock()
                                                                     : block->GetBlackClock()));
        if (const SString& after = block->GetText(PgnReader::kCommentKey); after.Len() != 0)
            text += std::string(" ") + after.GetStr();
        block->SetText(SString(text.c_str()), 0, PgnReader::kCommentKey);
    }
}

int PgnImporter::Import(FilePgn& file, RzgDatabase& target) {
    const int count = file.GetGameCount();
    int n = 0;
    return Run(target, count, [&file, &n, count](RZGame& game) {
        if (n >= count)
            return false;
        file.ReadGame(++n, game);
        return true;
    });
}

int PgnImporter::Import(const std::string& path, RzgDatabase& target) {
    PgnGameStream stream;
    if (!stream.Open(path)) {
        imported = 0;
        return EC_CANNOT_OPEN;
    }
    const auto expected = static_cast<int>(
        std::min<std::int64_t>(stream.FileSize() / kBytesPerGame, std::numeric_limits<int>::max()));
    const int result =
        Run(target, expected, [&stream](RZGame& game) { return stream.ReadNext(game); });
    return result == 0 && stream.Failed() ? EC_READ_FAILED : result;
}

int PgnImporter::Run(RzgDatabase& target, int count, const std::function<bool(RZGame&)>& readNext) {
    imported = 0;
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
    while (result == 0 && readNext(game)) {
        KeepClockReadingsAsText(game);
        // The reader adds every move through the cursor, which completes it against the
        // position before it: the encoder need not complete and play the moves again.
        game.body.nodesCompleted = true;
        result = target.AppendGame(&game);
        game.body.nodesCompleted = false;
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
