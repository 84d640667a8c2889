#pragma once
// Memory for large pictures. A picture of 1.5 MB and more is mapped on its own, in whole
// pages, and given back to the system when the picture goes; smaller pictures come from the
// heap. A new picture's pages are cleared and mapped by the system one 4 KB page at a time as
// they are first written: a screen-sized picture (800 x 560 pixels, 1.8 MB) costs some 440
// page faults, about a millisecond on a virtual machine. The memory asks for no huge pages:
// one fault would clear and map 2 MB, but on a virtual machine that hands its free memory back
// to its host, huge pages mostly come from memory the host must supply anew. There, clearing
// the start window's pictures in huge pages took 8 to 15 ms in about a third of the starts.
//
// Memory for a picture known to come soon (the first window's backing) can be prepared ahead
// on another thread: mapped, and its pages cleared and mapped by the system at once, while
// the interface thread does other work. The next picture whose memory has that size takes it.
#include <cstddef>

namespace plat {

// From this size on a picture gets memory of its own.
constexpr std::size_t kLargePictureBytes = 1536 * 1024;

struct PictureMemory {
    void* start = nullptr;
    std::size_t bytes = 0; // what is mapped
};

// Memory for a picture of the bytes (kLargePictureBytes at least), zero-filled as the system
// maps it; empty when the system has none.
PictureMemory MapPictureMemory(std::size_t bytes);
// Gives the memory back to the system.
void UnmapPictureMemory(const PictureMemory& memory);

// Makes the whole pages of the memory present and writable, as writing to each would, without
// changing what they hold. A system without the request (before Linux 5.14) leaves the pages to
// the first writing.
void MakePagesPresent(const void* begin, std::size_t bytes);

// Prepares the memory of a 32-bit picture of the size, on the calling thread; nothing for a
// picture below kLargePictureBytes. One is held at a time: another preparation replaces it.
void PreparePictureMemory(int width, int height);
// The prepared memory when it has the size the memory of a picture of the bytes has (it is
// then no longer held); else empty.
PictureMemory TakePreparedPictureMemory(std::size_t bytes);

} // namespace plat
