#pragma once
// A fresh folder of its own for a system test, removed with everything in it at the end.
#include <stdlib.h>

#include <filesystem>
#include <string>

// Creates a new folder <temporary folder>/<prefix>XXXXXX with a unique name (mkdtemp), since
// parallel test processes may otherwise meet at equal names, and removes it with everything in
// it when destroyed. `path` stays empty when the folder could not be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~ScratchFolder() {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder; empty if it could not be made.
    std::filesystem::path path;
};
