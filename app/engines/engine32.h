#pragma once
// A runner engine: an engine plug-in run on its own thread by the program's engine runner
// (Ranklet32). The program fills one of the 32 engine slot records, asks the runner to start
// the engine from it, and from then on only posts thread messages to the engine thread; the
// engine's replies come back to the user-interface thread as reply records, which the
// loaded-engine manager hands to the engine of their engine number. Every engine gets a
// number unique on the machine from the shared counter "EngineId.bin". All operations run on
// the user-interface thread.
#include "app/engines/engine.h"
#include "app/engines/engineidcounter.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <span>
#include <vector>

class RunnerOptions;

// A reply record as the engine's search callbacks get it: the record's bytes, copied under
// the record's lock word.
struct RunnerReply {
    std::vector<std::uint8_t> recordData;
};

class Engine32 : public Engine {
public:
    // Information flags the engine reports.
    static constexpr std::uint32_t kInfoKnownBit = 0x10;
    static constexpr std::uint32_t kInfoNextBest = 0x80;
    static constexpr std::uint32_t kInfoSolverMask = 0x700;
    static constexpr std::uint32_t kInfoNullMoves = 0x10000;
    static constexpr std::uint32_t kInfoTablebases = 0x20000;
    static constexpr std::uint32_t kInfoVariantWord = 0x100000;
    static constexpr std::uint32_t kInfoNeedsMmx = 0x1000000;
    static constexpr std::uint32_t kInfoCopyThroughRunner = 0x4000000;
    static constexpr std::uint32_t kStatusCarriesVariants = 0x40000000;
    // The Elo answered while the engine has not told its own.
    static constexpr int kDefaultElo = 2400;
    // The size of a search request and of the record shared with the engine thread.
    static constexpr std::size_t kSearchRecordBytes = 2192;

    // Takes a slot and an engine number and fills the slot; a failure shows only in state (3
    // missing file or a path too long for the slot, 4 no free slot, 5 and 6 the shared
    // engine-number memory). A negative hash mode keeps the requested size.
    Engine32(plat::HWND ownerWindow, const SString& enginePath, const SString& descriptionPath,
             std::int32_t requestedHashKB, std::int32_t mode);
    // Quits, gives the slot back, frees the options and the engine-number memory.
    ~Engine32() override;

    // Adds a use to the slot and asks the runner to start the engine from it.
    void Start();

    Engine32* AsEngine32() override { return this; }
    int GetKind() const override { return 1; }
    bool SupportsFeature(int kind) const override;
    void EnableChess960() override;
    bool AcceptsNullMoves() const override;
    bool SupportsNextBest() const override;
    bool HandlesTablebases() const override;
    bool ReportsRefutations() const override { return false; }
    bool ReportsCurrentLine() const override { return false; }
    bool SupportsLineNotation() const override { return false; }
    bool HasSearchSettings() const override { return false; }
    bool SupportsSearchBetter() const override { return false; }
    bool SupportsPairing() const override { return false; }
    bool HasCapabilityBit19() const override { return false; }
    bool IsUci() const override;
    void SetName(const SString& text) override { name = text; }
    // Each query answers at once; an unknown value is asked for and a default answered.
    SString GetName() const override;
    SString GetShortName() const override;
    SString GetAuthor() const override;
    SString GetInfoText() const override;
    SString GetCountry() const override;
    int GetElo() const override;
    EngineLogo GetLogo(int size) override;
    void Quit() override;
    void Abort() override;
    void Stop() override;
    void ExcludeBestMove() override;
    void PonderHit() override;
    void ClearHash() override;
    void SetGameResult(int result) override;
    void ResizeHash(int sizeKB, int mode) override;
    bool WaitWhileBusy(int ms) override;
    bool WaitUntilReady(int ms) override;
    bool HasOptions() const override { return options != nullptr; }
    void ApplyOptions() override;
    int GetMaxThreads() const override;
    int GetThreads() const override;
    void SetThreads(int count) override;
    void Init() override;
    void Reset() override;

