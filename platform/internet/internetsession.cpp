#include "platform/internet/internetsession.h"

#include <curl/curl.h>
#include <mutex>

namespace plat {

RZInternetSession::RZInternetSession(std::string agentName) : agent(std::move(agentName)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

RZInternetSession::~RZInternetSession() = default;

void* RZInternetSession::NewHandle() const {
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return nullptr;
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L); // nothing taken from a cache
    if (!certificateFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, certificateFile.c_str());
    return curl;
}

} // namespace plat
