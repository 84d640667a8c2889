// The bones of a character: angles beyond pi reset, poses, snapshots, limit lines; key frames
// and their blending (segments, easing, the spherical cubic); the queues with their serials,
// commands and the per-frame step; inverse kinematics on a three-bone arm.
#include "app/game/characters/bonemath.h"
#include "app/game/characters/d3char.h"
#include "app/game/characters/d3frameex.h"
#include "app/game/characters/iksolver.h"

#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

dxmath::Matrix Offset(float x, float y, float z) {
    return dxmath::MatrixTranslation(x, y, z);
}

// A root with an arm of three bones, each 2 units long along y, and a hand at its end; every
// frame animated, the rest pose remembered and the animated matrices up to date.
struct Arm {
    D3FrameEx root;
    D3FrameEx upper;
    D3FrameEx lower;
    D3FrameEx hand;
    D3FrameEx sibling;

    Arm() {
        root.name = SString("root");
        upper.name = SString("upper");
        lower.name = SString("lower");
        hand.name = SString("hand");
        sibling.name = SString("other");
        root.firstChild = &upper;
        upper.firstChild = &lower;
        upper.sibling = &sibling;
        lower.firstChild = &hand;
        upper.localMatrix = Offset(0, 2, 0);
        lower.localMatrix = Offset(0, 2, 0);
        hand.localMatrix = Offset(0, 2, 0);
        sibling.localMatrix = Offset(1, 0, 0);
        root.isRoot = true;
        root.RememberRestPose();
        for (D3FrameEx* frame : {&root, &upper, &lower, &hand, &sibling})
            frame->InitAnimation(frame->name);
        root.UpdateHierarchyIntern(nullptr);
    }
};

// The owner that records what the root hands it.
class RecordingCharacter : public D3Char {
public:
    void ExecuteKeyState(const FrameKeyState& state) override { commands.push_back(state.kind); }
    void OnBoneRotates(const BoneMotion& motion) override { motions.push_back(motion); }
    std::vector<std::int32_t> commands;
    std::vector<BoneMotion> motions;
};

TEST(BoneFrames, AnglesBeyondPiResetPiItselfStays) {
    struct Case {
        float angle;
        float kept;
    };
    for (const Case c : {Case{3.2f, 0}, Case{kPi, kPi}, Case{-3.2f, 0}, Case{1.0f, 1.0f}}) {
        D3FrameEx frame;
        FrameEx::SetRotation(&frame, c.angle, 0, 0);
        EXPECT_EQ(frame.angles[0], c.kept) << c.angle;
    }
    D3FrameEx frame;
    frame.lowerLimit[1] = -0.5f;
    frame.angles = {2.0f, -1.0f, 0};
    frame.ClampRotation();
    EXPECT_EQ(frame.angles[0], 2.0f) << "within the default limits";
    EXPECT_EQ(frame.angles[1], -0.5f);
}

TEST(BoneFrames, PosesSnapshotsAndFramesByName) {
    Arm arm;
    arm.upper.animationName = SString("Shoulder");
    EXPECT_EQ(arm.root.FindFrame(SString("Shoulder")), &arm.upper);
    EXPECT_EQ(arm.root.FindFrame(SString("hand")), &arm.hand);
    EXPECT_EQ(arm.root.FindFrame(SString("nobody")), nullptr);

    arm.upper.SetPoseAngles(SString("0.5"), SString("0.25"), SString("0"), SString("wave"), 1);
    arm.root.ApplyPose(SString("wave"), 1);
    EXPECT_FLOAT_EQ(arm.upper.angles[0], 0.5f);
    // A pose no frame knows zeroes the animated frames and leaves an empty entry.
    arm.root.ApplyPose(SString("unknown"), 0);
    EXPECT_EQ(arm.upper.angles, (PoseAngles{0, 0, 0}));
    EXPECT_TRUE(arm.hand.poseTable.count(SString("unknown")));
    EXPECT_TRUE(arm.hand.poseTable[SString("unknown")].empty());

    const PoseKey key{3, {1, 2, 3}, {}};
    arm.upper.angles = {0.1f, 0, 0};
    arm.root.TakeSnapshot(key);
    arm.upper.angles = {0.7f, 0, 0};
    arm.root.TakeSnapshot(key);
    arm.upper.angles = {};
    arm.root.RestoreSnapshot(key);
    EXPECT_FLOAT_EQ(arm.upper.angles[0], 0.1f) << "the first snapshot stays";
    EXPECT_TRUE(arm.upper.HasSnapshot(key));
    EXPECT_FALSE(arm.upper.HasSnapshot(PoseKey{4, {}, {}}));
}

