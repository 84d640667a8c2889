// Splitting addresses into service, server, object and port: the services the program fetches
// from, account parts, ports given and refused, IPv6 servers, and addresses that are no URL.
#include "platform/internet/afxparseurl.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using plat::AfxParseURL;
using plat::InternetService;

// One address with everything the call must answer. A refused address expects Unknown, two empty
// strings and port 0.
struct UrlCase {
    const char* name;
    const char* url;
    bool accepted;
    InternetService service;
    const char* server;
    const char* object;
    int port;
};

// GoogleTest finds this function by the argument's type and prints the address in failure messages
// in place of the struct's raw bytes.
void PrintTo(const UrlCase& entry, std::ostream* out) {
    *out << entry.url;
}

class AfxParseURLTable : public ::testing::TestWithParam<UrlCase> {};

TEST_P(AfxParseURLTable, SplitsTheAddress) {
    const UrlCase& entry = GetParam();
    InternetService service = InternetService::Ftp;
    // No row expects "left", "over" or 7, so a call that refuses an address without resetting its
    // outputs fails here.
    std::string server = "left";
    std::string object = "over";
    std::uint16_t port = 7;
    EXPECT_EQ(AfxParseURL(entry.url, service, server, object, port), entry.accepted);
    EXPECT_EQ(service, entry.service);
    EXPECT_EQ(server, entry.server);
    EXPECT_EQ(object, entry.object);
    EXPECT_EQ(port, entry.port);
}

constexpr InternetService kNone = InternetService::Unknown;

INSTANTIATE_TEST_SUITE_P(
    Addresses, AfxParseURLTable,
    ::testing::Values(
        UrlCase{"PlainHttp", "http://www.example.org/games/x.htm", true, InternetService::Http,
                "www.example.org", "/games/x.htm", 80},
        UrlCase{"CapitalScheme", "HTTP://Example.org", true, InternetService::Http, "Example.org",
                "/", 80},
        UrlCase{"HttpsDefaultPort", "https://example.org/a", true, InternetService::Https,
                "example.org", "/a", 443},
        UrlCase{"GivenPort", "http://127.0.0.1:8080/p.gif?x=1", true, InternetService::Http,
                "127.0.0.1", "/p.gif?x=1", 8080},
        UrlCase{"QueryWithoutPath", "http://example.org?id=3", true, InternetService::Http,
                "example.org", "/?id=3", 80},
        UrlCase{"AccountDropped", "ftp://user:p@ss@files.example.org/pub", true,
                InternetService::Ftp, "files.example.org", "/pub", 21},
        UrlCase{"Ipv6Server", "http://[::1]:81/x", true, InternetService::Http, "[::1]", "/x", 81},
        UrlCase{"Ipv6WithoutPort", "http://[::1]/x", true, InternetService::Http, "[::1]", "/x",
                80},
        UrlCase{"FileWithoutServer", "file:///home/a.htm", true, InternetService::File, "",
                "/home/a.htm", 0},
        UrlCase{"Mailto", "mailto:club@example.org", true, InternetService::Mailto, "",
                "club@example.org", 0},
        UrlCase{"PortZero", "http://example.org:0/", false, kNone, "", "", 0},
        UrlCase{"PortTooLarge", "http://example.org:65536/", false, kNone, "", "", 0},
        UrlCase{"PortNotANumber", "http://example.org:8a/", false, kNone, "", "", 0},
        UrlCase{"NoServer", "http:///x.htm", false, kNone, "", "", 0},
        UrlCase{"RelativePath", "games/x.htm", false, kNone, "", "", 0},
        UrlCase{"DrivePath", "c:\\x.htm", false, kNone, "", "", 0},
        UrlCase{"ScriptCall", "javascript:RZLink(tag_game,3)", false, kNone, "", "", 0},
        UrlCase{"UnknownService", "gopher://example.org/", false, kNone, "", "", 0},
        UrlCase{"Empty", "", false, kNone, "", "", 0}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

} // namespace
