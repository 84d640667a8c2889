#include "app/game/follow/transmissionlist.h"

#include "app/pgn/pgndatabase.h"
#include "platform/http/httpget.h"
#include "platform/system/filesystem.h"
#include "platform/system/messagequeue.h"

#include <fstream>
#include <sstream>

namespace {

constexpr plat::UINT kSnapshotMessage = plat::WM_USER + 3;

// A snapshot on its way to the receiving thread.
struct PostedSnapshot {
    TransmissionList* list;
    std::int32_t id;
    std::filesystem::path file;
};

std::unique_ptr<TransmissionList> programList;

plat::LRESULT ReceiverProc(plat::HWND, plat::UINT message, plat::WPARAM, plat::LPARAM lParam) {
    if (message == kSnapshotMessage) {
        const std::unique_ptr<PostedSnapshot> snapshot(reinterpret_cast<PostedSnapshot*>(lParam));
        snapshot->list->Deliver(snapshot->id, snapshot->file);
    }
    return 0;
}

// The largest file source read, as for http sources.
constexpr std::uintmax_t kMaxFileBytes = plat::kHttpMaxDocument;

} // namespace

TransmissionList::TransmissionList(int pollMs) : pollMs(pollMs) {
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

std::int32_t TransmissionList::Register(const std::string& source, Callback callback,
                                        const SString& name, const SString& text) {
    std::int32_t id = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        id = nextId++;
        sources[id] = Source{source, name, text, {}, false};
        pollRequested = true;
    }
    callbacks[id] = std::move(callback);
    wake.notify_all();
    return id;
}

void TransmissionList::Remove(std::int32_t id) {
    callbacks.erase(id);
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

bool TransmissionList::Fetch(const std::string& address, std::string& content) {
    if (plat::IsHttpAddress(address)) {
        std::string error;
        return plat::HttpGet(address, content, error, kFetchTimeoutMs);
    }
    if (plat::IsFtpAddress(address)) {
        std::string error;
        return plat::FtpGet(address, content, error, kFetchTimeoutMs);
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(address, error);
    if (error || size > kMaxFileBytes)
        return false;
    std::ifstream file(address, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    content = text.str();
    return true;
}

void TransmissionList::Run() {
    std::unique_lock<std::mutex> hold(lock);
    while (!stopping) {
        pollRequested = false;
        // Fetch outside the lock; the sources may change meanwhile.
        const std::map<std::int32_t, Source> round = sources;
        hold.unlock();
        for (const auto& [id, source] : round) {
            std::string content;
            if (!Fetch(source.address, content))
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
