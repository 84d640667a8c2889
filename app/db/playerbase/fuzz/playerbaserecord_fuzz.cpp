// Fuzz target of the encyclopedia's record member: each input is the file; its header and
// the first records are read.
#include "app/db/playerbase/playerbaserecordfile.h"
#include "common/fuzz/scratchfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("input.pmm", data, size);
    PlayerBaseRecordFile file(DirEntry(SString(path.c_str())));
    PlayerBaseRecord record;
    for (std::int32_t n = -1; n < 8; ++n)
        file.ReadRecord(n, record);
    return 0;
}
