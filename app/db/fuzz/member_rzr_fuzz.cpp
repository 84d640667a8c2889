// The native database's "rzr" header-switch journal, which an open writes back, read through
// the database.
#include "app/db/fuzz/memberfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FuzzMember("rzr", data, size);
}
