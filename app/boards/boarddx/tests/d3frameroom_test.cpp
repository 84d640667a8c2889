// The rooms: the room design's meshes with their roles from their names, empty rooms for the
// other designs, no room drawn without the design's room flag, the physics obstacles only with
// "Physics" on, the Mia room whose only shell is the non-reflecting group, the groups the
// character rooms draw in each pass, and damaged or missing room folders that leave the room
// out with a message.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3frameroom.h"
#include "app/game/d3physics/physicsworld.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "app/looks/boardsettings/d3sceneryparams.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RoomTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        MakeRuntime();
        MakeDevice(*runtime);
        root = fs::temp_directory_path() / ("ardenix-room-" + std::to_string(getpid()));
        fs::create_directories(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        Direct3DTest::TearDown();
    }
    // The design current in the scenery settings, with or without its room flag and physics.
    void UseDesign(const char* name, bool roomFlag, bool physics) {
        scenery.Designs().emplace(name, MaterialParams(SString(name)));
        scenery.Current = SString(name);
        MaterialParams& record = MaterialParams::GetCurrent(scenery);
        record.room = roomFlag;
        record.Physics = physics;
    }
    void Load(D3FrameRoom& room, const fs::path& dataRoot) {
        room.SetDevice(device.get());
        room.SetDesign(&view);
        room.SetPhysicsWorld(&world);
        room.SetDataRoot(dataRoot);
        room.SetMessageSink([this](const char* text) { messages.push_back(text); });
        room.InitDeviceObjects();
        room.RestoreDeviceObjects();
    }
    static fs::path BuildData() { return fs::path(ARDENIX_3D_FOLDER).parent_path(); }
    int Draws() const { return log->Count("DrawSceneTriangles"); }
    // The draws of the named meshes: one a subset.
    static int Subsets(const D3FrameRoom& room, const std::vector<std::string>& names) {
        int subsets = 0;
        for (const std::string& name : names) {
            const RoomMesh* found = room.FindMesh(name);
            EXPECT_NE(found, nullptr) << name;
            subsets += found ? int(found->mesh->GetSubsetCount()) : 0;
        }
        return subsets;
    }
    // The draws of one pass of the room's scenery.
    int SceneryDraws(D3FrameRoom& room, bool blended, bool sceneryOnly) {
        RoomSceneryRecord record;
        record.blended = blended;
        record.sceneryOnly = sceneryOnly;
        log->Clear();
        room.RenderScenery(record);
        return Draws();
    }

    fs::path root;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
    PhysicsWorld world{nullptr};
    std::vector<std::string> messages;
};

TEST_F(RoomTest, TheRoomDesignLoadsItsMeshesWithTheirRolesAndDrawsThem) {
    UseDesign("quarnroom", true, true);
    D3FrameRoom room;
    Load(room, BuildData());
    ASSERT_NE(room.FindMesh("room"), nullptr);
    EXPECT_TRUE(room.FindMesh("room")->shell);
    EXPECT_TRUE(room.FindMesh("chair")->environment);
    EXPECT_FALSE(room.FindMesh("table")->shell);
    ASSERT_NE(room.FindMesh("rim")->body, nullptr) << "the rim is an obstacle with physics";
    EXPECT_TRUE(room.FindMesh("rim")->body->IsStatic());
    EXPECT_TRUE(messages.empty());
    log->Clear();
    room.RenderPlain(plat::gl::Matrix::Identity());
    EXPECT_GT(Draws(), 0) << "the walls";
    const int walls = Draws();
    room.RenderScenery({});
    EXPECT_GT(Draws(), walls) << "the furniture";
    room.DeleteDeviceObjects();
}

// Through the shadow map's effect the furniture is drawn, not the shell: in the scene's pass
// with the technique of its texture and environment, in the depth pass with none.
TEST_F(RoomTest, TheFurnitureIsDrawnThroughTheEffectWithoutTheShell) {
    UseDesign("quarnroom", true, false);
    D3FrameRoom room;
    Load(room, BuildData());
    std::unique_ptr<plat::gl::Effect> effect;
    ASSERT_EQ(device->CreateEffect("scene", effect), 0);
    log->Clear();
    room.RenderEffect({});
    EXPECT_EQ(log->Text(), "") << "no effect";
    RoomEffectRecord record;
    record.effect = effect.get();
    room.RenderEffect(record);
    const int scene = Draws();
    std::vector<std::string> techniques;
    for (const std::string& line : log->Lines())
        if (line.rfind("Effect.SetTechnique ", 0) == 0)
            techniques.push_back(line.substr(20));
    // Two pieces of the furniture reflect the scenery, the chair among them; two are textured
    // without reflection.
    EXPECT_EQ(techniques, (std::vector<std::string>{"RenderScene", "RenderScene",
                                                    "RenderScenePlane", "RenderScenePlane"}));
    EXPECT_EQ(scene, 4) << "one draw a mesh in the effect's one pass, the shell left out";
    log->Clear();
    record.depthOnly = true;
    room.RenderEffect(record);
    EXPECT_EQ(Draws(), scene) << "the same meshes";
    EXPECT_EQ(log->Count("Effect.SetTechnique"), 0);
    room.DeleteDeviceObjects();
}

