// The physics world and its bodies beside a bare engine program: the steps a frame runs,
// joined bodies that never collide, the contact limit, the matrix helpers, boxes from meshes
// and a dropped piece that comes to rest where the bare program's does.
#include "app/game/d3physics/physicsbody.h"
#include "app/game/d3physics/physicsworld.h"
#include "app/game/d3scene/tests/scenefixture.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace {

using namespace meshfixtures;

class PhysicsTest : public SceneTest {};

// A piece's box 1 x 2 x 1 dropped from height 3 onto the plane.
plat::gl::Matrix DropMatrix() {
    plat::gl::Matrix m = plat::gl::Matrix::Identity();
    m.m[3][1] = 3;
    return m;
}

double BodyHeight(dBodyID body) {
    return dBodyGetPosition(body)[1];
}

struct StepCase {
    const char* name;
    double seconds;
    int steps;
};

class PhysicsStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepTest, AFrameRunsAStepPerMillisecondUpToTen) {
    PhysicsWorld world(nullptr);
    const dBodyID body = dBodyCreate(world.GetWorld());
    EXPECT_EQ(world.Step(GetParam().seconds), GetParam().steps);
    // Gravity 3.5 for steps x 0.02 s: the velocity tells how far the world advanced.
    EXPECT_NEAR(dBodyGetLinearVel(body)[1], -3.5 * 0.02 * GetParam().steps, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Frames, PhysicsStepTest,
                         testing::Values(StepCase{"HalfAMillisecond", 0.0005, 0},
                                         StepCase{"FiveMilliseconds", 0.005, 5},
                                         StepCase{"OneSecond", 1.0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TheWorldIsCurrentUntilDestroyed) {
    auto world = std::make_unique<PhysicsWorld>(nullptr);
    EXPECT_EQ(PhysicsWorld::GetCurrent(), world.get());
    world->Destroy();
    EXPECT_EQ(PhysicsWorld::GetCurrent(), nullptr);
    EXPECT_EQ(world->Step(1.0), 0);
}

TEST_F(PhysicsTest, JoinedBodiesNeverCollideAndLooseOnesDo) {
    for (const bool joined : {true, false}) {
        PhysicsWorld world(nullptr);
        dWorldSetGravity(world.GetWorld(), 0, 0, 0);
        PhysicsBody a, b;
        const float box[6] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
        a.CreateFromBounds(box, 2, &world);
        b.CreateFromBounds(box, 2, &world);
        plat::gl::Matrix m = plat::gl::Matrix::Identity();
        m.m[3][0] = 0.5f; // overlapping by half a box
        b.SetWorldMatrix(m);
        if (joined)
            dJointAttach(dJointCreateBall(world.GetWorld(), nullptr), a.GetBody(), b.GetBody());
        world.Step(0.001);
        EXPECT_EQ(world.GetContactCount() == 0, joined) << (joined ? "joined" : "loose");
    }
}

TEST_F(PhysicsTest, MoreThanSixtyFourTouchingPointsGiveSixtyFourContacts) {
    PhysicsWorld world(nullptr);
    // A trimesh of many small triangles under a box touches it in far more than 64 points.
    std::vector<dReal> vertices;
    std::vector<dTriIndex> indices;
    for (int z = 0; z <= 20; ++z)
        for (int x = 0; x <= 20; ++x)
            vertices.insert(vertices.end(), {dReal(x) * 0.1 - 1, 0, dReal(z) * 0.1 - 1});
    for (int z = 0; z < 20; ++z)
        for (int x = 0; x < 20; ++x) {
            const dTriIndex a = dTriIndex(z * 21 + x);
            indices.insert(indices.end(), {a, a + 21, a + 1, a + 1, a + 21, a + 22});
        }
    const dTriMeshDataID data = dGeomTriMeshDataCreate();
    dGeomTriMeshDataBuildDouble(data, vertices.data(), 3 * sizeof(dReal), int(vertices.size() / 3),
                                indices.data(), int(indices.size()), 3 * sizeof(dTriIndex));
    const dGeomID ground = dCreateTriMesh(world.GetSpace(), data, nullptr, nullptr, nullptr);
    PhysicsBody box;
    const float bounds[6] = {-0.9f, -0.05f, -0.9f, 0.9f, 0.05f, 0.9f};
    box.CreateFromBounds(bounds, 2, &world);
    dContactGeom probe[1000];
    ASSERT_GT(dCollide(box.GetGeometry(), ground, 1000, probe, sizeof(dContactGeom)) & 0xFFFF,
              PhysicsWorld::kMaxContacts)
        << "the pair touches in more points than the limit";
    world.Step(0.001);
    EXPECT_EQ(world.GetContactCount(), std::uint64_t(PhysicsWorld::kMaxContacts));
    box.Destroy();
    world.Destroy();
    dGeomTriMeshDataDestroy(data);
}

// A pose set on a body reads back as it was set: the identity stays the identity (not a
// mirror that swaps x and z) and a turn keeps its sense.
TEST(PhysicsMatrixTest, ARotationRoundTripsThroughTheEngine) {
    dMatrix3 rotation;
    MatrixToOdeRotation(plat::gl::Matrix::Identity(), rotation);
    const dReal identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(rotation[k], identity[k]) << k;
    plat::gl::Matrix yaw = plat::gl::Matrix::Identity();
    yaw.m[0][0] = yaw.m[2][2] = 0;
    yaw.m[0][2] = -1; // the scene's x axis turned onto -z
    yaw.m[2][0] = 1;
    MatrixToOdeRotation(yaw, rotation);
    // The engine turns the column vector x = (1, 0, 0) onto (0, 0, -1) too.
    EXPECT_EQ(rotation[0 * 4 + 0], 0);
    EXPECT_EQ(rotation[2 * 4 + 0], -1);
    plat::gl::Matrix back;
    back.m[0][3] = 7;
    OdeRotationToMatrix(back, rotation);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(back.m[row][column], yaw.m[row][column]) << row << "," << column;
}

TEST_F(PhysicsTest, ABoxFromAMeshIsItsBoundsWithMassFromTheDensity) {
    D3Object cube;
    ASSERT_EQ(Load(cube, WriteMesh("cube", Cube(""))), 0);
    PhysicsWorld world(nullptr);
    PhysicsBody body;
    EXPECT_TRUE(body.CreateFromObject(cube, &world));
    dVector3 sides;
    dGeomBoxGetLengths(body.GetGeometry(), sides);
    EXPECT_EQ(sides[0], 2);
    EXPECT_EQ(sides[1], 2);
    EXPECT_EQ(sides[2], 2);
    dMass mass;
    dBodyGetMass(body.GetBody(), &mass);
    EXPECT_DOUBLE_EQ(mass.mass, 40);
    body.SetHeight(3);
    std::array<float, 3> offset{};
    EXPECT_EQ(body.GetCenterOffset(offset), (std::array<float, 3>{0, 1.5f, 0}));
}

TEST_F(PhysicsTest, ABoxIgnoresTheWorldMatrixAndAnObjectsBodyFollowsIt) {
    D3Object cube;
    ASSERT_EQ(Load(cube, WriteMesh("cube", Cube(""))), 0);
    PhysicsWorld world(nullptr);
    PhysicsBody board, piece;
    board.CreateBox(&world, 8, 0.2f, 8);
    piece.CreateFromObject(cube, &world);
    plat::gl::Matrix placed = plat::gl::Matrix::Identity();
    placed.m[3][0] = 1;
    placed.m[3][1] = 2;
    placed.m[3][2] = 3;
    board.SetWorldMatrix(placed);
    piece.SetWorldMatrix(placed);
    plat::gl::Matrix read;
    EXPECT_EQ(board.GetWorldMatrix(read).m[3][1], 0.0f);
    piece.GetWorldMatrix(read);
    EXPECT_EQ(read.m[3][0], 1.0f);
    EXPECT_EQ(read.m[3][1], 2.0f);
    EXPECT_EQ(read.m[3][2], 3.0f);
    PhysicsBody nowhere;
    nowhere.CreateBox(nullptr, 1, 1, 1);
    EXPECT_EQ(nowhere.GetBody(), nullptr);
    nowhere.Destroy();
}

TEST_F(PhysicsTest, AStaticBoxLeavesItsBodyAndStaysAtTheCentreOfItsBounds) {
    PhysicsWorld world(nullptr);
    PhysicsBody room;
    const float bounds[6] = {2, 0, -4, 6, 2, 0};
    room.CreateFromBounds(bounds, 2, &world);
    ASSERT_NE(room.GetBody(), nullptr);
    EXPECT_FALSE(room.IsStatic());
    room.MakeStatic();
    EXPECT_TRUE(room.IsStatic());
    EXPECT_EQ(room.GetBody(), nullptr);
    plat::gl::Matrix read;
    room.GetWorldMatrix(read);
    EXPECT_EQ(read.m[3][0], 4.0f);
    EXPECT_EQ(read.m[3][1], 1.0f);
    EXPECT_EQ(read.m[3][2], -2.0f);
    for (int k = 0; k < 20; ++k)
        world.Step(0.01); // no body: gravity moves nothing
    EXPECT_EQ(room.GetWorldMatrix(read).m[3][1], 1.0f);
    room.Destroy();
}

// A collision model that answers what it is told and counts the questions.
class AnsweringModel : public CollisionModel {
public:
    explicit AnsweringModel(bool answer) : answer_(answer) {}
    bool Collide(CollisionModel&, int, float, const plat::gl::Matrix*) override {
        ++questions;
        return answer_;
    }
    bool GetCollisionPoint(float point[3], bool) override {
        ++questions;
        point[0] = 7;
        return answer_;
    }
    int questions = 0;

private:
    bool answer_;
};

TEST(PhysicsCollisionTest, BodiesAskTheirModelsAndWithoutOneNeverCollide) {
    for (const bool answer : {true, false}) {
        AnsweringModel mine(answer), theirs(true);
        PhysicsBody body, other, bare;
        body.SetCollisionModel(&mine);
        other.SetCollisionModel(&theirs);
        EXPECT_EQ(body.Collides(other), answer);
        float point[3] = {};
        EXPECT_EQ(body.GetCollisionPoint(point, true), answer);
        EXPECT_EQ(mine.questions, 2);
        EXPECT_FALSE(body.Collides(bare));
        EXPECT_FALSE(bare.Collides(other));
        EXPECT_FALSE(bare.GetCollisionPoint(point, false));
        EXPECT_EQ(mine.questions, 2);
        EXPECT_EQ(theirs.questions, 0);
    }
}

// A stack of three tilted boxes dropped onto the plane, stepped for the frames: the poses they
// come to, which hang on the order the solver takes their many contacts in.
std::vector<float> TumbledPoses(int frames) {
    PhysicsWorld world(nullptr);
    world.CreateGroundPlane();
    std::vector<PhysicsBody> boxes(3);
    const float bounds[6] = {-0.5f, -1, -0.5f, 0.5f, 1, 0.5f};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        boxes[k].CreateFromBounds(bounds, 2, &world);
        plat::gl::Matrix start = plat::gl::Matrix::Identity();
        const float tilt = 0.3f + 0.2f * float(k);
        start.m[0][0] = std::cos(tilt);
        start.m[0][1] = std::sin(tilt);
        start.m[1][0] = -std::sin(tilt);
        start.m[1][1] = std::cos(tilt);
        start.m[3][0] = 0.2f * float(k);
        start.m[3][1] = 1.5f + 2.2f * float(k);
        boxes[k].SetWorldMatrix(start);
    }
    for (int frame = 0; frame < frames; ++frame)
        world.Step(0.02);
    std::vector<float> poses;
    for (const PhysicsBody& box : boxes) {
        plat::gl::Matrix pose;
        box.GetWorldMatrix(pose);
        for (const auto& row : pose.m)
            poses.insert(poses.end(), std::begin(row), std::end(row));
    }
    for (PhysicsBody& box : boxes)
        box.Destroy();
    return poses;
}

// Each world draws its solver's order afresh: what stepped before it (another world, a test run
// earlier in the program) does not change how its bodies fall.
TEST_F(PhysicsTest, AWorldFallsTheSameWhateverSteppedBeforeIt) {
    const std::vector<float> first = TumbledPoses(80);
    for (int k = 0; k < 997; ++k)
        dRand();
    EXPECT_EQ(TumbledPoses(80), first);
}

// The bare engine program: the same world, plane and falling box with the engine's own calls.
double BareDropRestHeight(int frames) {
    dInitODE2(0);
    const dWorldID world = dWorldCreate();
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    const dJointGroupID contacts = dJointGroupCreate(0);
    dWorldSetGravity(world, 0, -3.5, 0);
    dWorldSetCFM(world, 0.00001);
    dCreatePlane(space, 0, 1, 0, 0);
    dMass mass;
    dMassSetZero(&mass);
    dMassSetBox(&mass, 5.0, 1, 2, 1);
    const dGeomID geometry = dCreateBox(space, 1, 2, 1);
    const dBodyID body = dBodyCreate(world);
    dBodySetMass(body, &mass);
    dGeomSetBody(geometry, body);
    dGeomSetPosition(geometry, 0, 3, 0);
    struct Bare {
        dWorldID world;
        dJointGroupID contacts;
    } bare{world, contacts};
    const auto callback = [](void* data, dGeomID a, dGeomID b) {
        const auto* self = static_cast<Bare*>(data);
        dContact contact[64] = {};
        for (dContact& c : contact) {
            c.surface.mode = dContactBounce | dContactSoftCFM;
            c.surface.mu = FLT_MAX;
            c.surface.bounce = 0.1;
            c.surface.bounce_vel = 0.1;
            c.surface.soft_cfm = 0.01;
        }
        const int n = dCollide(a, b, 64, &contact[0].geom, sizeof(dContact));
        for (int k = 0; k < n; ++k)
            dJointAttach(dJointCreateContact(self->world, self->contacts, &contact[k]),
                         dGeomGetBody(a), dGeomGetBody(b));
    };
    for (int frame = 0; frame < frames; ++frame)
        for (int step = 0; step < 10; ++step) {
            dSpaceCollide(space, &bare, callback);
            dWorldQuickStep(world, 0.02);
            dJointGroupEmpty(contacts);
        }
    const double height = BodyHeight(body);
    dJointGroupDestroy(contacts);
    dSpaceDestroy(space);
    dWorldDestroy(world);
    return height;
}

TEST_F(PhysicsTest, ADroppedPieceRestsOnThePlaneWhereTheBareProgramsDoes) {
    constexpr int kFrames = 100;
    PhysicsWorld world(nullptr);
    world.CreateGroundPlane();
    PhysicsBody piece;
    const float bounds[6] = {-0.5f, -1, -0.5f, 0.5f, 1, 0.5f};
    piece.CreateFromBounds(bounds, 2, &world);
    // The identity's engine rotation is a mirror; the drop starts upright in both programs.
    plat::gl::Matrix start = DropMatrix();
    piece.SetWorldMatrix(start);
    dMatrix3 upright;
    dRSetIdentity(upright);
    dGeomSetRotation(piece.GetGeometry(), upright);
    for (int frame = 0; frame < kFrames; ++frame)
        world.Step(1.0);
    const double rest = BodyHeight(piece.GetBody());
    EXPECT_NEAR(rest, BareDropRestHeight(kFrames), 1e-6);
    EXPECT_NEAR(rest, 1.0, 0.05) << "the box's half height above the plane";
}

} // namespace
