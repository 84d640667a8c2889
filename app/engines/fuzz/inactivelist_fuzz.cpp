// Fuzz target of the inactive-list file: the input is read as the file's bytes.
#include "app/engines/enginelist.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EngineList::ParseInactiveList(std::span<const std::uint8_t>(data, size));
    return 0;
}
