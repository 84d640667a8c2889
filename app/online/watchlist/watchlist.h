#pragma once
// WatchList: the system operators' list of up to 30 players whose server games are followed.
// Whenever a game status change names a game of a listed player, the client asks to watch it
// (routed 400, code 503); every finished game of a watched session is saved into the database
// "Watched" in the folder "ServerAdmin" of the data folder; and, with an output database
// chosen, the engine-assistance analysis runs over the newly saved games of the listed players
// on a timer and writes its report into a text log beside the output database. Names are held
// in upper case, so they match without regard to case. What it shows and asks goes through its
// outputs, which the window layer (and a test) installs; the analysis itself is the program's
// engine-assistance batch, installed as the analysis runner from above the online floor.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Database;
class RzgDatabase;
class WatchListGameIterator;
class WatchListHost;

class WatchList : public LinkHdl {
public:
    static constexpr std::size_t kMaxNames = 30;
    // The most sessions it asks for: a server that names game after game of a listed player
    // cannot fill the memory; the games past them are not watched, which the log says once.
    static constexpr std::size_t kMostSessions = 1000;
    // The status change that asks the server for a game, and the first code that never does.
    static constexpr std::int32_t kWatchCode = 503;
    static constexpr std::int32_t kFirstUnwatchedCode = 260;
    static constexpr std::uint32_t kAnalysisPeriod = 3000;
    // Shutdown waits for a running analysis in this many steps of this many milliseconds.
    static constexpr int kShutdownSteps = 1000;
    static constexpr std::uint32_t kShutdownStep = 10;
    // The list subscription (type 105) of the watch list's lists.
    static constexpr std::uint16_t kSubscription = Wire(MessageType::ListSubscription);
    static constexpr std::int32_t kSubscriptionLists = 4;
    // The games of the lobby's game list that are never watched (ClientGameItem::gameWord).
    static constexpr std::uint16_t kUnwatchedGame = 0x2;

    // The analysis over the iterator's games of the watched database into the output database:
    // its protocol lines go to the log and its summary lines are appended; true when the run
    // was not cancelled.
    struct AnalysisRun {
        Database& watched;
        RzgDatabase* output;
        WatchListGameIterator& games;
        std::function<void(const SString&)> log;
        std::vector<SString>& summary;
    };
    using AnalysisRunner = std::function<bool(AnalysisRun& run)>;
    // The analysis options the operator confirms before choosing the output database; true on
    // OK.
    using AnalysisOptions = std::function<bool()>;
    // Installs the program's analysis (none: no analysis is scheduled) and its options.
    static void SetAnalysisRunner(AnalysisRunner runner, AnalysisOptions options);

    struct Outputs {
        // The watch list dialog: opened (true when it shows) and brought to the top.
        std::function<bool()> openDialog;
        std::function<void()> raiseDialog;
        std::function<void()> closeDialog;
        // The analysis options were confirmed; then the output database's path is chosen
        // (empty: none).
        std::function<bool()> confirmAnalysis;
        std::function<std::filesystem::path()> chooseOutput;
        // The analysis run (by default the installed runner).
        AnalysisRunner analyse;
        std::function<void(const SString&)> setMainTitle;
        std::function<void(const SString& title, const SString& text)> showPanel;
        std::function<void()> closePanel;
        std::function<void(const SString&)> showInfo;
        // One wait step of the shutdown, letting the program's messages run.
        std::function<void(std::uint32_t milliseconds)> wait;
        std::function<void()> processMessages;
    };

    // The list of the lobby that hosts it (not owned); the database path under the data folder.
    WatchList(WatchListHost& host, const std::filesystem::path& dataFolder);
    explicit WatchList(WatchListHost& host);
    ~WatchList();
    WatchList(const WatchList&) = delete;
    WatchList& operator=(const WatchList&) = delete;

    // The program's data folder, where "ServerAdmin" lies.
    static std::filesystem::path DefaultDataFolder();
    static Outputs& ProgramOutputs();

    // The operator opens the list: the database, the dialog with fresh room data, the
    // subscription of its lists, and the log when there is an output database.
    void Open();
    // Opens the watched database (made when missing); with the analysis options confirmed,
    // chooses the output database. Only games saved from now on are analysed.
    bool OpenDatabase();
    void ForgetDialog() { dialogOpen_ = false; }

    // Adds the name (upper case) while fewer than 30 are held; false when refused.
    bool AddName(const SString& name);
    void RemoveName(const SString& name);
    // The operators' dialog's names of these: whether a further name is taken, and the two
    // changes above.
    bool CanAdd() const { return names_.size() < kMaxNames; }
    bool Add(const SString& name) { return AddName(name); }
    void Remove(const SString& name) { RemoveName(name); }
    bool IsWatchedName(const SString& name) const;
    // The game of the lobby's game list is not one of the unwatched kind and a listed player
    // plays it.
    bool IsWatchedGame(std::int32_t gameId) const;
    bool IsWatchedSession(std::int32_t sessionId) const { return sessions_.count(sessionId) > 0; }
    // Asks the server for the session's game once, while fewer than kMostSessions are asked
    // for.
    void WatchSession(std::int32_t sessionId);

    // Sees every routed message before the lobby's own dispatch; never consumes it: 17 saves
    // a game, 400 may start watching.
    void PreDispatch(SocketsMessage& message);
    void OnStatusChange(SocketsMessage& message);
    void SaveGame(SocketsMessage& message);

    // The analysis timer: the analysis over the games saved since the last run; true when the
    // timer runs again.
    long OnAnalysisTimer(void*);
    // Waits for a running analysis, then lets go of everything.
    void Shutdown();

    void SetOutputs(Outputs outputs) { outputs_ = std::move(outputs); }
    // Whether an analysis is scheduled or running.
    bool IsRunning() const { return running_; }
    void SetRunning(bool running) { running_ = running; }
    bool IsDialogOpen() const { return dialogOpen_; }
    const std::set<std::string>& GetNames() const { return names_; }
    const std::set<std::int32_t>& GetSessions() const { return sessions_; }
    const std::filesystem::path& GetDatabasePath() const { return databasePath_; }
    RzgDatabase* GetWatchedDatabase() const { return watched_.get(); }
    RzgDatabase* GetOutputDatabase() const { return output_.get(); }
    std::int32_t GetNextGame() const { return nextGame_; }
    LobbyTimer& GetTimer() { return timer_; }
    const std::vector<SString>& GetLog() const { return log_; }
    std::filesystem::path GetLogPath() const;

private:
    static std::string Key(const SString& name);
    void AddLogLine(const SString& line);
    void WriteLog() const;
    bool Analyse();

    WatchListHost& host_;
    std::set<std::string> names_;
    std::set<std::int32_t> sessions_;
    std::filesystem::path databasePath_;
    std::unique_ptr<RzgDatabase> watched_;
    std::unique_ptr<RzgDatabase> output_;
    std::filesystem::path outputPath_;
    bool dialogOpen_ = false;
    bool running_ = false;
    LobbyTimer timer_;
    std::int32_t nextGame_ = 1;
    bool logOpen_ = false;
    bool sessionLimitSaid_ = false;
    std::vector<SString> log_;
    Outputs outputs_;
};

// The operators' dialog knows the watch list by this name.
using PlayerWatchList = WatchList;
