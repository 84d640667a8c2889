// HTTP downloads from a Python server on the loopback address: only newer copies unless forced,
// missing documents, bodies of whole blocks and of short blocks, and cancelling.
#include "platform/internet/httpdownloader.h"
#include "platform/internet/httpresponseheaders.h"

#include "internetpeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using internettest::InternetPeer;
using internettest::ReadAll;
using plat::HttpDownloader;

// A file with a known modification time: 2024-03-05 06:07:08 UTC.
void WriteServed(const std::filesystem::path& path, const std::string& body) {
    // The temporary stream closes at the end of this statement, so the body is on disk before the
    // time is set. Writing after `last_write_time` would replace the fixed stamp with the current
    // time.
    std::ofstream(path, std::ios::binary) << body;
    const auto stamp = std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) +
                       std::chrono::hours(6) + std::chrono::minutes(7) + std::chrono::seconds(8);
    // The stamp is counted on the system clock, while file times use `file_clock`, whose epoch may
    // differ, hence the conversion.
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(stamp));
}

// GoogleTest builds a new fixture object for each test, so each one has its own `peer`, which
// lives until that test ends.
class HttpDownloaderTest : public ::testing::Test {
protected:
    std::string Address(const std::string& name) const {
        return "http://" + peer.HostAndPort() + "/" + name;
    }
    std::string Local(const std::string& name) const { return (peer.Root() / name).string(); }

    InternetPeer peer{"http"};
};

TEST_F(HttpDownloaderTest, OnlyANewerCopyIsTakenUnlessForced) {
    // A fatal assertion: without a port the test stops here instead of reporting every later
    // download as a failure.
    ASSERT_GT(peer.Port(), 0);
    WriteServed(peer.Served() / "list.txt", "players\n");
    HttpDownloader downloader;
    // Date and time are packed as decimal digits, yyyymmdd and hhmmss, so 06:07:08 becomes 60708
    // with no leading zero.
    std::uint32_t date = 20240305;
    std::uint32_t time = 60708;
    // An equal stamp counts as not newer, and then no local file is created.
    EXPECT_EQ(downloader.DownloadIfNewer(Local("list.txt"), Address("list.txt"), date, time, false),
              plat::kDownloadNotNewer);
    EXPECT_FALSE(std::filesystem::exists(Local("list.txt")));
    EXPECT_EQ(downloader.DownloadIfNewer(Local("list.txt"), Address("list.txt"), date, time, true),
              plat::kDownloadDone);
    EXPECT_EQ(ReadAll(Local("list.txt")), "players\n");

    date = 20240305;
    time = 60707; // one second older
    EXPECT_EQ(downloader.DownloadIfNewer(Local("b.txt"), Address("list.txt"), date, time, false),
              plat::kDownloadDone);
    // Both values are passed by reference and come back holding the document's own stamp. The time
    // shows it, moving from 60707 to 60708.
    EXPECT_EQ(date, 20240305u);
    EXPECT_EQ(time, 60708u);
}

TEST_F(HttpDownloaderTest, MissingDocumentsAndOtherSchemesFail) {
    ASSERT_GT(peer.Port(), 0);
    HttpDownloader downloader;
    EXPECT_EQ(downloader.Download(Local("x"), Address("missing.txt")), plat::kDownloadHttpStatus);
    EXPECT_FALSE(std::filesystem::exists(Local("x")));
    EXPECT_EQ(downloader.Download(Local("x"), "file:///etc/passwd"), plat::kDownloadFailed);
    // Starts at 0, so the 404 below can only have come from the call.
    long status = 0;
    EXPECT_EQ(plat::DownloadFile(Local("x"), Address("missing.txt"), status, {}),
              plat::kDownloadHttpStatus);
    EXPECT_EQ(status, 404);
}

