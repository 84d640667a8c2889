#pragma once
// Taking engines down and waiting for them on the user-interface thread: UnloadEngine tells
// every wrapper that the engine goes, ends it and waits (at most 9999 ms, messages flowing)
// until the loaded-engine registry has let it go; WaitUntilEngineReady waits for a freshly
// loaded engine; UnloadAllEngines empties the registry.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Engine;

namespace ChessEngine64 {

// The longest UnloadEngine waits for the registry to drop the engine.
constexpr std::uint32_t kUnloadWaitMs = 9999;
// One step of WaitUntilEngineReady's wait, and how long it lets messages flow afterwards.
constexpr int kReadyWaitStepMs = 5000;
// The most steps WaitUntilEngineReady waits: an engine loaded but silent does not hold the
// program longer than 40 seconds.
constexpr int kReadyWaitSteps = 8;
constexpr std::uint32_t kReadySettleMs = 200;

// What the unload wait watches: the clock (milliseconds) and whether the program is ending.
// The defaults are the system clock and never.
struct UnloadWaitHooks {
    std::function<std::uint32_t()> now;
    std::function<bool()> quitting;
    // One step of the wait: lets messages flow for the given milliseconds.
    std::function<void(std::uint32_t)> pause;
};

class EngineSpec;
class EngineWrapper;

// The engine dialog: edits the configured engine (the engines of the list are not offered), tells
// whether the parameters were edited, and answers whether the user confirmed. It gets the hash the
// running engine may use and the hash in use by the others (MB), and the game's variant.
using EngineDialogRunner =
    std::function<bool(EngineSpec& engineSpec, const std::vector<Engine*>& excluded,
                       bool& parametersEdited, int reservedMB, int inUseMB, int variant)>;

// Takes the engine down: every wrapper forgets it, it ends, and the wait lasts until the
// registry no longer lists an engine of its name and files, 9999 ms have passed or the program
// ends. Engine libraries and UCI engines leave the registry at once, with no wait; runner
// engines when the runner reports them gone. Nothing for null.
void UnloadEngine(Engine* engine, const UnloadWaitHooks& hooks = UnloadWaitHooks());
// Waits (5000 ms steps, while it stays loaded, at most kReadyWaitSteps of them) until the
// engine reports ready, then lets messages flow for 200 ms. Nothing for null.
void WaitUntilEngineReady(Engine* engine);
// Sets the main window's title to "Unload all engines" and unloads every engine of the
// registry, first to last.
void UnloadAllEngines(const UnloadWaitHooks& hooks = UnloadWaitHooks());
// Lets the user choose the wrapper's engine: the dialog starts from the running engine (or
// the given default configured engine, with the wrapper's hash size). The same engine only resizes
// its hash and takes edited parameters; another engine replaces the running one, which comes back
// when the new one fails to load; an engine file that is gone only reports. True when the dialog
// was confirmed and handled.
bool ChooseAndLoadEngine(EngineWrapper& wrapper, int variant, std::vector<Engine*> excluded,
                         const EngineSpec& defaultSpec, const EngineDialogRunner& runDialog);
// Every engine of the registry in registry order (not owned by the list); empty without one.
std::vector<Engine*> GetLoadedEngines();

} // namespace ChessEngine64
