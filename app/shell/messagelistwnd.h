#pragma once
// The message-list window: a small top-level window that shows a list of texts, one per line
// with the texts after a tab in one column, at a given screen position and size. One is shown
// at a time; showing another replaces it, and the user closes it with the close button.
#include "framework/base/sstring.h"
#include "platform/window/window.h"

#include <vector>

class MessageListWnd {
public:
    // Shows the texts under the title at the screen rectangle, replacing the window shown
    // before. Answers the shown window; null when it could not be made.
    static MessageListWnd* Show(const SString& title, const std::vector<SString>& texts,
                                const plat::RECT& place);
    // The window shown now; null when none is.
    static MessageListWnd* GetShown();
    // Destroys the window shown now, if any.
    static void CloseShown();

    MessageListWnd(const MessageListWnd&) = delete;
    MessageListWnd& operator=(const MessageListWnd&) = delete;

    const std::vector<SString>& GetTexts() const { return texts_; }
    plat::HWND GetHwnd() const { return hwnd_; }
    // The height of one line of text.
    int GetLineHeight() const;

private:
    explicit MessageListWnd(const std::vector<SString>& texts) : texts_(texts) {}
    ~MessageListWnd() = default;
    static plat::LRESULT WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
    void Paint();

    plat::HWND hwnd_ = nullptr;
    std::vector<SString> texts_;
};
