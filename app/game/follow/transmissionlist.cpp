/*
 * Fetches subscribed game sources on a worker thread and hands each new state to its subscribers
 * through a message window. A subscription wakes the worker, a pass copies or downloads each due
 * source into a temporary file, and the posted message leads back to the callbacks, which get the
 * file opened as a database. Subscriptions and sources are separate lists joined by the address
 * text, so several subscriptions can rest on one source. One mutex guards both lists, the limits
 * and the messages in flight; it is released during transfers and callbacks, while a second one
 * lets passes run one at a time. A source in use by a pass is marked busy and is only flagged
 * inactive, so its pointer stays valid until the pass ends.
 */
#include "app/game/follow/transmissionlist.h"

#include "app/pgn/pgndatabase.h"
#include "platform/http/httpget.h"
#include "platform/internet/ftpdownloadsession.h"
#include "platform/internet/httpdownloader.h"
#include "platform/system/filesystem.h"
#include "platform/system/messagequeue.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

// Both messages carry a Posted pointer in lParam; wParam holds the reason of a refusal and is 0
// for a snapshot.
constexpr plat::UINT kSnapshotMessage = plat::WM_USER + 3;
constexpr plat::UINT kRefusalMessage = plat::WM_USER + 4;

std::unique_ptr<TransmissionList> programList;

plat::LRESULT ReceiverProc(plat::HWND, plat::UINT message, plat::WPARAM wParam,
                           plat::LPARAM lParam) {
    if (message != kSnapshotMessage && message != kRefusalMessage)
        return 0;
    const auto* posted = reinterpret_cast<const TransmissionList::Posted*>(lParam);
    // The message brings a plain pointer, and ownership moves from the in-flight list to this
    // local, so the entry is freed on each way out. The file it names is not freed with it;
    // Deliver removes that.
    const std::unique_ptr<TransmissionList::Posted> item = posted->list->TakePosted(posted);
    if (!item)
        return 0;
    if (message == kSnapshotMessage)
        item->list->Deliver(item->source, item->file);
    else
        item->list->DeliverRefusal(item->id, static_cast<int>(wParam));
    return 0;
}

// The largest source read by default, as for http documents.
constexpr std::uintmax_t kMaxSourceBytes = plat::kHttpMaxDocument;

// Whether the address names an encrypted FTP source; it is fetched as ftp:// with AUTH TLS.
bool IsFtpsAddress(const std::string& text) {
    return text.size() > 7 && std::equal(text.begin(), text.begin() + 7, "ftps://",
                                         [](char a, char b) { return std::tolower(a) == b; });
}

bool IsFtpSource(const std::string& text) {
    return plat::IsFtpAddress(text) || IsFtpsAddress(text);
}

bool IsRemoteSource(const std::string& text) {
    return plat::IsHttpAddress(text) || IsFtpSource(text);
}

// Errors are swallowed on purpose of the error_code overload: a file that is already gone or
// cannot be deleted must not throw out of a pass or the destructor.
void RemoveFile(const std::string& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// The transfer library ends a transfer at its time limit by its own clock, which may stop a
// millisecond short of the limit on ours; a transfer that failed this near the limit ran out of
// time.
constexpr std::chrono::milliseconds kTimeLimitSlack{10};

// Whether a failed transfer that ran from started to ended used up the time limit.
bool RanOutOfTime(std::chrono::steady_clock::time_point started,
                  std::chrono::steady_clock::time_point ended, int limitMs) {
    // With a limit of 300 ms, a failure after 291 ms counts as out of time (291 + 10 >= 300), one
    // after 289 ms does not (299 < 300).
    return ended - started + kTimeLimitSlack >= std::chrono::milliseconds(limitMs);
}

} // namespace

TransmissionList::TransmissionList(int pollMs, Intervals intervals)
    : pollTimer(pollMs), intervals(intervals), maxBytes(kMaxSourceBytes),
      timeoutMs(kFetchTimeoutMs) {
    // The window must exist before the worker starts, since a pass posts its results to it.
    receiver = plat::CreateMessageWindow(ReceiverProc);
    worker = std::thread([this] { Run(); });
}

