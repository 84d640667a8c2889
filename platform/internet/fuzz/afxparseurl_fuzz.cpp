// Addresses as pages and settings give them: split, and what a split gives is checked against
// the address it came from.
#include "platform/internet/afxparseurl.h"
#include "platform/internet/httpfilefetcher.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    plat::InternetService service = plat::InternetService::Unknown;
    std::string server;
    std::string object;
    std::uint16_t port = 0;
    if (plat::AfxParseURL(url, service, server, object, port)) {
        // The server and the object are pieces of the address; the object names a path.
        if (url.find(server) == std::string::npos || object.empty())
            __builtin_trap();
    } else if (service != plat::InternetService::Unknown || !server.empty() || port != 0) {
        __builtin_trap();
    }
    // The same text as a header block: whatever is kept is one line with a field name.
    plat::HttpFileFetcher fetcher;
    fetcher.AddRequestHeaders(url, plat::HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    for (const std::string& line : fetcher.GetRequestHeaders())
        if (line.find("\r\n") != std::string::npos || line.find(':') == std::string::npos)
            __builtin_trap();
    return 0;
}
