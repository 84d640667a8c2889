// Fetching files over HTTP from a Python server on the loopback address: header lines added
// only when new, the server's connection kept for later requests when asked, and answers
// other than 200 that leave the local file alone.
#include "platform/internet/httpfilefetcher.h"

#include "internetpeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using internettest::InternetPeer;
using internettest::ReadAll;
using plat::HTTP_ADDREQ_FLAG_ADD_IF_NEW;
using plat::HttpFileFetcher;
using plat::INTERNET_FLAG_EXISTING_CONNECT;

constexpr char kHeaderBlock[] = "Accept: text/*\r\nUser-Agent: Ardenix\r\n";

TEST(HttpFileFetcherHeaders, ALineOfAFieldAlreadyThereIsLeftOutOnlyWithAddIfNew) {
    HttpFileFetcher fetcher;
    fetcher.AddRequestHeaders(kHeaderBlock, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    fetcher.AddRequestHeaders("accept: image/*\r\nReferer: x\r\nno field\r\n",
                              HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    EXPECT_EQ(fetcher.GetRequestHeaders(),
              (std::vector<std::string>{"Accept: text/*", "User-Agent: Ardenix", "Referer: x"}));
    fetcher.AddRequestHeaders("Accept: image/*\r\n", 0);
    EXPECT_EQ(fetcher.GetRequestHeaders().size(), 4u);
}

class HttpFileFetcherTest : public ::testing::Test {
protected:
    std::string Address(const std::string& path) const {
        return "http://" + peer.HostAndPort() + path;
    }
    std::filesystem::path Local(const std::string& name) const { return peer.Root() / name; }

    InternetPeer peer{"http11"};
};

TEST_F(HttpFileFetcherTest, TheHeaderLinesGoWithTheRequestOnce) {
    HttpFileFetcher fetcher;
    fetcher.AddRequestHeaders(kHeaderBlock, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    fetcher.AddRequestHeaders(kHeaderBlock, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    ASSERT_EQ(fetcher.Fetch(Address("/whoami"), Local("who").string(), 0), 200);
    const std::string answer = ReadAll(Local("who"));
    EXPECT_NE(answer.find("Accept: text/*\n"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("Accept:"), answer.rfind("Accept:")) << answer;
    EXPECT_NE(answer.find("User-Agent: Ardenix\n"), std::string::npos) << answer;
}

TEST_F(HttpFileFetcherTest, ExistingConnectTakesTheConnectionOfTheLastRequest) {
    HttpFileFetcher fetcher;
    const auto clientPort = [&](const char* name, std::uint32_t flags) {
        EXPECT_EQ(fetcher.Fetch(Address("/whoami"), Local(name).string(), flags), 200);
        const std::string answer = ReadAll(Local(name));
        return answer.substr(0, answer.find('\n'));
    };
    const std::string first = clientPort("a", INTERNET_FLAG_EXISTING_CONNECT);
    EXPECT_EQ(clientPort("b", INTERNET_FLAG_EXISTING_CONNECT), first);
    // Without the flag every request opens a connection of its own.
    const std::string fresh = clientPort("c", 0);
    EXPECT_NE(fresh, first);
    EXPECT_NE(clientPort("d", 0), fresh);
}

TEST_F(HttpFileFetcherTest, OnlyAnAnswerOf200IsWritten) {
    std::ofstream(peer.Served() / "p.gif", std::ios::binary) << std::string("GIF89a\0\1", 8);
    std::ofstream(Local("kept.gif"), std::ios::binary) << "old";
    HttpFileFetcher fetcher;
    EXPECT_EQ(
        fetcher.Fetch(Address("/p.gif"), Local("p.gif").string(), INTERNET_FLAG_EXISTING_CONNECT),
        200);
    EXPECT_EQ(ReadAll(Local("p.gif")), std::string("GIF89a\0\1", 8));
    EXPECT_EQ(fetcher.Fetch(Address("/missing.gif"), Local("kept.gif").string(),
                            INTERNET_FLAG_EXISTING_CONNECT),
              404);
    EXPECT_EQ(ReadAll(Local("kept.gif")), "old");
    // Addresses of other services are not fetched at all.
    EXPECT_EQ(fetcher.Fetch("ftp://" + peer.HostAndPort() + "/p.gif", Local("f").string(), 0), 0);
    EXPECT_EQ(fetcher.Fetch("games/p.gif", Local("g").string(), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(Local("f")));
}

} // namespace
