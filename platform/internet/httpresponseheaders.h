#pragma once
// The header block of an HTTP response as a server sends it: the status line and the header
// lines, read from text that may be broken or hostile.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A date as year * 10000 + month * 100 + day and a time of day.
struct HttpDateTime {
    std::uint32_t date = 0;
    std::uint32_t time = 0; // hour * 10000 + minute * 100 + second
};

class HttpResponseHeaders {
public:
    // Adds one line as received (its CR LF may be there); a status line starts a new block, so
    // the headers of a redirect or a "100 Continue" are forgotten.
    void AddLine(std::string_view line);
    // Reads a whole header block.
    static HttpResponseHeaders Parse(std::string_view text);

    // The status code of the last status line; 0 when none was read.
    int GetStatus() const { return status; }
    // The value of the first header of that name (any case), trimmed; empty when absent.
    std::string Find(std::string_view name) const;

private:
    int status = 0;
    std::vector<std::pair<std::string, std::string>> fields;
};

// The Last-Modified header as a date and a time (both 0 when absent or unreadable); each part
// taken modulo its range as the stored dates keep it.
HttpDateTime GetLastModified(const HttpResponseHeaders& headers);

// The Content-Length header as a number; 0 when absent or not a number.
std::uint64_t HttpGetContentLength(const HttpResponseHeaders& headers);

} // namespace plat
