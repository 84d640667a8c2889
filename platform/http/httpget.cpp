/*
 * Fetches documents over HTTP and FTP into a string through one shared libcurl transfer. HttpGet
 * and FtpGet clear the results and check the scheme before they call Transfer with the protocols
 * allowed. Transfer needs error to be empty at its start, because it judges success by that
 * string. Collect gathers the document and stops the transfer at the size limit.
 */
#include "platform/http/httpget.h"

#include "platform/http/curllibrary.h"

#include <algorithm>
#include <cctype>

namespace plat {

namespace {

struct Sink {
    std::string* body;
    std::size_t limit;
    bool tooLarge = false;
};

// Checks the limit before appending, so body never grows past it. With a limit of 23 and a first
// block of 24 bytes, nothing is stored and 0 is returned, which libcurl takes as a write error.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (sink->body->size() + bytes > sink->limit) {
        sink->tooLarge = true;
        return 0; // ends the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
}

// The prefix must be lower case, since only the text is lowered. A text shorter than the prefix
// does not match.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i] != 0; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

} // namespace

bool IsHttpAddress(const std::string& text) {
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

namespace {

// One transfer of the address over the protocols (curl's list), with redirects only to them.
bool Transfer(const std::string& url, const char* protocols, std::string& body, std::string& error,
              int timeoutMs, std::size_t maxBytes) {
    const CurlLibrary* library = Curl();
    if (library == nullptr) {
        error = kCurlMissingError;
        return false;
    }
    const CurlLibrary& curlLib = *library;
    CURL* curl = curlLib.easyInit();
    if (curl == nullptr) {
        error = "no transfer handle";
        return false;
    }
    Sink sink{&body, maxBytes};
    curlLib.easySetopt(curl, CURLOPT_URL, url.c_str());
    curlLib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curlLib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curlLib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curlLib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    // libcurl reads a timeout of 0 as no limit, so zero and negative values become 1 millisecond.
    curlLib.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(timeoutMs, 1)));
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curlLib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    curlLib.easySetopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curlLib.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curlLib.easyPerform(curl);
    long status = 0;
    // The status must be read before the cleanup frees the handle.
    curlLib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curlLib.easyCleanup(curl);
    // Tested first, because stopping in Collect also makes code an error, whose text would hide
    // the real reason.
    if (sink.tooLarge) {
        error = kHttpTooLargeError;
    } else if (code != CURLE_OK) {
        error = curlLib.easyStrerror(code);
    } else if (status < 200 || status > 299) {
        error = "status " + std::to_string(status);
    }
    // Drops a partial document or the page that came with an error status.
    if (!error.empty())
        body.clear();
    return error.empty();
}

} // namespace

bool HttpGet(const std::string& url, std::string& body, std::string& error, int timeoutMs,
             std::size_t maxBytes) {
    body.clear();
    error.clear();
    // A refused address returns here, before libcurl is opened.
    if (!IsHttpAddress(url)) {
        error = "not an http address";
        return false;
    }
    return Transfer(url, "http,https", body, error, timeoutMs, maxBytes);
}

bool IsFtpAddress(const std::string& text) {
    return StartsWithNoCase(text, "ftp://");
}

bool FtpGet(const std::string& url, std::string& body, std::string& error, int timeoutMs,
            std::size_t maxBytes) {
    body.clear();
    error.clear();
    if (!IsFtpAddress(url)) {
        error = "not an ftp address";
        return false;
    }
    return Transfer(url, "ftp", body, error, timeoutMs, maxBytes);
}

} // namespace plat
