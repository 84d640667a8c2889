// The engine dialog over UCI engines described in folders of its own: the hash sizes offered
// and shown for the memory left, the hash typed, the engine chosen by name or by program, the
// parameters kept or dropped with the engine, and its picture (screenshots/engine_select.png).
#include "app/panes/enginedialogs/enginedialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "common/testing/testfoldername.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/listboxcontrol.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace enginedialogtest {
namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineSpec;

// "Alpha 1" and "Beta 2" described in the user's UCI folder.
class EngineDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        // The process number and the test's own folder name keep tests that run at the same time
        // out of each other's files.
        root = fs::temp_directory_path() / ("ardenix-enginedialog-" + std::to_string(getpid()) +
                                            "-" + ardenix_testing::CurrentTestFolderName());
        // Clears what an earlier run that ended before TearDown may have left under the same name,
        // since a stray description would add a line to the engine list.
        fs::remove_all(root);
        folders.userEngine = (root / "user").c_str();
        folders.userUci = (root / "user" / "uci").c_str();
        Describe("Alpha", "Alpha 1");
        Describe("Beta", "Beta 2");
    }
    void TearDown() override {
        fs::remove_all(root);
        EntryDialogTest::TearDown();
    }
    // Writes a minimal UCI description. The file name and the engine's name are separate, so tests
    // can tell a match by name from a match by program.
    void Describe(const std::string& file, const std::string& name) {
        const fs::path path = root / "user" / "uci" / (file + ".uci");
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "[ENGINE]\nName=" << name
                            << "\nAuthor=Someone\nFilename=" << Program(file).GetStr() << "\n";
    }
    // Only a path: the fixture writes it into the description but creates no program there.
    SString Program(const std::string& file) const {
        return SString((root / (file + "-program")).c_str());
    }
    SString Description(const std::string& file) const {
        return SString((root / "user" / "uci" / (file + ".uci")).c_str());
    }
    // Runs the dialog with the memory measure, doing the steps and pressing the button.
    bool Run(EngineSpec& configured, std::uint32_t memoryMB,
             const std::function<void(plat::HWND)>& steps, int button = plat::IDOK) {
        CEngineDia dialog(nullptr, configured, nullptr, 0, 0, folders, memoryMB);
        // Has to be set before DoModal, as the parameters button can be pressed only while that
        // call runs.
        dialog.parameterEditor = editor;
        driver.Arm([&](plat::HWND window) {
            steps(window);
            // Clicked without asking whether the window still exists, so the steps must leave the
            // dialog open.
            ModalDialogDriver::Click(window, button);
        });
        const bool ok = dialog.DoModal() == plat::IDOK;
        // Copied out because the dialog is gone when Run returns and the tests check the flag
        // afterwards.
        edited = dialog.parametersEdited;
        return ok;
    }
    // The drop-down list's lines in their order, read from the control.
    static std::vector<std::string> Offered(plat::HWND dialog) {
        const plat::HWND combo = plat::GetDlgItem(dialog, CEngineDia::kHash);
        std::vector<std::string> sizes;
        const auto count = plat::SendMessage(combo, plat::CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            // The list writes a zero-terminated text into this buffer, so 32 characters must hold
            // the longest line; building the entry from c_str() drops the unused rest.
            std::string text(32, '\0');
            plat::SendMessage(combo, plat::CB_GETLBTEXT, i,
                              reinterpret_cast<plat::LPARAM>(text.data()));
            sizes.emplace_back(text.c_str());
        }
        return sizes;
    }
    static void Select(plat::HWND dialog, int line) {
        plat::SendMessage(plat::GetDlgItem(dialog, CEngineDia::kEngines), plat::LB_SETCURSEL, line,
                          0);
    }
    // A list without a selection answers -1, which no expected line equals.
    static int Selected(plat::HWND dialog) {
        return static_cast<int>(plat::SendMessage(plat::GetDlgItem(dialog, CEngineDia::kEngines),
                                                  plat::LB_GETCURSEL, 0, 0));
    }

    // Members set before Run act as its input: the folders to list from and the parameter editor
    // handed to the dialog. The edited flag is output and holds the result of the latest run only.
    fs::path root;
    EngineList::Folders folders;
    CEngineDia::ParameterEditor editor;
    bool edited = false;
};

