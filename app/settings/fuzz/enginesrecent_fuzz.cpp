// Fuzz target of the recent-engines file: the input is "Engines.recent" (binary or text form),
// read into the store of configured engines and written back.
#include "app/engines/configuredenginestore.h"
#include "app/settings/enginesrecentfile.h"
#include "app/settings/fuzz/settingsfuzzfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry file = settingsfuzz::WriteFuzzFile(data, size, "Engines", "recent");
    EngineSpecStore store;
    LoadRecentEngines(store, file.GetFull());
    for (const auto& engineSpec : store.GetSpecs())
        (void)engineSpec->SupportsVariant(2);
    SaveRecentEngines(store, file.GetFull());
    return 0;
}
