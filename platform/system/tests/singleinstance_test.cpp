#include "platform/system/singleinstance.h"

#include "common/testing/generouswait.h"

#include "platform/system/tests/scratchfolder.h"
#include "platform/system/tests/systemtesting.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The texts a listening instance received, with a wait for the next one.
class ReceivedTexts {
public:
    plat::SingleInstance::Receiver Receiver() {
        return [this](const std::string& text) {
            const std::lock_guard lock(mutex_);
            texts_.push_back(text);
            arrived_.notify_all();
        };
    }
    // Waits until `count` texts arrived (at most the tests' ceiling) and answers them all.
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, ardenix_testing::kGenerousWait,
                          [&] { return texts_.size() >= count; });
        return texts_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> texts_;
};

// The texts, each short one as it is and a long one as its length and first letter, so that a
// failure shows which arrived.
std::vector<std::string> Shown(const std::vector<std::string>& texts) {
    std::vector<std::string> shown;
    for (const std::string& text : texts)
        shown.push_back(text.size() <= 16 ? text
                                          : std::to_string(text.size()) + " x " + text.front());
    return shown;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    ScratchFolder runtime{"plat_instance_"};
    ScopedEnvironmentVariable runtimeFolder{"XDG_RUNTIME_DIR", runtime.path.string()};
};

TEST_F(SingleInstanceTest, NamesItsFilesInTheRuntimeFolderWithUnsafeLettersReplaced) {
    const plat::SingleInstance instance("Arden ix/11:x.y_z-1");
    const std::string base = runtime.path.string() + "/Arden_ix_11_x.y_z-1";
    EXPECT_EQ(instance.GetLockPath(), base + ".lock");
    EXPECT_EQ(instance.GetSocketPath(), base + ".socket");
    const plat::SingleInstance unnamed("");
    EXPECT_EQ(unnamed.GetLockPath(), runtime.path.string() + "/instance.lock");
}

// Without a runtime folder of the user's own the files go to the shared temporary folder, so
// the user id in their names keeps two users' instances apart.
TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheTemporaryFolderGetsTheUserId) {
    const ScopedEnvironmentVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnvironmentVariable temporary("TMPDIR", runtime.path.string());
    const plat::SingleInstance instance("Ardenix");
    EXPECT_EQ(instance.GetLockPath(),
              runtime.path.string() + "/Ardenix-" + std::to_string(::getuid()) + ".lock");
    const ScopedEnvironmentVariable noTemporary("TMPDIR", std::nullopt);
    EXPECT_EQ(plat::SingleInstance("Ardenix").GetSocketPath(),
              "/tmp/Ardenix-" + std::to_string(::getuid()) + ".socket");
}

TEST_F(SingleInstanceTest, OnlyOneInstanceHoldsTheLockUntilItEnds) {
    auto first = std::make_unique<plat::SingleInstance>("Ardenix");
    ASSERT_TRUE(first->Acquire());
    plat::SingleInstance second("Ardenix");
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(plat::SingleInstance("Other").Acquire());
    first.reset();
    EXPECT_TRUE(second.Acquire());
}

TEST_F(SingleInstanceTest, ListeningNeedsTheLock) {
    plat::SingleInstance instance("Ardenix");
    EXPECT_FALSE(instance.Listen([](const std::string&) {}));
    EXPECT_FALSE(instance.SendToRunning("raise"));
}

