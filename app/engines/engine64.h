#pragma once
// A single-entry engine: a shared object exporting one function, "Engine", called once with
// the load record and answering the engine's self-description, which names the command entry.
// From then on the program hands batches of command records to the command entry, and the
// engine hands batches of info records to the program's post callback from any of its
// threads; those reach the engine's reader on the user-interface thread. Commands after
// start-up are delivered on the engine worker's thread, so the user-interface thread never
// waits for the engine except in the explicit waits, which keep messages flowing.
//
// Libraries are loaded by absolute path from the engine folders only.
#include "app/engines/engine.h"
#include "app/engines/engineabi.h"
#include "app/engines/engineinforeader.h"
#include "app/engines/enginerecords.h"
#include "app/engines/engineworker.h"
#include "platform/system/sharedlibrary.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ChessEngine64 {

// The folders single-entry engines are loaded from (the engines folder first); a library
// outside them is refused. Set at start-up; tests set their own.
void SetEngineFolders(std::vector<std::string> folders);
const std::vector<std::string>& GetEngineFolders();
// The engines folder sent to the engines in their start-up record; empty when none is set.
SString GetEnginesFolder();

// The command channel: builds a batch in its one reused buffer and delivers it to the command
// entry; building and delivering are exclusive between the threads that send.
class CommandChannel {
public:
    // Default key words of the scrambling layer, which is the identity.
    std::array<std::int32_t, 3> keys{};

    // Takes the channel and starts an empty batch; Send ends it and lets the channel go.
    RecordBatch& Begin();
    // Closes the batch and hands it to the command entry; answers the entry's result, -1 when
    // it threw, or the previous result when there is no entry.
    std::int32_t Send();
    // One batch with one record.
    std::int32_t SendOne(const EngineCommand& command);
    // Sets (or with a null function forgets) the command entry and its context.
    void SetEntry(EngineCommandFunction function, std::int32_t context);
    bool HasEntry() const { return entry != nullptr; }
    std::int32_t Result() const { return result; }

private:
    std::mutex sending;
    DataBuffer buffer{192};
    std::unique_ptr<RecordBatch> batch;
    EngineCommandFunction entry = nullptr;
    std::int32_t context = 0;
    std::int32_t result = 0;
};

class Engine64 : public Engine, public EngineWorkerHost, public LinkHdl {
public:
    // Loads the library at the path (see the class comment); afterwards IsLoaded and state
    // tell the outcome: 0 loaded, 1 no "Engine" export, 2 not loadable, outside the engine
    // folders or an unreadable answer, 3 no such file, or the library's own answer.
    explicit Engine64(const SString& libraryPath);
    // Quits (ending a running search first), waits (bounded) for the engine's quit notice,
    // then unloads the library.
    ~Engine64() override;

    // The longest each wait of destruction lasts.
    static constexpr int kDestroyWaitMs = 10000;
    // How long an engine that is quit has to end its search once it was told to stop (by the
    // quit itself or an abort before it): a sound engine answers "stop" at once; one that does
    // not is quit all the same, and a program that ignores that too is ended.
    static constexpr int kStopGraceMs = 1000;

