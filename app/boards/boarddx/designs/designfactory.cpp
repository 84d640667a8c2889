/*
 * Turns a design name into a finished board frame and gives the depth range of that design's view.
 * The name is looked up in a table of makers, built once and kept for the program's life, and a
 * miss makes the wood frame. CreateBoardFrameForDesign wraps that lookup: it first repairs a
 * current design the settings do not know, then reads the name, builds the frame, and finishes it
 * in a set order. The plane functions do not use the table but compare names on their own, so a
 * new design that needs a deeper view has to be entered in both places.
 */
#include "app/boards/boarddx/designs/designfactory.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/designs/d3frameboardair.h"
#include "app/boards/boarddx/designs/d3frameboardchrome.h"
#include "app/boards/boarddx/designs/d3frameboardegypt.h"
#include "app/boards/boarddx/designs/d3frameboardglass.h"
#include "app/boards/boarddx/designs/d3frameboardice.h"
#include "app/boards/boarddx/designs/d3frameboardmarble.h"
#include "app/boards/boarddx/designs/d3frameboardmetal.h"
#include "app/boards/boarddx/designs/d3frameboardsculpture.h"
#include "app/boards/boarddx/designs/d3frameboardsimple.h"
#include "app/boards/boarddx/designs/d3frameboardstaunton.h"
#include "app/boards/boarddx/designs/d3frameboardsymbols.h"
#include "app/boards/boarddx/designs/d3frameboardvexmor.h"
#include "app/boards/boarddx/designs/d3frameboardwood.h"

#include <functional>

namespace {

using DesignMaker = std::function<std::unique_ptr<D3FrameBoard>(D3Scene*, D3DesignSettings*)>;

// Design must derive from D3FrameBoard and have a (scene, settings) constructor; the lambda's
// unique_ptr<Design> is converted to the base pointer by DesignMaker's return type.
template <typename Design> DesignMaker MakerOf() {
    return [](D3Scene* scene, D3DesignSettings* settings) {
        return std::make_unique<Design>(scene, settings);
    };
}

// The keys in the order they are tested, with the class each builds.
struct DesignKey {
    const char* key;
    DesignMaker make;
};

const std::vector<DesignKey>& DesignKeys() {
    static const std::vector<DesignKey> keys = {
        {"staunton", MakerOf<D3FrameBoardStaunton>()},
        {"hidefwood", MakerOf<D3FrameBoardStaunton>()},
        {"air", MakerOf<D3FrameBoardAir>()},
        {"airsepia", MakerOf<D3FrameBoardAir>()},
        {"vexmor", MakerOf<D3FrameBoardVexmor>()},
        {"glass", MakerOf<D3FrameBoardGlass>()},
        {"simple", MakerOf<D3FrameBoardSimple>()},
        {"marble", MakerOf<D3FrameBoardMarble>()},
        {"metal", MakerOf<D3FrameBoardMetal>()},
        {"chrome", MakerOf<D3FrameBoardChrome>()},
        {"silver", MakerOf<D3FrameBoardChrome>()},
        {"gold", MakerOf<D3FrameBoardChrome>()},
        {"egypt", MakerOf<D3FrameBoardEgypt>()},
        {"woodalternative", MakerOf<D3FrameBoardEgypt>()},
        {"ice", MakerOf<D3FrameBoardIce>()},
        {"icewhite", MakerOf<D3FrameBoardIce>()},
        {"iceblack", MakerOf<D3FrameBoardIce>()},
        {"sculpture", MakerOf<D3FrameBoardSculpture>()},
        {"sculptureblack", MakerOf<D3FrameBoardSculpture>()},
        {"symbolswood", MakerOf<D3FrameBoardSymbols>()},
        {"symbolsmetal", MakerOf<D3FrameBoardSymbols>()},
        {"symbolsmarble", MakerOf<D3FrameBoardSymbols>()},
    };
    return keys;
}

} // namespace

std::unique_ptr<D3FrameBoard> CreateBoardFrameForKey(const SString& key, D3DesignSettings* settings,
                                                     D3Scene* scene) {
    // The keys are all different, so at most one entry matches; a key entered twice would only
    // ever use its first entry.
    for (const DesignKey& entry : DesignKeys())
        if (key == SString(entry.key))
            return entry.make(scene, settings);
    return std::make_unique<D3FrameBoardWood>(scene, settings);
}

std::unique_ptr<D3FrameBoard> CreateBoardFrameForDesign(D3DesignSettings* settings, D3Scene* scene,
                                                        RenderParams* renderParams) {
    // This has to come before GetDesignName below, because the fall-back changes the current name
    // that is then looked up.
    if (settings && !settings->IsDesignKnown())
        settings->SelectFallbackDesign();
    std::unique_ptr<D3FrameBoard> frame =
        CreateBoardFrameForKey(settings ? settings->GetDesignName() : SString(), settings, scene);
    // The parameters go in before the character and the pieces are created, so both steps find
    // them already set.
    frame->SetRenderParams(renderParams);
    frame->CreateCharacter();
    frame->CreatePieceObjects();
    return frame;
}

double GetFarPlane(const D3DesignSettings& settings) {
    const SString design = settings.GetDesignName();
    if (design == SString("mia"))
        return 400;
    if (design == SString("turk"))
        return 410;
    // Tested before the room, so an air design keeps 1200 even if its record has a room.
    if (design == SString("air") || design == SString("airsepia"))
        return 1200;
    if (settings.HasRoom() || design == SString("egypt"))
        return 350;
    return 160;
}

double GetNearPlane(const D3DesignSettings&) {
    return 1.0;
}
