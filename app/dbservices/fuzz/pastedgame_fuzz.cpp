// Fuzz target of the reader of pasted "RZV Game" blocks: each input is a clipboard block; its
// archive is taken out and unpacked into a private folder, which goes again afterwards.
#include "app/db/collections/pastedgame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> archive;
    if (!ExtractPastedArchive(data, size, archive))
        return 0;
    PastedGameArchive unpacked;
    unpacked.Unpack(archive);
    return 0;
}
