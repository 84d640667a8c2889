#pragma once
// KeyListWindow: the database list that shows one level of a classification key of a native
// database: the ".." row that leads up (for every key but the root), the sub-keys of the key
// with their game counts, then the games classified under it. In tree mode it shows the key's
// sub-keys down to six levels, indented by depth. A sub-key row opens that key; a game row
// opens its game; the selection expands its sub-keys into their games.
#include "app/dbwindow/dblistwin.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CpoIO;
class FileCko;
class GameTitleWindow;

class KeyListWindow : public DBListWin {
public:
    // A row entry with this bit is a sub-key; without it a game number.
    static constexpr std::int32_t kSubKeyBit = 0x40000000;
    // The games of the rows the opening title looks at, and its ply before a game gave one.
    static constexpr int kTitleGames = 6;
    static constexpr int kNoKeyPly = 999;
    // Sub-key names are shortened to fit, but never below this many characters.
    static constexpr unsigned kMinNameLength = 5;
    // The deepest level the tree shows below the listed key.
    static constexpr int kTreeDepth = 6;
    // The error a game number 0 in a key shows when opened.
    static constexpr const char* kReclassify = "Please reclassify this key";
    // The text of an empty key, and the caption of the tree of the root.
    static constexpr std::int32_t kMsgEmptyKey = 728;
    static constexpr std::int32_t kMsgRootTree = 727;

    // The list of the key kind (4 for the openings key, 0x200000.. for the theme keys) of the
    // database (may be null: the list then shows nothing), starting at the key, as a tree or
    // normally.
    KeyListWindow(Window* parent, Database* database, std::uint64_t kind, std::int32_t startKey,
                  bool treeMode, const Font& font);
    ~KeyListWindow() override;

    // ---- Listing ----
    // Lists the key normally: ".." (not for the root), its sub-keys, then its games. The root
    // with exactly one sub-key shows that sub-key instead, on the first listing only.
    void ShowKey(std::int32_t key);
    // Lists the key as a tree of its sub-keys (".." first unless it is the root).
    void ShowKeyTree(std::int32_t key);
    // The title row (owned by the list).
    GameTitleWindow* GetTitleRow() const { return titleRow.get(); }
    // Goes to the parent key, in the remembered mode; in tree mode coming from a normal
    // listing the grandparent's tree shows (when the parent is not directly under the root).
    // The cursor goes to the key just left. False at the root or when the parent is unknown.
    bool GoUpOneLevel();
    // Whether the list is below the root and the key file knows the parent.
    bool CanGoUp() const;
    // Tree mode (and the remembered tree mode) on or off, the current key listed again.
    void SetTreeMode();
    void ClearTreeMode();
    // Names the listed key in the caption of the list's frame; nothing here (the product's
    // lists know their frame).
    virtual void UpdateFrameTitle() {}

    // ---- State ----
    // The listed key: -1 before the first listing, 0 for the root.
    std::int32_t GetCurrentKey() const { return currentKey_; }
    bool IsTreeMode() const { return treeMode_; }
    bool GetRememberedTreeMode() const { return rememberedTreeMode_; }
    // The entries of the rows and the depth of each row in the tree (0 in a normal listing).
    const std::vector<std::int32_t>& GetEntries() const { return rows_; }
    const std::vector<int>& GetDepths() const { return depths_; }
    // The entry of the line; 0 beyond the rows.
    std::int32_t EntryOfLine(int line) const;
    // The key kind and the sub-kind (high half) as one value.
    std::uint64_t GetKeyKind() const override { return kind_; }
    // The key file of the list (borrowed from the database), or null.
    FileCko* GetKeyFile() const { return keyFile_; }
    // Sub-key rows show their game counts.
    void ToggleCounts();
    bool ShowsCounts() const { return showCounts_; }

