// The UCI engine setup: a program chosen is started to report itself, the typed name and
// author are checked, and OK writes the description file; with its picture.
#include "app/panes/enginedialogs/ucienginesetup.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/enginedescriptionfile.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "framework/base/direntry.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// The recording UI service stands in for the real one during each test, so message boxes end up in
// ui.boxes and can be counted. Each test gets its own scratch folder, which starts out empty.
class UCIEngineSetupTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        // Put back before the fixture goes: ui is a member, so leaving it installed would leave a
        // dangling pointer behind.
        plat::SetUiService(previousUi);
        EntryDialogTest::TearDown();
    }
    // The fake engine, chosen as the program (the chooser's change starts it), and the name
    // typed.
    static void ChooseFake(UCIEngineSetup& setup, const char* name) {
        // The model exists only once Run has built it, so this helper is called from the driver's
        // callback while the dialog is open. The name is set after OnPathChanged because that call
        // overwrites the name with the reported one.
        UCIVariableHierarchy& model = *setup.GetModel();
        setup.OnPathChanged(nullptr);
        model.SetString(SString(UCIEngineSetup::kNameName), SString(name));
        model.LoadDialogValues();
    }

    enginetest::ScratchEngineFolders scratch{"ucisetup"};
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
};

// Follows one setup from start to file: the reported name "Fake Engine 1.0" is extended to "Fake
// Engine 1.0 tuned", which differs from the one installed name, so OK passes the check.
TEST_F(UCIEngineSetupTest, TheChosenProgramReportsItselfAndOkWritesItsDescription) {
    UCIEngineSetup setup(nullptr, SString(scratch.root.c_str()), {SString("Fake Engine 1.0 old")},
                         SString(ARDENIX_FAKE_UCI_ENGINE));
    driver.Arm([&](plat::HWND window) {
        ChooseFake(setup, "Fake Engine 1.0 tuned");
        // The description keeps the reported name; the typed one lives only in the model until the
        // file is written.
        EXPECT_EQ(std::string(setup.GetDescription().name.GetStr()), "Fake Engine 1.0");
        SString author;
        setup.GetModel()->FindString(SString(UCIEngineSetup::kAuthorName), author);
        EXPECT_EQ(std::string(author.GetStr()), "Ardenix tests");
        ScreenshotInside(window, plat::IDOK, "engine_ucisetup");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(setup.Run());
    // The file takes the typed name plus ".uci", inside the folder given to the constructor.
    EXPECT_EQ(std::string(setup.GetWrittenFile().GetStr()),
              (scratch.root / "Fake Engine 1.0 tuned.uci").string());
    SString name, author, program;
    ASSERT_TRUE(ReadEngineDescriptionFile(setup.GetWrittenFile(), name, author, program));
    EXPECT_EQ(std::string(name.GetStr()), "Fake Engine 1.0 tuned");
    EXPECT_EQ(std::string(author.GetStr()), "Ardenix tests");
    EXPECT_EQ(std::string(program.GetStr()), std::string(ARDENIX_FAKE_UCI_ENGINE));
    // The engine declares UCI_Chess960: the description says it plays Chess960.
    std::ifstream written(setup.GetWrittenFile().GetStr());
    const std::string text((std::istreambuf_iterator<char>(written)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("UCI_Chess960=true"), std::string::npos) << text;
}

// "Beta" does not contain the reported name and is refused with one box that quotes it. "Fake
// Engine 1.0 old" extends it and passes without a second box, as the installed list is empty here.
TEST_F(UCIEngineSetupTest, ANameTheEngineDoesNotReportIsRefused) {
    UCIEngineSetup setup(nullptr, SString(scratch.root.c_str()), {},
                         SString(ARDENIX_FAKE_UCI_ENGINE));
    driver.Arm([&](plat::HWND window) {
        ChooseFake(setup, "Beta");
        EXPECT_FALSE(setup.GetModel()->Validate());
        ChooseFake(setup, "Fake Engine 1.0 old");
        EXPECT_TRUE(setup.GetModel()->Validate());
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(setup.Run());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("Fake Engine 1.0"), std::string::npos);
    // Validate alone writes nothing, and Cancel ends Run before the description is written.
    EXPECT_TRUE(fs::is_empty(scratch.root));
}

// With no program started, name and author are still empty, so Validate returns at its first
// check, before any message.
TEST_F(UCIEngineSetupTest, WithoutAProgramOkIsRefusedSilently) {
    UCIEngineSetup setup(nullptr, SString(scratch.root.c_str()), {}, SString());
    driver.Arm([&](plat::HWND window) {
        EXPECT_FALSE(setup.GetModel()->Validate());
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(setup.Run());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(UCIEngineSetupTest, EditingWritesIntoTheUsersUciFolder) {
    // Returns before a dialog opens, which is why the driver is armed only after the manager
    // exists.
    EXPECT_FALSE(EditUCIEngine(nullptr)) << "no engine manager";
    LoadedEngineManager manager(scratch.Folders());
    driver.Arm([&](plat::HWND window) { ModalDialogDriver::Click(window, plat::IDCANCEL); });
    EXPECT_FALSE(EditUCIEngine(nullptr));
    // The folder may be absent or empty after Cancel; only a file in it would be wrong.
    EXPECT_FALSE(fs::exists(scratch.root / "useruci") && !fs::is_empty(scratch.root / "useruci"));
}

} // namespace
