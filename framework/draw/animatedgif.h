#pragma once
// AnimatedGif: shows a GIF animation. Reads the file into memory, decodes the frames with a
// block parser and LZW decoder of its own, and plays them on a thread of its own, composing
// each frame on an off-screen canvas. The picture goes to the window's backing bitmap.
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/texture.h"
#include "platform/window/gdiobject.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

class DirEntry;
class Window;

// A child window playing a GIF animation.
class AnimatedGif {
public:
    // A child of the parent; a border above 0 frames the picture.
    AnimatedGif(Window* parent, int borderWidth);
    // Stops the animation, waits for its thread and frees everything.
    virtual ~AnimatedGif();
    AnimatedGif(const AnimatedGif&) = delete;
    AnimatedGif& operator=(const AnimatedGif&) = delete;

    // Why the last Load failed.
    enum class LoadFault {
        None,               // it loaded
        CannotRead,         // the file does not open, is no GIF or its colour table is cut short
        ScreenTooLarge,     // the logical screen has more than 2^24 pixels
        LargerThanItsBytes, // a frame names more pixels than its image data can describe
    };

    // Reads the GIF at the path with the extension replaced by "anm"; non-zero on success,
    // else 0 with the reason in GetLoadFault. Every frame's size is checked against its image
    // data before the first frame is decoded.
    int Load(const DirEntry& path);
    // The reason the last Load failed; None after a successful one.
    LoadFault GetLoadFault() const { return loadFault; }
    // Starts the animation thread; false only when one still runs.
    bool Play();
    // Asks a playing animation to stop and waits until it has.
    void Stop();
    // Sets the background shown by transparent pixels, restarting a running animation.
    void SetBackgroundTexture(const Texture& texture);
    // Draws the frame and, while no animation runs, the first frame.
    virtual void Paint(const CRectangle& rect);

    // Creates the platform window: the backing bitmap of the output size.
    void CreatePlatformWindow();
    // The window's backing bitmap (null before CreatePlatformWindow).
    plat::HBITMAP GetWindowBitmap() const { return window; }
    // The window's output size.
    Size GetOutputSize() const { return outputSize; }
    // Whether the animation thread runs.
    bool IsRunning() const { return running.load(); }

protected:
    // Decodes the first frame; a new bitmap owned by the caller, or none.
    plat::HBITMAP FirstImage();
    // Decodes the next frame, looping after the trailer; a new bitmap or none.
    plat::HBITMAP NextImage();
    // Decodes the frame whose image descriptor is at the cursor; a new bitmap or none.
    plat::HBITMAP TakeIt();
    // The next byte of the image data, crossing sub-blocks; 0xFF past the end.
    int GetByte();
    // The next LZW code of the current code size; -1 past the end.
    int GetCode();
    // Places one pixel of the current frame.
    void Output(std::uint8_t pixel);
    // The animation thread's body.
    void Play1();
    // Paints the first frame into the window.
    void DrawFirstFrame();

    // Play states.
    static constexpr int StateNew = 0;
    static constexpr int StateStopRequested = 1;
    static constexpr int StateStopped = 2;
    static constexpr int StatePlaying = 5;

    // Graphic control in force for the following frames.
    int disposal = 0;
    bool transparent = false;
    int transparentIndex = 0;
    int delay = 0;
    plat::COLORREF transparentColor = 0;
    // The current frame.
    int frameLeft = 0;
    int frameTop = 0;
    int frameWidth = 10;
    int frameHeight = 10;

private:
    void FreeData();
    void WaitForThread();
    void EraseCanvas(plat::HBITMAP canvas, int offsetX, int offsetY) const;
    void CopyToWindow(plat::HBITMAP source, int x, int y, bool useTransparency) const;
    bool SkipSubBlocks();
    std::size_t CountSubBlockBytes();
    bool FramesFitTheirData();
    int Refuse(LoadFault fault);

    Window* parent;
    int border;
    Texture background;
    Size outputSize{0, 0};
    plat::HBITMAP window = nullptr;

    std::vector<std::uint8_t> globalColors; // red, green, blue triples
    int screenWidth = 0;
    int screenHeight = 0;
    int backgroundIndex = 0;
    std::vector<std::uint8_t> data;
    std::size_t cursor = 0;
    LoadFault loadFault = LoadFault::None;

    // The frame being decoded.
    std::uint8_t framePacked = 0;
    int stride = 0;
    std::vector<std::uint8_t> pixels;
    // LZW reader.
    int codeSize = 0;
    int initialCodeSize = 0;
    std::uint32_t bitBuffer = 0;
    int bitsLeft = 0;
    int blockLength = 0;
    int blockTaken = 0;
    bool dataEnded = false;
    int column = 0;
    int row = 0;
    int pass = 0;

    std::atomic<int> playState{StateNew};
    std::atomic<bool> running{false};
    std::atomic<bool> canvasBusy{false};
    plat::HBITMAP canvas = nullptr;
    std::thread thread;
    static constexpr int DefaultDelayMs = 50;
};
