// The talk file dialog: when it shows (forced, or talking on without the phrase file), a chosen
// file that does not exist, a newly mounted medium with and without "talk.cht", the silence
// box on Close, and a picture in screenshots/talkfile.png.
#include "app/optionssheet/talkfiledialog.h"

#include "app/core/files/opticalmedium.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/appparams.h"
#include "platform/controls/buttoncontrol.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Works in a temporary folder that holds a mount table, a phrase file and an empty "disc" folder
// to act as a medium. The voice callbacks record their calls, so a test can tell whether the
// dialog asked for a restart or a spoken test.
class TalkFileDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        folder = fs::temp_directory_path() / ("ardenix-talkfile-" + std::to_string(getpid()));
        // Creates the temporary folder along with "disc" in it, so this has to come before the
        // files below are written.
        fs::create_directories(folder / "disc");
        mounts = folder / "mounts";
        // The table starts with an entry that is not an optical medium. Tests append lines to it
        // to make a medium appear.
        std::ofstream(mounts) << "proc /proc proc rw 0 0\n";
        SetMountTableFile(mounts.string());
        phrases = folder / "talk.cht";
        std::ofstream(phrases) << "phrases";
        voice.restart = [this](const DirEntry& file) {
            restarts.push_back(file.GetFull().GetStr());
        };
        voice.test = [this] { ++tests; };
    }
    void TearDown() override {
        // The mount table is switched away before the folder that holds its file is deleted.
        SetMountTableFile("");
        fs::remove_all(folder);
        EntryDialogTest::TearDown();
    }
    DirEntry Path(const fs::path& path) { return DirEntry(SString(path.c_str())); }
    // Runs the dialog; the script sees its window.
    int Run(bool forced, std::function<void(plat::HWND)> script) {
        // Set by the script itself, so it tells a dialog that really opened from a call that
        // returned at once.
        bool shown = false;
        driver.Arm([&](plat::HWND dialog) {
            shown = true;
            script(dialog);
        });
        const int answer = RunTalkFileDialog(nullptr, forced, app, voice);
        // The armed callback refers to shown and script, which end with this function. If no
        // dialog came up, the waiting messages are dispatched here, while both still exist.
        if (!shown) {
            // The armed script waits for the next dialog: let it run out.
            plat::MSG message;
            while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
                plat::DispatchMessage(&message);
        }
        // Kept in the fixture because the return value is taken by the dialog's answer.
        wasShown = shown;
        return answer;
    }

    fs::path folder;
    fs::path mounts;
    fs::path phrases;
    AppParams app;
    CTalkCDDialog::Voice voice;
    std::vector<std::string> restarts;
    int tests = 0;
    bool wasShown = false;
    ModalDialogDriver driver;
};

struct ShowCase {
    const char* name;
    bool talk;
    bool fileExists;
    bool forced;
    bool shown;
};

class TalkFileShowTest : public TalkFileDialogTest,
                         public ::testing::WithParamInterface<ShowCase> {};

