#include "app/playwindow/quarnframe/playquarnframewnd.h"

#include "app/gamewindow/commands/gamecommandmgr.h"
#include "app/playwindow/quarnframe/playquarngamecommands.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "app/shell/commandmanager.h"
#include "app/shell/quarnwinmgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using PlayQuarnFrameTest = PlayWindowTest;

// Whether the registry holds a command with the number.
bool HasCommand(const CommandManager& commands, std::uint32_t id) {
    return std::any_of(commands.GetCommands().begin(), commands.GetCommands().end(),
                       [&](const auto& command) { return command->GetCommandId() == id; });
}

// The portal's play frame has the play and the product's commands beside the game frame's.
TEST_F(PlayQuarnFrameTest, TheRegistryHoldsThePlayAndTheGameCommands) {
    const GameCommandMgrFactory previous = GetGameCommandMgrFactory();
    GameDocument::InstallGameCommandMgr();
    PlayQuarnFrameWnd frame;
    const std::unique_ptr<CommandManager> commands = frame.CreateCommandManager();
    int play = 0;
    int product = 0;
    for (const auto& command : commands->GetCommands()) {
        product += dynamic_cast<PlayQuarnGameCommand*>(command.get()) != nullptr;
        play += dynamic_cast<PlayGameCommand*>(command.get()) != nullptr;
    }
    EXPECT_EQ(play - product, PlayGameCommandMgr::kPlayCommands);
    EXPECT_EQ(product,
              PlayQuarnGameCommandMgr::kProductCommands - PlayQuarnGameCommandMgr::kProductForms)
        << "the analyses and the database replay are the game and play frames' commands in the "
           "product's form";
    for (std::uint32_t id : {32825u, 32826u, 32827u, 32965u, 40510u, 40515u})
        EXPECT_TRUE(HasCommand(*commands, id)) << id;
    // The game frame's file opening and position copy.
    EXPECT_TRUE(HasCommand(*commands, 57601));
    EXPECT_TRUE(HasCommand(*commands, 33068));
    EXPECT_FALSE(frame.HasRecorder());
    SetGameCommandMgrFactory(previous);
}

// The first command of the registry with the number: the one the frame's menus, tool bars and
// keys reach.
const Command* FirstWithNumber(const CommandManager& commands, std::uint32_t id) {
    for (const auto& command : commands.GetCommands())
        if (command->GetCommandId() == id)
            return command.get();
    return nullptr;
}

// Whether the command is the product's form of one of the game frame's analyses.
bool IsProductAnalysis(const Command* command) {
    return dynamic_cast<const ProductPlay::AnnotateGameCmd*>(command) ||
           dynamic_cast<const ProductPlay::BlunderCheckGameCmd*>(command) ||
           dynamic_cast<const ProductPlay::CorrespondenceAnalysisCmd*>(command) ||
           dynamic_cast<const ProductPlay::ShootoutPositionCmd*>(command) ||
           dynamic_cast<const ProductPlay::CompareEnginesCmd*>(command);
}

// How many commands of the registry carry the number.
int CountWithNumber(const CommandManager& commands, std::uint32_t id) {
    int count = 0;
    for (const auto& command : commands.GetCommands())
        count += command->GetCommandId() == id;
    return count;
}

// The analyses carry the numbers of the game frame's commands, the database replay that of the
// play frame's: in the product's frame the product's form stands in the place of that command,
// the only one with its number; in a plain play frame the frame's own answers.
TEST_F(PlayQuarnFrameTest, TheProductsCommandsAnswerTheNumbersTheyShare) {
    const GameCommandMgrFactory previous = GetGameCommandMgrFactory();
    GameDocument::InstallGameCommandMgr();
    PlayQuarnFrameWnd frame;
    const std::unique_ptr<CommandManager> product = frame.CreateCommandManager();
    TestPlayFrame plainFrame;
    const std::unique_ptr<CommandManager> plain = plainFrame.CreateCommandManager();
    for (std::uint32_t id : {32939u, 32936u, 32937u, 32949u, 32938u}) {
        EXPECT_EQ(CountWithNumber(*product, id), 1) << id;
        EXPECT_TRUE(IsProductAnalysis(FirstWithNumber(*product, id))) << id;
        const Command* plainAnswering = FirstWithNumber(*plain, id);
        ASSERT_NE(plainAnswering, nullptr) << id;
        EXPECT_NE(dynamic_cast<const GameDocument::GameCommand*>(plainAnswering), nullptr) << id;
        EXPECT_FALSE(IsProductAnalysis(plainAnswering)) << id;
    }
    EXPECT_EQ(CountWithNumber(*product, 40482u), 1);
    EXPECT_NE(dynamic_cast<const ProductPlay::ReplayDBCmd*>(FirstWithNumber(*product, 40482u)),
              nullptr);
    const Command* plainReplay = FirstWithNumber(*plain, 40482u);
    ASSERT_NE(dynamic_cast<const ReplayDBCmd*>(plainReplay), nullptr);
    EXPECT_EQ(dynamic_cast<const ProductPlay::ReplayDBCmd*>(plainReplay), nullptr);
    SetGameCommandMgrFactory(previous);
}

// The kind the play library installs lets the product's manager make and recognise the
// portal's play frames, reach their play windows and answer the invisible one.
TEST_F(PlayQuarnFrameTest, TheInstalledKindKnowsThePortalsPlayFrames) {
    const PlayFrameKind previous = GetPlayFrameKind();
    InstallPlayQuarnFrames();
    const PlayFrameKind& kind = GetPlayFrameKind();
    ASSERT_NE(kind.open, nullptr);
    ASSERT_NE(kind.isPlayFrame, nullptr);
    ASSERT_NE(kind.playWindow, nullptr);
    ASSERT_NE(kind.makeInvisibleWindow, nullptr);

    PlayQuarnFrameWnd portalFrame;
    TestPlayFrame otherPlayFrame;
    EXPECT_TRUE(kind.isPlayFrame(&portalFrame));
    EXPECT_FALSE(kind.isPlayFrame(&otherPlayFrame));
    // A frame still showing its plain window has no play window.
    EXPECT_EQ(kind.playWindow(&portalFrame), nullptr);
    EXPECT_EQ(kind.playWindow(&otherPlayFrame), nullptr);
    // The frame's own play window is the product's.
    const std::unique_ptr<PlayGameWin> window = portalFrame.CreatePlayGameWin(host.get());
    EXPECT_NE(dynamic_cast<PlayQuarnGameWin*>(window.get()), nullptr);
    EXPECT_EQ(window->GetFrame(), &portalFrame);

    const std::unique_ptr<GameWin> invisible = kind.makeInvisibleWindow();
    EXPECT_NE(dynamic_cast<NullPlayQuarnGameWin*>(invisible.get()), nullptr);
    EXPECT_EQ(invisible->GetFrame(), nullptr);
    EXPECT_EQ(invisible->GetKernel(), nullptr);
    SetPlayFrameKind(previous);
}

} // namespace
