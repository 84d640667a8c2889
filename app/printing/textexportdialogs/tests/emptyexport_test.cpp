// Exporting an empty selection: after the export sheet and the file dialog, a list without
// games tells the user that nothing was exported, answers false and writes no file.
#include "app/core/texts/messagecatalog.h"
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/selectionoutput.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/printing/textexportdialogs/textexportsheet.h"
#include "app/settings/textfileparams.h"
#include "platform/dialogs/filedialog.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class EmptyExportTest : public DBWindowTest {
protected:
    void SetUp() override {
        DBWindowTest::SetUp();
        // The program's shipped English texts.
        ::setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        // The catalog supplies the English wording that the test compares, so it has to be in
        // place before the export runs.
        SetProgramMessageManager(messages.get());
        previous = plat::SetUiService(&ui);
        SelectionOutput::BindFileChoice(ChooseTextExportFile);
    }
    void TearDown() override {
        // The window goes first, while the host it was created in and the services it may use are
        // still there.
        list.reset();
        SelectionOutput::BindFileChoice({});
        plat::SetUiService(previous);
        SetProgramMessageManager(nullptr);
        DBWindowTest::TearDown();
    }

    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<ProgramMessageManager> messages;
    std::unique_ptr<GameListWindow> list;
    ModalDialogDriver driver;
};

TEST_F(EmptyExportTest, SaysNothingWasExportedAndAnswersFalse) {
    RzgDatabase empty(scratch.SPath("Empty.rzh"), true, false);
    list = std::make_unique<GameListWindow>(host.get(), &empty, Font(SString("DejaVu Sans"), 12));
    list->CreateFuncs();
    list->SetPosSizePixel(Point(0, 0), Size(880, 400));
    list->Show();
    Pump();
    const std::string target = scratch.Path("export.txt");
    // Both handlers are armed before the export starts, because CreateTextFile does not return
    // until its dialogs are closed. They are used in this order: the first accepts the export
    // sheet, the second enters the target path in the file dialog and accepts it.
    driver.Arm([](plat::HWND sheet) { ModalDialogDriver::Click(sheet, plat::IDOK); });
    driver.Arm([&](plat::HWND dialog) {
        plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), target);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    TextFileParams params;
    EXPECT_FALSE(list->GetFuncs()->CreateTextFile(params));
    // Exactly one message is expected, and the ASSERT protects the access to the first element
    // below.
    ASSERT_EQ(ui.boxes.size(), 1u);
    // With a start position of 0, rfind can match only at the beginning, so this tests that the
    // message starts with these words.
    EXPECT_EQ(ui.boxes[0].text.rfind("Nothing was exported", 0), 0u) << ui.boxes[0].text;
    // The user did choose this path in the dialog, so its absence shows that the export stopped
    // before creating the file.
    EXPECT_FALSE(std::filesystem::exists(target));
}

} // namespace
