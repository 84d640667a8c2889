#include "platform/system/folderlistings.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <strings.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace plat {

namespace {

// At most this many folders are kept (and watched) at once; the kernel limits a user's
// watches, which other programs need too.
constexpr std::size_t kMostFoldersKept = 64;

// The changes after which a kept folder's names no longer hold.
constexpr std::uint32_t kFolderChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                         IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Whether the kernel sees every change to a folder of the open folder's file system: local
// file systems only, as a network or user-space one also changes where this kernel is not told.
bool KernelSeesEveryChange(int folderFd) {
    struct statfs info = {};
    if (fstatfs(folderFd, &info) != 0)
        return false;
    switch (static_cast<std::uint32_t>(info.f_type)) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

std::string FirstMatchIgnoringCase(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& candidate : names)
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0)
            return candidate;
    return {};
}

} // namespace

struct FolderListings::State {
    // One folder, whatever path names it.
    struct FolderId {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const FolderId&) const = default;
    };
    // The names of a folder as read, in the folder's own order.
    struct Listing {
        FolderId id;
        std::vector<std::string> names;
    };

    ~State() {
        if (changes >= 0)
            close(changes);
    }

    // Drops the names of every folder changed since the last call.
    void TakeChanges();
    // Reads the folder's names; watch is the watch on its changes, or -1 when none.
    bool ReadFolder(const char* path, Listing& listing, int& watch);
    // Starts watching the open folder; the watch, or -1 when it is not watched.
    int Watch(int folderFd);
    const Listing* Kept(const FolderId& id) const;
    void Drop(int watch, bool endWatch);
    void DropAll();

    static FolderId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

    std::mutex lock;
    int changes = -1; // the kernel's change reports (inotify), opened on the first watch
    bool changesRefused = false;
    std::unordered_map<int, Listing> kept; // by the watch of its folder
    std::size_t foldersRead = 0;
};

void FolderListings::State::TakeChanges() {
    if (changes < 0 || kept.empty())
        return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t size = read(changes, buffer, sizeof buffer);
        if (size <= 0)
            return;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= size;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            if (event.mask & IN_Q_OVERFLOW)
                DropAll();
            else
                Drop(event.wd, (event.mask & IN_IGNORED) == 0);
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}

int FolderListings::State::Watch(int folderFd) {
    if (changes < 0 && !changesRefused) {
        changes = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        changesRefused = changes < 0;
    }
    if (changes < 0 || !KernelSeesEveryChange(folderFd))
        return -1;
    if (kept.size() >= kMostFoldersKept)
        DropAll();
    // The watch goes on the folder that was opened, even when its path names another by now.
    const std::string opened = "/proc/self/fd/" + std::to_string(folderFd);
    return inotify_add_watch(changes, opened.c_str(), kFolderChanges);
}

bool FolderListings::State::ReadFolder(const char* path, Listing& listing, int& watch) {
    const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ++foldersRead;
    // Watched before it is read: a change after the watch began is reported, one before it is
    // in the names read.
    watch = Watch(fd);
    struct stat st = {};
    DIR* dir = fstat(fd, &st) == 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        close(fd);
        if (watch >= 0)
            inotify_rm_watch(changes, watch);
        return false;
    }
    listing.id = IdOf(st);
    while (const dirent* e = readdir(dir))
        listing.names.emplace_back(e->d_name);
    closedir(dir);
    return true;
}

const FolderListings::State::Listing* FolderListings::State::Kept(const FolderId& id) const {
    for (const auto& [watch, listing] : kept)
        if (listing.id == id)
            return &listing;
    return nullptr;
}

void FolderListings::State::Drop(int watch, bool endWatch) {
    if (kept.erase(watch) && endWatch)
        inotify_rm_watch(changes, watch);
}

void FolderListings::State::DropAll() {
    for (const auto& [watch, listing] : kept)
        inotify_rm_watch(changes, watch);
    kept.clear();
}

FolderListings::FolderListings() : state_(std::make_unique<State>()) {}

FolderListings::~FolderListings() = default;

FolderListings& FolderListings::Shared() {
    // Never destroyed: threads may still look up names while the process ends.
    static FolderListings* const shared = new FolderListings;
    return *shared;
}

std::string FolderListings::FindIgnoringCase(const std::string& folder, const std::string& name) {
    const char* path = folder.empty() ? "." : folder.c_str();
    const std::lock_guard guard(state_->lock);
    state_->TakeChanges();
    struct stat st = {};
    if (stat(path, &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    if (const State::Listing* listing = state_->Kept(State::IdOf(st)))
        return FirstMatchIgnoringCase(listing->names, name);
    State::Listing listing;
    int watch = -1;
    if (!state_->ReadFolder(path, listing, watch))
        return {};
    std::string found = FirstMatchIgnoringCase(listing.names, name);
    if (watch >= 0)
        state_->kept[watch] = std::move(listing);
    return found;
}

std::size_t FolderListings::FoldersRead() const {
    const std::lock_guard guard(state_->lock);
    return state_->foldersRead;
}

} // namespace plat
