#include "app/playwindow/matchdialogs/enginematchcommand.h"

#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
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
#include <string>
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

// Says in words that games of the match could not be stored: how many, where and why.
void ReportUnstoredGames(const EngineMatch& match, const SString& database) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback == nullptr || match.GetUnsavedGames() == 0)
        return;
    const int count = match.GetUnsavedGames();
    const std::string reason =
        match.GetLastStoreStatus() == EC_WRITE_FAILED
            ? "the file could not be written (the disk may be full)"
            : "the database answered status " + std::to_string(match.GetLastStoreStatus());
    const std::string text = std::to_string(count) + (count == 1 ? " game" : " games") +
                             " of the match could not be stored in \"" + database.GetStr() +
                             "\": " + reason + ".";
    feedback->ShowError(SString(text.c_str()));
}

// The number of games and the move limit chosen for the last match of the session: the match
// file keeps neither, so each new match's dialog offers them again instead of its defaults.
struct LastMatchChoices {
    int games = 0;
    int moves = 0;
};

LastMatchChoices& LastChoices() {
    static LastMatchChoices last;
    return last;
}

// The match dialog, preset with the last match's number of games and move limit.
bool EditMatchWithLastChoices(EngineMatch& match) {
    LastMatchChoices& last = LastChoices();
    if (last.games > 0)
        match.SetGameCount(last.games);
    if (last.moves > 0)
        match.SetMaximumMoves(last.moves);
    if (!RunMatchDialog(match))
        return false;
    last = {match.GetGameCount(), match.GetMaximumMoves()};
    return true;
}

} // namespace

void FeedEvaluationsOf(EngineGameRunner& runner, PlayQuarnGameKernel& kernel) {
    EvalFeed& feed = kernel.GetCoaching().GetFeed();
    EvaluationFeedLinks links;
    links.resetForNewGame = [&feed] { feed.ResetForNewGame(); };
    links.startPly = [&feed](const GameCursor& cursor) { feed.StartPly(cursor); };
    links.feedScore = [&feed](ChessEngine64::EngineWrapper& engine, const EvalScore& score) {
        feed.FeedScore(&engine, score);
    };
    runner.SetEvaluationFeed(std::move(links));
}

bool RunEngineMatchCommand(PlayGameWin& window, EngineGameRunner& runner) {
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
    if (product != nullptr)
        FeedEvaluationsOf(runner, *product);
    // The match database through the database manager: a database window that shows it
    // (the last match's games) holds the same database, which a second database object
    // could not write to.
    bool played = false;
    const SString path = folder + EngineEngine::TargetDatabaseName(EngineEngine::kMatchDatabase, 0);
    DBManager* manager = GetDBManager();
    Database* shared = manager != nullptr ? manager->OpenDatabase(path, 0, 1) : nullptr;
    if (RZFileDatabase* database = shared != nullptr ? shared->AsFileDatabase() : nullptr) {
        const int before = database->GetGameCount();
        played = runner.RunMatch(DirEntry(folder + EngineGameRunner::kMatchFileName),
                                 EditMatchWithLastChoices, *database);
        // A database window that shows the match database counts and lists the new games.
        if (const int added = database->GetGameCount() - before; added > 0) {
            DBChangeEvent event(DBChangeEvent::kGamesAdded, shared, added);
            BroadcastAppEvent(event);
        }
    }
    if (shared != nullptr)
        manager->CloseDatabase(shared);
    // The game left on the board belongs to the match, which stored what it finished: it is
    // no played game of the user's that opening another file must ask about.
    kernel->SetModified(false);
    if (product != nullptr)
        product->SwitchToPlayInterface();
    // Every match that played games shows its table, also when some of them could not be
    // stored: that is said in words.
    EngineMatch* match = runner.GetMatch();
    if (match != nullptr && !match->GetResults().empty()) {
        ShowMatchResult(*match);
        ReportUnstoredGames(*match, path);
        // The stored games then show in the database window, the last one selected.
        match->ShowMatchDatabase();
    }
    return played;
}
