#include "app/game/follow/transmissionlist.h"

#include "app/pgn/pgndatabase.h"
#include "platform/http/httpget.h"
#include "platform/system/filesystem.h"
#include "platform/system/messagequeue.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

constexpr plat::UINT kSnapshotMessage = plat::WM_USER + 3;
constexpr plat::UINT kRefusalMessage = plat::WM_USER + 4;

// A snapshot on its way to the receiving thread.
struct PostedSnapshot {
    TransmissionList* list;
    std::int32_t id;
    std::filesystem::path file;
};

std::unique_ptr<TransmissionList> programList;

plat::LRESULT ReceiverProc(plat::HWND, plat::UINT message, plat::WPARAM wParam,
                           plat::LPARAM lParam) {
    if (message == kSnapshotMessage) {
        const std::unique_ptr<PostedSnapshot> snapshot(reinterpret_cast<PostedSnapshot*>(lParam));
        snapshot->list->Deliver(snapshot->id, snapshot->file);
    } else if (message == kRefusalMessage) {
        const std::unique_ptr<PostedSnapshot> refusal(reinterpret_cast<PostedSnapshot*>(lParam));
        refusal->list->DeliverRefusal(refusal->id, static_cast<int>(wParam));
    }
    return 0;
}

// The largest file source read, as for http sources.
constexpr std::uintmax_t kMaxFileBytes = plat::kHttpMaxDocument;

} // namespace

TransmissionList::TransmissionList(int pollMs)
    : pollMs(pollMs), maxBytes(kMaxFileBytes), timeoutMs(kFetchTimeoutMs) {
    receiver = plat::CreateMessageWindow(ReceiverProc);
    worker = std::thread([this] { Run(); });
}

TransmissionList::~TransmissionList() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    // Snapshots still queued are dropped with the window; their files stay in the temporary
    // folder.
    plat::DestroyWindow(static_cast<plat::HWND>(receiver));
}

void TransmissionList::SetLimits(std::uintmax_t bytes, int milliseconds) {
    std::lock_guard<std::mutex> hold(lock);
    maxBytes = bytes;
    timeoutMs = milliseconds;
}

std::int32_t TransmissionList::Register(const std::string& source, Callback callback,
                                        const SString& name, const SString& text,
                                        RefusalCallback refused) {
    std::int32_t id = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        id = nextId++;
        sources[id] = Source{source, name, text, {}, false};
        pollRequested = true;
    }
    callbacks[id] = std::move(callback);
    if (refused)
        refusals[id] = std::move(refused);
    wake.notify_all();
    return id;
}

void TransmissionList::Remove(std::int32_t id) {
    callbacks.erase(id);
    refusals.erase(id);
    std::lock_guard<std::mutex> hold(lock);
    sources.erase(id);
}

bool TransmissionList::IsRegistered(std::int32_t id) const {
    std::lock_guard<std::mutex> hold(lock);
    return sources.count(id) != 0;
}

void TransmissionList::PollNow() {
    {
        std::lock_guard<std::mutex> hold(lock);
        pollRequested = true;
    }
    wake.notify_all();
}

int TransmissionList::Fetch(const std::string& address, std::string& content,
                            std::uintmax_t maxBytes, int timeoutMs) {
    const bool http = plat::IsHttpAddress(address);
    if (http || plat::IsFtpAddress(address)) {
        std::string error;
        const auto started = std::chrono::steady_clock::now();
        const bool fetched = http ? plat::HttpGet(address, content, error, timeoutMs, maxBytes)
                                  : plat::FtpGet(address, content, error, timeoutMs, maxBytes);
        if (fetched)
            return 0;
        if (error == plat::kHttpTooLargeError)
            return kTooLarge;
        const auto waited = std::chrono::steady_clock::now() - started;
        return waited >= std::chrono::milliseconds(timeoutMs) ? kTooSlow : -1;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(address, error);
    if (error)
        return -1;
    if (size > maxBytes)
        return kTooLarge;
    std::ifstream file(address, std::ios::binary);
    if (!file)
        return -1;
    std::ostringstream text;
    text << file.rdbuf();
    content = text.str();
    return 0;
}

void TransmissionList::Run() {
    std::unique_lock<std::mutex> hold(lock);
    while (!stopping) {
        pollRequested = false;
        // Fetch outside the lock; the sources may change meanwhile.
        const std::map<std::int32_t, Source> round = sources;
        const std::uintmax_t bytes = maxBytes;
        const int milliseconds = timeoutMs;
        hold.unlock();
        for (const auto& [id, source] : round) {
            std::string content;
            const int fetched = Fetch(source.address, content, bytes, milliseconds);
            if (fetched == kTooLarge || fetched == kTooSlow) {
                Drop(id, fetched);
                continue;
            }
            if (fetched != 0)
                continue;
            if (source.fetchedOnce && content == source.lastContent)
                continue;
            const std::filesystem::path file =
                plat::GetTempFileName(plat::GetTempPath(), "ardenix-live-", "pgn");
            if (file.empty())
                continue;
            std::ofstream(file, std::ios::binary) << content;
            {
                std::lock_guard<std::mutex> update(lock);
                auto entry = sources.find(id);
                if (entry != sources.end()) {
                    entry->second.lastContent = content;
                    entry->second.fetchedOnce = true;
                }
            }
            auto* snapshot = new PostedSnapshot{this, id, file};
            if (!plat::PostMessage(static_cast<plat::HWND>(receiver), kSnapshotMessage, 0,
                                   reinterpret_cast<plat::LPARAM>(snapshot))) {
                std::error_code error;
                std::filesystem::remove(file, error);
                delete snapshot;
            }
        }
        hold.lock();
        wake.wait_for(hold, std::chrono::milliseconds(pollMs),
                      [this] { return stopping || pollRequested; });
    }
}

void TransmissionList::Drop(std::int32_t id, int reason) {
    {
        std::lock_guard<std::mutex> update(lock);
        sources.erase(id);
    }
    auto* refusal = new PostedSnapshot{this, id, {}};
    if (!plat::PostMessage(static_cast<plat::HWND>(receiver), kRefusalMessage,
                           static_cast<plat::WPARAM>(reason),
                           reinterpret_cast<plat::LPARAM>(refusal)))
        delete refusal;
}

void TransmissionList::DeliverRefusal(std::int32_t id, int reason) {
    callbacks.erase(id);
    const auto found = refusals.find(id);
    if (found == refusals.end())
        return;
    // The callback may remove its source (and with it this entry): it runs from a copy.
    const RefusalCallback refused = std::move(found->second);
    refusals.erase(found);
    refused(reason);
}

void TransmissionList::Deliver(std::int32_t id, const std::filesystem::path& snapshot) {
    const auto callback = callbacks.find(id);
    if (callback != callbacks.end()) {
        PgnDatabase games(snapshot.string().c_str(), false, false);
        if (games.openError == 0)
            callback->second(&games);
    }
    std::error_code error;
    std::filesystem::remove(snapshot, error);
    std::filesystem::remove(std::filesystem::path(snapshot).replace_extension(".pgi"), error);
}

TransmissionList* GetTransmissionList() {
    return programList.get();
}

TransmissionList& CreateTransmissionList(int pollMs) {
    if (!programList)
        programList = std::make_unique<TransmissionList>(pollMs);
    return *programList;
}

void DeleteTransmissionList() {
    programList.reset();
}