TransmissionList::~TransmissionList() {
    {
        // The flag is set under the lock so that the worker cannot test it, find it false and then
        // miss the wake-up before it begins to wait.
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    wake.notify_all();
    // A running pass looks at the flag before each source, so this waits for the current transfer
    // at most. The join must come before the window is destroyed, because that transfer may still
    // post, and before the in-flight list is walked without the lock.
    worker.join();
    // Snapshots and refusals still on their way go with the window, their files with them.
    plat::DestroyWindow(static_cast<plat::HWND>(receiver));
    for (const std::unique_ptr<Posted>& dropped : inFlight)
        if (!dropped->file.empty())
            RemoveFile(dropped->file.string());
}

// Moves a message's entry out of the in-flight list to the caller, who then owns it; null when the
// pointer is not in the list. Used by the receiver and by Post when a message could not be sent.
std::unique_ptr<TransmissionList::Posted> TransmissionList::TakePosted(const Posted* posted) {
    std::lock_guard<std::mutex> hold(lock);
    const auto found = std::find_if(
        inFlight.begin(), inFlight.end(),
        [posted](const std::unique_ptr<Posted>& each) { return each.get() == posted; });
    if (found == inFlight.end())
        return nullptr;
    std::unique_ptr<Posted> taken = std::move(*found);
    inFlight.erase(found);
    return taken;
}

// Each web, FTP or local fetch copies the limits under the lock as it begins, so a change applies
// from the next fetch and leaves a running one alone.
void TransmissionList::SetLimits(std::uintmax_t bytes, int milliseconds) {
    std::lock_guard<std::mutex> hold(lock);
    maxBytes = bytes;
    timeoutMs = milliseconds;
}

void TransmissionList::SetCertificateFile(const std::string& path) {
    std::lock_guard<std::mutex> hold(lock);
    certificateFile = path;
}

// Adds a subscription and makes sure an active source stands behind it, then wakes the worker for
// a pass. Ids start at 1 and rise, so 0 can stand for no subscription. The callback does not run
// inside this call.
std::int32_t TransmissionList::Register(const std::string& source, Callback callback,
                                        const SString& user, const SString& password,
                                        RefusalCallback refused) {
    std::int32_t id = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        id = ++lastId;
        subscriptions.push_back({id, source, std::move(callback), std::move(refused)});
        // An inactive source with the same address is passed over, as it is about to be purged;
        // the new subscription then gets a fresh entry. Where an active one is found it keeps the
        // account it was created with, and the user and password given here are not used.
        const auto found = std::find_if(sources.begin(), sources.end(), [&](const auto& url) {
            return url->source == source && url->active;
        });
        if (found != sources.end()) {
            // Delivered to every subscriber in the next pass, changed or not.
            TransmissionURL& url = **found;
            url.refetch = true;
            if (IsRemoteSource(source)) {
                lastUrl = source;
                lastUser = url.user;
            }
        } else {
            auto url = std::make_unique<TransmissionURL>();
            url->source = source;
            url->user = user.GetStr();
            url->password = password.GetStr();
            sources.push_back(std::move(url));
            if (IsRemoteSource(source)) {
                lastUrl = source;
                lastUser = user.GetStr();
            }
        }
        pollRequested = true;
    }
    wake.notify_all();
    return id;
}

// Ends one subscription and, if it was the last for its address, the source as well. An unknown id
// changes nothing.
void TransmissionList::Remove(std::int32_t id) {
    // Declared before the lock guard because locals are destroyed in reverse order: the mutex is
    // released first, then the source with its FTP session goes.
    std::unique_ptr<TransmissionURL> removed; // closed outside the lock
    std::lock_guard<std::mutex> hold(lock);
    const auto found = std::find_if(subscriptions.begin(), subscriptions.end(),
                                    [id](const Transmission& each) { return each.id == id; });
    if (found == subscriptions.end())
        return;
    // A copy, since the erase below destroys the string it comes from.
    const std::string source = found->source;
    subscriptions.erase(found);
    const bool shared =
        std::any_of(subscriptions.begin(), subscriptions.end(),
                    [&](const Transmission& each) { return each.source == source; });
    if (shared)
        return;
    const auto url = std::find_if(sources.begin(), sources.end(), [&](const auto& each) {
        return each->source == source && each->active;
    });
    // No active entry is left when the source was already dropped for its size or slowness; the
    // end of the pass clears it away.
    if (url == sources.end())
        return;
    if ((*url)->busy) {
        (*url)->active = false; // the pass working on it deletes it at its end
    } else {
        removed = std::move(*url);
        sources.erase(url);
    }
}

