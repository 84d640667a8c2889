#include "app/engines/ranklet32.h"

#include "app/core/data/byteorder.h"
#include "app/engines/engineabi.h"
#include "app/engines/engineslottable.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/runnerenginethread.h"
#include "app/engines/runnerreplylayout.h"
#include "platform/system/messagequeue.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

using byteorder::GetLE32;
using byteorder::PutLE32;
using namespace RunnerReplyLayout;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kOlderHeadBytes = 12;
constexpr std::size_t kNewerHeadBytes = 20;

bool ConvertOlderRecord(std::span<std::uint8_t> target, std::size_t targetBytes,
                        std::span<const std::uint8_t> source) {
    if (target.size() != targetBytes || source.size() < kOlderHeadBytes)
        return false;
    const std::uint32_t sourceBytes = GetLE32(source.data());
    if (sourceBytes < kOlderHeadBytes || sourceBytes > source.size())
        return false;
    std::fill(target.begin(), target.end(), 0);
    PutLE32(target.data(), static_cast<std::uint32_t>(targetBytes));
    PutLE32(target.data() + kHeadEngineId, GetLE32(source.data() + kHeadEngineId));
    const std::size_t fields =
        std::min<std::size_t>(sourceBytes - kOlderHeadBytes, targetBytes - kNewerHeadBytes);
    std::memcpy(target.data() + kNewerHeadBytes, source.data() + kOlderHeadBytes, fields);
    return true;
}

plat::LRESULT ReplyWindowProc(plat::HWND, plat::UINT message, plat::WPARAM first,
                              plat::LPARAM second) {
    return LoadedEngineManager::FilterMessage(message, first, second) ? 1 : 0;
}

std::string NormalisedEnginePath(const std::string& path) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(fs::path(path), ec);
    return ec ? std::string() : canonical.lexically_normal().string();
}

} // namespace

Ranklet32::~Ranklet32() {
    EndAll();
    for (auto& [id, bytes] : posted)
        ArdenixEngineHandleRelease(id);
}

void Ranklet32::EndAll() {
    std::vector<std::unique_ptr<RunnerEngineThread>> ending;
    {
        std::lock_guard<std::mutex> hold(threadsLock);
        ending.swap(threads);
    }
    ending.clear();
}

int Ranklet32::Func1(std::uint32_t message) const {
    if (message < kMessageBase + kFirstReply || message > kMessageBase + kLastReply)
        return 0;
    return static_cast<int>(message - kMessageBase);
}

std::uint32_t Ranklet32::Func2(int code) const {
    if (code < kFirstCommand || code > kLastCommand)
        return 0;
    return kMessageBase + static_cast<std::uint32_t>(code);
}

bool Ranklet32::Func4(std::uint8_t* slot) {
    EngineSlot::Fields fields;
    if (!slot || !EngineSlot::Read(slot, fields))
        return false;
    if (!IsInsideEngineFolders(fields.path))
        return Refuse(slot, kErrorNotLoadable);
    JoinFinished();
    auto thread = std::make_unique<RunnerEngineThread>(*this, fields, slot);
    std::lock_guard<std::mutex> hold(threadsLock);
    thread->Start();
    threads.push_back(std::move(thread));
    return true;
}

bool Ranklet32::Func5(std::uint8_t* slot) {
    return Refuse(slot, kErrorUciRefused);
}

bool Ranklet32::Refuse(const std::uint8_t* slot, std::int32_t error) {
    if (!slot)
        return false;
    EngineSlot::Fields fields;
    if (EngineSlot::Read(slot, fields)) {
        std::vector<std::uint8_t> ready(kReadyReplyBytes, 0);
        PutLE32(ready.data(), kReadyReplyBytes);
        PutLE32(ready.data() + kHeadEngineId, fields.engineId);
        PutLE32(ready.data() + kReadyError, static_cast<std::uint32_t>(error));
        PostReply(fields.uiThread, 348, static_cast<std::int32_t>(fields.engineId), ready);
    }
    AddSlotUses(const_cast<std::uint8_t*>(slot), -1);
    return false;
}

bool Ranklet32::IsInsideEngineFolders(const std::string& path) const {
    if (path.empty() || path.front() != '/')
        return false;
    const std::string file = NormalisedEnginePath(path);
    std::lock_guard<std::mutex> hold(lock);
    for (const std::string& folder : engineFolders) {
        const std::string base = NormalisedEnginePath(folder);
        if (base.empty())
            continue;
        const fs::path relative = fs::path(file).lexically_relative(base);
        if (!relative.empty() && *relative.begin() != ".." && relative != ".")
            return true;
    }
    return false;
}

void Ranklet32::Func11(RunnerOptions*& record) {
    if (!record)
        return;
    ArdenixEngineHandleRelease(record->id);
    TakeOptionsCopy(record->id);
    delete record;
    record = nullptr;
}

void Ranklet32::Func12(RunnerOptions*& target, const RunnerOptions& source) {
    if (!target) {
        target = new RunnerOptions;
        target->id = ArdenixEngineHandleRegister(target);
    }
    target->entries = source.entries;
}

void Ranklet32::Func14(RunnerOptions& record) {
    record.Normalise();
    std::lock_guard<std::mutex> hold(lock);
    optionCopies[record.id] = record;
}

void Ranklet32::Func21(std::uint8_t* target, std::span<const std::uint8_t> request) {
    if (target)
        std::memcpy(target, request.data(), request.size());
}

