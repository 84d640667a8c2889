#pragma once
// GameListWindow: the database list that shows a database's games and texts, one item per
// line in database order (line n shows item n + 1), or, while filtered, the games the last
// search found. A row shows the item's header, its header and moves, or its moves (the row's
// display mode); deleted games are struck out. Return opens the cursor game through the list
// operations, Delete toggles the deletion marks of the selection.
#include "app/db/files/sortedlongarr.h"
#include "app/dbwindow/dblistwin.h"
#include "app/dbwindow/search/cformatgamelist.h"

#include <cstdint>
#include <memory>

class DatabaseListSettings;
struct DatabaseViewState;
class GameHeader;
class GameTitleWindow;
class RZPlayer;

class GameListWindow : public DBListWin {
public:
    // The longest first-name part a row shows, and the widest white column (in line heights)
    // below which a row shows one first-name character.
    static constexpr int kMaxFirstNameLength = 20;
    static constexpr int kShortNameColumn = 32;

    // A list of the database (may be null) on the parent; it shows item count lines and takes
    // the database's list settings from the database manager.
    GameListWindow(Window* parent, Database* database, const Font& font);
    // Stores the list's place in the database's list settings.
    ~GameListWindow() override;

    // ---- Content ----
    int GetLineCount() override;
    // Paints one line in its row's display mode; rows from the 300th on stay empty.
    int PaintLine(int line, const Point& origin, int firstColumn) override;
    // The title row whose columns the rows follow.
    GameTitleWindow* GetTitleRow() const { return titleRow.get(); }
    // The number of items the list shows (games found while filtered).
    int GetGameCount() const { return gameCount_; }
    // Called with the list whenever the number of items it shows changed.
    void SetCountChangedLink(const Link& link) { countChanged_ = link; }
    // The games the last search found, in database order; null before a search.
    const SortedLONGArr* GetFound() const { return found_.get(); }
    // How many first-name characters a row shows (1 to 20; other values are clamped).
    void SetNameLength(int length);
    int GetNameLength() const { return GetFormat().nameLength; }
    // The list's format as the format dialog edits it.
    GameListFormat GetListFormat() const;
    // Takes the format: the first-name length (clamped), the source and annotator switches,
    // the title row's wide title and full date, and the footer shown or removed; the list is
    // laid out and painted again.
    void ApplyListFormat(const GameListFormat& format);
    // Edits the format in the format dialog; on OK the list takes it and the database's view
    // record keeps it (the full date also as the program's default). True only on OK.
    bool EditListFormat() override;
    // Writes the title row's shares and the list's format into the view record.
    void StoreListFormat(DatabaseViewState& state) const;

    // ---- Lines and games ----
    // The item of the row: while filtered the found game of its line, else line + 1; 0 past
    // the end of a filtered list. A row above line 0 resets the top line and answers 1.
    int GameAtLine(int row) override;
    // The line of the game: while filtered its place among the found games (-1 when absent),
    // else game - 1.
    int LineOfGame(int game) const;
    int CurrentGame() override;
    // The list for screen readers: the rows it shows, each named by its game's number, players,
    // event, result and date; the cursor's row is chosen.
    bool DescribeAccessible(plat::AccessibleQuery& query) override;
    int NextGame(int direction, int game) override;
    int FirstGame() override;
    std::unique_ptr<SelectedGameArr> GetSelectedGames() override;

    // ---- Place ----
    // Takes the view record: the title row's shares and switches, the list format (the
    // first-name length clamped to 1..20), the footer, the rows' display mode, and the top and
    // cursor lines when the top line lies more than five lines before the end.
    void LoadViewState(const DatabaseViewState& state);
    // Writes the rows' mode and the place (the top line and the cursor line; while filtered
    // both are the line before the top row's game) into the view record.
    void StoreViewState(DatabaseViewState& state);
    // The first layout shows the place the settings gave.
    void Resize() override;

    // ---- Operations ----
    // Tests every game against the mask (Escape stops the loop) and lists the games found;
    // the page shows each of the first 99 finds as it is found, then every 5000th.
    int RunSearch(const GameSearchMask& mask) override;
    // The game a search tests first for the database's first candidate: the candidate.
    virtual int GameAt(int index) { return index; }
    // Whether a running search still paints the rows it fills.
    bool IsRefreshPending() const { return refreshPending; }
    void ResetContent() override;
    // Opens the cursor item, or the first selected game with the others merged into it.
    void OpenCurrent() override;
    // Toggles the deletion marks of the selected items (or the cursor item), redraws them and
    // announces each changed item with a change event of kind 66.
    void ToggleDeletion() override;

