#pragma once
// LocalEngineManager: the engines of one game view, in the order they were added; the first is
// the main engine. Beside each engine it keeps what the kernels ask of the engine's output pane:
// whether the pane is frozen, the game cursor the pane analyses, and whether it shows the threat
// analysis. The engines are not owned: the view that added them keeps them (until its engine
// panes exist, whoever adds an engine removes it before it goes).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EngineConfigStore;
class EngineOutputWindow;
class GameCursor;
class Move;
namespace ChessEngine64 {
class EngineSpec;
class EngineWrapper;
} // namespace ChessEngine64

class LocalEngineManager {
public:
    using EngineWrapper = ChessEngine64::EngineWrapper;
    using EngineSpec = ChessEngine64::EngineSpec;

    // The settings group of the main engine's entry.
    static constexpr const char* kMainEngineGroup = "MainEngine";

    // No engines; the main engine's entry is a default entry.
    LocalEngineManager();
    ~LocalEngineManager();
    LocalEngineManager(const LocalEngineManager&) = delete;
    LocalEngineManager& operator=(const LocalEngineManager&) = delete;

    // Appends the engine (nothing when it is there already); its pane starts unfrozen, without
    // a cursor and without threat analysis.
    void AddEngine(EngineWrapper* engine);
    // Forgets the engine; nothing when it is not there.
    void RemoveEngine(EngineWrapper* engine);
    // A new wrapper that the manager owns, appended as AddEngine does.
    EngineWrapper* CreateEngineWrapper();
    // Closes the engine: it is remembered in the program's store of configured engines, its engine
    // is unloaded, and it leaves the list (deleted when the manager made it).
    void CloseEngine(EngineWrapper* engine);
    // Closes every engine, first to last.
    void CloseAllEngines();
    // Adapts the engines whose panes are not frozen to the variant: those that cannot play it
    // are closed, except the last of them, which gets the program's engine for the variant when
    // none of them can play it (and is closed too when there is none to get).
    void AdaptEnginesToVariant(int variant);
    bool Contains(const EngineWrapper* engine) const;
    int GetEngineCount() const { return static_cast<int>(entries.size()); }
    // The first engine added, or null.
    EngineWrapper* GetMainEngine() const;
    // The engine added last, or null.
    EngineWrapper* GetLastEngine() const;

    // Pairs a listed engine with the output pane that shows it (not owned; null unpairs);
    // nothing for an engine not listed. The pane names its engine itself.
    void PairEngineWindow(const EngineWrapper* engine, EngineOutputWindow* pane);
    // The pane paired with the engine, or null.
    EngineOutputWindow* GetEngineWindow(const EngineWrapper* engine) const;
    // The engine paired with the pane, or null.
    EngineWrapper* GetWindowEngine(const EngineOutputWindow* pane) const;
    // How a pane's output is emptied; the owner of the panes sets it.
    std::function<void(EngineOutputWindow*)> resetPane;
    // Empties the output pane of the main engine (a move was made); nothing without a main
    // engine, its pane or the hook.
    void ResetMainPane();

    // The output pane of an engine: frozen panes take no new positions; the cursor (not owned)
    // is the game place the pane analyses. Nothing for an engine not listed.
    void SetOutputFrozen(const EngineWrapper* engine, bool frozen);
    bool IsOutputFrozen(const EngineWrapper* engine) const;
    void SetPaneCursor(const EngineWrapper* engine, GameCursor* cursor);

    // The first engine that is loaded and whose pane is not frozen, or null.
    EngineWrapper* GetFirstActiveEngine() const;
    bool HasActiveEngine() const { return GetFirstActiveEngine() != nullptr; }
    // The move the first active engine chooses; false without an active engine or a move.
    bool GetActiveEngineMove(Move& move) const;

    // The main engine: the wrapper chosen (null when none or after it went) and its configured
    // engine, made from the wrapper's engine (a default entry without wrapper or engine).
    void SetMainEngine(EngineWrapper* wrapper);
    EngineWrapper* GetMainWrapper() const { return MainWrapper; }
    const EngineSpec& GetMainSpec() const { return *MainSpec; }
    // The main engine's entry in the group "MainEngine" (emptied first), with index 0.
    void SaveMainEngine(EngineConfigStore& config) const;
    // Reads it back; nothing when the group is missing.
    void LoadMainEngine(EngineConfigStore& config);
    // Loads the main engine's entry (when it has a name) into the wrapper, else the program's
    // configured engine for standard chess, and makes the wrapper the main engine.
    void LoadMainEngineInto(EngineWrapper& wrapper);

    // The wait after a search restarted for a new line count, so that the engine takes the
    // count before the next request.
    static constexpr std::uint32_t kLineCountRestartWaitMs = 100;
    // How the manager waits; messages keep flowing unless a test sets another.
    std::function<void(std::uint32_t)> pause;

    // The engine's line count; with restart the running search starts again with it, and the
    // manager waits 100 ms. Nothing while another engine operation of the manager runs.
    void SetLineCount(EngineWrapper* engine, std::int32_t lines, bool restart);
    // The engine analyses the game's position (with threat analysis the position after a null
    // move, nothing in check); nothing for an engine not listed or frozen, or while another
    // engine operation of the manager runs.
    void StartEngineInWindow(EngineWrapper* engine, GameCursor& game);
    // The game moved: the engines adapt to its variant, and every engine whose pane is not
    // frozen follows the game without threat analysis and analyses its position.
    void OnGameChanged(GameCursor& game);

    // Whether the main engine's pane may switch its threat analysis: it analyses a game place
    // where the side to move is not in check and the last move (when there is one) is no null
    // move.
    bool CanToggleThreat() const;
    // Switches the main engine's threat analysis; nothing when CanToggleThreat refuses.
    void ToggleThreat();
    bool IsThreatShown() const;

private:
    // Gives the wrapper the program's engine for the variant in place of its own; false when
    // there is none that plays it, or one of its name runs already.
    bool LoadVariantEngine(EngineWrapper& wrapper, int variant);

    struct Entry {
        EngineWrapper* engine = nullptr;    // not owned
        GameCursor* cursor = nullptr;       // not owned
        EngineOutputWindow* pane = nullptr; // not owned
        bool frozen = false;
        bool threat = false;
    };
    Entry* Find(const EngineWrapper* engine);
    const Entry* Find(const EngineWrapper* engine) const;

    std::vector<Entry> entries;
    // Set while an engine operation runs: the notifications it causes start no other.
    bool busy = false;
    // The wrappers CreateEngineWrapper made.
    std::vector<std::unique_ptr<EngineWrapper>> ownWrappers;
    EngineWrapper* MainWrapper = nullptr; // not owned
    std::unique_ptr<EngineSpec> MainSpec;
};
