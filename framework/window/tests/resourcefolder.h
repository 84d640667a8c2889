#pragma once
// A scratch resource folder that the window tests point the program's resource lookup at.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// Creates the folder <temporary folder>/<prefix><process id> and points ARDENIX_RESOURCES at
// it for the life of the object; then puts the variable's old value back (or unsets it) and
// removes the folder with everything in it.
class ScopedResourceFolder {
public:
    explicit ScopedResourceFolder(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        if (const char* old = std::getenv("ARDENIX_RESOURCES"))
            oldValue = old;
        ::setenv("ARDENIX_RESOURCES", path.c_str(), 1);
    }
    ~ScopedResourceFolder() {
        if (oldValue)
            ::setenv("ARDENIX_RESOURCES", oldValue->c_str(), 1);
        else
            ::unsetenv("ARDENIX_RESOURCES");
        std::filesystem::remove_all(path);
    }
    ScopedResourceFolder(const ScopedResourceFolder&) = delete;
    ScopedResourceFolder& operator=(const ScopedResourceFolder&) = delete;

    // The folder.
    const std::filesystem::path path;

private:
    std::optional<std::string> oldValue;
};