bool TransmissionList::IsRegistered(std::int32_t id) const {
    std::lock_guard<std::mutex> hold(lock);
    return std::any_of(subscriptions.begin(), subscriptions.end(),
                       [id](const Transmission& each) { return each.id == id; });
}

int TransmissionList::GetSourceCount() const {
    std::lock_guard<std::mutex> hold(lock);
    return static_cast<int>(sources.size());
}

void TransmissionList::SetFetchObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard<std::mutex> hold(lock);
    fetchObserver = std::move(observer);
}

// Hands out copies made under the lock. Both strings are empty until a remote source is
// registered, and removing that source later does not clear them.
void TransmissionList::GetLastSource(SString& url, SString& user) const {
    std::lock_guard<std::mutex> hold(lock);
    url = SString(lastUrl.c_str());
    user = SString(lastUser.c_str());
}

// Asks for a pass in which all sources count as new, whatever their intervals and stored stamps;
// the worker runs it, not the caller.
void TransmissionList::PollNow() {
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const auto& url : sources)
            url->refetch = true;
        pollRequested = true;
    }
    wake.notify_all();
}

// A source that was not yet polled, or was reset by ForgetFetched, is due at once. Otherwise more
// than the interval must have passed: at exactly 5000 ms an interval of 5000 is not yet over.
bool TransmissionList::IsDue(const TransmissionURL& url, int intervalMs) const {
    return !url.polled ||
           std::chrono::steady_clock::now() - url.lastPoll > std::chrono::milliseconds(intervalMs);
}

TransmissionList::Fetched TransmissionList::FetchLocal(TransmissionURL& url,
                                                       const std::string& file) {
    std::error_code error;
    const std::filesystem::path path(url.source);
    if (url.source.empty() || !std::filesystem::is_regular_file(path, error))
        return Fetched::kNothing;
    if (!IsDue(url, intervals.localMs))
        return Fetched::kNothing;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const auto written = std::filesystem::last_write_time(path, error);
    if (error || size == 0)
        return Fetched::kNothing;
    // Unchanged means the same size and a write time no later than the stored one. With 200 bytes
    // stored at 12:00, 200 bytes at 11:59 are skipped, while 203 bytes at 11:59 or 200 bytes at
    // 12:01 are copied.
    if (url.fileStatus.stored && written <= url.fileStatus.writeTime && size == url.fileStatus.size)
        return Fetched::kNothing; // unchanged: lastPoll is not renewed
    std::uintmax_t limit = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        limit = maxBytes;
    }
    if (size > limit)
        return Fetched::kTooLarge;
    url.fileStatus = FileStatus{written, size, true};
    url.lastPoll = std::chrono::steady_clock::now();
    url.polled = true;
    std::filesystem::copy_file(path, file, std::filesystem::copy_options::overwrite_existing,
                               error);
    return error ? Fetched::kNothing : Fetched::kNew;
}

