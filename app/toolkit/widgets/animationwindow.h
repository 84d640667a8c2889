#pragma once
// AnimationWindow: a still picture, or up to six frames shown in a loop every 50 ms. Each
// frame is drawn off screen and copied to the window in one step, so frames do not flicker.
// The board area shows one.
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"
#include "framework/window/timer.h"
#include "framework/window/window.h"

#include <array>
#include <cstdint>
#include <memory>

class VirtualDevice;

class AnimationWindow : public Window {
public:
    // The most frames a window holds and the time between two frames.
    static constexpr int MaxFrames = 6;
    static constexpr unsigned long FrameTimeout = 50;

    // A stopped window under the parent on light grey, white as the transparent colour (off).
    explicit AnimationWindow(Window* parent);
    // Stops the timer; frames and the off-screen device go with the window.
    ~AnimationWindow() override;

    // Copies the picture into the next free frame; a seventh is ignored.
    void AddFrame(const Bitmap& bitmap);
    // Starts the loop of frames.
    void Start();
    // Stops the loop and shows the still picture again; the frame index stays where it was.
    void Stop();
    // The texture shown through transparent pixels.
    void ChangeTexture(const Texture& newTexture) { texture = newTexture; }
    // The colour left out of the pictures; drawing becomes transparent.
    void ChangeTransparentColor(const Color& color);
    // Shows the next frame centred and starts the timer again; the frame timer calls it.
    long Tick(void* = nullptr);
    // The off-screen device takes the window's size.
    void Resize() override;
    // The still picture while stopped; nothing while running (the timer draws).
    void Paint(const CRectangle& area) override;

    // Whether the loop runs, how many frames it has, and the frame the next tick shows.
    bool IsRunning() const { return running; }
    std::int16_t GetFrameCount() const { return frameCount; }
    std::int16_t GetCurrentFrame() const { return currentFrame; }

    // The picture shown while stopped; owners assign it and size the window to it.
    Bitmap still;

private:
    // Draws the picture centred on the device, transparent over the texture when asked.
    void DrawCentred(OutputDevice& device, const Bitmap& picture);

    std::array<Bitmap, MaxFrames> frames;
    std::int16_t frameCount = 0;
    std::int16_t currentFrame = 0;
    Timer frameTimer;
    std::unique_ptr<VirtualDevice> offscreen;
    bool running = false;
    Color transparentColor{static_cast<unsigned long>(0xffffff)};
    bool useTransparency = false;
    Texture texture;
};
