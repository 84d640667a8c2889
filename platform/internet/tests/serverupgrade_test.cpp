// The server's upgrade with a test double of the program: the package and its libraries arrive,
// a package whose SHA-256 does not match the offer is deleted and never started, the upgrade
// program starts only after the user agreed, and nothing is fetched while another long
// operation runs.
#include "platform/internet/serverupgrade.h"

#include "internetpeer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using internettest::InternetPeer;

class TestHost : public plat::UpgradeHost {
public:
    explicit TestHost(const std::filesystem::path& root) : root(root) {}
    bool BeginOperation(const std::string&) override { return !busy; }
    void EndOperation() override {}
    void ShowError(const std::string& text) override { errors.push_back(text); }
    bool AskYesNo(const std::string&) override {
        ++questions;
        return agree;
    }
    void Post(std::function<void()> call) override { posted.push_back(std::move(call)); }
    void CloseOtherFrames() override { ++closes; }
    void StartAtExitAndQuit(const std::string& program) override { started = program; }
    std::string GetProgramFolder() const override { return (root / "program").string(); }
    std::string GetUpdatesFolder() const override { return (root / "updates").string(); }
    std::string GetPackageName() const override { return "Ardenix.upgrade"; }
    bool OnProgress(std::uint64_t, std::uint64_t) override { return true; }

    std::filesystem::path root;
    bool busy = false;
    bool agree = true;
    int questions = 0;
    int closes = 0;
    std::vector<std::string> errors;
    std::vector<std::function<void()>> posted;
    std::string started;
};

class ServerUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(peer.Port(), 0);
        std::ofstream(peer.Served() / "pack.bin") << "upgrade package\n";
        std::ofstream(peer.Served() / "libs.bin") << "libraries\n";
        std::filesystem::create_directories(peer.Root() / "program");
        std::ofstream(peer.Root() / "program" / "Vorbelt") << "#!/bin/sh\n";
        digest = Digest(peer.Served() / "pack.bin");
    }
    std::string Address(const std::string& name) const {
        return "http://" + peer.HostAndPort() + "/" + name;
    }
    // The file's digest by the system's tool, so the test does not trust the code under test.
    static std::string Digest(const std::filesystem::path& path) {
        const std::string command = "sha256sum '" + path.string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        char line[128] = {};
        if (pipe && fgets(line, sizeof line, pipe))
            line[64] = 0;
        if (pipe)
            pclose(pipe);
        return line;
    }

    InternetPeer peer{"http"};
    std::string digest;
};

TEST_F(ServerUpgradeTest, AMatchingPackageStartsTheUpgradeAfterTheUserAgreed) {
    TestHost host(peer.Root());
    ASSERT_TRUE(plat::RunServerUpgrade(host, Address("pack.bin"), Address("libs.bin"), digest));
    EXPECT_TRUE(std::filesystem::exists(plat::GetUpgradePackagePath(host)));
    EXPECT_EQ(std::filesystem::path(plat::GetUpgradeLibsPath(host)).filename(),
              "ArdenixLibs.upgrade");
    EXPECT_TRUE(std::filesystem::exists(plat::GetUpgradeLibsPath(host)));
    ASSERT_EQ(host.posted.size(), 1u);
    host.agree = false;
    host.posted.front()();
    EXPECT_EQ(host.questions, 1);
    EXPECT_EQ(host.started, "") << "declined: nothing starts";
    host.agree = true;
    EXPECT_TRUE(plat::StartUpgradeProgram(host));
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(host.started, (peer.Root() / "program" / "Vorbelt").string());
}

TEST_F(ServerUpgradeTest, AnUnmatchedOrMissingPackageIsNeverStarted) {
    TestHost host(peer.Root());
    EXPECT_FALSE(plat::RunServerUpgrade(host, Address("pack.bin"), "", std::string(64, '0')));
    EXPECT_FALSE(std::filesystem::exists(plat::GetUpgradePackagePath(host)));
    EXPECT_TRUE(host.posted.empty());
    EXPECT_EQ(host.errors.size(), 1u);

    EXPECT_FALSE(plat::RunServerUpgrade(host, Address("missing.bin"), "", digest));
    EXPECT_FALSE(std::filesystem::exists(plat::GetUpgradePackagePath(host)));
    EXPECT_NE(host.errors.back().find("404"), std::string::npos);

    host.busy = true;
    host.errors.clear();
    EXPECT_FALSE(plat::RunServerUpgrade(host, Address("pack.bin"), "", digest));
    EXPECT_TRUE(host.errors.empty()) << "another operation runs: nothing is fetched";
    EXPECT_FALSE(plat::StartUpgradeProgram(host)) << "no package";
    EXPECT_EQ(host.questions, 0);
}

} // namespace
