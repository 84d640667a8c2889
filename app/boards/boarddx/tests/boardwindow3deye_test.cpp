// The 3D board's part of the engine's line: on a device (llvmpipe) with the build's eye folder,
// the line reaches the scene's eye (its first three moves, the score in pawns) and the eye looks
// at the first move's squares; before the device the board takes no line.
#include "app/boards/boarddx/boardwindow3d.h"
#include "app/boards/boarddx/tests/boardwindow3dfixture.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

namespace {

class BoardEngineLineTest : public boarddxtesting::BoardWindow3DFixture {
protected:
    BoardEngineLineTest() : BoardWindow3DFixture(Size(800, 600), "staunton") {}
    void SetUp() override {
        BoardWindow3DFixture::SetUp();
        UseDevice();
    }
    static EvaluatedVariation Line() {
        EvaluatedVariation line;
        line.score.kind = 0;
        line.score.value = 45;
        for (const auto& [from, to] : {std::pair{12, 28}, {52, 36}, {6, 21}, {57, 42}})
            line.moves.push_back(Move(from, to, 0));
        return line;
    }
};

TEST_F(BoardEngineLineTest, TheLineReachesTheEyeWhichLooksAtItsFirstMove) {
    BoardWindow3D board(host.get(), &settings, Size(640, 480));
    EXPECT_FALSE(board.SetEngineLine(Line())) << "no device yet";
    if (!board.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    EyeManager* eye = board.GetScene()->GetScene().GetEyeManager();
    ASSERT_NE(eye, nullptr) << "the build's 3d/Eye folder";
    ASSERT_TRUE(board.SetEngineLine(Line()));
    EXPECT_EQ(eye->GetEngineLine(), (std::vector<std::int32_t>{12, 28, 52, 36, 6, 21}));
    EXPECT_EQ(eye->GetLookSquares()[0], 12);
    EXPECT_EQ(eye->GetLookSquares()[1], 28);
    EXPECT_FLOAT_EQ(eye->GetEvaluation(), 0.45f);
    board.GetScene()->DestroyDevice();
}

} // namespace
