#include "app/pgn/pgnimporter.h"

#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/filepgn.h"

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