TEST_F(HttpDownloaderTest, BodiesArriveWholeWhateverTheirBlocks) {
    ASSERT_GT(peer.Port(), 0);
    HttpDownloader downloader;
    // 3072 is three blocks of 1024, while 5000 is four and a remainder of 904. Each round reuses
    // the same names, so 1000 after 3072 also shows that no tail of the longer file survives.
    for (std::size_t size : {0u, 1024u, 3072u, 1000u, 5000u}) {
        const std::string body(size, 'k');
        WriteServed(peer.Served() / "body.bin", body);
        EXPECT_EQ(downloader.Download(Local("body.bin"), Address("body.bin")), plat::kDownloadDone);
        EXPECT_EQ(ReadAll(Local("body.bin")), body) << size;
    }
    // Sent in blocks of 700 bytes with pauses: every block arrives.
    EXPECT_EQ(downloader.Download(Local("slow.bin"), Address("slow/4100")), plat::kDownloadDone);
    EXPECT_EQ(ReadAll(Local("slow.bin")), std::string(4100, 's'));
    long status = 0;
    // 2048 bytes in blocks of 700 make two full blocks and one of 648.
    EXPECT_EQ(plat::DownloadFile(Local("slow2.bin"), Address("slow/2048"), status, {}),
              plat::kDownloadDone);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(ReadAll(Local("slow2.bin")), std::string(2048, 's'));
}

TEST_F(HttpDownloaderTest, ACancelledDownloadLeavesNoFile) {
    ASSERT_GT(peer.Port(), 0);
    HttpDownloader downloader(true);
    std::uint64_t total = 0;
    // Returning false cancels the transfer. That happens once 1400 of the 4100 bytes are reported,
    // so the download stops with part of the body already received.
    downloader.SetProgress([&](std::uint64_t received, std::uint64_t expected) {
        total = expected;
        return received < 1400;
    });
    EXPECT_EQ(downloader.Download(Local("slow.bin"), Address("slow/4100")), plat::kDownloadFailed);
    EXPECT_EQ(total, 4100u);
    EXPECT_FALSE(std::filesystem::exists(Local("slow.bin")));
    EXPECT_FALSE(std::filesystem::exists(Local("slow.bin.part")));
}

// Input text and the values expected from it; a zero date, time or length means the header is
// absent or unreadable.
struct HeaderCase {
    const char* name;
    const char* text;
    int status;
    std::uint32_t date;
    std::uint32_t time;
    std::uint64_t length;
};

// Has no `peer`, since these cases parse fixed text and need no server.
class HttpHeadersTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HttpHeadersTest, StatusDateAndLength) {
    const HeaderCase& c = GetParam();
    const plat::HttpResponseHeaders headers = plat::HttpResponseHeaders::Parse(c.text);
    EXPECT_EQ(headers.GetStatus(), c.status);
    EXPECT_EQ(plat::GetLastModified(headers).date, c.date);
    EXPECT_EQ(plat::GetLastModified(headers).time, c.time);
    EXPECT_EQ(plat::HttpGetContentLength(headers), c.length);
}

// "Full" turns 07:28:00 into 72800 and finds a header name in lower case. In "RedirectForgotten"
// the second status line starts afresh, so the length 5 of the 301 reply is dropped. "BrokenDate"
// and "BadLength" end lines with a bare line feed, and their bad values give 0 while the status
// stays 200. The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpHeadersTest,
    ::testing::Values(
        HeaderCase{"Full",
                   "HTTP/1.1 200 OK\r\nLast-Modified: Wed, 21 Oct 2015 07:28:00 GMT\r\n"
                   "content-length: 1234\r\n\r\n",
                   200, 20151021, 72800, 1234},
        HeaderCase{"NoHeaders", "HTTP/1.0 404 Not Found\r\n", 404, 0, 0, 0},
        HeaderCase{"RedirectForgotten",
                   "HTTP/1.1 301 Moved\r\nContent-Length: 5\r\n\r\nHTTP/1.1 200 OK\r\n", 200, 0, 0,
                   0},
        HeaderCase{"BrokenDate", "HTTP/1.1 200 OK\nLast-Modified: Wed, 99 Foo 2015 7:28 GMT\n", 200,
                   0, 0, 0},
        HeaderCase{"BadLength", "HTTP/1.1 200 OK\nContent-Length: -3\n", 200, 0, 0, 0},
        HeaderCase{"Empty", "", 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
