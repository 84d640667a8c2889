#pragma once
// The program's 3-D data folder the build made, as the accelerated board's pictures and timings
// on llvmpipe read it: its media, its effects and its designs, drawn in software.
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/looks/boardsettings/d3sceneryparams.h"

#include <cstdlib>
#include <filesystem>

namespace boarddxtesting {

inline void UseBuildsDataFolder() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SetMediaFolders({ARDENIX_3D_FOLDER});
    SetEffectFolder(std::filesystem::path(ARDENIX_3D_FOLDER) / "Effects");
    D3SceneryParams::SetDesignRoot(
        DirEntry(SString(std::filesystem::path(ARDENIX_3D_FOLDER).parent_path().c_str())));
}

inline void ForgetBuildsDataFolder() {
    D3SceneryParams::SetDesignRoot(DirEntry());
    SetEffectFolder({});
}

} // namespace boarddxtesting
