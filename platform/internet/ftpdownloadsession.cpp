#include "platform/internet/ftpdownloadsession.h"

#include "platform/http/httpget.h"
#include "platform/internet/ftpconnection.h"

#include <cstdio>
#include <curl/curl.h>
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
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        if (!user.empty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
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
