#pragma once
// Running a UCI engine as a pair: the engine of one pane (the main engine) and a second
// instance of it in another pane (the companion), which gets the main engine's process
// identifier on its command line. A companion file beside the engine's description (its
// extension changed to "uci_b") makes an engine pairable: group "OPTIONSA" holds option
// values for the main engine, group "ENGINE" key "Parameter" the companion's command line,
// in which "%PID" and "%CPUS" are replaced. The program writes a temporary description for
// the companion from it and loads the companion through the normal engine loading; the
// companion deletes that description when it ends. One helper serves one pairing.
#include "framework/base/sstring.h"

#include <utility>
#include <vector>

namespace ChessEngine64 {

class Engine64;
class EngineWrapper;

class EnginePairHelper {
public:
    // The extension of companion files.
    static constexpr const char* kCompanionExtension = "uci_b";

    // For the main engine's wrapper on a machine with the processor count; the thread counts
    // are computed at once.
    EnginePairHelper(EngineWrapper& mainWrapper, int processorCount);
    // For the main engine's wrapper on this machine.
    explicit EnginePairHelper(EngineWrapper& mainWrapper);

    // For an Engine64 main engine: main threads = the smaller of the processor count and the
    // engine's threads, one less when above 1; the companion gets one processor.
    void ComputeThreads();
    // Gives the main engine its thread count and the companion file's option values; false
    // when the engine is no Engine64, is paired already, or has no companion file.
    bool PrepareMainEngine();
    // Writes the companion's description and loads the companion into its wrapper, pairs the
    // two and answers true; false (the description deleted again when written) otherwise.
    bool StartCompanion(EngineWrapper* companionWrapper);

    // What a companion file holds: the main engine's option values in key order, and the
    // companion's parameter text (empty when it has none).
    struct CompanionSettings {
        std::vector<std::pair<SString, SString>> options;
        SString parameter;
    };
    static CompanionSettings ReadCompanionFile(const SString& path);
    // The companion file of an engine description.
    static SString CompanionFile(const SString& descriptionPath);
    // The parameter text with every "%PID" and "%CPUS" replaced.
    static SString ReplaceParameters(const SString& text, int processId, int cpus);

    EngineWrapper& mainWrapper;
    int mainThreads = 1;
    int companionCpus = 1;
    // The companion's description written by the last StartCompanion; empty when none.
    SString companionDescription;

private:
    // The main engine when it is an Engine64 neither paired nor a companion, else null.
    Engine64* UnpairedMainEngine() const;
    bool WriteCompanionDescription(Engine64& main, const SString& parameter);

    int processors;
};

} // namespace ChessEngine64
