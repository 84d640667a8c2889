// Replays fuzz inputs without libFuzzer: `<program> <target> <file or folder>...` sends every
// file named after the target, and every file in the folders named there (in name order), once
// through that target's entry. Folders that do not exist hold nothing. A sanitizer report or a
// crash ends the process, which fails the test that runs it; so does a target the program
// does not hold.
#include "common/fuzz/replayentries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& path) {
    std::error_code error;
    if (fs::is_regular_file(path, error))
        return {path};
    std::vector<fs::path> files;
    if (!fs::is_directory(path, error))
        return files;
    for (const auto& entry : fs::directory_iterator(path, error))
        if (entry.is_regular_file(error))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

const fuzz::ReplayEntry* EntryNamed(const char* name) {
    for (std::size_t i = 0; i < fuzz::kReplayEntryCount; ++i)
        if (std::strcmp(fuzz::kReplayEntries[i].name, name) == 0)
            return &fuzz::kReplayEntries[i];
    return nullptr;
}

void Replay(const fuzz::ReplayEntry& target, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // A copy of exactly the input's size, so that a read past its end is seen.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    std::uint8_t* data = input.empty() ? nullptr : input.data();
    target.testOneInput(data, input.size());
}

} // namespace

int main(int argc, char** argv) {
    const fuzz::ReplayEntry* target = argc > 1 ? EntryNamed(argv[1]) : nullptr;
    if (target == nullptr) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...; targets:", argv[0]);
        for (std::size_t i = 0; i < fuzz::kReplayEntryCount; ++i)
            std::fprintf(stderr, " %s", fuzz::kReplayEntries[i].name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The target sees its inputs as the arguments, as under libFuzzer.
    --argc;
    ++argv;
    if (target->initialize != nullptr)
        target->initialize(&argc, &argv);
    std::size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& file : InputsOf(argv[i])) {
            std::fprintf(stderr, "replay %s\n", file.c_str());
            Replay(*target, file);
            ++count;
        }
    }
    std::printf("%zu inputs replayed\n", count);
    return 0;
}
