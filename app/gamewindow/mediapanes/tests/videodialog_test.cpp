// The video dialog: it opens at the video's own size and plays it; zoom enlarges by a third
// and stops before the screen's width; a frame drag stretches the video and the first-size
// button gives the first size back; while one is open the video service opens no second, and
// OK closes it (screenshots/video_dialog.png).
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/editor/avivideo.h"
#include "app/gamewindow/mediapanes/cvideodialog.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"
#include "platform/media/mediarecording.h"
#include "platform/window/screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Records a short real video before each test and plays it in the dialog. The opener and the sound
// output are static settings of the program, so TearDown puts them back for the tests that follow.
class VideoDialogTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
        // A fakesink drops the sound, so no sound device is needed; sync=true still makes it keep
        // to the clock, so playback runs at normal speed.
        CVideoDialog::SetSoundOutput("fakesink sync=true");
        InstallVideoDialog();
        file = fs::temp_directory_path() /
               ("ardenix-videodialog-" + std::to_string(::getpid()) + ".mkv");
        plat::MediaSources sources;
        // A live source delivers its pictures in real time, so the recording grows to about the
        // 1.5 seconds slept below. No sound source is given.
        sources.video = "videotestsrc is-live=true pattern=ball";
        plat::MediaRecording recording;
        std::string error;
        // A fatal failure in SetUp skips the test body, but TearDown still runs and cleans up.
        ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // The recording has to be stopped before a test opens the file, so that it is finished on
        // disk.
        ASSERT_TRUE(recording.Stop()) << recording.LastError();
    }
    void TearDown() override {
        // A test may end with its dialog open, as the second one does. The window goes before the
        // file is removed and before ZWExit.
        if (CVideoDialog* open = CVideoDialog::GetOpenDialog())
            plat::DestroyWindow(open->m_hWnd);
        AviVideo::SetVideoDialogOpener(nullptr);
        CVideoDialog::SetSoundOutput("autoaudiosink");
        std::error_code ignored;
        fs::remove(file, ignored);
        ZWExit();
        EntryDialogTest::TearDown();
    }

    fs::path file;
};

TEST_F(VideoDialogTest, ZoomStopsBeforeTheScreensWidthAndTheFirstSizeComesBack) {
    ASSERT_TRUE(AviVideo::OpenVideoDialog(nullptr, 0, SString(file.c_str()), SString(), 0));
    CVideoDialog* dialog = CVideoDialog::GetOpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CVideoDialog::OpenCount(), 1);
    EXPECT_EQ(dialog->GetFirstSize(), Size(320, 240));
    EXPECT_EQ(dialog->GetVideoSize(), Size(320, 240));
    EXPECT_TRUE(dialog->IsPlaying());
    // Playing is reported at once, but the first picture arrives later; messages are handled while
    // waiting for it.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return dialog->GetVideo()->HasPicture(); }));
    Screenshot(dialog->m_hWnd, "video_dialog");

    ModalDialogDriver::Click(dialog->m_hWnd, CVideoDialog::kZoom);
    // The sides are cut to whole numbers: a factor of 1.33 gives 425.6 by 319.2, hence 425 by 319.
    EXPECT_EQ(dialog->GetVideoSize(), Size(425, 319));
    const int screen = plat::GetSystemMetrics(plat::SM_CXSCREEN);
    ASSERT_GT(screen, 0);
    // Twenty free steps of 1.33 would widen the video about 300 times, so the limit must come into
    // play.
    for (int k = 0; k < 20; ++k)
        ModalDialogDriver::Click(dialog->m_hWnd, CVideoDialog::kZoom);
    const Size zoomed = dialog->GetVideoSize();
    EXPECT_LT(zoomed.Width(), screen);
    // One more step would reach the screen's width, so the zoom did not stop too early. On a
    // screen 1024 wide, 998 would pass: it is below 1024, and 998 * 1.33 = 1327 is not.
    EXPECT_GE(static_cast<int>(zoomed.Width() * CVideoDialog::kZoomFactor), screen);

    // A frame drag stretches the video; the first size centres the dialog again.
    plat::SetWindowPos(dialog->m_hWnd, plat::HWND_TOP, 0, 0, 500, 420, plat::SWP_NOZORDER);
    EXPECT_GT(dialog->GetVideoSize().Height(), 240);
    ModalDialogDriver::Click(dialog->m_hWnd, CVideoDialog::kFirstSize);
    EXPECT_EQ(dialog->GetVideoSize(), Size(320, 240));
    plat::RECT outer;
    plat::GetWindowRect(dialog->m_hWnd, &outer);
    // The drag had put the dialog at 0, 0, so this position comes from the button. A dialog 340
    // wide on a screen 1024 wide would start at 342.
    EXPECT_EQ(outer.left, (screen - (outer.right - outer.left)) / 2);
}

TEST_F(VideoDialogTest, WhileOneIsOpenNoSecondOpensAndOkClosesIt) {
    ASSERT_TRUE(AviVideo::OpenVideoDialog(nullptr, 0, SString(file.c_str()), SString(), 0));
    CVideoDialog* first = CVideoDialog::GetOpenDialog();
    EXPECT_FALSE(AviVideo::OpenVideoDialog(nullptr, 0, SString(file.c_str()), SString(), 0));
    EXPECT_EQ(CVideoDialog::OpenCount(), 1);
    EXPECT_EQ(CVideoDialog::GetOpenDialog(), first);
    ModalDialogDriver::Click(first->m_hWnd, plat::IDOK);
    // The count may fall only after further messages, so it is awaited and not read at once.
    EXPECT_TRUE(ardenix_testing::PumpUntil([] { return CVideoDialog::OpenCount() == 0; }));
    EXPECT_EQ(CVideoDialog::GetOpenDialog(), nullptr);
    // Once the first is closed, the service must open a dialog again.
    EXPECT_TRUE(AviVideo::OpenVideoDialog(nullptr, 0, SString(file.c_str()), SString(), 0));
}

} // namespace
