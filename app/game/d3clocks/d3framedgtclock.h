#pragma once
// D3FrameDgtClock: the digital chess clock: its body with the display and the rocker, and the
// two times as text on the display in the liquid-crystal face. Its meshes come from the clock
// folder "Digital" ("body.x" and "rocker.x").
#include "app/game/d3clocks/d3frameclock.h"
#include "app/game/direct3d/texturefont.h"
#include "framework/base/sstring.h"

#include <initializer_list>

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
    // The scene's bump-map format (V8U8, L6V5U5 or X8L8V8U8; 0: the device has none): with
    // one, the display's subsets are drawn bumped under the environment map.
    void SetBumpFormat(std::uint32_t format) { bumpFormat = format; }

protected:
    const char* FolderName() const override { return "Digital"; }

private:
    struct BodySubset {
        std::uint32_t subset;
        float grey;
        float specular;
    };
    void DrawBodySubsets(std::initializer_list<BodySubset> subsets);

    D3Object body, rocker;
    std::uint32_t bumpFormat = 0;
    std::unique_ptr<SceneFont> lcdFont;
    SString leftText, rightText;
};
