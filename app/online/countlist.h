#pragma once
// A list of up to 199 entries of three words, closed by a trailer word, as the server sends
// it. The words are kept and handed on as received.
#include <array>
#include <cstdint>
#include <vector>

class DataBuffer;

class CountList {
public:
    // The most entries a list holds.
    static constexpr std::int32_t kMaxEntries = 199;

    using Entry = std::array<std::int32_t, 3>;

    // Reads the payload from its start: the count, the entries when 1 <= count <= 199 (none
    // otherwise), then the trailer.
    void Read(DataBuffer& payload);

    std::vector<Entry> entries;
    std::int32_t trailer = 0;
};
