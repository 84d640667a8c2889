// The characters' reach at their boards: placed as the character board places them (half a turn
// about the vertical axis, facing the board from Black's side) at the board of their design,
// each character's moving hand reaches above every square, on either side of a turned board,
// while the pelvis and the legs keep their stance, the spine only leans, and every bone keeps
// within its joint limits.
#include "app/game/characters/tests/charfixture.h"

#include "app/game/characters/d3charmia.h"
#include "app/game/characters/d3charturk.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// The square sizes of the two character designs' boards (their square-size settings 56 and 55
// against the frame's 55 for 2.6 units).
constexpr float kMiaSquare = 56.0f / 55.0f * 2.6f;
constexpr float kTurkSquare = 2.6f;
// Where a hand aims above a square: the heights of the lowest and the highest pieces the boards
// hand the character plus the clearance of 2.0 above them, and the top of a knight's carrying arc.
constexpr float kReachHeights[] = {2.68f + 2.0f, 4.0f + 2.0f, 6.0f + 2.0f, 10.0f};
// How near the hand comes to its target: a tenth of a square.
constexpr float kReachMiss = 0.26f;
// How far the chest may move as the spine leans: the waist and the chest lean at most 0.8
// radians together over the spine's 8.75 units.
constexpr float kChestLean = 5.0f;

struct ReachCase {
    const char* name;
    bool turk;
    bool turned;
    float square;
};

std::ostream& operator<<(std::ostream& out, const ReachCase& c) {
    return out << c.name;
}

float ReachDistance(const dxmath::Vector3f& a, const dxmath::Vector3f& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

std::string ReachSquareName(int square) {
    return std::string{char('a' + square / 8), char('1' + square % 8)};
}

class CharacterReachTest : public CharacterTest<D3CharChess>,
                           public ::testing::WithParamInterface<ReachCase> {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        const ReachCase& c = GetParam();
        if (c.turk)
            character = std::make_unique<D3CharTurk>(SString("Turk"));
        else
            character = std::make_unique<D3CharMia>(SString("Mia"));
        character->SetFolder(CharacterFolder(c.turk ? "Turk" : "Mia"));
        ASSERT_EQ(character->InitDeviceObjects(device.get(), SString("Textures")), 0);
        // As the character board places it: half a turn, facing the board from Black's side.
        const dxmath::Matrix seat = dxmath::MatrixRotationY(float(std::numbers::pi));
        character->SetCharacterTransform(&seat.m[0][0]);
        // Mia moves with her right hand, the Turk with his left.
        hand = c.turk ? HandCommand::kLeftHand : HandCommand::kRightHand;
        character->SetMoveHand(c.turk ? 1 : 0);
        character->SetSquareSize(c.square, c.square);
        character->SetBoardTurned(c.turned);
        Reset();
        pelvis = Position("Pelvis");
        leftFoot = Position("LeftLegFeet");
        rightFoot = Position("RightLegFeet");
        waist = Position("Hip");
        chest = Position("Brest");
    }

    void Reset() {
        const CharCommandHeader header;
        Processor().Execute(D3CharCommands(HandCommand(HandCommand::kBegin, header), header));
        Processor().Execute(D3CharCommands(HandCommand(HandCommand::kReset, header), header));
    }

    dxmath::Vector3f Position(const char* bone) {
        return character->GetBonePosition(character->FindBone(SString(bone)));
    }

    // Sends the moving hand to the point and answers how far its index finger stays from it.
    float Reach(const dxmath::Vector3f& target) {
        const CharCommandHeader header;
        Processor().Execute(D3CharCommands(HandCommand(HandCommand::kBegin, header), header));
        const HandCommand go(HandCommand::kGoto, header, hand, target.x, target.y, target.z, 0);
        Processor().Execute(D3CharCommands(go, header));
        const char* finger = hand == HandCommand::kLeftHand ? "LeftPointUp" : "RightPointUp";
        return ReachDistance(Position(finger), target);
    }

    // The bones outside their limits, by name.
    std::string BonesOutsideTheirLimits() {
        std::ostringstream out;
        for (std::size_t i = 0; i < D3Char::kBoneCount; ++i) {
            const D3FrameEx* bone = character->GetBone(i);
            if (!bone)
                continue;
            for (int axis = 0; axis < 3; ++axis)
                if (bone->angles[axis] < bone->lowerLimit[axis] - 1e-4f ||
                    bone->angles[axis] > bone->upperLimit[axis] + 1e-4f)
                    out << D3Char::BoneNameOf(i) << " axis " << axis << " at " << bone->angles[axis]
                        << "; ";
        }
        return out.str();
    }

    std::uint32_t hand = HandCommand::kRightHand;
    dxmath::Vector3f pelvis, leftFoot, rightFoot, waist, chest;
};

