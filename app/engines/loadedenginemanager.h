#pragma once
// The one registry of running engines. Whatever needs an engine asks the manager, which hands
// out the engine already running for the same file or starts a new one of the file's kind: a
// runner engine (through the outside runner, when one is installed), a single-entry engine
// library in this process, or a UCI engine as a child process. The manager owns the engines,
// words load failures for the user, applies the runner's replies to its engines and names the
// program's engine folders. Everything runs on the user-interface thread.
#include "app/engines/ucitimeouts.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

class Engine;
class Engine32;
namespace ChessEngineUCI {
class UCIEngine64;
} // namespace ChessEngineUCI

// Load statuses besides an engine's own load state.
enum LoadStatus : std::int32_t {
    kLoadOk = 0,       // loaded
    kLoadNoObject = 7, // no engine object could be made
    kLoadInUse = 8,    // the engine is held by another owner
};

// The memory available now in MB (from /proc/meminfo); 0 when it cannot be read.
std::uint32_t GetAvailableMemoryMB();
// The extension of an engine file in lower case, without its dot ("engine", "uci", ...).
std::string EngineFileExtension(const SString& path);

class LoadedEngineManager {
public:
    // The program's engine folders.
    struct Folders {
        SString userEngine;    // the user's engine files
        SString commonEngine;  // engine libraries of the single-entry kind ("engine")
        SString programEngine; // engines shipped with the program
        SString userUci;       // the user's UCI descriptors
        SString commonUci;     // shared UCI descriptors
        SString programUci;    // UCI descriptors shipped with the program
    };
    // The folders of this installation: the program's under its share folder, the user's
    // under the user's data folder, the common ones under the maker's shared folder.
    static Folders DefaultFolders();
    // The folder of the engine plug-ins built and installed with the program at the path:
    // "lib/ardenix/Engines" beside the program's folder (the build folder's, or the installed
    // prefix's); empty when there is none.
    static std::string ShippedPluginFolder(const std::string& programPath);

    // The longest one step of the wait for a new engine's ready report, and the longest the
    // whole wait lasts.
    static constexpr int kReadyStepMs = 5000;
    static constexpr int kReadyLimitMs = 40000;
    // Above this the memory limit of a new engine's hash is no longer 80 % of the free memory
    // in the original rule; here 80 % holds for every size.
    static constexpr std::int64_t kFullShareLimitKB = 391168;

    // Takes the folders (creating the user's engine folder), the last hash size by the
    // physical memory, and becomes the global manager unless one exists. The user's UCI folder
    // is filled from the program's descriptors, when it is missing, the first time it is asked
    // for: the program's start, which makes the manager, reads no engine description.
    explicit LoadedEngineManager(Folders folders = DefaultFolders());
    // Quits and deletes every engine; stops being the global manager.
    virtual ~LoadedEngineManager();
    LoadedEngineManager(const LoadedEngineManager&) = delete;
    LoadedEngineManager& operator=(const LoadedEngineManager&) = delete;

    // The hash size (KB) of a new engine by the physical memory in KB.
    static std::uint32_t HashForPhysicalMemoryKB(std::uint32_t memoryKB);

    // Loads (or finds) a runner engine and starts it; the index, or -1 with status 7 (no
    // object), 8 (held by another owner) or the engine's load state.
    int LoadEngine32(plat::HWND window, const SString& path, const SString& companion,
                     std::int32_t& status, std::int32_t hashKB);
    // Loads (or finds) a single-entry engine library; the index, or -1 with status 7, 8 or the
    // engine's load state (1 no entry, 2 not loadable or no ready report in time, 3 no file).
    int LoadEngine64(const SString& path, std::int32_t& status, std::int64_t hashKB);
    // Loads (or finds) a UCI engine from its executable and descriptor (either may be empty);
    // the start link is called with the new engine once its hash size is set and with null
    // when its wait is over. The index, or -1 with status 7, 8 or the engine's load state
    // (2 no handshake or no ready report in time, 3 no executable, 13 ended while starting).
    int LoadUciEngine(const SString& path, const SString& descriptor, std::int32_t& status,
                      std::int64_t hashKB, const Link& startLink = Link());
    // LoadUciEngine for an owner that searches beside the engine's other users (the move
    // tutor beside the opponent): always a process of its own, which no later load is given.
    // One UCI process runs one search at a time, so two owners of one process would stop and
    // take each other's results.
    int LoadOwnUciEngine(const SString& path, const SString& descriptor, std::int32_t& status,
                         std::int64_t hashKB, const Link& startLink = Link());
    // The part of a UCI engine's load that takes the time, for starting several at once: the
    // engine object with its process started and its handshake done, listed nowhere; null
    // when it could not be made. Any thread may call it while the manager is not changed.
    std::unique_ptr<ChessEngineUCI::UCIEngine64> CreateUciEngine(const SString& path,
                                                                 const SString& descriptor) const;
    // LoadUciEngine for an engine CreateUciEngine made (taken over): its hash set, its ready
    // report awaited and the engine listed; deleted when it failed. The index, or -1.
    int LoadCreatedUciEngine(std::unique_ptr<ChessEngineUCI::UCIEngine64> engine,
                             std::int32_t& status, std::int64_t hashKB,
                             const Link& startLink = Link());

