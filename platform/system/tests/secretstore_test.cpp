#include "platform/system/secretstore.h"

#include "common/testing/privatesessionbus.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets an environment variable for the test and puts the old value back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name))
            old_ = old, hadOld_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentValue() {
        if (hadOld_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST(SecretStore, WithoutAKeyringTheSecretGoesToAFileOnlyTheUserReads) {
    ScratchFolder folder("plat_secret_");
    EnvironmentValue noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    const auto file = folder.path / "Account.secret";
    plat::SecretStore store("Ann", "label", file.string());
    EXPECT_FALSE(plat::SecretStore::IsKeyringAvailable());
    EXPECT_EQ(store.Store("pa55word"), plat::SecretPlace::File);
    EXPECT_EQ(ReadText(file), "pa55word");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string secret;
    EXPECT_TRUE(store.Lookup(secret));
    EXPECT_EQ(secret, "pa55word");
    store.Clear();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(store.Lookup(secret));
}

// A session bus address that nobody answers (the bus of a session that has ended) is no
// keyring either: the secret goes to the file. This runs before the keyring tests, whose bus the
// Secret Service library keeps once it has reached one.
TEST(SecretStore, ABusThatDoesNotAnswerIsNoKeyring) {
    ScratchFolder folder("plat_secret_");
    const std::string gone = "unix:path=" + (folder.path / "ended-bus").string();
    EnvironmentValue deadBus("DBUS_SESSION_BUS_ADDRESS", gone.c_str());
    const auto file = folder.path / "Account.secret";
    plat::SecretStore store("Ann", "label", file.string());
    EXPECT_FALSE(plat::SecretStore::IsKeyringAvailable());
    EXPECT_EQ(store.Store("pa55word"), plat::SecretPlace::File);
    EXPECT_EQ(ReadText(file), "pa55word");
    std::string secret;
    EXPECT_TRUE(store.Lookup(secret));
    EXPECT_EQ(secret, "pa55word");
}

// A private session bus with a keyring daemon of its own, in a scratch folder, shared by every
// keyring test of the process. The Secret Service library keeps one connection to the session
// bus per process and never lets it go, so a second bus in the same process would meet a closed
// connection; the bus and its keyring therefore live as long as the process.
class PrivateKeyring {
public:
    // The keyring of the process, started on first use.
    static PrivateKeyring& Shared() {
        static PrivateKeyring keyring;
        return keyring;
    }
    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;

    bool IsReady() const { return ready_; }
    // The bus address, for DBUS_SESSION_BUS_ADDRESS while a test uses the keyring.
    const std::string& BusAddress() const {
        static const std::string none;
        return bus_ ? bus_->Address() : none;
    }
    // The folder the keyring keeps its files in.
    std::filesystem::path DataFolder() const { return folder_.path / "data"; }

private:
    PrivateKeyring() : folder_("plat_keyring_") {
        if (folder_.path.empty())
            return;
        const auto root = folder_.path;
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "run");
        std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
        // The daemons take their folders from the environment they start in.
        EnvironmentValue data("XDG_DATA_HOME", (root / "data").c_str());
        EnvironmentValue runtime("XDG_RUNTIME_DIR", (root / "run").c_str());
        EnvironmentValue home("HOME", root.c_str());
        bus_ = std::make_unique<PrivateSessionBus>();
        if (!bus_->Ready())
            return;
        EnvironmentValue bus("DBUS_SESSION_BUS_ADDRESS", bus_->Address().c_str());
        // The keyring daemon ends with the bus it was started on.
        FILE* keyring =
            ::popen("gnome-keyring-daemon --unlock --components=secrets --daemonize", "w");
        if (!keyring)
            return;
        ::fputs("keyring-test-password", keyring);
        ready_ = ::pclose(keyring) == 0;
    }

    ScratchFolder folder_;
    std::unique_ptr<PrivateSessionBus> bus_;
    bool ready_ = false;
};

TEST(SecretStore, WithAKeyringTheSecretGoesThereAndNoFileIsLeft) {
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/dbus-daemon"))
        << "dbus-daemon (package dbus-daemon) is needed for the keyring test";
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/gnome-keyring-daemon"))
        << "gnome-keyring-daemon (package gnome-keyring) is needed for the keyring test";
    const PrivateKeyring& keyring = PrivateKeyring::Shared();
    ASSERT_TRUE(keyring.IsReady());
    EnvironmentValue bus("DBUS_SESSION_BUS_ADDRESS", keyring.BusAddress().c_str());
    ASSERT_TRUE(plat::SecretStore::IsKeyringAvailable());
    ScratchFolder folder("plat_keyring_file_");
    const auto file = folder.path / "Account.secret";
    std::ofstream(file) << "old";
    plat::SecretStore store("Ann", "Ardenix test", file.string());
    EXPECT_EQ(store.Store("kr-secret"), plat::SecretPlace::Keyring);
    EXPECT_FALSE(std::filesystem::exists(file));
    std::string secret;
    EXPECT_TRUE(store.Lookup(secret));
    EXPECT_EQ(secret, "kr-secret");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(keyring.DataFolder())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadText(entry.path()).find("kr-secret"), std::string::npos)
                << entry.path() << " holds the secret in the clear";
        }
    }
    store.Clear();
    EXPECT_FALSE(store.Lookup(secret));
}

} // namespace
