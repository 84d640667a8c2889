#pragma once
// LocalEngineManager: the engines of one game view. Wrappers lists them in the order they were
// added (the first is the main engine); Pairs pairs each wrapper with its output pane and keeps
// what the kernels ask of that pane: whether it is locked (frozen: it stays on its position),
// the game it follows, whether it shows the threat analysis, whether automatic analysis pauses
// it, its main-engine marker, option flag, reference values and callback. The manager listens
// to each wrapper's progress and hands the output to its pane through the hooks the owner of
// the panes sets. Wrappers are not owned: the view that added them keeps them, but for
// those CreateEngineWrapper made (until its engine panes exist, whoever adds an engine removes
// it before it goes). It hears the application events that the engine search options changed.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/engines/enginemanagerlistener.h"
#include "app/engines/engineprogresslistener.h"
#include "framework/base/link.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class Engine;
class EngineConfigStore;
class EngineOutputWindow;
class GameCursor;
class Move;
namespace ChessEngine64 {
class EngineHistoryListener;
class EngineSpec;
class EngineWrapper;
} // namespace ChessEngine64

// The event that asks the owner of an engine pane to close it (its payload is the pane).
constexpr std::int32_t kAppEventCloseEngineWindow = 22;
class CloseEngineWinEvent : public AppEvent {
public:
    explicit CloseEngineWinEvent(EngineOutputWindow* pane) : AppEvent(kAppEventCloseEngineWindow) {
        payload = pane;
    }
    EngineOutputWindow* GetPane() const { return static_cast<EngineOutputWindow*>(payload); }
};

// One engine of the view with its output pane (null without one) and the pane's states.
struct EngineAndWinItem {
    ChessEngine64::EngineWrapper* wrapper = nullptr; // not owned
    EngineOutputWindow* pane = nullptr;              // not owned
    GameCursor* game = nullptr;                      // the game the pane follows; not owned
    bool locked = false;                             // the pane stays on its position
    bool threat = false;                             // the pane shows the threat analysis
    bool paused = false;                             // automatic analysis drives the engine
    bool mainMarker = false;                         // the pane shows the main engine
    bool option = false;                             // the pane's option flag
    std::array<std::int32_t, 2> reference{};         // the first reference pair
    std::array<std::int32_t, 2> gameReference{};     // the second, set with the game
    Link callback;                                   // analysis jobs point it at themselves
};

