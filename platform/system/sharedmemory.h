#pragma once
// A named block of memory shared by every process of the machine that opens the same name
// (POSIX shared memory, not a disk file). It lives while any process keeps it open.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

class SharedMemory {
public:
    SharedMemory() = default;
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;
    // Unmaps the view and closes the object.
    ~SharedMemory() { Close(); }

    // Creates the object of the name ("/" and a name without further slashes) with the size,
    // or opens it when it exists; false when neither works or one is open already.
    bool Open(const std::string& name, std::size_t size);
    // Maps all of the open object for reading and writing; false without an open object, when
    // it is mapped already or when the mapping fails.
    bool Map();
    // Whether Open made the object (its bytes are then zero).
    bool Created() const { return created; }
    // The mapped bytes; null before Map.
    std::uint8_t* Data() const { return view; }
    std::size_t Size() const { return size; }
    // Unmaps and closes; the object stays for the other processes.
    void Close();
    // Removes the name; processes that have it open keep their memory.
    static void Remove(const std::string& name);

private:
    int handle = -1;
    std::uint8_t* view = nullptr;
    std::size_t size = 0;
    bool created = false;
};

} // namespace plat
