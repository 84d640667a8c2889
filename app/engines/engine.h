#pragma once
// The engine base: what every chess engine kind shares (paths, state code, hash size, the
// eight output callbacks and the text listener) and the virtual operations through which the rest
// of the program drives an engine. Every operation runs on the user-interface thread.
#include "app/engines/enginelogo.h"
#include "app/engines/enginetextlistener.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace ChessEngine64 {
class EngineSettings;
class Engine64;
} // namespace ChessEngine64
class Engine32;

// Engine states; one number space for all engine kinds.
enum EngineState : std::int32_t {
    kEngineLoaded = 0,      // loaded and usable
    kEngineNoEntry = 1,     // the library has no entry point "Engine"
    kEngineLoadFailed = 2,  // could not be loaded or refused to start
    kEngineFileMissing = 3, // the engine file does not exist
    kEngineNoSlot = 4,      // all engine slots are taken
    kEngineNoIdMemory = 5,  // the shared engine-number memory could not be created
    kEngineIdMapFailed = 6, // the shared engine-number memory could not be mapped
    kEngineNoObjects = 7,   // the engine's objects could not be created
    kEngineEnded = 9,       // reset or ended
    kEnginePipeBroken = 13, // the engine's output pipe broke (the program ended or died)
};

// Chess-variant kinds as SupportsFeature takes them.
enum VariantKind : std::int32_t {
    kVariantClassical = 0,
    kVariantGiveaway = 1,
    kVariantChess960 = 2,
    kVariantOukChatrang = 3,
    kVariantTwinChess = 4,
};

// Abstract base of every engine kind. Holds no lock: all calls come from one thread.
class Engine {
public:
    // Callbacks carrying the engine's output to its current user; each gets a record pointer.
    Link onSearchState;
    Link onSearchFinished;
    Link onSearchStarted;
    Link onCurrentMove;
    Link onNodeCount;
    Link onDepth;
    Link onSearchValue;
    // Hears the engine's texts for the user and their clearing (not owned; null for none). It
    // may be emptied from any thread, so a call reads it once.
    std::atomic<ChessEngine64::EngineTextListener*> onMessage{nullptr};
    Link onError;

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    virtual ~Engine();

