// Fuzz target of the pane grid's layout reader: the input is a whole "Default" layout file,
// binary or text (see settingsfuzzfile.h), and a grid reads its group from it.
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/settings/fuzz/settingsfuzzfile.h"
#include "app/settings/rzconfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry path = settingsfuzz::WriteFuzzFile(data, size, "Default", "lay");
    GridParentWindow grid(SString("Game"));
    RZConfig config(path);
    grid.ReadLayout(config);
    return 0;
}
