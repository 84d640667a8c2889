#include "app/engines/runnerenginethread.h"

#include "app/core/data/byteorder.h"
#include "app/core/system/systeminfo.h"
#include "app/engines/engineabi.h"
#include "app/engines/ranklet32.h"
#include "app/engines/runneroptions.h"
#include "app/engines/runnerreplylayout.h"
#include "platform/system/messagequeue.h"

#include <atomic>
#include <chrono>
#include <cstring>

using byteorder::GetLE32;
using byteorder::PutLE32;
using namespace RunnerReplyLayout;

namespace {

// Reply records the thread makes, by code: their sizes and fields.
constexpr std::size_t kMaxTextBytes = 1024;
// The Elo a plug-in reports: none, so the program asks again and shows its default.
constexpr std::uint32_t kUnknownElo = 0xFFFFFFFFu;
// The exception number of a search that ended by an exception.
constexpr std::uint32_t kSearchException = 1;
constexpr auto kStopPoll = std::chrono::milliseconds(5);

std::vector<std::uint8_t> NewReplyRecord(std::size_t bytes) {
    std::vector<std::uint8_t> record(bytes, 0);
    PutLE32(record.data(), static_cast<std::uint32_t>(bytes));
    return record;
}

// Runs the plug-in's search; true when it ended by an exception.
// Runs the search; whether it threw, and in answer what it returned.
bool RunPluginSearch(EngSearchFunction search, std::uint8_t* task, std::int32_t& answer) {
    try {
        answer = search(task);
    } catch (...) {
        return true;
    }
    return false;
}

template <typename Function>
Function PluginExportOf(const plat::SharedLibrary& library, const char* name) {
    return reinterpret_cast<Function>(library.Find(name));
}

} // namespace

RunnerEngineThread::RunnerEngineThread(Ranklet32& owner, const EngineSlot::Fields& slotFields,
                                       std::uint8_t* slotRecord)
    : runner(owner), fields(slotFields), slot(slotRecord), records(std::make_shared<Records>()),
      hashKB(slotFields.hashKB) {
    records->reply = NewReplyRecord(kReplyBytes);
    records->currentMove = NewReplyRecord(kCurrentMoveBytes);
    records->depth = NewReplyRecord(kDepthBytes);
    records->status = NewReplyRecord(kStatusBytes);
    records->task.assign(kSearchBytes, 0);
    for (std::vector<std::uint8_t>* record :
         {&records->reply, &records->currentMove, &records->depth})
        InitRecordHead(*record);
    shared = NewReplyRecord(kSearchBytes);
    sharedId = ArdenixEngineHandleRegister(shared.data());
    runner.AddSearchRecord(sharedId, shared.data());
}

RunnerEngineThread::~RunnerEngineThread() {
    if (thread.joinable()) {
        while (!threadId && !finished)
            std::this_thread::yield();
        plat::PostThreadMessage(threadId.load(), runner.Func2(257), fields.engineId, 0);
        thread.join();
    }
    runner.RemoveSearchRecord(sharedId);
    ArdenixEngineHandleRelease(sharedId);
}

void RunnerEngineThread::InitRecordHead(std::vector<std::uint8_t>& record) const {
    PutLE32(record.data() + kHeadEngineId, fields.engineId);
    PutLE32(record.data() + kHeadLoaderArgument, 0);
    PutLE32(record.data() + kHeadHostThread, fields.uiThread);
}

void RunnerEngineThread::Start() {
    thread = std::thread([this] { Run(); });
}

void RunnerEngineThread::Run() {
    plat::MSG message;
    plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE);
    threadId = plat::GetCurrentThreadId();
    PostWord(304, kThreadReplyBytes, kThreadId, threadId);
    const std::int32_t error = LoadPlugin();
    if (error == 0)
        PostStartReplies();
    else
        PostWord(348, kReadyReplyBytes, kReadyError, static_cast<std::uint32_t>(error));
    while (plat::GetMessage(&message, nullptr, 0, 0) != 0) {
        const int code = static_cast<int>(message.message - Ranklet32::kMessageBase);
        if (message.hwnd || message.wParam != fields.engineId)
            continue;
        if (!Serve(code, static_cast<std::uintptr_t>(message.lParam)))
            break;
    }
    Finish(StopSearch());
}

