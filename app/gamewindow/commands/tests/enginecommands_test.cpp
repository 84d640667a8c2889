// The engine panes' game commands carry their names, numbers, shortcut entries and shipped
// texts; run outside a game frame they do nothing.
#include "app/gamewindow/commands/enginecommands.h"

#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace GameDocument;

struct CommandCase {
    const char* name;
    // A plain function pointer keeps the row copyable for testing::Values; the caller owns the
    // command it returns.
    std::unique_ptr<Command> (*make)();
    std::uint32_t number;
    // Value expected from GetKeyNumber, the command's entry in the keyboard table.
    int key;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

// Each instantiation has the same signature, whatever T is, so its address fits CommandCase::make.
template <typename T> std::unique_ptr<Command> Make() {
    return std::make_unique<T>();
}

class EngineCommandsTest : public testing::TestWithParam<CommandCase> {
protected:
    // The resource folder is in the environment before the manager is built. The installed pointer
    // is a raw one; the fixture keeps the ownership.
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
    }
    // The program-wide pointer is cleared first, since the manager itself dies only later, with
    // the fixture's members.
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    std::unique_ptr<ProgramMessageManager> messages;
};

TEST_P(EngineCommandsTest, CarriesItsNumberShortcutAndShippedText) {
    const std::unique_ptr<Command> command = GetParam().make();
    EXPECT_EQ(command->GetName(), SString(GetParam().name));
    EXPECT_EQ(command->GetCommandId(), GetParam().number);
    EXPECT_EQ(command->GetKeyNumber(), GetParam().key);
    const SString label = command->GetLabel();
    EXPECT_GT(label.Len(), 0u);
    // "NOTEXT" is not empty, so the length check alone would accept it as a label.
    EXPECT_NE(label, SString("NOTEXT"));
    // This fixture sets up no frame manager and no frame, so Run has no game window to work on and
    // must return false.
    EXPECT_FALSE(command->Run()) << "run outside a game frame";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EngineCommandsTest,
    testing::Values(CommandCase{"IncreaseMultiline", &Make<IncreaseNLinesCmd>, 9907, 92},
                    CommandCase{"DecreaseMultiline", &Make<DecreaseNLinesCmd>, 9908, 93},
                    CommandCase{"EditSearchOptions", &Make<EditSearchOptionsCmd>, 9909, 94},
                    CommandCase{"AnalysisToClipboard", &Make<AnalysisToClipboardCmd>, 9914, 136},
                    CommandCase{"LockEngine", &Make<LockEngineCmd>, 9916, 104},
                    CommandCase{"GotoLock", &Make<GotoLockCmd>, 9917, 105},
                    CommandCase{"NextBest", &Make<NextBestCmd>, 9910, 106},
                    CommandCase{"SearchBetter", &Make<SearchBetter0Cmd>, 9911, 107},
                    CommandCase{"SearchMuchBetter", &Make<SearchBetter1Cmd>, 9912, 108},
                    CommandCase{"SearchMuchBetter", &Make<ABAnalysisCmd>, 9906, 109},
                    CommandCase{"AnalyseThreat", &Make<AnalyseThreatCmd>, 9905, 132}),
    [](const testing::TestParamInfo<CommandCase>& info) {
        // GoogleTest needs unique test names, and two rows are called SearchMuchBetter. The number
        // tells them apart: SearchMuchBetter9912 and SearchMuchBetter9906.
        return std::string(info.param.name) + std::to_string(info.param.number);
    });

} // namespace
