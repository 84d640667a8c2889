#include "app/toolkit/widgets/animationwindow.h"

#include "app/toolkit/widgets/drawroutines.h"
#include "framework/draw/brush.h"
#include "framework/draw/virtualdevice.h"

AnimationWindow::AnimationWindow(Window* parent)
    : Window(parent, 0, WinKindChild), offscreen(std::make_unique<VirtualDevice>(*this)) {
    ChangeBackgroundBrush(Brush(Color(ColorLightGray)));
    frameTimer.ChangeTimeout(FrameTimeout);
    frameTimer.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&AnimationWindow::Tick)));
}

AnimationWindow::~AnimationWindow() {
    frameTimer.Stop();
}

void AnimationWindow::AddFrame(const Bitmap& bitmap) {
    if (frameCount >= MaxFrames)
        return;
    frames[static_cast<std::size_t>(frameCount)] = bitmap;
    ++frameCount;
}

void AnimationWindow::Start() {
    running = true;
    frameTimer.Start();
}

void AnimationWindow::Stop() {
    running = false;
    frameTimer.Stop();
    Invalidate();
}

void AnimationWindow::ChangeTransparentColor(const Color& color) {
    transparentColor = color;
    useTransparency = true;
}

void AnimationWindow::DrawCentred(OutputDevice& device, const Bitmap& picture) {
    const Point offset = GetCenteredOffset(picture.GetSize(), GetOutputSizePixel());
    if (useTransparency) {
        const Point origin = GetPosPixel();
        device.DrawBitmapTransparent(offset, picture, texture, transparentColor,
                                     origin.X() + offset.X(), origin.Y() + offset.Y());
    } else {
        device.DrawBitmap(offset, picture, 255);
    }
}

long AnimationWindow::Tick(void*) {
    const Bitmap& picture = frames[static_cast<std::size_t>(currentFrame)];
    ++currentFrame;
    if (currentFrame >= frameCount)
        currentFrame = 0;
    const Size size = GetOutputSizePixel();
    offscreen->Erase(GetBackgroundTexture(), CRectangle(Point(0, 0), size), 0, 0);
    DrawCentred(*offscreen, picture);
    DrawOutDev(Point(0, 0), size, Point(0, 0), size, *offscreen, 255);
    frameTimer.Start();
    return 0;
}

void AnimationWindow::Resize() {
    offscreen->SetOutputSize(GetOutputSizePixel(), false);
}

void AnimationWindow::Paint(const CRectangle& /*area*/) {
    if (!running)
        DrawCentred(*this, still);
}
