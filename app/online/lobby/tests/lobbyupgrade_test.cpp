// The server's upgrade offer (message 29): the package, served by Python's http.server on
// 127.0.0.1, is fetched only after the user agreed, and kept for the upgrade program only when
// its SHA-256 is the one the offer names; a changed byte, a missing digest or a "No" runs
// nothing, and an offer during a game session is dropped.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "platform/internet/serverupgrade.h"
#include "platform/system/process.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Stands in for the program around the upgrade: it records errors and posted calls, and its
// folders lie under the test's own root, so nothing outside that root is touched through it.
class UpgradeTestHost : public plat::UpgradeHost {
public:
    explicit UpgradeTestHost(const std::filesystem::path& root) : root(root) {}
    bool BeginOperation(const std::string&) override {
        // The hook is optional; a test sets it to look at the lobby's state while the upgrade is
        // under way.
        if (onBegin)
            onBegin();
        return true;
    }
    void EndOperation() override {}
    void ShowError(const std::string& text) override { errors.push_back(text); }
    // The user's answer to an offer comes from the test bed's scripted boxes, not from here: the
    // matching package is kept although this returns false.
    bool AskYesNo(const std::string&) override { return false; }
    // Calls are stored and never run, so a test can count what was arranged without an upgrade
    // program starting.
    void Post(std::function<void()> call) override { posted.push_back(std::move(call)); }
    void CloseOtherFrames() override {}
    void StartAtExitAndQuit(const std::string&) override {}
    std::string GetProgramFolder() const override { return (root / "program").string(); }
    std::string GetUpdatesFolder() const override { return (root / "updates").string(); }
    std::string GetPackageName() const override { return "Ardenix.upgrade"; }
    bool OnProgress(std::uint64_t, std::uint64_t) override { return true; }

    std::filesystem::path root;
    std::vector<std::string> errors;
    std::vector<std::function<void()>> posted;
    std::function<void()> onBegin;
};

// python3 -m http.server on a free port of 127.0.0.1, serving the folder.
class PackageServer {
public:
    explicit PackageServer(const std::filesystem::path& folder) {
        // Port 0 lets the system pick a free port, so parallel runs don't collide; -u turns off
        // Python's output buffering, without which the line naming the port could stay unseen in
        // the pipe.
        if (!server_.Start("python3", {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                       "--directory", folder.string()}))
            return;
        // "Serving HTTP on 127.0.0.1 port N (...)"
        std::string line;
        if (server_.ReadLine(line, kStartWaitMs)) {
            const std::size_t at = line.find("port ");
            // Skips the five characters of "port "; atoi stops at the blank after the number, so
            // "port 8000 (" gives 8000. Without such a line the port stays 0, which SetUp rejects.
            if (at != std::string::npos)
                port_ = std::atoi(line.c_str() + at + 5);
        }
    }
    ~PackageServer() {
        // http.server runs until it is stopped, so it has to be ended with the fixture.
        if (server_.IsRunning())
            server_.Kill();
    }
    int Port() const { return port_; }

private:
    // The server starts slowly on a loaded machine: the wait ends with its first line.
    static constexpr int kStartWaitMs = 120000;
    plat::ChildProcess server_;
    int port_ = 0;
};

// The digest by the system's tool, so that the test does not trust the code under test.
std::string Sha256Of(const std::filesystem::path& path) {
    const std::string command = "sha256sum '" + path.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char line[128] = {};
    // sha256sum prints 64 hex digits, then the file name; the cut leaves the digits. If the tool
    // gives no output, the zeroed buffer yields an empty string, which SetUp's length check
    // catches.
    if (pipe && fgets(line, sizeof line, pipe))
        line[64] = 0;
    if (pipe)
        pclose(pipe);
    return line;
}