// Downloads a web source if its stamp is newer than the stored one. Size is judged before time and
// time before other failures, so a transfer stopped for its size is not reported as slow.
TransmissionList::Fetched TransmissionList::FetchHttp(TransmissionURL& url,
                                                      const std::string& file) {
    if (!IsDue(url, intervals.httpMs))
        return Fetched::kNothing;
    std::uintmax_t limit = 0;
    int milliseconds = 0;
    std::string authorities;
    {
        std::lock_guard<std::mutex> hold(lock);
        limit = maxBytes;
        milliseconds = timeoutMs;
        authorities = certificateFile;
    }
    plat::HttpDownloader downloader(true, false);
    downloader.GetSession().SetTimeout(milliseconds);
    downloader.GetSession().SetCertificateFile(authorities);
    bool tooLarge = false;
    // Checks both the bytes so far and the announced total, so a large document can be refused
    // before its body has arrived. The outer flag keeps the reason for the stop after the download
    // returns.
    downloader.SetProgress([&](std::uint64_t received, std::uint64_t total) {
        tooLarge = received > limit || total > limit;
        return !tooLarge;
    });
    // A failed download keeps the stored stamp, so the next successful one still counts as new.
    std::uint32_t date = url.modifiedDate;
    std::uint32_t time = url.modifiedTime;
    const auto started = std::chrono::steady_clock::now();
    // A server that gives no stamp is downloaded at every turn.
    const bool force = date == 0 && time == 0;
    const int result = downloader.DownloadIfNewer(file, url.source, date, time, force);
    url.lastPoll = std::chrono::steady_clock::now();
    url.polled = true;
    if (tooLarge)
        return Fetched::kTooLarge;
    if (result == plat::kDownloadFailed && RanOutOfTime(started, url.lastPoll, milliseconds))
        return Fetched::kTooSlow;
    if (result != plat::kDownloadDone)
        return Fetched::kNothing;
    url.modifiedDate = date;
    url.modifiedTime = time;
    std::error_code error;
    return std::filesystem::exists(file, error) ? Fetched::kNew : Fetched::kNothing;
}

void TransmissionList::TransmissionURL::OpenFtp() {
    // The account goes to the server only when both its parts are given; a user name alone
    // logs in anonymously.
    const bool account = !user.empty() && !password.empty();
    const bool encrypted = IsFtpsAddress(source);
    const std::string address = encrypted ? "ftp://" + source.substr(7) : source;
    ftp = std::make_unique<plat::FtpDownloadSession>(address, account ? user : std::string(),
                                                     account ? password : std::string());
    ftp->SetSecurity(encrypted ? plat::FtpSecurity::Tls : plat::FtpSecurity::Plain);
}

void TransmissionList::TransmissionURL::CloseFtp() {
    ftp.reset();
}

// Undoes the three things that could hold a delivery back: a zero stamp forces the web download, a
// cleared polled flag makes the source due, and a cleared stored flag skips the comparison of a
// local file. An open FTP session is kept.
void TransmissionList::TransmissionURL::ForgetFetched() {
    modifiedDate = modifiedTime = 0;
    polled = false;
    fileStatus.stored = false;
}

// Downloads an FTP source over a session that stays open from pass to pass. There is no test for
// change, so a finished download counts as new.
TransmissionList::Fetched TransmissionList::FetchFtp(TransmissionURL& url,
                                                     const std::string& file) {
    if (!IsDue(url, intervals.ftpMs))
        return Fetched::kNothing;
    std::uintmax_t limit = 0;
    int milliseconds = 0;
    std::string authorities;
    {
        std::lock_guard<std::mutex> hold(lock);
        limit = maxBytes;
        milliseconds = timeoutMs;
        authorities = certificateFile;
    }
    bool opened = false;
    if (!url.ftp) {
        url.OpenFtp();
        opened = true;
    }
    // Limits are set anew before each try, because the session may date from an earlier pass or
    // have just been replaced.
    const auto fetch = [&] {
        url.ftp->SetMaxBytes(limit);
        url.ftp->GetSession().SetTimeout(milliseconds);
        url.ftp->GetSession().SetCertificateFile(authorities);
        return url.ftp->Download(file);
    };
    // Taken before the first try, so the time of a repeated one is added: failures of 600 ms and
    // 500 ms make 1100 ms, which is over a limit of 1000.
    const auto started = std::chrono::steady_clock::now();
    int result = fetch();
    // Only a session left from an earlier pass is tried again; a failure on one opened just now is
    // final for this turn. A file that is too large is not fetched twice.
    if (result == plat::FtpDownloadSession::kFailed && !opened) {
        url.OpenFtp(); // a connection that went stale: once more, anew
        result = fetch();
    }
    url.lastPoll = std::chrono::steady_clock::now();
    url.polled = true;
    if (result == plat::FtpDownloadSession::kTooLarge)
        return Fetched::kTooLarge;
    if (result != plat::FtpDownloadSession::kDone)
        return RanOutOfTime(started, url.lastPoll, milliseconds) ? Fetched::kTooSlow
                                                                 : Fetched::kNothing;
    std::error_code error;
    return std::filesystem::exists(file, error) ? Fetched::kNew : Fetched::kNothing;
}

