#include "platform/system/userinfo.h"

#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace plat {

std::string GetRegisteredOwner() {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::string();
    std::string name = found->pw_gecos ? found->pw_gecos : "";
    name = name.substr(0, name.find(','));
    return name.empty() && found->pw_name ? std::string(found->pw_name) : name;
}

std::string GetComputerName() {
    // Room for the longest name and its closing zero: the system refuses a buffer without it.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name) != 0)
        return std::string();
    return name;
}

} // namespace plat
