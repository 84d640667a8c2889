// The parameter dialog of a runner engine's options table: its two columns, the disabled
// Chess960 switch, typed numbers out of range falling back to the default, the hash field,
// Defaults, and the ".param" file saved and loaded; with its picture
// (screenshots/engine_parameters.png).
#include "app/panes/enginedialogs/engineparamdialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "common/testing/testfoldername.h"
#include "framework/base/config.h"
#include "platform/controls/comboboxcontrol.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace engineparamdialogtest {
namespace {

namespace fs = std::filesystem;

// Three switches (one of them Chess960's) and two numbers.
RunnerOptions Table() {
    // After the name come the default, the current value and the two limits. Contempt has the
    // default 10 and the value 25, and Own Book 0 and 1, so the tests can tell a default from a
    // value that was merely kept. The tests use the positions as indexes: 2 is Contempt and 4 is
    // Selectivity.
    RunnerOptions table;
    table.entries = {{0, RunnerOptions::kTypeSwitch, "Ponder", 1, 1, 0, 1},
                     {0, RunnerOptions::kTypeSwitch, "UCI_Chess960", 0, 0, 0, 1},
                     {0, RunnerOptions::kTypeNumber, "Contempt", 10, 25, -100, 100},
                     {0, RunnerOptions::kTypeSwitch, "Own Book", 0, 1, 0, 1},
                     {0, RunnerOptions::kTypeNumber, "Selectivity", 5, 5, 1, 9}};
    return table;
}

class EngineParamDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        // The process number and the test's name keep tests that run at the same time from sharing
        // a file. It is removed before the test, so a file found later was written by the test
        // itself.
        file = fs::temp_directory_path() / ("ardenix-param-" + std::to_string(getpid()) + "-" +
                                            ardenix_testing::CurrentTestFolderName() + ".param");
        fs::remove(file);
    }
    void TearDown() override {
        fs::remove(file);
        EntryDialogTest::TearDown();
    }
    // Runs the dialog over the test's table and hash, doing the steps with the dialog and
    // pressing the button; whether it ended with OK.
    bool Run(const std::function<void(plat::HWND, CEngineParamDialog&)>& steps,
             int button = plat::IDOK, const char* name = "Engine 1.0 / 64") {
        // The dialog works on the fixture's own table and hash, so a test reads the result from
        // these members after Run. A second Run starts from what the first one stored.
        CEngineParamDialog dialog(nullptr, &table, SString(name), &hashKB);
        // Stands in for the file dialog for saving and loading alike. The path the dialog suggests
        // is kept in chosen for checking, then replaced by the test's file.
        dialog.chooseFile = [this](SString& path, bool) {
            chosen = path.GetStr();
            path = SString(file.c_str());
            return true;
        };
        driver.Arm([&](plat::HWND window) {
            steps(window, dialog);
            ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }
    // GetWindowRect gives screen coordinates. They are converted to the dialog's own, so the
    // result doesn't depend on where the window stands.
    static int Left(plat::HWND dialog, int id) {
        plat::RECT area{};
        plat::GetWindowRect(plat::GetDlgItem(dialog, id), &area);
        plat::POINT corner{area.left, area.top};
        plat::ScreenToClient(dialog, &corner);
        return corner.x;
    }
    // Opens the file anew at each call and reads one key as text, so the tests see exactly what
    // was stored, such as "2" for a switch that is on.
    std::string Key(const char* group, const char* key) const {
        Config config(SString(file.c_str()));
        config.SetGroup(SString(group));
        return config.ReadKey(SString(key)).GetStr();
    }

    RunnerOptions table = Table();
    // A negative size means that the dialog has no hash field. Tests of the field set a size
    // before Run.
    std::int32_t hashKB = -1;
    fs::path file;
    std::string chosen;
};

struct ColumnCase {
    const char* name;
    int entries;
    bool withHash;
    int perColumn;
};

class EngineParamColumns : public ::testing::TestWithParam<ColumnCase> {};

// The hash field counts as one more entry, and the first column takes the odd one: five entries
// give 3, five and the hash are six and give 3 too, one and the hash give 1.
TEST_P(EngineParamColumns, FieldsSplitIntoTwoColumns) {
    EXPECT_EQ(CEngineParamDialog::EntriesPerColumn(GetParam().entries, GetParam().withHash),
              GetParam().perColumn);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineParamColumns,
                         ::testing::Values(ColumnCase{"FiveGiveThree", 5, false, 3},
                                           ColumnCase{"FiveAndHashGiveThree", 5, true, 3},
                                           ColumnCase{"FourGiveTwo", 4, false, 2},
                                           ColumnCase{"OneAndHashGiveOne", 1, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineParamDialogTest, FiveEntriesShowThreeAndTwoAndChess960StaysAsItIs) {
    ASSERT_TRUE(Run([&](plat::HWND window, CEngineParamDialog& dialog) {
        const int first = Left(window, dialog.ControlOf(0));
        // Entry 3 is a switch, which starts at the edge of the column. Entry 4 is a number in the
        // same column, and its input field stands 203 further right.
        EXPECT_EQ(Left(window, dialog.ControlOf(3)), Left(window, dialog.ControlOf(4)) - 203);
        EXPECT_GT(Left(window, dialog.ControlOf(3)), first) << "the fourth starts column two";
        EXPECT_EQ(Left(window, dialog.ControlOf(1)), first);
        // The Chess960 switch can be seen but not changed, so its value must still be 0 after OK.
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, dialog.ControlOf(1))));
        EXPECT_TRUE(plat::IsWindowEnabled(plat::GetDlgItem(window, dialog.ControlOf(0))));
        EXPECT_EQ(Text(window, dialog.ControlOf(2)), "25");
        EXPECT_EQ(dialog.HashControl(), 0) << "no hash field for a negative hash";
        // -40 lies within -100 to 100 and is therefore taken as typed. The click turns Ponder from
        // 1 to 0.
        Type(window, dialog.ControlOf(2), "-40");
        ClickCheck(window, dialog.ControlOf(0));
        Screenshot(window, "engine_parameters");
    }));
    EXPECT_EQ(table.entries[0].value, 0);
    EXPECT_EQ(table.entries[1].value, 0);
    EXPECT_EQ(table.entries[2].value, -40);
}

