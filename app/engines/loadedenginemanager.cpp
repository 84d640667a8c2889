/*
 * Loads chess engines of three kinds (runner engines, engine libraries and UCI programs), keeps
 * them in one list and frees them. A load first looks for the same engine in the list, then limits
 * the hash to the memory at hand, creates the engine, checks its state and either appends it or
 * discards it with an error text. The list owns its engines through raw pointers, and the index a
 * load returns is a position in it, which shifts when an earlier engine is removed. Messages from
 * the runner enter through FilterMessage, which finds the engine by its id and hands it the
 * record.
 */
#include "app/engines/loadedenginemanager.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/engines/engine.h"
#include "app/engines/engine32.h"
#include "app/engines/engine64.h"
#include "app/engines/enginealiases.h"
#include "app/engines/enginelist.h"
#include "app/engines/enginemessagefilter.h"
#include "app/engines/ranklet32.h"
#include "app/engines/uciengine64.h"
#include "platform/system/module.h"
#include "platform/system/resources.h"
#include "platform/system/sysinfo.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The first manager constructed is registered here; a later one does not replace it, and only the
// registered one clears the pointer when it is destroyed.
LoadedEngineManager* theLoadedEngineManager = nullptr;

// Messages below this number are the system's own, never an engine's.
constexpr std::uint32_t kFirstEngineMessage = 1024;
// The runner's reply code of an engine that has gone.
constexpr int kReplyEngineGone = 305;

SString LowerOf(const SString& text) {
    return text.Lower();
}

// An unknown base folder gives an empty name rather than a relative one, so callers can test the
// length to see whether the folder exists for them.
SString JoinFolder(const std::string& base, const char* name) {
    if (base.empty())
        return SString();
    return SString((fs::path(base) / name).string().c_str());
}

// The engines take the hash as a 32-bit number: 3,000,000,000 KB becomes 2,147,483,647, and a
// negative size becomes 0.
std::int32_t ClampedHashKB(std::int64_t hashKB) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(hashKB, 0, std::numeric_limits<std::int32_t>::max()));
}

// Only a runner engine can be held this way; for the other kinds the answer is false.
bool HeldByAnotherOwner(Engine& engine) {
    Engine32* runner = engine.AsEngine32();
    return runner && runner->InUse;
}

// The runner's error codes in words.
const char* RunnerErrorText(std::int32_t code) {
    switch (code) {
    case 1:
        return "already in use";
    case 2:
        return "not enough memory";
    case 3:
        return "unKnown error 1";
    case 5:
        return "mmsystem problem";
    case 6:
        return "could not initialize";
    case 7:
        return "unkNown error 2";
    case 8:
        return "not a valid engine";
    case 9:
        return "could not load";
    case 10:
        return "needs MMX";
    case 11:
        return "caused an exception";
    case 12:
        return "is a UCI engine, which runs as a program of its own and not in the engine "
               "runner";
    default:
        return "unknown error";
    }
}

// The load states of engine libraries and UCI engines in words.
const char* HostedEngineStateText(const Engine& engine, std::int32_t state) {
    switch (state) {
    case kEngineNoEntry:
        return "not a valid engine";
    case kEngineFileMissing:
        return "engine file not found";
    case kEngineNoObjects:
        return "not enough memory";
    case kEnginePipeBroken:
        return "ended unexpectedly while starting";
    case kEngineLoadFailed:
        return engine.IsUci() ? "did not start as a UCI engine or did not answer in time"
                              : "could not load";
    default:
        return "could not be started";
    }
}

void ShowErrorText(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

} // namespace

