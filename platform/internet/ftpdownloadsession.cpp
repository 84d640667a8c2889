#include "platform/internet/ftpdownloadsession.h"

#include "platform/http/curllibrary.h"
#include "platform/http/httpget.h"
#include "platform/internet/ftpconnection.h"

#include <cstdio>
#include <filesystem>

namespace plat {

namespace {

// The file being written and the bytes it may take.
struct DownloadTarget {
    std::FILE* file;
    std::uint64_t maxBytes;
    std::uint64_t written = 0;
    bool tooLarge = false;
};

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
        if (maxBytes != 0)
            curlLib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        curlLib.easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
        curlLib.easySetopt(curl, CURLOPT_WRITEDATA, &target);
        code = curlLib.easyPerform(curl);
        curlLib.easyCleanup(curl);
    }
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (code == CURLE_OK && closed)
        std::filesystem::rename(part, localPath, error);
    if (code != CURLE_OK || !closed || error) {
        std::filesystem::remove(part, error);
        return target.tooLarge || code == CURLE_FILESIZE_EXCEEDED ? kTooLarge : kFailed;
    }
    return kDone;
}

} // namespace plat