TEST_F(EngineParamDialogTest, ANumberOutOfRangeIsStoredAndSavedAsTheDefault) {
    ASSERT_TRUE(Run([&](plat::HWND window, CEngineParamDialog& dialog) {
        // 500 is above the limit of 100. Saving already corrects the field on the page, so the
        // file, the page and later the table agree on 10.
        Type(window, dialog.ControlOf(2), "500");
        ModalDialogDriver::Click(window, CEngineParamDialog::kSave);
        EXPECT_EQ(Text(window, dialog.ControlOf(2)), "10");
    }));
    EXPECT_EQ(table.entries[2].value, 10) << "the default, not the maximum";
    // The engine name "Engine 1.0 / 64" is shortened to "Engine1", which serves both as the file
    // name and as the group inside the file.
    EXPECT_EQ(fs::path(chosen).filename().string(), "Engine1.param");
    EXPECT_EQ(Key("Engine1", "Contempt"), "10");
    // Switches are stored one higher than their value: 2 is on and 1 is off. Numbers such as
    // Contempt are stored as they are.
    EXPECT_EQ(Key("Engine1", "Ponder"), "2");
    EXPECT_EQ(Key("Engine1", "Own Book"), "2");
    EXPECT_EQ(Key("Engine1", "UCI_Chess960"), "1");
}

