// Fetching over HTTP from a small server of Python's on the loopback address: a document, a
// missing one, a document over the limit, and addresses of other schemes refused.
#include "platform/http/httpget.h"

#include <gtest/gtest.h>

#include "common/testing/loopbackhttpserver.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Gives each test a folder with one document and a server for it. GoogleTest makes a new fixture
// object for each test, so no server carries over to the next.
class HttpGetTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("ardenix-http-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the document is complete on
        // disk before the server starts.
        std::ofstream(folder / "game.pgn") << "[Event \"Live\"]\n\n1. e4 *\n";
        server = std::make_unique<ardenix_testing::LoopbackHttpServer>(folder);
        ASSERT_GT(server->Port(), 0);
    }
    void TearDown() override {
        // The server ends first, so its folder is still there while it shuts down.
        server.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<ardenix_testing::LoopbackHttpServer> server;
};

TEST_F(HttpGetTest, FetchesADocumentAndRefusesMissingAndOversizedOnes) {
    std::string body;
    std::string error;
    ASSERT_TRUE(plat::HttpGet(server->Address("game.pgn"), body, error, 5000)) << error;
    EXPECT_EQ(body, "[Event \"Live\"]\n\n1. e4 *\n");

    EXPECT_FALSE(plat::HttpGet(server->Address("missing.pgn"), body, error, 5000));
    EXPECT_EQ(error, "status 404");
    // The last argument limits the document to 8 bytes, fewer than it has; body must not keep the
    // first part.
    EXPECT_FALSE(plat::HttpGet(server->Address("game.pgn"), body, error, 5000, 8));
    EXPECT_EQ(error, "document too large");
    EXPECT_TRUE(body.empty());
}

// The document of 24 bytes fits a limit of 24 bytes, not one of 23.
TEST_F(HttpGetTest, ADocumentOfExactlyTheLimitIsFetched) {
    std::string body;
    std::string error;
    ASSERT_TRUE(plat::HttpGet(server->Address("game.pgn"), body, error, 5000, 24)) << error;
    // The count is 14 for the tag line, 2 line breaks, 7 for the move line and 1 line break: 24.
    EXPECT_EQ(body.size(), 24u);
    EXPECT_FALSE(plat::HttpGet(server->Address("game.pgn"), body, error, 5000, 23));
    EXPECT_EQ(error, "document too large");
    EXPECT_TRUE(body.empty());
}

TEST(HttpGetSchemeTest, OnlyHttpAddressesAreFetched) {
    std::string body;
    std::string error;
    // These are refused by their scheme before a transfer starts, so the test needs no server. The
    // ftp address is refused as well, because HttpGet and FtpGet keep separate schemes.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "/etc/passwd", ""}) {
        EXPECT_FALSE(plat::HttpGet(address, body, error, 100)) << address;
        EXPECT_EQ(error, "not an http address");
    }
    EXPECT_TRUE(plat::IsHttpAddress("HTTPS://example.org/live.pgn"));
}

TEST(HttpGetSchemeTest, OnlyFtpAddressesAreFetchedByFtp) {
    // Starts with text, so that the check in the loop shows that a refusal clears it too.
    std::string body = "unchanged";
    std::string error;
    // In "ftp:/x" the sixth character is "x" where the prefix has its second slash, so it is no
    // ftp address.
    for (const char* address : {"http://127.0.0.1/x", "file:///etc/passwd", "ftp:/x", ""}) {
        EXPECT_FALSE(plat::FtpGet(address, body, error, 100)) << address;
        EXPECT_EQ(error, "not an ftp address");
        EXPECT_TRUE(body.empty());
    }
    EXPECT_TRUE(plat::IsFtpAddress("FTP://example.org/live.pgn"));
}

} // namespace
