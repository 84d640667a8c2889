// FTP and FTPS uploads, folders, deletes and downloads against pyftpdlib on the loopback
// address; the password never shows in the command trace.
#include "platform/internet/ftpconnection.h"
#include "platform/internet/ftpdownloadsession.h"

#include "internetpeer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using internettest::InternetPeer;
using internettest::ReadAll;
using plat::FtpSecurity;
using plat::RZFtpConnection;

constexpr const char* kUser = "publisher";
constexpr const char* kPassword = "s3cret-Pa55";

// One file plays both parts: the peer presents it as its certificate, and the connection trusts it
// as the authority in place of the system's.
std::string CertificateFile() {
    return ardenix_testing::SourcePath("platform/internet/tests/testserver.pem");
}

struct SecurityCase {
    const char* name;
    FtpSecurity security;
};

// Each TEST_P of this class runs once per security mode, so the plain and the encrypted connection
// must behave alike.
class FtpUploadTest : public ::testing::TestWithParam<SecurityCase> {
protected:
    InternetPeer StartPeer() const {
        // Only the Tls case passes the certificate as a third argument to the peer.
        if (GetParam().security == FtpSecurity::Tls)
            return InternetPeer("ftp", {kUser, kPassword, CertificateFile()});
        return InternetPeer("ftp", {kUser, kPassword});
    }
};

TEST_P(FtpUploadTest, UploadsIntoAFolderAndDeletes) {
    InternetPeer peer = StartPeer();
    // Ends the test at once when the peer did not start, since nothing after this could work.
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "live");
    const std::filesystem::path local = peer.Root() / "page.htm";
    // The size is deliberately no multiple of 1024, so the last block is a short one of 2500 -
    // 2048 = 452 bytes.
    const std::string body(2500, 'p');
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the upload reads it.
    std::ofstream(local, std::ios::binary) << body;

    RZFtpConnection connection(true, GetParam().security);
    connection.SetCertificateFile(CertificateFile());
    std::string trace;
    connection.SetTrace([&](const std::string& line) { trace += line + "\n"; });
    ASSERT_TRUE(connection.Connect(peer.HostAndPort(), kUser, kPassword))
        << connection.GetLastError();
    // A refused folder must leave the connection usable and its folder unchanged; otherwise
    // entering "live" next would fail.
    EXPECT_FALSE(connection.SetDirectory("nowhere"));
    ASSERT_TRUE(connection.SetDirectory("live")) << connection.GetLastError();
    std::vector<std::uint64_t> blocks;
    ASSERT_TRUE(connection.Upload(local.string(), "index.htm", [&](std::uint64_t sent) {
        blocks.push_back(sent);
    })) << connection.GetLastError();
    EXPECT_EQ(ReadAll(peer.Served() / "live" / "index.htm"), body);
    // The callback receives the running total, not the size of each block.
    EXPECT_EQ(blocks, (std::vector<std::uint64_t>{1024, 2048, 2500}));
    // Sent as it is, this name would delete the file just uploaded. The Delete that follows needs
    // the file to be there still, so it shows that no second command went out.
    EXPECT_FALSE(connection.Upload(local.string(), "a\r\nDELE index.htm"));
    EXPECT_TRUE(connection.Delete("index.htm"));
    EXPECT_FALSE(std::filesystem::exists(peer.Served() / "live" / "index.htm"));

    // Finding the masked line first proves that the trace was written, which gives the search for
    // the password below its meaning.
    EXPECT_NE(trace.find("PASS ****"), std::string::npos);
    EXPECT_EQ(trace.find(kPassword), std::string::npos);
    EXPECT_EQ(ReadAll(peer.Root() / "ftp.log").find(kPassword), std::string::npos);
}

