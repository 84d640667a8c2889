/*
 * Follows the server games of listed players and stores the finished ones. A status change passes
 * from PreDispatch through OnStatusChange to WatchSession, which remembers the session and asks
 * for its game; a finished game goes to SaveGame, which needs that session and an open database.
 * Saving starts the timer when there is an output database, and the timer's run hands the games
 * from nextGame_ onward to the analysis. running_ is set when a run is scheduled and cleared when
 * it ends, and Shutdown waits on it before it releases the databases.
 */
#include "app/online/watchlist/watchlist.h"

#include "app/chess/gamesnapshot.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/db/database/rzgdatabase.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/watchlist/watchlistgameiterator.h"
#include "app/online/watchlist/watchlisthost.h"

#include <cctype>
#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>

namespace {

struct InstalledRunner {
    WatchList::AnalysisRunner run;
    WatchList::AnalysisOptions options;
};

// The static is built on first use, so a runner can be installed whatever order the program's
// other statics start in.
InstalledRunner& Runner() {
    static InstalledRunner runner;
    return runner;
}

SString PathText(const std::filesystem::path& path) {
    return SString(path.string().c_str());
}

} // namespace

void WatchList::SetAnalysisRunner(AnalysisRunner runner, AnalysisOptions options) {
    Runner() = InstalledRunner{std::move(runner), std::move(options)};
}

WatchList::Outputs& WatchList::ProgramOutputs() {
    static Outputs outputs = [] {
        Outputs made;
        // Looks the runner up at each call, so one installed after a list has copied these outputs
        // still takes effect. With none installed, this and analyse answer false.
        made.confirmAnalysis = [] { return Runner().options && Runner().options(); };
        made.analyse = [](AnalysisRun& run) { return Runner().run && Runner().run(run); };
        made.setMainTitle = [](const SString& text) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->SetMainWindowTitle(text);
        };
        made.showInfo = [](const SString& text) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowInfo(text);
        };
        made.processMessages = [] {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ProcessPendingMessages();
        };
        // Captures a copy of processMessages, because the local outputs are gone by the time wait
        // is called.
        made.wait = [process = made.processMessages](std::uint32_t milliseconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            process();
        };
        return made;
    }();
    return outputs;
}

std::filesystem::path WatchList::DefaultDataFolder() {
    const SystemInfo* info = GetSystemInfo();
    return info ? std::filesystem::path(info->GetClientFolder().GetFull().GetStr())
                : std::filesystem::current_path();
}

WatchList::WatchList(WatchListHost& host) : WatchList(host, DefaultDataFolder()) {}

WatchList::WatchList(WatchListHost& host, const std::filesystem::path& dataFolder)
    : host_(host), databasePath_(dataFolder / "ServerAdmin" / "Watched.rzh"),
      outputs_(ProgramOutputs()) {
    // An existing folder is no error here, and the error code form keeps a failure from throwing
    // out of the constructor.
    std::error_code ignored;
    std::filesystem::create_directories(databasePath_.parent_path(), ignored);
}

WatchList::~WatchList() {
    // The timer's link points at this object, so it must not fire once the members are being
    // destroyed.
    timer_.Stop();
}

