// The key-mask table of a theme key: an input takes the place of the mask file, which the
// table reads (the entry count capped, each entry's search mask in the file's version).
#include "app/db/database/keymasktable.h"
#include "app/db/keys/ckoio.h"
#include "common/fuzz/scratchfile.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t kThemeKey = 0x200000;
    static const std::string keyPath = [] {
        const std::string path = fuzz::ScratchFolder() + "theme.ckn";
        std::filesystem::remove(path);
        return path;
    }();
    auto key = std::make_unique<FileCko>(SString(keyPath.c_str()), kThemeKey);
    KeyMaskTable table(&key, kThemeKey);
    const std::string maskPath = table.GetMaskPath().GetStr();
    const std::string name = maskPath.substr(fuzz::ScratchFolder().size());
    fuzz::WriteScratch(name, data, size);
    table.Load();
    table.GetEntryCount();
    return 0;
}