    // --- Engine ---
    Engine64* AsEngine64() override { return this; }
    int GetKind() const override { return 2; }
    bool IsLoaded() const override { return state == kEngineLoaded && errorDetail == 0; }
    bool SupportsFeature(int kind) const override;
    void EnableChess960() override {}
    bool AcceptsNullMoves() const override { return Capability(8); }
    bool SupportsNextBest() const override { return Capability(4 | 0x80 | 0x100); }
    bool ReportsRefutations() const override { return Capability(0x100000); }
    bool HandlesTablebases() const override { return Capability(0x20); }
    bool ReportsCurrentLine() const override { return Capability(0x1000); }
    bool SupportsLineNotation() const override { return Capability(0x8000); }
    bool HasSearchSettings() const override { return Capability(0x10000); }
    bool SupportsSearchBetter() const override { return Capability(0x20000); }
    bool SupportsPairing() const override { return Capability(0x40000); }
    bool HasCapabilityBit19() const override { return Capability(0x80000); }
    // The name the program shows for the engine (a configured name merged with its own).
    void SetName(const SString& value) override { description.name = value; }
    SString GetName() const override { return description.name; }
    SString GetShortName() const override { return description.name; }
    SString GetAuthor() const override { return description.author; }
    SString GetInfoText() const override { return description.info; }
    SString GetCountry() const override { return description.country; }
    int GetElo() const override { return description.Elo(); }
    // Size 1 small, 2 large, 3 medium; other sizes have none.
    EngineLogo GetLogo(int size) override;
    bool ExcludeWhenRunning() const override { return false; }
    void Quit() override;
    void Abort() override;
    void Stop() override { Queue(kCmdStop); }
    void ExcludeBestMove() override { Queue(kCmdExcludeBest); }
    void PonderHit() override { Queue(kCmdPonderHit); }
    void ClearHash() override { Queue(kCmdClearHash); }
    void SetGameResult(int result) override;
    void ResizeHash(int sizeKB, int mode) override;
    bool WaitWhileBusy(int ms) override;
    bool WaitUntilReady(int ms) override;
    bool HasOptions() const override;
    void ApplyOptions() override;
    int GetMaxThreads() const override;
    int GetThreads() const override;
    void SetThreads(int count) override;
    bool IsUnpaired() const override { return !IsCompanion() && !IsPairMain(); }
    void InstallCallbacks() override;
    void Init() override;
    void Reset() override;

    // --- Engine64 ---
    // Sends the start-up record with the hash size and starts the worker.
    virtual void Start(std::int32_t sizeKB, std::int32_t mode);
    // Nothing for a library engine.
    virtual void RecoverAfterException() {}
    void SetRandomizer(const RandomizerSettings& settings);
    void ClearRandomizer() { Queue(kCmdRandomizerOff); }
    void SetStrength(std::int32_t elo);
    void ClearStrength() { Queue(kCmdEloOff); }
    // The option list takes the values of the given list, then queues the options command;
    // false without a worker.
    bool SetOptions(const EngineSettings& values);
    // Hands a search request to the worker.
    void PostSearchRecord(const EngineAnalyse& request);
    bool OptionsAtDefault() const;
    bool HasRandomizer() const { return (description.features.mask & 2) != 0; }
    // Whether the engine declares an Elo it may be limited to.
    bool HasStrengthLimit() const {
        return (description.features.mask & (1u << kFeatureEloStrength)) != 0;
    }
    // The logos of the three sizes: the library's bitmap resources numbered by 32-bit words
    // 4, 5 and 6 of the description, loaded once; empty without a library or number.
    virtual EngineLogo GetSmallLogo();
    virtual EngineLogo GetLargeLogo();
    virtual EngineLogo GetMediumLogo();
    virtual int GetProcessId() const { return 0; }
    virtual bool IsCompanion() const { return false; }
    virtual void PairAsCompanion(int) {}
    virtual int GetPartnerProcessId() const { return 0; }
    virtual bool IsPairMain() const { return false; }
    virtual void PairAsMain(int) {}

    // --- worker side (EngineWorkerHost); also callable directly ---
    bool IsSearching() const override { return searchPending; }
    bool IsReady() const override { return ready; }
    bool QuitAcknowledged() const override { return quitAcknowledged; }
    void OnNoResult() override;
    bool HandOverRecord(const DataBuffer& record) override { return SendSearchRecord(record); }
    void ReportIdle() override;
    void SendCommand(std::int32_t code) override;
    void SendResize(std::int32_t sizeKB, std::int32_t mode) override;
    void SendGameResult(std::int32_t result) override;
    void SendRandomizer(const RandomizerSettings& settings) override;
    void SendStrength(std::int32_t elo) override;
    bool SendSearchRecord(const DataBuffer& record);
    void SendStart();
    void SendStop() { Deliver(EngineCommand(kCmdStop)); }
    void SendPonderHit() { Deliver(EngineCommand(kCmdPonderHit)); }
    void SendExcludeBestMove() { Deliver(EngineCommand(kCmdExcludeBest)); }
    void SendClearHash() { Deliver(EngineCommand(kCmdClearHash)); }
    void SendParams();
    void SendClearRandomizer() { Deliver(EngineCommand(kCmdRandomizerOff)); }
    void SendClearStrength() { Deliver(EngineCommand(kCmdEloOff)); }

