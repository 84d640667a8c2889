// The manual's command, the one product command the registry does not keep: the frame builds
// it for its own menu item only. Its number, texts and key; like the registered commands of its
// mask, enabled only while the state word allows every command; it opens the manual through the
// target and answers what the target answers.
#include "app/playwindow/quarnframe/playquarngamecommands.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::uint32_t, 5> kManualStates = {0xFFFFFFFFu, 0x01262888u, 0x0DC70181u,
                                                        0x404047u, 0u};

TEST_F(QuarnFrameTest, TheManualsCommandIsBuiltByTheFrameAloneAndOpensTheManual) {
    PlayGameWin& window = MakeQuarnWindow(true);
    ProductPlay::OpenManualDocCmd command;
    EXPECT_EQ(command.GetName(), SString("OpenManualDoc"));
    EXPECT_EQ(command.GetCommandId(), 40536u);
    EXPECT_EQ(command.GetKeyNumber(), 425);
    EXPECT_EQ(command.GetToolTip(), GetMessageText(3636));
    EXPECT_EQ(command.GetRequiredDisplayFlags(), PlayQuarnGameCommand::kEveryState);

    PlayQuarnGameCommandMgr manager;
    EXPECT_EQ(std::count_if(manager.GetCommands().begin(), manager.GetCommands().end(),
                            [](const auto& c) { return c->GetCommandId() == 40536u; }),
              0)
        << "not registered";

    ASSERT_TRUE(command.BindTo(quarnFrame.get()));
    for (std::uint32_t state : kManualStates) {
        window.SetDisplayFlags(state);
        EXPECT_EQ(command.IsEnabled(), state == PlayQuarnGameCommand::kEveryState)
            << std::hex << state;
    }
    window.ResetDisplayFlags();
    target->calls.clear();
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(target->calls, std::vector<std::string>{"OpenManual"});
    target->answer = false;
    EXPECT_FALSE(command.Execute()) << "no manual: false";
}

} // namespace
