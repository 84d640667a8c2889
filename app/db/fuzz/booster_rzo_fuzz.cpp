// The "rzo" companion of the search booster: the input is the whole file; its header is read,
// changed and written back.
#include "app/db/search/filerzo.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteScratch("games.rzo", data, size);
    FileRzo companion(SString((fuzz::ScratchFolder() + "games.rzh").c_str()));
    FileRzo::Header header = companion.GetHeader();
    header[0] ^= 1;
    companion.SetHeader(header);
    return 0;
}