bool Ranklet32::Func22(std::span<std::uint8_t> target, std::span<const std::uint8_t> source) {
    return ConvertOlderRecord(target, kSearchStateBytes, source);
}

bool Ranklet32::Func23(std::span<std::uint8_t> target, std::span<const std::uint8_t> source) {
    return ConvertOlderRecord(target, kCurrentMoveBytes, source);
}

bool Ranklet32::Func24(std::span<std::uint8_t> target, std::span<const std::uint8_t> source) {
    return ConvertOlderRecord(target, kDepthBytes, source);
}

bool Ranklet32::Func25(std::span<std::uint8_t> target, std::span<const std::uint8_t> source) {
    return ConvertOlderRecord(target, kNodeCountBytes, source);
}

bool Ranklet32::Func26(std::span<std::uint8_t> target, std::span<const std::uint8_t> source) {
    return ConvertOlderRecord(target, kSearchValueBytes, source);
}

bool Ranklet32::PostReply(std::uint32_t uiThread, int code, std::int32_t engineId,
                          std::span<const std::uint8_t> record) {
    if (code < kFirstReply || code > kLastReply || record.size() < 8)
        return false;
    const std::uint32_t bytes = GetLE32(record.data());
    if (bytes < 8 || bytes > record.size() || bytes > kMaxReplyBytes)
        return false;
    std::vector<std::uint8_t> copy(record.begin(), record.begin() + bytes);
    PutLE32(copy.data() + 4, 0);
    std::uint32_t id = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        id = ArdenixEngineHandleRegister(copy.data());
        if (id == 0)
            return false;
        posted[id] = std::move(copy);
    }
    const std::uint32_t message = kMessageBase + static_cast<std::uint32_t>(code);
    const auto first = static_cast<plat::WPARAM>(static_cast<std::uint32_t>(engineId));
    if (plat::HWND window = ReplyWindowOf(uiThread);
        window && plat::PostMessage(window, message, first, id))
        return true;
    if (plat::PostThreadMessage(uiThread, message, first, id))
        return true;
    TakeReply(id);
    return false;
}

void Ranklet32::OpenReplyWindow() {
    const std::uint32_t thread = plat::GetCurrentThreadId();
    std::lock_guard<std::mutex> hold(lock);
    plat::HWND& window = replyWindows[thread];
    if (!window || !plat::IsWindow(window))
        window = plat::CreateMessageWindow(&ReplyWindowProc);
}

plat::HWND Ranklet32::ReplyWindowOf(std::uint32_t thread) const {
    std::lock_guard<std::mutex> hold(lock);
    const auto found = replyWindows.find(thread);
    return found == replyWindows.end() ? nullptr : found->second;
}

std::optional<std::vector<std::uint8_t>> Ranklet32::TakeReply(std::uint32_t id) {
    std::lock_guard<std::mutex> hold(lock);
    const auto found = posted.find(id);
    if (found == posted.end())
        return std::nullopt;
    std::vector<std::uint8_t> bytes = std::move(found->second);
    posted.erase(found);
    ArdenixEngineHandleRelease(id);
    return bytes;
}

std::optional<RunnerOptions> Ranklet32::TakeOptionsCopy(std::uint32_t id) {
    std::lock_guard<std::mutex> hold(lock);
    const auto found = optionCopies.find(id);
    if (found == optionCopies.end())
        return std::nullopt;
    RunnerOptions copy = std::move(found->second);
    optionCopies.erase(found);
    return copy;
}

void Ranklet32::AddSearchRecord(std::uint32_t id, std::uint8_t* record) {
    std::lock_guard<std::mutex> hold(lock);
    searchRecords[id] = record;
}

void Ranklet32::RemoveSearchRecord(std::uint32_t id) {
    std::lock_guard<std::mutex> hold(lock);
    searchRecords.erase(id);
}

std::uint8_t* Ranklet32::FindSearchRecord(std::uint32_t id) const {
    std::lock_guard<std::mutex> hold(lock);
    const auto found = searchRecords.find(id);
    return found == searchRecords.end() ? nullptr : found->second;
}

void Ranklet32::SetEngineFolders(std::vector<std::string> folders) {
    std::lock_guard<std::mutex> hold(lock);
    engineFolders = std::move(folders);
}

void Ranklet32::Report(int code, std::uint32_t engineId, const std::uint8_t* record) {
    std::lock_guard<std::mutex> hold(threadsLock);
    for (const auto& thread : threads)
        if (thread->EngineId() == engineId && !thread->Finished()) {
            thread->Report(code, record);
            return;
        }
}

void Ranklet32::JoinFinished() {
    std::vector<std::unique_ptr<RunnerEngineThread>> ended;
    {
        std::lock_guard<std::mutex> hold(threadsLock);
        const auto split = std::stable_partition(
            threads.begin(), threads.end(), [](const auto& thread) { return !thread->Finished(); });
        std::move(split, threads.end(), std::back_inserter(ended));
        threads.erase(split, threads.end());
    }
}

Ranklet32& GetRanklet32() {
    // Never destroyed: engine threads may still report while the program's statics go; the
    // loaded-engine manager ends them (EndAll) before that.
    static Ranklet32* runner = new Ranklet32;
    return *runner;
}

extern "C" void Func3(std::int32_t code, std::uint32_t, std::uint32_t engineId,
                      std::uint8_t* record) {
    GetRanklet32().Report(code, engineId, record);
}