TEST_P(CharacterReachTest, TheHandReachesAboveEverySquareAndTheBodyKeepsItsStance) {
    std::ostringstream misses, stance;
    for (int square = 0; square < 64; ++square) {
        for (const float height : kReachHeights) {
            dxmath::Vector3f target = character->SquareToPoint(square);
            target.y = height;
            const float miss = Reach(target);

            const std::string where = ReachSquareName(square) + " at " + std::to_string(height);
            if (miss > kReachMiss)
                misses << where << " misses by " << miss << "; ";
            if (ReachDistance(Position("Pelvis"), pelvis) > 1e-4f ||
                ReachDistance(Position("Hip"), waist) > 1e-4f ||
                ReachDistance(Position("LeftLegFeet"), leftFoot) > 1e-4f ||
                ReachDistance(Position("RightLegFeet"), rightFoot) > 1e-4f)
                stance << where << " moves the pelvis or the legs; ";
            if (ReachDistance(Position("Brest"), chest) > kChestLean)
                stance << where << " bends the spine by " << ReachDistance(Position("Brest"), chest)
                       << "; ";
            const std::string outside = BonesOutsideTheirLimits();
            if (!outside.empty())
                stance << where << ": " << outside;
        }
    }
    EXPECT_EQ(misses.str(), "");
    EXPECT_EQ(stance.str(), "");
}

TEST_P(CharacterReachTest, AMovePlayedFrameByFrameKeepsTheFeetAndThePelvisWhereTheyStand) {
    // A knight from White's far side: one of the longest carries over the board.
    Board board;
    board.SetStart(0);
    character->QueueBoard(board, true);
    const std::int32_t from = MakeSquare(1, 0), to = MakeSquare(2, 2);
    character->PlayMove(from, to, -1, 8, 4.0f, 4.0f, {14, 0, 0}, from, false, 0);
    const auto rendered = [&](const char* bone) {
        return character->GetBoneRenderedPosition(character->FindBone(SString(bone)));
    };
    character->UpdateFrames();
    const dxmath::Vector3f pelvisAt = rendered("Pelvis"), leftAt = rendered("LeftLegFeet"),
                           rightAt = rendered("RightLegFeet");
    int frames = 0, carried = 0;
    for (; frames < 3000 && (Queue().Count() > 0 || Root().PendingAnimationCount() > 0); ++frames) {
        character->FrameMove(1.0 / 30);
        character->UpdateFrames();
        carried += character->GetLiftedSquare() >= 0;
        ASSERT_LT(ReachDistance(rendered("Pelvis"), pelvisAt), 1e-3f) << "frame " << frames;
        ASSERT_LT(ReachDistance(rendered("LeftLegFeet"), leftAt), 1e-3f) << "frame " << frames;
        ASSERT_LT(ReachDistance(rendered("RightLegFeet"), rightAt), 1e-3f) << "frame " << frames;
    }
    EXPECT_LT(frames, 3000) << "the moves end";
    EXPECT_GT(carried, 0) << "a piece was in the hand";
}

TEST_P(CharacterReachTest, EveryBoneHasTheLimitsOfAPersonAndThePelvisNone) {
    std::ostringstream free;
    for (std::size_t i = 0; i < D3Char::kBoneCount; ++i) {
        const D3FrameEx* bone = character->GetBone(i);
        ASSERT_NE(bone, nullptr) << D3Char::BoneNameOf(i);
        for (int axis = 0; axis < 3; ++axis)
            if (bone->lowerLimit[axis] > bone->upperLimit[axis] ||
                bone->upperLimit[axis] - bone->lowerLimit[axis] > 5.7f)
                free << D3Char::BoneNameOf(i) << " axis " << axis << "; ";
    }
    EXPECT_EQ(free.str(), "");
    // The spine leans a little, forwards only.
    for (const char* spine : {"Hip", "Brest"}) {
        const D3FrameEx* bone = character->FindBone(SString(spine));
        EXPECT_EQ(bone->lowerLimit[0], 0.0f) << spine;
        EXPECT_LE(bone->upperLimit[0], 0.5f) << spine;
    }
    const D3FrameEx* pelvis = character->FindBone(SString("Pelvis"));
    ASSERT_NE(pelvis, nullptr);
    EXPECT_EQ(pelvis->lowerLimit, pelvis->upperLimit);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterReachTest,
                         ::testing::Values(ReachCase{"Mia", false, false, kMiaSquare},
                                           ReachCase{"MiaTurnedBoard", false, true, kMiaSquare},
                                           ReachCase{"Turk", true, false, kTurkSquare},
                                           ReachCase{"TurkTurnedBoard", true, true, kTurkSquare}),
                         [](const ::testing::TestParamInfo<ReachCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
