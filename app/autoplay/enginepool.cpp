#include "app/autoplay/enginepool.h"

#include "app/core/events/pumpingwait.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine.h"
#include "app/engines/enginemessagefilter.h"
#include "app/engines/engineunloading.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/uciengine64.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdio.h>
#include <thread>
#include <unistd.h>
#include <utility>

using ChessEngine64::EngineSpec;
using ChessEngine64::EngineWrapper;
using ChessEngine64::SearchSettings;

namespace {

constexpr const char* kFolderPattern = "ardenix-pool-XXXXXX";
constexpr const char* kFilePattern = "/EngineXXXXXX.uci";
constexpr int kSuffixLength = 4; // ".uci"

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The option file's groups in file order, each with its lines.
struct IniGroup {
    std::string name;
    std::vector<std::string> lines;
};

std::vector<IniGroup> ReadGroups(const std::string& text) {
    std::vector<IniGroup> groups{IniGroup{}};
    std::string line;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // A CR ends a line as a LF does, so no line can hide a second one.
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') {
            line += text[i];
            continue;
        }
        const std::string trimmed = Trimmed(line);
        line.clear();
        if (trimmed.empty())
            continue;
        if (trimmed.front() == '[' && trimmed.back() == ']')
            groups.push_back(IniGroup{trimmed.substr(1, trimmed.size() - 2), {}});
        else
            groups.back().lines.push_back(trimmed);
    }
    return groups;
}

std::string KeyOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : Trimmed(line.substr(0, equals));
}

IniGroup& GroupNamed(std::vector<IniGroup>& groups, const std::string& name) {
    for (IniGroup& group : groups)
        if (Lower(group.name) == Lower(name))
            return group;
    groups.push_back(IniGroup{name, {}});
    return groups.back();
}

// Removes the key's lines from the group (any letter case); in "OPTIONS" also every line that
// is no key-value pair.
void DropKey(IniGroup& group, const std::string& key, bool dropLoose) {
    std::vector<std::string> kept;
    for (const std::string& line : group.lines) {
        const std::string lineKey = KeyOf(line);
        if (dropLoose && lineKey.empty())
            continue;
        if (!key.empty() && Lower(lineKey) == Lower(key))
            continue;
        kept.push_back(line);
    }
    group.lines = kept;
}

} // namespace

PooledEngine::PooledEngine(const SString& program, const SString& optionFile)
    : program(program), optionFile(optionFile) {}

PooledEngine::~PooledEngine() {
    Unload();
}

void PooledEngine::Prepare(const LoadedEngineManager& manager) {
    prepared = manager.CreateUciEngine(program, optionFile);
}

bool PooledEngine::Load(std::int64_t hashKB, LoadedEngineManager& manager) {
    const std::uint32_t rememberedHash = manager.LastHashKB;
    std::int32_t status = 0;
    const int index = prepared ? manager.LoadCreatedUciEngine(std::move(prepared), status, hashKB)
                               : manager.LoadUciEngine(program, optionFile, status, hashKB);
    manager.LastHashKB = rememberedHash;
    if (index < 0)
        return false;
    Engine* engine = manager.GetEngine(index);
    if (engine == nullptr)
        return false;
    // Ready as a rule already: the manager awaited its report. The messages of the start
    // flow once for the whole pool (CreateEngines).
    for (int step = 0; step < ChessEngine64::kReadyWaitSteps && engine->IsLoaded(); ++step)
        if (engine->WaitUntilReady(ChessEngine64::kReadyWaitStepMs))
            break;
    wrapper = std::make_unique<EngineWrapper>();
    wrapper->SetEngine(engine);
    return true;
}

Engine* PooledEngine::GetEngine() const {
    return wrapper ? wrapper->GetEngine() : nullptr;
}

void PooledEngine::ApplySearchSettings(const SearchSettings& source) {
    if (!wrapper)
        return;
    auto copy = std::make_unique<SearchSettings>();
    copy->CopyFrom(source);
    wrapper->SetSearchSettings(copy.get());
    searchSettings = std::move(copy);
}

void PooledEngine::Unload() {
    if (wrapper) {
        // The handle is the engine's last user: letting go of it ends the instance's process
        // and the registry deletes the engine.
        wrapper->Stop();
        wrapper->SetEngine(nullptr);
        wrapper.reset();
    }
    searchSettings.reset();
}

EnginePool::EnginePool() = default;

