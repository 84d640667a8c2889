// The native database's "flags" member file, read through the database.
#include "app/db/fuzz/memberfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FuzzMember("flags", data, size);
}
