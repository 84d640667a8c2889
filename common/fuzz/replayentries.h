#pragma once
// The fuzz targets a replay program holds (cmake/ArdenixFuzz.cmake generates the table): each
// target's entries under names of their own, so that several targets share one program.
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace fuzz {

struct ReplayEntry {
    const char* name;
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
    // Null when the target has no set-up of its own.
    int (*initialize)(int* argc, char*** argv);
};

extern const ReplayEntry kReplayEntries[];
extern const std::size_t kReplayEntryCount;

} // namespace fuzz
