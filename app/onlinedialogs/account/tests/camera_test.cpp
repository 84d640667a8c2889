// The camera dialog and its image processor: the frame buffer's size and header, a frame cut
// to a small buffer, the preview attached, moved, kept across a change of camera and detached,
// the camera's capabilities, the test picture previewed and captured as the picture, the camera
// list made once per run, and a capture without a camera ending with Cancel and no picture
// (screenshots/online_camera.png).
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/onlinedialogs/account/cviddlg.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/zwinit.h"
#include "platform/media/videocapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Goes from the highest byte down, so the lowest ends up in the low bits: the bytes 0x40, 0x01
// give 0x0140, which is 320. The caller must keep at + count within the vector.
std::uint32_t LittleEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int k = count - 1; k >= 0; --k)
        value = value << 8 | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

class CameraTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
        UseCameras({plat::VideoCapture::kTestPicture});
    }
    void TearDown() override {
        // The lister made by UseCameras captures this fixture, so it must be gone before the
        // fixture is destroyed.
        CVFWImageProcessor::SetDriverLister(nullptr);
        ZWExit();
        EntryDialogTest::TearDown();
    }
    void UseCameras(std::vector<std::string> cameras) {
        CVFWImageProcessor::SetDriverLister([this, cameras] {
            // Counts how often the camera list is made, which shows whether a dialog used the
            // remembered one.
            ++listings;
            return cameras;
        });
    }

    ModalDialogDriver driver;
    int listings = 0;
};

