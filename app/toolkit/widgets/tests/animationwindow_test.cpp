// The animation window: ticks run through the frames in a loop, a seventh frame is ignored,
// ticks without frames stay on the first, a stop keeps the frame index, the still picture while
// stopped, and a picture of a frame in screenshots/animation_window.png.
#include "app/toolkit/widgets/animationwindow.h"

#include "app/toolkit/widgets/tests/displaywidgetstest.h"
#include "framework/draw/virtualdevice.h"

#include <vector>

namespace {

class AnimationWindowTest : public DisplayWidgetTest {
protected:
    std::unique_ptr<AnimationWindow> MakeAnimation() {
        return Place(std::make_unique<AnimationWindow>(host.get()), 10, 10, 60, 40);
    }
    // A plain picture of the colour, 20 x 10.
    Bitmap Plain(const Color& color) {
        VirtualDevice device(*host);
        device.SetOutputSize(Size(20, 10), false);
        device.Erase(color, CRectangle(Point(0, 0), Size(20, 10)));
        return device.GetBitmap(Point(0, 0), Size(20, 10));
    }
};

TEST_F(AnimationWindowTest, TicksLoopThroughTheFramesAndAStopKeepsTheIndex) {
    auto animation = MakeAnimation();
    const std::vector<Color> colours{WidgetRgb(255, 0, 0), WidgetRgb(0, 255, 0),
                                     WidgetRgb(0, 0, 255)};
    for (const Color& colour : colours)
        animation->AddFrame(Plain(colour));
    EXPECT_EQ(animation->GetFrameCount(), 3);
    animation->Start();
    EXPECT_TRUE(animation->IsRunning());
    // Frames 0, 1, 2, 0, 1 drawn centred: the picture of 20 x 10 in 60 x 40 from (20, 15).
    for (int tick = 0; tick < 5; ++tick) {
        animation->Tick();
        EXPECT_EQ(PixelOf(*animation, 30, 20), colours[static_cast<std::size_t>(tick % 3)])
            << "tick " << tick;
        EXPECT_EQ(PixelOf(*animation, 5, 5), Color(ColorLightGray)) << "tick " << tick;
    }
    animation->Stop();
    EXPECT_FALSE(animation->IsRunning());
    EXPECT_EQ(animation->GetCurrentFrame(), 2);
}

TEST_F(AnimationWindowTest, TicksWithoutFramesStayOnTheFirstAndASeventhFrameIsIgnored) {
    auto animation = MakeAnimation();
    animation->Tick();
    EXPECT_EQ(animation->GetCurrentFrame(), 0);
    for (int i = 0; i < 7; ++i)
        animation->AddFrame(Plain(WidgetRgb(0, 0, 10 * i)));
    EXPECT_EQ(animation->GetFrameCount(), AnimationWindow::MaxFrames);
}

TEST_F(AnimationWindowTest, StoppedItShowsTheStillPictureTransparentOverTheTexture) {
    auto animation = MakeAnimation();
    animation->still = Plain(WidgetRgb(0, 255, 255));
    animation->ChangeTexture(Texture(WidgetRgb(255, 255, 0)));
    animation->ChangeTransparentColor(WidgetRgb(0, 255, 255));
    animation->Invalidate();
    Pump();
    // The whole still picture is the transparent colour: the texture shows through.
    EXPECT_EQ(PixelOf(*animation, 30, 20), WidgetRgb(255, 255, 0));
    EXPECT_EQ(PixelOf(*animation, 5, 5), Color(ColorLightGray));
}

TEST_F(AnimationWindowTest, Screenshot) {
    auto animation = MakeAnimation();
    animation->AddFrame(Plain(WidgetRgb(200, 0, 0)));
    animation->AddFrame(Plain(WidgetRgb(0, 0, 200)));
    animation->Start();
    animation->Tick();
    animation->Tick();
    EXPECT_EQ(PixelOf(*animation, 30, 20), WidgetRgb(0, 0, 200));
    animation->Stop();
    SaveScreenshot(*animation, "animation_window.png");
}

} // namespace
