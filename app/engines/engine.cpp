/*
 * Holds what the engine kinds share: the state set at construction and reset, the clearing of the
 * callbacks, and a wait that keeps messages flowing. Beside it stand the rules that recognise a
 * thread option by name and derive a thread count from it, and the queries over a list of engines.
 * The state links the parts, as a wait gives up once the engine no longer counts as loaded.
 */
#include "app/engines/engine.h"

#include "app/core/events/pumpingwait.h"
#include "app/engines/engineoption.h"
#include <filesystem>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace {

// How long one pumping step of a wait lasts at most.
constexpr std::uint32_t kEngineWaitStepMs = 10;

// The error code overload makes a failed file query answer false instead of throwing; a directory
// does not count as a file.
bool FileExistsForEngine(const SString& path) {
    std::error_code ec;
    return path.Len() > 0 && std::filesystem::is_regular_file(std::string(path.GetStr()), ec);
}

std::string LowerForThreadRule(const SString& name) {
    std::string text(name.GetStr());
    // tolower is undefined for negative values, so each character goes through unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

Engine::Engine(const SString& enginePath, const SString& descriptionPath, int hashSizeKB, int mode)
    : path(enginePath), iniPath(descriptionPath), hashKB(hashSizeKB), hashMode(mode) {
    // A missing file does not throw; whoever creates an engine has to look at its state.
    if (!FileExistsForEngine(path))
        state = kEngineFileMissing;
}

Engine::~Engine() = default;

void Engine::SetName(const SString&) {}

void Engine::InstallCallbacks() {}

void Engine::Init() {
    ClearCallbacks();
}

void Engine::Reset() {
    state = kEngineEnded;
    ClearCallbacks();
}

void Engine::ClearCallbacks() {
    for (Link* link : {&onSearchState, &onSearchFinished, &onSearchStarted, &onCurrentMove,
                       &onNodeCount, &onDepth, &onSearchValue, &onError})
        link->InterlockedClear();
    onMessage = nullptr;
}

// The condition runs many times, so it should be cheap and free of side effects. Handlers run
// during the pumping may reset the engine, hence the loaded check in every round. The last
// evaluation decides, so a condition met just as time runs out still answers true.
bool Engine::WaitPumping(const std::function<bool()>& condition, int ms) {
    if (condition())
        return true;
    const auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        if (!IsLoaded())
            break;
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        if (elapsed >= ms)
            break;
        const auto left = static_cast<std::uint32_t>(ms - elapsed);
        WaitPumpingMessages(std::min(left, kEngineWaitStepMs), false);
    }
    return condition();
}

bool IsThreadOption(const SString& name) {
    if (name.Len() == 0)
        return false;
    const std::string text = LowerForThreadRule(name);
    auto has = [&text](const char* word) { return text.find(word) != std::string::npos; };
    if (has("cpus") || has("threads"))
        return true;
    // Every word in the list below contains "pro", so this is only a shortcut; a new word without
    // it must be tested earlier.
    if (!has("pro"))
        return false;
    for (const char* word : {"processors", "prozessoren", "processoren", "processeurs",
                             "procesadores", "processzorok", "processes"})
        if (has(word))
            return true;
    return false;
}

int ThreadCountFromOptions(const ChessEngine64::EngineSettings& options, bool takeMaximum) {
    const ChessEngine64::EngineOption* found = options.FindThreadOption();
    if (!found)
        return 1;
    // The cast relies on FindThreadOption returning whole-number options only.
    const int value = takeMaximum ? static_cast<const ChessEngine64::EngineOptionInt*>(found)->max
                                  : found->GetInt();
    // hardware_concurrency may answer 0 when the count is unknown. With 8 processors, a value of
    // 16 becomes 8 and a value of 0 becomes 1.
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (processors < value)
        return processors;
    return value <= 0 ? 1 : value;
}

namespace {

int SumHashOverEngines(const std::vector<Engine*>& engines, const Engine* except, bool uciOnly) {
    int sum = 0;
    const SString exceptName = except ? except->GetName() : SString();
    for (const Engine* engine : engines) {
        if (!engine || engine->NeedsNoReadyWait() || (uciOnly && !engine->IsUci()))
            continue;
        // Compares names, not objects, so every engine sharing the excepted name is left out.
        if (except && engine->GetName() == exceptName)
            continue;
        // Each engine is rounded down by itself: two of 1536 KB add up to 2 MB, not 3.
        sum += engine->hashKB / 1024;
    }
    return sum;
}

} // namespace

int LoadedEngineList::SumOtherHashMB(const Engine* except) const {
    return SumHashOverEngines(engines, except, false);
}

int LoadedEngineList::SumOtherUciHashMB(const Engine* except) const {
    return SumHashOverEngines(engines, except, true);
}

bool LoadedEngineList::ContainsEngineNamed(const SString& name) const {
    return std::any_of(engines.begin(), engines.end(),
                       [&name](const Engine* e) { return e && e->GetName() == name; });
}
