#include "common/testing/testfolders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

namespace ardenix_testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMarkerFile = "testfolders.txt";

struct Roots {
    std::string source;
    std::string build;
};

// Walks up from the running program's file to the build folder's marker and reads the source
// root from it. Without it no test can find its data, so the program stops saying why.
Roots FindRoots() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    for (fs::path folder = program.parent_path(); !error && !folder.empty();
         folder = folder.parent_path()) {
        std::ifstream marker(folder / kMarkerFile);
        std::string source;
        if (marker && std::getline(marker, source) && !source.empty()) {
            return Roots{source, folder.string()};
        }
        if (folder == folder.root_path()) {
            break;
        }
    }
    std::fprintf(stderr, "%s: no %s at or above the program's folder\n", program.c_str(),
                 kMarkerFile);
    std::abort();
}

const Roots& TheRoots() {
    static const Roots roots = FindRoots();
    return roots;
}

// The joined paths live as long as the program: the callers keep the pointers, as they kept
// the string literals these replace. A set's elements never move.
const char* Keep(const std::string& root, const char* relative) {
    static std::mutex guard;
    static std::set<std::string> paths;
    const std::string path = *relative ? root + "/" + relative : root;
    const std::lock_guard<std::mutex> lock(guard);
    return paths.insert(path).first->c_str();
}

} // namespace

const char* SourcePath(const char* relative) {
    return Keep(TheRoots().source, relative);
}

const char* BuildPath(const char* relative) {
    return Keep(TheRoots().build, relative);
}

} // namespace ardenix_testing