// The cases follow forced || (talk && !fileExists). When no dialog opens, the script never clicks
// and the answer is 0 instead of IDOK.
TEST_P(TalkFileShowTest, ShowsWhenForcedOrWhenTalkingLacksItsFile) {
    const ShowCase& c = GetParam();
    app.Talk = c.talk;
    // "gone.cht" is never created, so this path stands for a missing file.
    app.TalkPath = Path(c.fileExists ? phrases : folder / "gone.cht");
    const int answer =
        Run(c.forced, [](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_EQ(wasShown, c.shown);
    EXPECT_EQ(answer, c.shown ? plat::IDOK : 0);
}

// The first case lacks the file too, which shows that a missing file does not bring up the dialog
// while talking is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, TalkFileShowTest,
    ::testing::Values(ShowCase{"TalkOffNotForced", false, false, false, false},
                      ShowCase{"TalkOnWithFile", true, true, false, false},
                      ShowCase{"TalkOnWithoutFile", true, false, false, true},
                      ShowCase{"ForcedWithFileAndTalkOff", false, true, true, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(TalkFileDialogTest, CloseStoresTheSilenceBoxAndTheTestNeedsAFile) {
    app.Talk = true;
    app.TalkPath = Path(phrases);
    bool testEnabled = false;
    Run(true, [&](plat::HWND dialog) {
        // The dialog's title is the full path of the talk file, while the Find button below
        // carries just the file name in brackets.
        EXPECT_EQ(plat::GetWindowText(dialog), phrases.string());
        testEnabled = plat::IsWindowEnabled(plat::GetDlgItem(dialog, CTalkCDDialog::kTest)) != 0;
        ModalDialogDriver::Click(dialog, CTalkCDDialog::kTest);
        EXPECT_NE(Text(dialog, CTalkCDDialog::kFind).find("  (talk.cht)"), std::string::npos);
        Screenshot(dialog, "talkfile");
        // The box means silence and the setting means talking, so a ticked box is stored as Talk =
        // false when the dialog closes.
        ClickCheck(dialog, CTalkCDDialog::kSilence);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(testEnabled);
    EXPECT_EQ(tests, 1);
    EXPECT_FALSE(app.Talk);
}

TEST_F(TalkFileDialogTest, AMissingChosenFileIsStoredButLeavesTestAndVoiceAlone) {
    app.Talk = false;
    // Created without a modal loop, so the test can call SetTalkFile directly and look at the
    // controls between two calls.
    CTalkCDDialog dialog(nullptr, app, voice);
    ASSERT_TRUE(dialog.Create(CTalkCDDialog::kTemplate, nullptr));
    // The path is stored even though the file is missing, but Test stays disabled and no restart
    // is asked for. The existing file given next enables Test and causes exactly one restart.
    dialog.SetTalkFile(Path(folder / "elsewhere.cht"));
    EXPECT_EQ(app.TalkPath.GetFull().GetStr(), (folder / "elsewhere.cht").string());
    EXPECT_FALSE(plat::IsWindowEnabled(dialog.GetDlgItem(CTalkCDDialog::kTest)));
    EXPECT_FALSE(Checked(dialog.m_hWnd, CTalkCDDialog::kSilence));
    EXPECT_TRUE(restarts.empty());
    dialog.SetTalkFile(Path(phrases));
    EXPECT_TRUE(plat::IsWindowEnabled(dialog.GetDlgItem(CTalkCDDialog::kTest)));
    EXPECT_EQ(restarts, std::vector<std::string>{phrases.string()});
    // No modal loop ends this dialog, so the test destroys the window itself.
    plat::DestroyWindow(dialog.m_hWnd);
}

TEST_F(TalkFileDialogTest, ANewMediumWithThePhraseFileClosesTheDialog) {
    app.Talk = true;
    app.TalkPath = Path(folder / "gone.cht");
    bool withoutFile = true;
    // The script presses no button. The dialog opens because talking is on without its file, and
    // it has to end by itself once a fitting medium is mounted.
    const int answer = Run(false, [&](plat::HWND) {
        // A medium without the file arrives: nothing happens.
        std::ofstream(mounts, std::ios::app)
            << "/dev/sr1 " << (folder / "empty").string() << " udf ro 0 0\n";
        fs::create_directories(folder / "empty");
        // A count of 1 shows that the new medium is listed and the "proc" entry is not, so the
        // dialog had a medium to pass over.
        withoutFile = ListOpticalMedia().size() == 1;
        // Then one with it: the dialog takes the file and ends with OK on its next look.
        std::ofstream(folder / "disc" / "talk.cht") << "phrases";
        std::ofstream(mounts, std::ios::app)
            << "/dev/sr0 " << (folder / "disc").string() << " iso9660 ro 0 0\n";
    });
    EXPECT_TRUE(withoutFile);
    EXPECT_EQ(answer, plat::IDOK);
    EXPECT_EQ(app.TalkPath.GetFull().GetStr(), (folder / "disc" / "talk.cht").string());
    EXPECT_EQ(restarts.size(), 1u);
}

// The medium is mounted after Create, so it is new to the dialog. CheckNewMedia is called directly
// and must return false, with the window still open and no restart.
TEST_F(TalkFileDialogTest, AMediumWithoutThePhraseFileIsIgnored) {
    CTalkCDDialog dialog(nullptr, app, voice);
    ASSERT_TRUE(dialog.Create(CTalkCDDialog::kTemplate, nullptr));
    fs::create_directories(folder / "empty");
    std::ofstream(mounts, std::ios::app)
        << "/dev/sr1 " << (folder / "empty").string() << " udf ro 0 0\n";
    EXPECT_FALSE(dialog.CheckNewMedia());
    EXPECT_TRUE(plat::IsWindow(dialog.m_hWnd));
    EXPECT_TRUE(restarts.empty());
    plat::DestroyWindow(dialog.m_hWnd);
}

} // namespace
