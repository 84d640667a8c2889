// Response header blocks as a server might send them: read whole and line by line, then the
// status, the date of the last change and the length taken from them.
#include "platform/internet/httpresponseheaders.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const plat::HttpResponseHeaders whole = plat::HttpResponseHeaders::Parse(text);
    plat::HttpResponseHeaders lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\r', start);
        lines.AddLine(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    const plat::HttpDateTime stamp = plat::GetLastModified(whole);
    if (stamp.date > 99991231u || stamp.time > 999999u)
        __builtin_trap();
    plat::HttpGetContentLength(lines);
    return 0;
}
