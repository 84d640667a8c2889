#pragma once
// The database window's engine-assistance analysis of selected games and its append of the
// games of another database. The analysis asks its settings (the stored engine and speed, saved
// after OK), lets the user name the target database (an existing one takes the games at its
// end, a new name creates it), grades each selected game on a kernel of its own, appends the
// graded games to the target and writes the protocol lines to the log beside it; the per-player
// totals become the summary lines. The play window takes no commands while it runs.
#include "app/shell/frames/quarndblistfuncs.h"

#include <memory>
#include <vector>

class CheatingAnalysisSettings;
class Database;
class GameIterator;
class MessageList;

class DatabaseCheatingAnalysis {
public:
    // "No engine is loaded."
    static constexpr std::int32_t kMsgNoEngine = 50111;

    DatabaseCheatingAnalysis();
    ~DatabaseCheatingAnalysis();
    DatabaseCheatingAnalysis(const DatabaseCheatingAnalysis&) = delete;
    DatabaseCheatingAnalysis& operator=(const DatabaseCheatingAnalysis&) = delete;

    // The settings dialog on the stored settings (saved after OK); true on OK with the engine
    // loaded, false on Cancel or (with the information 50111) when no engine loads.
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
    // Entering, the play window (found or made) takes no commands; leaving, it comes to the
    // top with its commands back and the settings let their engine go.
    void PlayWindowMode(bool entering);

    // The settings of the run, null before AskSettings and after leaving the play window mode.
    CheatingAnalysisSettings* GetSettings() const { return settings.get(); }

private:
    std::unique_ptr<CheatingAnalysisSettings> settings;
};

// The database manager's append into the database: the user chooses a source database whose
// games are imported; the copy's answer (0 or 2 when done).
int AppendChosenDatabase(Database& database);

// Binds the product list operations' engine-assistance and append hooks.
void InstallDatabaseCheatingAnalysis();
