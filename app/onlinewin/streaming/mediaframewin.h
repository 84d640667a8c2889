#pragma once
// MediaFrameWin: a media player's picture, the latest frame of a playback or a live stream,
// stretched to the area.
#include "framework/draw/bitmap.h"
#include "framework/window/window.h"
#include "platform/media/mediafilereader.h"

// The player's picture: the latest frame of the playback, stretched to the area.
class MediaFrameWin : public Window {
public:
    explicit MediaFrameWin(Window* parent) : Window(parent, 0, 0) {}
    // Takes the frame (bottom-up rows of 24-bit pixels) and repaints; false for a frame
    // whose rows do not fit its size.
    bool ShowFrame(const plat::MediaFrame& shown);
    void Paint(const CRectangle& area) override;
    bool HasPicture() const { return hasPicture; }
    // The frame shown last.
    const plat::MediaFrame& GetFrame() const { return frame; }

private:
    Bitmap picture;
    plat::MediaFrame frame;
    bool hasPicture = false;
};