// Runs one pass over all active sources, on the worker or on the thread of a direct caller. The
// pass lock is taken first and the list lock only for short stretches inside it, so subscribers
// can come and go during a transfer.
void TransmissionList::PollSources() {
    const std::lock_guard<std::mutex> pass(passLock);
    // The index and the size are checked afresh under the lock in each round, so a source
    // registered during the pass is reached by it too. The list may move its pointers as it grows,
    // but the objects they own stay where they are.
    for (std::size_t i = 0;; ++i) {
        TransmissionURL* url = nullptr;
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard<std::mutex> hold(lock);
            if (stopping || i >= sources.size())
                break;
            if (!sources[i]->active)
                continue;
            url = sources[i].get();
            url->busy = true; // kept in the list until the pass lets it go
            // Cleared before the fetch, so that a subscription arriving during the transfer sets
            // it again and is served by the next pass.
            if (url->refetch) {
                url->ForgetFetched();
                url->refetch = false;
            }
            observer = fetchObserver;
        }
        if (observer)
            observer(url->source);
        // The fetch writes to a temporary file of its own, which the subscribers' database opens
        // later; the next pass can therefore work on the same source without touching it. An empty
        // name means no file could be made, and the source is left for a later turn.
        const std::string file = plat::GetTempFileName(plat::GetTempPath(), "ardenix-live-", "pgn");
        Fetched fetched = Fetched::kNothing;
        if (!file.empty()) {
            if (plat::IsHttpAddress(url->source))
                fetched = FetchHttp(*url, file);
            else if (IsFtpSource(url->source))
                fetched = FetchFtp(*url, file);
            else
                fetched = FetchLocal(*url, file);
        }
        // Copied while the source is still busy. Once the flag is cleared, Remove may delete the
        // object, so nothing below may use the pointer.
        const std::string source = url->source;
        {
            std::lock_guard<std::mutex> hold(lock);
            url->busy = false;
        }
        if (fetched == Fetched::kNew)
            Post(kSnapshotMessage, 0, source, file); // the receiver deletes the file
        else if (!file.empty())
            RemoveFile(file);
        if (fetched == Fetched::kTooLarge || fetched == Fetched::kTooSlow)
            Drop(source, fetched == Fetched::kTooLarge ? kTooLarge : kTooSlow);
    }
    PurgeInactive();
    // Counted after the purge, so whoever sees the count rise finds the dropped sources already
    // gone.
    ++passes;
}

void TransmissionList::PurgeInactive() {
    std::vector<std::unique_ptr<TransmissionURL>> removed; // closed outside the lock
    std::lock_guard<std::mutex> hold(lock);
    // Moving an entry out leaves a null pointer in its place, and the erase below closes those
    // gaps before the lock is released, so other methods do not meet a null source.
    for (auto& url : sources)
        if (!url->active && !url->busy)
            removed.push_back(std::move(url));
    sources.erase(std::remove(sources.begin(), sources.end(), nullptr), sources.end());
}

void TransmissionList::Run() {
    std::unique_lock<std::mutex> hold(lock);
    while (!stopping) {
        wake.wait_for(hold, pollTimer, [this] { return stopping || pollRequested; });
        if (stopping)
            break;
        // Reset before the pass, not after it: a request made while the pass runs stays set, and
        // the next wait returns at once instead of lasting the full interval.
        pollRequested = false;
        hold.unlock();
        PollSources();
        hold.lock();
    }
}