std::int32_t RunnerEngineThread::LoadPlugin() {
    if (!library.Load(fields.path))
        return Ranklet32::kErrorNotLoadable;
    exports.init = PluginExportOf<EngInitFunction>(library, PluginExport::Eng1);
    exports.exit = PluginExportOf<EngAnswerFunction>(library, PluginExport::Eng2);
    exports.stop = PluginExportOf<EngCommandFunction>(library, PluginExport::Eng3);
    exports.author = PluginExportOf<EngTextFunction>(library, PluginExport::Eng6);
    exports.name = PluginExportOf<EngTextFunction>(library, PluginExport::Eng7);
    exports.search = PluginExportOf<EngSearchFunction>(library, PluginExport::Eng9);
    exports.flags = PluginExportOf<EngFlagsFunction>(library, PluginExport::Eng12);
    exports.options = PluginExportOf<EngOptionsFunction>(library, PluginExport::Eng13);
    exports.takeOptions = PluginExportOf<EngTakeOptionsFunction>(library, PluginExport::Eng14);
    exports.variants = PluginExportOf<EngVariantFunction>(library, PluginExport::Eng17);
    exports.country = PluginExportOf<EngTextFunction>(library, PluginExport::Eng18);
    if (!exports.init || !exports.exit || !exports.stop || !exports.name || !exports.search)
        return Ranklet32::kErrorNotAnEngine;
    if (exports.flags && (exports.flags(-1) & 0x1000000u) != 0 && !SystemInfo::HasMmx())
        return Ranklet32::kErrorNeedsMmx;
    Records& held = *records;
    if (exports.init(held.reply.data(), held.currentMove.data(), held.depth.data(), 0,
                     held.status.data()) != 0)
        return Ranklet32::kErrorNoInit;
    initialised = true;
    return 0;
}

void RunnerEngineThread::PostReply(int code, std::span<const std::uint8_t> record) {
    runner.PostReply(fields.uiThread, code, static_cast<std::int32_t>(fields.engineId), record);
}

void RunnerEngineThread::PostWord(int code, std::size_t size, std::size_t offset,
                                  std::uint32_t value) {
    std::vector<std::uint8_t> record = NewReplyRecord(size);
    PutLE32(record.data() + kHeadEngineId, fields.engineId);
    PutLE32(record.data() + offset, value);
    PostReply(code, record);
}

void RunnerEngineThread::PostText(int code, const char* text) {
    const std::size_t length = text ? strnlen(text, kMaxTextBytes - 1) : 0;
    std::vector<std::uint8_t> record = NewReplyRecord(kText + length + 1);
    if (length > 0)
        std::memcpy(record.data() + kText, text, length);
    PostReply(code, record);
}

void RunnerEngineThread::PostStatus() {
    std::vector<std::uint8_t> record = NewReplyRecord(kStatusReplyBytes);
    std::uint32_t flags = exports.flags ? exports.flags(-1) : 0;
    if (exports.variants) {
        const std::uint64_t word = exports.variants(-1, -1) ^ kPluginVariantMask;
        flags |= 0x100000u | 0x40000000u;
        PutLE32(record.data() + kStatusVariantLow, static_cast<std::uint32_t>(word));
        PutLE32(record.data() + kStatusVariantHigh, static_cast<std::uint32_t>(word >> 32));
    }
    PutLE32(record.data() + kStatusSearchRecord, sharedId);
    PutLE32(record.data() + kStatusFlags, flags);
    PutLE32(record.data() + kStatusElo, kUnknownElo);
    PutLE32(record.data() + kStatusHash, hashKB);
    PostReply(316, record);
}

void RunnerEngineThread::PostOptions() {
    if (!exports.options)
        return;
    const std::optional<RunnerOptions> options = RunnerOptions::FromPlugin(exports.options());
    if (options)
        PostReply(339, options->ToFlat());
}

