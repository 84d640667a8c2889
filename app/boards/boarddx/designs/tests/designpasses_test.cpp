// The drawing passes of the board frame and of its designs on the recording device: what the
// plain board draws in each pass and the states it leaves, the blend factors of each design's
// translucent board, and what sets each design apart (Staunton's sphere and sphere map, Glass's
// square and kept maps, Egypt's physics box, Symbols' turns, Wood without its mesh, Vexmor's
// light).
#include "app/boards/boarddx/designs/d3frameboardegypt.h"
#include "app/boards/boarddx/designs/d3frameboardglass.h"
#include "app/boards/boarddx/designs/d3frameboardsymbols.h"
#include "app/boards/boarddx/designs/d3frameboardvexmor.h"
#include "app/boards/boarddx/designs/d3frameboardwood.h"
#include "app/boards/boarddx/designs/tests/designfixture.h"
#include "app/game/d3physics/physicsworld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using meshfixtures::Cube;
using meshfixtures::Triangle;

// Adds only a suite name. None of these tests writes a file, so marble is drawn here from an empty
// design folder.
class BoardPasses : public DesignTest {};

TEST_F(BoardPasses, WithoutAFloorTextureOnlyTheSurfaceIsDrawn) {
    D3FrameBoard& board = Make("marble");
    EXPECT_EQ(board.RenderBoard({}), 0);
    // The whole list is compared, so a second draw call would fail as surely as a wrong vertex
    // count.
    EXPECT_EQ(Lines("DrawSceneTriangles"),
              std::vector<std::string>{"DrawSceneTriangles " +
                                       std::to_string(D3FrameBoard::kSurfaceVertices)});
    std::unique_ptr<plat::gl::Texture> floor;
    device->CreateTexture(2, 2, plat::gl::kA8R8G8B8, nullptr, floor);
    board.SetFloorTexture(std::move(floor));
    // Drops the surface's draw from the first pass; otherwise the count below would be three, not
    // two.
    log->Clear();
    board.RenderBoard({});
    EXPECT_EQ(Lines("DrawSceneTriangles").size(), 2u);
}

TEST_F(BoardPasses, TheTranslucentBoardLeavesBlendingOff) {
    D3FrameBoard& board = Make("marble");
    board.RenderBoard({plat::gl::Matrix::Identity(), nullptr, nullptr, true});
    // The space after the number belongs to the prefix: without it, a search for state 27 would
    // also find states such as 270.
    const std::vector<std::string> blending = Lines("SetRenderState 27 ");
    ASSERT_FALSE(blending.empty());
    EXPECT_EQ(blending.front(), "SetRenderState 27 1");
    EXPECT_EQ(blending.back(), "SetRenderState 27 0");
}

TEST_F(BoardPasses, ADesignWithItsOwnRoomDrawsNoBlock) {
    // Make runs the adjustment before the factory creates the frame, so the frame sees the room
    // flag from its construction on.
    D3FrameBoard& board = Make("marble", [](MaterialParams& p) { p.room = true; });
    board.RenderBoardBlock({});
    EXPECT_TRUE(Lines("DrawSceneTriangles").empty());
    // One material line is allowed, and it must begin with 1 1 1 1. The expected text is taken
    // from the log itself, so the values after those four are not checked; with no such line
    // LastLine gives an empty string and the comparison fails.
    EXPECT_EQ(Lines("SetMaterial"), std::vector<std::string>{LastLine("SetMaterial 1 1 1 1")});
    EXPECT_EQ(dx->GetCurrentPreset(), 6);
}

TEST_F(BoardPasses, TheBlockIsBlackAndLeavesAWhiteMaterial) {
    D3FrameBoard& board = Make("marble");
    board.RenderBoardBlock({});
    EXPECT_EQ(Lines("DrawSceneTriangles"), std::vector<std::string>{"DrawSceneTriangles 30"});
    const std::vector<std::string> materials = Lines("SetMaterial");
    // The lines stand in call order: the first material must be black, and the second is the one
    // the device is left with. Asserting the count first keeps the indexing below within the
    // vector.
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].rfind("SetMaterial 0 0 0 1", 0), 0u) << materials[0];
    EXPECT_EQ(materials[1].rfind("SetMaterial 1 1 1 1", 0), 0u) << materials[1];
}

