/*
 * Fetches an http or https address into a local file with request headers collected beforehand,
 * answering the HTTP status, or 0 when the transfer or the writing failed. AddRequestHeaders fills
 * the list that each later Fetch sends. OnFetchedBody opens the file only for a 200 answer, so an
 * error page does not overwrite what is there. Fetch can keep its curl handle for the next call,
 * and the destructor releases it.
 */
#include "platform/internet/httpfilefetcher.h"

#include "platform/http/curllibrary.h"
#include "platform/internet/afxparseurl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace plat {

namespace {

// The field name of a header line in lower case; empty when the line has none.
std::string FieldName(const std::string& line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return std::string();
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The body of one fetch: the file is opened at the first byte of a 200 answer.
struct FetchedBody {
    const CurlLibrary* curl = nullptr;
    CURL* handle = nullptr;
    std::string path;
    std::FILE* file = nullptr;
    bool failed = false;
};

std::size_t OnFetchedBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<FetchedBody*>(user);
    const std::size_t bytes = size * count;
    // No file yet means no body byte has been stored, so the status is asked first. For a 404 the
    // bytes are reported as taken, which lets the transfer end normally and Fetch answer 404
    // instead of 0.
    if (body->file == nullptr) {
        long status = 0;
        body->curl->easyGetinfo(body->handle, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200)
            return bytes; // an error page is read and dropped
        body->file = std::fopen(body->path.c_str(), "wb");
    }
    if (body->file == nullptr || std::fwrite(data, 1, bytes, body->file) != bytes) {
        body->failed = true;
        return 0;
    }
    return bytes;
}

} // namespace

HttpFileFetcher::HttpFileFetcher(const RZInternetSession& given) : session(given) {}

HttpFileFetcher::~HttpFileFetcher() {
    if (kept != nullptr)
        Curl()->easyCleanup(static_cast<CURL*>(kept));
}

void HttpFileFetcher::AddRequestHeaders(const std::string& block, std::uint32_t flags) {
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find("\r\n", start);
        if (end == std::string::npos)
            end = block.size();
        const std::string line = block.substr(start, end - start);
        // Skips the line break. After a last line without one, start lands beyond the block and
        // ends the loop.
        start = end + 2;
        const std::string name = FieldName(line);
        if (name.empty())
            continue;
        // The list grows during the loop, so repeats inside one block count too: with the flag,
        // "Accept: a\r\nACCEPT: b" keeps only the first line; without it, both are kept.
        const bool present =
            std::any_of(headers.begin(), headers.end(),
                        [&](const std::string& held) { return FieldName(held) == name; });
        if (!(present && (flags & HTTP_ADDREQ_FLAG_ADD_IF_NEW)))
            headers.push_back(line);
    }
}

long HttpFileFetcher::Fetch(const std::string& url, const std::string& localPath,
                            std::uint32_t flags) {
    InternetService service = InternetService::Unknown;
    std::string server;
    std::string object;
    std::uint16_t port = 0;
    if (!AfxParseURL(url, service, server, object, port) ||
        (service != InternetService::Http && service != InternetService::Https))
        return 0;
    const bool existing = (flags & INTERNET_FLAG_EXISTING_CONNECT) != 0;
    // Without the flag a new handle is used and a kept one is left alone for later calls.
    CURL* handle = static_cast<CURL*>(existing && kept ? kept : session.NewHandle());
    if (handle == nullptr)
        return 0;
    const CurlLibrary& curl = *Curl();
    // A kept handle reuses its open connection to the same server.
    curl.easySetopt(handle, CURLOPT_FRESH_CONNECT, existing ? 0L : 1L);
    curl_slist* lines = nullptr;
    for (const std::string& line : headers)
        lines = curl.slistAppend(lines, line.c_str());
    FetchedBody body{&curl, handle, localPath};
    curl.easySetopt(handle, CURLOPT_URL, url.c_str());
    curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easySetopt(handle, CURLOPT_HTTPGET, 1L);
    curl.easySetopt(handle, CURLOPT_HTTPHEADER, lines);
    curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, OnFetchedBody);
    curl.easySetopt(handle, CURLOPT_WRITEDATA, &body);
    long status = 0;
    if (curl.easyPerform(handle) == CURLE_OK)
        curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // Without body bytes the callback has had no chance to create the file, so it is made here.
    if (status == 200 && body.file == nullptr && !body.failed)
        body.file = std::fopen(localPath.c_str(), "wb"); // an empty body
    if (body.file != nullptr && std::fclose(body.file) != 0)
        body.failed = true;
    // A kept handle outlives this call and would otherwise point to the freed list. The write
    // target, also local to this call, is set anew by each Fetch before it is used.
    curl.easySetopt(handle, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl.slistFreeAll(lines);
    if (existing)
        kept = handle;
    else
        curl.easyCleanup(handle);
    // A local write failure hides even a 200 from the server.
    return body.failed ? 0 : status;
}

} // namespace plat
