#pragma once
// EnginePool: the engine processes of parallel games, made from the one UCI engine of the play
// window. Every instance runs on its own copy of the engine's option file with three keys
// rewritten (the program, one search thread, no tablebases) and gets a share of the hash
// memory and its own engine handle. The copies are made with mkstemps in a private folder
// (mode 0700) and are all deleted by Clear, also those of instances that failed to load.
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LoadedEngineManager;
class Engine;
namespace ChessEngine64 {
class EngineSpec;
class EngineWrapper;
class SearchSettings;
} // namespace ChessEngine64
namespace ChessEngineUCI {
class UCIEngine64;
} // namespace ChessEngineUCI

// One engine instance of the pool.
class PooledEngine {
public:
    // The engine program and this instance's option file.
    PooledEngine(const SString& program, const SString& optionFile);
    ~PooledEngine();
    PooledEngine(const PooledEngine&) = delete;
    PooledEngine& operator=(const PooledEngine&) = delete;

    // Starts the engine's process and its handshake, the part of the load that takes the
    // time; pooled engines do this on threads of their own, all at once. Any thread.
    void Prepare(const LoadedEngineManager& manager);
    // Starts the UCI engine on the option file with the hash in KB (on the prepared process
    // when there is one) and puts it into a new handle; false when it does not start. The
    // manager's remembered hash stays as it was.
    bool Load(std::int64_t hashKB, LoadedEngineManager& manager);
    // The engine of the handle, or null.
    Engine* GetEngine() const;
    ChessEngine64::EngineWrapper* GetWrapper() const { return wrapper.get(); }
    // A copy of the run's search settings for the handle; nothing without a handle.
    void ApplySearchSettings(const ChessEngine64::SearchSettings& source);
    // Unloads the engine and deletes the handle and the search settings.
    void Unload();
    const SString& GetOptionFile() const { return optionFile; }

private:
    SString program;
    SString optionFile;
    std::unique_ptr<ChessEngineUCI::UCIEngine64> prepared;
    std::unique_ptr<ChessEngine64::EngineWrapper> wrapper;
    std::unique_ptr<ChessEngine64::SearchSettings> searchSettings;
};

class EnginePool {
public:
    // The largest hash share of one instance, in KB.
    static constexpr std::int64_t kMaxHashShareKB = 65536;

    EnginePool();
    // Clears.
    ~EnginePool();
    EnginePool(const EnginePool&) = delete;
    EnginePool& operator=(const EnginePool&) = delete;

    // Adds up to count instances of the UCI engine the engineSpec describes (nothing for another
    // kind or count ≤ 0); instances that do not load are dropped and their copies deleted.
    // The instances' processes start at the same time.
    void CreateEngines(const ChessEngine64::EngineSpec& engineSpec, int count,
                       LoadedEngineManager& manager);
    // Every instance takes a copy of the run's search settings.
    void ApplySearchSettings(const ChessEngine64::SearchSettings& settings);
    // Unloads every instance, deletes every option file copy and the private folder.
    void Clear();

    std::size_t Size() const { return engines.size(); }
    PooledEngine& At(std::size_t index) { return *engines[index]; }
    // The private folder of the copies (empty until the first copy).
    const std::string& GetFolder() const { return folder; }

    // The hash of one instance: the engineSpec's KB shared by count, at most kMaxHashShareKB.
    static std::int64_t HashShare(std::int64_t hashKB, int count);
    // Copies the option file to path and rewrites the copy: "Filename" in "ENGINE" is the
    // program, the thread option in "OPTIONS" (when named) is 1 and "Disable" in "TABLEBASE"
    // is "true"; CR and LF are removed from every key and value of "OPTIONS" so that no
    // option can carry a second command line. False when the source cannot be read.
    static bool WriteOptionCopy(const std::string& source, const std::string& path,
                                const SString& program, const SString& threadOption);
    // The name without CR and LF.
    static SString WithoutLineBreaks(const SString& text);

private:
    // A fresh empty copy file "Engine*.uci" in the private folder; empty on failure.
    std::string MakeTempFile();

    std::vector<std::unique_ptr<PooledEngine>> engines;
    std::vector<std::string> copies;
    std::string folder;
};
