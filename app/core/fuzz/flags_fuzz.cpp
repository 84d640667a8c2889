// Flag files: loaded, then a few bits tested and set as the database does.
#include "app/core/files/flagcontainer.h"
#include "common/fuzz/scratchfile.h"
#include "framework/base/direntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("input.flags", data, size);
    FlagContainer flags(2);
    flags.Load(DirEntry(SString(path.c_str())));
    for (std::uint32_t record = 0; record < 1000; record += 97) {
        flags.TestBit(record, 1);
        flags.SetBit(record, 1, true);
    }
    return 0;
}
