#include "platform/system/userinfo.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The owner of each account of the account file, by user id: the full name of the line
// "name:password:uid:gid:full name,room,...:home:shell", else the login name.
std::map<uid_t, std::string> OwnersFromAccountFile() {
    std::map<uid_t, std::string> owners;
    std::ifstream accounts("/etc/passwd");
    std::string line;
    while (std::getline(accounts, line)) {
        std::istringstream fields(line);
        std::string name, password, uid, gid, comment;
        std::getline(fields, name, ':');
        std::getline(fields, password, ':');
        std::getline(fields, uid, ':');
        std::getline(fields, gid, ':');
        std::getline(fields, comment, ':');
        const std::string fullName = comment.substr(0, comment.find(','));
        owners.emplace(static_cast<uid_t>(std::stoul(uid)), fullName.empty() ? name : fullName);
    }
    return owners;
}

TEST(UserInfo, TheOwnerIsTheFullNameOfTheAccount) {
    const auto owners = OwnersFromAccountFile();
    const auto own = owners.find(::getuid());
    if (own == owners.end())
        GTEST_SKIP() << "the user's account is not in /etc/passwd";
    EXPECT_EQ(plat::GetRegisteredOwner(), own->second);
}

// The owner as the user of every account of the machine sees it (full names with and without
// further fields, empty ones), and as a user without an account (a container's user given by
// number), who has none. Each is asked on a thread whose real user the system call changes for
// that thread only.
TEST(UserInfo, EveryAccountsOwnerIsItsFullNameElseItsLogin) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "taking other users' ids needs the super-user";
    std::map<uid_t, std::string> owners = OwnersFromAccountFile();
    uid_t unknown = 4242;
    while (owners.count(unknown) != 0)
        ++unknown;
    owners.emplace(unknown, "");
    for (const auto& [user, owner] : owners) {
        std::string seen;
        bool changed = false;
        std::thread([&, user = user] {
            changed = ::syscall(SYS_setresuid, user, -1, -1) == 0 && ::getuid() == user;
            seen = plat::GetRegisteredOwner();
        }).join();
        ASSERT_TRUE(changed) << user;
        EXPECT_EQ(seen, owner) << "user " << user;
    }
}

TEST(UserInfo, TheComputerNameIsTheHostName) {
    utsname system{};
    ASSERT_EQ(::uname(&system), 0);
    EXPECT_EQ(plat::GetComputerName(), system.nodename);
}

// A host name of the longest length allowed comes whole. The name is set in a host-name
// namespace of a child process of its own, so the machine's name stays.
TEST(UserInfoDeathTest, AHostNameOfTheLongestLengthComesWhole) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "setting a host name needs the super-user";
    const auto child = [] {
        if (::unshare(CLONE_NEWUTS) != 0)
            return 2;
        const std::string longest(HOST_NAME_MAX, 'h');
        if (::sethostname(longest.c_str(), longest.size()) != 0)
            return 3;
        return plat::GetComputerName() == longest ? 0 : 4;
    };
    EXPECT_EXIT(::_exit(child()), ::testing::ExitedWithCode(0), "");
}

} // namespace
