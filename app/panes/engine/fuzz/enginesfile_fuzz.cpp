// Fuzz target of the engines file: the input is a whole "Engines.lay" (binary or text form),
// read as the six panes' display settings and as a window's engine list, and written back.
#include "app/engines/configuredenginestore.h"
#include "app/settings/fuzz/settingsfuzzfile.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "app/settings/searchinfoparams.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry file = settingsfuzz::WriteFuzzFile(data, size, "Engines", "lay");
    RZConfig config(file);
    for (int pane = 0; pane < 6; ++pane) {
        SearchInfoParams settings(pane);
        settings.LoadFrom(config);
        settings.SetMultiLine(true);
        settings.SetLineCount(settings.lineCount);
        settings.SaveTo(config);
    }
    RZEngineConfigStore store(config);
    if (store.OpenGroup(SString("Engines"))) {
        EngineSpecStore configuredEngines;
        configuredEngines.Load(store);
        store.ResetGroup(SString("Engines"));
        configuredEngines.Save(store);
    }
    return 0;
}
