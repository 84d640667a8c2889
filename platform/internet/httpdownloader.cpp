/*
 * Downloads a file over HTTP in one libcurl transfer, where the caller decides whether the body is
 * wanted once the headers are in. Run ties a FileTransfer to three callbacks: OnHeader gathers the
 * lines and asks accept at the blank one, OnBody writes to the file OnHeader opened, and
 * OnProgress can cancel. A callback stops curl through its return value and leaves the cause in a
 * flag, so callers read the flags as well as curl's code. DownloadIfNewer writes to a side file
 * and renames it; DownloadFile writes straight to its target.
 */
#include "platform/internet/httpdownloader.h"

#include "platform/http/curllibrary.h"
#include "platform/http/httpget.h"
#include "platform/internet/httpresponseheaders.h"

#include <cstdio>
#include <filesystem>

namespace plat {

namespace {

// Whether the server's stamp is later than the one the caller has.
bool IsNewer(const HttpDateTime& server, std::uint32_t date, std::uint32_t time) {
    // Equal stamps are not newer. Against a held 20240105 and 120000, a server stamp of 20240105
    // and 120001 wins by its time; one of 20240104 loses whatever its time.
    return date < server.date || (date == server.date && time < server.time);
}

// One GET of a file. The decision whether to take the body is made when the header block is
// complete (accept); the body goes into a file opened only then.
struct FileTransfer {
    std::string path;
    std::function<bool(const HttpResponseHeaders&)> accept;
    DownloadProgress progress;
    HttpResponseHeaders headers;
    std::FILE* file = nullptr;
    bool refused = false;
    bool writeFailed = false;
    bool cancelled = false;
};

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<FileTransfer*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    // libcurl passes one whole header line per call, including the blank line that closes the
    // block.
    if (line != "\r\n" && line != "\n") {
        transfer->headers.AddLine(line);
        return bytes;
    }
    if (!transfer->accept(transfer->headers)) {
        transfer->refused = true;
        return 0; // ends the transfer
    }
    transfer->file = std::fopen(transfer->path.c_str(), "wb");
    if (transfer->file == nullptr) {
        transfer->writeFailed = true;
        return 0;
    }
    return bytes;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<FileTransfer*>(user);
    const std::size_t bytes = size * count;
    // A short write, as on a full disk, counts as a failure; the 0 returned makes curl give up.
    if (transfer->file == nullptr || std::fwrite(data, 1, bytes, transfer->file) != bytes) {
        transfer->writeFailed = true;
        return 0;
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<FileTransfer*>(user);
    if (transfer->progress && !transfer->progress(static_cast<std::uint64_t>(received),
                                                  static_cast<std::uint64_t>(total))) {
        transfer->cancelled = true;
        return 1;
    }
    return 0;
}

// Runs the transfer; answers curl's code and closes the file.
CURLcode Run(FileTransfer& transfer, const std::string& url, const RZInternetSession& session,
             bool sendHeaders, std::string& error) {
    CURL* curl = static_cast<CURL*>(session.NewHandle());
    if (curl == nullptr) {
        error = Curl() != nullptr ? "no transfer handle" : kCurlMissingError;
        return CURLE_FAILED_INIT;
    }
    const CurlLibrary& curlLib = *Curl();
    curl_slist* lines = nullptr;
    if (sendHeaders)
        lines = curlLib.slistAppend(lines, "Accept: text/*");
    curlLib.easySetopt(curl, CURLOPT_URL, url.c_str());
    curlLib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: its 301 or 302 reaches accept as the status and is refused
    // there.
    curlLib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curlLib.easySetopt(curl, CURLOPT_HTTPHEADER, lines);
    curlLib.easySetopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curlLib.easySetopt(curl, CURLOPT_HEADERDATA, &transfer);
    curlLib.easySetopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curlLib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl keeps progress reports off by default; without this OnProgress would not run and
    // nothing could be cancelled.
    curlLib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    curlLib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curlLib.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curlLib.easyPerform(curl);
    if (code != CURLE_OK)
        error = curlLib.easyStrerror(code);
    curlLib.easyCleanup(curl);
    // The handle refers to this list without copying it, so the list is freed after the handle.
    curlLib.slistFreeAll(lines);
    // Closing flushes the last buffered bytes, so a write can still fail here after curl reported
    // success.
    if (transfer.file != nullptr && std::fclose(transfer.file) != 0)
        transfer.writeFailed = true;
    transfer.file = nullptr;
    return code;
}

std::string PartPath(const std::string& localPath) {
    return localPath + ".part";
}

} // namespace

int HttpDownloader::DownloadIfNewer(const std::string& localPath, const std::string& url,
                                    std::uint32_t& date, std::uint32_t& time, bool force) {
    lastError.clear();
    if (!IsHttpAddress(url)) {
        lastError = "not an http address";
        return kDownloadFailed;
    }
    bool statusRefused = false;
    bool notNewer = false;
    HttpDateTime stamp;
    FileTransfer transfer;
    transfer.path = PartPath(localPath);
    transfer.accept = [&](const HttpResponseHeaders& headers) {
        if (headers.GetStatus() != 200) {
            statusRefused = true;
            return false;
        }
        stamp = GetLastModified(headers);
        // With force the stamp is still read, so the caller's date and time are updated even when
        // the server's copy is the same or older.
        notNewer = !IsNewer(stamp, date, time) && !force;
        return !notNewer;
    };
    if (showProgress)
        transfer.progress = progress;
    const CURLcode code = Run(transfer, url, session, sendHeaders, lastError);
    std::error_code ignored;
    // Tested before curl's code, because refusing the body makes curl report an error too. Run has
    // stored that error's text, hence the clearing. There is no part file to remove: OnHeader
    // opens it only after accept agrees.
    if (statusRefused || notNewer) {
        lastError.clear();
        return statusRefused ? kDownloadHttpStatus : kDownloadNotNewer;
    }
    if (code != CURLE_OK || transfer.writeFailed || transfer.cancelled) {
        std::filesystem::remove(transfer.path, ignored);
        return kDownloadFailed;
    }
    // Only a complete body gets this far, so an existing file at localPath stays untouched until
    // the new one replaces it. The caller's stamp changes only after the rename, so a failed
    // attempt can be repeated with the old values.
    std::filesystem::rename(transfer.path, localPath, ignored);
    if (ignored) {
        lastError = ignored.message();
        std::filesystem::remove(transfer.path, ignored);
        return kDownloadFailed;
    }
    date = stamp.date;
    time = stamp.time;
    return kDownloadDone;
}

int HttpDownloader::Download(const std::string& localPath, const std::string& url) {
    std::uint32_t date = 0;
    std::uint32_t time = 0;
    // Zeros alone would not be enough: a server stamp of 0 and 0 is not later than them, so force
    // is needed.
    return DownloadIfNewer(localPath, url, date, time, true);
}

int DownloadFile(const std::string& localPath, const std::string& url, long& status,
                 const DownloadProgress& progress, const RZInternetSession& session) {
    status = 0;
    if (!IsHttpAddress(url))
        return kDownloadFailed;
    FileTransfer transfer;
    transfer.path = localPath;
    transfer.progress = progress;
    transfer.accept = [&](const HttpResponseHeaders& headers) {
        // Stored even when refused, so a 404 gives status 404 with kDownloadHttpStatus. It stays 0
        // when no header block was completed.
        status = headers.GetStatus();
        return status == 200;
    };
    std::string error;
    const CURLcode code = Run(transfer, url, session, true, error);
    if (transfer.refused)
        return kDownloadHttpStatus;
    return code == CURLE_OK && !transfer.writeFailed && !transfer.cancelled ? kDownloadDone
                                                                            : kDownloadFailed;
}

} // namespace plat