TEST(CameraFrameBuffer, SizeFollowsTheFormatsFields) {
    struct Case {
        const char* name;
        CaptureFormat format;
        std::uint32_t size;
    };
    // The first case gives 230400 + 40 = 230440 bytes. In the second the stated 1000 and 48
    // replace the computed sizes, and 256 colours of four bytes add 1024, 2072 in all. An empty
    // format leaves the 40 header bytes.
    const Case cases[] = {
        {"sizes 0: width x height x bits / 8 + 40", {320, 240, 24, 0, 0, 0}, 320 * 240 * 3 + 40},
        {"the stated sizes and a colour table", {8, 8, 8, 1000, 48, 256}, 1000 + 48 + 1024},
        {"an empty format", {0, 0, 24, 0, 0, 0}, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVFWImageProcessor::FrameBufferSizeOf(c.format), c.size) << c.name;
}

TEST_F(CameraTest, AFrameIsCutToTheBufferBehindItsHeader) {
    CVFWImageProcessor processor;
    ASSERT_TRUE(processor.Open(0));
    // A whole frame needs 230440 bytes, so 1000 leave room for the 40-byte header and 960 bytes of
    // picture. The buffer must be filled to its end and must not grow.
    std::vector<std::uint8_t> buffer(1000, 0xEE);
    std::uint32_t bytes = 0;
    ASSERT_TRUE(processor.GrabFrame(buffer, bytes));
    EXPECT_EQ(bytes, 1000u);
    ASSERT_EQ(buffer.size(), 1000u);
    EXPECT_EQ(LittleEndianAt(buffer, 0, 4), 40u);
    EXPECT_EQ(LittleEndianAt(buffer, 4, 4), 320u);
    EXPECT_EQ(LittleEndianAt(buffer, 8, 4), 240u);
    EXPECT_EQ(LittleEndianAt(buffer, 12, 2), 1u);
    EXPECT_EQ(LittleEndianAt(buffer, 14, 2), 24u);
    // The header keeps the size of the full picture, 230400 bytes, although the data behind it is
    // cut.
    EXPECT_EQ(LittleEndianAt(buffer, 20, 4), 320u * 240u * 3u);

    // An empty vector sets no limit: GrabFrame sizes it to hold the header and the whole frame.
    std::vector<std::uint8_t> whole;
    ASSERT_TRUE(processor.GrabFrame(whole, bytes));
    EXPECT_EQ(bytes, CVFWImageProcessor::FrameBufferSizeOf(processor.GetFormat()));
    EXPECT_EQ(whole.size(), bytes);
    int code = 0;
    std::string text;
    processor.GetLastError(code, text, true);
    EXPECT_EQ(code, 0) << text;
    // The list has a single camera, so index 5 does not exist and the call must leave an error
    // behind.
    EXPECT_FALSE(processor.Connect(5));
    processor.GetLastError(code, text, true);
    EXPECT_EQ(code, CVFWImageProcessor::kErrorNoDriver);
}

TEST_F(CameraTest, ThePreviewShowsTheCameraInTheParentUntilDetached) {
    // Two entries with the same name still count as two cameras, which gives the source dialog
    // something to switch to.
    UseCameras({plat::VideoCapture::kTestPicture, plat::VideoCapture::kTestPicture});
    Window parent(static_cast<Window*>(nullptr), 0, 0);
    CVFWImageProcessor processor;
    CaptureDriverCaps caps;
    // Until Open succeeds, asking for capabilities, attaching and detaching are all refused.
    EXPECT_FALSE(processor.GetDriverCaps(caps));
    EXPECT_FALSE(processor.AttachPreview(&parent, 0, 0, 160, 120, 30)) << "no camera yet";
    EXPECT_FALSE(processor.DetachPreview());

    ASSERT_TRUE(processor.Open(0));
    ASSERT_TRUE(processor.GetDriverCaps(caps));
    EXPECT_EQ(caps.deviceIndex, 0);
    EXPECT_TRUE(caps.hasSourceDialog) << "a second camera to switch to";
    EXPECT_TRUE(caps.captureInitialized);
    ASSERT_TRUE(processor.AttachPreview(&parent, 10, 20, 160, 120, 30));
    MediaFrameWin* preview = processor.GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetParent(), &parent);
    EXPECT_EQ(preview->GetPosPixel(), Point(10, 20));
    EXPECT_EQ(preview->GetSizePixel(), Size(160, 120));
    // The first picture arrives some time after attaching, so messages are pumped until the window
    // has one.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return preview->HasPicture(); }));

    // At the format's size the same window moves; it shows the next camera after a switch.
    ASSERT_TRUE(processor.AttachPreviewAtFormatSize(&parent, 5, 5, 30));
    // Attaching again reuses the window, so a pointer taken earlier stays valid until the preview
    // is detached.
    EXPECT_EQ(processor.GetPreview(), preview);
    EXPECT_EQ(preview->GetSizePixel(), Size(320, 240));
    // Moves on from camera 0 to camera 1 without any input, and the attached preview stays.
    ASSERT_TRUE(processor.ShowSourceDialog());
    EXPECT_EQ(processor.GetCurrentDriver(), 1);
    EXPECT_TRUE(processor.DetachPreview());
    EXPECT_EQ(processor.GetPreview(), nullptr);

    // Closing detaches an attached preview.
    ASSERT_TRUE(processor.AttachPreview(&parent, 0, 0, 80, 60, 30));
    processor.Close();
    EXPECT_EQ(processor.GetPreview(), nullptr);
    // After Close the processor behaves as if no camera had ever been opened, and the last error
    // says so.
    EXPECT_FALSE(processor.GetDriverCaps(caps));
    int code = 0;
    std::string text;
    processor.GetLastError(code, text, true);
    EXPECT_EQ(code, CVFWImageProcessor::kErrorNoDriver);
}

TEST_F(CameraTest, TheTestPictureIsPreviewedAndCapturedAndTheListIsMadeOnce) {
    CVidDlg dialog(nullptr);
    bool previewed = false;
    driver.Arm([&](plat::HWND window) {
        // Waiting here makes sure the screenshot and the capture see a running preview. The result
        // is kept and checked once the dialog has closed.
        previewed = ardenix_testing::PumpUntil([&] { return dialog.HasPreview(); });
        EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(window, CVidDlg::kDisplay)));
        EXPECT_EQ(Text(window, CVidDlg::kSource), "Video Source...");
        Screenshot(window, "online_camera");
        ModalDialogDriver::Click(window, CVidDlg::kCapture);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(dialog.GetPicture().GetSize().Width(), 320);
    EXPECT_EQ(dialog.GetPicture().GetSize().Height(), 240);

    // A second dialog takes the remembered list.
    driver.Arm([](plat::HWND window) { ModalDialogDriver::Click(window, plat::IDCANCEL); });
    Bitmap taken;
    EXPECT_FALSE(CVidDlg::TakePicture(nullptr, taken));
    // Two dialogs have run and the lister was called once, so the list outlives the processor that
    // first asked for it.
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(CVFWImageProcessor::GetDrivers(),
              std::vector<std::string>{plat::VideoCapture::kTestPicture});
}

