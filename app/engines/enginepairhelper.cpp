/*
 * Runs one engine as two cooperating processes, driven by a companion file kept beside the
 * engine's description. Thread counts are fixed at construction. PrepareMainEngine then applies
 * them with the file's option values, and StartCompanion writes a temporary description, loads it
 * into a second wrapper and pairs both engines. Both steps start from UnpairedMainEngine, which
 * refuses an engine that is already paired, so preparation has to come before pairing.
 */
#include "app/engines/enginepairhelper.h"

#include "app/core/system/systeminfo.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "framework/base/config.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace ChessEngine64 {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the word is not
// expanded again and the loop ends. The word must not be empty.
void ReplaceEveryWord(std::string& text, const std::string& word, const std::string& by) {
    for (std::size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
}

bool PairFileExists(const SString& path) {
    // With the error code overload, a path that cannot be queried counts as no file instead of
    // throwing.
    std::error_code ec;
    return path.Len() > 0 && std::filesystem::is_regular_file(path.GetStr(), ec);
}

} // namespace

// A processor count below 1 is raised to 1. The thread counts come from the engine in the wrapper
// at this moment; after a change of engine or of its threads, ComputeThreads has to run again.
EnginePairHelper::EnginePairHelper(EngineWrapper& wrapper, int processorCount)
    : mainWrapper(wrapper), processors(std::max(processorCount, 1)) {
    ComputeThreads();
}

EnginePairHelper::EnginePairHelper(EngineWrapper& wrapper)
    : EnginePairHelper(wrapper, static_cast<int>(SystemInfo::GetProcessorCount())) {}

void EnginePairHelper::ComputeThreads() {
    Engine64* engine = mainWrapper.engine ? mainWrapper.engine->AsEngine64() : nullptr;
    if (!engine)
        return;
    // With 8 processors and an engine set to 8 threads this gives 8, then 7 after the companion's
    // processor is taken off; an engine set to 1 thread keeps 1.
    mainThreads = std::min(processors, engine->GetThreads());
    companionCpus = 1;
    if (mainThreads > 1)
        --mainThreads;
}

Engine64* EnginePairHelper::UnpairedMainEngine() const {
    Engine64* engine = mainWrapper.engine ? mainWrapper.engine->AsEngine64() : nullptr;
    if (!engine || engine->IsCompanion() || engine->IsPairMain())
        return nullptr;
    return engine;
}

SString EnginePairHelper::CompanionFile(const SString& descriptionPath) {
    std::filesystem::path file(descriptionPath.GetStr());
    file.replace_extension(kCompanionExtension);
    return SString(file.c_str());
}

SString EnginePairHelper::ReplaceParameters(const SString& text, int processId, int cpus) {
    std::string replaced(text.GetStr());
    ReplaceEveryWord(replaced, "%PID", std::to_string(processId));
    ReplaceEveryWord(replaced, "%CPUS", std::to_string(cpus));
    return SString(replaced.c_str());
}

EnginePairHelper::CompanionSettings EnginePairHelper::ReadCompanionFile(const SString& path) {
    CompanionSettings settings;
    Config file(path);
    file.SetGroup("OPTIONSA");
    for (std::uint16_t key = 0; key < file.GetKeyCount(); ++key)
        settings.options.emplace_back(file.GetKeyName(key), file.ReadKey(key));
    file.SetGroup("ENGINE");
    settings.parameter = file.ReadKey("Parameter");
    return settings;
}

bool EnginePairHelper::PrepareMainEngine() {
    Engine64* engine = UnpairedMainEngine();
    if (!engine)
        return false;
    // The thread count is set before the companion file is looked for, so it also applies to an
    // engine without one.
    engine->SetThreads(mainThreads);
    const SString companion = CompanionFile(engine->iniPath);
    if (!PairFileExists(companion))
        return false;
    // The values go into a copy of the option list and reach the engine in one SetOptions call.
    // Keys that match no option name are skipped, since the result of SetValueByText is not used.
    EngineSettings values(engine->Description().options);
    for (const auto& [key, value] : ReadCompanionFile(companion).options)
        values.SetValueByText(key, value);
    engine->SetOptions(values);
    return true;
}

bool EnginePairHelper::WriteCompanionDescription(Engine64& main, const SString& parameter) {
    const std::filesystem::path companion(CompanionFile(main.iniPath).GetStr());
    // For a description "Foo.uci" the companion file is "Foo.uci_b", its stem "Foo", and the
    // wanted name "Foo B.uci".
    const std::string wanted = companion.stem().string() + " B.uci";
    const DirEntry temporary = DirEntry(SString(wanted.c_str())).TempName();
    companionDescription = temporary.GetFull();
    if (companionDescription.Len() == 0)
        return false;
    Config description(companionDescription);
    description.SetGroup("ENGINE");
    description.WriteKey("Parameter",
                         ReplaceParameters(parameter, main.GetProcessId(), companionCpus));
    description.WriteKey("Filename", main.path);
    description.WriteKey("Name", main.GetName() + " B");
    description.WriteKey("Author", main.GetAuthor());
    // Flushed before the check because the engine loading works from the file, not from this
    // object.
    description.Flush();
    return PairFileExists(companionDescription);
}

bool EnginePairHelper::StartCompanion(EngineWrapper* companionWrapper) {
    companionDescription = SString();
    Engine64* main = UnpairedMainEngine();
    if (!companionWrapper || !main)
        return false;
    const SString companion = CompanionFile(main->iniPath);
    if (!PairFileExists(companion))
        return false;
    const SString parameter = ReadCompanionFile(companion).parameter;
    if (parameter.Len() == 0 || !WriteCompanionDescription(*main, parameter))
        return false;
    // A negative hash size becomes 0 here; cast directly, -1 would turn into 4294967295.
    EngineSpec engineSpec(main->path, companionDescription,
                          static_cast<std::uint32_t>(std::max(main->hashKB, 0)));
    Engine64* partner = nullptr;
    if (engineSpec.LoadEngine(*companionWrapper) && companionWrapper->engine)
        partner = companionWrapper->engine->AsEngine64();
    // Loading may also leave no Engine64 or the main engine itself in the wrapper; neither can be
    // a partner, so the description is removed and its path cleared.
    if (!partner || partner == main) {
        std::error_code ec;
        std::filesystem::remove(companionDescription.GetStr(), ec);
        companionDescription = SString();
        return false;
    }
    partner->SetOptions(main->Description().options);
    // Each side is given the process identifier of the other, so this needs both engines loaded.
    partner->PairAsCompanion(main->GetProcessId());
    main->PairAsMain(partner->GetProcessId());
    return true;
}

} // namespace ChessEngine64
