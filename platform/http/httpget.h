#pragma once
// Fetching a document over HTTP. Only http:// and https:// addresses are fetched, redirects
// only to those, and a document larger than the limit is refused, so an address from outside
// cannot make the program read local files or fill its memory.
#include <cstddef>
#include <string>

namespace plat {

// The largest document HttpGet takes by default.
constexpr std::size_t kHttpMaxDocument = 64u << 20;
// The error text of a document over the size limit.
constexpr const char* kHttpTooLargeError = "document too large";

// Fetches the document at the address into body. False (with a short reason in error) for
// another scheme, a failed transfer, a status other than 2xx, a document over maxBytes, or when
// the transfer takes longer than timeoutMs.
bool HttpGet(const std::string& url, std::string& body, std::string& error, int timeoutMs,
             std::size_t maxBytes = kHttpMaxDocument);

// Whether the text is an http:// or https:// address (scheme in any case).
bool IsHttpAddress(const std::string& text);

// Fetches the file at an ftp:// address as HttpGet fetches a document, with the same limits;
// only ftp:// is fetched.
bool FtpGet(const std::string& url, std::string& body, std::string& error, int timeoutMs,
            std::size_t maxBytes = kHttpMaxDocument);

// Whether the text is an ftp:// address (scheme in any case).
bool IsFtpAddress(const std::string& text);

} // namespace plat
