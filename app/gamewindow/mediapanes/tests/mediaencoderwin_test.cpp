// The recorder pane's status line as it is drawn: a status too long for one line ("Publishing
// to" and the publishing address) shows both its lines above the preview, none of its ink cut
// off by the preview's top edge.
#include "app/gamewindow/mediapanes/capturedevices.h"
#include "app/gamewindow/mediapanes/mediaencoderwin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPaneWidth = 480;
constexpr int kPaneHeight = 360;
// A pixel of the status text's ink: each channel below this.
constexpr int kInk = 110;

class MediaEncoderWinStatusTest : public HostWindowTest {
protected:
    MediaEncoderWinStatusTest() : HostWindowTest(Size(kPaneWidth, kPaneHeight), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        BindChessSettings(&chess);
        encoder = std::make_unique<MediaEncoderWin>(host.get());
        encoder->SetPosSizePixel(Point(0, 0), Size(kPaneWidth, kPaneHeight));
        encoder->Show();
        Pump();
    }
    void TearDown() override {
        encoder.reset();
        BindChessSettings(nullptr);
        HostWindowTest::TearDown();
    }
    // The pane's child window that shows the text; null when none does.
    plat::HWND ChildShowing(const std::string& text) const {
        for (plat::HWND child = plat::GetWindow(encoder->GetHWND(), plat::GW_CHILD); child;
             child = plat::GetWindow(child, plat::GW_HWNDNEXT))
            if (plat::GetWindowText(child) == text)
                return child;
        return nullptr;
    }
    // The bands of rows (first, last) of the window that hold the text's ink.
    static std::vector<std::pair<int, int>> InkBands(plat::HWND window) {
        plat::RECT area{};
        plat::GetClientRect(window, &area);
        std::vector<std::pair<int, int>> bands;
        for (int y = 0; y < area.bottom; ++y) {
            bool ink = false;
            for (int x = 0; x < area.right && !ink; ++x) {
                const plat::COLORREF pixel = Pixel(window, x, y);
                ink = plat::GetRValue(pixel) < kInk && plat::GetGValue(pixel) < kInk &&
                      plat::GetBValue(pixel) < kInk;
            }
            if (ink && (bands.empty() || bands.back().second != y - 1))
                bands.emplace_back(y, y);
            else if (ink)
                bands.back().second = y;
        }
        return bands;
    }

    ChessParams chess;
    std::unique_ptr<MediaEncoderWin> encoder;
};

TEST_F(MediaEncoderWinStatusTest, AStatusOfTwoLinesShowsBothAboveThePreview) {
    const std::string text = "Publishing to rtmp://media.example.org:1935/live/MainHallEvening42";
    encoder->PostStatus(SString(text.c_str()));
    Pump();
    SaveScreenshot(*encoder, "mediaencoder-publishing-status.png");
    const plat::HWND status = ChildShowing(text);
    ASSERT_NE(status, nullptr);
    const Window* preview = encoder->GetPreviewWindow();
    const std::vector<std::pair<int, int>> bands = InkBands(status);
    ASSERT_EQ(bands.size(), 2u) << "the status shows " << bands.size() << " lines";
    // The second line ends above the status line's bottom edge: it is not cut there.
    plat::RECT area{};
    plat::GetClientRect(status, &area);
    EXPECT_LT(bands[1].second, area.bottom - 1);
    // And the status line ends where the preview begins.
    plat::RECT statusOnScreen{};
    plat::RECT previewOnScreen{};
    plat::GetWindowRect(status, &statusOnScreen);
    plat::GetWindowRect(preview->GetHWND(), &previewOnScreen);
    EXPECT_LE(statusOnScreen.bottom, previewOnScreen.top);
}

// A recording takes the point's picture size only when both sides are set, and its frame rate
// and key-frame distance when they are at least one; otherwise the recording's own defaults.
TEST(MediaEncoderWinSources, ThePointsNumbersReplaceTheDefaultsOnlyWhenSet) {
    const plat::MediaSources defaults;
    struct Case {
        int width, height, frameRate, keyFrames;
        int wantWidth, wantHeight, wantFrameRate, wantKeyFrames;
    };
    for (const Case& c : {Case{640, 480, 1, 1, 640, 480, 1, 1}, Case{1, 1, 30, 120, 1, 1, 30, 120},
                          Case{0, 480, 0, 0, defaults.width, defaults.height, defaults.frameRate,
                               defaults.keyFrameDistance},
                          Case{640, 0, -1, -1, defaults.width, defaults.height, defaults.frameRate,
                               defaults.keyFrameDistance}}) {
        PubPointData point;
        point.videoDevice = SString("Device://Test Picture");
        point.audioDevice = SString("Device://Test Tone");
        point.videoWidth = c.width;
        point.videoHeight = c.height;
        point.frameRate = c.frameRate;
        point.keyFrameDistance = c.keyFrames;
        const plat::MediaSources sources = MediaEncoderWin::SourcesOf(point);
        EXPECT_EQ(sources.width, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(sources.height, c.wantHeight) << c.width << "x" << c.height;
        EXPECT_EQ(sources.frameRate, c.wantFrameRate) << c.frameRate;
        EXPECT_EQ(sources.keyFrameDistance, c.wantKeyFrames) << c.keyFrames;
    }
}

// A point that names no device records from the machine's first device of each kind after the
// default input: the system's own source for a real device, the test tone or picture where
// only that stand-in is listed.
TEST(MediaEncoderWinSources, WithoutANamedDeviceTheFirstListedDeviceOfTheKindIsTaken) {
    struct Case {
        const char* name;
        std::vector<CaptureDevice> devices;
        const char* video;
        const char* audio;
    };
    const std::vector<Case> cases = {
        {"stand-ins only",
         {{SString("Wave Mapper"), true, false},
          {SString("Test Picture"), false, true},
          {SString("Test Tone"), true, false}},
         "videotestsrc is-live=true",
         "audiotestsrc is-live=true wave=ticks"},
        {"real devices first",
         {{SString("Wave Mapper"), true, false},
          {SString("Microphone"), true, false},
          {SString("Test Tone"), true, false},
          {SString("Camera"), false, true},
          {SString("Test Picture"), false, true}},
         "autovideosrc",
         "autoaudiosrc"},
    };
    for (const Case& c : cases) {
        SetCaptureDeviceLister([&c] { return c.devices; });
        const plat::MediaSources sources = MediaEncoderWin::SourcesOf(PubPointData());
        EXPECT_EQ(sources.video, c.video) << c.name;
        EXPECT_EQ(sources.audio, c.audio) << c.name;
    }
    SetCaptureDeviceLister(nullptr);
}

// The input meter's level of a block of samples: the mean loudness, 0 for silence and for no
// samples at all, 1002 at full scale and half of it at half scale.
TEST(MediaEncoderWinLevelOf, IsTheMeanLoudnessOfTheSamples) {
    const std::int16_t one = 16384;
    EXPECT_EQ(MediaEncoderWin::LevelOf(&one, 1), 501);
    const std::vector<std::int16_t> half(10, -16384);
    EXPECT_EQ(MediaEncoderWin::LevelOf(half.data(), half.size()), 501);
    const std::vector<std::int16_t> silence(10, 0);
    EXPECT_EQ(MediaEncoderWin::LevelOf(silence.data(), silence.size()), 0);
    EXPECT_EQ(MediaEncoderWin::LevelOf(nullptr, 0), 0);
}

} // namespace
