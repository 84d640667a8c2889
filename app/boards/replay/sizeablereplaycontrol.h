#pragma once
// SizeableReplayControl: the strip of four push buttons ("<<", "<", ">", ">>") under a replay
// board. The buttons share the strip's width and take a bold font that grows with its height;
// the owner says what each button does.
#include "framework/base/link.h"
#include "framework/window/window.h"

#include <array>
#include <memory>

class PushButton;
class Texture;

class SizeableReplayControl : public Window {
public:
    static constexpr int kButtonCount = 4;

    // A strip on the parent with its four buttons.
    explicit SizeableReplayControl(Window* parent);
    ~SizeableReplayControl() override;

    // Lays the buttons out left to right over the whole strip.
    void Resize() override;
    // The click link of a button (0 to 3); buttons 1 and 2 also repeat it while held.
    void SetButtonLink(int index, const Link& link);
    // Every button, then the strip, takes the texture as background.
    void SetTexture(const Texture& texture);
    // A button (0 to 3).
    PushButton* GetButton(int index) const { return buttons[std::size_t(index)].get(); }

private:
    std::array<std::unique_ptr<PushButton>, kButtonCount> buttons;
};
