// The engine option editor: the columns and rows of its page, and editing the options of a
// running UCI engine, with its picture.
#include "app/panes/enginedialogs/engineoptionseditor.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/items/pageitems.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/settings/engineparameterfile.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ChessEngine64;

namespace {

// n one-row options (numbers), then the given extra options.
EngineSettings NumberOptions(int n) {
    EngineSettings options(SString("Test"));
    // The index goes into the name, so each option has a name of its own by which it can be found.
    for (int i = 0; i < n; ++i)
        options.AddOption(std::make_unique<EngineOptionInt>(
            SString(("Option " + std::to_string(i)).c_str()), 0, 0, 10));
    return options;
}

// The number of choices decides how the option is shown. Two to nine become radio buttons, nine
// taking 5 rows and two taking 2; one choice or ten give a drop-down list of a single row.
std::unique_ptr<EngineOption> Choice(int count) {
    std::vector<SString> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(SString(("Choice " + std::to_string(i)).c_str()));
    return std::make_unique<EngineOptionStringList>(SString("Style"), 0, texts);
}

// The expected values follow from the rows. Up to 12 rows stay in one column, whose height is
// given as 12. More are halved, rounding up: 13 rows give 7 and 21 give 11. The column count is
// then 3, because the buttons get a column next to the two of options.
struct LayoutCase {
    const char* name;
    int numbers;
    int choices; // 0: no choice list
    int rows;
    int rowsPerColumn;
    int columnCount;
    // True when each choice list is shrunk to a drop-down list to save room. That happens with
    // more than 20 options or with more than 30 rows: 20 numbers and a list are 21 options, so the
    // list takes one row and the total is 21.
    bool compact;
};

class EngineOptionsLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(EngineOptionsLayoutTest, OptionsFillColumnsOfAtMostTwelveRows) {
    const LayoutCase& c = GetParam();
    EngineSettings options = NumberOptions(c.numbers);
    if (c.choices > 0)
        options.AddOption(Choice(c.choices));
    const EngineOptionsEditor::Layout layout = EngineOptionsEditor::ComputeLayout(options);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.rowsPerColumn, c.rowsPerColumn);
    EXPECT_EQ(layout.columnCount, c.columnCount);
    EXPECT_EQ(layout.compact, c.compact);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EngineOptionsLayoutTest,
    ::testing::Values(LayoutCase{"TwelveOptionsOneColumn", 12, 0, 12, 12, 1, false},
                      LayoutCase{"ThirteenOptionsTwoColumnsOfSeven", 13, 0, 13, 7, 3, false},
                      LayoutCase{"NineChoicesAreRadioButtons", 2, 9, 7, 12, 1, false},
                      LayoutCase{"TenChoicesAreADropDownList", 2, 10, 3, 12, 1, false},
                      LayoutCase{"TwentyOneOptionsAreCompact", 20, 9, 21, 11, 3, true},
                      LayoutCase{"TwentyOptionsKeepTheirRadioButtons", 19, 9, 24, 12, 3, false},
                      LayoutCase{"TwoChoicesAreRadioButtons", 2, 2, 4, 12, 1, false},
                      LayoutCase{"OneChoiceIsADropDownList", 2, 1, 3, 12, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Radio buttons are kept while they take up to 30 rows; one row more makes every list a
// drop-down list.
TEST(EngineOptionsLayoutTest, RadioButtonsTakeAtMostThirtyRows) {
    // Ten numbers and four lists of 5 rows make exactly 30 rows and keep the radio buttons. With
    // eleven numbers it would be 31, so each list shrinks to one row and 11 + 4 = 15 remain.
    for (const int numbers : {10, 11}) {
        EngineSettings options = NumberOptions(numbers);
        for (int i = 0; i < 4; ++i)
            options.AddOption(Choice(9)); // 5 rows each as radio buttons
        const auto layout = EngineOptionsEditor::ComputeLayout(options);
        EXPECT_EQ(layout.compact, numbers == 11) << numbers;
        EXPECT_EQ(layout.rows, numbers == 11 ? 15 : 30) << numbers;
    }
}

TEST(EngineOptionsLayoutTest, ThirteenOptionsSplitSevenAndSix) {
    const auto layout = EngineOptionsEditor::ComputeLayout(NumberOptions(13));
    // The vector holds a column number for each option, counted from 1. The first column takes the
    // odd one of the thirteen, and the buttons follow in column 3.
    EXPECT_EQ(std::count(layout.columns.begin(), layout.columns.end(), 1), 7);
    EXPECT_EQ(std::count(layout.columns.begin(), layout.columns.end(), 2), 6);
    EXPECT_EQ(layout.buttonColumn, 3);
}

class EngineOptionsEditorTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        // The recording service is installed before the manager and the engines exist, so anything
        // they ask of the user interface goes to it.
        previousUi = plat::SetUiService(&ui);
        scratch.Make(scratch.Folders());
    }
    void TearDown() override {
        // The manager goes first, while the feedback manager and the recording service still
        // exist. Left to the destructors it would outlive both, since scratch is declared before
        // them and members are destroyed in reverse order.
        scratch.manager.reset();
        plat::SetUiService(previousUi);
        EntryDialogTest::TearDown();
    }
    // Writes a description for the fake engine program and loads it through the manager. The
    // parameter selects what the fake engine offers, for example "options 3". The result is null
    // if loading fails, so callers check it before use, and it is valid only until TearDown drops
    // the manager.
    Engine64* LoadFake(const std::string& parameter) {
        const std::string file =
            enginetest::WriteUciDescriptor(scratch.root, "Fake", ARDENIX_FAKE_UCI_ENGINE, "",
                                           "Author=Tests\nParameter=" + parameter + "\n");
        std::int32_t status = 0;
        const int index =
            scratch.manager->LoadUciEngine(SString(), SString(file.c_str()), status, 1024);
        return index >= 0 ? scratch.manager->GetEngine(index)->AsEngine64() : nullptr;
    }

    enginetest::ScratchEngineFolders scratch{"optioneditor"};
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

TEST_F(EngineOptionsEditorTest, OkGivesTheEngineTheEditedOptions) {
    Engine64* engine = LoadFake("options 3");
    ASSERT_NE(engine, nullptr);
    EngineOptionsEditor editor(*engine);
    driver.Arm([&](plat::HWND window) {
        VariableHierarchy& model = *editor.GetModel();
        model.SetInt(SString("Threads"), 4);
        model.LoadDialogValues();
        // The button is pressed twice on purpose: GetPressed must name it once, as the check after
        // Run shows.
        editor.PressButton(SString("Clear"));
        editor.PressButton(SString("Clear"));
        Screenshot(window, "engine_options");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(editor.Run());
    EXPECT_EQ(editor.GetPressed(), std::vector<SString>{SString("Clear")});
    // Find gives a pointer that may be null, so this is asserted before the value is read through
    // it.
    ASSERT_NE(engine->Description().options.Find(SString("Threads")), nullptr);
    EXPECT_EQ(engine->Description().options.Find(SString("Threads"))->GetInt(), 4);
}

TEST_F(EngineOptionsEditorTest, CancelLeavesTheEngineAndDefaultsAreTheEngines) {
    Engine64* engine = LoadFake("normal");
    ASSERT_NE(engine, nullptr);
    EngineOptionsEditor editor(*engine);
    driver.Arm([&](plat::HWND window) {
        VariableHierarchy& model = *editor.GetModel();
        // The 8 makes the reset visible, as Threads already starts at the engine's default of 1.
        model.SetInt(SString("Threads"), 8);
        editor.ResetToDefaults(nullptr);
        EXPECT_EQ(model.GetInt(SString("Threads")), 1);
        // Set to 8 again so that Cancel has a change to throw away. Without it the page would hold
        // 1 anyway and the last check would prove nothing.
        model.SetInt(SString("Threads"), 8);
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(editor.Run());
    EXPECT_EQ(engine->Description().options.Find(SString("Threads"))->GetInt(), 1);
}

// The rows above each of the editor's buttons (save, load, defaults) on the engine's page.
std::vector<double> ButtonSpaces(Engine64& engine, ModalDialogDriver& driver) {
    // The dialog is run and cancelled at once, and the page's items are read afterwards from the
    // editor, which still exists. Only push buttons are collected, in page order, so index 0 is
    // the save button.
    EngineOptionsEditor editor(engine);
    driver.Arm([](plat::HWND window) { ModalDialogDriver::Click(window, plat::IDCANCEL); });
    EXPECT_FALSE(editor.Run());
    std::vector<double> spaces;
    for (const auto& item : editor.GetModel()->GetRootPage()->items)
        if (dynamic_cast<const PushButtonItem*>(item.get()))
            spaces.push_back(item->spaceAbove);
    return spaces;
}

// Below a single column of options the save button keeps two rows from them; beside two
// columns it stands at the top of its own column like the buttons after it.
TEST_F(EngineOptionsEditorTest, BelowOneColumnTheSaveButtonKeepsTwoRowsFromTheOptions) {
    Engine64* engine = LoadFake("options 3");
    ASSERT_NE(engine, nullptr);
    const std::vector<double> spaces = ButtonSpaces(*engine, driver);
    // Asserted first because the next lines index the vector.
    ASSERT_EQ(spaces.size(), 3u);
    EXPECT_EQ(spaces[0], spaces[1] + 2);
    EXPECT_EQ(spaces[1], spaces[2]);
}

TEST_F(EngineOptionsEditorTest, BesideTwoColumnsTheButtonsStandAlike) {
    // Thirteen options are one more than a column holds, so the page is split and the buttons get
    // their own column.
    Engine64* engine = LoadFake("options 13");
    ASSERT_NE(engine, nullptr);
    const std::vector<double> spaces = ButtonSpaces(*engine, driver);
    ASSERT_EQ(spaces.size(), 3u);
    EXPECT_EQ(spaces[0], spaces[1]);
    EXPECT_EQ(spaces[1], spaces[2]);
}

TEST_F(EngineOptionsEditorTest, SavedParametersLoadBackOntoThePageAndReachTheEngineOnOkOnly) {
    Engine64* engine = LoadFake("normal");
    ASSERT_NE(engine, nullptr);
    EngineOptionsEditor editor(*engine);
    const SString file((scratch.root / "Fake.rzparam").c_str());
    std::vector<bool> asked;
    // Stands in for the file dialog: it checks the suggested name, puts the test's own path in its
    // place and reports a choice by returning true. The flag tells saving from loading and is kept
    // in order, so that one save followed by one load can be checked at the end.
    editor.chooseFile = [&](SString& path, bool save) {
        asked.push_back(save);
        // The name comes from what the engine calls itself, not from the description, which is
        // only called "Fake".
        EXPECT_EQ(fs::path(path.GetStr()).filename().string(), "Fake Engine 1.0.rzparam")
            << "named after the engine";
        path = file;
        return true;
    };
    driver.Arm([&](plat::HWND window) {
        VariableHierarchy& model = *editor.GetModel();
        model.SetInt(SString("Threads"), 6);
        model.LoadDialogValues();
        editor.SaveParameters(nullptr);
        // A third value between saving and loading: the 6 checked below can then only have come
        // from the file, as the page holds 2 and the engine 1.
        model.SetInt(SString("Threads"), 2);
        model.LoadDialogValues();
        editor.LoadParameters(nullptr);
        EXPECT_EQ(model.GetInt(SString("Threads")), 6);
        EXPECT_EQ(engine->Description().options.Find(SString("Threads"))->GetInt(), 1)
            << "the engine takes loaded values only on OK";
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(editor.Run());
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    // The file is read into a copy, so the engine's own options stay untouched. The 6 found there
    // shows that saving takes effect at once, even though the dialog was cancelled.
    EngineSettings stored(engine->Description().options);
    ASSERT_TRUE(EngineParameterFile::Load(file, engine->GetName(), stored));
    EXPECT_EQ(stored.Find(SString("Threads"))->GetInt(), 6);
}

} // namespace