TEST_P(FtpUploadTest, MakesAMissingFolderOnlyUnderAnExistingOne) {
    InternetPeer peer = StartPeer();
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "live" / "kept");
    // The file inside lets the test notice if the existing folder is removed and made anew.
    std::ofstream(peer.Served() / "live" / "kept" / "old.htm") << "old";

    RZFtpConnection connection(false, GetParam().security);
    connection.SetCertificateFile(CertificateFile());
    ASSERT_TRUE(connection.Connect(peer.HostAndPort(), kUser, kPassword))
        << connection.GetLastError();
    EXPECT_TRUE(connection.MakeDirectory("live/gif")) << connection.GetLastError();
    EXPECT_TRUE(std::filesystem::is_directory(peer.Served() / "live" / "gif"));
    // An existing folder is kept as it is.
    EXPECT_TRUE(connection.MakeDirectory("live/kept")) << connection.GetLastError();
    EXPECT_EQ(ReadAll(peer.Served() / "live" / "kept" / "old.htm"), "old");
    // A folder whose parent is missing is not made, nor is a name that carries a command.
    EXPECT_FALSE(connection.MakeDirectory("nowhere/gif"));
    // The missing parent must not be made as a side effect either.
    EXPECT_FALSE(std::filesystem::exists(peer.Served() / "nowhere"));
    EXPECT_FALSE(connection.MakeDirectory("x\r\nDELE old.htm"));
    EXPECT_FALSE(connection.MakeDirectory(""));
}

TEST_P(FtpUploadTest, LogsInAndFindsFoldersWithoutShowingThePassword) {
    InternetPeer peer = StartPeer();
    ASSERT_GT(peer.Port(), 0);
    std::filesystem::create_directories(peer.Served() / "live");
    RZFtpConnection connection(true, GetParam().security);
    connection.SetCertificateFile(CertificateFile());
    std::string trace;
    connection.SetTrace([&](const std::string& line) { trace += line + "\n"; });
    ASSERT_TRUE(connection.Connect(peer.HostAndPort(), kUser, kPassword))
        << connection.GetLastError();
    EXPECT_FALSE(connection.SetDirectory("nowhere"));
    EXPECT_TRUE(connection.SetDirectory("live")) << connection.GetLastError();
    // Made on the peer's disk under "live" but deleted by its bare name, so the Delete works only
    // if SetDirectory took effect.
    std::ofstream(peer.Served() / "live" / "old.htm") << "x";
    EXPECT_TRUE(connection.Delete("old.htm"));
    EXPECT_FALSE(std::filesystem::exists(peer.Served() / "live" / "old.htm"));
    EXPECT_EQ(trace.find(kPassword), std::string::npos);
    EXPECT_EQ(ReadAll(peer.Root() / "ftp.log").find(kPassword), std::string::npos);
}

TEST_P(FtpUploadTest, AWrongPasswordIsRefusedWithoutShowingIt) {
    InternetPeer peer = StartPeer();
    ASSERT_GT(peer.Port(), 0);
    RZFtpConnection connection(false, GetParam().security);
    connection.SetCertificateFile(CertificateFile());
    EXPECT_FALSE(connection.Connect(peer.HostAndPort(), kUser, "wrong-one"));
    EXPECT_FALSE(connection.GetLastError().empty());
    // The reason shown to a user must not repeat the password that was tried.
    EXPECT_EQ(connection.GetLastError().find("wrong-one"), std::string::npos);
    // A refused log-on leaves the object unable to upload, even with other valid-looking
    // arguments.
    EXPECT_FALSE(connection.Upload("/etc/hostname", "x"));
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpUploadTest,
                         ::testing::Values(SecurityCase{"Plain", FtpSecurity::Plain},
                                           SecurityCase{"Tls", FtpSecurity::Tls}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FtpDownloadSessionTest, FetchesAFileAndKeepsTheOldOneOnFailure) {
    InternetPeer peer("ftp", {kUser, kPassword});
    ASSERT_GT(peer.Port(), 0);
    std::ofstream(peer.Served() / "live.pgn") << "[Event \"Live\"]\n";
    const std::filesystem::path local = peer.Root() / "copy.pgn";
    plat::FtpDownloadSession session("ftp://" + peer.HostAndPort() + "/live.pgn", kUser, kPassword);
    EXPECT_EQ(session.Download(local.string()), 0);
    EXPECT_EQ(ReadAll(local), "[Event \"Live\"]\n");
    // Downloads onto the same local path as before, so the check after it shows that a failed
    // download keeps the earlier copy.
    plat::FtpDownloadSession missing("ftp://" + peer.HostAndPort() + "/none.pgn", kUser, kPassword);
    EXPECT_EQ(missing.Download(local.string()), 1);
    EXPECT_EQ(ReadAll(local), "[Event \"Live\"]\n");
    plat::FtpDownloadSession other("http://" + peer.HostAndPort() + "/live.pgn", kUser, kPassword);
    EXPECT_EQ(other.Download(local.string()), 1);
}

} // namespace
