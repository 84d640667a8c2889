/*
 * Lets the user choose a tournament file, edit the tournament in its dialog and, if the dialog
 * asks for it, play it on the window's board. Each stage can end the command: no kernel or folder,
 * no file chosen, or an edit that ends in anything but a run. The board is switched to the match
 * interface only after the last of these, so a cancelled command leaves the window's engine alone.
 */
#include "app/matches/dialogs/tournamentcommand.h"

#include "app/db/database/rzgdatabase.h"
#include "app/dialogs/filedialog.h"
#include "app/engines/enginewrapper.h"
#include "app/matches/dialogs/engtourndialog.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginetournament.h"
#include "app/play/playgamekernel.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/window/playgamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kDefaultTournamentFile = "Default.rztourn";

// The folder of the tournament files and database, made when missing; empty without settings.
SString TournamentFolder() {
    ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return SString();
    // File names are joined to this text with a plain +, so it has to end in a separator.
    const SString folder = chess->GetCompBaseFolder().GetFull(true);
    std::error_code error;
    // A failure lands in the error code instead of being thrown, and the name is returned all the
    // same.
    std::filesystem::create_directories(folder.GetStr(), error);
    return folder;
}

// The tournament file the user chooses; empty when cancelled.
SString ChooseTournamentFile(const SString& folder, bool newTournament) {
    // A new tournament needs a save dialog, since its file need not exist yet; an existing one is
    // picked with an open dialog.
    FileDialog dialog(nullptr, newTournament ? FileDialog::SaveFile : FileDialog::OpenFile);
    dialog.SetDefaultExtension(SString(EngineTournament::kFileExtension));
    dialog.AddFilter(SString("Engine tournaments (*.rztourn)"), SString("*.rztourn"));
    dialog.AddFilter(SString("*.*"), SString("*.*"));
    dialog.SetFileName(folder + kDefaultTournamentFile);
    return dialog.DoModal() ? dialog.GetFileName() : SString();
}

// The callback that Edit uses to show the dialog. It translates the dialog's return code into the
// tournament's own terms and hands the changed flag through. A code not listed here counts as
// cancelled, so a new button needs its own case.
EngineTournament::DialogEnd RunDialog(EngineTournament& tournament, bool& changed) {
    switch (RunEngineTournamentDialog(tournament, changed)) {
    case plat::IDOK:
        return EngineTournament::DialogEnd::Confirmed;
    case CEngTournDialog::kStart:
        return EngineTournament::DialogEnd::Start;
    case CEngTournDialog::kNextHumanGame:
        return EngineTournament::DialogEnd::NextHumanGame;
    default:
        return EngineTournament::DialogEnd::Cancelled;
    }
}

} // namespace

bool RunEngineTournamentCommand(PlayGameWin& window, bool newTournament) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    const SString folder = TournamentFolder();
    if (kernel == nullptr || folder.Len() == 0)
        return false;
    const SString path = ChooseTournamentFile(folder, newTournament);
    if (path.Len() == 0)
        return false;
    EngineGameRunner runner(*kernel);
    // The tournament is built on the runner and these two handles, so they are declared before it
    // and destroyed after it.
    ChessEngine64::EngineWrapper handles[2];
    EngineTournament tournament(DirEntry(path), *kernel, runner, handles[0], handles[1]);
    if (tournament.Edit(RunDialog) != EngineTournament::EditRun)
        return false;
    auto* product = dynamic_cast<PlayQuarnGameKernel*>(kernel);
    if (product != nullptr) {
        if (ChessEngine64::EngineWrapper* engine = product->GetEngine())
            engine->Stop();
        product->SwitchToEngineMatchInterface();
    }
    // The game type is read after the dialog, because it picks the file: a valid type 2 gives
    // "EngTourn-960.rzh".
    RzgDatabase database(folder + EngineEngine::TargetDatabaseName(
                                      EngineEngine::kTournamentDatabase, tournament.gameType),
                         true, false);
    tournament.Run(database);
    if (product != nullptr)
        product->SwitchToPlayInterface();
    return true;
}
