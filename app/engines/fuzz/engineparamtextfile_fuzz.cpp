// Fuzz target of the text parameter file reader: the input is a whole ".param" file, read into
// entries of every type and written back.
#include "app/engines/engineparamtextfile.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchFolder() + "Engine.param";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<EngineParamTextFile::Entry> entries(4);
    const std::int32_t types[] = {1, 2, 5, 6};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].type = types[i];
        entries[i].name = SString(("Key" + std::to_string(i)).c_str());
    }
    std::int32_t hash = 16;
    EngineParamTextFile::Load(SString(path.c_str()), SString("Engine"), entries, hash);
    EngineParamTextFile::Save(SString(path.c_str()), SString("Engine"), entries, hash);
    return 0;
}
