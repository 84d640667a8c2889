/*
 * Fills the folder entry and the three camera slots, so none starts null.
 */
#include "app/game/d3scene/renderparams.h"

RenderParams::RenderParams() : folder(std::make_unique<DirEntry>(DirEntryFlag(kFolderFlag))) {
    for (auto& camera : cameras)
        camera = std::make_unique<OrbitCamera>();
}

RenderParams::~RenderParams() = default;