EnginePool::~EnginePool() {
    Clear();
}

std::int64_t EnginePool::HashShare(std::int64_t hashKB, int count) {
    if (count <= 0)
        return 0;
    return std::min(hashKB / count, kMaxHashShareKB);
}

SString EnginePool::WithoutLineBreaks(const SString& text) {
    SString clean(text);
    clean.EraseAllChars('\r');
    clean.EraseAllChars('\n');
    return clean;
}

bool EnginePool::WriteOptionCopy(const std::string& source, const std::string& path,
                                 const SString& program, const SString& threadOption) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    std::vector<IniGroup> groups = ReadGroups(text.str());
    // Without a program path of its own the engine keeps the one its option file names.
    if (program.Len() > 0) {
        IniGroup& engineGroup = GroupNamed(groups, "ENGINE");
        DropKey(engineGroup, "Filename", false);
        engineGroup.lines.push_back(std::string("Filename=") + WithoutLineBreaks(program).GetStr());
    }
    IniGroup& options = GroupNamed(groups, "OPTIONS");
    const std::string thread(WithoutLineBreaks(threadOption).GetStr());
    DropKey(options, thread, true);
    if (!thread.empty())
        options.lines.push_back(thread + "=1");
    IniGroup& tablebase = GroupNamed(groups, "TABLEBASE");
    DropKey(tablebase, "Disable", false);
    tablebase.lines.push_back("Disable=true");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const IniGroup& group : groups) {
        if (group.name.empty() && group.lines.empty())
            continue;
        if (!group.name.empty())
            out << '[' << group.name << "]\n";
        for (const std::string& line : group.lines)
            out << line << '\n';
    }
    return static_cast<bool>(out.flush());
}

std::string EnginePool::MakeTempFile() {
    if (folder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/" + kFolderPattern;
        // mkdtemp makes the folder with mode 0700: no other user can see or swap the copies.
        if (mkdtemp(pattern.data()) == nullptr)
            return std::string();
        folder = pattern;
    }
    std::string name = folder + kFilePattern;
    const int fd = mkstemps(name.data(), kSuffixLength);
    if (fd < 0)
        return std::string();
    close(fd);
    copies.push_back(name);
    return name;
}

void EnginePool::CreateEngines(const EngineSpec& engineSpec, int count,
                               LoadedEngineManager& manager) {
    if (!engineSpec.IsUci() || count <= 0)
        return;
    const SString program = engineSpec.Path;
    const std::string optionFile(engineSpec.Ini.GetStr());
    const SString threadOption = engineSpec.GetThreadOptionName();
    const std::int64_t hash = HashShare(engineSpec.HashKB, count);
    std::vector<std::unique_ptr<PooledEngine>> instances;
    for (int i = 0; i < count; ++i) {
        const std::string copy = MakeTempFile();
        if (copy.empty() || !WriteOptionCopy(optionFile, copy, program, threadOption))
            continue;
        instances.push_back(std::make_unique<PooledEngine>(program, SString(copy.c_str())));
    }
    // An engine takes a good while to start (a UCI engine loads its evaluation data before it
    // answers): the processes start side by side, and only the quick rest of each load, which
    // the manager's list sees, runs one after the other here.
    {
        // The engines' messages reach the thread that made the program's engine message
        // window: made here first, it is this (the user-interface) thread's, not a starter's.
        ChessEngine64::EngineMessageFilter::Get();
        std::vector<std::thread> starters;
        for (auto& instance : instances)
            starters.emplace_back([&instance, &manager] { instance->Prepare(manager); });
        for (std::thread& starter : starters)
            starter.join();
    }
    for (auto& instance : instances) {
        if (instance->Load(hash, manager)) {
            engineSpec.ApplyParameters(instance->GetEngine());
            engines.push_back(std::move(instance));
        }
    }
    if (!engines.empty())
        WaitPumpingMessages(ChessEngine64::kReadySettleMs, false);
}

void EnginePool::ApplySearchSettings(const SearchSettings& settings) {
    for (auto& instance : engines)
        instance->ApplySearchSettings(settings);
}

void EnginePool::Clear() {
    for (auto& instance : engines)
        instance->Unload();
    engines.clear();
    for (const std::string& copy : copies)
        ::unlink(copy.c_str());
    copies.clear();
    if (!folder.empty())
        ::rmdir(folder.c_str());
    folder.clear();
}