    // The engine's detail of its last error record, 0 when none.
    std::int32_t ErrorDetail() const { return errorDetail; }
    // The last error any engine of the program reported.
    struct LastEngineError {
        SString name;
        std::int32_t state = 0;
        std::int32_t detail = 0;
    };
    static LastEngineError LastError();
    // The text shown when an engine ended while in use: its name quoted, " caused an
    // exception.".
    static SString ExceptionMessage(const SString& engineName);
    const EngineDescription& Description() const { return description; }
    EngineInfoReader& Reader() { return reader; }

    // Links for the line-type records, bound by the engine's owner.
    Link onMainline;
    Link onMultiline;
    Link onMainlineEx;
    Link onMultilineEx;
    Link onMovelist;
    Link onMultiRefutation;
    Link onCurrline;
    Link onRefutation;
    Link onSearchSample;
    Link onMultiSample;
    Link onHistoryPieceTo;
    Link onHistoryPieceMoves;

protected:
    // The form of the UCI engine: the same members, nothing loaded.
    Engine64(const SString& enginePath, const SString& descriptionPath);
    void Queue(std::int32_t code);
    void Deliver(const EngineCommand& command);
    // The state takes a delivery's result unless the engine reported itself broken.
    void StoreDeliveryResult(std::int32_t result);
    void WaitPumpingBounded(const std::function<bool()>& done, int ms);
    // Ends a pending search with messages flowing, within the stop grace since the engine was
    // first told to stop, then stops the worker.
    void StopWorker();
    void BindStateSinks();

    EngineDescription description;
    EngineInit startup;
    std::atomic<bool> searchPending{false};
    std::atomic<bool> quitAcknowledged{false};
    mutable std::mutex optionsLock;
    EngineInfoReader reader;
    std::unique_ptr<EngineWorker> worker;
    std::atomic<bool> ready{false};
    std::atomic<bool> resizing{false};
    // When the engine was first told to stop since the last search request or search end
    // (user-interface thread); empty when it was not.
    std::optional<std::chrono::steady_clock::time_point> stopAskedAt;

private:
    bool Capability(std::int64_t bits) const { return (description.words[2] & bits) != 0; }
    void PrepareStartup();
    void Load();
    void ClearOwnLinks();
    const EngineOption* ThreadOption() const;
    long OnErrorRecord(void* record);
    long OnInitRecord(void* record);
    long OnQuitRecord(void* record);
    long OnResizeRecord(void* record);
    long OnStartSearchRecord(void* record);
    long OnFinishSearchRecord(void* record);
    long OnTextRecord(void* record);
    // Runs later on the user-interface thread what an error record asks for: the message of
    // an engine that ended while in use, and its restart.
    void PostDeferredErrorWork(std::int32_t work);
    long OnDeferredErrorWork(void* buffer);
    void ShowExceptionMessage();
    void RestartAfterException();

    // The library's logo of the description's resource word at the index, loaded once.
    EngineLogo LibraryLogo(std::size_t wordIndex);

    CommandChannel channel;
    std::array<std::optional<EngineLogo>, 3> libraryLogos;
    std::mutex stateLock;
    std::atomic<std::int32_t> errorDetail{0};
    plat::SharedLibrary library;
    EngineEntryFunction entry = nullptr;
    bool unloadOnQuit = true;
    std::uint32_t postCallbackId = 0;
    Link deferredErrorWork;
    int deferredErrorIndex = -1;
};

} // namespace ChessEngine64