// The extension comes in lower case and without its dot: "Foo.ENGINE" gives "engine", and a name
// without an extension gives an empty string.
std::string EngineFileExtension(const SString& path) {
    std::string extension = fs::path(path.GetStr()).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::uint32_t GetAvailableMemoryMB() {
    plat::MemoryStatus status;
    if (!plat::GlobalMemoryStatus(status))
        return 0;
    // The shift by 20 turns bytes into whole megabytes, rounding down; the cap keeps a huge value
    // from wrapping in 32 bits.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(status.availPhys >> 20, std::numeric_limits<std::uint32_t>::max()));
}

LoadedEngineManager* GetLoadedEngineManager() {
    return theLoadedEngineManager;
}

std::string LoadedEngineManager::ShippedPluginFolder(const std::string& programPath) {
    // Goes up from the program's folder to its parent: "/usr/bin/app" leads to
    // "/usr/lib/ardenix/Engines". The result is empty when that folder is missing, which makes
    // DefaultFolders fall back to the resource folder.
    const fs::path folder =
        fs::path(programPath).parent_path().parent_path() / "lib" / "ardenix" / "Engines";
    std::error_code error;
    return fs::is_directory(folder, error) ? folder.string() : std::string();
}

LoadedEngineManager::Folders LoadedEngineManager::DefaultFolders() {
    const std::string user = plat::SHGetFolderPath(plat::CSIDL_LOCAL_APPDATA);
    const std::string common = plat::SHGetFolderPath(plat::CSIDL_PROGRAM_FILES_COMMON);
    const std::string program = plat::GetResourceFolder();
    const std::string userMaker = user.empty() ? user : (fs::path(user) / "Ardenix").string();
    const std::string commonMaker =
        common.empty() ? common : (fs::path(common) / "Ardenix").string();
    Folders folders;
    folders.userEngine = JoinFolder(userMaker, "Engines");
    folders.commonEngine = JoinFolder(commonMaker, "Engines");
    char programPath[4096] = {};
    const std::uint32_t length = plat::GetModuleFileName(programPath, sizeof programPath);
    // A length that fills the buffer may stand for a cut-off path, so it is treated like a failed
    // call.
    const std::string shipped =
        length > 0 && length < sizeof programPath - 1 ? ShippedPluginFolder(programPath) : "";
    folders.programEngine =
        shipped.empty() ? JoinFolder(program, "Engines") : SString(shipped.c_str());
    folders.userUci = JoinFolder(userMaker, "Engines.UCI");
    folders.commonUci = JoinFolder(commonMaker, "Engines.UCI");
    folders.programUci = JoinFolder(program, "Engines.UCI");
    return folders;
}

// The limits are inclusive: 13,999 KB still gives 1024, 14,000 KB gives 2048, and everything from
// 90,000 KB up gives 65536.
std::uint32_t LoadedEngineManager::HashForPhysicalMemoryKB(std::uint32_t memoryKB) {
    if (memoryKB <= 13999)
        return 1024;
    if (memoryKB <= 26999)
        return 2048;
    if (memoryKB <= 49999)
        return 4096;
    if (memoryKB <= 89999)
        return 16384;
    return 65536;
}

// The parameter is moved into the member before the body runs, so the body must read the member
// folders. The library folders in force until now are saved before they are replaced, because the
// destructor puts them back.
LoadedEngineManager::LoadedEngineManager(Folders engineFolders)
    : LastHashKB(HashForPhysicalMemoryKB(GetPhysicalMemoryKB())),
      folders(std::move(engineFolders)) {
    Engines.reserve(16);
    std::error_code ec;
    if (folders.userEngine.Len() > 0)
        fs::create_directories(folders.userEngine.GetStr(), ec);
    // Engine libraries load only from the engine folders.
    previousLibraryFolders = ChessEngine64::GetEngineFolders();
    std::vector<std::string> libraryFolders;
    for (const SString* folder :
         {&folders.commonEngine, &folders.userEngine, &folders.programEngine})
        if (folder->Len() > 0)
            libraryFolders.emplace_back(folder->GetStr());
    ChessEngine64::SetEngineFolders(libraryFolders);
    GetRanklet32().SetEngineFolders(libraryFolders);
    if (!theLoadedEngineManager)
        theLoadedEngineManager = this;
}

SString LoadedEngineManager::UserUciFolder() const {
    // The first caller copies the UCI files and callers on other threads wait until that is done;
    // later calls just return the folder.
    std::call_once(userUciFilled, [this] {
        EngineList::CopyUciFilesOnFirstRun(folders.userUci,
                                           {folders.programEngine, folders.programUci});
    });
    return folders.userUci;
}

// Each engine is told to quit before it is deleted, and the runner is ended only after its engines
// are gone. Pointers handed out by GetEngine or CollectEngines are invalid from here on.
LoadedEngineManager::~LoadedEngineManager() {
    for (Engine* engine : Engines) {
        engine->Quit();
        delete engine;
    }
    Engines.clear();
    GetRanklet32().EndAll();
    ChessEngine64::SetEngineFolders(previousLibraryFolders);
    if (theLoadedEngineManager == this)
        theLoadedEngineManager = nullptr;
}

std::int64_t LoadedEngineManager::MemoryLimitKB() const {
    // Widened to 64 bits before multiplying. With 8192 MB free this is 8,388,608 KB, and the limit
    // becomes 6,710,886 KB.
    const std::int64_t freeKB = static_cast<std::int64_t>(availableMemoryMB()) * 1024;
    // 80 % of the free memory whatever its size: handing an engine all of it would push the
    // machine into swapping.
    return freeKB * 8 / 10;
}

// Three outcomes: found is false when no such engine is listed and the caller should load it;
// found with an index means it can be shared; found with -1 means it is there but cannot be used.
// The status is written only in that last case.
int LoadedEngineManager::FindLoaded(bool runnerKind, const SString& path, const SString& companion,
                                    std::int32_t& status, bool& found) const {
    found = false;
    for (std::size_t i = 0; i < Engines.size(); ++i) {
        Engine& engine = *Engines[i];
        // A runner engine whose thread id is 0 has been unloaded while still held (see UnloadById)
        // and must not be shared again.
        const bool sameKind = runnerKind ? (engine.AsEngine32() && engine.AsEngine32()->threadId)
                                         : engine.GetKind() == 2;
        // Engines loaded for one owner alone are skipped here, so a shared load never receives one
        // of them.
        if (!sameKind || IsOwnEngine(engine) || !IsSameEngine(engine, path, companion))
            continue;
        found = true;
        if (HeldByAnotherOwner(engine)) {
            status = kLoadInUse;
            return -1;
        }
        if (engine.state != kEngineLoaded) {
            status = engine.state;
            return -1;
        }
        return static_cast<int>(i);
    }
    return -1;
}

// For an engine that was never appended: it is deleted without a look at the list. The error text
// is built first, since it reads the engine's name and state.
void LoadedEngineManager::Discard(Engine* engine) {
    lastLoadError = DescribeLoadError(*engine);
    engine->Quit();
    delete engine;
}

int LoadedEngineManager::Append(Engine* engine) {
    Engines.push_back(engine);
    return static_cast<int>(Engines.size()) - 1;
}

std::int32_t LoadedEngineManager::AwaitReady(Engine& engine) const {
    // The engine answers within its own time-outs; the overall limit keeps a silent one from
    // holding the program.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyLimitMs);
    // Waits in short steps so that the overall limit is checked between them. An engine that fails
    // by itself leaves the loop at once with its own state; one that stays silent past the limit
    // is marked as failed to load.
    while (engine.IsLoaded() && !engine.WaitUntilReady(kReadyStepMs)) {
        if (std::chrono::steady_clock::now() >= end) {
            engine.state = kEngineLoadFailed;
            break;
        }
    }
    return engine.state;
}

int LoadedEngineManager::LoadEngine32(plat::HWND window, const SString& path,
                                      const SString& companion, std::int32_t& status,
                                      std::int32_t hashKB) {
    // Resolved before the search, because listed engines are compared by the file name they were
    // created with.
    const SString file = ResolveEngineFile(path, companion);
    bool found = false;
    const int index = FindLoaded(true, file, companion, status, found);
    if (found)
        return index;
    // The request is itself a 32-bit number, so the smaller of the two fits the cast.
    const std::int32_t hash =
        static_cast<std::int32_t>(std::min<std::int64_t>(hashKB, MemoryLimitKB()));
    Engine32* engine = nullptr;
    try {
        engine = new Engine32(window, file, companion, hash, 0);
    } catch (const std::bad_alloc&) {
        engine = nullptr;
    }
    if (!engine) {
        status = kLoadNoObject;
        lastLoadError = "Engine: could not be created";
        return -1;
    }
    // Takes the size the engine object holds, which is not necessarily the one asked for.
    LastHashKB = static_cast<std::uint32_t>(engine->hashKB);
    status = engine->state;
    if (status != kEngineLoaded) {
        Discard(engine);
        return -1;
    }
    // Appended before it is started: replies are matched to engines through FindEngineById, which
    // searches this list, and a reply for an unlisted engine is dropped.
    const int added = Append(engine);
    engine->Start();
    return added;
}

int LoadedEngineManager::LoadEngine64(const SString& path, std::int32_t& status,
                                      std::int64_t hashKB) {
    const SString file = ResolveEngineFile(path, SString());
    bool found = false;
    const int index = FindLoaded(false, file, SString(), status, found);
    if (found)
        return index;
    const std::int64_t hash = std::min(hashKB, MemoryLimitKB());
    ChessEngine64::Engine64* engine = new (std::nothrow) ChessEngine64::Engine64(file);
    if (!engine) {
        status = kLoadNoObject;
        lastLoadError = "Engine: could not be created";
        return -1;
    }
    LastHashKB = static_cast<std::uint32_t>(hash);
    // The hash is handed over only when the library loaded; otherwise AwaitReady returns the
    // failed state without waiting and the engine is discarded below.
    if (engine->IsLoaded())
        ChessEngine64::InitializeWithHash(*engine, ClampedHashKB(hash));
    status = AwaitReady(*engine);
    if (!engine->IsLoaded()) {
        Discard(engine);
        return -1;
    }
    return Append(engine);
}

SString LoadedEngineManager::UciEngineFile(const SString& path, const SString& descriptor) const {
    // An executable given by its full path runs from where it is (UCI engines installed by
    // the system); a bare name is looked for in the engine folders.
    return path.Len() > 0 && fs::path(path.GetStr()).is_relative()
               ? ResolveEngineFile(path, descriptor)
               : path;
}

std::unique_ptr<ChessEngineUCI::UCIEngine64>
LoadedEngineManager::CreateUciEngine(const SString& path, const SString& descriptor) const {
    // The result is null when memory runs out; LoadCreatedUciEngine turns that into a load status.
    return std::unique_ptr<ChessEngineUCI::UCIEngine64>(
        new (std::nothrow)
            ChessEngineUCI::UCIEngine64(UciEngineFile(path, descriptor), descriptor, uciTimeouts));
}

int LoadedEngineManager::LoadUciEngine(const SString& path, const SString& descriptor,
                                       std::int32_t& status, std::int64_t hashKB,
                                       const Link& startLink) {
    bool found = false;
    // The search must use the same file name that CreateUciEngine gives the engine, or a running
    // engine would not be recognised and would start twice.
    const int index = FindLoaded(false, UciEngineFile(path, descriptor), descriptor, status, found);
    if (found)
        return index;
    return LoadCreatedUciEngine(CreateUciEngine(path, descriptor), status, hashKB, startLink);
}

int LoadedEngineManager::LoadOwnUciEngine(const SString& path, const SString& descriptor,
                                          std::int32_t& status, std::int64_t hashKB,
                                          const Link& startLink) {
    // There is no search for a loaded engine here, so the same program may run several times, once
    // for each owner.
    const int index =
        LoadCreatedUciEngine(CreateUciEngine(path, descriptor), status, hashKB, startLink);
    // After a failed load the index is -1, GetEngine answers null and nothing is recorded.
    if (const Engine* engine = GetEngine(index))
        ownEngines.push_back(engine);
    return index;
}

bool LoadedEngineManager::IsOwnEngine(const Engine& engine) const {
    // Compared by address, which is why RemoveEngine must strike an engine from this list too: a
    // later engine could be created at the same address.
    return std::find(ownEngines.begin(), ownEngines.end(), &engine) != ownEngines.end();
}

int LoadedEngineManager::LoadCreatedUciEngine(std::unique_ptr<ChessEngineUCI::UCIEngine64> created,
                                              std::int32_t& status, std::int64_t hashKB,
                                              const Link& startLink) {
    if (!created) {
        status = kLoadNoObject;
        lastLoadError = "Engine: could not be created";
        return -1;
    }
    // From here on the raw pointer is the sole owner; it ends either in the list through Append or
    // in Discard.
    ChessEngineUCI::UCIEngine64* engine = created.release();
    const std::int64_t hash = std::min(hashKB, MemoryLimitKB());
    LastHashKB = static_cast<std::uint32_t>(hash);
    if (engine->IsLoaded()) {
        ChessEngine64::InitializeWithHash(*engine, ClampedHashKB(hash));
        // Hands the caller the engine while it is still starting and not yet in the list. The call
        // with null after the wait withdraws it, and it comes before Discard so that the caller is
        // told before the engine is deleted.
        startLink.Call(engine);
    }
    status = AwaitReady(*engine);
    startLink.Call(nullptr);
    if (!engine->IsLoaded()) {
        Discard(engine);
        return -1;
    }
    return Append(engine);
}

Engine* LoadedEngineManager::GetEngine(int index) const {
    // Accepts the -1 of a failed load as well as an index past the end, and answers null for both.
    if (index < 0 || index >= static_cast<int>(Engines.size()))
        return nullptr;
    return Engines[static_cast<std::size_t>(index)];
}

Engine* LoadedEngineManager::FindEngine(const SString& path, const SString& companion) const {
    // Unlike FindLoaded this neither resolves the path nor looks at the state: the path must be
    // given as the engine stores it, and the engine returned may be held or not loaded.
    for (Engine* engine : Engines) {
        const bool eligible =
            engine->GetKind() == 2 || (engine->AsEngine32() && engine->AsEngine32()->threadId);
        if (eligible && !IsOwnEngine(*engine) && IsSameEngine(*engine, path, companion))
            return engine;
    }
    return nullptr;
}

Engine32* LoadedEngineManager::FindEngineById(std::int32_t id) const {
    // Only runner engines carry an id; the other kinds are skipped.
    for (Engine* engine : Engines)
        if (Engine32* runner = engine->AsEngine32(); runner && runner->engineId == id)
            return runner;
    return nullptr;
}

bool LoadedEngineManager::IsEngineReady(std::int32_t id) const {
    const Engine32* engine = FindEngineById(id);
    return engine && engine->state == kEngineLoaded;
}

bool LoadedEngineManager::HasEngineNamed(const SString& name) const {
    return std::any_of(Engines.begin(), Engines.end(),
                       [&](const Engine* engine) { return engine->GetName() == name; });
}

void LoadedEngineManager::CollectEngines(std::vector<Engine*>& out) const {
    // Adds to what the vector already holds. The engines still belong to the manager.
    out.insert(out.end(), Engines.begin(), Engines.end());
}

bool LoadedEngineManager::RemoveEngine(Engine* engine) {
    // Reads the engine before looking for it in the list, so the pointer must still be valid. A
    // held engine is refused, because its other owner goes on using it.
    if (!engine || HeldByAnotherOwner(*engine))
        return false;
    const auto at = std::find(Engines.begin(), Engines.end(), engine);
    if (at == Engines.end())
        return false;
    // Struck from both lists before it quits, so that no search can return an engine that is being
    // closed.
    Engines.erase(at);
    std::erase(ownEngines, engine);
    engine->Quit();
    delete engine;
    return true;
}

void LoadedEngineManager::UnloadById(std::int32_t id) {
    Engine32* engine = FindEngineById(id);
    if (!engine)
        return;
    engine->Reset();
    // A held engine cannot be deleted under its owner. Clearing the thread id keeps it in the list
    // but hides it from FindLoaded and FindEngine, so a new load creates a fresh one.
    if (engine->InUse)
        engine->threadId = 0;
    else
        RemoveEngine(engine);
}

bool LoadedEngineManager::IsSameEngine(Engine& engine, const SString& path,
                                       const SString& companion) {
    const bool uci = engine.IsUci();
    // For a UCI engine a given descriptor decides alone and the program path is not compared, so
    // two descriptors of one program count as two engines.
    if (uci && companion.Len() > 0)
        return LowerOf(engine.iniPath) == LowerOf(companion);
    if (LowerOf(engine.path) != LowerOf(path))
        return false;
    // Reached by a UCI engine only when no descriptor was given; it then matches only if it has
    // none itself.
    return !uci || LowerOf(engine.iniPath) == LowerOf(companion);
}

SString LoadedEngineManager::ResolveEngineFile(const SString& path,
                                               const SString& companion) const {
    // With a UCI descriptor the path is used exactly as given.
    if (EngineFileExtension(companion) == "uci")
        return path;
    const bool library = EngineFileExtension(path) == "engine";
    // Any folder in the path is dropped, so the file is looked for in the manager's own folders:
    // "/tmp/Foo.engine" becomes "Foo.engine" in the common engine folder, and a bare "Foo" becomes
    // "Foo.eng" in the program's.
    fs::path name = fs::path(path.GetStr()).filename();
    if (!library && !name.has_extension() && companion.Len() == 0)
        name += ".eng";
    const SString& folder = library ? folders.commonEngine : folders.programEngine;
    return SString((fs::path(folder.GetStr()) / name).lexically_normal().string().c_str());
}

SString LoadedEngineManager::LoadErrorText(Engine& engine) {
    // The runner's error code is put into words only in the load-failed state; other states give
    // the plain word "error".
    if (engine.AsEngine32())
        return SString(engine.state == kEngineLoadFailed ? RunnerErrorText(engine.errorCode)
                                                         : "error");
    return SString(HostedEngineStateText(engine, engine.state));
}

SString LoadedEngineManager::DescribeLoadError(Engine& engine) {
    // Gives texts such as "Engine: needs MMX" when the engine has no name to show.
    SString text = engine.GetName();
    if (text.Len() == 0)
        text = "Engine";
    text += ": ";
    text += LoadErrorText(engine);
    return text;
}

void LoadedEngineManager::ReportLoadError(Engine& engine) {
    if (engine.state == kEngineLoaded)
        return;
    // A runner engine that failed in another state gets the general text for that state, without
    // its name.
    if (engine.AsEngine32() && engine.state != kEngineLoadFailed)
        ReportLoadState(engine.state);
    else
        ShowErrorText(DescribeLoadError(engine));
}

void LoadedEngineManager::ReportLoadState(std::int32_t state) {
    SString text("Engine: ");
    if (state == 0)
        text += "ok";
    else if (state == kEngineNoIdMemory || state == kEngineIdMapFailed)
        text += "mapping error";
    else
        text += "error";
    ShowErrorText(text);
}

void LoadedEngineManager::DispatchEngineMessage(int code, std::int32_t id,
                                                std::span<const std::uint8_t> record) {
    Engine32* engine = FindEngineById(id);
    if (!engine)
        return;
    // Kept because TakeReply may change the state. The error is shown only on the step from loaded
    // to failed, so further replies of a failed engine do not show it again.
    const std::int32_t before = engine->state;
    engine->TakeReply(code, record);
    if (code == 348 && before == kEngineLoaded && engine->state == kEngineLoadFailed)
        ReportLoadError(*engine);
}

int LoadedEngineManager::GetHashInUse(const Engine* engine) const {
    int total = 0;
    // Engines are left out by name, so others of the same name are not counted either; with null
    // all are counted. Each size is rounded down to whole megabytes before adding, so 1536 KB
    // counts as 1.
    for (const Engine* other : Engines)
        if (!engine || other->GetName() != engine->GetName())
            total += other->hashKB / 1024;
    return total;
}

int LoadedEngineManager::GetMaxHash(const Engine* engine) const {
    int answer = GetHashInUse(engine);
    const std::int64_t basicMB = GetPhysicalMemoryKB() / 1024;
    const std::int64_t extendedMB = GetTotalPhysicalMemoryMB();
    if (extendedMB <= basicMB)
        return answer;
    const std::int64_t excess = extendedMB - basicMB;
    std::int64_t uciShare = 0;
    for (const Engine* other : Engines)
        if (other->IsUci())
            uciShare += other->hashKB / 1024;
    // The part of the UCI hash above the excess is taken off: with 6000 MB in use, an excess of
    // 4096 and a UCI share of 5000, the answer is 5096.
    if (uciShare > excess)
        answer = static_cast<int>(answer + excess - uciShare);
    return answer;
}

bool LoadedEngineManager::FilterMessage(std::uint32_t message, plat::WPARAM first,
                                        plat::LPARAM second) {
    if (message < kFirstEngineMessage)
        return false;
    ChessEngine64::EngineMessageFilter& readers = ChessEngine64::EngineMessageFilter::Get();
    // The readers' message carries a buffer pointer in its second parameter, so it is told apart
    // before the runner's messages, where that parameter is the number of a reply record.
    if (message == readers.Message()) {
        readers.DispatchThreadCallback(first, reinterpret_cast<DataBuffer*>(second));
        return true;
    }
    Ranklet32& runner = GetRanklet32();
    const int code = runner.Func1(message);
    // Code 0 means that the message is not the runner's; returning false leaves it to the
    // program's normal handling.
    if (code == 0)
        return false;
    // The record is taken whoever receives it, so that none stays behind.
    const std::optional<std::vector<std::uint8_t>> record =
        runner.TakeReply(static_cast<std::uint32_t>(second));
    LoadedEngineManager* manager = GetLoadedEngineManager();
    const auto id = static_cast<std::int32_t>(first);
    if (!manager)
        return true;
    // Handled before the readiness test, since an engine that has gone must be unloaded whatever
    // its state and needs no record.
    if (code == kReplyEngineGone)
        manager->UnloadById(id);
    else if (manager->IsEngineReady(id) && record)
        manager->DispatchEngineMessage(code, id, *record);
    return true;
}
