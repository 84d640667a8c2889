// The tactics run's frame commands: the registry's order, numbers and keys, and the frame's own
// registry that carries them once installed; they bind only to a run's frame.
#include "app/playwindow/sessionwin/tacticcommands.h"
#include "app/shell/commandmanager.h"
#include "app/shell/frames/playserverframewnd.h"
#include "app/shell/frames/tacticframewnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace tactic_commands_test {

std::vector<TacticGameCommand*> TacticCommands(const CommandManager& manager) {
    std::vector<TacticGameCommand*> found;
    for (const auto& command : manager.GetCommands())
        if (auto* own = dynamic_cast<TacticGameCommand*>(command.get()))
            found.push_back(own);
    return found;
}

TEST(TacticCommandTable, CompareAndReconnectInTheirOrderWithTheirKeys) {
    TacticGameCommandMgr manager;
    EXPECT_EQ(manager.GetName(), SString("Tactic Window"));
    const std::vector<TacticGameCommand*> commands = TacticCommands(manager);
    ASSERT_EQ(commands.size(), static_cast<std::size_t>(TacticGameCommandMgr::kTacticCommands));
    EXPECT_EQ(commands[0]->GetCommandId(), 40252u);
    EXPECT_EQ(commands[0]->GetKeyNumber(), 176);
    EXPECT_EQ(commands[1]->GetCommandId(), 40257u);
    EXPECT_EQ(commands[1]->GetKeyNumber(), 177);
    for (TacticGameCommand* command : commands) {
        EXPECT_EQ(command->GetRequiredDisplayFlags(), 0u);
        EXPECT_EQ(command->GetFrame(), nullptr) << "unbound";
        EXPECT_EQ(command->GetWindow(), nullptr) << "unbound";
    }
}

TEST(TacticCommandTable, TheRunsFrameCarriesThemOnceInstalled) {
    InstallTacticGameCommands();
    TacticFrameWnd frame;
    EXPECT_EQ(TacticCommands(*frame.CreateCommandManager()).size(),
              static_cast<std::size_t>(TacticGameCommandMgr::kTacticCommands));
    PlayServerFrameWnd played;
    EXPECT_TRUE(TacticCommands(*played.CreateCommandManager()).empty());
    TacticFrameWnd::SetCommandsAdder(nullptr);
}

} // namespace tactic_commands_test