    // The object as an Engine32, else null.
    virtual Engine32* AsEngine32() { return nullptr; }
    // The object as an Engine64 (also for UCI engines), else null.
    virtual ChessEngine64::Engine64* AsEngine64() { return nullptr; }
    // 1 for Engine32, 2 for Engine64 and UCIEngine64.
    virtual int GetKind() const = 0;
    // True while state is 0.
    virtual bool IsLoaded() const { return state == kEngineLoaded; }
    // Whether the engine plays positions of the variant kind (0-4); unknown kinds answer false.
    virtual bool SupportsFeature(int kind) const = 0;
    // Declares that the engine plays Chess960.
    virtual void EnableChess960() = 0;
    // Whether a null move may stand in the move history handed to the engine.
    virtual bool AcceptsNullMoves() const = 0;
    // Capability flags asked by the search controller and the engine-output pane.
    virtual bool SupportsNextBest() const = 0;
    virtual bool ReportsRefutations() const = 0;
    virtual bool HandlesTablebases() const = 0;
    virtual bool ReportsCurrentLine() const = 0;
    virtual bool SupportsLineNotation() const = 0;
    virtual bool HasSearchSettings() const = 0;
    virtual bool SupportsSearchBetter() const = 0;
    virtual bool SupportsPairing() const = 0;
    virtual bool HasCapabilityBit19() const = 0;
    // When true, the loader does not wait for the engine's ready report.
    virtual bool NeedsNoReadyWait() const { return false; }
    // True for UCI engines.
    virtual bool IsUci() const { return false; }
    // Sets a display name; nothing in the base.
    virtual void SetName(const SString& name);
    virtual SString GetName() const = 0;
    virtual SString GetShortName() const = 0;
    virtual SString GetAuthor() const = 0;
    virtual SString GetInfoText() const = 0;
    // Three-letter country code, e.g. "GER".
    virtual SString GetCountry() const = 0;
    virtual int GetElo() const = 0;
    // The engine's logo of the size (EngineLogoSize); empty when it has none of that size.
    virtual EngineLogo GetLogo(int size) = 0;
    // Whether the engine dialog keeps the running engine out of its choice (a runner engine
    // runs once; the engine kinds of this process can take a new hash size instead).
    virtual bool ExcludeWhenRunning() const { return true; }
    // Ends the engine.
    virtual void Quit() = 0;
    // Drops a queued search and stops the engine.
    virtual void Abort() = 0;
    // Stops the running search.
    virtual void Stop() = 0;
    // Asks the engine to leave its current best move out and search on.
    virtual void ExcludeBestMove() = 0;
    // The expected move was played while the engine pondered.
    virtual void PonderHit() = 0;
    // Empties the engine's hash table.
    virtual void ClearHash() = 0;
    // Tells the engine the game's result (0-3).
    virtual void SetGameResult(int result) = 0;
    // Asks for a new hash size; ignored when both values equal hashKB and hashMode.
    virtual void ResizeHash(int sizeKB, int mode) = 0;
    // Waits, pumping messages, until no hash resize is pending or the time has passed; true
    // when none is pending any more.
    virtual bool WaitWhileBusy(int ms) = 0;
    // Waits, pumping messages, until the engine reported ready or the time has passed.
    virtual bool WaitUntilReady(int ms) = 0;
    // Whether the engine has options that can be edited.
    virtual bool HasOptions() const = 0;
    // Returns the options to their defaults (engine libraries, UCI) or sends them (slots).
    virtual void ApplyOptions() = 0;
    // The largest sensible thread count.
    virtual int GetMaxThreads() const = 0;
    // The current thread count.
    virtual int GetThreads() const = 0;
    // Sets the thread-count option and sends the options to the engine.
    virtual void SetThreads(int count) = 0;
    // False for an engine that is one of an engine pair.
    virtual bool IsUnpaired() const { return true; }
    // HasOptions and IsUnpaired.
    virtual bool CanEditOptions() const { return HasOptions() && IsUnpaired(); }
    // Wires the kind's own output channels to the callbacks; nothing in the base.
    virtual void InstallCallbacks();
    // Clears the callbacks and the text listener.
    virtual void Init();
    // State 9 and the callbacks and the text listener cleared.
    virtual void Reset();

    // The engine's own error number (slot engines); 0 otherwise.
    std::int32_t errorCode = 0;
    // EngineState value; 0 = usable.
    std::atomic<std::int32_t> state{kEngineLoaded};
    // Full path of the engine file.
    SString path;
    // The engine's description file, or empty.
    SString iniPath;
    // Hash size in KB.
    std::int32_t hashKB = 0;
    // >0 use the default maximum, 0 limit the request to it, <0 take the request as it is.
    std::int32_t hashMode = 0;
    // True while a search controller holds this engine.
    bool attached = false;

protected:
    // Copies paths and numbers; state 3 when path names no existing file.
    Engine(const SString& enginePath, const SString& descriptionPath, int hashSizeKB, int mode);
    // Clears the callbacks and the text listener.
    void ClearCallbacks();
    // The common waiting loop: answers at once when the condition holds; otherwise pumps
    // messages until it holds, the engine stops being loaded, or ms have passed.
    bool WaitPumping(const std::function<bool()>& condition, int ms);
};

// Whether an option of that name sets the engine's thread count.
bool IsThreadOption(const SString& name);

// Thread count by the options rule: the first whole-number option with a thread-like name;
// takeMaximum picks its maximum, else its value; capped at the processor count; 1 without.
int ThreadCountFromOptions(const ChessEngine64::EngineSettings& options, bool takeMaximum);

// A list of engines (not owned) with the three queries over it.
class LoadedEngineList {
public:
    std::vector<Engine*> engines;
    // Sum of hashKB/1024 over the engines other than except (by name) that wait for ready.
    int SumOtherHashMB(const Engine* except) const;
    // The same sum over the UCI engines only.
    int SumOtherUciHashMB(const Engine* except) const;
    // Whether a listed engine's name equals the given one.
    bool ContainsEngineNamed(const SString& name) const;
};