TEST_F(BoardPasses, WithoutAnEffectTheArrowPassStillRuns) {
    D3FrameBoard& board = Make("marble");
    EXPECT_EQ(board.RenderBoardEffect({}), 0);
    EXPECT_TRUE(Lines("DrawSceneTriangles").empty());
    // Prepare's hook recorder writes into the same log as the device, so hooks can be found, and
    // their order against device calls checked, with the same searches.
    EXPECT_EQ(Lines("hook"), std::vector<std::string>{"hook RenderArrowsEffect"});
}

TEST_F(BoardPasses, TheEffectDrawsTheBoardInEachPassThenTheArrows) {
    D3FrameBoard& board = Make("marble");
    std::unique_ptr<plat::gl::Effect> effect;
    device->CreateEffect("scene", effect);
    log->Clear();
    EffectPassRecord record;
    record.effect = effect.get();
    record.shadowPass = true;
    board.RenderBoardEffect(record);
    EXPECT_EQ(Lines("Effect.SetTechnique"),
              std::vector<std::string>{"Effect.SetTechnique RenderShadow"});
    EXPECT_EQ(Lines("DrawSceneTriangles").size(), 1u);
    // The hook has to be the very last line, which shows that the arrows come after the board's
    // draw and after whatever the effect does to end its pass.
    EXPECT_EQ(log->Lines().back(), "hook RenderArrowsEffect");
}

TEST_F(BoardPasses, AfterTheSidesTheAmbientIsTheAmbientLightGrey) {
    D3FrameBoard& board = Make("marble", [](MaterialParams& p) { p.AmbientLight = 0x40; });
    // Puts a foreign value straight on the device, then clears the log, so the state 139 line
    // found below can only come from the sides pass.
    device->SetRenderState(139, 0x12345678);
    log->Clear();
    EXPECT_EQ(board.RenderBoardSides({}), 0);
    EXPECT_EQ(Lines("DrawSceneTriangles"), std::vector<std::string>{"DrawSceneTriangles 24"});
    EXPECT_EQ(LastLine("SetRenderState 139 "),
              "SetRenderState 139 " + std::to_string(DXRuntime::MakeGrey(0x40)));
}

// One row of the table: the test's name suffix, the design's key, the values expected for states
// 19 and 20, and whether the pass asks for a translucent board.
struct BlendCase {
    const char* name;
    const char* design;
    std::uint32_t source, destination;
    bool translucent;
};

class TranslucentBoards : public DesignTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(TranslucentBoards, BlendByTheirDesignsFactors) {
    const BlendCase& c = GetParam();
    // The mesh must be in the folder before Make, which creates the frame and initialises its
    // device objects.
    WriteMesh(c.design, "board.x", Cube("board.png"));
    D3FrameBoard& board = Make(c.design);
    board.RenderBoard({plat::gl::Matrix::Identity(), nullptr, nullptr, c.translucent});
    // Each factor must be set exactly once; even a repeat of the same value fails. For Chrome the
    // log must hold one "SetRenderState 19 6" and one "SetRenderState 20 5".
    EXPECT_EQ(Lines("SetRenderState 19 "),
              std::vector<std::string>{"SetRenderState 19 " + std::to_string(c.source)});
    EXPECT_EQ(Lines("SetRenderState 20 "),
              std::vector<std::string>{"SetRenderState 20 " + std::to_string(c.destination)});
    EXPECT_EQ(LastLine("SetRenderState 27 "), "SetRenderState 27 0");
}

