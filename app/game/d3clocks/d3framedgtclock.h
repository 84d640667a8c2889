#pragma once
// D3FrameDgtClock: the digital chess clock: its body with the display and the rocker, and the
// two times as text on the display in the liquid-crystal face. Its meshes come from the clock
// folder "Digital" ("body.x" and "rocker.x").
#include "app/game/d3clocks/d3frameclock.h"
#include "app/game/direct3d/texturefont.h"
#include "framework/base/sstring.h"

class D3FrameDgtClock : public D3FrameClock {
public:
    explicit D3FrameDgtClock(D3Scene* scene = nullptr);

    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result Render(ClockRenderRecord record) override;
    // The digital clock shows the texts its owner sets; events change nothing.
    void SetClockState(const D3ClockEvent&) override {}

    void SetTexts(const SString& left, const SString& right) {
        leftText = left;
        rightText = right;
    }
    const SString& GetLeftText() const { return leftText; }
    const SString& GetRightText() const { return rightText; }
    const D3Object& GetBody() const { return body; }

protected:
    const char* FolderName() const override { return "Digital"; }

private:
    D3Object body, rocker;
    std::unique_ptr<TextureFont> lcdFont;
    SString leftText, rightText;
};