TEST(BoneFrames, LimitLinesWriteAndReadBackAndAShortStreamKeepsTheRest) {
    D3FrameEx frame;
    frame.name = SString("elbow");
    frame.lowerLimit = {-1, -2, -0.5f};
    std::ostringstream written;
    frame.WriteLimits(written);
    EXPECT_EQ(written.str().substr(0, 20), "elbow\r\n-1.00\r\n3.14\r\n");
    std::istringstream all(written.str().substr(7));
    D3FrameEx read;
    EXPECT_EQ(read.ReadLimits(all), 0);
    EXPECT_FLOAT_EQ(read.lowerLimit[2], -0.5f);
    EXPECT_FLOAT_EQ(read.limitStep[2], 0.05f);
    // Four lines only: lower x, upper x, lower y, upper y; the rest keep their values.
    std::istringstream shortStream("-0.3\r\n0.3\r\n-0.2\r\n0.2\r\n");
    D3FrameEx partly;
    EXPECT_NE(partly.ReadLimits(shortStream), 0);
    EXPECT_FLOAT_EQ(partly.upperLimit[1], 0.2f);
    EXPECT_FLOAT_EQ(partly.lowerLimit[2], -kPi);
    EXPECT_FLOAT_EQ(partly.limitStep[0], 0.05f);
}

// A pose key at the time with the translation.
KeyFrame PoseAt(double time, float x, std::int32_t mode = 0) {
    CharCommandHeader header(time);
    header.mode = mode;
    return KeyFrame(Offset(x, 0, 0), header, KeyAction{});
}

TEST(KeyFrames, SegmentsAndTheirBlendFactor) {
    struct Case {
        double elapsed;
        float x; // the blended translation: keys at x = 0, 10, 20 at times 0, 1, 2
        const char* what;
    };
    for (const Case c : {Case{0.25, 2.5f, "a quarter into the first segment"},
                         Case{1.0, 10.0f, "on a key: the segment that ends there, u = 1"},
                         Case{5.0, 20.0f, "past the last key: its state"}}) {
        KeyFrameContainer container;
        for (int k = 0; k < 3; ++k)
            container.AddKey(PoseAt(k, 10.0f * k));
        container.AdvanceTime(c.elapsed);
        FrameKeyState state;
        bool changed = true;
        container.CreateAnimationFrame(false, state, changed);
        EXPECT_FLOAT_EQ(state.matrix.m[3][0], c.x) << c.what;
        EXPECT_FALSE(changed) << "no rotation";
    }
    KeyFrameContainer container;
    container.AddKey(PoseAt(0, 0));
    container.AddKey(PoseAt(1, 0));
    EXPECT_EQ(container.FindSegment(1.0), 0u);
    EXPECT_EQ(container.FindSegment(0.0), 0u);
    EXPECT_EQ(container.FindSegment(1.5), 1u);
}

TEST(KeyFrames, EasedTimeSwingsBetweenTheEnds) {
    KeyFrameContainer container;
    container.AddKey(PoseAt(0, 0, 2));
    container.AddKey(PoseAt(2, 0));
    EXPECT_EQ(container.Mode(), 2);
    EXPECT_DOUBLE_EQ(container.EaseTime(1), 1);
    EXPECT_DOUBLE_EQ(container.EaseTime(3), 1);
    EXPECT_DOUBLE_EQ(container.EaseTime(0), 0);
    EXPECT_NEAR(container.EaseTime(2), 2, 1e-12);
}

