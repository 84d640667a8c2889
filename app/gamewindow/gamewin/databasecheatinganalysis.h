#pragma once
// The database window's engine-assistance analysis of selected games. The analysis asks its
// settings (the stored engine and speed, saved after OK), lets the user name the target
// database (an existing one takes the games at its end, a new name creates it), grades each
// selected game on a kernel of its own, appends the graded games to the target and writes the
// protocol lines to the log beside it; the per-player totals become the summary lines. The play
// window takes no commands and shows its analysis layout while it runs; when the stored
// settings name no engine that loads, the run borrows the play window's main engine and gives
// it back afterwards.
#include "app/shell/frames/quarndblistfuncs.h"

#include <functional>
#include <memory>
#include <vector>

class CheatingAnalysisSettings;
class Database;
class GameIterator;
class GameWin;
class MessageList;
namespace ChessEngine64 {
class EngineWrapper;
}

class DatabaseCheatingAnalysis {
public:
    // "No engine is loaded."
    static constexpr std::int32_t kMsgNoEngine = 50111;

    // The play window's analysis mode: entering, its further engine panes close and it takes
    // the analysis layout; leaving, its layout comes back. The play frames install it; without
    // one only the display flags change.
    using PlayWindowModeSwitch = std::function<void(GameWin& window, bool entering)>;
    static void SetPlayWindowModeSwitch(PlayWindowModeSwitch modeSwitch);

    DatabaseCheatingAnalysis();
    ~DatabaseCheatingAnalysis();
    DatabaseCheatingAnalysis(const DatabaseCheatingAnalysis&) = delete;
    DatabaseCheatingAnalysis& operator=(const DatabaseCheatingAnalysis&) = delete;

    // The settings dialog on the stored settings (saved after OK); true on OK with the engine
    // loaded or, when none loads, with the play window's main engine borrowed; false on Cancel
    // or (with the information 50111) when there is no engine at all.
    bool AskSettings();
    // The native database the user names: an existing one opens, a new name is created; null
    // when cancelled or when it is not a file database. The caller closes it.
    static Database* ChooseTarget();
    // Grades the iterator's games of the source into the target with the asked settings, as
    // the program's long operation (the user may stop it after a game): the protocol lines go
    // to the log, one line per player to the summary. False without settings, when the target
    // is not a file database, while another operation runs or when the analysis was stopped.
    bool Run(Database& source, GameIterator& games, Database& target, std::vector<SString>& summary,
             MessageList& log);
    // Entering, the play window (found or made) takes no commands and enters its analysis
    // mode; leaving, a borrowed engine goes back, the play window comes to the top, leaves the
    // mode with its commands back and the settings let their engine go.
    void PlayWindowMode(bool entering);
    // The two halves of PlayWindowMode on the play window found (null: none).
    void EnterPlayWindow(GameWin* window);
    void LeavePlayWindow(GameWin* window);

    // The settings of the run, null before AskSettings and after leaving the play window mode.
    CheatingAnalysisSettings* GetSettings() const { return settings.get(); }

private:
    // Moves the engine of the play window's main engine handle into the settings' handle; false
    // when the play window has none.
    bool BorrowMainEngine();
    void ReturnBorrowedEngine();

    std::unique_ptr<CheatingAnalysisSettings> settings;
    // The play window in its analysis mode, null outside it.
    GameWin* playWindow = nullptr;
    // The play window's handle whose engine the settings borrowed, null when none.
    ChessEngine64::EngineWrapper* lender = nullptr;
};

// Binds the product list operations' engine-assistance hooks.
void InstallDatabaseCheatingAnalysis();
