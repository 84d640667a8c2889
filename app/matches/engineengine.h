#pragma once
// What engine matches and tournaments share: the title, the time controls, permanent brain,
// colour change, book learning, the openings database and the chess variant, kept in the
// groups "General" and "TimeControl" of the match or tournament file; the stop flag; the
// target database of the finished games.
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <vector>

class Database;
class Engine;
class EngineGameRunner;
class EngineOutputWindow;
class LocalEngineManager;
class RZConfig;
struct TimeControlPeriod;
namespace GameDocument {
class PlayGameKernel;
}
namespace ChessEngine64 {
class EngineGameStatistics;
class EngineSpec;
class EngineWrapper;
} // namespace ChessEngine64

// One time-control record, times in hundredths of a second.
struct TimeControlRecord {
    std::int32_t time = 0;
    std::int32_t perMove = 0;
    std::int32_t spare = 0; // moves of a tournament period; the blitz records' spare value
    std::int32_t type = 7;

    bool operator==(const TimeControlRecord&) const = default;
};

// The shared settings of an engine match or tournament.
class EngineEngine {
public:
    // Target database kinds: the match database and the tournament database.
    static constexpr int kMatchDatabase = 256;
    static constexpr int kTournamentDatabase = 257;
    // The language key of the information comment.
    static constexpr int kGameInfoLanguage = 7;
    // Game types 0 to 5; a stored value above that reads as 0.
    static constexpr std::uint32_t kGameTypes = 6;

    // The defaults.
    EngineEngine() { SetDefaults(); }
    virtual ~EngineEngine() = default;

    // The defaults: the title from the user's names, colour change and book learning on, 4 minutes
    // plus 2 seconds a move for blitz, 40 moves in 2 hours, 20 in 1 hour, then 30 minutes for the
    // tournament control.
    void SetDefaults();
    // The first of the user's machine name, town, last and first name that is not empty.
    static SString DefaultTitle();
    // Copies every shared setting of the other.
    void CopyFrom(const EngineEngine& other);
    // Reads "General" and "TimeControl"; a missing key keeps its value.
    void ReadGeneral(RZConfig& config);
    // Writes "General" and "TimeControl", each emptied first.
    void WriteGeneral(RZConfig& config) const;
    // Tells the engines of A and, when it is another handle, B the result code of a game.
    static void SendResultToEngines(int result, ChessEngine64::EngineWrapper* a,
                                    ChessEngine64::EngineWrapper* b);
    // Loads the engine of the configured engine into the handle; the engine, or null when none
    // loaded. A runner engine that reports a name gives the configured engine its title and
    // name.
    static Engine* LoadSpecEngine(ChessEngine64::EngineSpec& engineSpec,
                                  ChessEngine64::EngineWrapper& handle);
    // Loads the engines of the engine records into the handles, A before B, after unloading
    // what the handles held; false when the stop flag is set or an engine did not load (it is
    // reported, unless stopped). A "human" record loads nothing. Once both loaded, the output of
    // each loaded handle goes to an output pane the window of the engine manager (null: none)
    // lends, A's the first, B's the next, and the pane shows the handle's display name; a handle
    // that holds its pane from the last game keeps it, its name shown anew.
    bool LoadEngines(ChessEngine64::EngineSpec& specA, ChessEngine64::EngineSpec& specB,
                     ChessEngine64::EngineWrapper& handleA, ChessEngine64::EngineWrapper& handleB,
                     LocalEngineManager* engines);
    // Gives the panes back that LoadEngines borrowed, the handles' output no longer going to
    // the engine manager, then stops and unloads the engines of both handles (the same handle
    // once).
    void UnloadEngines(ChessEngine64::EngineWrapper& handleA,
                       ChessEngine64::EngineWrapper& handleB);
    // Opens the books the engine records ask for and gives them to the handles: none while an
    // openings database gives the start positions; a "human" participant opens none, and the
    // engine playing for it takes the opponent's book. The handles hold their own references.
    bool SetupBooks(ChessEngine64::EngineSpec& specA, ChessEngine64::EngineSpec& specB,
                    ChessEngine64::EngineWrapper& handleA,
                    ChessEngine64::EngineWrapper& handleB) const;
    // Takes the books from both handles.
    static void ClearBooks(ChessEngine64::EngineWrapper& handleA,
                           ChessEngine64::EngineWrapper& handleB);
    // The time control in force as the clock's three periods: the blitz records (the third
    // period unset) or the tournament periods.
    void GetTimeControl(TimeControlPeriod periods[3]) const;
    // Hands the time control in force to the kernel's clock and level and lets both handles
    // search on the kernel's level.
    void ApplyEngineOptions(GameDocument::PlayGameKernel& kernel,
                            ChessEngine64::EngineWrapper& handleA,
                            ChessEngine64::EngineWrapper& handleB) const;
    // The information comment of the kernel's game, when both engines reported searches: the
    // processor, then per side "W=" or "B=", the average depth, the speed, the tablebase
    // accesses when there were any and the book; the annotator becomes the two engines' first
    // evaluations after their books.
    static void WriteGameInfo(GameDocument::PlayGameKernel& kernel, const EngineGameRunner& runner,
                              const ChessEngine64::EngineWrapper& white,
                              const ChessEngine64::EngineWrapper& black);
    // The information comment's text (see WriteGameInfo) for the processor line and both sides'
    // statistics and book names.
    static SString GameInfoText(const SString& processor,
                                const ChessEngine64::EngineGameStatistics statistics[2],
                                const SString books[2]);
    // Tells the user that the named engine could not be loaded; nothing once stopped.
    void ReportLoadFailure(const SString& name) const;
    // Sets the stop flag: no further game starts.
    void Stop() { stopped = true; }
    // True once Stop was called.
    bool IsStopped() const { return stopped; }
    // Clears the stop flag for a new run.
    void ClearStop() { stopped = false; }
    // The time control in force: the blitz records for control kinds 0, 3 and 4, else the
    // tournament periods.
    bool UsesBlitzControl() const {
        return controlKind == 0 || controlKind == 3 || controlKind == 4;
    }

