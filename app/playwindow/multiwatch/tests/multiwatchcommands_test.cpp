// The many-boards frames' registry: each command with its name, number, keyboard command, tool
// tip and dots, one command per number, those the game, watch and simul frames offer too with
// the same names and texts.
#include "app/playwindow/multiwatch/multiwatchcommands.h"

#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

namespace {

struct RegistryRow {
    const char* name;
    std::uint32_t number;
    int key;
    std::int32_t toolTip;
    bool ellipsis; // the menu text ends in "..."
};

void PrintTo(const RegistryRow& row, std::ostream* out) {
    *out << row.name;
}

// Every command the registry holds beside the application-wide ones.
constexpr RegistryRow kRows[] = {
    {"MultiWatchEditCopyGame", 32973, 53, 1256, false},
    {"MultiWatchEditCopyPosition", 33068, 55, 1260, false},
    {"MultiWatchMaxMinimize", 40367, 210, 2357, true},
    {"MultiWatchCloseSelected", 40368, 211, 2361, true},
    {"ToggleMultiWatchChat", 40066, 175, 1304, true},
    {"ToggleMultiWatchWatchers", 40246, 173, 1513, true},
    {"MaximizeNext", 40438, 217, 2852, true},
    {"AddKibitzer", 40073, 71, 1293, true},
    {"CloseKibitzer", 40075, 72, 1295, false},
    {"CloseAllKibitzers", 40077, 73, 1297, false},
    {"ToggleDefaultKibitzer", 40076, 74, 1687, false},
    {"ViewFlipboard", 32931, 34, 1216, false},
    {"EditGameHeader", 33035, 62, 1274, true},
    {"SendRefreshedGame", 40343, 195, 2174, false},
    {"ServerTransmitPgn", 40347, 197, 2199, true},
    {"AddTransmissions", 40518, 208, 3524, true},
    {"ShowManualClock", 40417, 158, 2667, false},
    {"AnnoPosttext", 40046, 46, 1240, true},
    {"AnnoPretext", 40045, 47, 1242, true},
    {"Toggle Publish PGN", 40535, 157, 3625, false},
    {"ToggleMultiWNotation", 32888, 27, 1211, true},
};

class MultiWatchRegistry : public ::testing::TestWithParam<RegistryRow> {
protected:
    void SetUp() override { SetProgramMessageManager(&messages); }
    void TearDown() override { SetProgramMessageManager(nullptr); }

    ProgramMessageManager messages{0};
};

TEST_P(MultiWatchRegistry, HoldsTheCommandOnceWithItsNameAndKeyboardCommand) {
    const RegistryRow& row = GetParam();
    const MultiWatchCommandMgr registry;
    int found = 0;
    for (const auto& command : registry.GetCommands()) {
        if (command->GetCommandId() != row.number)
            continue;
        ++found;
        EXPECT_EQ(command->GetName(), SString(row.name));
        EXPECT_EQ(command->GetKeyNumber(), row.key);
        EXPECT_EQ(command->GetToolTip(), GetMessageText(row.toolTip));
        EXPECT_NE(GetMessageText(row.toolTip).Len(), 0u);
        EXPECT_EQ(std::string(command->GetMenuText().GetStr()).find("...") != std::string::npos,
                  row.ellipsis);
        EXPECT_NE(dynamic_cast<const MultiWatchCommand*>(command.get()), nullptr)
            << "binds only to a many-boards frame";
    }
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, MultiWatchRegistry, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RegistryRow>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

// The application-wide commands and the frame's own share no number, so the menus, keys and
// shortcut lists reach one command per number.
TEST(MultiWatchRegistryNumbers, EachNumberNamesOneCommand) {
    const MultiWatchCommandMgr registry;
    std::map<std::uint32_t, int> numbers;
    for (const auto& command : registry.GetCommands())
        if (command->GetCommandId() != 0)
            ++numbers[command->GetCommandId()];
    for (const auto& [number, count] : numbers)
        EXPECT_EQ(count, 1) << "number " << number;
    EXPECT_EQ(registry.GetCommands().size(),
              RZFrameWndCommandMgr().GetCommands().size() + std::size(kRows));
}

} // namespace
