// The 3-D characters' interpreter: its runs end the script mode and tell the windows, it runs
// with the program's written forms until interrupted, and its end keeps the script in
// "default.3dc" of the user's program data folder.
#include "app/playwindow/quarnwin/d3commandinterpreter.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/script/tests/scripttesthelpers.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzframewinmgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Hears the design changes broadcast on the bus.
class DesignChangeRecorder : public AppEventBusDevice {
public:
    // The bus hands over events of other kinds too. They are dropped here, so the size of the list
    // is the number of design changes.
    void OnAppEvent(AppEvent& event) override {
        if (event.kind == DesignChangeEvent::kKind)
            words.push_back(event.word);
    }
    std::vector<std::int32_t> words;
};

// Gives the interpreter a program data folder of its own, so that the script written at its end
// does not land in the real user's folder. The tests supply the script through the console and
// read the file back.
class D3CommandInterpreterTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the folders apart when several tests run at the
        // same time. A folder left by an earlier run under the same name is removed first.
        root = std::filesystem::temp_directory_path() /
               ("ardenix-script-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config");
        // The value is copied at once, because the setenv below may make the pointer from getenv
        // invalid. The flag keeps a variable that was not set apart from one that was set to an
        // empty text.
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        hadConfig = saved != nullptr;
        savedConfig = saved ? saved : "";
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        // Made after the environment and the message manager are in place, so that it meets the
        // test's folder and texts and not the user's.
        info = std::make_unique<SystemInfo>((root / "Ardenix11").string().c_str());
        BindFrameSettings(&frame);
    }
    // Runs while the members still exist: the pointers to the settings and the messages are
    // withdrawn before the objects behind them are destroyed. The folder goes last, when nothing
    // of the fixture uses it any more.
    void TearDown() override {
        BindFrameSettings(nullptr);
        info.reset();
        SetProgramMessageManager(nullptr);
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(root);
    }

    // Binary mode keeps "\r\n" as two characters on every platform. A missing file also reads as
    // an empty text, so a test that expects an empty script has to check separately that the file
    // exists.
    static std::string ReadScriptFile() {
        std::ifstream in(D3CommandInterpreter::GetScriptPath().GetFull().GetStr(),
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path root;
    bool hadConfig = false;
    std::string savedConfig;
    ProgramMessageManager messages{0};
    std::unique_ptr<SystemInfo> info;
    FrameParams frame;
    AppEventBus bus;
    RecordingConsole console;
};

TEST_F(D3CommandInterpreterTest, TheScriptFileIsDefault3dcInTheProgramDataFolder) {
    const DirEntry path = D3CommandInterpreter::GetScriptPath();
    EXPECT_EQ(path.GetPath(), info->GetAppDataProgramFolder());
    EXPECT_EQ(std::filesystem::path(path.GetFull().GetStr()).filename(), "default.3dc");
}

// The braces matter: the script is written when an interpreter is destroyed, so each block has to
// end before the file is read. Each one replaces the file's content and does not append to it.
TEST_F(D3CommandInterpreterTest, AnEmptyScriptLeavesAnEmptyFileAndAScriptItsBytes) {
    { D3CommandInterpreter interpreter(&console); }
    ASSERT_TRUE(D3CommandInterpreter::GetScriptPath().IsExistingFile());
    EXPECT_EQ(ReadScriptFile(), "");
    console.script = SString("a = 1\r\nsay 'x'");
    { D3CommandInterpreter interpreter(&console); }
    EXPECT_EQ(ReadScriptFile(), "a = 1\r\nsay 'x'") << "rewritten, no line end added";
    { D3CommandInterpreter interpreter(nullptr); }
    EXPECT_EQ(ReadScriptFile(), "") << "no text source saves an empty script";
}

TEST_F(D3CommandInterpreterTest, ARunEndsTheScriptModeAndTellsTheWindows) {
    DesignChangeRecorder windows;
    D3CommandInterpreter interpreter(&console);
    D3CommandInterpreter::SetScriptMode(1);
    EXPECT_TRUE(frame.scriptMode);
    // Switching the mode on already sends one change. The end of the run sends the second, which
    // is why two are expected at the end.
    EXPECT_EQ(windows.words, std::vector<std::int32_t>{DesignChangeEvent::kBoardDesigns});
    std::vector<std::string> steps;
    interpreter.AddCommand(std::make_unique<ScriptTestCommand>(
        "step", std::vector<std::int32_t>{0}, [&](InterpreterArguments& arguments) {
            steps.push_back(arguments[0]->ToText().GetStr());
            // Run repeats the script until it is interrupted, so this line is what lets the test
            // finish. With three lines in the script the fourth call is the first line of the
            // second pass, hence "walk" again at the end of the list.
            if (steps.size() == 4)
                interpreter.Interrupt();
            return nullptr;
        }));
    console.script = SString("step 'walk'\nstep 'bow'\nstep 'sit'");
    EXPECT_STREQ(interpreter.Run(false)->GetText().GetStr(), "Ready.");
    EXPECT_EQ(steps, (std::vector<std::string>{"walk", "bow", "sit", "walk"}))
        << "passes repeat until the stop";
    EXPECT_EQ(console.printed, std::vector<std::string>{"Program interrupted (400, 15)"});
    EXPECT_FALSE(frame.scriptMode);
    EXPECT_EQ(windows.words.size(), 2u);
    EXPECT_FALSE(interpreter.IsRunning());
}

TEST_F(D3CommandInterpreterTest, InterruptWhileIdlePrintsNothing) {
    D3CommandInterpreter interpreter(&console);
    // An interrupt outside a run has nothing to stop, so the message that a stopped run prints
    // must not appear.
    interpreter.Interrupt();
    EXPECT_TRUE(console.printed.empty());
    EXPECT_FALSE(interpreter.IsRunning());
}

} // namespace