    // The engine at the index, null past the end.
    Engine* GetEngine(int index) const;
    // The first engine of the 64-bit kinds, or runner engine with a thread, for the file; an
    // engine loaded for one owner alone is never found.
    Engine* FindEngine(const SString& path, const SString& companion) const;
    // The first runner engine with the id, or null.
    Engine32* FindEngineById(std::int32_t id) const;
    // Whether the first runner engine with the id is loaded; false when none has it.
    bool IsEngineReady(std::int32_t id) const;
    // Whether an engine has exactly this name.
    bool HasEngineNamed(const SString& name) const;
    // Appends every engine (not owned by the list).
    void CollectEngines(std::vector<Engine*>& out) const;
    // Quits and deletes the engine; false for null, an engine held by another owner, or one
    // that is not in the list.
    bool RemoveEngine(Engine* engine);
    // The runner reported the engine gone: it is reset; one held by another owner only
    // forgets its thread, any other is removed.
    void UnloadById(std::int32_t id);
    // Whether the engine runs the file: for a UCI engine with a companion descriptor the
    // descriptors agree; otherwise the paths, and for UCI engines also the descriptors (all
    // compared in lower case).
    static bool IsSameEngine(Engine& engine, const SString& path, const SString& companion);
    // The full path the engine file is loaded from: unchanged for a UCI descriptor companion;
    // else its name in the common folder ("engine" files) or the program's folder (a name
    // without extension and without companion gets ".eng").
    SString ResolveEngineFile(const SString& path, const SString& companion) const;
    // Tells the user why the engine did not load (nothing when it did).
    static void ReportLoadError(Engine& engine);
    // Shows "Engine: ok", "Engine: mapping error" (5, 6) or "Engine: error".
    static void ReportLoadState(std::int32_t state);
    // The plain words of a failed engine's load, without its name.
    static SString LoadErrorText(Engine& engine);
    // The engine's name (or "Engine"), ": " and the words of its failed load.
    static SString DescribeLoadError(Engine& engine);
    // What went wrong in the last load that failed, for the caller to show; empty when none
    // has failed.
    SString LastLoadError() const { return lastLoadError; }
    // Applies a runner reply (code 304-350 but 305) to the runner engine with the id; a
    // ready reply that makes it fail is told to the user.
    void DispatchEngineMessage(int code, std::int32_t id, std::span<const std::uint8_t> record);
    // Total hash (MB) of loaded engines not sharing engine's name; of all of them when null.
    int GetHashInUse(const Engine* engine) const;
    // GetHashInUse, less the UCI engines' hash that a larger extended memory cannot hold.
    int GetMaxHash(const Engine* engine) const;

    // The receiving end of the runner's and the engine readers' messages: answers whether
    // the message was handled.
    static bool FilterMessage(std::uint32_t message, plat::WPARAM first, plat::LPARAM second);

    // The folders, each as a copy.
    SString UserEngineFolder() const { return folders.userEngine; }
    SString CommonEngineFolder() const { return folders.commonEngine; }
    SString ProgramEngineFolder() const { return folders.programEngine; }
    // The user's UCI folder, filled on the first call as the constructor says.
    SString UserUciFolder() const;
    SString CommonUciFolder() const { return folders.commonUci; }
    SString ProgramUciFolder() const { return folders.programUci; }

    // The hash size (KB) given to the last engine made.
    std::uint32_t LastHashKB = 0;
    // The source of the free memory figure; GetAvailableMemoryMB unless a test sets another.
    std::function<std::uint32_t()> availableMemoryMB = GetAvailableMemoryMB;
    // How long the drivers of the UCI engines loaded from now on wait for their engines.
    ChessEngineUCI::UCITimeouts uciTimeouts;

private:
    // The memory limit of a new engine's hash in KB.
    std::int64_t MemoryLimitKB() const;
    // The engine of the list that the load would give again, or null.
    int FindLoaded(bool runnerKind, const SString& path, const SString& companion,
                   std::int32_t& status, bool& found) const;
    // Waits (bounded) for a new engine of the 64-bit kinds to report ready; its load state.
    std::int32_t AwaitReady(Engine& engine) const;
    int Append(Engine* engine);
    // The executable a UCI engine's load runs: a bare name looked for in the engine folders.
    SString UciEngineFile(const SString& path, const SString& descriptor) const;
    // Keeps the words of the failed engine's load, then deletes it.
    void Discard(Engine* engine);
    bool IsOwnEngine(const Engine& engine) const;

    Folders folders;
    mutable std::once_flag userUciFilled;
    SString lastLoadError;
    std::vector<std::string> previousLibraryFolders;
    // The running engines in load order; deleted by the manager.
    std::vector<Engine*> Engines;
    // The engines of Engines loaded for one owner alone (LoadOwnUciEngine).
    std::vector<const Engine*> ownEngines;
};

// The manager of the program, null before it exists.
LoadedEngineManager* GetLoadedEngineManager();
