#pragma once
// Shared libraries opened on their first call. A library that only a few features need (the
// physics engine, the media framework, the planetary theories) is linked through stand-ins
// written by scripts/make-lazy-stubs.py (cmake/ArdenixLazyLibrary.cmake): each of its
// functions jumps through a table whose entries first lead to ardenix_lazy_bind, which opens
// the library, looks the function up and fills the entry. A start of the program therefore
// loads none of them, nor what they bring along.
#include <cstddef>

// Opens the library `soname` (once for the run) and returns the function names[index] of it,
// stored into table[index] first. The library is looked for where the system looks, then in
// "lib" of the program's installation or build folder (where the program's own libraries lie).
// A library or function that cannot be found ends the program with a message naming it, as the
// system's loader would have at start.
extern "C" void* ardenix_lazy_bind(void** table, const char* const* names, std::size_t index,
                                   const char* soname);

namespace plat {

// Whether the library `soname` has been opened through its stand-ins in this run.
bool IsLazyLibraryOpen(const char* soname);

} // namespace plat