    // The file name of the target database of a kind and game type: "EngMatch.rzh" or
    // "EngTourn.rzh", with "-Giveaway", "-960", "-Ouk" or "-Twin" before the extension for the
    // game types 1 to 4.
    static SString TargetDatabaseName(int kind, std::uint32_t gameType);
    // The full path of the target database of the kind for this run's game type: the name in
    // the program's "CompBase" folder; empty without chess settings.
    SString TargetDatabasePath(int kind) const;

    // What shows a database in the program's database windows, its list at the game (from 1).
    // The play frame installs it; the layers below the windows only call it.
    using DatabaseShower = std::function<void(Database& database, int game)>;
    // Installs the shower (an empty one removes it).
    static void SetDatabaseShower(DatabaseShower shower);
    // Opens the database file and, when it holds games and a shower is installed, shows it at
    // the game (0: its last game); the file is closed again. The number of games it holds;
    // 0 when it is empty or cannot be opened.
    static int ShowDatabaseFile(const SString& path, int game);
    // The text that reports an engine that did not load.
    static constexpr const char* kLoadFailureText = "The engine could not be loaded:";

    SString title;
    TimeControlRecord blitz[2];
    TimeControlRecord periods[3];
    std::int32_t controlKind = 0;
    SString openingsDatabase;
    std::int32_t firstOpeningGame = 1;
    bool useOpeningsDatabase = false;
    bool colourChange = true;
    bool permanentBrain = false;
    bool bookLearning = true;
    std::uint32_t gameType = 0;

private:
    // Stops and unloads the engines of both handles, keeping their panes.
    static void UnloadHandles(ChessEngine64::EngineWrapper& handleA,
                              ChessEngine64::EngineWrapper& handleB);
    // The panes of LoadEngines: each loaded handle without one borrows the next pane.
    void ConnectPanes(LocalEngineManager& engines, ChessEngine64::EngineWrapper& handleA,
                      ChessEngine64::EngineWrapper& handleB);
    void ReturnPanes();

    // A pane a handle borrowed from the engine manager's window; joined: the manager did not
    // hold the handle before, and lets it go with the pane.
    struct BorrowedPane {
        LocalEngineManager* engines = nullptr;
        ChessEngine64::EngineWrapper* handle = nullptr;
        EngineOutputWindow* pane = nullptr;
        bool joined = false;
    };
    std::vector<BorrowedPane> borrowedPanes;
    bool stopped = false;
};