// A number at either end of its range is kept; one beyond either end is stored as the default.
TEST_F(EngineParamDialogTest, NumbersAtTheirLimitsAreKeptAndBeyondThemTakeTheDefault) {
    struct Case {
        const char* contempt;
        const char* selectivity;
        int storedContempt;
        int storedSelectivity;
    };
    // The first two cases sit exactly on the limits and are kept. The other two are one beyond
    // them, and both fields fall back to their defaults, 10 and 5, whichever end was passed.
    for (const Case c : {Case{"100", "9", 100, 9}, Case{"-100", "1", -100, 1},
                         Case{"101", "10", 10, 5}, Case{"-101", "0", 10, 5}}) {
        // OK has changed the table in the round before, so each round starts from a new one.
        table = Table();
        ASSERT_TRUE(Run([&](plat::HWND window, CEngineParamDialog& dialog) {
            Type(window, dialog.ControlOf(2), c.contempt);
            Type(window, dialog.ControlOf(4), c.selectivity);
        }));
        EXPECT_EQ(table.entries[2].value, c.storedContempt) << c.contempt;
        EXPECT_EQ(table.entries[4].value, c.storedSelectivity) << c.selectivity;
    }
}

TEST_F(EngineParamDialogTest, ALoadedFileWithoutAKeyShowsTheDefault) {
    // The stream is a temporary and is closed at the end of this statement, so the dialog finds a
    // complete file. Ponder=1 means off in the file's counting.
    std::ofstream(file) << "[Engine1]\nContempt=-3\nPonder=1\n";
    ASSERT_TRUE(Run([&](plat::HWND window, CEngineParamDialog& dialog) {
        ModalDialogDriver::Click(window, CEngineParamDialog::kLoad);
        EXPECT_EQ(Text(window, dialog.ControlOf(2)), "-3");
        EXPECT_FALSE(Checked(window, dialog.ControlOf(0)));
        EXPECT_EQ(Text(window, dialog.ControlOf(4)), "5") << "Selectivity's default";
        // The table holds 1 for Own Book, so an unchecked box shows that a missing key brings the
        // default and does not keep the current value.
        EXPECT_FALSE(Checked(window, dialog.ControlOf(3))) << "Own Book's default";
    }));
    EXPECT_EQ(table.entries[2].value, -3);
    EXPECT_EQ(table.entries[3].value, 0);
}

TEST_F(EngineParamDialogTest, DefaultsThenCancelLeaveTheTable) {
    // The size is in kilobytes and a negative one would hide the field, so it is set before the
    // dialog is built.
    hashKB = 3 * 1024;
    EXPECT_FALSE(Run(
        [&](plat::HWND window, CEngineParamDialog& dialog) {
            // If this fails, only the lambda is left. Run still presses Cancel and the dialog
            // closes.
            ASSERT_NE(dialog.HashControl(), 0);
            Type(window, dialog.HashControl(), "64");
            ModalDialogDriver::Click(window, CEngineParamDialog::kDefaults);
            EXPECT_EQ(Text(window, dialog.ControlOf(2)), "10");
            // The hash has no entry with a default in the table. Defaults brings back the size the
            // dialog was opened with, 3 MB, in place of the typed 64.
            EXPECT_EQ(Text(window, dialog.HashControl()), "3");
        },
        plat::IDCANCEL));
    // Defaults had put 10 on the page, but only OK writes to the table, so the 25 from before is
    // still there.
    EXPECT_EQ(table.entries[2].value, 25);
    EXPECT_EQ(hashKB, 3 * 1024);
}

TEST_F(EngineParamDialogTest, TheHashFieldShowsMegabytesAndOkGivesKilobytes) {
    // 2648 KB are about 2.59 MB. Rounding gives 3, where cutting off would give 2.
    hashKB = 2048 + 600;
    ASSERT_TRUE(Run([&](plat::HWND window, CEngineParamDialog& dialog) {
        EXPECT_EQ(Text(window, dialog.HashControl()), "3") << "rounded to the nearest MB";
        Type(window, dialog.HashControl(), "16");
    }));
    // The typed megabytes are multiplied by 1024, so 16 becomes 16384 KB.
    EXPECT_EQ(hashKB, 16 * 1024);
}

