/*
 * Splits an address into service, server, object and port. mailto: is handled first because it has
 * no "://"; otherwise the scheme is looked up in a table, and the account and port are cut from
 * the part before the object. The results are written only when the address is accepted or refused
 * as a whole, so a caller never sees a mixture.
 */
#include "platform/internet/afxparseurl.h"

#include <algorithm>
#include <cctype>

namespace plat {

namespace {

std::string UrlLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct UrlServiceName {
    const char* scheme;
    InternetService service;
    std::uint16_t port;
};

// The schemes must be lower case, as they are compared with a lowered one. Port 0 means that the
// service has none.
constexpr UrlServiceName kUrlServices[] = {
    {"http", InternetService::Http, 80},
    {"https", InternetService::Https, 443},
    {"ftp", InternetService::Ftp, 21},
    {"file", InternetService::File, 0},
};

// The port text as a number from 1 to 65535; 0 when it is not one.
std::uint16_t UrlPortNumber(const std::string& text) {
    // Five digits at most keep stoul from overflowing: 99999 still converts and is then refused as
    // above 65535. The text "0" gives 0 and so counts as no port.
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    const unsigned long value = std::stoul(text);
    return value <= 65535 ? static_cast<std::uint16_t>(value) : 0;
}

bool RefuseUrl(InternetService& service, std::string& server, std::string& object,
               std::uint16_t& port) {
    service = InternetService::Unknown;
    server.clear();
    object.clear();
    port = 0;
    return false;
}

} // namespace

bool AfxParseURL(const std::string& url, InternetService& service, std::string& server,
                 std::string& object, std::uint16_t& port) {
    // A bare "mailto:" names no mailbox; it goes on and is refused for want of "://".
    if (UrlLower(url.substr(0, 7)) == "mailto:" && url.size() > 7) {
        service = InternetService::Mailto;
        server.clear();
        object = url.substr(7);
        port = 0;
        return true;
    }
    const std::size_t separator = url.find("://");
    if (separator == std::string::npos || separator == 0)
        return RefuseUrl(service, server, object, port);
    const std::string scheme = UrlLower(url.substr(0, separator));
    const auto known =
        std::find_if(std::begin(kUrlServices), std::end(kUrlServices),
                     [&](const UrlServiceName& entry) { return scheme == entry.scheme; });
    if (known == std::end(kUrlServices))
        return RefuseUrl(service, server, object, port);
    const std::size_t hostStart = separator + 3;
    const std::size_t objectStart = std::min(url.find_first_of("/?#", hostStart), url.size());
    std::string authority = url.substr(hostStart, objectStart - hostStart);
    // The account part ends at the last "@" (a password may hold one).
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    // A bracketed IPv6 address keeps its brackets; its colons are no port separator.
    const std::size_t closing = authority.rfind(']');
    const std::size_t colon = authority.rfind(':');
    std::uint16_t number = known->port;
    // In "[::1]:8080" the last colon follows the bracket and starts the port; in "[::1]" it lies
    // inside, so the default port stays.
    if (colon != std::string::npos && (closing == std::string::npos || colon > closing)) {
        // A colon with nothing after it also gives 0 and refuses the address.
        number = UrlPortNumber(authority.substr(colon + 1));
        if (number == 0)
            return RefuseUrl(service, server, object, port);
        authority.erase(colon);
    }
    if (authority.empty() && known->service != InternetService::File)
        return RefuseUrl(service, server, object, port);
    service = known->service;
    server = authority;
    object = objectStart < url.size() ? url.substr(objectStart) : "/";
    if (object[0] != '/')
        object.insert(0, "/");
    port = number;
    return true;
}

} // namespace plat
