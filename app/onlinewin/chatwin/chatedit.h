#pragma once
// ChatEdit: the one-line input of a chat window. Enter sends the line, every change of the text
// tells the window (typing notices), and the input remembers when it last lost the focus, so that
// a selection made elsewhere a moment ago can give the focus back. A key combination with Ctrl
// or Alt goes first to the keyboard commands of the window the input sits in (its frame's), as
// when the frame itself has the keys; only a combination none takes is the input's. The
// clipboard keys of the line (Ctrl+A, C, V, X) stay the input's own.
#include "framework/base/link.h"
#include "framework/window/edit.h"

#include <cstdint>

class ChatWin;

class ChatEdit : public SingleLineEdit {
public:
    // The framework's edit style of the input.
    static constexpr int kStyle = 0x4000;

    ChatEdit(ChatWin& chatWindow, Window* parent);

    // The tick count (milliseconds) of the last loss of focus; 0 before the first.
    std::uint32_t GetLastFocusLoss() const { return lastFocusLoss_; }
    void OnLoseFocus() override;
    bool KeyInput(const KeyEvent& event) override;

private:
    // Whether the key is one of the line's own clipboard keys.
    static bool IsClipboardKey(const KeyCode& code);
    // Hands the key to the outermost window the input sits in; true when that took it.
    bool OfferToOutermostWindow(const KeyEvent& event);
    long OnEnter(void*);
    long OnModify(void*);

    ChatWin& chatWindow_;
    std::uint32_t lastFocusLoss_ = 0;
    // Set while a key is offered, so that a key handed back to the input is not offered again.
    bool offering_ = false;
};
