/*
 * Runs an engine match on the board of a play window and shows its result afterwards. The command
 * finds the folder, silences the window's own engine, switches the board to the match interface,
 * lets an EngineGameRunner play into the match database and switches back. Without a kernel or a
 * folder it gives up before anything on the board has changed.
 */
#include "app/matches/dialogs/enginematchcommand.h"

#include "app/db/database/rzgdatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/matches/dialogs/engengdialog.h"
#include "app/matches/dialogs/matchresultdialog.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/play/playgamekernel.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/window/playgamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <filesystem>
#include <system_error>

namespace {

// The folder of the match file and database: the program's "CompBase" folder, made when
// missing; empty without settings.
SString MatchFolder() {
    ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return SString();
    // The command appends file names with a plain +, so this text has to end in a separator.
    const SString folder = chess->GetCompBaseFolder().GetFull(true);
    std::error_code error;
    // The error_code overload keeps a failure from throwing; the folder's name is returned even
    // then.
    std::filesystem::create_directories(folder.GetStr(), error);
    return folder;
}

} // namespace

bool RunEngineMatchCommand(PlayGameWin& window) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    const SString folder = MatchFolder();
    if (kernel == nullptr || folder.Len() == 0)
        return false;
    // The window's own engine keeps out of the match.
    auto* product = dynamic_cast<PlayQuarnGameKernel*>(kernel);
    // Only a PlayQuarnGameKernel has the two interfaces. With another kernel the cast gives null
    // and the match runs without switching, so both switches must stay under the same test.
    if (product != nullptr) {
        if (ChessEngine64::EngineWrapper* engine = product->GetEngine())
            engine->Stop();
        product->SwitchToEngineMatchInterface();
    }
    EngineGameRunner runner(*kernel);
    RzgDatabase database(folder + EngineEngine::TargetDatabaseName(EngineEngine::kMatchDatabase, 0),
                         true, false);
    const bool played = runner.RunMatch(DirEntry(folder + EngineGameRunner::kMatchFileName),
                                        RunMatchDialog, database);
    if (product != nullptr)
        product->SwitchToPlayInterface();
    // The result comes up only after the board is back in its play interface, and not at all when
    // no match was played.
    if (played && runner.GetMatch() != nullptr)
        ShowMatchResult(*runner.GetMatch());
    return played;
}
