// The design factory's table of keys: which class each key builds, the wood design for every
// other name (the keys are compared exactly), and the fall-back design for a name the settings
// hold no record of.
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
#include "app/boards/boarddx/designs/designfactory.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

struct KeyCase {
    const char* name;
    const char* key;
    // A pointer, because type_info cannot be copied; the objects typeid refers to last as long as
    // the program, so it stays valid in the table.
    const std::type_info* design;
};

class DesignKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DesignKeys, BuildTheirDesign) {
    const KeyCase& c = GetParam();
    D3SceneryParams scenery{SString("Board")};
    // Every key gets a record, even the misspelt and the empty one. Without it the settings would
    // not know the design, the fall-back would replace the name, and the factory would never see
    // the key under test.
    scenery.Designs().emplace(c.key, MaterialParams(SString(c.key)));
    scenery.Current = SString(c.key);
    D3DesignSettings settings(&scenery);
    // No scene is needed to make a frame; the render parameters are left out as well and default
    // to null.
    const std::unique_ptr<D3FrameBoard> frame = CreateBoardFrameForDesign(&settings, nullptr);
    ASSERT_NE(frame, nullptr);
    const D3FrameBoard& made = *frame;
    // Applied to a reference to a polymorphic class, typeid gives the class of the object itself.
    // The match is exact: a class derived from the expected one would fail here, while a
    // dynamic_cast would let it pass.
    EXPECT_EQ(typeid(made), *c.design) << typeid(made).name();
}

// "wood" has no entry in the factory's table and reaches its class by the same miss as "stauntn".
// "Glass" misses because of its capital letter. "mia" and "turk" have far planes of their own but
// no entry, so they build wood too.
INSTANTIATE_TEST_SUITE_P(
    Table, DesignKeys,
    testing::Values(KeyCase{"Staunton", "staunton", &typeid(D3FrameBoardStaunton)},
                    KeyCase{"HiDefWoodIsStaunton", "hidefwood", &typeid(D3FrameBoardStaunton)},
                    KeyCase{"Air", "air", &typeid(D3FrameBoardAir)},
                    KeyCase{"AirSepia", "airsepia", &typeid(D3FrameBoardAir)},
                    KeyCase{"Vexmor", "vexmor", &typeid(D3FrameBoardVexmor)},
                    KeyCase{"Glass", "glass", &typeid(D3FrameBoardGlass)},
                    KeyCase{"Simple", "simple", &typeid(D3FrameBoardSimple)},
                    KeyCase{"Marble", "marble", &typeid(D3FrameBoardMarble)},
                    KeyCase{"Metal", "metal", &typeid(D3FrameBoardMetal)},
                    KeyCase{"Chrome", "chrome", &typeid(D3FrameBoardChrome)},
                    KeyCase{"SilverIsChrome", "silver", &typeid(D3FrameBoardChrome)},
                    KeyCase{"GoldIsChrome", "gold", &typeid(D3FrameBoardChrome)},
                    KeyCase{"Egypt", "egypt", &typeid(D3FrameBoardEgypt)},
                    KeyCase{"WoodAlternativeIsEgypt", "woodalternative",
                            &typeid(D3FrameBoardEgypt)},
                    KeyCase{"IceWhite", "icewhite", &typeid(D3FrameBoardIce)},
                    KeyCase{"SculptureBlack", "sculptureblack", &typeid(D3FrameBoardSculpture)},
                    KeyCase{"SymbolsMarble", "symbolsmarble", &typeid(D3FrameBoardSymbols)},
                    KeyCase{"Wood", "wood", &typeid(D3FrameBoardWood)},
                    KeyCase{"EmptyNameIsWood", "", &typeid(D3FrameBoardWood)},
                    KeyCase{"MisspeltIsWood", "stauntn", &typeid(D3FrameBoardWood)},
                    KeyCase{"CapitalGlassIsWood", "Glass", &typeid(D3FrameBoardWood)},
                    KeyCase{"MiaReachedDirectlyIsWood", "mia", &typeid(D3FrameBoardWood)},
                    KeyCase{"TurkReachedDirectlyIsWood", "turk", &typeid(D3FrameBoardWood)}),
    [](const auto& info) { return std::string(info.param.name); });

// Two records are offered and neither is the current name. Glass is expected although symbolswood
// was put in first, so the choice does not follow the order of insertion.
TEST(DesignFactory, AnUnknownDesignFallsBackToAKnownOne) {
    D3SceneryParams scenery{SString("Board")};
    for (const char* name : {"symbolswood", "glass"})
        scenery.Designs().emplace(name, MaterialParams(SString(name)));
    scenery.Current = SString("nowhere");
    D3DesignSettings settings(&scenery);
    const std::unique_ptr<D3FrameBoard> frame = CreateBoardFrameForDesign(&settings, nullptr);
    // The cast gives null for a null frame as well as for another class, so this one check covers
    // both.
    EXPECT_NE(dynamic_cast<D3FrameBoardGlass*>(frame.get()), nullptr);
    // The fall-back is written into the settings and not just used for this frame, so later
    // readers of the design name see "glass" too.
    EXPECT_STREQ(settings.GetDesignName().GetStr(), "glass");
}

} // namespace

namespace {

struct PlaneCase {
    const char* name;
    const char* design;
    // Copied into the design's record, where it decides what HasRoom answers.
    bool room;
    double farPlane;
};

class FarPlanes : public testing::TestWithParam<PlaneCase> {};

TEST_P(FarPlanes, FollowTheDesign) {
    const PlaneCase& c = GetParam();
    D3SceneryParams scenery{SString("Board")};
    MaterialParams record{SString(c.design)};
    record.room = c.room;
    scenery.Designs().emplace(c.design, record);
    scenery.Current = SString(c.design);
    // Const settings are enough: the plane functions only read them and, unlike the making of a
    // frame, never change the current design.
    const D3DesignSettings settings(&scenery);
    EXPECT_EQ(GetFarPlane(settings), c.farPlane);
    EXPECT_EQ(GetNearPlane(settings), 1.0);
}

// Mia and Turk have a room here and still expect 400 and 410, which shows that their names are
// tested before the room's 350. Egypt gets 350 by name without a room. "clubroom" is no key of the
// factory and gets 350 by its room alone, and glass, with neither, falls through to 160.
INSTANTIATE_TEST_SUITE_P(Table, FarPlanes,
                         testing::Values(PlaneCase{"Mia", "mia", true, 400},
                                         PlaneCase{"Turk", "turk", true, 410},
                                         PlaneCase{"AirSepia", "airsepia", false, 1200},
                                         PlaneCase{"ARoomDesign", "clubroom", true, 350},
                                         PlaneCase{"Egypt", "egypt", false, 350},
                                         PlaneCase{"Glass", "glass", false, 160}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
