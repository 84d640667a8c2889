#include "platform/system/secretstore.h"

#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// A private session bus with a keyring daemon of its own, in folders of the test.
class PrivateKeyring {
public:
    explicit PrivateKeyring(const std::filesystem::path& root)
        : data_("XDG_DATA_HOME", (root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (root / "run").c_str()), home_("HOME", root.c_str()) {
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "run");
        std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
        FILE* bus = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        char address[512] = {}, pid[32] = {};
        if (!bus || !::fgets(address, sizeof address, bus) || !::fgets(pid, sizeof pid, bus)) {
            if (bus)
                ::pclose(bus);
            return;
        }
        ::pclose(bus);
        std::string text(address);
        text.erase(text.find_last_not_of('\n') + 1);
        busPid_ = std::atoi(pid);
        bus_ = std::make_unique<EnvironmentValue>("DBUS_SESSION_BUS_ADDRESS", text.c_str());
        // The keyring daemon ends with the bus it was started on.
        FILE* keyring =
            ::popen("gnome-keyring-daemon --unlock --components=secrets --daemonize", "w");
        if (!keyring)
            return;
        ::fputs("keyring-test-password", keyring);
        ready_ = ::pclose(keyring) == 0;
    }
    ~PrivateKeyring() {
        if (busPid_ > 0)
            ::kill(busPid_, SIGTERM);
    }
    bool IsReady() const { return ready_; }

private:
    EnvironmentValue data_;
    EnvironmentValue runtime_;
    EnvironmentValue home_;
    std::unique_ptr<EnvironmentValue> bus_;
    int busPid_ = 0;
    bool ready_ = false;
};

TEST(SecretStore, WithAKeyringTheSecretGoesThereAndNoFileIsLeft) {
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/dbus-daemon"))
        << "dbus-daemon (package dbus-daemon) is needed for the keyring test";
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/gnome-keyring-daemon"))
        << "gnome-keyring-daemon (package gnome-keyring) is needed for the keyring test";
    ScratchFolder folder("plat_keyring_");
    PrivateKeyring keyring(folder.path);
    ASSERT_TRUE(keyring.IsReady());
    ASSERT_TRUE(plat::SecretStore::IsKeyringAvailable());
    const auto file = folder.path / "Account.secret";
    std::ofstream(file) << "old";
    plat::SecretStore store("Ann", "Ardenix test", file.string());
    EXPECT_EQ(store.Store("kr-secret"), plat::SecretPlace::Keyring);
    EXPECT_FALSE(std::filesystem::exists(file));
    std::string secret;
    EXPECT_TRUE(store.Lookup(secret));
    EXPECT_EQ(secret, "kr-secret");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path / "data")) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadText(entry.path()).find("kr-secret"), std::string::npos)
                << entry.path() << " holds the secret in the clear";
        }
    }
    store.Clear();
    EXPECT_FALSE(store.Lookup(secret));
}

} // namespace
