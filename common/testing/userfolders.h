#pragma once
// Points the user's folders (HOME and the XDG configuration and data folders) below one root
// folder for as long as the object lives, and puts back whatever was set before, so a test can
// make the program's folders without touching the user's.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ardenix_testing {

class UserFoldersBelow {
public:
    // HOME is root/home (created), the configuration folder root/config, the data root/data.
    explicit UserFoldersBelow(const std::filesystem::path& root) {
        std::filesystem::create_directories(root / "home");
        Set("HOME", root / "home");
        Set("XDG_CONFIG_HOME", root / "config");
        Set("XDG_DATA_HOME", root / "data");
    }
    ~UserFoldersBelow() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    UserFoldersBelow(const UserFoldersBelow&) = delete;
    UserFoldersBelow& operator=(const UserFoldersBelow&) = delete;

private:
    void Set(const std::string& name, const std::filesystem::path& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace ardenix_testing
