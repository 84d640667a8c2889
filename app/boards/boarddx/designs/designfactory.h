#pragma once
// The board design factory: the table of design keys and the board frame each builds. A key is
// compared exactly (case-sensitive, whole name); a key the table does not know builds the wood
// design. The scene asks it for the frame of the settings' current design; the product's
// factory asks it for every key but its own character designs.
#include "app/boards/boarddx/d3frameboard.h"
#include "framework/base/sstring.h"

#include <memory>

class D3DesignSettings;
class D3Scene;
class RenderParams;

// The frame of the key's design, made for the scene (may be null) over the settings (may be
// null), before the steps that follow its making.
std::unique_ptr<D3FrameBoard> CreateBoardFrameForKey(const SString& key, D3DesignSettings* settings,
                                                     D3Scene* scene);

// The far plane of the design's view: 400 for "mia", 410 for "turk", 1200 for "air" and
// "airsepia", 350 for a design with its own room or "egypt", else 160.
double GetFarPlane(const D3DesignSettings& settings);
// The near plane: 1.0 for every design.
double GetNearPlane(const D3DesignSettings& settings);

// The frame of the settings' current design, after making a known design current when the
// settings hold no record for it; then given the scene's render parameters (may be null), its
// character and its piece objects. Owned by the caller.
std::unique_ptr<D3FrameBoard> CreateBoardFrameForDesign(D3DesignSettings* settings, D3Scene* scene,
                                                        RenderParams* renderParams = nullptr);
