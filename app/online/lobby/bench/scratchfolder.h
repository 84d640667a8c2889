#pragma once
// The working folder of a benchmark that makes lobby managers: without a running program a
// manager keeps its files (friends, foes, the player id cache) in the current folder, so the
// benchmark works in a fresh temporary folder, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class ScratchWorkingFolder {
public:
    ScratchWorkingFolder() : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lobbybench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        folder_ = pattern;
        std::filesystem::current_path(folder_);
    }
    ~ScratchWorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    ScratchWorkingFolder(const ScratchWorkingFolder&) = delete;
    ScratchWorkingFolder& operator=(const ScratchWorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