    // ---- Lines and games ----
    int GetLineCount() override;
    int PaintLine(int line, const Point& origin, int firstColumn) override;
    // Key lists give no game by line to the list operations.
    int GameAtLine(int /*row*/) override { return 0; }
    // The cursor row's entry (not the ".." row); -1 for none.
    int CurrentGame() override;
    // The game after (before) the game in the rows, wrapping; sub-keys skipped.
    int NextGame(int direction, int game) override;
    int FirstGame() override;
    // Whether the cursor row holds a game (not a sub-key or "..").
    bool CanCrossTable() override;
    // The cross table of the cursor game's tournament; false on a sub-key or the ".." row.
    bool CrossTable() override;
    // The first line holding the entry; 0 when none does.
    int LineOfGame(std::int32_t entry) const;
    bool IsEmpty() override { return rows_.empty(); }
    // Whether there are rows and the last one is a game.
    bool HasGames() const override;
    // The selected rows' games, every selected sub-key expanded into all games below it.
    std::unique_ptr<SelectedGameArr> GetSelectedGames() override;

    // ---- Operations ----
    // Filters the current key's games by the mask; the number of games kept.
    int RunSearch(const GameSearchMask& mask) override;
    void ResetContent() override {}
    // ".." goes up, a sub-key is listed normally (the remembered mode stays), a game opens.
    void ActivateLine() override;
    // Opens the cursor game (two or more selected rows: the selection); a game number 0, or
    // one the database does not hold, shows "Please reclassify this key".
    void OpenCurrent() override;
    // Opens the game through the list operations, at the filter's match while filtered, else
    // at the chosen first move when one was chosen, else at the ply GetKeyPly gives.
    bool OpenGameAtKey(std::int32_t game);
    // The ply at which the game reaches the listed key: in the openings key with its position
    // file the ply of the game's first position that the file puts under the key (1 when none
    // does); otherwise 1 when the list's own mask has no criteria, else the ply of
    // the mask's first match in the game (kNoMatchPly for none or an unreadable game).
    int GetKeyPly(std::int32_t game);
    // A new mask that finds the games of the listed key; the list keeps a copy while it is not
    // filtered. No key file here holds the key's positions, so the mask is empty.
    virtual std::unique_ptr<GameSearchMask> GetKeySearchMask() const;
    // The row's action: ".." goes up in tree mode, a sub-key shows as a tree, a game row
    // cycles its display mode.
    void CycleRowMode(int row) override;
    // Whether exactly one row is selected; classifies that key (or the listed one) again.
    bool CanClassifyCurrentKey() const;
    bool ClassifyCurrentKey();
    // Alt+N toggles the counts.
    bool KeyInput(const KeyEvent& event) override;
    // The game rows' switch, then the key rows': key names show figurines unless the interface
    // writes its own piece letters (Polish, Russian) on a system without a Cyrillic code page.
    void UpdateFigurineMode() override;
    // The drawer of the key names (figurines and letters).
    FigurineFonts& GetKeyText() { return keyText; }
    // The rows and the key names take the font.
    void ChangeFont(const Font& font) override;

    // The name shortened from its end, one character at a time while longer than five, until
    // the measure fits the width; five characters or fewer stay whole.
    static SString FitKeyName(const SString& name, int width,
                              const std::function<int(const SString&)>& measure);

private:
    void AppendValues(std::int32_t key, std::int32_t flags);
    void AppendTree(std::int32_t key, int depth);
    std::int32_t ParentOf(std::int32_t key) const;
    void Relist();
    void PaintKeyRow(int line, const Point& origin, int scroll);
    void PaintTreeRow(int line, const Point& origin, int scroll);
    void PaintGameRow(std::int32_t game, const Point& origin, int scroll);
    void PaintUpRow(const Point& origin, int scroll);
    SString CountText(std::int32_t key) const;
    // The title row of a theme key: the kind's name at the root, else the key's name with
    // the move letters of the interface language. The openings key shows its opening title
    // unless the user chose the rows' first move.
    void ShowKeyTitle();
    // The openings key's two title lines: the ECO code its games share and the moves to the
    // key's position (the first ply the rows' moves start from), then the opening's name.
    void ShowOpeningTitle();
    // The ply at which the game reaches the listed key's position in the position file; 1
    // (its start) when it does not or cannot be read.
    int PositionKeyPly(CpoIO& positions, std::int32_t game);

    std::uint64_t kind_;
    FileCko* keyFile_ = nullptr;
    std::int32_t currentKey_ = -1;
    std::vector<std::int32_t> rows_;
    std::vector<int> depths_;
    bool treeMode_;
    bool rememberedTreeMode_;
    bool showCounts_ = false;
    std::unique_ptr<GameTitleWindow> titleRow;
    FigurineFonts keyText;
};
