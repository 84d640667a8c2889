#pragma once
// A runner engine: an engine library run on its own thread by the outside engine runner
// (Ranklet32). The program talks to it by thread messages through the runner and hears from
// it through reply records that the loaded-engine manager applies on the user-interface
// thread. This class holds what those replies set; the runner's own engine kind derives from
// it and carries out the commands.
#include "app/engines/engine.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <vector>

// What one reply of the runner carries, as the manager reads it. Which fields mean something
// depends on the reply code.
struct RunnerReply {
    SString text;                         // the reply's text (names, messages)
    std::int32_t errorCode = 0;           // the engine's error code (ready replies)
    std::uintptr_t searchBuffer = 0;      // handle of the engine's shared search buffer
    std::uint32_t threadOrFeatures = 0;   // thread id (thread update) or feature word
    std::int32_t elo = 0;                 // the engine's Elo
    std::int64_t hashBytes = 0;           // the engine's hash size in bytes
    std::int32_t exceptionCode = 0;       // the code of an exception in the engine
    std::vector<std::int32_t> values;     // the value array of a value-list reply
    std::uint64_t variantWord = 0;        // the variants the engine plays
    std::vector<std::uint8_t> recordData; // a fixed-size record or parameter table
};

class Engine32 : public Engine {
public:
    // Feature bit: the engine plays the variants of its variant word.
    static constexpr std::uint32_t kFeatureVariants = 0x40000000u;

    Engine32* AsEngine32() override { return this; }
    int GetKind() const override { return 1; }
    // Variant 0 always; other variants only with the variant feature and their bit.
    bool SupportsFeature(int kind) const override;
    SString GetName() const override { return name; }
    SString GetShortName() const override { return shortName; }
    SString GetAuthor() const override { return author; }
    int GetElo() const override { return elo; }

    // Takes one of the runner's fixed-size records (reply codes 329-334).
    virtual void CopyRunnerRecord(int code, const RunnerReply& reply);

    std::int32_t engineId = 0;                // the runner's number of the engine
    std::uint32_t threadId = 0;               // the engine thread; 0 while it has none
    bool InUse = false;                       // held by another owner
    bool ready = false;                       // the engine reported ready
    bool busy = false;                        // a search runs
    std::uint32_t featureWord = 0;            // the engine's feature bits
    std::uint64_t variantWord = 0;            // bit n: plays variant n
    std::int32_t elo = 0;                     // 0 when the engine reports none
    SString name;                             // display name
    SString shortName;                        // short display name
    SString author;                           // author text
    SString secondText;                       // the engine's second information text
    SString thirdText;                        // the engine's third information text
    std::uintptr_t searchBuffer = 0;          // the shared search buffer's handle
    std::array<std::int32_t, 3> values{};     // values 1 and 2 of the value list (0 unused)
    std::vector<std::uint8_t> parameterTable; // the engine's parameter table, copied
    std::array<std::vector<std::uint8_t>, 6> runnerRecords; // records of codes 329-334

    // Search replies, bound by the search controller; each gets the reply.
    Link onResultRecord; // the full search reply record
    Link onHashStat;     // hash statistics
    Link onRequestDone;  // the request was taken

protected:
    Engine32(const SString& enginePath, const SString& companionPath, int hashSizeKB);
};