// A pose key turned about y.
KeyFrame TurnedAt(double time, float yaw, std::int32_t mode = 0) {
    CharCommandHeader header(time);
    header.mode = mode;
    return KeyFrame(bonemath::MatrixRotationYawPitchRoll(yaw, 0, 0), header, KeyAction{});
}

TEST(KeyFrames, FourKeysBlendTheInnerSegmentSphericallyCubicTheEndsWithTwoKeys) {
    // Keys turning unevenly: 0, 0.2, 1.2, 1.4 radians at times 0..3.
    const float yaws[] = {0, 0.2f, 1.2f, 1.4f};
    const auto at = [&](double elapsed, bool& changed) {
        KeyFrameContainer container;
        for (int k = 0; k < 4; ++k)
            container.AddKey(TurnedAt(k, yaws[k], k == 0 ? 3 : 0));
        container.AdvanceTime(elapsed);
        FrameKeyState state;
        container.CreateAnimationFrame(false, state, changed);
        return state;
    };
    // The eased time of 1.5 of 3 is 1.5: the middle of the inner segment.
    bool changed = false;
    const FrameKeyState inner = at(1.5, changed);
    EXPECT_TRUE(changed);
    FrameKeyState two;
    KeyFrameContainer::BlendTwo(two, false, TurnedAt(1, yaws[1]), TurnedAt(2, yaws[2]), 0.5f);
    FrameKeyState four;
    KeyFrameContainer::BlendFour(four, false, TurnedAt(0, yaws[0]), TurnedAt(1, yaws[1]),
                                 TurnedAt(2, yaws[2]), TurnedAt(3, yaws[3]), 0.5f);
    EXPECT_FLOAT_EQ(inner.matrix.m[0][0], four.matrix.m[0][0]);
    EXPECT_FLOAT_EQ(inner.matrix.m[0][2], four.matrix.m[0][2]);
    // Off the middle the cubic runs at its own pace (the keys' steps are uneven).
    FrameKeyState twoQuarter;
    KeyFrameContainer::BlendTwo(twoQuarter, false, TurnedAt(1, yaws[1]), TurnedAt(2, yaws[2]),
                                0.25f);
    FrameKeyState fourQuarter;
    KeyFrameContainer::BlendFour(fourQuarter, false, TurnedAt(0, yaws[0]), TurnedAt(1, yaws[1]),
                                 TurnedAt(2, yaws[2]), TurnedAt(3, yaws[3]), 0.25f);
    EXPECT_GT(std::fabs(fourQuarter.matrix.m[0][2] - twoQuarter.matrix.m[0][2]), 1e-3);
    // The first segment is the plain two-key blend.
    const double firstElapsed = std::acos(1 - 2 * 0.5 / 3) * 3 / kPi; // eased time 0.5
    const FrameKeyState first = at(firstElapsed, changed);
    FrameKeyState firstTwo;
    KeyFrameContainer::BlendTwo(firstTwo, false, TurnedAt(0, yaws[0]), TurnedAt(1, yaws[1]), 0.5f);
    EXPECT_NEAR(first.matrix.m[0][2], firstTwo.matrix.m[0][2], 1e-5);
    // At its ends the cubic passes through its keys.
    FrameKeyState start;
    KeyFrameContainer::BlendFour(start, false, TurnedAt(0, yaws[0]), TurnedAt(1, yaws[1]),
                                 TurnedAt(2, yaws[2]), TurnedAt(3, yaws[3]), 0);
    EXPECT_NEAR(start.matrix.m[0][2], TurnedAt(1, yaws[1]).matrix.m[0][2], 1e-6);
}

