// Fuzz target of the records the mate plug-in reads from its host: the input (zero-filled to
// size) is a host options table with its entries, a reply record header and a search record.
// The options are taken, the table asked for, and the task run with its depth kept small, so
// that any board, move list, count, kind and option value is searched briefly.
#include "mateplugin/mateplugin.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kEntriesOffset = mate::kOptionHeaderSize;
constexpr int kTaskOffset = mate::kOptionTableSize;
constexpr int kInputSize = mate::kOptionTableSize + mate::kSearchRecordSize;
constexpr int kDepthOffset = 2164;
constexpr int kKindOffset = 2146;

std::array<std::uint8_t, kInputSize> input;

// The host's table names its first entry by the id 1.
void* LookupEntries(std::uint32_t id) {
    return id == 1 ? input.data() + kEntriesOffset : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input.fill(0);
    std::memcpy(input.data(), data, std::min<std::size_t>(size, kInputSize));
    // The first entry's id as the host's handle table would give it.
    input[24] = 1;
    input[25] = input[26] = input[27] = 0;
    std::uint8_t* task = input.data() + kTaskOffset;
    // At most two or three plies of search: the fuzzer looks for unsafe reads, not mates.
    task[kDepthOffset] = static_cast<std::uint8_t>(task[kDepthOffset] % 2);
    task[kDepthOffset + 1] = 0;
    task[kKindOffset + 1] = 0;

    static std::array<std::uint8_t, mate::kReplyRecordSize> reply;
    static std::array<std::uint8_t, mate::kCurrentMoveRecordSize> currentMove;
    static std::array<std::uint8_t, mate::kDepthRecordSize> depth;
    static std::array<std::uint8_t, 28> status;
    mate::HostCalls host;
    host.lookupAddress = &LookupEntries;
    static mate::MatePlugin plugin(host);
    plugin.Shutdown();
    plugin.Initialise(reply.data(), currentMove.data(), depth.data(), 0, status.data());
    plugin.TakeOptions(input.data());
    plugin.OptionsTable();
    plugin.RunTask(task);
    return 0;
}
