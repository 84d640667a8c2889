#pragma once
// A fresh folder of its own for a system test, removed with everything in it at the end.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

// Creates a new folder <temporary folder>/<prefix>XXXXXX with a unique name (mkdtemp), since
// parallel test processes may otherwise meet at equal names, and removes it with everything in
// it when destroyed. `path` stays empty when the folder could not be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix)
        : ScratchFolder(std::filesystem::temp_directory_path(), prefix) {}
    // The same under another folder than the temporary one.
    ScratchFolder(const std::filesystem::path& base, const std::string& prefix) {
        std::string pattern = (base / (prefix + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    // A daemon a test started may still be closing its files in the folder while it ends, so a
    // removal that meets a folder filling again is tried once more, for at most two seconds.
    ~ScratchFolder() {
        if (path.empty())
            return;
        std::error_code error;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::remove_all(path, error);
            if (!error)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder; empty if it could not be made.
    std::filesystem::path path;
};
