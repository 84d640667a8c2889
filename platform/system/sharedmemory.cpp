/*
 * Opens a named memory object and maps it in two steps: Open must succeed before Map, and Close
 * undoes both. The handle and the view tell which step has been reached.
 */
#include "platform/system/sharedmemory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr mode_t kOwnerOnly = 0600;

int OpenExisting(const std::string& name) {
    return shm_open(name.c_str(), O_RDWR, kOwnerOnly);
}

} // namespace

bool SharedMemory::Open(const std::string& name, std::size_t bytes) {
    if (handle >= 0 || bytes == 0)
        return false;
    created = false;
    // O_EXCL makes exactly one process the creator, even when several start together; the others
    // get EEXIST and open the object that is there.
    handle = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, kOwnerOnly);
    if (handle >= 0)
        created = true;
    else if (errno == EEXIST)
        handle = OpenExisting(name);
    if (handle < 0)
        return false;
    struct stat status {};
    // A new object has size 0; an existing smaller one (another program's) is grown.
    if (fstat(handle, &status) != 0 || (static_cast<std::size_t>(status.st_size) < bytes &&
                                        ftruncate(handle, static_cast<off_t>(bytes)) != 0)) {
        Close();
        return false;
    }
    // The size asked for, not the object's own: of an existing object of 8192 bytes opened with
    // 4096, Map shows the first 4096.
    size = bytes;
    return true;
}

bool SharedMemory::Map() {
    if (handle < 0 || view)
        return false;
    void* address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, handle, 0);
    if (address == MAP_FAILED)
        return false;
    view = static_cast<std::uint8_t*>(address);
    return true;
}

void SharedMemory::Close() {
    // Needs the size that was mapped, so the size is reset only afterwards.
    if (view)
        munmap(view, size);
    view = nullptr;
    if (handle >= 0)
        close(handle);
    handle = -1;
    size = 0;
}

void SharedMemory::Remove(const std::string& name) {
    shm_unlink(name.c_str());
}

} // namespace plat
