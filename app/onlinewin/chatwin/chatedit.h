#pragma once
// ChatEdit: the one-line input of a chat window. Enter sends the line, every change of the text
// tells the window (typing notices), and the input remembers when it last lost the focus, so that
// a selection made elsewhere a moment ago can give the focus back.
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

private:
    long OnEnter(void*);
    long OnModify(void*);

    ChatWin& chatWindow_;
    std::uint32_t lastFocusLoss_ = 0;
};
