#pragma once
// The program's list of transmitted game sources: PGN files that are rewritten while a game goes
// on, in a folder or at an http://, https:// or ftp:// address. A worker thread fetches every
// source in turn; when its content changed, the new content is handed, read as a PGN collection,
// to the source's callback on the thread that made the list (the user-interface thread). A source
// that cannot be fetched causes no call. Its content comes from outside: a source larger than the
// size limit or slower than the time limit is dropped, and its refusal callback is told why.
#include "framework/base/sstring.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class Database;

class TransmissionList {
public:
    // The collection read from the new content; valid only during the call.
    using Callback = std::function<void(Database* games)>;
    // Why a source was dropped: kTooLarge or kTooSlow.
    using RefusalCallback = std::function<void(int reason)>;
    static constexpr int kTooLarge = 1;
    static constexpr int kTooSlow = 2;
    // Time between two rounds of fetches.
    static constexpr int kDefaultPollMs = 2000;
    // Longest wait for one http or ftp transfer.
    static constexpr int kFetchTimeoutMs = 10000;

    // Starts the worker; the calling thread receives the callbacks.
    explicit TransmissionList(int pollMs = kDefaultPollMs);
    // Stops the worker and drops the snapshots not yet handed over.
    ~TransmissionList();
    TransmissionList(const TransmissionList&) = delete;
    TransmissionList& operator=(const TransmissionList&) = delete;

    // Adds a source (a file path, an http or an ftp address) with its callback, name and text,
    // and the callback told when the source is dropped for its size or its slowness; answers the
    // key under which the list knows it.
    std::int32_t Register(const std::string& source, Callback callback, const SString& name,
                          const SString& text, RefusalCallback refused = {});
    // The largest content taken from a source and the longest wait for a transfer; a source past
    // either is dropped.
    void SetLimits(std::uintmax_t maxBytes, int timeoutMs);
    // Removes the source; its callback is not called again.
    void Remove(std::int32_t id);
    // Whether the key names a registered source.
    bool IsRegistered(std::int32_t id) const;
    // Starts the next round of fetches now.
    void PollNow();

    // Called on the receiving thread with a snapshot the worker made (internal).
    void Deliver(std::int32_t id, const std::filesystem::path& snapshot);
    // Called on the receiving thread when the worker dropped a source (internal).
    void DeliverRefusal(std::int32_t id, int reason);

private:
    struct Source {
        std::string address;
        SString name;
        SString text;
        std::string lastContent;
        bool fetchedOnce = false;
    };

    void Run();
    // Drops the source on the worker and tells the receiving thread why.
    void Drop(std::int32_t id, int reason);
    // The source's content: 0 fetched, -1 unreadable, else kTooLarge or kTooSlow.
    static int Fetch(const std::string& address, std::string& content, std::uintmax_t maxBytes,
                     int timeoutMs);

    int pollMs;
    std::uintmax_t maxBytes; // guarded by lock
    int timeoutMs;           // guarded by lock
    mutable std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    bool pollRequested = false;
    std::int32_t nextId = 1;
    std::map<std::int32_t, Source> sources;           // guarded by lock
    std::map<std::int32_t, Callback> callbacks;       // the receiving thread only
    std::map<std::int32_t, RefusalCallback> refusals; // the receiving thread only
    void* receiver = nullptr;                         // the receiving thread's message window
    std::thread worker;
};

// The program's transmission list, or null.
TransmissionList* GetTransmissionList();
// Makes the program's list unless one exists; answers it.
TransmissionList& CreateTransmissionList(int pollMs = TransmissionList::kDefaultPollMs);
// Deletes the program's list.
void DeleteTransmissionList();
