/*
 * Runs an engine that is a shared library inside the program's own process. Load calls the
 * library's entry function and reads the engine's description, which names the function that takes
 * commands. Commands go out as record batches through the command channel, mostly from a worker
 * thread; start-up and quit are delivered on the calling thread. The engine's information comes
 * back through PostEngineMessage, which posts a copy to the user-interface thread, where the
 * reader hands each record to its sink. Options and start-up values are shared with the worker
 * under optionsLock, and the error state is guarded by stateLock.
 */
#include "app/engines/engine64.h"

#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/enginemessagefilter.h"
#include "platform/system/module.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

namespace ChessEngine64 {

namespace {

// The milliseconds from now until the point of the steady clock; 0 when it has passed.
std::uint32_t MillisecondsUntil(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    // A moment already past gives a negative count, which would turn into a huge wait once
    // unsigned; it is raised to 0 first.
    return static_cast<std::uint32_t>(std::max<std::int64_t>(0, left.count()));
}

// Work an error record leaves for later on the user-interface thread.
constexpr std::int32_t kShowExceptionWork = 1;
constexpr std::int32_t kRestartWork = 2;
// How often and how long a restarted engine is waited for until it is ready.
constexpr int kRestartReadyAttempts = 6;
// Six attempts of 5000 ms make 30 seconds at the most.
constexpr int kRestartReadyWaitMs = 5000;

// The last error any engine reported.
std::mutex lastErrorLock;
// One record for all engines: a later error of any engine replaces it.
Engine64::LastEngineError lastError;

std::vector<std::string>& EngineFolderList() {
    static std::vector<std::string> folders;
    return folders;
}

// The canonical form of an existing path, or empty.
std::string CanonicalEnginePath(const std::string& path) {
    // The form with an error code does not throw, so a missing file simply gives an empty path.
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(path, ec);
    return ec ? std::string() : canonical.string();
}

// Whether the library lies inside one of the engine folders (links and ".." resolved first).
bool IsInEngineFolder(const std::string& library) {
    // Relative paths are refused, since what they mean depends on the current folder.
    if (library.empty() || library.front() != '/')
        return false;
    const std::string resolved = CanonicalEnginePath(library);
    if (resolved.empty())
        return false;
    for (const std::string& folder : GetEngineFolders()) {
        std::string base = CanonicalEnginePath(folder);
        // A configured folder that does not exist is skipped; as an empty prefix it would match
        // every path.
        if (base.empty())
            continue;
        // The closing slash makes the comparison end at a folder name: "/opt/eng" must not take in
        // "/opt/engines/a.so".
        if (base.back() != '/')
            base += '/';
        if (resolved.compare(0, base.size(), base) == 0)
            return true;
    }
    return false;
}

SString ProgramFolderForEngines() {
    char buffer[4096];
    const std::uint32_t length = plat::GetModuleFileName(buffer, sizeof buffer);
    const std::string path(buffer, length);
    return SString(std::filesystem::path(path).parent_path().string().c_str());
}

// The program's post callback: copies the engine's info batch and posts it to the reader on
// the user-interface thread.
std::int32_t PostEngineMessage(std::int32_t context, EngineMessage* message) {
    // Empty batches and those above the transfer limit are dropped, yet the engine gets 1 all the
    // same. The context is the reader's callback index from the start-up record and decides which
    // reader gets the copy.
    if (message && message->bytes && message->length > 0 &&
        message->length <= DataBuffer::kMaxTransfer)
        EngineMessageFilter::Get().Post(context, new DataBuffer(message->bytes, message->length));
    return 1;
}

} // namespace

void SetEngineFolders(std::vector<std::string> folders) {
    EngineFolderList() = std::move(folders);
}

const std::vector<std::string>& GetEngineFolders() {
    return EngineFolderList();
}

SString GetEnginesFolder() {
    const auto& folders = GetEngineFolders();
    return folders.empty() ? SString() : SString(folders.front().c_str());
}

// --- the command channel ---

RecordBatch& CommandChannel::Begin() {
    // Taken here and released in Send, so every Begin needs exactly one Send on the same thread. A
    // second Begin before that would wait for its own lock.
    sending.lock();
    buffer.Clear();
    batch = std::make_unique<RecordBatch>(buffer);
    return *batch;
}

std::int32_t CommandChannel::Send() {
    // The batch is completed before the message below takes its address and length.
    batch->Finish();
    // Without an entry nothing is called and the result of the previous call is answered again.
    if (entry) {
        EngineMessage message{const_cast<std::uint8_t*>(buffer.GetData()), buffer.GetDataLength()};
        // An exception thrown out of the library must not leave the lock held, so it is turned
        // into the result -1.
        try {
            result = entry(context, &message);
        } catch (...) {
            result = -1;
        }
    }
    // Copied while the lock is held; once it is released another thread's Send may overwrite
    // result.
    const std::int32_t answer = result;
    batch.reset();
    sending.unlock();
    return answer;
}

std::int32_t CommandChannel::SendOne(const EngineCommand& command) {
    Begin().Add(command);
    return Send();
}

void CommandChannel::SetEntry(EngineCommandFunction function, std::int32_t entryContext) {
    // Waits for a Send in progress. When the destructor has cleared the entry, no call into the
    // library is therefore still running and it can be unloaded.
    std::lock_guard<std::mutex> hold(sending);
    entry = function;
    context = entryContext;
}

// --- loading ---

Engine64::Engine64(const SString& libraryPath) : Engine(libraryPath, SString(), 1024, 0) {
    // The three steps depend on each other: Load uses the state and path, and the command entry is
    // known only from the description that Load reads.
    PrepareStartup();
    Load();
    channel.SetEntry(reinterpret_cast<EngineCommandFunction>(
                         ArdenixEngineHandleLookup(description.commandEntry)),
                     description.commandContext);
}

Engine64::Engine64(const SString& enginePath, const SString& descriptionPath)
    : Engine(enginePath, descriptionPath, 1024, 0) {
    // Loads no library and gives the channel no entry, so until one is set Send calls nothing.
    PrepareStartup();
}

void Engine64::PrepareStartup() {
    deferredErrorWork = Link(this, static_cast<Link::Function>(&Engine64::OnDeferredErrorWork));
    // The index is the address PostDeferredErrorWork posts to; the destructor takes the
    // registration back.
    deferredErrorIndex = EngineMessageFilter::Get().RegisterThreadCallback(deferredErrorWork);
    postCallbackId = ArdenixEngineHandleRegister(reinterpret_cast<void*>(&PostEngineMessage));
    startup.gui.libraryPath = path;
    startup.gui.programFolder = ProgramFolderForEngines();
    startup.gui.postCallback = postCallbackId;
    // The engine passes this word back with every batch, which is how PostEngineMessage finds this
    // engine's reader.
    startup.gui.contextWord = reader.CallbackIndex();
    // The same record serves start-up and resizing, and only SendResize sets this flag.
    startup.eng.flags &= ~InitEng::kFlagResize;
    startup.eng.hashKB = hashKB;
    startup.eng.hashMode = hashMode;
    startup.eng.enginesFolder = GetEnginesFolder();
    startup.eng.enginesFolder2 = GetEnginesFolder();
}

void Engine64::Load() {
    // Does nothing for a library already loaded or an engine that has already failed, so the first
    // failure code is kept.
    if (library.IsLoaded() || state != kEngineLoaded)
        return;
    const std::string file(path.GetStr());
    // The folder test and the load both use the resolved path, so the file loaded is the one that
    // was tested.
    if (!IsInEngineFolder(file) || !library.Load(CanonicalEnginePath(file))) {
        state = kEngineLoadFailed;
        return;
    }
    entry = reinterpret_cast<EngineEntryFunction>(library.Find("Engine"));
    if (!entry) {
        state = kEngineNoEntry;
        return;
    }
    DataBuffer load(192);
    InitLoad record;
    record.languageId = kLanguageEnglishUs;
    record.Write(load);
    EngineMessage message{const_cast<std::uint8_t*>(load.GetData()), load.GetDataLength()};
    try {
        // The entry function answers a state code and replaces the message's bytes and length with
        // those of its own answer, the description.
        state = entry(&message);
    } catch (...) {
        state = kEngineLoadFailed;
    }
    // The engine's own failure code is kept as the state.
    if (state != kEngineLoaded)
        return;
    if (!message.bytes || message.length <= 0 || message.length > DataBuffer::kMaxTransfer) {
        state = kEngineLoadFailed;
        return;
    }
    // Read from a buffer of the program's own, after the length has been checked above.
    DataBuffer answer(message.bytes, message.length);
    answer.Rewind();
    if (!description.Read(answer))
        state = kEngineLoadFailed;
}

Engine64::~Engine64() {
    unloadOnQuit = false;
    // Without a worker the engine was never started and has nothing to quit.
    if (worker) {
        Quit();
        // The acknowledgement arrives as a message on this thread, so messages are pumped
        // meanwhile; the limit keeps a silent engine from holding up the destructor for good.
        WaitPumpingBounded([this] { return quitAcknowledged.load(); }, kDestroyWaitMs);
    }
    // The order matters: the worker sends through the channel, and the channel calls into the
    // library. The library goes only when neither can reach it any more.
    worker.reset();
    channel.SetEntry(nullptr, 0);
    library.Unload();
    ArdenixEngineHandleRelease(postCallbackId);
    EngineMessageFilter::Get().UnregisterThreadCallback(deferredErrorWork);
}

// --- start-up and the state records ---

void Engine64::Start(std::int32_t sizeKB, std::int32_t mode) {
    hashKB = sizeKB;
    hashMode = mode;
    {
        std::lock_guard<std::mutex> hold(optionsLock);
        startup.eng.hashKB = sizeKB;
        startup.eng.hashMode = mode;
    }
    // The sinks are bound before the start-up record goes out, because the engine may answer while
    // it is still being delivered.
    BindStateSinks();
    Deliver(startup);
    // Made after the start-up record was delivered, so no queued command can overtake it. A second
    // Start keeps the worker there is.
    if (!worker)
        worker = std::make_unique<EngineWorker>(*this);
}

// The finish record belongs here too: it clears the pending search the worker set, which the
// worker and the destructor wait on whether or not a caller installed its callbacks.
void Engine64::BindStateSinks() {
    reader.Sink(kInfoError) = Link(this, static_cast<Link::Function>(&Engine64::OnErrorRecord));
    reader.Sink(kInfoInit) = Link(this, static_cast<Link::Function>(&Engine64::OnInitRecord));
    reader.Sink(kInfoQuit) = Link(this, static_cast<Link::Function>(&Engine64::OnQuitRecord));
    reader.Sink(kInfoResize) = Link(this, static_cast<Link::Function>(&Engine64::OnResizeRecord));
    reader.Sink(kInfoFinishSearch) =
        Link(this, static_cast<Link::Function>(&Engine64::OnFinishSearchRecord));
}

void Engine64::InstallCallbacks() {
    // The links below are copied into the sinks as they are now, so a caller sets its callbacks
    // before this call. Search start, search finish and text go through methods of this class,
    // which look up the caller's callback when the record arrives.
    BindStateSinks();
    reader.Sink(kInfoStartSearch) =
        Link(this, static_cast<Link::Function>(&Engine64::OnStartSearchRecord));
    reader.Sink(kInfoNodeCount) = onNodeCount;
    reader.Sink(kInfoSearchMove) = onCurrentMove;
    reader.Sink(kInfoDepth) = onDepth;
    reader.Sink(kInfoText) = Link(this, static_cast<Link::Function>(&Engine64::OnTextRecord));
    reader.Sink(kInfoSearchSample) = onSearchSample;
    reader.Sink(kInfoMultiSample) = onMultiSample;
    reader.Sink(kInfoCurrline) = onCurrline;
    reader.Sink(kInfoRefutation) = onRefutation;
    reader.Sink(kInfoMainline) = onMainline;
    reader.Sink(kInfoMultiline) = onMultiline;
    reader.Sink(kInfoMainlineEx) = onMainlineEx;
    reader.Sink(kInfoMultilineEx) = onMultilineEx;
    reader.Sink(kInfoMovelist) = onMovelist;
    reader.Sink(kInfoMultiRefutation) = onMultiRefutation;
    reader.Sink(kInfoHistoryPieceTo) = onHistoryPieceTo;
    reader.Sink(kInfoHistoryPieceMoves) = onHistoryPieceMoves;
}

void Engine64::ClearOwnLinks() {
    // Covers the links this class adds. onNodeCount, onCurrentMove and onDepth belong to the base
    // class and are not cleared here.
    for (Link* link : {&onMainline, &onMultiline, &onMainlineEx, &onMultilineEx, &onMovelist,
                       &onMultiRefutation, &onCurrline, &onRefutation, &onSearchSample,
                       &onMultiSample, &onHistoryPieceTo, &onHistoryPieceMoves})
        *link = Link();
}

void Engine64::Init() {
    reader.ClearSinks();
    Engine::Init();
    ClearOwnLinks();
}

void Engine64::Reset() {
    // The sinks hold copies of the links, so clearing the links alone would leave the old
    // callbacks reachable.
    reader.ClearSinks();
    Engine::Reset();
    ClearOwnLinks();
}

long Engine64::OnErrorRecord(void* record) {
    const auto* error = static_cast<const EngErrorInfo*>(record);
    {
        std::lock_guard<std::mutex> hold(stateLock);
        // A detail outranks a code, and once stored it makes StoreDeliveryResult leave state alone
        // until a restart clears it.
        if (error && error->detail != 0) {
            errorDetail = error->detail;
            state = kEnginePipeBroken;
        } else if (error && error->code != 0) {
            state = error->code;
        }
    }
    // Called without the lock, as the callback may use this engine and the lock cannot be taken
    // twice by one thread.
    onError.Call(record);
    {
        std::lock_guard<std::mutex> hold(lastErrorLock);
        lastError = {GetName(), state, errorDetail};
    }
    // This looks at the stored detail, the next test at the record's own. After an exception, a
    // further record with only a code shows the message again but starts no second restart.
    if (errorDetail == 1)
        PostDeferredErrorWork(kShowExceptionWork);
    if (error && error->detail == 1)
        PostDeferredErrorWork(kRestartWork);
    return 0;
}

Engine64::LastEngineError Engine64::LastError() {
    std::lock_guard<std::mutex> hold(lastErrorLock);
    return lastError;
}

SString Engine64::ExceptionMessage(const SString& engineName) {
    return SString(("\"" + std::string(engineName.GetStr()) + "\" caused an exception.").c_str());
}

void Engine64::PostDeferredErrorWork(std::int32_t work) {
    // Ownership passes on with the post: OnDeferredErrorWork takes the buffer into a unique_ptr
    // and frees it. Posting lets the handling of the error record finish before the engine is
    // restarted.
    auto* buffer = new DataBuffer(16);
    buffer->WriteInt(work);
    EngineMessageFilter::Get().Post(deferredErrorIndex, buffer);
}

long Engine64::OnDeferredErrorWork(void* posted) {
    std::unique_ptr<DataBuffer> buffer(static_cast<DataBuffer*>(posted));
    buffer->Rewind();
    const std::int32_t work = buffer->ReadInt();
    if (work == kShowExceptionWork)
        ShowExceptionMessage();
    else if (work == kRestartWork)
        RestartAfterException();
    return 0;
}

void Engine64::ShowExceptionMessage() {
    // Read afresh when the work is handled, so the name shown is that of the engine that reported
    // last.
    const LastEngineError last = LastError();
    if (last.detail != 1)
        return;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(ExceptionMessage(last.name));
}

void Engine64::RestartAfterException() {
    // Cleared before the recovery, or the wait below would take the old engine's readiness for the
    // new one's.
    ready = false;
    RecoverAfterException();
    if (state != kEngineLoaded)
        return;
    // From here on delivery results are stored in state again. A failed recovery returns earlier
    // and keeps the detail.
    errorDetail = 0;
    // Waiting in slices lets the loop give up early once the engine is no longer loaded.
    for (int attempt = 0; attempt < kRestartReadyAttempts && IsLoaded(); ++attempt)
        if (WaitUntilReady(kRestartReadyWaitMs))
            break;
}

long Engine64::OnInitRecord(void*) {
    ready = true;
    return 0;
}

long Engine64::OnQuitRecord(void*) {
    // The destructor waits for this, and Quit sends no further quit command once it is set.
    quitAcknowledged = true;
    return 0;
}

long Engine64::OnResizeRecord(void*) {
    resizing = false;
    return 0;
}

long Engine64::OnStartSearchRecord(void* record) {
    onSearchStarted.Call(record);
    return 0;
}

long Engine64::OnFinishSearchRecord(void* record) {
    // All search state is cleared before the callback runs, since the callback may ask for the
    // next search and that search's flags must not be wiped afterwards.
    searchPending = false;
    stopAskedAt.reset();
    if (worker)
        worker->SetIdle();
    onSearchFinished.Call(record);
    return 0;
}

long Engine64::OnTextRecord(void* record) {
    EngineTextListener* const listener = onMessage;
    if (!listener)
        return 0;
    // A null record means that the text is to be cleared.
    if (!record)
        listener->EngineTextCleared();
    else
        listener->EngineText(static_cast<const EngTextInfo*>(record)->text);
    return 0;
}

// --- queries ---

bool Engine64::SupportsFeature(int kind) const {
    const std::int64_t variants = description.words[3];
    // A variant word of 0 means classical chess only.
    if (variants == 0)
        return kind == kVariantClassical;
    // Indexed by kind, and not in rising order: kind 1 tests bit value 4 and kind 2 tests 2. A
    // word of 9 therefore supports kinds 0 and 3.
    static constexpr std::int64_t bits[] = {1, 4, 2, 8, 16};
    return kind >= 0 && kind <= 4 && (variants & bits[kind]) != 0;
}

EngineLogo Engine64::GetLogo(int size) {
    switch (size) {
    case kLogoSmall:
        return GetSmallLogo();
    case kLogoLarge:
        return GetLargeLogo();
    case kLogoMedium:
        return GetMediumLogo();
    default:
        return EngineLogo();
    }
}

EngineLogo Engine64::GetSmallLogo() {
    return LibraryLogo(3);
}

EngineLogo Engine64::GetLargeLogo() {
    return LibraryLogo(4);
}

EngineLogo Engine64::GetMediumLogo() {
    return LibraryLogo(5);
}

EngineLogo Engine64::LibraryLogo(std::size_t wordIndex) {
    // Only word indexes 3 to 5 have a place in the cache.
    std::optional<EngineLogo>& cached = libraryLogos[wordIndex - 3];
    if (cached)
        return *cached;
    const std::int32_t number = description.ints[wordIndex];
    // This empty answer is not cached, so a logo asked for before the library is loaded can still
    // be found later.
    if (!library.IsLoaded() || number == 0)
        return EngineLogo();
    const std::string symbol = kEngineBitmapExportPrefix + std::to_string(number);
    // After a lookup the result is kept even if it is empty, and the library is not searched
    // again.
    cached =
        EngineLogo::FromResource(static_cast<const std::uint8_t*>(library.Find(symbol.c_str())));
    return *cached;
}

bool Engine64::HasOptions() const {
    std::lock_guard<std::mutex> hold(optionsLock);
    return !description.options.options.empty();
}

void Engine64::ApplyOptions() {
    std::lock_guard<std::mutex> hold(optionsLock);
    // Changes the program's copy of the options; no command is queued here.
    description.options.ResetAll();
}

bool Engine64::OptionsAtDefault() const {
    std::lock_guard<std::mutex> hold(optionsLock);
    return description.options.AllDefault();
}

int Engine64::GetMaxThreads() const {
    std::lock_guard<std::mutex> hold(optionsLock);
    return ThreadCountFromOptions(description.options, true);
}

int Engine64::GetThreads() const {
    std::lock_guard<std::mutex> hold(optionsLock);
    if (!description.options.FindThreadOption())
        return 1;
    const int value = description.options.FindThreadOption()->GetInt();
    // Values below 2, 0 and negative ones included, all mean one thread.
    return value < 2 ? 1 : ThreadCountFromOptions(description.options, false);
}

void Engine64::SetThreads(int count) {
    {
        std::lock_guard<std::mutex> hold(optionsLock);
        EngineOption* option = description.options.FindThreadOption();
        if (!option)
            return;
        option->SetInt(count);
    }
    // Queued after the lock is released, because the worker takes the same lock in SendParams to
    // read the new values.
    Queue(kCmdParams);
}

bool Engine64::SetOptions(const EngineSettings& values) {
    {
        std::lock_guard<std::mutex> hold(optionsLock);
        description.options.ApplyValues(values);
    }
    // False means only that nothing was sent; the values are stored and go out with the next
    // parameter command.
    if (!worker)
        return false;
    return worker->Post(kCmdParams);
}

// --- commands from the user-interface thread ---

void Engine64::Queue(std::int32_t code) {
    if (worker)
        worker->Post(code);
}

void Engine64::Abort() {
    // A request still waiting in the worker is dropped first, or it could start a new search right
    // after the stop.
    if (worker)
        worker->DiscardPendingRecord();
    // Only the first stop sets the moment, so repeated aborts do not lengthen the grace that
    // StopWorker allows.
    if (!stopAskedAt)
        stopAskedAt = std::chrono::steady_clock::now();
    Stop();
}

void Engine64::SetGameResult(int result) {
    if (worker)
        worker->PostGameResult(result);
}

void Engine64::ResizeHash(int sizeKB, int mode) {
    {
        // Compared with the values SendResize writes on the worker thread, hence the lock.
        std::lock_guard<std::mutex> hold(optionsLock);
        if (startup.eng.hashKB == sizeKB && startup.eng.hashMode == mode)
            return;
    }
    if (!worker)
        return;
    // Raised before the post, so that the engine's answer cannot be overwritten by it. Without a
    // worker it is never raised, and WaitWhileBusy has nothing to wait for.
    resizing = true;
    worker->PostResize(sizeKB, mode);
}

void Engine64::SetRandomizer(const RandomizerSettings& settings) {
    if (worker)
        worker->PostRandomizer(settings);
}

void Engine64::SetStrength(std::int32_t elo) {
    if (worker)
        worker->PostStrength(elo);
}

void Engine64::PostSearchRecord(const EngineAnalyse& request) {
    // A new search starts with a full grace of its own.
    stopAskedAt.reset();
    if (worker)
        worker->PostRecord(request);
}

void Engine64::StopWorker() {
    if (!worker)
        return;
    // The search's finish record reaches this thread as a message: the search is ended here,
    // with messages flowing, before the worker's stop waits for it without them. A request the
    // worker took before the abort may still be on its way to the engine, which shows itself
    // searching only once it has it: the hand-over is looked at before the search, so that a
    // search begun between the two looks cannot pass unseen. The grace runs from the first
    // stop (an abort when the engine was let go of may have come before): an engine that does
    // not end its search within it is not waited for again.
    Abort();
    // Abort has just made sure the moment is set. It is turned into an end point before messages
    // flow, because the finish record clears stopAskedAt. If an earlier abort has used up the
    // grace, both waits below get 0 ms.
    const auto end = *stopAskedAt + std::chrono::milliseconds(kStopGraceMs);
    WaitPumpingBounded([this] { return !worker->IsHandingOver() && !searchPending; },
                       MillisecondsUntil(end));
    worker->StopWithin(MillisecondsUntil(end));
}

void Engine64::Quit() {
    Reset();
    // With the worker stopped no command can follow the quit command, which is therefore delivered
    // from the calling thread.
    StopWorker();
    if (!quitAcknowledged)
        Deliver(EngineCommand(kCmdQuit));
}

bool Engine64::WaitWhileBusy(int ms) {
    WaitPumping([this] { return !resizing; }, ms);
    // Answers the flag itself and not the outcome of the wait, so a resize that ends at the last
    // moment still counts.
    return !resizing;
}

bool Engine64::WaitUntilReady(int ms) {
    WaitPumping([this] { return ready.load(); }, ms);
    return ready;
}

void Engine64::WaitPumpingBounded(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is tested first, so nothing is pumped when it already holds; after that it is
    // looked at again after each short wait of 10 ms.
    while (!done() && std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(10, false);
}

// --- delivery (worker thread, and start-up and quit on the calling thread) ---

void Engine64::Deliver(const EngineCommand& command) {
    StoreDeliveryResult(channel.SendOne(command));
}

void Engine64::StoreDeliveryResult(std::int32_t result) {
    // An engine that reported a broken state keeps it: a later delivery does not revive it.
    std::lock_guard<std::mutex> hold(stateLock);
    if (errorDetail == 0)
        state = result;
}

void Engine64::OnNoResult() {
    onSearchFinished.Call(nullptr);
}

void Engine64::ReportIdle() {
    // Ends a search for which no finish record comes; the null record tells the callback that
    // there is no result.
    searchPending = false;
    onSearchFinished.Call(nullptr);
}

bool Engine64::SendSearchRecord(const DataBuffer& record) {
    if (!IsLoaded())
        return false;
    // Raised before the record is sent, because the finish record that clears it may arrive before
    // Send returns.
    searchPending = true;
    RecordBatch& batch = channel.Begin();
    // The record is already in its byte form, so it is written straight into the batch and counted
    // by hand. The channel stays locked from Begin to Send.
    batch.buffer.Write(record.GetData(), record.GetDataLength());
    batch.CountOne();
    StoreDeliveryResult(channel.Send());
    // True means the record was handed over; whether the engine accepted it shows in state.
    return true;
}

void Engine64::SendStart() {
    if (IsLoaded())
        Deliver(EngineCommand(kCmdStart));
}

void Engine64::SendCommand(std::int32_t code) {
    switch (code) {
    case kCmdStart:
        SendStart();
        break;
    case kCmdParams:
        SendParams();
        break;
    default:
        Deliver(EngineCommand(code));
        break;
    }
}

void Engine64::SendResize(std::int32_t sizeKB, std::int32_t mode) {
    EngineResize record;
    {
        std::lock_guard<std::mutex> hold(optionsLock);
        startup.eng.flags |= InitEng::kFlagResize;
        startup.eng.hashKB = sizeKB;
        startup.eng.hashMode = mode;
        // Copied under the lock and delivered after it, so the call into the engine never holds up
        // threads that need the options.
        record.eng = startup.eng;
    }
    // Set before the engine hears of it: its resize record may be handled at once.
    hashKB = sizeKB;
    hashMode = mode;
    Deliver(record);
}

void Engine64::SendGameResult(std::int32_t result) {
    EngineResult record;
    // The same two-bit result as for the runner engines: 6 is sent as 2.
    record.result = result & 3;
    Deliver(record);
}

void Engine64::SendParams() {
    EngineParams record;
    {
        std::lock_guard<std::mutex> hold(optionsLock);
        record.settings.DeleteOptions();
        record.settings.CopyFrom(description.options);
        // Reset after the copy, so a pressed button goes to the engine once and is not repeated
        // with the next change of options.
        description.options.ResetButtons();
    }
    Deliver(record);
}

void Engine64::SendRandomizer(const RandomizerSettings& settings) {
    EngineRandomizer record;
    record.settings = settings;
    Deliver(record);
}

void Engine64::SendStrength(std::int32_t elo) {
    EngineElo record;
    record.elo = elo;
    Deliver(record);
}

} // namespace ChessEngine64
