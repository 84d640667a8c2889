// The character boards own their chess characters: Mia with her right hand, the Turk with his
// left, loaded with the board's device objects, and fed the frame time and game events.
#include "app/game/characters/d3charmia.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/d3charturk.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "app/playwindow/quarnwin/d3frameboardchar.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class CharacterBoardTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        MakeDevice(MakeRuntime());
    }

    // Makes the frame's character and loads it from the synthetic folder the build writes.
    static void LoadCharacter(D3FrameBoardChar& frame, const char* name) {
        frame.CreateCharacter();
        ASSERT_NE(frame.GetCharacter(), nullptr);
        frame.GetCharacter()->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" /
                                        "Character" / name);
        frame.InitDeviceObjects();
    }
};

} // namespace

TEST_F(CharacterBoardTest, MiasBoardOwnsMiaWhoMovesWithHerRightHand) {
    D3FrameBoardMia frame;
    EXPECT_EQ(frame.GetCharacter(), nullptr);
    LoadCharacter(frame, "Mia");
    auto* mia = dynamic_cast<D3CharMia*>(frame.GetCharacter());
    ASSERT_NE(mia, nullptr);
    EXPECT_EQ(mia->GetMoveHand(), HandCommand::kRightHand);
    EXPECT_EQ(mia->GetCaptureHand(), HandCommand::kRightHand);
    ASSERT_NE(mia->GetRootFrame(), nullptr);
    // A second creation keeps the character.
    frame.CreateCharacter();
    EXPECT_EQ(frame.GetCharacter(), mia);
}

TEST_F(CharacterBoardTest, TheTurksBoardOwnsTheTurkWhoMovesWithHisLeftHand) {
    D3FrameBoardTurk frame;
    LoadCharacter(frame, "Turk");
    auto* turk = dynamic_cast<D3CharTurk*>(frame.GetCharacter());
    ASSERT_NE(turk, nullptr);
    EXPECT_EQ(turk->GetMoveHand(), HandCommand::kLeftHand);
    EXPECT_EQ(turk->GetCaptureHand(), HandCommand::kLeftHand);
}

TEST_F(CharacterBoardTest, FrameTimeAndGameEventsReachTheCharacter) {
    D3FrameBoardMia frame;
    LoadCharacter(frame, "Mia");
    D3CharChess& mia = *frame.GetCharacter();
    mia.SetSquareSize(1.0, 1.0);
    Board board;
    board.SetStart(0);
    mia.QueueBoard(board, true);
    mia.PlayMove(MakeSquare(4, 1), MakeSquare(4, 3), -1, 1, 4.0f, 4.0f, {6, 0, 0}, MakeSquare(4, 1),
                 false, 0);
    const std::size_t queued = mia.GetQueue()->Count();
    ASSERT_GT(queued, 0u);
    EXPECT_TRUE(frame.FrameMove(1.0 / 30));
    EXPECT_LT(mia.GetQueue()->Count(), queued);
    for (int i = 0; i < 1000 && mia.GetQueue()->Count() > 0; ++i)
        frame.FrameMove(1.0 / 30);
    ASSERT_EQ(mia.GetQueue()->Count(), 0u);
    // An event without a pose group of its kind plays nothing.
    frame.OnGameEvent(1);
    EXPECT_EQ(mia.GetQueue()->Count(), 0u);
    frame.DeleteDeviceObjects();
}

TEST_F(CharacterBoardTest, ACharacterThatDoesNotLoadIsDroppedAndTheBoardGoesOn) {
    D3FrameBoardTurk frame;
    frame.CreateCharacter();
    frame.GetCharacter()->SetFolder(std::filesystem::temp_directory_path() /
                                    "ardenix-no-such-character");
    frame.InitDeviceObjects();
    EXPECT_EQ(frame.GetCharacter(), nullptr);
    EXPECT_FALSE(frame.FrameMove(0.1));
    frame.OnGameEvent(1);
}
