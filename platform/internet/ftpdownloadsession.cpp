#include "platform/internet/ftpdownloadsession.h"

#include "platform/http/curllibrary.h"
#include "platform/http/httpget.h"
#include "platform/internet/ftpconnection.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace plat {

namespace {

// The file being written, the bytes it may take and the bytes the server announced.
struct DownloadTarget {
    std::FILE* file;
    std::uint64_t maxBytes;
    std::uint64_t written = 0;
    bool tooLarge = false;
    std::optional<std::uint64_t> announced = std::nullopt;
};

// The size named by the server's reply that opens the data transfer, as in "150 Opening BINARY
// mode data connection for live.pgn (26 bytes)"; none for any other reply.
std::optional<std::uint64_t> AnnouncedSize(std::string_view reply) {
    if (!reply.starts_with("150") && !reply.starts_with("125"))
        return std::nullopt;
    const std::size_t open = reply.rfind('(');
    if (open == std::string_view::npos)
        return std::nullopt;
    std::uint64_t size = 0;
    const char* end = reply.data() + reply.size();
    const auto [next, error] = std::from_chars(reply.data() + open + 1, end, size);
    if (error != std::errc() || !std::string_view(next, end - next).starts_with(" bytes)"))
        return std::nullopt;
    return size;
}

// Receives each reply line of the server; a file announced larger than the limit ends the
// transfer before its data.
std::size_t ReadReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* target = static_cast<DownloadTarget*>(user);
    const auto announced = AnnouncedSize(std::string_view(data, size * count));
    if (!announced)
        return size * count;
    target->announced = announced;
    if (target->maxBytes != 0 && *announced > target->maxBytes) {
        target->tooLarge = true;
        return 0; // ends the transfer
    }
    return size * count;
}

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* user) {
    auto* target = static_cast<DownloadTarget*>(user);
    const std::uint64_t bytes = static_cast<std::uint64_t>(size) * count;
    if (target->maxBytes != 0 && target->written + bytes > target->maxBytes) {
        target->tooLarge = true;
        return 0; // ends the transfer
    }
    target->written += bytes;
    return std::fwrite(data, 1, bytes, target->file);
}

} // namespace

FtpDownloadSession::FtpDownloadSession(std::string address, std::string userName,
                                       std::string secret)
    : url(std::move(address)), user(std::move(userName)), password(std::move(secret)) {}

int FtpDownloadSession::Download(const std::string& localPath) {
    if (!IsFtpAddress(url) || !IsSafeFtpName(url) || !IsSafeFtpName(user) ||
        !IsSafeFtpName(password))
        return kFailed;
    const std::string part = localPath + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr)
        return kFailed;
    DownloadTarget target{file, maxBytes};
    CURL* curl = static_cast<CURL*>(session.NewHandle());
    CURLcode code = CURLE_FAILED_INIT;
    if (curl != nullptr) {
        const CurlLibrary& curlLib = *Curl();
        curlLib.easySetopt(curl, CURLOPT_URL, url.c_str());
        curlLib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        if (!user.empty()) {
            curlLib.easySetopt(curl, CURLOPT_USERNAME, user.c_str());
            curlLib.easySetopt(curl, CURLOPT_PASSWORD, password.c_str());
        }
        // Plain sessions use active mode; encrypted ones passive mode, since a firewall cannot
        // read an encrypted PORT command.
        if (security == FtpSecurity::Plain)
            curlLib.easySetopt(curl, CURLOPT_FTPPORT, "-");
        else
            curlLib.easySetopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        // libcurl would stop reading at the announced size and take a file the server sends
        // longer than announced as whole; it reads to the end of the data instead, and the
        // bytes that came are held against the announcement below.
        curlLib.easySetopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
        curlLib.easySetopt(curl, CURLOPT_HEADERFUNCTION, ReadReply);
        curlLib.easySetopt(curl, CURLOPT_HEADERDATA, &target);
        curlLib.easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
        curlLib.easySetopt(curl, CURLOPT_WRITEDATA, &target);
        code = curlLib.easyPerform(curl);
        curlLib.easyCleanup(curl);
    }
    if (code == CURLE_OK && target.announced && *target.announced != target.written)
        code = CURLE_PARTIAL_FILE;
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (code == CURLE_OK && closed)
        std::filesystem::rename(part, localPath, error);
    if (code != CURLE_OK || !closed || error) {
        std::filesystem::remove(part, error);
        return target.tooLarge ? kTooLarge : kFailed;
    }
    return kDone;
}

} // namespace plat
