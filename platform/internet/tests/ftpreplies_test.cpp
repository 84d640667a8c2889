// What the FTP uploads and downloads tell their caller when the server's replies are damaged or
// refuse: a reply cut inside its line, a multi-line reply never closed, a refusal at each step,
// passive addresses that do not parse or point elsewhere, a connection closed after the
// greeting, a file shorter or longer than announced. Each ends as a failure with its reason, at
// once, and no reason or trace line carries the password.
#include "platform/internet/ftpconnection.h"
#include "platform/internet/ftpdownloadsession.h"

#include "internetpeer.h"
#include "scriptedftpserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <utility>

namespace {
// Apart from the other FTP tests' names, which share the test program's unity sources.
namespace replies {

using ardenix_testing::operator<<;
using internettest::FtpScript;
using internettest::ReadAll;
using internettest::ScriptedFtpServer;
using plat::FtpSecurity;
using plat::RZFtpConnection;

constexpr const char* kUser = "publisher";
constexpr const char* kPassword = "s3cret-Pa55";
constexpr const char* kPage = "<html>live</html>\n";

// The scripted server and the connection under test are given the same file, so the client trusts
// exactly the certificate that the server shows.
std::string CertificateFile() {
    return ardenix_testing::SourcePath("platform/internet/tests/testserver.pem");
}

// The step of an upload that failed.
enum class Step { Connect, Folder, Upload, None };

// Lets EXPECT_STREQ print a step by its name when a case fails; the enum alone would appear as a
// number or as bytes.
const char* StepName(Step step) {
    switch (step) {
    case Step::Connect:
        return "Connect";
    case Step::Folder:
        return "Folder";
    case Step::Upload:
        return "Upload";
    case Step::None:
        return "None";
    }
    return "";
}

// With failed at None and an empty reason all steps passed. The trace holds every line the
// connection reported, each closed by one line feed.
struct UploadOutcome {
    Step failed = Step::None;
    std::string reason;
    std::string trace;
};

// A transfer's time limit: generous, and short for the step whose reply the server holds.
constexpr long kLimitMs = 30000;
// Only the step expected to hang gets one second. The steps before it keep thirty, so a slow
// machine does not fail them early, and the test still ends soon.
constexpr long kHeldLimitMs = 1000;

// Logs in, enters "live" and uploads the page as "index.htm", as the publishing does, up to
// the first step that fails; the held step runs with the short time limit.
UploadOutcome Publish(const ScriptedFtpServer& server, FtpSecurity security,
                      const std::filesystem::path& local, Step held = Step::None) {
    // The first argument switches the status callback on; without it the trace would stay empty
    // and the password checks on it would prove nothing.
    RZFtpConnection connection(true, security);
    connection.SetCertificateFile(CertificateFile());
    UploadOutcome outcome;
    connection.SetTrace([&](const std::string& line) { outcome.trace += line + "\n"; });
    // The calls differ in their arguments, so each is wrapped as a function without any and paired
    // with its step. The array order is the order of the log-on, the folder and the upload, and
    // each step needs the one before it.
    const std::pair<Step, std::function<bool()>> steps[] = {
        {Step::Connect, [&] { return connection.Connect(server.HostAndPort(), kUser, kPassword); }},
        {Step::Folder, [&] { return connection.SetDirectory("live"); }},
        {Step::Upload, [&] { return connection.Upload(local.string(), "index.htm"); }}};
    for (const auto& [step, run] : steps) {
        // Set anew before each step, so the short limit covers the held step alone. With held at
        // None no step matches it and all use the long limit.
        connection.SetTimeout(step == held ? kHeldLimitMs : kLimitMs);
        if (!run()) {
            outcome.failed = step;
            // Stopping here keeps a later step from replacing the reason of the one that failed.
            break;
        }
    }
    // Read after the loop, so it belongs to the last step that ran; after a full success the tests
    // expect it to be empty.
    outcome.reason = connection.GetLastError();
    return outcome;
}

// Gives each test a folder of its own with the page to upload in it, and removes the folder
// afterwards.
class FtpRepliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from sharing a folder. Tests
        // inside one process reuse the name one after another, which works because TearDown
        // empties it.
        folder = std::filesystem::temp_directory_path() /
                 ("ardenix-ftpreplies-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        local = folder / "index.htm";
        // Binary mode keeps the line feed as one byte on every platform, so the stored bytes can
        // be compared with kPage directly.
        std::ofstream(local, std::ios::binary) << kPage;
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::filesystem::path local;
};

// One server script with the step it must break and the exact reason. The reasons are libcurl's
// own error texts, compared whole, so a libcurl that words one differently fails the row although
// the behaviour is the same.
struct DamagedUpload {
    const char* name;
    FtpSecurity security;
    FtpScript script;
    Step failed;
    const char* reason;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class DamagedUploadTest : public FtpRepliesTest,
                          public ::testing::WithParamInterface<DamagedUpload> {};

TEST_P(DamagedUploadTest, FailsAtItsStepWithItsReason) {
    ScriptedFtpServer server(GetParam().script, CertificateFile());
    ASSERT_GT(server.Port(), 0);
    const UploadOutcome outcome = Publish(server, GetParam().security, local);
    // What the server received is joined into one line and shown only when a check fails, to tell
    // how far the client came.
    std::string commands;
    for (const std::string& line : server.Commands())
        commands += line + " | ";
    // Checked together with the reason, because several steps share a text: "Failure when
    // receiving data from the peer" occurs at Connect, Folder and Upload.
    EXPECT_STREQ(StepName(outcome.failed), StepName(GetParam().failed)) << commands;
    EXPECT_EQ(outcome.reason, GetParam().reason) << commands;
    // Holds for every row, and matters most where the server repeats the password in its refusal.
    EXPECT_EQ(outcome.reason.find(kPassword), std::string::npos);
    EXPECT_EQ(outcome.trace.find(kPassword), std::string::npos);
}

// Replaces the server's answer to the commands named as keys; the other commands keep their usual
// answers. A command given as hangUpAfter makes the server close the connection after that reply,
// and an empty one keeps it open.
FtpScript Replying(std::map<std::string, std::string> replies, std::string hangUpAfter = {}) {
    FtpScript script;
    script.replies = std::move(replies);
    script.hangUpAfter = std::move(hangUpAfter);
    return script;
}

// Closes right after the greeting unless told otherwise. Pass an empty hangUpAfter to keep the
// connection open, as the rows about a refusal or a held reply do.
FtpScript Greeting(std::string greeting, std::string hangUpAfter = "220") {
    FtpScript script;
    script.greeting = std::move(greeting);
    script.hangUpAfter = std::move(hangUpAfter);
    return script;
}

// Changes the reply that follows the file's bytes, so the transfer itself runs and only its
// confirmation is damaged. For a hang-up, name the transfer command: STOR for an upload, RETR for
// a download.
FtpScript AfterTheData(std::string transferReply, std::string hangUpAfter = {}) {
    FtpScript script;
    script.transferReply = std::move(transferReply);
    script.hangUpAfter = std::move(hangUpAfter);
    return script;
}

constexpr FtpSecurity kPlain = FtpSecurity::Plain;
constexpr FtpSecurity kTls = FtpSecurity::Tls;

// Plain rows refuse EPRT and PORT, Tls rows EPSV and PASV, because plain connections use active
// mode and encrypted ones passive mode. Both commands of a pair must be refused, since the older
// one is tried after the newer. A 530 to USER or PASS gives "Login denied", a 421 "Timeout was
// reached". The passive ports are chosen at their edges: 65536 is one past the largest port, 256
// does not fit in a byte, 0,1 means port 0 * 256 + 1 = 1, and the unreadable address has five
// numbers in place of six.
INSTANTIATE_TEST_SUITE_P(
    Replies, DamagedUploadTest,
    ::testing::Values(
        DamagedUpload{"ClosedAfterTheGreeting", kPlain, Greeting("220 Ready\r\n"), Step::Connect,
                      "Failure when receiving data from the peer"},
        DamagedUpload{"GreetingCutInsideItsLine", kPlain, Greeting("220 Rea"), Step::Connect,
                      "Failure when receiving data from the peer"},
        DamagedUpload{"GreetingNeverClosed", kPlain, Greeting("220-Welcome\r\n220-to\r\n"),
                      Step::Connect, "Failure when receiving data from the peer"},
        DamagedUpload{"GreetingRefuses", kPlain, Greeting("421 Too many users\r\n", ""),
                      Step::Connect, "Timeout was reached"},
        // A server that repeats the password: the trace shows it masked.
        DamagedUpload{"PasswordEchoedInTheRefusal", kPlain,
                      Replying({{"PASS", std::string("530 Wrong password ") + kPassword + "\r\n"}}),
                      Step::Connect, "Login denied"},
        DamagedUpload{"UserRefused", kPlain, Replying({{"USER", "530 Not you\r\n"}}), Step::Connect,
                      "Login denied"},
        DamagedUpload{"PasswordRefused", kPlain, Replying({{"PASS", "530 Login incorrect\r\n"}}),
                      Step::Connect, "Login denied"},
        DamagedUpload{"PasswordBusy", kPlain, Replying({{"PASS", "421 Try later\r\n"}}),
                      Step::Connect, "Timeout was reached"},
        DamagedUpload{"PasswordReplyCut", kPlain, Replying({{"PASS", "230 Logg"}}, "PASS"),
                      Step::Connect, "Failure when receiving data from the peer"},
        DamagedUpload{"PasswordReplyNeverClosed", kPlain,
                      Replying({{"PASS", "230-Welcome\r\n230-to\r\n"}}, "PASS"), Step::Connect,
                      "Failure when receiving data from the peer"},
        DamagedUpload{"FolderRefused", kPlain, Replying({{"CWD", "550 No such folder\r\n"}}),
                      Step::Folder, "Access denied to remote resource"},
        DamagedUpload{"FolderBusy", kPlain, Replying({{"CWD", "450 Busy\r\n"}}), Step::Folder,
                      "Access denied to remote resource"},
        DamagedUpload{"FolderReplyCut", kPlain, Replying({{"CWD", "250 O"}}, "CWD"), Step::Folder,
                      "Failure when receiving data from the peer"},
        DamagedUpload{"ActiveModeRefused", kPlain,
                      Replying({{"EPRT", "500 No\r\n"}, {"PORT", "500 No\r\n"}}), Step::Upload,
                      "FTP: command PORT failed"},
        DamagedUpload{"BinaryTypeRefused", kPlain, Replying({{"TYPE", "504 No\r\n"}}), Step::Upload,
                      "FTP: couldn't set file type"},
        DamagedUpload{"StoreRefused", kPlain, Replying({{"STOR", "553 Not allowed\r\n"}}),
                      Step::Upload, "Upload failed (at start/before it took off)"},
        DamagedUpload{"StoreBusy", kPlain, Replying({{"STOR", "452 Disk full\r\n"}}), Step::Upload,
                      "Upload failed (at start/before it took off)"},
        DamagedUpload{"ClosedBeforeTheStoreReply", kPlain, Replying({{"STOR", ""}}, "STOR"),
                      Step::Upload, "Failure when receiving data from the peer"},
        DamagedUpload{"TransferRefusedAfterTheData", kPlain,
                      AfterTheData("552 Exceeded storage allocation\r\n"), Step::Upload,
                      "Disk full or allocation exceeded"},
        DamagedUpload{"TransferBusyAfterTheData", kPlain, AfterTheData("451 Local error\r\n"),
                      Step::Upload, "Transferred a partial file"},
        DamagedUpload{"TransferReplyCut", kPlain, AfterTheData("226 Trans", "STOR"), Step::Upload,
                      "Failure when receiving data from the peer"},
        DamagedUpload{"TransferReplyNeverClosed", kPlain,
                      AfterTheData("226-Done\r\n226-and\r\n", "STOR"), Step::Upload,
                      "Failure when receiving data from the peer"},
        DamagedUpload{"ClosedAfterTheData", kPlain, AfterTheData("", "STOR"), Step::Upload,
                      "Failure when receiving data from the peer"},
        DamagedUpload{"TlsRefused", kTls, Replying({{"AUTH", "502 No TLS\r\n"}}), Step::Connect,
                      "Requested SSL level failed"},
        DamagedUpload{"PassiveModeRefused", kTls,
                      Replying({{"EPSV", "500 No\r\n"}, {"PASV", "500 No\r\n"}}), Step::Upload,
                      "FTP: unknown PASV reply"},
        DamagedUpload{"ExtendedPassivePortUnreadable", kTls,
                      Replying({{"EPSV", "229 Entering Extended Passive Mode (|||x|)\r\n"}}),
                      Step::Upload, "FTP: unknown PASV reply"},
        DamagedUpload{"ExtendedPassivePortTooLarge", kTls,
                      Replying({{"EPSV", "229 Entering Extended Passive Mode (|||65536|)\r\n"}}),
                      Step::Upload, "FTP: unknown PASV reply"},
        DamagedUpload{"PassiveAddressUnreadable", kTls,
                      Replying({{"EPSV", "500 No\r\n"},
                                {"PASV", "227 Entering Passive Mode (127,0,0,1,{p1})\r\n"}}),
                      Step::Upload, "FTP: unknown 227 response format"},
        DamagedUpload{"PassivePortTooLarge", kTls,
                      Replying({{"EPSV", "500 No\r\n"},
                                {"PASV", "227 Entering Passive Mode (127,0,0,1,256,{p2})\r\n"}}),
                      Step::Upload, "FTP: unknown 227 response format"},
        DamagedUpload{"PassivePortNobodyListensAt", kTls,
                      Replying({{"EPSV", "500 No\r\n"},
                                {"PASV", "227 Entering Passive Mode (127,0,0,1,0,1)\r\n"}}),
                      Step::Upload, "Couldn't connect to server"},
        DamagedUpload{"PassiveReplyCut", kTls, Replying({{"EPSV", "229 Entering (|||"}}, "EPSV"),
                      Step::Upload, "Failure when receiving data from the peer"}),
    [](const auto& info) { return std::string(info.param.name); });

// Replies a server may send that are not damaged: each upload arrives whole.
struct SoundUpload {
    // Unlike DamagedUpload, a row carries no step or reason, since each must succeed with an empty
    // one.
    const char* name;
    FtpSecurity security;
    FtpScript script;
};

class SoundUploadTest : public FtpRepliesTest, public ::testing::WithParamInterface<SoundUpload> {};

TEST_P(SoundUploadTest, ArrivesWhole) {
    ScriptedFtpServer server(GetParam().script, CertificateFile());
    ASSERT_GT(server.Port(), 0);
    const UploadOutcome outcome = Publish(server, GetParam().security, local);
    // The reason is printed with the step, as the name of the step alone would not explain a
    // failure.
    EXPECT_STREQ(StepName(outcome.failed), "None") << outcome.reason;
    EXPECT_EQ(outcome.reason, "");
    // Compares the bytes the server kept, so an upload that reports success but arrives short or
    // changed fails here.
    EXPECT_EQ(server.Stored(), kPage);
    // Whole lines, without their line ends.
    EXPECT_NE(outcome.trace.find("\n> PASS ****\n"), std::string::npos) << outcome.trace;
    // The line feeds on both sides of the text make this a whole-line match: a CR left at the end,
    // or two lines run together, would not be found. Sent lines start with ">", received ones with
    // "<".
    EXPECT_NE(outcome.trace.find("\n> STOR index.htm\n"), std::string::npos) << outcome.trace;
    EXPECT_NE(outcome.trace.find("\n< 226 Transfer complete\n"), std::string::npos)
        << outcome.trace;
    EXPECT_EQ(outcome.trace.find(kPassword), std::string::npos);
}

// In the passive row the address 10,9,8,7 is foreign while {p1},{p2} give the port the server
// really listens at, so the upload arrives only if the address is ignored and the port used. In
// the last row " 250 is a text line" starts with a blank and so does not end the reply; only "250
// OK", with the code at the start of the line and a blank after it, does.
INSTANTIATE_TEST_SUITE_P(
    Replies, SoundUploadTest,
    ::testing::Values(
        SoundUpload{"Plain", kPlain, FtpScript{}}, SoundUpload{"Tls", kTls, FtpScript{}},
        SoundUpload{"ActiveModeOnTheOlderCommand", kPlain, Replying({{"EPRT", "500 No\r\n"}})},
        SoundUpload{"PassiveModeOnTheOlderCommand", kTls, Replying({{"EPSV", "500 No\r\n"}})},
        // The data connection goes to the server's own address, never to the one named.
        SoundUpload{"PassiveAddressElsewhere", kTls,
                    Replying({{"EPSV", "500 No\r\n"},
                              {"PASV", "227 Entering Passive Mode (10,9,8,7,{p1},{p2})\r\n"}})},
        SoundUpload{"ReplyLinesSplitAndContinued", kPlain,
                    Replying({{"PASS", "230-Welcome\r\n230-to the\r\n230 server\r\n"},
                              {"CWD", "250-Folder\r\n 250 is a text line\r\n250 OK\r\n"}})}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply cut or never closed while the server keeps the connection: the client waits no longer
// than the transfer's time limit.
struct HeldReply {
    // The field failed has two uses: it is the step expected to fail and the one that runs with
    // the short limit.
    const char* name;
    FtpScript script;
    Step failed;
};

class HeldReplyTest : public FtpRepliesTest, public ::testing::WithParamInterface<HeldReply> {};

TEST_P(HeldReplyTest, EndsAtTheTimeLimit) {
    ScriptedFtpServer server(GetParam().script, CertificateFile());
    ASSERT_GT(server.Port(), 0);
    // Passing the expected step as held is what keeps this test at about a second; left out, it
    // would wait out the thirty seconds of the long limit.
    const UploadOutcome outcome = Publish(server, kPlain, local, GetParam().failed);
    EXPECT_STREQ(StepName(outcome.failed), StepName(GetParam().failed));
    // The same cut replies end with "Failure when receiving data from the peer" when the server
    // closes the connection; here it stays open, so only the time limit can end the wait.
    EXPECT_EQ(outcome.reason, "Timeout was reached");
}

// The empty second argument of Greeting overrides its default, which would close the connection
// and turn the row into a different case. The last row answers nothing once the data has come, so
// all bytes are sent and only the confirmation is awaited.
INSTANTIATE_TEST_SUITE_P(
    Replies, HeldReplyTest,
    ::testing::Values(HeldReply{"GreetingCut", Greeting("220 Rea", ""), Step::Connect},
                      HeldReply{"PasswordReplyNeverClosed",
                                Replying({{"PASS", "230-Welcome\r\n230-to\r\n"}}), Step::Connect},
                      HeldReply{"NoReplyAfterTheData", AfterTheData(""), Step::Upload}),
    [](const auto& info) { return std::string(info.param.name); });

// A server address or an account that would carry a command or another address is refused
// before any connection, as a failure.
// Stands for the scripted server's address in a case's server.
constexpr std::string_view kServerMark = "{server}";

// The host is a pattern, because the server's port is known only once the test runs; the user and
// the password are used as they stand.
struct RefusedAccount {
    const char* name;
    std::string host;
    std::string user;
    std::string password;
};

class RefusedAccountTest : public FtpRepliesTest,
                           public ::testing::WithParamInterface<RefusedAccount> {};

TEST_P(RefusedAccountTest, NeverReachesTheServer) {
    ScriptedFtpServer server(FtpScript{}, CertificateFile());
    ASSERT_GT(server.Port(), 0);
    std::string host = GetParam().host;
    // A row without the mark, such as the empty server, is used unchanged.
    if (const std::size_t at = host.find(kServerMark); at != std::string::npos)
        host.replace(at, kServerMark.size(), server.HostAndPort());
    RZFtpConnection connection;
    connection.SetTimeout(kLimitMs);
    EXPECT_FALSE(connection.Connect(host, GetParam().user, GetParam().password));
    EXPECT_FALSE(connection.IsConnected());
    // This text comes from the client's own check and not from a server's answer, which is how the
    // test tells a refusal in advance from a failed log-on.
    EXPECT_EQ(connection.GetLastError(), "invalid server or account");
    // A later call must not make up for the refused log-on by connecting on its own.
    EXPECT_FALSE(connection.Upload(local.string(), "index.htm"));
    // Read last, so it covers the upload above as well as the log-on. The server would list even a
    // lone USER.
    EXPECT_EQ(server.Commands(), std::vector<std::string>{});
}

// Each row adds one thing to an otherwise valid account: a folder, an account in front of the
// server, a blank or a line break. The password row uses a bare LF, so a check that looks only for
// CR LF would let it through.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedAccountTest,
    ::testing::Values(
        RefusedAccount{"NoServer", "", kUser, kPassword},
        RefusedAccount{"ServerWithAFolder", "{server}/live", kUser, kPassword},
        RefusedAccount{"ServerWithAnAccount", "me@{server}", kUser, kPassword},
        RefusedAccount{"ServerWithASpace", "{server} x", kUser, kPassword},
        RefusedAccount{"ServerWithALineBreak", "{server}\r\nx", kUser, kPassword},
        RefusedAccount{"UserWithACommand", "{server}", "me\r\nDELE index.htm", kPassword},
        RefusedAccount{"PasswordWithACommand", "{server}", kUser, "pw\nDELE index.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

// Folders made and files deleted: a refusal is a failure.
TEST_F(FtpRepliesTest, RefusedFolderAndDeleteCommandsFail) {
    // CWD is refused along with the other two so that "gif" does not pass for an existing folder,
    // which MakeDirectory would accept as done.
    ScriptedFtpServer server(Replying({{"CWD", "550 No such folder\r\n"},
                                       {"MKD", "550 Not allowed\r\n"},
                                       {"DELE", "450 Busy\r\n"}}),
                             CertificateFile());
    ASSERT_GT(server.Port(), 0);
    RZFtpConnection connection(false, kPlain);
    connection.SetTimeout(kLimitMs);
    // The log-on must succeed although three commands are refused, as the script leaves USER and
    // PASS alone.
    ASSERT_TRUE(connection.Connect(server.HostAndPort(), kUser, kPassword));
    EXPECT_FALSE(connection.MakeDirectory("gif"));
    // The text is the same for a folder and for a file, so the commands looked up below are what
    // tells the two refusals apart.
    EXPECT_EQ(connection.GetLastError(), "Quote command returned error");
    EXPECT_FALSE(connection.Delete("index.htm"));
    EXPECT_EQ(connection.GetLastError(), "Quote command returned error");
    std::vector<std::string> commands = server.Commands();
    // Finding both commands in the server's list proves that the server refused them, rather than
    // a check in the client.
    EXPECT_NE(std::find(commands.begin(), commands.end(), "MKD gif"), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), "DELE index.htm"), commands.end());
}

// The commands a server is sent by the client.
int CountOf(const std::vector<std::string>& commands, const std::string& word) {
    // The blank belongs to the comparison: "USER publisher" counts for USER, a longer word that
    // merely starts with it does not, and neither does a command without an argument. A line
    // shorter than the word compares as different and is not read past its end.
    return static_cast<int>(std::count_if(commands.begin(), commands.end(), [&](const auto& line) {
        return line.compare(0, word.size() + 1, word + " ") == 0;
    }));
}

// Before the log-on nothing is done; after it, a name that is empty, would carry a second
// command or leave the folder, and a local file that cannot be read, are refused without a
// word to the server.
TEST_F(FtpRepliesTest, RefusedNamesNeverReachTheServer) {
    ScriptedFtpServer server(FtpScript{}, CertificateFile());
    ASSERT_GT(server.Port(), 0);
    RZFtpConnection connection;
    connection.SetTimeout(kLimitMs);
    // The server is up and the names are good, so the missing log-on is the only cause for these
    // four to fail.
    EXPECT_FALSE(connection.SetDirectory("live"));
    EXPECT_FALSE(connection.MakeDirectory("gif"));
    EXPECT_FALSE(connection.Upload(local.string(), "index.htm"));
    EXPECT_FALSE(connection.Delete("index.htm"));

    ASSERT_TRUE(connection.Connect(server.HostAndPort(), kUser, kPassword));
    // Both CR LF and a bare LF are tried, since either could end a command line.
    for (const char* name : {"live\r\nDELE index.htm", "live\nDELE index.htm"})
        EXPECT_FALSE(connection.SetDirectory(name)) << name;
    for (const char* name : {"", "gif\r\nDELE index.htm"})
        EXPECT_FALSE(connection.MakeDirectory(name)) << name;
    // A slash is refused for an upload's name, although MakeDirectory takes a path: the file must
    // land in the folder entered before.
    for (const char* name : {"", "gif/index.htm", "index.htm\r\nDELE index.htm"})
        EXPECT_FALSE(connection.Upload(local.string(), name)) << name;
    for (const char* name : {"", "index.htm\r\nDELE old.htm"})
        EXPECT_FALSE(connection.Delete(name)) << name;
    // The fixture makes only "index.htm", so this path does not exist.
    const std::string missing = (folder / "missing.htm").string();
    EXPECT_FALSE(connection.Upload(missing, "index.htm"));
    // The reason names the local path, which tells a file problem from a refusal by the server.
    EXPECT_EQ(connection.GetLastError(), "cannot read " + missing);

    const std::vector<std::string>& commands = server.Commands();
    // Exactly one shows that the log-on reached the server and that none of the refused calls
    // opened a second connection.
    EXPECT_EQ(CountOf(commands, "USER"), 1); // the log-on's connection only
    // Zero for each command proves that the names were turned down before anything was sent; a
    // refusal by the server would look the same to the caller.
    for (const char* word : {"CWD", "MKD", "STOR", "DELE"})
        EXPECT_EQ(CountOf(commands, word), 0) << word;
}

// The trace is written only by a connection made with its status callback.
TEST_F(FtpRepliesTest, TheTraceIsWrittenOnlyWithTheStatusCallback) {
    ScriptedFtpServer server(FtpScript{}, CertificateFile());
    ASSERT_GT(server.Port(), 0);
    // The argument switches the status callback off, so the trace function set next must not be
    // called at all.
    RZFtpConnection silent(false);
    std::string trace;
    silent.SetTrace([&](const std::string& line) { trace += line + "\n"; });
    EXPECT_TRUE(silent.Connect(server.HostAndPort(), kUser, kPassword));
    EXPECT_EQ(trace, "");
    // The opposite case: the callback is on but no trace function was set, and the log-on must
    // work with nothing to call.
    RZFtpConnection untraced(true);
    EXPECT_TRUE(untraced.Connect(server.HostAndPort(), kUser, kPassword));
    // One USER for each of the two connections, so both really talked to the server.
    EXPECT_EQ(CountOf(server.Commands(), "USER"), 2);
}

// Downloads of a live game file: the local copy is replaced only by a whole file.
constexpr const char* kOldGame = "[Event \"Old\"]\n";
// 26 bytes long: 15 for the first line and 11 for the second, line feeds included. The rows that
// announce 27 bytes depend on this length, so a change here must change them too.
constexpr const char* kNewGame = "[Event \"Live\"]\n1. e4 e5 *\n";

// The answer also decides which content the local file must have afterwards: the served one for
// kDone, the old one for anything else.
struct DamagedDownload {
    const char* name;
    FtpSecurity security;
    FtpScript script;
    std::uint64_t maxBytes; // 0: no limit
    int answer;
};

class DamagedDownloadTest : public FtpRepliesTest,
                            public ::testing::WithParamInterface<DamagedDownload> {};

TEST_P(DamagedDownloadTest, ReplacesTheLocalFileOnlyWhenWhole) {
    FtpScript script = GetParam().script;
    // Rows that care only about replies leave the content empty and get the usual game. The script
    // is copied first because the parameter is const.
    if (script.served.empty())
        script.served = kNewGame;
    ScriptedFtpServer server(script, CertificateFile());
    ASSERT_GT(server.Port(), 0);
    const std::filesystem::path copy = folder / "live.pgn";
    // An old copy is laid down beforehand, so a success has to replace it and a failure has to
    // leave it; without it, a failure that wrote nothing would look the same as one that deleted
    // the file.
    std::ofstream(copy, std::ios::binary) << kOldGame;
    plat::FtpDownloadSession session("ftp://" + server.HostAndPort() + "/games/live.pgn", kUser,
                                     kPassword);
    session.SetSecurity(GetParam().security);
    session.SetMaxBytes(GetParam().maxBytes);
    // The certificate and the time limit belong to the transfer settings inside the download
    // session, while the security mode and the size limit are set on the session itself.
    session.GetSession().SetCertificateFile(CertificateFile());
    session.GetSession().SetTimeout(kLimitMs);
    EXPECT_EQ(session.Download(copy.string()), GetParam().answer);
    // Compares with the content of the script copy, which includes the default filled in above.
    EXPECT_EQ(ReadAll(copy),
              GetParam().answer == plat::FtpDownloadSession::kDone ? script.served : kOldGame);
    // The temporary file must be gone after a success and after a failure.
    EXPECT_FALSE(std::filesystem::exists(copy.string() + ".part"));
}

// With announcedSize at -1 the server announces the real size; another value makes the
// announcement differ from the bytes sent. A RETR reply given in replies is sent as it is written,
// which lets a row leave the count out or garble it.
FtpScript Serving(std::string served, long long announcedSize = -1,
                  std::map<std::string, std::string> replies = {}) {
    FtpScript script;
    script.served = std::move(served);
    script.announcedSize = announcedSize;
    script.replies = std::move(replies);
    return script;
}

// An address or account that would carry a command, or an address that is not ftp://, is
// refused without a word to the server.
TEST_F(FtpRepliesTest, ARefusedDownloadNeverReachesTheServer) {
    ScriptedFtpServer server(Serving(kNewGame), CertificateFile());
    ASSERT_GT(server.Port(), 0);
    const std::filesystem::path copy = folder / "live.pgn";
    std::ofstream(copy, std::ios::binary) << kOldGame;
    // The good address; each refused row changes one part of it or of the account, so that part
    // alone causes the refusal.
    const std::string address = "ftp://" + server.HostAndPort() + "/games/live.pgn";
    const struct {
        std::string url, user, password;
    } refused[] = {{"http://" + server.HostAndPort() + "/games/live.pgn", kUser, kPassword},
                   {address + "\r\nDELE live.pgn", kUser, kPassword},
                   {address, std::string(kUser) + "\r\nDELE live.pgn", kPassword},
                   {address, kUser, std::string(kPassword) + "\nDELE live.pgn"}};
    // One local copy and one server serve all rows, and the checks after the loop cover them
    // together.
    for (const auto& [url, user, password] : refused) {
        plat::FtpDownloadSession session(url, user, password);
        session.GetSession().SetTimeout(kLimitMs);
        // The address is printed with a failure, though the rows that differ only in the account
        // show the same one.
        EXPECT_EQ(session.Download(copy.string()), plat::FtpDownloadSession::kFailed) << url;
    }
    EXPECT_EQ(ReadAll(copy), kOldGame);
    // An empty list means that not even a log-on was tried.
    EXPECT_EQ(server.Commands(), std::vector<std::string>{});
}

constexpr int kDone = plat::FtpDownloadSession::kDone;
constexpr int kFailed = plat::FtpDownloadSession::kFailed;
constexpr int kTooLarge = plat::FtpDownloadSession::kTooLarge;
// A file without its size: RETR's reply without a byte count.
const std::map<std::string, std::string> kNoSize = {{"RETR", "150 Opening\r\n"}};

// The count in RETR's reply must match what arrives: 27 announced for the 26 bytes of kNewGame
// fails, and so does one byte fewer. A count in CWD's reply is ignored, and 18446744073709551616,
// which is 2 to the power 64 and one past the largest 64-bit number, counts as no count. The limit
// is inclusive: 100 bytes pass and 101 are too large. An announced 101 is refused although only
// 100 bytes would come, and an announced 99 does not help 101 bytes through, so both the
// announcement and the bytes are checked.
INSTANTIATE_TEST_SUITE_P(
    Replies, DamagedDownloadTest,
    ::testing::Values(
        DamagedDownload{"Plain", kPlain, FtpScript{}, 0, kDone},
        DamagedDownload{"Tls", kTls, FtpScript{}, 0, kDone},
        DamagedDownload{"WithoutItsSize", kPlain, Serving(kNewGame, -1, kNoSize), 0, kDone},
        DamagedDownload{"ClosedAfterTheGreeting", kPlain, Greeting("220 Ready\r\n"), 0, kFailed},
        DamagedDownload{"GreetingNeverClosed", kPlain, Greeting("220-Welcome\r\n"), 0, kFailed},
        DamagedDownload{"PasswordRefused", kPlain, Replying({{"PASS", "530 No\r\n"}}), 0, kFailed},
        DamagedDownload{"FolderRefused", kPlain, Replying({{"CWD", "550 No such folder\r\n"}}), 0,
                        kFailed},
        DamagedDownload{"FolderReplyCut", kPlain, Replying({{"CWD", "250 O"}}, "CWD"), 0, kFailed},
        DamagedDownload{"ActiveModeRefused", kPlain,
                        Replying({{"EPRT", "500 No\r\n"}, {"PORT", "500 No\r\n"}}), 0, kFailed},
        DamagedDownload{"FileRefused", kPlain, Replying({{"RETR", "550 No such file\r\n"}}), 0,
                        kFailed},
        DamagedDownload{"FileBusy", kPlain, Replying({{"RETR", "450 Busy\r\n"}}), 0, kFailed},
        DamagedDownload{"ClosedBeforeTheFileReply", kPlain, Replying({{"RETR", ""}}, "RETR"), 0,
                        kFailed},
        DamagedDownload{"ShorterThanAnnounced", kPlain,
                        Serving(kNewGame, std::string(kNewGame).size() + 1), 0, kFailed},
        DamagedDownload{"LongerThanAnnounced", kPlain,
                        Serving(kNewGame, std::string(kNewGame).size() - 1), 0, kFailed},
        DamagedDownload{"ShorterThanAnnouncedOnAnOpenConnection", kPlain,
                        Serving(kNewGame, -1, {{"RETR", "125 Transfer starting (27 bytes)\r\n"}}),
                        0, kFailed},
        // Only the reply that opens the transfer announces its size.
        DamagedDownload{
            "CountInAnotherReply", kPlain,
            Serving(kNewGame, -1,
                    {{"CWD", "250 Folder (27 bytes)\r\n"}, {"RETR", "150 Opening\r\n"}}),
            0, kDone},
        // A count that cannot be read announces nothing: the file is taken as it comes.
        DamagedDownload{"CountUnreadable", kPlain,
                        Serving(kNewGame, -1, {{"RETR", "150 Opening (many bytes)\r\n"}}), 0,
                        kDone},
        DamagedDownload{
            "CountPastTheLargestNumber", kPlain,
            Serving(kNewGame, -1, {{"RETR", "150 Opening (18446744073709551616 bytes)\r\n"}}), 0,
            kDone},
        DamagedDownload{"TransferRefusedAfterTheData", kPlain, AfterTheData("451 Local error\r\n"),
                        0, kFailed},
        DamagedDownload{"TransferReplyCut", kPlain, AfterTheData("226 Tra", "RETR"), 0, kFailed},
        DamagedDownload{"ClosedAfterTheData", kPlain, AfterTheData("", "RETR"), 0, kFailed},
        DamagedDownload{"PassiveModeRefused", kTls,
                        Replying({{"EPSV", "500 No\r\n"}, {"PASV", "500 No\r\n"}}), 0, kFailed},
        DamagedDownload{"PassiveAddressUnreadable", kTls,
                        Replying({{"EPSV", "500 No\r\n"},
                                  {"PASV", "227 Entering Passive Mode (127,0,0,1,{p1})\r\n"}}),
                        0, kFailed},
        DamagedDownload{"PassiveAddressElsewhere", kTls,
                        Replying({{"EPSV", "500 No\r\n"},
                                  {"PASV", "227 Entering Passive Mode (10,9,8,7,{p1},{p2})\r\n"}}),
                        0, kDone},
        // The size limit, from the announced size and from the bytes that came.
        DamagedDownload{"AnnouncedAtTheLimit", kPlain, Serving(std::string(100, 'g')), 100, kDone},
        DamagedDownload{"AnnouncedPastTheLimit", kPlain, Serving(std::string(101, 'g')), 100,
                        kTooLarge},
        DamagedDownload{"AnnouncedPastTheLimitSentAtIt", kPlain,
                        Serving(std::string(100, 'g'), 101), 100, kTooLarge},
        DamagedDownload{"AnnouncedSmallButPastTheLimit", kPlain, Serving(std::string(101, 'g'), 99),
                        100, kTooLarge},
        DamagedDownload{"UnannouncedAtTheLimit", kPlain,
                        Serving(std::string(100, 'g'), -1, kNoSize), 100, kDone},
        DamagedDownload{"UnannouncedPastTheLimit", kPlain,
                        Serving(std::string(101, 'g'), -1, kNoSize), 100, kTooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace replies
} // namespace