// A memory measure and a configured hash, both in MB, with the number of sizes offered, the last
// of them and the text the hash field must open with.
struct HashCase {
    const char* name;
    std::uint32_t memoryMB;
    std::uint32_t configuredMB;
    std::size_t offeredCount;
    const char* lastOffered;
    const char* shown;
};

class EngineDialogHash : public EngineDialogTest, public ::testing::WithParamInterface<HashCase> {};

TEST_P(EngineDialogHash, OffersTheTableUpToTheMemoryAndShowsAFittingHash) {
    // The configured engine counts in KB, the cases in MB.
    EngineSpec configured(GetParam().configuredMB * 1024);
    ASSERT_FALSE(Run(
        configured, GetParam().memoryMB,
        [&](plat::HWND window) {
            const std::vector<std::string> offered = Offered(window);
            // A failing ASSERT leaves only this lambda; Run still presses Cancel afterwards, so
            // the dialog does not stay open.
            ASSERT_EQ(offered.size(), GetParam().offeredCount);
            EXPECT_EQ(offered.front(), "1");
            EXPECT_EQ(offered.back(), GetParam().lastOffered);
            EXPECT_EQ(Text(window, CEngineDia::kHash), GetParam().shown);
            EXPECT_NE(Text(window, CEngineDia::kMemory).find(std::to_string(GetParam().memoryMB)),
                      std::string::npos);
        },
        plat::IDCANCEL));
    EXPECT_EQ(configured.HashKB, GetParam().configuredMB * 1024) << "Cancel keeps the hash";
}

