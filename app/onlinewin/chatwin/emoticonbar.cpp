/*
 * Draws twelve emoticons in a row and turns a left click on one into a command of the chat window;
 * a second small window toggles that row. Painting, clicks and hovering share one geometry, cells
 * of kButtonSize counted from the left edge, and ButtonAt maps a point back to its cell. Both
 * windows keep the chat window by reference, so it has to outlive them.
 */
#include "app/onlinewin/chatwin/emoticonbar.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/chatcodes.h"
#include "app/onlinewin/chatwin/chatwin.h"
#include "framework/draw/bitmap.h"
#include "framework/window/inputevent.h"

namespace {

// The tooltips of the twelve emoticons.
constexpr std::int32_t kToolTips[EmoticonBar::kButtonCount] = {3225, 3226, 3227, 3228, 3229, 3230,
                                                               3231, 3232, 3233, 3234, 3235, 3568};
// Pictures are transparent where they hold this colour.
constexpr ColorName kPictureKey = ColorMagenta;
// The button's picture fills this share of it, in percent.
constexpr int kPictureShare = 80;

} // namespace

EmoticonBar::EmoticonBar(ChatWin& chatWindow, Window* parent)
    : Window(parent, 0, WinKindChild), chatWindow_(chatWindow) {}

// X is tested before the division because -5 / 16 is 0 in C++, which would make a point left of
// the bar button 0. X 40 gives button 2; X 192 gives 12, one past the last, and so -1.
int EmoticonBar::ButtonAt(const Point& point) {
    if (point.X() < 0 || point.Y() < 0 || point.Y() >= kButtonSize)
        return -1;
    const int button = point.X() / kButtonSize;
    return button < kButtonCount ? button : -1;
}

std::int32_t EmoticonBar::ToolTipOf(int button) {
    return button >= 0 && button < kButtonCount ? kToolTips[button] : 0;
}

void EmoticonBar::Paint(const CRectangle&) {
    Erase();
    for (int button = 0; button < kButtonCount; ++button) {
        // EmoticonPictureId takes numbers from 1, the buttons count from 0.
        const Bitmap picture(static_cast<unsigned>(EmoticonPictureId(button + 1)));
        DrawBitmapTransparent(Point(button * kButtonSize, 0), Size(kButtonSize, kButtonSize),
                              picture, Color(kPictureKey));
    }
}

void EmoticonBar::MouseButtonDown(const MouseEvent& event) {
    const int button = ButtonAt(event.GetPosPixel());
    // The commands have to follow each other in the order of the buttons: button 3 sends
    // kCmdFirstEmoticon + 3.
    if (event.IsLeft() && button >= 0)
        chatWindow_.ProcessCommandMsg(ChatWin::kCmdFirstEmoticon + button);
}

void EmoticonBar::MouseMove(const MouseEvent& event) {
    const int button = ButtonAt(event.GetPosPixel());
    // Moves within one button stop here, so the tooltip is looked up and set just when the button
    // changes. Leaving the buttons gives -1, which empties it.
    if (button == hovered_)
        return;
    hovered_ = button;
    SetToolTip(button >= 0 ? GetUiMessageText(ToolTipOf(button), true, 2) : SString());
}

EmoticonBarButton::EmoticonBarButton(ChatWin& chatWindow, Window* parent)
    : Window(parent, 0, WinKindChild), chatWindow_(chatWindow) {
    SetToolTip(GetUiMessageText(ChatWin::kMsgBarButtonTip, true, 2));
}

void EmoticonBarButton::Paint(const CRectangle&) {
    Erase();
    const Size size = GetOutputSizePixel();
    const Size picture(size.Width() * kPictureShare / 100, size.Height() * kPictureShare / 100);
    // Half of what the picture leaves free goes before it: a 20 pixel side gives a picture of 16,
    // starting at 2.
    const Point at((size.Width() - picture.Width()) / 2, (size.Height() - picture.Height()) / 2);
    DrawBitmapTransparent(at, picture, Bitmap(kPicture), Color(kPictureKey));
    DrawLine(Point(0, size.Height() - 1), Point(size.Width() - 1, size.Height() - 1));
    DrawLine(Point(size.Width() - 1, 0), Point(size.Width() - 1, size.Height() - 1));
}

void EmoticonBarButton::MouseButtonDown(const MouseEvent& event) {
    if (event.IsLeft())
        chatWindow_.ToggleEmoticonBar();
}
