#pragma once
// TableFrameWnd: the window of a tournament's cross table. It reads the shown games from their
// database through a tournament manager, builds the table of the kind the games form and paints
// it as a grid in its upper pane. A double click on a game cell opens the game; on a team of a
// table of more than two teams it shows that match's games in the lower pane. Its commands move
// to the next or previous tournament of the database, force the all-play-all reading, copy the
// table as text and change the font size; Escape closes it. While its database is rewritten
// the frame leaves it closed; afterwards it shows the same games under their new numbers.
#include "app/core/events/appeventbus.h"
#include "app/shell/frames/framefactory.h"
#include "app/tables/tablestyle.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTourManager;
class Database;
class GameSelection;
class TableGridWin;
class Tournament;

class TableFrameWnd : public FrameFactoryWnd, public AppEventBusDevice {
public:
    // The menu of the table frame.
    static constexpr unsigned kTableMenu = 279;
    // The font size of a new frame.
    static constexpr int kDefaultFontSize = 12;
    // The label of the font-size box and the width of its list.
    static constexpr std::int32_t kMsgFontSize = 2068;
    static constexpr int kFontSizeBoxWidth = 60;
    // The message shown when no game of the selection could be read.
    static constexpr std::int32_t kMsgNoGames = 1075;
    // The name of the cross-table command, which titles the window.
    static constexpr std::int32_t kMsgTournamentTable = 1349;

    explicit TableFrameWnd(std::unique_ptr<FrameFactory> factory);
    ~TableFrameWnd() override;

    // Shows the tournament's games (its first game given) of the database path.
    void ShowTournament(const SString& databasePath, int tournament, std::vector<int> games);
    // Shows the listed games of the database path.
    void ShowGames(const SString& databasePath, std::vector<int> games);
    // Builds the table of the shown games from the database and shows it.
    void BuildTable(Database& database);
    // Builds a new manager and table from the selected games of the database and shows the
    // table; without a readable game the pane shows its message.
    void ShowSelection(GameSelection& selection, Database& database);
    // Replaces the shown games by the list and shows their table from the database.
    void SetSelection(std::vector<int> games, Database& database);
    // Builds the table again from the frame's database.
    void Rebuild();
    // Titles the window.
    void SetTableTitle(const SString& title);
    // The window title of a table: the command's name and what it shows.
    static SString TitleOf(const SString& shown);
    // The panes that show the table; null before the window was made.
    TableGridWin* GetGridWin() const;
    const SString& GetDatabasePath() const { return databasePath_; }
    // The tournament shown; -1 for a list of games.
    int GetTournament() const { return tournament_; }
    const std::vector<int>& GetGames() const { return games_; }
    // The first game shown; 0 without games.
    int GetFirstGame() const { return games_.empty() ? 0 : games_.front(); }

    // Whether a table is shown.
    bool IsTableShown() const;
    // The shown table; null without one.
    Tournament* GetTable() const { return table_.get(); }
    // The table's text, plain or tab-separated; without a buffer the length alone. 0 without
    // a table.
    std::int32_t WriteTableText(std::string* buffer, bool tabbed) const;
    // Shows the database's next (or previous) tournament; false when there is none.
    bool ShowNextTournament(bool forward);
    // Shows the tournament of the game of the frame's database, titled with its name; false
    // when the game belongs to none.
    bool ShowTournamentOf(Database& database, int game);
    // Switches between the default tolerance and the forced all-play-all reading, then
    // rebuilds the table.
    void ForceRoundRobin();
    std::int16_t GetTolerance() const { return style_.tolerance; }
    // Sets the table's font size and shows the table again.
    void SetFontSize(int size);
    int GetFontSize() const { return fontSize_; }
    // The sizes of the font-size choice: 6, 8 to 36 in steps of 1 up to 12 and 2 above, 48 and
    // 72, and the current size as a 21st entry when it is none of them.
    static std::vector<int> FontSizeChoices(int current);
    // Copies the table as text to the clipboard, tab-separated or plain; false (message 1076)
    // when the text is empty or too long.
    bool CopyTableText(bool tabbed) const;
    // Opens the first of a double-clicked result's games (a mark holds one). Answers the
    // opened game, -1 for none. A team's match in a table of more than two teams goes to the
    // lower pane instead (ShowTeamGames).
    std::int32_t OpenCellGames(const std::vector<std::int32_t>& games);
    // Shows the games, player by player, in the lower pane.
    void ShowTeamGames(const std::vector<std::int32_t>& games);
    // The table of the lower pane; null without one.
    Tournament* GetLowerTable() const { return lowerTable_.get(); }
    // The database rewritten under the frame, which it leaves closed until the rewrite ends;
    // empty otherwise.
    const DirEntry& GetClosedDatabasePath() const { return closedDatabasePath; }
    // The shown games under their new numbers after a rewrite whose renumbering table holds,
    // for each new number k + 1, the old number - 1: game n becomes k + 1 for the entry k
    // that holds n - 1; games without an entry are gone. Sorted.
    static std::vector<int> RenumberedGames(const std::vector<int>& games,
                                            const std::int32_t* table, int count);
    // A rewrite of the frame's database starts (it stays closed) or ends: when the end event
    // carries a renumbering table (its payload, the count its value) the games follow it and
    // the table is built anew.
    void OnAppEvent(AppEvent& event) override;

protected:
    std::unique_ptr<CommandManager> CreateCommandManager() override;
    unsigned GetMenuResourceId() const override { return kTableMenu; }
    void InstallKeyHandler() override;
    // The frame's box of font sizes, shown, with the current size selected.
    void CreateComboBar() override;

private:
    // Fills the font-size box with the choices for the current size and selects it.
    void FillFontSizes();
    // An entry chosen in the font-size box sets that size.
    long OnFontSizeChosen(void* bar);
    // Escape without modifier keys closes the frame.
    long OnKey(void* event);
    // Shows the table in the upper pane, or the message when there is no table.
    void ShowTable();
    // The message of a pane without a table.
    static SString NoGamesText();
    // The path to open the frame's database by: none while it is rewritten.
    SString OpenablePath() const;

    SString databasePath_;
    DirEntry closedDatabasePath;
    int tournament_ = -1;
    std::vector<int> games_;
    TableStyle style_;
    int fontSize_ = kDefaultFontSize;
    std::unique_ptr<CTourManager> manager_;
    std::unique_ptr<Tournament> table_;
    std::unique_ptr<CTourManager> lowerManager_;
    std::unique_ptr<Tournament> lowerTable_;
};