    virtual void SetNames(const SString& text);
    virtual void SetAuthor(const SString& text) { author = text; }
    virtual void SetCountry(const SString& text) { country = text; }
    virtual void SetInfoText(const SString& text) { infoText = text; }
    virtual void SetElo(std::int32_t value) { elo = value; }
    // Stores the flags, with the known bit added to a value from 1 to 15.
    virtual void SetInfoFlags(std::uint32_t flags);
    virtual void SetVariantWord(std::uint32_t low, std::uint32_t high);
    // Size 1 is the small logo, size 2 the large one; other sizes are ignored.
    virtual void SetLogoHandle(int size, std::uint32_t handle);

    // The information flags; asks for the status while they are 0.
    std::uint32_t GetInfoFlags() const;
    std::uint64_t GetVariantWord() const { return variantWord; }
    // Hands a search request (kSearchRecordBytes) to the engine through the shared record;
    // nothing before the engine has a thread and a shared record.
    virtual void SendSearch(std::span<const std::uint8_t> request);
    // Copies the options record through the runner and sends the copy to the engine.
    void SetOptions(const RunnerOptions& record);
    // Copies the options record through the runner without sending it.
    void StoreOptions(const RunnerOptions& record);
    // The engine thread's identifier from a thread reply (word 36); 0 for no record.
    void SetThreadId(std::span<const std::uint8_t> reply);
    // The engine callback's answer to a request; 0 without a callback.
    long CallEngineCallback(void* request);
    // Applies one reply (codes 304-350 but 305) whose record has been size-checked by the
    // caller's reading of its size word; records too short for their code are dropped.
    void TakeReply(int code, std::span<const std::uint8_t> record);
    // The options record, or null.
    const RunnerOptions* Options() const { return options; }
    // The slot record this engine fills; null when it has none.
    const std::uint8_t* SlotRecord() const;

    SString name;
    SString shortName;
    std::uint32_t smallLogoHandle = 0;
    std::uint32_t largeLogoHandle = 0;
    std::int32_t engineId = 0;
    plat::HWND ownerWindow = nullptr;
    std::uint32_t threadId = 0;
    std::uint32_t pendingHashKB = 0;
    std::uint32_t infoFlags = 0;
    std::uint64_t variantWord = 0;
    std::int32_t elo = -1;
    // The record shared with the engine thread (kSearchRecordBytes), owned by the runner.
    std::uint8_t* searchRecord = nullptr;
    // The handle id the status reply named the shared record by.
    std::uint32_t searchRecordId = 0;
    SString infoText;
    SString country;
    SString author;
    Link engineCallback;
    bool ready = false;
    bool busy = false;
    // Held by another owner; the manager neither hands it out again nor deletes it.
    bool InUse = false;

private:
    // Posts the command code with the second parameter and yields once; nothing without a
    // thread or a message for the code.
    void Post(int code, std::uintptr_t second = 0) const;
    void TakeSlot();
    void FillSlot();
    void TakeStatus(std::span<const std::uint8_t> record);
    void TakeMessage(std::span<const std::uint8_t> record);
    void TakeException(std::span<const std::uint8_t> record);
    // Converts an older-layout record and hands it to the callback.
    void TakeOlderRecord(int code, std::span<const std::uint8_t> record, Link& callback);
    // The first whole-number option with a thread-like name, or null.
    struct RunnerOption* ThreadOption() const;

    int slotIndex = -1;
    EngineIdCounter idCounter;
    RunnerOptions* options = nullptr;
    std::uint32_t optionsId = 0;
    EngineLogo smallLogo;
    EngineLogo largeLogo;
};

// The engine callback's entry: a record of u32 size (12 or more), u32 engine number, then the
// request; answers the loaded engine's CallEngineCallback, or 0.
extern "C" long ArdenixEngineSlotCallback(std::uint8_t* record);
