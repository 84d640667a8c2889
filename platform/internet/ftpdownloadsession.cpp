#include "platform/internet/ftpdownloadsession.h"

#include "platform/http/curllibrary.h"
#include "platform/http/httpget.h"
#include "platform/internet/ftpconnection.h"

#include <cstdio>
#include <filesystem>

namespace plat {

namespace {

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* user) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(user)) * size;
}

} // namespace

FtpDownloadSession::FtpDownloadSession(std::string address, std::string userName,
                                       std::string secret)
    : url(std::move(address)), user(std::move(userName)), password(std::move(secret)) {}

int FtpDownloadSession::Download(const std::string& localPath) {
    if (!IsFtpAddress(url) || !IsSafeFtpName(url) || !IsSafeFtpName(user) ||
        !IsSafeFtpName(password))
        return 1;
    const std::string part = localPath + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr)
        return 1;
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
        curlLib.easySetopt(curl, CURLOPT_FTPPORT, "-");
        curlLib.easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
        curlLib.easySetopt(curl, CURLOPT_WRITEDATA, file);
        code = curlLib.easyPerform(curl);
        curlLib.easyCleanup(curl);
    }
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (code == CURLE_OK && closed)
        std::filesystem::rename(part, localPath, error);
    if (code != CURLE_OK || !closed || error) {
        std::filesystem::remove(part, error);
        return 1;
    }
    return 0;
}

} // namespace plat