class LocalEngineManager : public AppEventBusDevice,
                           public LinkHdl,
                           public ChessEngine64::EngineProgressListener,
                           public EngineManagerListener {
public:
    using EngineWrapper = ChessEngine64::EngineWrapper;
    using EngineSpec = ChessEngine64::EngineSpec;

    // The settings group of the main engine's entry.
    static constexpr const char* kMainEngineGroup = "MainEngine";
    // The application event that the engine search options changed.
    static constexpr std::int32_t kAppEventEngineSearchParams = 21;

    // The output a wrapper reports, handed to its pane by the paneOutput hook.
    enum class PaneOutput { Lines, Refutation, Sample, Nodes, Depth, Title, Idle };

    // No engines; the main engine's entry is a default entry; the manager is its own first
    // listener (OnDepthChanged).
    LocalEngineManager();
    ~LocalEngineManager() override;
    LocalEngineManager(const LocalEngineManager&) = delete;
    LocalEngineManager& operator=(const LocalEngineManager&) = delete;

    // Engine search options changed (21): ApplyEngineSearchParams; an engine unloaded (20):
    // OnEngineUnloaded. Other events pass.
    void OnAppEvent(AppEvent& event) override;
    // A paired UCI engine went: a companion frees its main engine, whose pane is unlocked; a
    // main engine's companion is closed and its pane's owner asked to close the pane. Other
    // engines change nothing.
    void OnEngineUnloaded(Engine* engine);

    // --- wrappers, panes and pairs ---
    // Appends the engine to the pairs (without pane) and to the wrappers; nothing when it is
    // there already.
    void AddEngine(EngineWrapper* engine);
    // Forgets the engine and its pair (its links detached); nothing when it is not there.
    void RemoveEngine(EngineWrapper* engine);
    // A new wrapper that the manager owns, appended as AddEngine does.
    EngineWrapper* CreateEngineWrapper();
    // Sets the pane of the wrapper's pair, or appends a new pair; points the wrapper's links at
    // the manager; a wrapper with an engine shows its name in the given pane.
    void AddPair(EngineWrapper* wrapper, EngineOutputWindow* pane);
    // The manager becomes the wrapper's listener of its lines, refutation, sample, result reset,
    // nodes and depth, which it hands to the wrapper's pane (depth: to every listener).
    void InstallWrapperLinks(EngineWrapper* wrapper);
    // Those six listeners emptied.
    void DetachWrapperLinks(EngineWrapper* wrapper);
    // Appends to the wrappers, then ApplyEngineSearchParams.
    void AddWrapper(EngineWrapper* wrapper);
    bool ContainsWrapper(const EngineWrapper* engine) const;
    bool Contains(const EngineWrapper* engine) const { return ContainsWrapper(engine); }
    // The wrapper has a pair: its output reaches the manager (and its pane, when it has one).
    bool HasPair(const EngineWrapper* wrapper) const { return FindPair(wrapper) != nullptr; }
    // Removes and deletes the wrapper's pair with its links detached; the main wrapper is
    // forgotten when it is this one. The wrapper stays listed and with its caller.
    void DetachPair(EngineWrapper* wrapper);
    int GetEngineCount() const { return static_cast<int>(Wrappers.size()); }
    // The first engine added, or null.
    EngineWrapper* GetMainEngine() const;
    // The engine added last, or null.
    EngineWrapper* GetLastEngine() const;

    // Pairs a listed engine with the output pane that shows it (not owned; null unpairs);
    // nothing for an engine not listed. The pane names its engine itself.
    void PairEngineWindow(const EngineWrapper* engine, EngineOutputWindow* pane);
    // The pane paired with the engine, or null.
    EngineOutputWindow* FindEngineWindow(const EngineWrapper* engine) const;
    EngineOutputWindow* GetEngineWindow(const EngineWrapper* engine) const {
        return FindEngineWindow(engine);
    }
    // The engine paired with the pane, or null.
    EngineWrapper* GetWindowEngine(const EngineOutputWindow* pane) const;
    // The pane of the first pair that has one, or null.
    EngineOutputWindow* GetFirstWindow() const;
    // In the wrappers' order, the pane of the first wrapper whose pane is not locked; null.
    EngineOutputWindow* FindFirstUnlockedWindow() const;
    // GetFirstWindow exists and is not paused.
    bool IsFirstWindowActive() const;
    // The pair of the main wrapper's pane, or null.
    const EngineAndWinItem* GetMainWindowDisplay() const;
    // The listeners told OnDepthChanged with every wrapper that reports a new depth. Each
    // listener (not owned; null is ignored) is held once, and listeners are told in ascending
    // order of their addresses; one added or removed while they are told is told, or skipped,
    // from the next step on. Removing one not held does nothing.
    void AddListener(EngineManagerListener* listener);
    void RemoveListener(EngineManagerListener* listener);
    // The output handlers told OnEngineOutput with every wrapper that reports new lines (its
    // engine's output), after its pane showed them, by the same rules; an engine match feeds
    // its evaluation graph from there.
    void AddOutputHandler(EngineManagerListener* handler);
    void RemoveOutputHandler(EngineManagerListener* handler);

    // How a pane's output is emptied, and how it shows a wrapper's output, title or idle
    // state; the owner of the panes sets them.
    std::function<void(EngineOutputWindow*)> resetPane;
    std::function<void(EngineOutputWindow*, PaneOutput, EngineWrapper&)> paneOutput;
    // How an engine that plays in the window (a match's engine) borrows the window's output
    // pane at the index and gives it back; the owner of the panes sets them. lendPane answers
    // the pane, paired with no engine of the window's, or null when the window cannot show it.
    std::function<EngineOutputWindow*(int index)> lendPane;
    std::function<void(EngineOutputWindow*)> returnPane;
    // Empties the output pane of the main engine (a move was made); nothing without a main
    // engine, its pane or the hook.
    void ResetMainPane();

    // The stop link of the engine panes: a run that the user may stop from any engine pane (an
    // engine match, a tournament) sets its stop here for its duration and clears it after (an
    // empty link). The owner of the panes points each pane's start-button notification at
    // OnPaneStartPressed, which calls the link with the pane; nothing while it is empty.
    void SetPaneStopLink(const Link& link) { paneStopLink = link; }
    const Link& GetPaneStopLink() const { return paneStopLink; }
    long OnPaneStartPressed(void* pane);

    // --- pane-wide operations, over every pair with a pane ---
    void SetWindowsOption(bool value);
    void SuspendEngineWindows();
    void ResumeEngineWindows();
    void SetWindowsReference(std::int32_t first, std::int32_t second);
    void UnlockAllWindows();
    // The panes of the listed wrappers unlocked.
    void UnlockWrappersWindows();
    // Every pane unlocked and its output emptied.
    void UnlockAndClearAllWindows();
    // Calls the function with the manager, each pane and the data.
    void ForEachWindow(void (*function)(LocalEngineManager&, EngineOutputWindow*, void*),
                       void* data);
    // The wrapper's pane shows the wrapper's engine name; answers the pane.
    EngineOutputWindow* ShowEngineTitle(EngineWrapper* wrapper);
    // The wrapper's pane shows the idle state.
    void ResetEngineWindow(EngineWrapper* wrapper);
    // The wrapper's pane's callback := the link; answers the pane.
    EngineOutputWindow* SetWindowCallback(EngineWrapper* wrapper, const Link& link);
    // The wrapper's pane's threat mode; false without pane. Switching it is refused while the
    // pane is paused.
    bool IsThreatMode(const EngineWrapper* wrapper) const;
    bool SetPaneThreatMode(EngineWrapper* wrapper, bool on);
    // Every unlocked pane follows the game with the second reference pair.
    void AttachWindowsToGame(GameCursor* game, std::int32_t first, std::int32_t second);
    // Every pane following the game: its wrapper stops, the pane is unlocked, follows no game
    // and its second reference pair is 0.
    void DetachWindowsFromGame(const GameCursor* game);

    // The output pane of an engine: frozen (locked) panes take no new positions; the cursor
    // (not owned) is the game place the pane analyses. Nothing for an engine not listed.
    void SetOutputFrozen(const EngineWrapper* engine, bool frozen);
    bool IsOutputFrozen(const EngineWrapper* engine) const;
    void SetPaneCursor(const EngineWrapper* engine, GameCursor* cursor);

    // --- engine control; the guarded ones do nothing while another one runs ---
    // Every paired wrapper stops and its pane's output is emptied (guarded).
    void StopAll();
    // The same for the wrappers whose pane is missing or not locked.
    void StopUnlockedEngines();
    // The pane's wrapper stops (guarded).
    void StopEngineOfWindow(EngineOutputWindow* pane);
    // The pane's wrapper searches again for a move better than its best by the margin, its
    // best move left out (guarded); false when it has no best move or cannot.
    bool RequestSearchBetter(EngineOutputWindow* pane, std::int32_t margin);
    // The engine's line count; with restart the running search starts again with it, and the
    // manager waits 100 ms (guarded).
    void SetLineCount(EngineWrapper* engine, std::int32_t lines, bool restart);
    // The pane's wrapper's evaluation window (width and switch), then the same restart
    // (guarded).
    void SetLineSettingA(EngineOutputWindow* pane, std::int32_t value, bool on, bool restart);
    // The pane's wrapper's evaluation target (value and switch), then the same restart
    // (guarded).
    void SetLineSettingB(EngineOutputWindow* pane, std::int32_t value, bool on, bool restart);
    // The two line settings under the names the engine panes use: the evaluation window (A)
    // and the evaluation target (B).
    void SetEvalWindow(EngineOutputWindow* pane, std::int32_t width, bool on, bool restart) {
        SetLineSettingA(pane, width, on, restart);
    }
    void SetEvalTarget(EngineOutputWindow* pane, std::int32_t value, bool on, bool restart) {
        SetLineSettingB(pane, value, on, restart);
    }
    // The engine analyses the game's position (with threat analysis the position after a null
    // move, nothing in check); nothing for an engine not listed or frozen (guarded).
    void StartEngineInWindow(EngineWrapper* engine, GameCursor& game);
    // The game moved: the engines adapt to its variant, and every engine whose pane is not
    // frozen follows the game without threat analysis and analyses its position.
    void OnGameChanged(GameCursor& game);
    // Whether the threat of the game of the first unlocked pane may be analysed: the side to
    // move is not in check and the last move (when there is one) is no null move.
    bool CanAnalyseThreat() const;
    // The same for the main engine's pane, which ToggleThreat switches.
    bool CanToggleThreat() const;
    void ToggleThreat();
    bool IsThreatShown() const;
    // The move of the first wrapper with an unlocked pane that has a best move; false when
    // none.
    bool ChooseMoveFromEngines(Move& move);
    bool HasMoveFromEngines() const;
    // Some wrapper has no locked pane (a wrapper without pair counts as free).
    bool HasFreeEngine() const;
    // The first engine that is loaded and whose pane is not frozen, or null; its move.
    EngineWrapper* GetFirstActiveEngine() const;
    bool HasActiveEngine() const { return GetFirstActiveEngine() != nullptr; }
    bool GetActiveEngineMove(Move& move) const;

    // --- the main engine ---
    // The main engine: the wrapper chosen (null when none or after it went) and its configured
    // engine, made from the wrapper's engine (a default entry without wrapper or engine).
    // Every pane's main-engine marker follows.
    void SetMainEngine(EngineWrapper* wrapper);
    // Every pane's marker off, then ApplyEngineSearchParams.
    void ClearMainMarks();
    // The main wrapper := the wrapper; its configured engine from its engine (whose pane shows
    // the name), else from the wrapper, else a default entry; then ApplyEngineSearchParams.
    void SetMainEngineFromWrapper(EngineWrapper* wrapper);
    void ClearMainSpecParameters();
    // A UCI main engine's variants from its descriptor.
    void RefreshMainSpecVariants();
    EngineWrapper* GetMainWrapper() const { return MainWrapper; }
    const EngineSpec& GetMainSpec() const { return *MainSpec; }
    // The main engine's entry in the group "MainEngine" (emptied first), with index 0.
    void SaveMainEngine(EngineConfigStore& config) const;
    // Reads it back; nothing when the group is missing.
    void LoadMainEngine(EngineConfigStore& config);
    // Loads the main engine's entry (when it has a name) into the wrapper, else the program's
    // configured engine for standard chess, and makes the wrapper the main engine.
    void LoadMainEngineInto(EngineWrapper& wrapper);

    // The program's three engine search switches; false while the program has none. The
    // program installs the source.
    using SearchSwitchesSource = std::function<bool(std::array<bool, 3>&)>;
    static void SetSearchSwitchesSource(SearchSwitchesSource source);
    // The main wrapper (else the first) takes the program's three search switches and the
    // history link and listener (not owned); every other wrapper has them off and empty.
    void ApplyEngineSearchParams();
    ChessEngine64::EngineProgressListener* MainHistoryToLink = nullptr;
    ChessEngine64::EngineHistoryListener* MainHistoryMovesLink = nullptr;

    // --- closing ---
    // The wrapper's engine, with its parameters and options, is remembered in the program's
    // store of configured engines; nothing for null.
    void RememberEngineSettings(const EngineWrapper* engine);
    // Closes the engine: it is remembered in the program's store of configured engines, its
    // engine is unloaded, and it leaves the list (deleted when the manager made it).
    void CloseEngine(EngineWrapper* engine);
    // Closes every engine, first to last.
    void CloseAllEngines();
    // Closes the first pair's wrapper until no pair is left.
    void CloseAllPairs();
    // Adapts the engines whose panes are not frozen to the variant: those that cannot play it
    // are closed, except the last of them, which gets the program's engine for the variant when
    // none of them can play it (and is closed too when there is none to get).
    void AdaptEnginesToVariant(int variant);
    // Asks the owner of the pane to close it (CloseEngineWinEvent); true.
    bool SendCloseEngineWindow(EngineOutputWindow* pane);

    // The wait after a search restarted for a new line count, so that the engine takes the
    // count before the next request.
    static constexpr std::uint32_t kLineCountRestartWaitMs = 100;
    // How the manager waits; messages keep flowing unless a test sets another.
    std::function<void(std::uint32_t)> pause;

private:
    // Gives the wrapper the program's engine for the variant in place of its own; false when
    // there is none that plays it, or one of its name runs already.
    bool LoadVariantEngine(EngineWrapper& wrapper, int variant);
    // The restart after a line setting, with its wait.
    void RestartAfterLineSetting(EngineWrapper& wrapper, bool restart);
    // The wrapper's threat start: the position after a null move, nothing in check.
    void StartThreatSearch(EngineWrapper& wrapper, GameCursor& game);
    // The wrappers' output: the wrapper's pane shows it; the lines also go to the output
    // handlers, the depth to the listeners.
    void LinesChanged(EngineWrapper& wrapper) override;
    void RefutationChanged(EngineWrapper& wrapper) override;
    void SampleChanged(EngineWrapper& wrapper) override;
    void ResultReset(EngineWrapper& wrapper) override;
    void NodesChanged(EngineWrapper& wrapper) override;
    void DepthChanged(EngineWrapper& wrapper) override;
    // The listener the manager starts with: the wrapper's pane shows the depth.
    void OnDepthChanged(EngineWrapper& wrapper) override;
    void ShowOutput(EngineWrapper& wrapper, PaneOutput output);
    // The pane shows the wrapper's engine name.
    void SetEngineTitle(EngineOutputWindow* pane, EngineWrapper& wrapper);

    // The pair of the wrapper or of the pane; null when none (or for null).
    EngineAndWinItem* FindPair(const EngineWrapper* wrapper) const;
    EngineAndWinItem* FindPairOfWindow(const EngineOutputWindow* pane) const;

    std::vector<std::unique_ptr<EngineAndWinItem>> Pairs;
    std::vector<EngineWrapper*> Wrappers; // not owned
    // Set while a guarded operation runs: the notifications it causes start no other.
    bool Busy = false;
    std::set<EngineManagerListener*> Listeners;      // not owned
    std::set<EngineManagerListener*> OutputHandlers; // not owned
    // The wrappers CreateEngineWrapper made.
    std::vector<std::unique_ptr<EngineWrapper>> ownWrappers;
    EngineWrapper* MainWrapper = nullptr; // not owned
    std::unique_ptr<EngineSpec> MainSpec;
    Link paneStopLink;
};
