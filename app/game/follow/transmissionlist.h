#pragma once
// The program's list of transmitted game sources: PGN files that are rewritten while a game goes
// on, in a folder or at an http://, https://, ftp:// or ftps:// address. Followers subscribe to a
// source; subscribers of one source share it, and every new state of the source is handed, read
// as a PGN collection, to all of them in the order they subscribed, on the thread that made the
// list (the user-interface thread). A worker thread fetches the sources, each kind at its own
// pace: a local file when its size or write time changed, a web file when its Last-Modified
// stamp is newer, an FTP file at every turn. A source that cannot be fetched causes no call. Its
// content comes from outside: a source larger than the size limit or slower than the time limit
// is dropped, and its subscribers' refusal callbacks are told why.
#include "framework/base/sstring.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Database;
namespace plat {
class FtpDownloadSession;
}

// The shortest times between two fetches of one transmitted source, by kind, in milliseconds.
struct TransmissionIntervals {
    int localMs = 5050;
    int httpMs = 10000;
    int ftpMs = 30000;
};

class TransmissionList {
public:
    // The collection read from the new content; valid only during the call. The callback may
    // add or remove subscriptions, its own as well.
    using Callback = std::function<void(Database* games)>;
    // Why a source was dropped: kTooLarge or kTooSlow.
    using RefusalCallback = std::function<void(int reason)>;
    static constexpr int kTooLarge = 1;
    static constexpr int kTooSlow = 2;
    // Time from the end of one pass to the start of the next.
    static constexpr int kDefaultPollMs = 1050;
    // Longest wait for one http or ftp transfer.
    static constexpr int kFetchTimeoutMs = 10000;

    using Intervals = TransmissionIntervals;

    // Starts the worker; the calling thread receives the callbacks.
    explicit TransmissionList(int pollMs = kDefaultPollMs, Intervals intervals = {});
    // Stops the worker and drops the snapshots not yet handed over.
    ~TransmissionList();
    TransmissionList(const TransmissionList&) = delete;
    TransmissionList& operator=(const TransmissionList&) = delete;

    // Subscribes to a source (a file path, an http or an ftp address) with its callback; user and
    // password are the account of an FTP source (sent only when both are given) and are kept
    // only in memory. A source already in the list is shared, keeps the account it was made with,
    // and is fetched and delivered to all its subscribers at once, changed or not. refused is
    // told when the source is dropped for its size or its slowness. Answers the subscription's
    // id (from 1, never reused).
    std::int32_t Register(const std::string& source, Callback callback, const SString& user,
                          const SString& password, RefusalCallback refused = {});
    // The largest content taken from a source and the longest wait for a transfer; a source past
    // either is dropped.
    void SetLimits(std::uintmax_t maxBytes, int timeoutMs);
    // The certificate authorities an encrypted transfer trusts (a private server's own); empty:
    // the system's.
    void SetCertificateFile(const std::string& path);
    // Ends a subscription; its callback is not called again. The source goes with its last
    // subscriber, at the end of the pass when a pass is fetching it. An unknown id changes nothing.
    void Remove(std::int32_t id);
    // Whether the id names a subscription.
    bool IsRegistered(std::int32_t id) const;
    // The last http or ftp source subscribed to and its user name; empty before any.
    void GetLastSource(SString& url, SString& user) const;
    // Fetches and delivers every source in the next pass, changed or not, and starts it now.
    void PollNow();
    // One pass over the sources on the calling thread: fetches each due source (transfers with
    // their time limit) and posts its new state to the receiving thread, then purges the
    // sources whose last subscriber left. The worker runs it; passes never overlap.
    void PollSources();
    // Deletes the sources whose last subscriber left while a pass fetched them.
    void PurgeInactive();
    // The number of passes ended so far.
    int GetPassCount() const { return passes.load(); }
    // The number of sources in the list, those waiting for the end of a pass included.
    int GetSourceCount() const;
    // Told on the pass's thread, with the source, before each fetch.
    void SetFetchObserver(std::function<void(const std::string&)> observer);

