// The tip of the day: skipped lines, the line end a tip keeps, the turn after the last tip, a
// file with a new time read from its start, the reading position kept between starts, the
// show-at-start box on OK and on the close box, files without tips, with long lines, without
// line ends or with binary bytes, and a picture in screenshots/tipoftheday.png.
#include "app/dialogs/general/tipdlg.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "app/settings/frameparams.h"
#include "app/settings/rzconfig.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace plat;

// Each test gets its own tip file and profile in a folder named after the process id, so test
// processes running at the same time do not disturb each other. Removing the folder in TearDown
// also drops the stored reading position, so the next test begins at the first tip.
class TipOfTheDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
        folder = fs::temp_directory_path() / ("ardenix-tips-" + std::to_string(getpid()));
        fs::create_directories(folder);
        tips = folder / "Tips.txt";
        profile = DirEntry(SString((folder / "Profile.rzini").c_str()));
        // Lines that are empty or begin with a semicolon, a space or a tab are not tips, which
        // leaves exactly two: "First tip" and "Second tip".
        Write("; comment\nFirst tip\n  indented\n\n\tTabbed\nSecond tip\n;last comment\n");
    }
    void TearDown() override {
        // The manager is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        fs::remove_all(folder);
    }
    // The temporary stream is closed at the end of the statement, so the whole content is in the
    // file before a dialog opens it. Binary mode keeps the bytes as given, and earlier content is
    // replaced.
    void Write(const std::string& content) { std::ofstream(tips, std::ios::binary) << content; }
    DirEntry TipFile() const { return DirEntry(SString(tips.c_str())); }
    // The tips the next dialogs read first, each dialog made and dropped as at a start.
    std::vector<std::string> Starts(int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            // The dialog is destroyed before the next pass builds another, so the place in the
            // file carries over through the profile and not through the dialog.
            CTipDlg dialog(nullptr, TipFile(), frame, profile);
            shown.push_back(dialog.GetTip().GetStr());
        }
        return shown;
    }

    ProgramMessageManager messages{0};
    RecordingDialogHost host;
    FrameParams frame;
    fs::path folder;
    fs::path tips;
    DirEntry profile;
};

// After three starts the fourth dialog has already taken "Second tip" in its constructor, so the
// first ReadNextTip wraps round to "First tip".
TEST_F(TipOfTheDayTest, EachStartShowsTheNextTipAndSkippedLinesNeverShow) {
    EXPECT_EQ(Starts(3), (std::vector<std::string>{"First tip\n", "Second tip\n", "First tip\n"}));
    CTipDlg dialog(nullptr, TipFile(), frame, profile);
    SString next;
    dialog.ReadNextTip(next);
    EXPECT_EQ(next, SString("First tip\n"));
    dialog.ReadNextTip(next);
    EXPECT_EQ(next, SString("Second tip\n"));
}

TEST_F(TipOfTheDayTest, AFileWithANewTimeStartsAtItsFirstTip) {
    Starts(1);
    {
        // The block ends the life of this config before the next dialog opens the same profile.
        RZConfig config(profile);
        config.ResetGroup("Tip");
        // The first two lines take 10 bytes each, so reading on from 20 would reach "Second tip".
        // Getting "First tip" shows that the position is dropped when the stored time differs from
        // the file's.
        config.WriteInt("FilePos", 20);
        config.WriteString("TimeStamp", SString("Thu Jan  1 00:00:00 1970"));
    }
    EXPECT_EQ(Starts(1), std::vector<std::string>{"First tip\n"});
    // The start before this one stored the file's real time along with its position, so reading
    // goes on normally.
    EXPECT_EQ(Starts(1), std::vector<std::string>{"Second tip\n"});
}

struct TipFileCase {
    // This becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::string content;
    std::string first;
};

class TipFileTest : public TipOfTheDayTest, public ::testing::WithParamInterface<TipFileCase> {};

TEST_P(TipFileTest, ReadsWhatTheFileHolds) {
    // Replaces the file from SetUp before any dialog has read it, so no stored position plays a
    // part.
    Write(GetParam().content);
    EXPECT_EQ(Starts(1)[0], GetParam().first);
}

// A tip keeps its line end only if the file has one. A line of 2500 characters comes in pieces,
// the first 999 long and without a line end. The binary case passes its length of 8 explicitly,
// line end included.
INSTANTIATE_TEST_SUITE_P(
    Cases, TipFileTest,
    ::testing::Values(TipFileCase{"NoTipAtAll", "; only\n  skipped\n\n", ""},
                      TipFileCase{"Empty", "", ""},
                      TipFileCase{"NoLineEnd", "Only tip", "Only tip"},
                      TipFileCase{"LongLineInPieces", std::string(2500, 'x'),
                                  std::string(999, 'x')},
                      TipFileCase{"BinaryBytes", std::string("\x01\xfe\xff tip\n", 8),
                                  std::string("\x01\xfe\xff tip\n", 8)}),
    [](const ::testing::TestParamInfo<TipFileCase>& info) { return std::string(info.param.name); });

TEST_F(TipOfTheDayTest, OkStoresTheBoxAndTheCloseBoxDoesNot) {
    ModalDialogDriver driver;
    // Starting from true makes the two ways of closing distinguishable: both dialogs clear the
    // box, but only OK may turn this to false.
    frame.tips = true;
    driver.Arm([&](HWND dialog) {
        SendMessage(GetDlgItem(dialog, CTipDlg::kShowAtStart), BM_SETCHECK, BST_UNCHECKED, 0);
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    ShowTipOfTheDay(frame, profile, TipFile());
    EXPECT_TRUE(frame.tips);
    driver.Arm([&](HWND dialog) {
        // The cancelled dialog had already used up "First tip", so this one opens with the second
        // and the Next button wraps back to the first.
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, CTipDlg::kTip)), "Second tip\n");
        ModalDialogDriver::Click(dialog, CTipDlg::kNextTip);
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, CTipDlg::kTip)), "First tip\n");
        // Paints the dialog and then its direct children at once, so that the saved picture shows
        // the tip just changed.
        UpdateWindow(dialog);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            UpdateWindow(child);
        ExpectLabelsFit(dialog, "tipoftheday");
        const fs::path shots(ARDENIX_SCREENSHOTS);
        fs::create_directories(shots);
        EXPECT_TRUE(SaveWindowImage(dialog, (shots / "tipoftheday.png").string()));
        SendMessage(GetDlgItem(dialog, CTipDlg::kShowAtStart), BM_SETCHECK, BST_UNCHECKED, 0);
        ModalDialogDriver::Click(dialog, IDOK);
    });
    ShowTipOfTheDay(frame, profile, TipFile());
    EXPECT_FALSE(frame.tips);
    // The checks inside the handlers count only if the handlers ran; none left pending proves that
    // both dialogs opened.
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST_F(TipOfTheDayTest, AMissingFileShowsNothingAndKeepsThePosition) {
    ModalDialogDriver driver;
    // No handler is armed here, so this call has to return without opening a dialog that would
    // wait for input.
    ShowTipOfTheDay(frame, profile, DirEntry(SString((folder / "none.txt").c_str())));
    CTipDlg direct(nullptr, DirEntry(SString((folder / "none.txt").c_str())), frame, profile);
    EXPECT_FALSE(direct.HasFile());
    EXPECT_EQ(direct.GetTip(), SString());
    RZConfig config(profile);
    int position = -1;
    // Passes if either the group or the key is absent, as nothing may be stored for a file that
    // could not be read.
    EXPECT_FALSE(config.OpenGroup("Tip") && config.ReadInt("FilePos", position));
}

} // namespace