// The root blends two different keys as any frame; a turn in one axis alone is a change; the
// root hands on the next key's sync token in the last tenth of a segment only; a container
// not in the cubic mode blends its inner segments with two keys; one that is to finish does
// so once past its last key.
TEST(KeyFrames, RootBlendsChangesSyncTokensAndTheirModes) {
    FrameKeyState root;
    EXPECT_FALSE(KeyFrameContainer::BlendTwo(root, true, PoseAt(0, 0), PoseAt(1, 10), 0.5f));
    EXPECT_FLOAT_EQ(root.matrix.m[3][0], 5);
    FrameKeyState turned;
    EXPECT_TRUE(
        KeyFrameContainer::BlendTwo(turned, false, TurnedAt(0, 0), TurnedAt(1, 0.6f), 0.5f));
    // A turn reversed about one axis changes one part of the rotation alone, its cosine stays.
    const auto about = [](double time, float yaw, float pitch, float roll) {
        return KeyFrame(bonemath::MatrixRotationYawPitchRoll(yaw, pitch, roll),
                        CharCommandHeader(time), KeyAction{});
    };
    for (const auto& [name, yaw, pitch, roll] : {std::tuple{"yaw", 0.6f, 0.0f, 0.0f},
                                                 {"pitch", 0.0f, 0.6f, 0.0f},
                                                 {"roll", 0.0f, 0.0f, 0.6f}}) {
        FrameKeyState reversed;
        EXPECT_TRUE(KeyFrameContainer::BlendTwo(reversed, false, about(0, yaw, pitch, roll),
                                                about(1, -yaw, -pitch, -roll), 1.0f))
            << name;
        EXPECT_FALSE(KeyFrameContainer::BlendTwo(reversed, false, about(0, yaw, pitch, roll),
                                                 about(1, yaw, pitch, roll), 1.0f))
            << name << " kept";
    }

    int token = 0;
    for (const auto& [elapsed, isRoot, handsOn] :
         {std::tuple{0.95, true, true}, {0.85, true, false}, {0.95, false, false}}) {
        KeyFrameContainer container;
        container.AddKey(PoseAt(0, 0));
        KeyFrame last = PoseAt(1, 10);
        last.header.syncToken = &token;
        container.AddKey(last);
        container.AdvanceTime(elapsed);
        FrameKeyState state;
        bool changed = false;
        EXPECT_EQ(container.CreateAnimationFrame(isRoot, state, changed) == &token, handsOn)
            << elapsed << " " << isRoot;
    }

    const float yaws[] = {0, 0.2f, 1.2f, 1.4f};
    KeyFrameContainer linear;
    for (int k = 0; k < 4; ++k)
        linear.AddKey(TurnedAt(k, yaws[k]));
    linear.AdvanceTime(1.25);
    FrameKeyState inner;
    bool changed = false;
    linear.CreateAnimationFrame(false, inner, changed);
    FrameKeyState two;
    KeyFrameContainer::BlendTwo(two, false, TurnedAt(1, yaws[1]), TurnedAt(2, yaws[2]), 0.25f);
    EXPECT_FLOAT_EQ(inner.matrix.m[0][2], two.matrix.m[0][2]);

    KeyFrameContainer finite;
    finite.AddKey(PoseAt(0, 0));
    finite.AddKey(PoseAt(1, 10));
    finite.MarkFinite();
    finite.AdvanceTime(1.0);
    EXPECT_FALSE(finite.IsFinished()) << "on the last key";
    finite.AdvanceTime(0.01);
    EXPECT_TRUE(finite.IsFinished());
}

TEST(KeyFrames, TwoEqualKeysOnTheRootChangeNothing) {
    const KeyFrame key = PoseAt(0, 3);
    FrameKeyState state;
    EXPECT_FALSE(KeyFrameContainer::BlendTwo(state, true, key, key, 0.5f));
    EXPECT_FALSE(KeyFrameContainer::BlendTwo(state, false, key, key, 0.5f));
    EXPECT_FLOAT_EQ(state.matrix.m[3][0], 3);
}

TEST(KeyFrames, HeadersTakeDistinctSerialsFromSeveralThreads) {
    const CharCommandHeader first;
    const CharCommandHeader second;
    EXPECT_EQ(second.serial, first.serial + 1);
    std::vector<std::int32_t> serials[2];
    std::thread a([&] {
        for (int i = 0; i < 20000; ++i)
            serials[0].push_back(CharCommandHeader().serial);
    });
    std::thread b([&] {
        for (int i = 0; i < 20000; ++i)
            serials[1].push_back(CharCommandHeader().serial);
    });
    a.join();
    b.join();
    std::set<std::int32_t> all(serials[0].begin(), serials[0].end());
    all.insert(serials[1].begin(), serials[1].end());
    EXPECT_EQ(all.size(), 40000u);
}

