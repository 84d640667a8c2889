/*
 * Builds a libcurl easy handle that carries the session's agent name, time limits and certificate
 * file; each call makes a separate handle, which then belongs to the caller.
 */
#include "platform/internet/internetsession.h"

#include "platform/http/curllibrary.h"

namespace plat {

RZInternetSession::RZInternetSession(std::string agentName) : agent(std::move(agentName)) {}

RZInternetSession::~RZInternetSession() = default;

void* RZInternetSession::NewHandle() const {
    const CurlLibrary* library = Curl();
    if (library == nullptr)
        return nullptr;
    const CurlLibrary& curlLib = *library;
    CURL* curl = curlLib.easyInit();
    if (curl == nullptr)
        return nullptr;
    curlLib.easySetopt(curl, CURLOPT_USERAGENT, agent.c_str());
    // Keeps libcurl from using signals for its time limits, which would disturb a program with
    // several threads.
    curlLib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    curlLib.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curlLib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curlLib.easySetopt(curl, CURLOPT_FRESH_CONNECT, 1L); // nothing taken from a cache
    if (!certificateFile.empty())
        curlLib.easySetopt(curl, CURLOPT_CAINFO, certificateFile.c_str());
    return curl;
}

} // namespace plat