    bool IsEmpty() override { return gameCount_ == 0; }
    // Whether the list shows any item.
    bool HasGames() const override { return gameCount_ != 0; }
    // Whether the deletion marks can change: items listed and a database that takes writing.
    bool CanDelete() const;
    // Toggles the deletion marks of the selection (ToggleDeletion).
    void DeleteSelection() { ToggleDeletion(); }
    // Whether Edit applies: the header of one row of a native database, or the common player
    // of several rows.
    bool CanEditSelection() const;
    // Whether the list has games to go through by tournament.
    bool CanGoToNextTournament() override { return HasGames(); }
    // Shows the first game of the next tournament after the cursor game on the top row; false
    // (with a beep while filtered) when there is none.
    bool GoToNextTournament();
    // Asks for a game number and puts the cursor on its line; false when cancelled or the game
    // is not listed.
    bool AskGameNumber();
    // Edits the header of the cursor item through the list operations and repaints its row;
    // false when nothing changed. With several rows selected it renames their common player
    // (RenameCommonPlayer).
    bool EditSelection();
    // The player who plays in every selected game (white wins over black when both do); false
    // when the selection holds no game or no such player.
    bool CommonPlayer(RZPlayer& player);
    // Asks for a new name of the selected games' common player and writes it into them
    // through the player library; a database without libraries shows message 461, a
    // selection without a common player message 1360. True in every case.
    bool RenameCommonPlayer();
    // Messages of the rename: no player library, no common player; the name question.
    static constexpr std::int32_t kMsgNoLibrary = 461;
    static constexpr std::int32_t kMsgNoCommonPlayer = 1360;
    static constexpr std::int32_t kMsgPlayerName = 1359;

    // ---- Clipboard ----
    // The drag's picture: the titles of the first 20 games, one below the other and each one
    // pixel further right, then "..." when there are more; the background is the transparent
    // colour (magenta).
    std::unique_ptr<VirtualDevice> MakeDragImage(const SelectedGameArr& games) override;
    static constexpr int kDragImageRows = 20;
    static constexpr int kDragRowHeight = 15;
    // Whether the database takes games and the games clipboard holds some.
    bool CanPaste() const;
    // Copies the clipboard's games into the database; false when refused or nothing was copied.
    bool Paste();

    // ---- Row texts ----
    // The annotation letters of a header's annotation flags a and amount flags b.
    static SString FlagLetters(std::uint32_t a, std::uint16_t b, bool withTeam);
    // "Last,F" with at most min(length, 20) first-name characters.
    static SString PlayerText(const RZPlayer& player, int length);
    // " (3.1)", " (3)", " [2]" or nothing for a round and sub-round.
    static SString RoundText(int round, int subRound);
    // The tournament column's text: the tournament with the round (a text item shows only a
    // round above 0), then with the switches ";" and the source, and the annotator in brackets.
    static SString TournamentText(const GameHeader& header, bool withSource, bool withAnnotator);
    // The date column's text of a packed date: the year, with full "/month" and "/day" when
    // they are known; nothing before year 1.
    static SString DateText(std::int32_t date, bool full);

    // The footer's count: "n=" and the number of games listed, then a gap before the moves.
    SString FooterCountText() const override;

protected:
    void OnDatabaseChanged(std::int32_t kind, std::int32_t value) override;
    // The headings follow row 0's display mode.
    void OnRowModesChanged() override;

private:
    int ItemOfLine(int line) const;
    void DrawHeaderRow(int game, const Point& origin, int scroll);
    void DrawMovesRow(int game, const Point& origin, int x, bool deleted);
    void DrawHeaderAndMovesRow(int game, const Point& origin, int scroll);
    // The players' last names ("White-Black"), bold (grey when deleted), shortened to the
    // width.
    void DrawHeaderSummary(const GameHeader& header, const Point& at, int width);
    // Draws the text shortened from its end until it fits the width.
    void DrawFitted(int x, int y, const SString& text, int width);
    bool IsDeleted(const GameHeader& header) const;
    int GetItemCount();
    // The database's list settings, which keep its view record; null without them.
    DatabaseListSettings* ListSettings() const;

    // Puts the top and cursor lines the settings gave on the page.
    void RestorePlace();
    // While a search fills the page: paints the newest found row and the rows below it.
    void RefreshFoundRows();

    // Shows "n=" and the number of games found.
    void ShowFoundCount();
    // The number column holds the highest item number and the row font's digits: the title
    // row lays out again (and repaints) when either changed.
    void FitNumberColumn();

    std::unique_ptr<GameTitleWindow> titleRow;
    int gameCount_ = 0;
    // The top and cursor lines to show at the first layout; -1 for none.
    int storedTop_ = -1;
    int storedCursor_ = -1;
    std::unique_ptr<SortedLONGArr> found_;
    Link countChanged_;
    // Set while a search paints the rows it finds, until the page is full.
    bool refreshPending = false;
};

// The game list numbers its lines in database order: it is the sequential game list the
// product's list derives from.
using SequentialGameListWindow = GameListWindow;