TEST(AnimationQueues, KeysOfOneHeaderFormOneAnimationAStaleKeyIsDropped) {
    Arm arm;
    const CharCommandHeader header(0.0);
    for (double time : {0.0, 0.5, 1.0}) {
        CharCommandHeader at = header;
        at.time = time;
        arm.root.PushPoseKeys(at, KeyAction{});
    }
    for (D3FrameEx* frame : {&arm.root, &arm.upper, &arm.hand}) {
        ASSERT_EQ(frame->animationQueue->Count(), 1u);
        EXPECT_EQ(frame->animationQueue->Current().KeyCount(), 3u);
    }
    // Its animation gone, a later key of that serial starts nothing.
    arm.hand.animationQueue->PopCurrent();
    CharCommandHeader late = header;
    late.time = 2;
    arm.hand.animationQueue->AddKey(KeyFrame(Offset(0, 0, 0), late, KeyAction{}));
    EXPECT_EQ(arm.hand.animationQueue->Count(), 0u);
}

TEST(AnimationQueues, ACommandBetweenTwoPoseAnimationsPlaysBetweenThem) {
    Arm arm;
    RecordingCharacter character;
    arm.root.SetOwner(&character);
    CharCommandHeader older(0.0);
    arm.root.PushPoseKeys(older, KeyAction{});
    older.time = 1;
    arm.root.PushPoseKeys(older, KeyAction{});
    arm.root.MarkAnimationFinite(older);
    arm.root.PushCommand(2, 7, 9);
    CharCommandHeader newer(0.0);
    arm.root.PushPoseKeys(newer, KeyAction{});
    ASSERT_EQ(arm.root.PendingAnimationCount(), 3u);
    // The older animation plays to its end, then the command runs, then the newer one plays.
    EXPECT_FALSE(arm.root.FrameMove(0.6));
    EXPECT_FALSE(arm.root.FrameMove(0.6));
    EXPECT_TRUE(character.commands.empty());
    EXPECT_FALSE(arm.root.FrameMove(0.1)) << "the finished animation leaves";
    EXPECT_TRUE(arm.root.FrameMove(0.1));
    EXPECT_EQ(character.commands, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(arm.root.PendingAnimationCount(), 1u);
    EXPECT_EQ(arm.root.animationQueue->Current().KeyAt(0).header.serial, newer.serial);
}

TEST(AnimationQueues, DroppingOlderAnimationsKeepsCommandsOfKindsThreeFourAndFive) {
    AnimationQueue queue;
    for (std::int32_t kind = 1; kind <= 4; ++kind)
        queue.AddKey(KeyFrame::Command(kind, 0, 0));
    queue.AddKey(KeyFrame::Record(std::string("carry")));
    queue.AddKey(KeyFrame::Text(1, SString("hello")));
    queue.AddKey(PoseAt(0, 0));
    const CharCommandHeader later;
    queue.AddKey(KeyFrame(Offset(0, 0, 0), later, KeyAction{}));
    queue.DropOlderThan(later.serial);
    std::multiset<std::int32_t> kinds;
    for (std::size_t i = 0; i < queue.Count(); ++i)
        kinds.insert(queue.At(i).FirstKeyKind());
    EXPECT_EQ(kinds, (std::multiset<std::int32_t>{0, 3, 4, 5})) << "the later pose stays too";
}

TEST(AnimationQueues, ABoneWithAnEmptyQueueLetsItsSiblingsAndChildrenPlay) {
    struct Case {
        bool emptyUpper;
        const char* what;
    };
    for (const Case c :
         {Case{false, "every bone has its animation"}, Case{true, "the upper arm has none"}}) {
        Arm arm;
        CharCommandHeader header(0.0);
        arm.root.PushPoseKeys(header, KeyAction{});
        header.time = 1;
        arm.root.PushPoseKeys(header, KeyAction{});
        if (c.emptyUpper)
            arm.upper.animationQueue->Clear();
        arm.root.FrameMove(0.5);
        EXPECT_DOUBLE_EQ(arm.sibling.animationQueue->Current().Elapsed(), 0.5) << c.what;
        EXPECT_DOUBLE_EQ(arm.hand.animationQueue->Current().Elapsed(), 0.5) << c.what;
    }
}

TEST(InverseKinematics, TheArmReachesAReachableTarget) {
    Arm arm;
    IkChain chain(0.05, &arm.hand);
    EXPECT_EQ(chain.EffectorDistance(), 10000.0);
    for (D3FrameEx* bone : {&arm.lower, &arm.upper, &arm.root})
        chain.AddBone(bone);
    chain.target = {2.5f, 3.0f, 0.5f};
    IkSolver solver(&arm.root);
    EXPECT_TRUE(solver.SolveIk(chain, false));
    const dxmath::Vector3f hand = bonemath::Translation(arm.hand.animatedCombinedMatrix);
    EXPECT_NEAR(hand.x, 2.5f, 0.06);
    EXPECT_NEAR(hand.y, 3.0f, 0.06);
    EXPECT_NEAR(hand.z, 0.5f, 0.06);
}

TEST(InverseKinematics, APlacedArmReachesATargetWhereItStands) {
    // The arm stands half a turn about y and 13 units along z, as a character stands at its
    // board; the target is a point of the scene, which the arm's own space would mirror.
    Arm arm;
    IkChain chain(0.05, &arm.hand);
    for (D3FrameEx* bone : {&arm.lower, &arm.upper, &arm.root})
        chain.AddBone(bone);
    dxmath::Matrix placement = dxmath::MatrixRotationY(3.14159265f);
    placement.m[3][2] = 13.0f;
    chain.target = {-2.5f, 3.0f, 12.5f};
    IkSolver solver(&arm.root, &placement);
    EXPECT_TRUE(solver.SolveIk(chain, false));
    const dxmath::Vector3f hand = bonemath::Translation(arm.hand.animatedCombinedMatrix);
    EXPECT_NEAR(hand.x, -2.5f, 0.06);
    EXPECT_NEAR(hand.y, 3.0f, 0.06);
    EXPECT_NEAR(hand.z, 12.5f, 0.06);
}

TEST(InverseKinematics, SweepsAParallelChainAndStopsOnLockedBones) {
    // Already at the target: one sweep measures it and turns nothing (parallel directions).
    Arm arm;
    IkChain chain(0.05, &arm.hand);
    chain.AddBone(&arm.upper);
    chain.target = {0, 6, 0};
    IkSolver solver(&arm.root);
    EXPECT_TRUE(solver.SolveIk(chain, false));
    EXPECT_LT(chain.EffectorDistance(), 0.05) << "a sweep measured the distance";
    EXPECT_EQ(arm.upper.angles, (PoseAngles{0, 0, 0}));
    // Every bone locked at 0 and the target out of reach: no solution.
    Arm locked;
    IkChain far(0.05, &locked.hand);
    for (D3FrameEx* bone : {&locked.lower, &locked.upper}) {
        bone->lowerLimit = {0, 0, 0};
        bone->upperLimit = {0, 0, 0};
        far.AddBone(bone);
    }
    far.target = {30, 0, 0};
    IkSolver lockedSolver(&locked.root);
    EXPECT_FALSE(lockedSolver.SolveIk(far, false));
    EXPECT_EQ(locked.upper.angles, (PoseAngles{0, 0, 0}));
    // Without an attached object the hand's own place counts.
    Arm attached;
    IkChain own(0.05, &attached.hand);
    own.AddBone(&attached.upper);
    own.target = {0, 6, 0};
    EXPECT_TRUE(IkSolver(&attached.root).SolveIk(own, true));
}

TEST(BoneMath, QuaternionProductsFollowTheMatrixProducts) {
    const dxmath::Quaternion a = bonemath::QuaternionRotationYawPitchRoll(0.3f, 0.2f, -0.4f);
    const dxmath::Quaternion b = bonemath::QuaternionRotationYawPitchRoll(-1.1f, 0.5f, 0.1f);
    const dxmath::Matrix product =
        bonemath::MatrixRotationQuaternion(a) * bonemath::MatrixRotationQuaternion(b);
    const dxmath::Matrix combined =
        bonemath::MatrixRotationQuaternion(bonemath::QuaternionMultiply(a, b));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(product.m[r][c], combined.m[r][c], 1e-5) << r << "," << c;
    const dxmath::Quaternion back =
        bonemath::QuaternionRotationMatrix(bonemath::MatrixRotationQuaternion(b));
    const float dot = back.x * b.x + back.y * b.y + back.z * b.z + back.w * b.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5);
}

