#pragma once
// EnginePaneSet: the engine-output panes of one window. The set creates, numbers, places,
// loads, closes and saves the panes; it owns the window's engine manager, which pairs each pane
// with the engine wrapper that drives it, and the window's book pane, which it docks in its
// own slot or as a tab. It writes the opening name of the current position into the frame's
// info line. It knows the window only through the window's engine link.
#include "framework/base/sstring.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class BookInGameWindow;
class DirEntry;
class EngineOutputWindow;
class EngineWinLink;
class GameCursor;
class GridParentWindow;
class LocalEngineManager;
class RZConfig;
class TabWindow;
class Texture;
namespace ChessEngine64 {
class EngineSpec;
class EngineWrapper;
} // namespace ChessEngine64

class EnginePaneSet {
public:
    using EngineWrapper = ChessEngine64::EngineWrapper;
    using EngineSpec = ChessEngine64::EngineSpec;

    // Most engine panes of one window.
    static constexpr int kMaxPanes = 6;
    // Plies between which the opening name of the position is shown, both included.
    static constexpr int kFirstOpeningNamePly = 7;
    static constexpr int kLastOpeningNamePly = 45;
    // Message numbers: the caption of the book tab, the title of an empty pane, the panel text
    // while an engine unloads, and the runtime error of a failed book tab.
    static constexpr int kMsgBookCaption = 393;
    static constexpr int kMsgEmptyPaneTitle = 691;
    static constexpr int kMsgUnloadingEngine = 771;
    static constexpr int kErrBookTab = 11804;

    // No panes, no book pane, a new engine manager; the grid is the link's window (the link is
    // not owned and must outlive the set).
    explicit EnginePaneSet(EngineWinLink* link);
    // Deletes every pane, then the engine manager; the book pane goes with DeleteBookWindow.
    ~EnginePaneSet();
    EnginePaneSet(const EnginePaneSet&) = delete;
    EnginePaneSet& operator=(const EnginePaneSet&) = delete;

    // ---- Queries ----
    bool CanAddPane() const { return count < kMaxPanes; }
    bool HasEngines() const;
    bool HasLastEngine() const;
    int GetPaneCount() const { return count; }
    // Pane index (0 to count - 1), or null.
    EngineOutputWindow* GetPane(int index) const;
    // The pane's index in the set, or -1.
    int IndexOf(const EngineOutputWindow* pane) const;
    LocalEngineManager& GetEngineManager() const { return *engines; }
    // The engine of pane 0, or null.
    EngineWrapper* GetFirstPaneEngine() const;
    // The engine of the first pane, in pane order, that is not locked, or null.
    EngineWrapper* GetFirstUnlockedEngine() const;
    // The display name of the engine added last; empty when none. Also stored in text.
    SString GetLastEngineName(SString& text) const;
    // The engines file: the default layout file's path with the base name "Engines".
    DirEntry GetEnginesFile(DirEntry& path) const;
    // The layout key of pane slot index: "Eng" and the index.
    static SString PaneKey(int index);

    // ---- Window state handed to every pane ----
    void SetBoardFlipped(bool flipped);
    void SetEnginesAllowed(bool allowed);
    void SetBookTexture(const Texture& texture);

    // ---- Creating panes and loading engines ----
    // A new pane in the next engine slot, not yet paired with an engine, whose start button
    // also calls the manager's stop link. Null when six exist.
    EngineOutputWindow* CreatePane();
    // Pane index when it exists, else a new pane paired with a new wrapper of the manager.
    EngineOutputWindow* GetOrCreatePane(int index);
    EngineOutputWindow* CreateNextPane();
    // The engine-selection dialog of the program: loads an engine the user picks for the
    // variant into the wrapper, not offering the engines listed; false on cancel or failure.
    using EngineChooser =
        std::function<bool(EngineWrapper&, int variant, const std::vector<EngineWrapper*>&)>;
    // Sets the program's chooser (an empty one unsets it). Without one, a pane gets the
    // configured engine of the variant.
    static void SetEngineChooser(EngineChooser chooser);
    // Loads an engine into the pane's wrapper through the engine chooser; the engines loaded
    // elsewhere are not offered. False when the user cancels or the load fails.
    bool LoadEngineIntoPane(EngineOutputWindow* pane, const std::vector<EngineWrapper*>& loaded);
    // A new pane beside the main one with an engine the user chooses; null when six panes
    // exist or the load fails (the new pane is closed again).
    EngineOutputWindow* AddKibitzer();
    // The same with the engine a configured engine names, without a dialog; null on failure.
    EngineOutputWindow* AddEngineFromSpec(const EngineSpec& configured);
    // A new pane for a companion instance of the pane's engine (a UCI engine that supports
    // pairing); null when that is not possible.
    EngineOutputWindow* AddPaneForEngineCopy(EngineOutputWindow* pane);
    // Offers the pane a new engine (its own is offered too); false on cancel or failure.
    bool ReloadEngine(EngineOutputWindow* pane);