// Air is the one row that does not ask for translucency and still expects its factors. Names must
// be unique in the suite, as they become the test suffixes.
INSTANTIATE_TEST_SUITE_P(Designs, TranslucentBoards,
                         testing::Values(BlendCase{"Staunton", "staunton", 5, 6, true},
                                         BlendCase{"Glass", "glass", 5, 6, true},
                                         BlendCase{"Chrome", "chrome", 6, 5, true},
                                         BlendCase{"Egypt", "egypt", 6, 5, true},
                                         BlendCase{"Ice", "ice", 6, 5, true},
                                         BlendCase{"Sculpture", "sculpture", 6, 5, true},
                                         BlendCase{"Wood", "wood", 6, 5, true},
                                         BlendCase{"Metal", "metal", 2, 9, true},
                                         BlendCase{"BaseOfMarble", "marble", 2, 9, true},
                                         BlendCase{"AirAlwaysBlends", "air", 5, 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Staunton : public DesignTest {
protected:
    // Each mesh is a single triangle, and the tests count one DrawSceneTriangles line per mesh, so
    // the number of lines tells which parts were drawn.
    D3FrameBoard& MakeStaunton(bool monoColour) {
        WriteMesh("staunton", "board.x", Triangle());
        WriteMesh("staunton", "side.x", Triangle());
        WriteMesh("staunton", "sphere.x", Triangle());
        return Make("staunton", [&](MaterialParams& p) { p.MonoColorBackground = monoColour; });
    }
    // Counts the draws of one effect pass. Clearing the log after the effect is made limits the
    // count to this call, so it can be used repeatedly in one test. The effect dies on return, so
    // the board must not be drawn with it afterwards.
    std::size_t EffectDraws(D3FrameBoard& board, bool shadowPass) {
        std::unique_ptr<plat::gl::Effect> effect;
        device->CreateEffect("scene", effect);
        log->Clear();
        EffectPassRecord record;
        record.effect = effect.get();
        record.shadowPass = shadowPass;
        board.RenderBoardEffect(record);
        return Lines("DrawSceneTriangles").size();
    }
};

TEST_F(Staunton, AMonoColourBackgroundDrawsNoSphere) {
    D3FrameBoard& board = MakeStaunton(true);
    board.RenderBoard({});
    EXPECT_EQ(Lines("DrawSceneTriangles").size(), 2u) << "board and sides";
    EXPECT_EQ(EffectDraws(board, false), 2u);
    EXPECT_EQ(EffectDraws(board, true), 2u);
}

TEST_F(Staunton, WithoutItTheSphereIsDrawnInTheScenePassOnly) {
    D3FrameBoard& board = MakeStaunton(false);
    board.RenderBoard({});
    EXPECT_EQ(Lines("DrawSceneTriangles").size(), 3u);
    EXPECT_EQ(EffectDraws(board, false), 3u);
    // The shadow pass has one draw fewer than the scene pass: board and sides remain, the sphere
    // is left out.
    EXPECT_EQ(EffectDraws(board, true), 2u);
}

TEST_F(Staunton, AMissingSceneSphereMapIsToldOncePerInitialisation) {
    D3FrameBoard& board = MakeStaunton(false);
    // Counts over all messages since the test began. Clearing the log does not touch them, so a
    // second initialisation raises the count from 1 to 2 instead of starting again.
    const auto told = [&] {
        return std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
            return m.find(": ") != std::string::npos &&
                   m.find("SphereMapScene.bmp") != std::string::npos;
        });
    };
    // Make has already run both InitDeviceObjects and RestoreDeviceObjects, so a count of one also
    // shows that the restore does not repeat the message.
    EXPECT_EQ(told(), 1);
    board.InitDeviceObjects();
    EXPECT_EQ(told(), 2);
    log->Clear();
    board.RenderBoard({});
    EXPECT_TRUE(Lines("SetTexture 1 texture").empty()) << "no reflection on the sides";
}

TEST_F(DesignTest, GlassSquaresAreTwoPercentLargerAndItKeepsEarlierMaps) {
    // The cast to a reference throws if the factory made another type, which fails the test. The
    // size is 2.6 * 1.02 = 2.652.
    auto& glass = dynamic_cast<D3FrameBoardGlass&>(Make("glass"));
    EXPECT_FLOAT_EQ(glass.GetSquareSize(), 2.652f);
    EXPECT_EQ(glass.GetLastWhiteSphereMap(), nullptr);
    std::unique_ptr<plat::gl::Texture> white, black;
    device->CreateTexture(2, 2, plat::gl::kA8R8G8B8, nullptr, white);
    device->CreateTexture(2, 2, plat::gl::kA8R8G8B8, nullptr, black);
    PiecePassRecord record;
    record.whiteTexture = white.get();
    record.blackTexture = black.get();
    glass.RenderPieces(record);
    // A pass without maps must not overwrite the remembered ones: the pointers checked below are
    // still those of the first pass.
    glass.RenderPieces(PiecePassRecord{});
    EXPECT_EQ(glass.GetLastWhiteSphereMap(), white.get());
    EXPECT_EQ(glass.GetLastBlackSphereMap(), black.get());
}

TEST_F(DesignTest, EgyptsPhysicsBoxIsTheBoardMeshForWoodAlternative) {
    PhysicsWorld world(nullptr);
    // Has to be set before Make, since Prepare hands this pointer to the frame.
    physicsWorld = &world;
    const auto physicsOn = [](MaterialParams& p) { p.Physics = true; };
    WriteMesh("woodalternative", "board.x", Cube("board.png"));
    Make("woodalternative", physicsOn);
    ASSERT_NE(frame->GetPhysicsBody(), nullptr);
    EXPECT_TRUE(frame->GetPhysicsBody()->IsPlacedFromBounds());
    // Destroys the old frame first; Make's assignment alone would build the new frame while the
    // old one still existed.
    frame.reset();
    Make("egypt", physicsOn);
    ASSERT_NE(frame->GetPhysicsBody(), nullptr);
    EXPECT_FALSE(frame->GetPhysicsBody()->IsPlacedFromBounds());
    frame.reset();
    // Make creates the folder again but empty. Without board.x this design gets no body at all,
    // whereas egypt above got one without any mesh.
    std::filesystem::remove_all(Folder("woodalternative"));
    Make("woodalternative", physicsOn);
    EXPECT_EQ(frame->GetPhysicsBody(), nullptr);
}

TEST_F(DesignTest, SymbolsTurnBothColoursWithTheSide) {
    auto& symbols = dynamic_cast<D3FrameBoardSymbols&>(Make("symbolswood"));
    // ToggleSide flips the side and returns the new value but leaves the rotations alone; SetSide
    // is what turns the pieces. So the rotations stay 0 here, become 3.14 after SetSide(false),
    // keep 3.14 through the second toggle and return to 0 with SetSide(true).
    EXPECT_FALSE(symbols.ToggleSide());
    EXPECT_EQ(symbols.GetPieces().GetWhiteRotation(), 0);
    EXPECT_EQ(symbols.GetPieces().GetBlackRotation(), 0);
    symbols.SetSide(false);
    EXPECT_DOUBLE_EQ(symbols.GetPieces().GetWhiteRotation(), 3.14);
    EXPECT_DOUBLE_EQ(symbols.GetPieces().GetBlackRotation(), 3.14);
    EXPECT_TRUE(symbols.ToggleSide());
    EXPECT_DOUBLE_EQ(symbols.GetPieces().GetBlackRotation(), 3.14);
    symbols.SetSide(true);
    EXPECT_EQ(symbols.GetPieces().GetWhiteRotation(), 0);
}

TEST_F(DesignTest, WoodWithoutItsMeshDrawsAsTheBaseBoard) {
    auto& wood = dynamic_cast<D3FrameBoardWood&>(Make("wood"));
    ASSERT_FALSE(wood.HasBoardMesh());
    const BoardPassRecord record{plat::gl::Matrix::Identity(), nullptr, nullptr, true};
    wood.RenderBoard(record);
    wood.RenderBoardEffect({});
    // Copied before the device and its log are replaced. The serial numbers are taken out because
    // objects made in the second run may be numbered differently.
    const std::vector<std::string> woodLines = Unnumbered();
    // The plain frame on a fresh device and state cache.
    frame.reset();
    // Both runs must start from the same device states, or the logs could differ for reasons other
    // than the design. The old frame, which holds a raw pointer to the old device, is gone by now.
    dx = &MakeRuntime();
    MakeDevice(*dx);
    // Built directly, not by the factory, but from the same settings, whose current design is
    // still wood, so both frames work from the same material parameters.
    D3FrameBoard plain(nullptr, &settings);
    Prepare(plain);
    plain.RenderBoard(record);
    plain.RenderBoardEffect({});
    EXPECT_EQ(Unnumbered(), woodLines);
}

TEST_F(DesignTest, VexmorsLightSitsWhereTheEyeWasWhenTheLightsWereMade) {
    auto& vexmor = dynamic_cast<D3FrameBoardVexmor&>(Make("vexmor"));
    vexmor.SetCameraEye({3, 20, -25});
    vexmor.ApplyLights();
    // Moves the eye after the lights are made. A light that followed the eye would now stand at
    // -10, 5, 30 and fail the position check.
    vexmor.SetCameraEye({-10, 5, 30});
    const plat::gl::Light& light = vexmor.GetLightZero();
    EXPECT_EQ(light.type, 2u);
    EXPECT_EQ(light.position, (std::array<float, 3>{3, 20, -25}));
    // The direction is the negated position, so the light points from the eye's old place to the
    // origin.
    EXPECT_EQ(light.direction, (std::array<float, 3>{-3, -20, 25}));
    EXPECT_EQ(light.range, 75);
    // Prepare cleared the log after the first initialisation, so this one line belongs to the
    // ApplyLights call above.
    EXPECT_EQ(Lines("LightEnable"), std::vector<std::string>{"LightEnable 0 1"});
}

} // namespace