TEST_F(RoomTest, OtherDesignsHaveAnEmptyRoomAndNoRoomFlagDrawsNone) {
    UseDesign("wood", true, false);
    D3FrameRoom other;
    Load(other, BuildData());
    EXPECT_TRUE(other.GetMeshes().empty());

    UseDesign("quarnroom", false, false);
    D3FrameRoom flagless;
    Load(flagless, BuildData());
    EXPECT_FALSE(flagless.GetMeshes().empty()) << "loaded";
    EXPECT_EQ(flagless.FindMesh("rim")->body, nullptr) << "no physics, no obstacle";
    log->Clear();
    flagless.RenderPlain(plat::gl::Matrix::Identity());
    flagless.RenderScenery({});
    EXPECT_EQ(Draws(), 0) << "but not drawn";
}

TEST_F(RoomTest, InTheMiaRoomOnlyTheNonReflectingGroupIsAShell) {
    UseDesign("mia", true, false);
    MaterialParams::GetCurrent(scenery).firstCharacter = true;
    const fs::path objects = root / "3d/Character/Mia/Room/standard/Objects";
    fs::create_directories(objects);
    const fs::path mia = BuildData() / "3d/Character/Mia/Room/standard/Objects";
    for (const char* name : {"nonreflecting.x", "table.x", "objects.x"})
        fs::copy_file(mia / name, objects / name);
    fs::copy_file(BuildData() / "3d/Room/Objects/room.x", objects / "room.x");
    D3FrameRoomMia room;
    Load(room, root);
    ASSERT_EQ(room.GetMeshes().size(), 4u);
    for (const RoomMesh& mesh : room.GetMeshes())
        EXPECT_EQ(mesh.shell, mesh.mesh->GetName() == "nonreflecting") << mesh.mesh->GetName();
    EXPECT_TRUE(room.FindMesh("table")->environment) << "the mirroring table";
    EXPECT_TRUE(room.FindMesh("objects")->always);
    // The scenery's plain pass draws all but the shell, the reflection only the objects that
    // always show; the room has no glass for the blended pass.
    EXPECT_EQ(SceneryDraws(room, false, false), Subsets(room, {"table", "objects", "room"}));
    EXPECT_GT(Draws(), 0);
    EXPECT_EQ(SceneryDraws(room, false, true), Subsets(room, {"objects"}));
    EXPECT_EQ(SceneryDraws(room, true, false), 0);
}

// The Turk's room draws each group in its pass: the shell in the plain pass, the furniture
// without the glass in the scenery's plain pass and through the effect, the glass alone in the
// blended pass, and the objects that always show in the reflection; without the room flag the
// shell is left out.
TEST_F(RoomTest, TheTurksRoomDrawsEachGroupInItsPass) {
    UseDesign("turk", true, false);
    D3FrameRoomTurk room;
    Load(room, BuildData());
    ASSERT_FALSE(room.GetMeshes().empty());
    log->Clear();
    room.RenderPlain(plat::gl::Matrix::Identity());
    EXPECT_EQ(Draws(), Subsets(room, {"oem1x", "oem2x"})) << "the shell";
    EXPECT_GT(Draws(), 0);
    const std::vector<std::string> furniture{"em1x", "em2x", "piecebox"};
    EXPECT_EQ(SceneryDraws(room, false, false), Subsets(room, furniture));
    EXPECT_EQ(SceneryDraws(room, true, false), Subsets(room, {"glass"}));
    EXPECT_EQ(SceneryDraws(room, false, true), Subsets(room, {"em2x", "piecebox"}));
    std::unique_ptr<plat::gl::Effect> effect;
    ASSERT_EQ(device->CreateEffect("scene", effect), 0);
    RoomEffectRecord record;
    record.effect = effect.get();
    log->Clear();
    room.RenderEffect(record);
    EXPECT_EQ(Draws(), Subsets(room, furniture)) << "the effect leaves the glass out";
    room.DeleteDeviceObjects();

    MaterialParams::GetCurrent(scenery).room = false;
    log->Clear();
    room.RenderPlain(plat::gl::Matrix::Identity());
    EXPECT_EQ(Draws(), 0) << "no room flag";
}

TEST_F(RoomTest, TheTurksPieceBoxIsAnObstacleOnlyWithPhysics) {
    for (const bool physics : {false, true}) {
        UseDesign("turk", true, physics);
        D3FrameRoomTurk room;
        Load(room, BuildData());
        ASSERT_NE(room.FindMesh("piecebox"), nullptr);
        EXPECT_EQ(room.FindMesh("piecebox")->body != nullptr, physics);
        EXPECT_TRUE(room.FindMesh("glass")->glass);
        EXPECT_TRUE(room.FindMesh("oem2x")->shell && room.FindMesh("oem2x")->always);
    }
}

TEST_F(RoomTest, AMissingOrDamagedRoomFolderLeavesTheRoomOutWithAMessage) {
    UseDesign("quarnroom", true, false);
    D3FrameRoom missing;
    Load(missing, root);
    EXPECT_TRUE(missing.GetMeshes().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], D3FrameRoom::kIncompleteRoomText);

    messages.clear();
    const fs::path objects = root / "3d/Room/Objects";
    fs::create_directories(objects);
    fs::copy_file(BuildData() / "3d/Room/Objects/room.x", objects / "room.x");
    std::ofstream(objects / "chair.x") << "xof 0303txt 0032\r\nMesh { 40000; 1.0;";
    D3FrameRoom damaged;
    Load(damaged, root);
    EXPECT_EQ(damaged.GetMeshes().size(), 1u) << "the walls load";
    EXPECT_EQ(messages.size(), 1u);
    log->Clear();
    damaged.RenderPlain(plat::gl::Matrix::Identity());
    EXPECT_GT(Draws(), 0);
}

} // namespace