// A later start's texts reach the running instance whole, up to the longest one allowed; a
// longer one is dropped rather than handed on cut (a cut document command would name another
// file), and so is a connection that sends nothing. The instance takes its callers one after
// another, so the text sent after a dropped one arrives next.
TEST_F(SingleInstanceTest, HandsOnTextsUpToTheLimitAndDropsLongerOnes) {
    plat::SingleInstance running("Ardenix");
    ASSERT_TRUE(running.Acquire());
    ReceivedTexts received;
    ASSERT_TRUE(running.Listen(received.Receiver()));
    const plat::SingleInstance later("Ardenix");
    const std::string longest(4096, 'a');
    const std::string tooLong = std::string(4096, 'b') + "c";
    ASSERT_TRUE(later.SendToRunning("raise"));
    ASSERT_TRUE(later.SendToRunning(longest));
    later.SendToRunning(tooLong);
    ASSERT_TRUE(later.SendToRunning(""));
    ASSERT_TRUE(later.SendToRunning("open"));
    EXPECT_EQ(Shown(received.WaitFor(3)), (std::vector<std::string>{"raise", "4096 x a", "open"}));
    EXPECT_EQ((std::filesystem::status(running.GetSocketPath()).permissions() &
               std::filesystem::perms::all),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Only the instance's own user may send it texts, even where the socket's mode would let
// another user in. The text of another user (the child process, which changes its user before
// it connects) is dropped; the own user's text sent after it is the first to arrive.
TEST_F(SingleInstanceTest, AnotherUsersTextIsDropped) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "speaking as another user needs the super-user";
    plat::SingleInstance running("Ardenix");
    ASSERT_TRUE(running.Acquire());
    ReceivedTexts received;
    ASSERT_TRUE(running.Listen(received.Receiver()));
    std::filesystem::permissions(runtime.path, std::filesystem::perms(0755));
    std::filesystem::permissions(running.GetSocketPath(), std::filesystem::perms(0666));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, running.GetSocketPath().c_str());
    // The child makes only system calls: the parent's other threads may hold locks. The
    // instance may drop the connection before the text is written, so the write may meet a
    // closed socket (without a signal); what the child must manage is to connect.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected =
            ::setgid(65534) == 0 && ::setuid(65534) == 0 && fd >= 0 &&
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (connected)
            ::send(fd, "other", 5, MSG_NOSIGNAL);
        ::_exit(connected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the other user could not connect";
    ASSERT_TRUE(plat::SingleInstance("Ardenix").SendToRunning("own"));
    EXPECT_EQ(received.WaitFor(1).front(), "own");
}

// A caller that connects and then says nothing is given up after a second of silence, so that
// it cannot keep the texts of later starts from the instance.
TEST_F(SingleInstanceTest, ASilentCallerDoesNotHoldUpTheNextOne) {
    plat::SingleInstance running("Ardenix");
    ASSERT_TRUE(running.Acquire());
    ReceivedTexts received;
    ASSERT_TRUE(running.Listen(received.Receiver()));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, running.GetSocketPath().c_str());
    const int silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(silent, 0);
    ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(plat::SingleInstance("Ardenix").SendToRunning("raise"));
    EXPECT_EQ(received.WaitFor(1), std::vector<std::string>{"raise"});
    ::close(silent);
}

TEST_F(SingleInstanceTest, TheSocketGoesWithTheInstanceAndASecondStartThenFindsNone) {
    const std::string socket = [] {
        plat::SingleInstance running("Ardenix");
        EXPECT_TRUE(running.Acquire());
        EXPECT_TRUE(running.Listen([](const std::string&) {}));
        EXPECT_TRUE(std::filesystem::exists(running.GetSocketPath()));
        return running.GetSocketPath();
    }();
    EXPECT_FALSE(std::filesystem::exists(socket));
    EXPECT_FALSE(plat::SingleInstance("Ardenix").SendToRunning("raise"));
}

// A socket's path has room for sizeof sun_path - 1 letters and the closing zero.
TEST_F(SingleInstanceTest, ASocketPathLongerThanTheAddressHoldsIsRefused) {
    const std::size_t room = sizeof(sockaddr_un{}.sun_path) - 1;
    const std::size_t fixed = runtime.path.string().size() + 1 + std::string(".socket").size();
    ASSERT_LT(fixed, room);
    const std::string fits(room - fixed, 'f');
    plat::SingleInstance longest(fits);
    ASSERT_EQ(longest.GetSocketPath().size(), room);
    ASSERT_TRUE(longest.Acquire());
    ReceivedTexts received;
    ASSERT_TRUE(longest.Listen(received.Receiver()));
    EXPECT_TRUE(plat::SingleInstance(fits).SendToRunning("raise"));
    EXPECT_EQ(received.WaitFor(1), std::vector<std::string>{"raise"});

    plat::SingleInstance tooLong(fits + "g");
    ASSERT_TRUE(tooLong.Acquire());
    EXPECT_FALSE(tooLong.Listen([](const std::string&) {}));
    EXPECT_FALSE(tooLong.SendToRunning("raise"));
}

} // namespace