// With 300 MB the list ends at 288, with 700 MB it ends at 700 itself. A hash between four fifths
// and the whole memory is cut to four fifths: 290 of 300 shows 300 * 4 / 5 = 240. One above the
// whole memory falls back to a table size instead: 1000 of 700 shows 512, not 560. Zero is raised
// to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineDialogHash,
    ::testing::Values(HashCase{"Memory300Ends288", 300, 64, 14, "288", "64"},
                      HashCase{"Memory700AddsItself", 700, 128, 18, "700", "128"},
                      HashCase{"Asking1000Of700ShowsTheLargestTableSize", 700, 1000, 18, "700",
                               "512"},
                      HashCase{"AboveFourFifthsShowsFourFifths", 300, 290, 14, "288", "240"},
                      HashCase{"ZeroShowsOne", 300, 0, 14, "288", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A text for the hash field and the size in MB that OK must make of it.
struct TypedCase {
    const char* name;
    const char* typed;
    std::uint32_t storedMB;
};

class EngineDialogTypedHash : public EngineDialogTest,
                              public ::testing::WithParamInterface<TypedCase> {};

// The typed text is limited differently from the configured hash of the cases above: with 700 MB,
// 5000 is cut to 700 * 4 / 5 = 560 and stored as 573440 KB. It does not fall back to a table size.
TEST_P(EngineDialogTypedHash, TheTypedHashIsStoredInKilobytesWithinFourFifths) {
    EngineSpec configured(64 * 1024);
    ASSERT_TRUE(Run(configured, 700,
                    [&](plat::HWND window) { Type(window, CEngineDia::kHash, GetParam().typed); }));
    EXPECT_EQ(configured.HashKB, GetParam().storedMB * 1024);
}

// The unit after a number is ignored, and a text without a number counts as 1, the smallest size.
INSTANTIATE_TEST_SUITE_P(Cases, EngineDialogTypedHash,
                         ::testing::Values(TypedCase{"Typed5000Stores560", "5000", 560},
                                           TypedCase{"Typed300Stays", "300 MB", 300},
                                           TypedCase{"NotANumberStoresOne", "lots", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineDialogTest, OkTakesTheChosenEngineAndTheSwitches) {
    EngineSpec configured(64 * 1024);
    configured.WithEndgame = true;
    configured.WithPermBrain = false;
    ASSERT_TRUE(Run(configured, 700, [&](plat::HWND window) {
        EXPECT_EQ(Selected(window), 0) << "a configured without name opens on the first line";
        EXPECT_TRUE(Checked(window, CEngineDia::kEndgame));
        EXPECT_FALSE(Checked(window, CEngineDia::kPermBrain));
        Select(window, 1);
        ClickCheck(window, CEngineDia::kEndgame);
        ClickCheck(window, CEngineDia::kPermBrain);
        ScreenshotInside(window, CEngineDia::kClearHash, "engine_select");
    }));
    EXPECT_EQ(std::string(configured.Name.GetStr()), "Beta 2");
    EXPECT_EQ(configured.Title, configured.Name);
    EXPECT_EQ(configured.Path, Program("Beta"));
    EXPECT_EQ(configured.Ini, Description("Beta"));
    EXPECT_TRUE(configured.Type64) << "a UCI description";
    EXPECT_FALSE(configured.WithEndgame);
    EXPECT_TRUE(configured.WithPermBrain);
}

TEST_F(EngineDialogTest, ASpecWhoseNameIsGoneIsFoundByItsProgram) {
    EngineSpec configured(Program("Beta"), SString(), 64 * 1024);
    configured.Name = SString("Renamed engine");
    ASSERT_FALSE(Run(
        configured, 700, [&](plat::HWND window) { EXPECT_EQ(Selected(window), 1); },
        plat::IDCANCEL));
    configured.Name = SString("beta");
    ASSERT_FALSE(Run(
        configured, 700, [&](plat::HWND window) { EXPECT_EQ(Selected(window), 1); },
        plat::IDCANCEL));
}

// A configured name that begins two engines' names selects the first of them.
TEST_F(EngineDialogTest, ANameThatBeginsTwoEnginesNamesSelectsTheFirst) {
    Describe("Alphabet", "Alpha 10");
    // A path that belongs to no listed engine, so the program cannot decide and the name alone
    // must. "alpha" begins both "Alpha 1" and "Alpha 10" when case is ignored.
    EngineSpec configured(SString("/nowhere/else"), SString(), 64 * 1024);
    configured.Name = SString("alpha");
    ASSERT_FALSE(Run(
        configured, 700, [&](plat::HWND window) { EXPECT_EQ(Selected(window), 0); },
        plat::IDCANCEL));
}

TEST_F(EngineDialogTest, AnotherEngineDropsTheStoredParametersTheSameKeepsThem) {
    EngineSpec configured(Program("Alpha"), Description("Alpha"), 64 * 1024);
    configured.Name = SString("Alpha 1");
    configured.AllocateParameters(2);
    ASSERT_TRUE(Run(configured, 700, [&](plat::HWND window) { EXPECT_EQ(Selected(window), 0); }));
    EXPECT_EQ(configured.ParamCount, 2);
    ASSERT_TRUE(Run(configured, 700, [&](plat::HWND window) { Select(window, 1); }));
    EXPECT_EQ(configured.ParamCount, 0);
}

// The counterpart of the test above: the engine changes too, but its parameters were edited in the
// same run. The editor gets Beta as source and a target with no parameters, adds three and returns
// true. OK must then store these three and neither drop them nor bring back Alpha's two.
TEST_F(EngineDialogTest, ParametersKeptForAnotherEngineSurviveOk) {
    EngineSpec configured(Program("Alpha"), Description("Alpha"), 64 * 1024);
    configured.Name = SString("Alpha 1");
    configured.AllocateParameters(2);
    int calls = 0;
    editor = [&](const EngineSpec& source, EngineSpec& target) {
        // Checked after the run, because the expectations in this lambda would pass unnoticed if
        // the button never called it.
        ++calls;
        EXPECT_EQ(source.Path, Program("Beta"));
        EXPECT_EQ(target.ParamCount, 0) << "another engine's copy starts without parameters";
        target.AllocateParameters(3);
        return true;
    };
    ASSERT_TRUE(Run(configured, 700, [&](plat::HWND window) {
        Select(window, 1);
        ModalDialogDriver::Click(window, CEngineDia::kParameters);
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(edited);
    EXPECT_EQ(configured.Path, Program("Beta"));
    EXPECT_EQ(configured.ParamCount, 3);
}

TEST_F(EngineDialogTest, WithoutEnginesOkIsDisabled) {
    // Takes away the descriptions SetUp wrote before the dialog is made, so its list is empty.
    // With OK disabled the run has to end through Cancel.
    fs::remove_all(root / "user" / "uci");
    EngineSpec configured(64 * 1024);
    ASSERT_FALSE(Run(
        configured, 700,
        [&](plat::HWND window) {
            EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, plat::IDOK)));
        },
        plat::IDCANCEL));
}

} // namespace
} // namespace enginedialogtest