// A switch, a choice list and a text: the list shows the choices with the value's selection,
// the text field the value's text; Defaults, the file and OK carry the index and the text.
class EngineParamChoiceTest : public EngineParamDialogTest {
protected:
    void SetUp() override {
        EngineParamDialogTest::SetUp();
        RunnerOption style;
        style.type = RunnerOptions::kTypeChoice;
        style.name = "Style";
        style.choices = {"Solid", "Normal", "Aggressive"};
        // For a choice the default and the value are indexes into choices: "Normal" is the default
        // and "Aggressive" is selected.
        style.defaultValue = 1;
        style.value = 2;
        RunnerOption log;
        log.type = RunnerOptions::kTypeText;
        log.name = "Log file";
        // The size includes the terminating zero, so at most 11 characters are kept.
        log.textSize = 12;
        log.defaultText = "engine.log";
        log.text = "today.log";
        // Replaces the five entries of the base fixture. Here index 0 is the Ponder switch, 1 the
        // choice list and 2 the text.
        table.entries = {Table().entries[0], style, log};
    }
    // Gives the zero-based line selected in the list, or -1 if none is.
    static int Selected(plat::HWND window, int control) {
        return static_cast<int>(
            plat::SendMessage(plat::GetDlgItem(window, control), plat::CB_GETCURSEL, 0, 0));
    }
};

TEST_F(EngineParamChoiceTest, ChoicesAndTextsAreShownSavedAndTaken) {
    ASSERT_TRUE(Run([&](plat::HWND window, CEngineParamDialog& dialog) {
        const plat::HWND list = plat::GetDlgItem(window, dialog.ControlOf(1));
        EXPECT_EQ(plat::SendMessage(list, plat::CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(Selected(window, dialog.ControlOf(1)), 2);
        EXPECT_EQ(Text(window, dialog.ControlOf(2)), "today.log");
        Screenshot(window, "engine_parameters_choices");
        ModalDialogDriver::Click(window, CEngineParamDialog::kDefaults);
        EXPECT_EQ(Selected(window, dialog.ControlOf(1)), 1);
        EXPECT_EQ(Text(window, dialog.ControlOf(2)), "engine.log");
        // A selection that is neither the default 1 nor the former value 2, so the 0 stored below
        // must come from this step.
        plat::SendMessage(list, plat::CB_SETCURSEL, 0, 0);
        Type(window, dialog.ControlOf(2), "games/very-long.log");
        ModalDialogDriver::Click(window, CEngineParamDialog::kSave);
    }));
    // The index of a choice is written as it is, without the added one that switches get.
    EXPECT_EQ(Key("Engine1", "Style"), "0");
    // The file gets the whole text as typed. It is shortened only when OK stores it in the table,
    // to the 11 characters checked below.
    EXPECT_EQ(Key("Engine1", "Log file"), "games/very-long.log");
    EXPECT_EQ(table.entries[1].value, 0);
    EXPECT_EQ(table.entries[2].text, "games/very-") << "cut to the buffer";

    // Opening the stream empties the file saved before. The table now holds 0 and the shortened
    // text, so the values shown after loading can only be those of this file.
    std::ofstream(file) << "[Engine1]\nStyle=2\nLog file=moves.log\n";
    ASSERT_TRUE(Run([&](plat::HWND window, CEngineParamDialog& dialog) {
        ModalDialogDriver::Click(window, CEngineParamDialog::kLoad);
        EXPECT_EQ(Selected(window, dialog.ControlOf(1)), 2);
        EXPECT_EQ(Text(window, dialog.ControlOf(2)), "moves.log");
    }));
    EXPECT_EQ(table.entries[1].value, 2);
    EXPECT_EQ(table.entries[2].text, "moves.log");
}

} // namespace
} // namespace engineparamdialogtest