TEST_F(CameraTest, TheSourceButtonNeedsASecondCameraAndThePreviewCoversItsArea) {
    for (const std::size_t cameras : {1u, 2u}) {
        // Setting a lister must drop the remembered list, or the second round would still find one
        // camera.
        UseCameras(std::vector<std::string>(cameras, plat::VideoCapture::kTestPicture));
        CVidDlg dialog(nullptr);
        driver.Arm([&](plat::HWND window) {
            const auto enabled = [window](int id) {
                return plat::IsWindowEnabled(plat::GetDlgItem(window, id)) != 0;
            };
            // The source button is of use only with a second camera; the format button is enabled
            // in both rounds.
            EXPECT_EQ(enabled(CVidDlg::kSource), cameras == 2) << cameras;
            EXPECT_TRUE(enabled(CVidDlg::kFormat)) << cameras;
            plat::RECT area{};
            plat::GetWindowRect(plat::GetDlgItem(window, CVidDlg::kPreview), &area);
            const MediaFrameWin* preview = dialog.GetProcessor().GetPreview();
            ASSERT_NE(preview, nullptr);
            // Each side is one pixel longer than the plain difference: a left edge of 10 and a
            // right edge of 170 give a width of 161.
            EXPECT_EQ(preview->GetSizePixel(),
                      Size(area.right - area.left + 1, area.bottom - area.top + 1))
                << "both edges counted";
            ModalDialogDriver::Click(window, plat::IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
    }
}

TEST_F(CameraTest, TakingAPictureAnswersTrueWithThePicture) {
    driver.Arm([](plat::HWND window) { ModalDialogDriver::Click(window, CVidDlg::kCapture); });
    Bitmap taken;
    EXPECT_TRUE(CVidDlg::TakePicture(nullptr, taken));
    EXPECT_EQ(taken.GetSize(), Size(320, 240));
}

TEST_F(CameraTest, BeforeACameraIsOpenTheFrameBufferIsAHeaderOfAnEmptyFormat) {
    CVFWImageProcessor processor;
    std::vector<std::uint8_t> buffer;
    std::uint32_t size = 0;
    // The call succeeds without a camera. The format is then still empty, so the size is the
    // header alone, and the header is written with a width of 0.
    EXPECT_TRUE(processor.GetFrameBufferSize(&buffer, size));
    ASSERT_EQ(size, CVFWImageProcessor::kHeaderBytes);
    ASSERT_EQ(buffer.size(), CVFWImageProcessor::kHeaderBytes);
    EXPECT_EQ(LittleEndianAt(buffer, 0, 4), CVFWImageProcessor::kHeaderBytes);
    EXPECT_EQ(LittleEndianAt(buffer, 4, 4), 0u) << "no width";
}

TEST_F(CameraTest, WithoutACameraTheCaptureEndsWithCancelAndNoPicture) {
    // Names that are no camera are never opened.
    UseCameras({"/tmp/not-a-camera", "videotestsrc ! filesink location=/tmp/x"});
    // Capture is pressed although no camera is open; the dialog must close as if cancelled and not
    // wait for a picture.
    driver.Arm([](plat::HWND window) { ModalDialogDriver::Click(window, CVidDlg::kCapture); });
    Bitmap taken;
    EXPECT_FALSE(CVidDlg::TakePicture(nullptr, taken));
    // The caller's bitmap keeps its initial empty size, so a width of 0 means that nothing was
    // taken.
    EXPECT_EQ(taken.GetSize().Width(), 0);
    // The lister's names are filtered before they are offered: neither a plain file path nor a
    // pipeline text gets into the list.
    EXPECT_TRUE(CVFWImageProcessor::GetDrivers().empty());
}

} // namespace
