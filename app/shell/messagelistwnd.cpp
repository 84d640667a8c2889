/*
 * Shows a list of texts in a window that owns its own object. Show closes the former window,
 * creates the new object on the heap and links it to its handle through the user data. From then
 * on WindowProc finds the object there, paints through it and deletes it on WM_DESTROY, which also
 * clears shownMessageList. Callers therefore hold a borrowed pointer that ends with the window.
 */
#include "app/shell/messagelistwnd.h"

#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kMessageListClass = "ArdenixMessageList";
constexpr plat::COLORREF kMessageListBackground = 0xFFFFFF;
constexpr plat::COLORREF kMessageListText = 0x000000;
constexpr int kMessageListMargin = 4;

// The window shown now; it deletes itself when destroyed.
MessageListWnd* shownMessageList = nullptr;

} // namespace

MessageListWnd* MessageListWnd::Show(const SString& title, const std::vector<SString>& texts,
                                     const plat::RECT& place) {
    CloseShown();
    if (!plat::IsClassRegistered(kMessageListClass))
        plat::RegisterClass(plat::WNDCLASS{kMessageListClass, &MessageListWnd::WindowProc});
    auto* window = new MessageListWnd(texts);
    window->hwnd_ = plat::CreateWindowEx(0, kMessageListClass, title.GetStr(), plat::WS_CAPTION,
                                         place.left, place.top, place.right - place.left,
                                         place.bottom - place.top, nullptr, 0);
    // No window exists to send WM_DESTROY, so the object must be deleted by hand here.
    if (!window->hwnd_) {
        delete window;
        return nullptr;
    }
    shownMessageList = window;
    // Must come before the window is shown and updated: without the stored pointer the first
    // WM_PAINT would get the default handling and draw no texts.
    plat::SetWindowLongPtr(window->hwnd_, plat::GWLP_USERDATA,
                           reinterpret_cast<plat::LONG_PTR>(window));
    plat::ShowWindow(window->hwnd_, plat::SW_SHOWNORMAL);
    plat::UpdateWindow(window->hwnd_);
    return window;
}

MessageListWnd* MessageListWnd::GetShown() {
    return shownMessageList;
}

void MessageListWnd::CloseShown() {
    // WM_DESTROY is handled inside this call, which deletes the object and clears
    // shownMessageList, so neither may be used through an old pointer afterwards.
    if (shownMessageList)
        plat::DestroyWindow(shownMessageList->hwnd_);
}

// Reads the same tmHeight that Paint uses as its line step.
int MessageListWnd::GetLineHeight() const {
    const plat::HDC dc = plat::GetDC(hwnd_);
    plat::TEXTMETRIC metrics{};
    plat::GetTextMetrics(dc, &metrics);
    plat::ReleaseDC(hwnd_, dc);
    return metrics.tmHeight;
}

plat::LRESULT MessageListWnd::WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    auto* window =
        reinterpret_cast<MessageListWnd*>(plat::GetWindowLongPtr(hwnd, plat::GWLP_USERDATA));
    if (window && message == plat::WM_PAINT) {
        window->Paint();
        return 0;
    }
    if (window && message == plat::WM_DESTROY) {
        // Cleared before the delete, so later messages to this handle find no object.
        plat::SetWindowLongPtr(hwnd, plat::GWLP_USERDATA, 0);
        if (shownMessageList == window)
            shownMessageList = nullptr;
        delete window;
    }
    // Uses the hwnd parameter, because after WM_DESTROY the object and its hwnd_ are gone.
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

void MessageListWnd::Paint() {
    plat::PAINTSTRUCT paint;
    const plat::HDC dc = plat::BeginPaint(hwnd_, &paint);
    plat::RECT client;
    plat::GetClientRect(hwnd_, &client);
    const plat::HBRUSH background = plat::CreateSolidBrush(kMessageListBackground);
    plat::FillRect(dc, client, background);
    plat::DeleteObject(background);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, kMessageListText);
    // A line's tabs expand to one tab stop shared by all lines: past the widest text before a
    // tab, so the texts after the tabs form one column.
    std::vector<std::string> heads;
    std::vector<std::string> tails;
    int column = 0;
    for (const SString& text : texts_) {
        const std::string line = text.GetStr();
        const size_t tab = line.find('\t');
        // Splits at the first tab and skips a run of tabs: "Elo", two tabs and "2700" give the
        // head "Elo" and the tail "2700". Without a tab the head is the whole line and the tail is
        // empty.
        heads.push_back(line.substr(0, tab));
        const size_t tail =
            tab == std::string::npos ? line.size() : line.find_first_not_of('\t', tab);
        // Nothing but tabs after the head gives npos, which substr would reject with an exception,
        // so the tail is set empty instead.
        tails.push_back(tail == std::string::npos ? std::string() : line.substr(tail));
        plat::SIZE extent{};
        plat::GetTextExtentPoint32A(dc, heads.back().c_str(), static_cast<int>(heads.back().size()),
                                    &extent);
        // The heads of all lines count, including whole lines without a tab.
        column = std::max(column, extent.cx);
    }
    plat::TEXTMETRIC metrics{};
    plat::GetTextMetrics(dc, &metrics);
    // Adds the left margin and a gap of two average characters: a widest head of 60 and a
    // character width of 7 give 60 + 4 + 14 = 78.
    column += kMessageListMargin + 2 * metrics.tmAveCharWidth;
    for (size_t i = 0; i < heads.size(); ++i) {
        const int y = kMessageListMargin + static_cast<int>(i) * metrics.tmHeight;
        plat::TextOutA(dc, kMessageListMargin, y, heads[i].c_str(),
                       static_cast<int>(heads[i].size()));
        plat::TextOutA(dc, column, y, tails[i].c_str(), static_cast<int>(tails[i].size()));
    }
    plat::EndPaint(hwnd_, &paint);
}
