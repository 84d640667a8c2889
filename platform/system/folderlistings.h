#pragma once
// FolderListings: the names of the folders that the case-insensitive lookup of file names
// (filesystem.h) reads, each kept until something changes in its folder. A start of the
// program looks up many names that do not exist yet in the same few folders (its settings and
// data folders); reading the folder again for each of them would read it dozens of times.
//
// The kernel reports each change to a kept folder (a name made, removed or renamed in it, the
// folder itself removed or moved), made by this process or by any other, before the call that
// made the change returns; the next lookup then drops that folder's names and reads it again.
// A folder on a file system whose changes the kernel may not see (a network or user-space file
// system) is read at every lookup, as is every folder when the kernel reports no changes.
#include <cstddef>
#include <memory>
#include <string>

namespace plat {

class FolderListings {
public:
    FolderListings();
    ~FolderListings();
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;

    // The listings the file functions of the platform share; they last as long as the process.
    static FolderListings& Shared();

    // The name in the folder ("" for the current one) that equals `name` but for case, the
    // first such in the folder's own order; empty when there is none or the folder cannot be
    // read. Safe to call from any thread.
    std::string FindIgnoringCase(const std::string& folder, const std::string& name);

    // How many times a folder has been read from its file system so far.
    std::size_t FoldersRead() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace plat