class LobbyUpgrade : public ::testing::Test {
protected:
    void SetUp() override {
        served = bed.folder / "served";
        std::filesystem::create_directories(served);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the digest is taken.
        std::ofstream(served / "pack.bin") << "the upgrade package\n";
        digest = Sha256Of(served / "pack.bin");
        ASSERT_EQ(digest.size(), 64u);
        ASSERT_GT(server.Port(), 0);
        manager.GetConnectionHandler().SetUpgradeHost(&host);
    }
    // The order of the writes is the payload's layout: address, version, an empty string, digest.
    SocketsMessage Offer(const std::string& sha256, std::int32_t version = 5) {
        SocketsMessage offer(29, 1, 0);
        DataBuffer& payload = offer.GetStream();
        payload.WriteString(
            SString(("http://127.0.0.1:" + std::to_string(server.Port()) + "/pack.bin").c_str()));
        payload.WriteInt(version);
        payload.WriteString(SString());
        payload.WriteString(SString(sha256.c_str()));
        return offer;
    }
    bool PackageKept() const { return std::filesystem::exists(plat::GetUpgradePackagePath(host)); }

    LobbyTestBed bed;
    std::filesystem::path served;
    std::string digest;
    // Members are built in this order: the folder of bed must exist as a value first. Python
    // starts before SetUp creates "served", which works because http.server looks the path up at
    // each request.
    PackageServer server{bed.folder / "served"};
    UpgradeTestHost host{bed.folder};
    // Declared after host, so it is destroyed first and its pointer to host never dangles.
    LobbyManager manager{LogonIdentity("tester"), nullptr};
};

TEST_F(LobbyUpgrade, AMatchingPackageIsKeptOnlyAfterTheUserAgreed) {
    // Starts as true so that the check below also fails if the hook is never called.
    bool allowedMeanwhile = true;
    host.onBegin = [&] { allowedMeanwhile = manager.GetConnectionHandler().AreSessionsAllowed(); };
    // The answer must be scripted beforehand, since the question is put and answered inside
    // RunReceiveQueue.
    bed.ui.ScriptAnswers({plat::IDYES});
    manager.RunReceiveQueue(Offer(digest));
    ASSERT_EQ(bed.ui.boxes.size(), 1u) << "the user was asked";
    EXPECT_FALSE(allowedMeanwhile) << "no game opens while the upgrade runs";
    EXPECT_TRUE(PackageKept());
    EXPECT_EQ(host.posted.size(), 1u) << "the upgrade program is arranged";
    EXPECT_EQ(manager.GetConnectionHandler().GetLastOfferedVersion(), 5);
    EXPECT_TRUE(manager.GetConnectionHandler().AreSessionsAllowed());
}

TEST_F(LobbyUpgrade, AChangedByteOfTheDigestRunsNothing) {
    std::string changed = digest;
    // Always yields a different but well-formed digit: '0' becomes '1', anything else such as 'a'
    // becomes '0'. The length stays 64, so only the comparison can refuse the package.
    changed[10] = changed[10] == '0' ? '1' : '0';
    bed.ui.ScriptAnswers({plat::IDYES});
    manager.RunReceiveQueue(Offer(changed));
    EXPECT_FALSE(PackageKept()) << "the unmatched package is deleted";
    EXPECT_TRUE(host.posted.empty());
    // Agreeing is not enough to record the version; it stays 0 when the package is refused.
    EXPECT_EQ(manager.GetConnectionHandler().GetLastOfferedVersion(), 0);
}

TEST_F(LobbyUpgrade, ANoOrAnOfferWithoutDigestFetchesNothing) {
    bed.ui.ScriptAnswers({plat::IDNO});
    manager.RunReceiveQueue(Offer(digest));
    EXPECT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_FALSE(PackageKept());

    // A Yes stands ready, so a refusal here can't be put down to the user's answer.
    bed.ui.ScriptAnswers({plat::IDYES});
    manager.RunReceiveQueue(Offer(""));
    EXPECT_FALSE(PackageKept());
    EXPECT_TRUE(host.posted.empty());
}

TEST_F(LobbyUpgrade, AnOfferDuringASessionOrOfAnOlderVersionIsNotAsked) {
    manager.GetConnectionHandler().SetLastOfferedVersion(5);
    // An equal version counts as already offered: 5 against 5 raises no question.
    manager.RunReceiveQueue(Offer(digest, 5));
    EXPECT_TRUE(bed.ui.boxes.empty());
    manager.GetSessionAssistant()->Open(9, LobbySession::Kind::kPlay);
    // Version 6 is newer than the recorded 5, so only the open session can hold this offer back.
    manager.RunReceiveQueue(Offer(digest, 6));
    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_FALSE(PackageKept());
}

} // namespace