    // Called on the receiving thread with a snapshot the worker made (internal).
    void Deliver(const std::string& source, const std::filesystem::path& snapshot);
    // Called on the receiving thread when a pass dropped a source (internal).
    void DeliverRefusal(std::int32_t id, int reason);
    // A snapshot or a refusal on its way to the receiving thread (internal).
    struct Posted {
        TransmissionList* list;
        std::string source;
        std::filesystem::path file;
        std::int32_t id;
    };
    // Takes a posted item back on the receiving thread (internal).
    std::unique_ptr<Posted> TakePosted(const Posted* posted);

private:
    // A local file's size and write time when it was last delivered.
    struct FileStatus {
        std::filesystem::file_time_type writeTime{};
        std::uintmax_t size = 0;
        bool stored = false; // a status was taken
    };
    // One source, shared by its subscribers.
    struct TransmissionURL {
        std::string source;
        std::string user;
        std::string password;
        FileStatus fileStatus;
        std::uint32_t modifiedDate = 0; // Last-Modified of a web source
        std::uint32_t modifiedTime = 0;
        std::chrono::steady_clock::time_point lastPoll{};
        bool polled = false; // lastPoll holds a fetch
        std::unique_ptr<plat::FtpDownloadSession> ftp;
        bool active = true;
        bool busy = false;
        // Asked for by a new subscriber or PollNow: the pass that fetches the source next
        // forgets what it fetched before. Set and cleared under the lock; the fetch state
        // itself belongs to the pass.
        bool refetch = false;
        void ForgetFetched();
        // The FTP session of the source's address and account (ftps:// as ftp:// with TLS),
        // kept from one pass to the next.
        void OpenFtp();
        void CloseFtp();
    };
    // One subscription.
    struct Transmission {
        std::int32_t id;
        std::string source;
        Callback callback;
        RefusalCallback refused;
    };
    // The outcome of one fetch.
    enum class Fetched { kNothing, kNew, kTooLarge, kTooSlow };

    void Run();
    // Fetches the source into file when it is due and changed.
    Fetched FetchLocal(TransmissionURL& url, const std::string& file);
    Fetched FetchHttp(TransmissionURL& url, const std::string& file);
    Fetched FetchFtp(TransmissionURL& url, const std::string& file);
    // Whether the source's interval has passed since its last fetch.
    bool IsDue(const TransmissionURL& url, int intervalMs) const;
    // Drops the source and tells its subscribers why on the receiving thread.
    void Drop(const std::string& source, int reason);
    // Posts a snapshot or a refusal to the receiving thread; the list keeps it until taken.
    void Post(unsigned message, std::uintptr_t value, const std::string& source,
              const std::filesystem::path& file, std::int32_t id = 0);

    // The worker's timed wait between passes: it runs out once after each pass, or sooner when
    // a pass is asked for, and starts the next PollSources.
    std::chrono::milliseconds pollTimer;
    Intervals intervals;
    std::uintmax_t maxBytes; // guarded by lock
    int timeoutMs;           // guarded by lock
    std::string certificateFile;
    mutable std::mutex lock;
    std::mutex passLock; // one pass at a time
    std::condition_variable wake;
    bool stopping = false;
    bool pollRequested = false;
    std::int32_t lastId = 0;
    std::vector<std::unique_ptr<TransmissionURL>> sources; // guarded by lock
    std::vector<Transmission> subscriptions;               // guarded by lock
    std::string lastUrl;                                   // guarded by lock
    std::vector<std::unique_ptr<Posted>> inFlight;         // posted, not yet taken; by lock
    std::string lastUser;                                  // guarded by lock
    std::atomic<int> passes{0};
    std::function<void(const std::string&)> fetchObserver; // guarded by lock
    void* receiver = nullptr;                              // the receiving thread's message window
    std::thread worker;
};

// The program's transmission list, or null.
TransmissionList* GetTransmissionList();
// Makes the program's list unless one exists; answers it.
TransmissionList& CreateTransmissionList(int pollMs = TransmissionList::kDefaultPollMs,
                                         TransmissionList::Intervals intervals = {});
// Deletes the program's list.
void DeleteTransmissionList();