void RunnerEngineThread::PostStartReplies() {
    PostText(311, exports.name());
    if (exports.author)
        PostText(312, exports.author());
    if (exports.country)
        PostText(338, exports.country());
    PostStatus();
    // A plug-in supplies no logo bitmaps: one word, no handle.
    PostWord(317, kLogoReplyBytes, kLogoCount, 1);
    PostOptions();
    PostWord(348, kReadyReplyBytes, kReadyError, 0);
}

bool RunnerEngineThread::Serve(int code, std::uintptr_t second) {
    if (!initialised)
        return code != 257;
    switch (code) {
    case 257:
        return false;
    case 258:
        StopSearch();
        break;
    case 259:
        StartSearch(static_cast<std::uint32_t>(second));
        break;
    case 263:
        PostText(311, exports.name());
        break;
    case 264:
        PostText(312, exports.author ? exports.author() : "");
        break;
    case 268:
        PostStatus();
        break;
    case 277:
        PostText(325, "");
        break;
    case 290:
        PostText(338, exports.country ? exports.country() : "");
        break;
    case 291:
        TakeOptions(static_cast<std::uint32_t>(second));
        break;
    case 302:
        hashKB = static_cast<std::uint32_t>(second);
        PostWord(350, kHashReplyBytes, kHashReplyKB, hashKB);
        break;
    default:
        break;
    }
    return true;
}

void RunnerEngineThread::StartSearch(std::uint32_t id) {
    if (id != sharedId || !StopSearch())
        return;
    std::atomic_ref<std::uint32_t> sharedLock(
        *reinterpret_cast<std::uint32_t*>(shared.data() + kSearchLock));
    while (sharedLock.exchange(1) != 0)
        std::this_thread::yield();
    std::memcpy(records->task.data(), shared.data(), kSearchBytes);
    sharedLock.store(0);
    PutLE32(records->task.data() + kSearchLock, 0);
    records->searching = true;
    // The search thread keeps its own references: it may have to be left running.
    searcher = std::thread(
        [held = records, search = exports.search, ranklet = &runner, slotFields = fields] {
            std::int32_t answer = 0;
            const bool thrown = RunPluginSearch(search, held->task.data(), answer);
            held->searching = false;
            const int code = thrown ? 349 : 347;
            std::vector<std::uint8_t> done =
                NewReplyRecord(thrown ? kExceptionReplyBytes : kEndReplyBytes);
            PutLE32(done.data() + kHeadEngineId, slotFields.engineId);
            if (thrown)
                PutLE32(done.data() + kExceptionNumber, kSearchException);
            else
                PutLE32(done.data() + kEndSearchAnswer, static_cast<std::uint32_t>(answer));
            ranklet->PostReply(slotFields.uiThread, code,
                               static_cast<std::int32_t>(slotFields.engineId), done);
        });
}

bool RunnerEngineThread::StopSearch() {
    if (!searcher.joinable())
        return true;
    if (records->searching)
        exports.stop();
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kSearchStopTimeoutMs);
    while (records->searching && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(kStopPoll);
    if (records->searching)
        return false;
    searcher.join();
    return true;
}

void RunnerEngineThread::TakeOptions(std::uint32_t optionsId) {
    std::optional<RunnerOptions> options = runner.TakeOptionsCopy(optionsId);
    if (!options || !exports.takeOptions)
        return;
    RunnerOptions::PluginTable table = options->ToPlugin();
    exports.takeOptions(table.bytes.data());
    RunnerOptions::ReleasePluginIds(table);
}

void RunnerEngineThread::Report(int code, const std::uint8_t* record) {
    for (const std::vector<std::uint8_t>* own :
         {&records->reply, &records->currentMove, &records->depth})
        if (record == own->data()) {
            PostReply(code, *own);
            return;
        }
}

void RunnerEngineThread::Finish(bool unload) {
    if (unload) {
        if (initialised)
            exports.exit();
        library.Unload();
    } else {
        // The plug-in did not stop: its search thread keeps the library; leave both.
        searcher.detach();
        library.Leave();
    }
    PostWord(305, kEndReplyBytes, kHeadEngineId, fields.engineId);
    AddSlotUses(slot, -1);
    finished = true;
}
