#pragma once
// Downloading single files over HTTP: only when the server's copy is newer than the one the
// caller has, or always; and the plain download of the upgrade package.
#include "platform/internet/internetsession.h"

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

// The answers of the downloads.
enum DownloadResult : int {
    kDownloadDone = 0,
    kDownloadFailed = 1,     // failed, cancelled or not an HTTP address
    kDownloadNotNewer = 5,   // the server's copy is not newer; nothing done
    kDownloadHttpStatus = 13 // the server answered with a status other than 200
};

// Told the bytes received and the expected total (0 when unknown); false cancels.
using DownloadProgress = std::function<bool(std::uint64_t received, std::uint64_t total)>;

class HttpDownloader {
public:
    // sendHeaders: the request carries "Accept: text/*" and the agent name.
    explicit HttpDownloader(bool showProgress = false, bool sendHeaders = false)
        : showProgress(showProgress), sendHeaders(sendHeaders) {}

    // Receives the progress while showProgress is set.
    void SetProgress(DownloadProgress observer) { progress = std::move(observer); }
    // Trusts the session's settings (certificates, time limit) for the next downloads.
    RZInternetSession& GetSession() { return session; }

    // Downloads url into localPath when the server's Last-Modified date and time are later
    // than date and time, or when force is set; then date and time become the server's. The
    // whole body is read; a cancelled or failed download leaves no file behind.
    int DownloadIfNewer(const std::string& localPath, const std::string& url, std::uint32_t& date,
                        std::uint32_t& time, bool force);
    // Downloads url into localPath whatever its date.
    int Download(const std::string& localPath, const std::string& url);
    // The reason of the last failure, for the user (no account data).
    const std::string& GetLastError() const { return lastError; }

private:
    bool showProgress;
    bool sendHeaders;
    DownloadProgress progress;
    RZInternetSession session;
    std::string lastError;
};

// The upgrade's downloader: url into localPath with the program's request headers, never
// comparing dates; status receives the HTTP status. A cancelled download keeps its partial file.
int DownloadFile(const std::string& localPath, const std::string& url, long& status,
                 const DownloadProgress& progress,
                 const RZInternetSession& session = RZInternetSession());

} // namespace plat