std::string WatchList::Key(const SString& name) {
    std::string key(name.GetStr(), name.Len());
    // The step through unsigned char is needed because toupper is undefined for negative values,
    // which bytes above 127 have where char is signed.
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

bool WatchList::AddName(const SString& name) {
    if (!CanAdd() || name.Len() == 0)
        return false;
    // False for a name already held as well: after "fenna", "FENNA" gives the same key and is not
    // inserted.
    return names_.insert(Key(name)).second;
}

void WatchList::RemoveName(const SString& name) {
    names_.erase(Key(name));
}

bool WatchList::IsWatchedName(const SString& name) const {
    return name.Len() > 0 && names_.count(Key(name)) > 0;
}

bool WatchList::IsWatchedGame(std::int32_t gameId) const {
    const ClientGameItem* game = host_.FindListedGame(gameId);
    if (!game || (game->gameWord & kUnwatchedGame) != 0)
        return false;
    // A seat whose player the room does not know, or whose name is empty, does not match, and the
    // other seat is still tried.
    for (const std::int32_t player : {game->whiteId, game->blackId})
        if (const PlayerItem* item = host_.FindRoomPlayer(player);
            item && IsWatchedName(item->GetName()))
            return true;
    return false;
}

void WatchList::WatchSession(std::int32_t sessionId) {
    if (sessions_.size() >= kMostSessions && !sessions_.count(sessionId)) {
        if (!sessionLimitSaid_) {
            sessionLimitSaid_ = true;
            SString line = "The watch list follows at most ";
            line += static_cast<std::int32_t>(kMostSessions);
            line += " games; further games are not watched.";
            AddLogLine(line);
        }
        return;
    }
    // The insertion both remembers the session and tells whether it is new, so a repeated call
    // sends nothing.
    if (!sessions_.insert(sessionId).second)
        return;
    host_.SendToServer(RZGameStatusChange(kWatchCode, sessionId, host_.GetWatcherId()).ToMessage());
}

void WatchList::PreDispatch(SocketsMessage& message) {
    if (message.Type() != MessageType::UserData)
        return;
    if (message.Routed() == RoutedType::SessionGame)
        SaveGame(message);
    else if (message.Routed() == RoutedType::GameStatus)
        OnStatusChange(message);
}

void WatchList::OnStatusChange(SocketsMessage& message) {
    RZGameStatusChange change;
    change.FromMessage(message);
    if (change.code < kFirstUnwatchedCode && IsWatchedGame(change.value))
        WatchSession(change.value);
}

void WatchList::SaveGame(SocketsMessage& message) {
    GameRecord record;
    // The order counts: FromMessage fills the record before its session is compared, and the outer
    // game pointer is tested before the inner one.
    if (!record.FromMessage(message) || !IsWatchedSession(record.value1) || !watched_ ||
        !record.game || !record.game->game)
        return;
    RZGame& game = *record.game->game;
    // Zero means the game was appended; otherwise there is no title, log line or analysis for it.
    if (watched_->AppendGame(&game) != 0)
        return;
    watched_->CommitAppends();
    SString line = "Saved: ";
    line += game.header.GetTitle();
    if (outputs_.setMainTitle)
        outputs_.setMainTitle(line);
    AddLogLine(line);
    // A countdown already under way picks up this game too, because the run reads the game count
    // when the timer fires.
    if (!running_ && output_) {
        timer_.Start(Link(this, static_cast<Link::Function>(&WatchList::OnAnalysisTimer)),
                     kAnalysisPeriod);
        running_ = true;
    }
}

// ---- opening ----

void WatchList::Open() {
    if (!watched_)
        OpenDatabase();
    if (!dialogOpen_) {
        dialogOpen_ = outputs_.openDialog && outputs_.openDialog();
        host_.AskForRoomData();
    }
    if (outputs_.raiseDialog)
        outputs_.raiseDialog();
    SocketsMessage subscription(kSubscription, host_.GetWatcherId(), 1);
    subscription.GetStream().WriteInt(kSubscriptionLists);
    host_.SendToServer(subscription);
    // From here on log lines also go to the file; earlier ones are held in log_ alone.
    if (output_ && !logOpen_)
        logOpen_ = true;
}

bool WatchList::OpenDatabase() {
    watched_ = std::make_unique<RzgDatabase>(PathText(databasePath_), true, false);
    if (outputs_.confirmAnalysis && outputs_.confirmAnalysis() && outputs_.chooseOutput) {
        const std::filesystem::path chosen = outputs_.chooseOutput();
        if (!chosen.empty()) {
            output_ = std::make_unique<RzgDatabase>(PathText(chosen), true, false);
            outputPath_ = chosen;
        }
    }
    // With 12 games stored, the first run starts at game 13.
    nextGame_ = watched_->GetGameCount() + 1;
    return true;
}

// ---- the log ----

std::filesystem::path WatchList::GetLogPath() const {
    if (!output_)
        return {};
    std::filesystem::path path = outputPath_;
    // Changes the local copy, Analysed.rzh to Analysed.txt, and leaves outputPath_ alone.
    return path.replace_extension("txt");
}

void WatchList::AddLogLine(const SString& line) {
    log_.push_back(line);
    if (!logOpen_ || !output_)
        return;
    // Opened and closed for each line, so the report can be read between runs; binary mode keeps
    // the line end a single byte on every platform.
    std::ofstream file(GetLogPath(), std::ios::app | std::ios::binary);
    file << line.GetStr() << '\n';
}

// ---- the analysis ----

bool WatchList::Analyse() {
    // Needs an open watched database, which OnAnalysisTimer checks before the call.
    WatchListGameIterator games(*this, *watched_, nextGame_);
    // Nothing new counts as success, so the timer goes on polling.
    if (games.Count() <= 0)
        return true;
    std::vector<SString> summary;
    AnalysisRun run{*watched_, output_.get(), games,
                    [this](const SString& line) { AddLogLine(line); }, summary};
    const bool analysed = outputs_.analyse && outputs_.analyse(run);
    // Moves past the stored games whether or not the run was completed, so the next run does not
    // begin with them again.
    nextGame_ = watched_->GetGameCount() + 1;
    AddLogLine(" ");
    AddLogLine("Summary:");
    for (const SString& line : summary)
        AddLogLine(line);
    AddLogLine(" ");
    return analysed;
}

long WatchList::OnAnalysisTimer(void*) {
    running_ = true;
    // After a run that answers false the timer stays unarmed; the next saved game starts it again,
    // since the flag is lowered below.
    if (watched_ && Analyse())
        timer_.Start();
    running_ = false;
    return 0;
}

void WatchList::Shutdown() {
    if (outputs_.showPanel)
        outputs_.showPanel("WatchList", "Waiting for analysis to finish");
    // Waits about ten seconds at most, 1000 steps of 10 ms, and ends early once the flag falls.
    // The program's wait runs pending messages between the steps.
    for (int step = 0; step < kShutdownSteps && running_; ++step)
        if (outputs_.wait)
            outputs_.wait(kShutdownStep);
    if (running_) {
        if (outputs_.showInfo)
            outputs_.showInfo("Analysis not finished...");
        if (outputs_.processMessages)
            outputs_.processMessages();
    }
    if (outputs_.closePanel)
        outputs_.closePanel();
    // Stopped before the databases are released, so no new run starts on them.
    timer_.Stop();
    watched_.reset();
    output_.reset();
    if (dialogOpen_ && outputs_.closeDialog)
        outputs_.closeDialog();
    dialogOpen_ = false;
    log_.clear();
    logOpen_ = false;
    names_.clear();
    sessions_.clear();
}