void ExpectQuaternion(const dxmath::Quaternion& q, float x, float y, float z, float w,
                      const char* what) {
    EXPECT_NEAR(q.x, x, 1e-5) << what;
    EXPECT_NEAR(q.y, y, 1e-5) << what;
    EXPECT_NEAR(q.z, z, 1e-5) << what;
    EXPECT_NEAR(q.w, w, 1e-5) << what;
}

// A half turn about x lies at a right angle to the rest pose in quaternion space: both arcs
// are equally long, and the blend keeps the key as it is (a quarter turn about +x halfway);
// the opposite key blends the other way round.
TEST(BoneMath, ABlendToAHalfTurnKeepsTheKeysOwnSide) {
    const dxmath::Quaternion rest;
    const float half = std::sqrt(0.5f);
    ExpectQuaternion(bonemath::QuaternionSlerp(rest, {1, 0, 0, 0}, 0.5f), half, 0, 0, half, "+x");
    ExpectQuaternion(bonemath::QuaternionSlerp(rest, {-1, 0, 0, 0}, 0.5f), -half, 0, 0, half, "-x");
}

// The spline's control points with one neighbour a half turn away (at a right angle, so
// neither arc is shorter): the neighbour is kept as it is. The control point next to it turns
// an eighth of the way back (sin and cos of pi/8), the one at the half turn itself a quarter
// turn.
TEST(BoneMath, SplineNeighboursAtARightAngleStayAsTheyAre) {
    const dxmath::Quaternion rest;
    const dxmath::Quaternion turn{1, 0, 0, 0};
    const float s8 = std::sin(static_cast<float>(M_PI) / 8),
                c8 = std::cos(static_cast<float>(M_PI) / 8);
    const float half = std::sqrt(0.5f);
    dxmath::Quaternion a, b, c;
    bonemath::QuaternionSquadSetup(a, b, c, turn, rest, rest, rest);
    ExpectQuaternion(a, -s8, 0, 0, c8, "first: a");
    ExpectQuaternion(b, 0, 0, 0, 1, "first: b");
    ExpectQuaternion(c, 0, 0, 0, 1, "first: c");
    bonemath::QuaternionSquadSetup(a, b, c, rest, rest, turn, rest);
    ExpectQuaternion(a, -s8, 0, 0, c8, "third: a");
    ExpectQuaternion(b, half, 0, 0, -half, "third: b");
    ExpectQuaternion(c, 1, 0, 0, 0, "third: c");
    bonemath::QuaternionSquadSetup(a, b, c, rest, rest, rest, turn);
    ExpectQuaternion(a, 0, 0, 0, 1, "last: a");
    ExpectQuaternion(b, -s8, 0, 0, c8, "last: b");
    ExpectQuaternion(c, 0, 0, 0, 1, "last: c");
}

// A copied key state keeps the text of a kind 6 command and drops it from every other kind;
// the second text travels with every kind.
TEST(KeyFrames, ACopiedStateKeepsItsTextOnlyForKindSix) {
    for (const std::int32_t kind : {5, 6, 7}) {
        FrameKeyState state;
        state.kind = kind;
        state.text = SString("said");
        state.text2 = SString("also");
        const FrameKeyState copy(state);
        EXPECT_EQ(copy.kind, kind);
        EXPECT_EQ(copy.text, SString(kind == 6 ? "said" : "")) << kind;
        EXPECT_EQ(copy.text2, SString("also")) << kind;
    }
}

} // namespace
