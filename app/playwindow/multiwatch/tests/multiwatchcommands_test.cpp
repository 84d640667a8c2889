// The many-boards frames' registry: each command with its name, number and keyboard command,
// one command per number, those the game frames offer too with the game command's names.
#include "app/playwindow/multiwatch/multiwatchcommands.h"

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
};

void PrintTo(const RegistryRow& row, std::ostream* out) {
    *out << row.name;
}

// Every command the registry holds beside the application-wide ones.
constexpr RegistryRow kRows[] = {
    {"MultiWatchEditCopyGame", 32973, 53},
    {"MultiWatchEditCopyPosition", 33068, 55},
    {"MultiWatchMaxMinimize", 40367, 210},
    {"MultiWatchCloseSelected", 40368, 211},
    {"ToggleMultiWatchChat", 40066, 175},
    {"ToggleMultiWatchWatchers", 40246, 173},
    {"MaximizeNext", 40438, 217},
    {"AddKibitzer", 40073, 71},
    {"CloseKibitzer", 40075, 72},
    {"CloseAllKibitzers", 40077, 73},
    {"ToggleDefaultKibitzer", 40076, 74},
    {"ViewFlipboard", 32931, 34},
    {"EditGameHeader", 33035, 62},
    {"SendRefreshedGame", 40343, 195},
    {"ServerTransmitPgn", 40347, 197},
    {"AddTransmissions", 40518, 208},
    {"ShowManualClock", 40417, 158},
    {"AnnoPosttext", 40046, 46},
    {"AnnoPretext", 40045, 47},
    {"Toggle Publish PGN", 40535, 157},
    {"ToggleMultiWNotation", 32888, 27},
};

class MultiWatchRegistry : public ::testing::TestWithParam<RegistryRow> {};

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
