// Fuzz target of the pane display settings: the input is a settings file read into the tree
// and cross-table sets, which are then written back and read again.
#include "app/settings/fuzz/settingsfuzzfile.h"
#include "app/settings/tableparams.h"
#include "app/settings/treeparams.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry file = settingsfuzz::WriteFuzzFile(data, size, "Panes", "ini");
    TreeParams tree;
    tree.Load(file);
    TableParams table;
    table.Load(file);
    tree.Save(file);
    table.Save(file);
    TreeParams again;
    again.Load(file);
    return 0;
}
