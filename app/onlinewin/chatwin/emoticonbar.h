#pragma once
// The emoticon bar of a chat window and the button that shows and hides it. The bar holds the
// twelve emoticons as 16 x 16 buttons; a click inserts the emoticon's code into the input. The
// button shows its picture stretched to 80 % of its size.
#include "framework/window/window.h"

#include <cstdint>

class ChatWin;

class EmoticonBar : public Window {
public:
    // The buttons' size and count.
    static constexpr int kButtonSize = 16;
    static constexpr int kButtonCount = 12;

    EmoticonBar(ChatWin& chatWindow, Window* parent);

    // The width all buttons take.
    static int GetWidth() { return kButtonSize * kButtonCount; }
    // The button under the point, -1 for none.
    static int ButtonAt(const Point& point);
    // The catalog text of a button's tooltip.
    static std::int32_t ToolTipOf(int button);

    void Paint(const CRectangle& area) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;

private:
    ChatWin& chatWindow_;
    int hovered_ = -1;
};

class EmoticonBarButton : public Window {
public:
    // The button's picture and its transparent colour.
    static constexpr unsigned kPicture = 25101;

    EmoticonBarButton(ChatWin& chatWindow, Window* parent);

    void Paint(const CRectangle& area) override;
    void MouseButtonDown(const MouseEvent& event) override;

private:
    ChatWin& chatWindow_;
};
