#pragma once
// The floating panel for short notices: a small tool window with a title (unless made without
// a caption) and a centred text. Closing it by the user is reported to its owner.
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <functional>

class CPanel {
public:
    // Creates and shows the panel under the parent; onUserClose runs when the user closes it.
    CPanel(plat::HWND parent, const SString& title, bool withCaption,
           std::function<void()> onUserClose);
    // Destroys the window.
    ~CPanel();
    CPanel(const CPanel&) = delete;
    CPanel& operator=(const CPanel&) = delete;

    // Replaces the centred text; the text shown already draws nothing.
    void SetText(const SString& text);
    const SString& GetText() const { return text_; }
    const SString& GetTitle() const { return title_; }
    bool HasCaption() const { return withCaption_; }
    plat::HWND GetHwnd() const { return hwnd_; }

private:
    static plat::LRESULT WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
    void Paint();

    plat::HWND hwnd_ = nullptr;
    SString title_;
    SString text_;
    bool withCaption_;
    std::function<void()> onUserClose_;
};
