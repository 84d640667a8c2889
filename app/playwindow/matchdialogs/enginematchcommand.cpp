#include "app/playwindow/matchdialogs/enginematchcommand.h"

#include "app/db/database/rzgdatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/play/playgamekernel.h"
#include "app/play/quarn/evalfeed.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/matchdialogs/engengdialog.h"
#include "app/playwindow/matchdialogs/matchresultdialog.h"
#include "app/playwindow/window/playgamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The folder of the match file and database: the program's "CompBase" folder, made when
// missing; empty without settings.
SString MatchFolder() {
    ChessParams* chess = GetChessSettings();
    if (chess == nullptr)
        return SString();
    const SString folder = chess->GetCompBaseFolder().GetFull(true);
    std::error_code error;
    std::filesystem::create_directories(folder.GetStr(), error);
    return folder;
}

} // namespace

void FeedEvaluationsOf(EngineGameRunner& runner, PlayQuarnGameKernel& kernel) {
    EvalFeed& feed = kernel.GetEvalFeed();
    EvaluationFeedLinks links;
    links.resetForNewGame = [&feed] { feed.ResetForNewGame(); };
    links.startPly = [&feed](const GameCursor& cursor) { feed.StartPly(cursor); };
    links.feedScore = [&feed](ChessEngine64::EngineWrapper& engine, const EvalScore& score) {
        feed.FeedScore(&engine, score);
    };
    runner.SetEvaluationFeed(std::move(links));
}

bool RunEngineMatchCommand(PlayGameWin& window) {
    GameDocument::PlayGameKernel* kernel = window.GetPlayKernel();
    const SString folder = MatchFolder();
    if (kernel == nullptr || folder.Len() == 0)
        return false;
    // The window's own engine keeps out of the match.
    auto* product = dynamic_cast<PlayQuarnGameKernel*>(kernel);
    if (product != nullptr) {
        if (ChessEngine64::EngineWrapper* engine = product->GetEngine())
            engine->Stop();
        product->SwitchToEngineMatchInterface();
    }
    EngineGameRunner runner(*kernel);
    if (product != nullptr)
        FeedEvaluationsOf(runner, *product);
    bool played = false;
    {
        RzgDatabase database(folder +
                                 EngineEngine::TargetDatabaseName(EngineEngine::kMatchDatabase, 0),
                             true, false);
        played = runner.RunMatch(DirEntry(folder + EngineGameRunner::kMatchFileName),
                                 RunMatchDialog, database);
    }
    if (product != nullptr)
        product->SwitchToPlayInterface();
    if (played && runner.GetMatch() != nullptr) {
        ShowMatchResult(*runner.GetMatch());
        // The stored games then show in the database window, the last one selected.
        runner.GetMatch()->ShowMatchDatabase();
    }
    return played;
}
