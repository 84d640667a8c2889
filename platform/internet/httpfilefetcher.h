#pragma once
// HttpFileFetcher: fetches the files of one collection (a page's pictures, frames and style
// sheets) over HTTP into local files, each request with the header lines the fetcher was
// given, and, when asked, on the connection the fetcher already holds to that server.
#include "platform/internet/internetsession.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Request flag: the request goes over the connection the fetcher holds open from its last
// request to the same server and port (a new one only when there is none).
constexpr std::uint32_t INTERNET_FLAG_EXISTING_CONNECT = 0x1;
// Header flag: a line is added only when no line of the same field name is there yet.
constexpr std::uint32_t HTTP_ADDREQ_FLAG_ADD_IF_NEW = 0x2;

class HttpFileFetcher {
public:
    explicit HttpFileFetcher(const RZInternetSession& session = RZInternetSession());
    ~HttpFileFetcher();
    HttpFileFetcher(const HttpFileFetcher&) = delete;
    HttpFileFetcher& operator=(const HttpFileFetcher&) = delete;

    // Adds the header lines of the block (each ended by CR LF) to every later request; with
    // HTTP_ADDREQ_FLAG_ADD_IF_NEW a line whose field name (compared without regard to case)
    // is there already is left out. Lines without a field name are left out.
    void AddRequestHeaders(const std::string& block, std::uint32_t flags);
    const std::vector<std::string>& GetRequestHeaders() const { return headers; }

    // GETs an http or https address (AfxParseURL) into localPath. Only an answer of status
    // 200 is written (the file created or truncated, the body as raw bytes); any other status
    // leaves the local file alone. Answers the status, 0 when the address is refused or no
    // answer came.
    long Fetch(const std::string& url, const std::string& localPath, std::uint32_t flags);

private:
    RZInternetSession session;
    std::vector<std::string> headers;
    // The handle whose connection INTERNET_FLAG_EXISTING_CONNECT requests go over.
    void* kept = nullptr;
};

} // namespace plat
