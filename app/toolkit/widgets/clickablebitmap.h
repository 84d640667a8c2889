#pragma once
// ClickableBitmap: a fixed bitmap that works as a small picture button: a mouse button released
// over it calls its link with the bitmap itself (the player pane's mute button).
#include "framework/base/link.h"
#include "framework/window/fixedbitmap.h"

class ClickableBitmap : public FixedBitmap {
public:
    ClickableBitmap(Window* parent, int style);
    // The link called with this bitmap on a release over it.
    void ChangeClickHdl(const Link& link) { clickHdl = link; }
    // A release inside the window calls the link; one outside (the press moved away) does not.
    void MouseButtonUp(const MouseEvent& event) override;

private:
    Link clickHdl;
};
