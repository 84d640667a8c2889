/*
 * Runs an engine tournament on the play window's board, either after a file choice and a dialog or
 * straight from the last tournament file. Both commands get the window's kernel and the tournament
 * folder first and give up when either is missing. The runner then opens the tournament, and the
 * games go through the shared tournament database. The runner belongs to the caller and still
 * holds the tournament after the command returns.
 */
#include "app/playwindow/matchdialogs/tournamentcommand.h"

#include "app/dialogs/filedialog.h"
#include "app/engines/enginewrapper.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginetournament.h"
#include "app/matches/shareddatabase.h"
#include "app/play/playgamekernel.h"
#include "app/play/quarn/evalfeed.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/matchdialogs/enginematchcommand.h"
#include "app/playwindow/matchdialogs/engtourndialog.h"
#include "app/playwindow/window/playgamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/direntry.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kDefaultTournamentFile = "Default.rztourn";

// The folder of the tournament database, made when missing; empty without settings.
SString TournamentFolder() {
    // Callers append file names with a plain +, so the returned text has to end in a separator. An
    // empty result tells them to stop.
    ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return SString();
    const SString folder = chess->GetCompBaseFolder().GetFull(true);
    std::error_code error;
    // With an error_code this call reports a failure without throwing, and a folder that already
    // exists is no error. The path is returned either way.
    std::filesystem::create_directories(folder.GetStr(), error);
    return folder;
}

// The tournament file the user chooses, starting at the path; empty when cancelled.
SString ChooseTournamentFile(const SString& start, bool newTournament) {
    FileDialog dialog(nullptr, newTournament ? FileDialog::SaveFile : FileDialog::OpenFile);
    dialog.SetDefaultExtension(SString(EngineTournament::kFileExtension));
    dialog.AddFilter(SString("Engine tournaments (*.rztourn)"), SString("*.rztourn"));
    dialog.AddFilter(SString("*.*"), SString("*.*"));
    dialog.SetFileName(start);
    return dialog.DoModal() ? dialog.GetFileName() : SString();
}

int EditTournament(EngineTournament& tournament) {
    // Edit gets the dialog as a callback, and the dialog's end codes become the tournament's own.
    // Any code not listed, such as that of a closed dialog, counts as cancelled.
    return tournament.Edit([](EngineTournament& edited, bool& changed) {
        switch (RunEngineTournamentDialog(edited, changed)) {
        case plat::IDOK:
            return EngineTournament::DialogEnd::Confirmed;
        case CEngTournDialog::kStart:
            return EngineTournament::DialogEnd::Start;
        case CEngTournDialog::kNextHumanGame:
            return EngineTournament::DialogEnd::NextHumanGame;
        default:
            return EngineTournament::DialogEnd::Cancelled;
        }
    });
}

// Plays the runner's tournament on the window's board, the window's own engine kept out.
void PlayTournament(GameDocument::PlayGameKernel& kernel, EngineGameRunner& runner,
                    const SString& folder) {
    // With another kind of kernel the cast gives null: the games still run, but without the
    // interface switch and the evaluation feed.
    auto* product = dynamic_cast<PlayQuarnGameKernel*>(&kernel);
    if (product != nullptr) {
        if (ChessEngine64::EngineWrapper* engine = product->GetEngine())
            engine->Stop();
        product->SwitchToEngineMatchInterface();
        FeedEvaluationsOf(runner, *product);
    }
    {
        // Through the database manager: a database window that shows the tournament (its
        // cross table) holds the same database, which a second object could not write to.
        const SharedDatabase database(
            folder + EngineEngine::TargetDatabaseName(EngineEngine::kTournamentDatabase,
                                                      runner.GetTournament()->gameType));
        // The enclosing block ends the database object's life before the interface switches back
        // and before the database window is asked to show the tournament.
        if (database.Get() != nullptr)
            runner.RunTournament(*database.Get());
    }
    // Undoes the switch made before the run, so the two calls must stay paired under the same
    // condition.
    if (product != nullptr)
        product->SwitchToPlayInterface();
    // A finished tournament shows its games, the results of all rounds, in the database window.
    if (EngineTournament* tournament = runner.GetTournament(); tournament && tournament->complete)
        tournament->ShowTournamentDatabase();
}

} // namespace

int RunEngineTournamentCommand(PlayGameWin& window, bool newTournament, DirEntry& lastTournament,
                               EngineGameRunner& runner) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    const SString folder = TournamentFolder();
    if (kernel == nullptr || folder.Len() == 0)
        return EngineTournament::EditCancelled;
    // An empty name means no tournament was chosen yet; the file dialog then starts at
    // Default.rztourn in the tournament folder.
    const SString start = lastTournament.GetName().Len() > 0 ? lastTournament.GetFull()
                                                             : folder + kDefaultTournamentFile;
    const SString path = ChooseTournamentFile(start, newTournament);
    if (path.Len() == 0)
        return EngineTournament::EditCancelled;
    // Stored before the dialog runs, so the chosen file stays the last tournament even when the
    // dialog is cancelled.
    lastTournament = DirEntry(path);
    const int answer = runner.OpenTournament(lastTournament, EditTournament);
    // Only EditRun plays games here; a request for the human's next game goes back to the caller
    // as the answer.
    if (answer == EngineTournament::EditRun)
        PlayTournament(*kernel, runner, folder);
    return answer;
}

bool NextEngineGameCommand(PlayGameWin& window, const DirEntry& lastTournament,
                           EngineGameRunner& runner) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    const SString folder = TournamentFolder();
    // The file may have been deleted or moved since it was last used, so its existence is checked
    // before the runner opens it.
    if (kernel == nullptr || folder.Len() == 0 || lastTournament.GetName().Len() == 0 ||
        !std::filesystem::exists(lastTournament.GetFull().GetStr()))
        return false;
    // A default-made editor takes the place of EditTournament, so this file's dialog doesn't
    // appear.
    runner.OpenTournament(lastTournament, EngineGameRunner::TournamentEditor());
    PlayTournament(*kernel, runner, folder);
    return true;
}