void TransmissionList::Post(unsigned message, std::uintptr_t value, const std::string& source,
                            const std::filesystem::path& file, std::int32_t id) {
    auto item = std::make_unique<Posted>(Posted{this, source, file, id});
    const Posted* posted = item.get();
    {
        // The entry must be in the list before the message is sent, because the receiver may
        // handle it before PostMessage returns and looks for it there.
        std::lock_guard<std::mutex> hold(lock);
        inFlight.push_back(std::move(item));
    }
    if (plat::PostMessage(static_cast<plat::HWND>(receiver), message,
                          static_cast<plat::WPARAM>(value), reinterpret_cast<plat::LPARAM>(posted)))
        return;
    // The message was not accepted, so no receiver will clean up: the entry is taken back and its
    // file deleted here.
    if (const std::unique_ptr<Posted> unsent = TakePosted(posted); unsent && !unsent->file.empty())
        RemoveFile(unsent->file.string());
}

// Turns the source off and sends a refusal to each of its subscribers. Their subscriptions remain
// until DeliverRefusal handles the message, so one removed in the meantime hears nothing.
void TransmissionList::Drop(const std::string& source, int reason) {
    std::vector<std::int32_t> dropped;
    {
        std::lock_guard<std::mutex> hold(lock);
        for (auto& url : sources)
            if (url->source == source)
                url->active = false;
        for (const Transmission& each : subscriptions)
            if (each.source == source)
                dropped.push_back(each.id);
    }
    // The pass that dropped it purges it at its end: taking it out of the list now would make
    // that pass skip the source after it.
    for (const std::int32_t id : dropped)
        Post(kRefusalMessage, static_cast<std::uintptr_t>(reason), source, {}, id);
}

void TransmissionList::DeliverRefusal(std::int32_t id, int reason) {
    RefusalCallback refused;
    {
        std::lock_guard<std::mutex> hold(lock);
        const auto found = std::find_if(subscriptions.begin(), subscriptions.end(),
                                        [id](const Transmission& each) { return each.id == id; });
        if (found == subscriptions.end())
            return;
        // Moved out before the erase, which destroys the subscription. It is erased even if it has
        // no refusal callback.
        refused = std::move(found->refused);
        subscriptions.erase(found);
    }
    // Runs with no lock held: the callback may delete its follower or subscribe anew.
    if (refused)
        refused(reason);
}

// Opens the snapshot once and passes the same database to each subscriber in order of
// registration. The pointer is good only during the callback, as the database is a local here. A
// file that fails to open or holds no game reaches no callback but is still deleted.
void TransmissionList::Deliver(const std::string& source, const std::filesystem::path& snapshot) {
    {
        PgnDatabase games(snapshot.string().c_str(), false, false);
        if (games.openError == 0 && games.GetGameCount() > 0) {
            // Ids are gathered first because a callback may change the subscription list, which
            // would invalidate iterators. A subscription added by a callback is not among them and
            // waits for the next pass.
            std::vector<std::int32_t> ids;
            {
                std::lock_guard<std::mutex> hold(lock);
                for (const Transmission& each : subscriptions)
                    if (each.source == source && each.callback)
                        ids.push_back(each.id);
            }
            // Each callback runs from a copy with no lock held; one that a callback before it
            // removed is skipped.
            for (const std::int32_t id : ids) {
                Callback callback;
                {
                    std::lock_guard<std::mutex> hold(lock);
                    const auto found =
                        std::find_if(subscriptions.begin(), subscriptions.end(),
                                     [id](const Transmission& each) { return each.id == id; });
                    if (found == subscriptions.end())
                        continue;
                    callback = found->callback;
                }
                callback(&games);
            }
        }
    }
    // The block above has ended, so the database is closed before its file is deleted, along with
    // a file of the same name ending in .pgi.
    std::error_code error;
    std::filesystem::remove(snapshot, error);
    std::filesystem::remove(std::filesystem::path(snapshot).replace_extension(".pgi"), error);
}

// Null before CreateTransmissionList and after DeleteTransmissionList, so callers must test it.
TransmissionList* GetTransmissionList() {
    return programList.get();
}

// Creates the shared list on the first call. While it exists, further calls return it and ignore
// their arguments.
TransmissionList& CreateTransmissionList(int pollMs, TransmissionList::Intervals intervals) {
    if (!programList)
        programList = std::make_unique<TransmissionList>(pollMs, intervals);
    return *programList;
}

// Waits for the worker to finish through the destructor; does nothing when there is no list.
void DeleteTransmissionList() {
    programList.reset();
}