    // ---- Closing panes and unloading engines ----
    // Hides the pane's slot; false for a window that is not a pane of the set.
    bool ClosePane(EngineOutputWindow* pane);
    // The grid closes the pane: its engine stops.
    void OnPaneClosing(EngineOutputWindow* pane);
    // Saves the pane's settings and unloads the engine under a panel naming it; false for null.
    bool UnloadEngine(EngineWrapper* wrapper);
    // UnloadEngine of the pane's engine, then RemovePaneAt.
    void UnloadAndRemovePane(int index);
    // Takes the pane out and deletes it; later panes and their slots move down one place.
    void RemovePaneAt(int index);
    void RemovePane(EngineOutputWindow* pane);
    // Closes the pane of the last engine while there is one; true when one was closed.
    bool CloseAllPanes();
    // Closes the last engines' panes down to one; the grid closes that one.
    bool CloseAllPanesLastByGrid();
    // The grid closes the pane of the engine added last; false without engines.
    bool CloseLastEngine();

    // ---- Panes lent to the engines of a match ----
    // The pane at the index for an engine that plays in the window, paired with no engine of the
    // window's and shown: a pane the window has gives up its own engine meanwhile (stopped and
    // frozen); the next pane after the last one is opened, as Add Engine opens one. Null for a
    // pane further on, one lent already or a seventh.
    EngineOutputWindow* LendPane(int index);
    // A lent pane back: its own engine paired with it again (frozen as it was), its name, title
    // and shown state as before the loan, its output emptied; a pane opened for the loan is
    // closed. Nothing for a pane not lent.
    void ReturnPane(EngineOutputWindow* pane);
    bool IsLent(const EngineOutputWindow* pane) const;

    // ---- The main engine's pane ----
    // Lines of the main pane within 1 to 64 (multi-line mode only).
    void ChangeMainLineCount(int delta);
    // '+' and '-' change the main pane's line count (true); other keys answer false.
    bool KeyInput(int key);
    void EditMainSearchInfo();
    void CopyMainAnalysis();

    // ---- Layout and saving ----
    // The recipes of every engine slot for a pane of the width.
    void BuildPaneRecipes(int width);
    // "NEngines" and the configured engines of the visible panes, indexed densely from 0;
    // "NEngines" is the number of configured engines written.
    void SaveEngines(RZConfig& config);
    // Every pane saves its settings into the engines file.
    void SavePaneSettings();

    // ---- Book window ----
    void AttachBookTab(TabWindow* tabs);
    void RestoreBookPlacement(TabWindow* tabs);
    void MoveBookToTab(TabWindow* tabs);
    void ShowBookAsPane(bool asPane, TabWindow* tabs);
    void ToggleBookPane(TabWindow* tabs);
    void DeleteBookWindow();
    BookInGameWindow* GetBookWindow() const { return book; }

    // ---- Opening name ----
    // Where the opening name goes; the frame's info line unless another is set.
    std::function<void(const SString&)> infoLine;
    // The frame's info line: empty for an empty game, the opening's name between plies 7 and 45.
    void ShowOpeningName(GameCursor& cursor);

private:
    // The grid slot of pane index.
    int SlotOf(int index) const;
    // The engine paired with the main engine's pane, and that pane; null when either is missing.
    EngineOutputWindow* GetMainPane() const;
    // The engines loaded now, in any pane of any window.
    std::vector<EngineWrapper*> LoadedEngines() const;
    // After a successful load: multi-line mode, the slot shown, the engine listed.
    void ShowLoadedPane(EngineOutputWindow* pane);
    // Opens the engines file and lets every pane (or one) save its settings.
    void SaveSettingsOf(EngineOutputWindow* pane);
    // The book pane as a tab of the strip.
    void AddBookTab(TabWindow* tabs);
    // The book pane as the window of the book slot.
    void PlaceBookInSlot(TabWindow* tabs);

    // A lent pane and what it gives back: its own engine (null when opened for the loan) with
    // its freeze, its title and whether its slot was shown.
    struct Loan {
        EngineOutputWindow* pane = nullptr;
        EngineWrapper* own = nullptr;
        bool opened = false;
        bool ownFrozen = false;
        bool shown = false;
        bool enginesAllowed = true;
        SString title;
    };

    GridParentWindow* grid; // not owned
    std::unique_ptr<LocalEngineManager> engines;
    std::array<EngineOutputWindow*, kMaxPanes> panes{}; // owned
    int count = 0;
    EngineWinLink* link;              // not owned
    BookInGameWindow* book = nullptr; // owned
    std::vector<Loan> loans;
};
