// The native database's "rzr" header-switch journal, which an open writes back, read through
// the database. A journal with a wrong checksum is dropped unread, and mutations would almost
// never keep it right: the target writes each input with its checksum put right, so that the
// parts, their members, offsets and lengths are what gets explored. (Wrong checksums are the
// journal's own tests' matter.)
#include "app/db/fuzz/memberfuzz.h"

#include <cstdint>
#include <vector>

namespace {

// The journal's checksum: FNV-1a over every byte before it, stored little-endian at the end.
void AppendJournalChecksum(std::vector<std::uint8_t>& bytes) {
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 16777619u;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(hash >> shift));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> journal(data, data + size);
    AppendJournalChecksum(journal);
    return fuzz::FuzzMember("rzr", journal.data(), journal.size());
}
