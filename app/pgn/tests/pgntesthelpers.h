#pragma once
// Helpers the PGN tests share: fixture files copied into a scratch folder of their own, so
// that the offset index written beside an opened file stays out of the repository's fixtures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The real-game fixture folder of the repository (testdata/pgn/README.md names each file).
inline const std::string& PgnFixtureFolder() {
    static const std::string folder = std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/";
    return folder;
}

// A scratch folder for the test program, removed when it ends.
inline const std::filesystem::path& PgnScratchFolder() {
    struct Folder {
        Folder() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "ardenix_pgn_XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr)
                ADD_FAILURE() << "no scratch folder " << pattern;
            path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

// The path of a fresh copy of the named fixture in the scratch folder (its index removed). A
// fixture that cannot be copied fails the test by name rather than through whatever the test
// then reads.
inline std::string PgnFixtureCopy(const std::string& name) {
    const std::string fixture = PgnFixtureFolder() + name;
    const std::filesystem::path copy = PgnScratchFolder() / name;
    std::error_code copyError;
    std::filesystem::copy_file(fixture, copy, std::filesystem::copy_options::overwrite_existing,
                               copyError);
    if (copyError)
        ADD_FAILURE() << "fixture " << fixture << " not copied: " << copyError.message();
    std::error_code ignored;
    std::filesystem::permissions(copy, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove(std::filesystem::path(copy).replace_extension(".pgi"), ignored);
    return copy.string();
}
