// Fuzz target of the board settings' reader: the input is a whole settings file holding the
// "Board" group, its scenery group and the groups of its 3D designs.
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/fuzz/settingsfuzzfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DirEntry file = settingsfuzz::WriteFuzzFile(data, size, "Board", "ini");
    BoardParams board;
    board.Load(file);
    board.UpdateBackground();
    (void)board.GetDiagramFontName();
    return 0;
}
