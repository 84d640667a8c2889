/*
 * Converts a text from the transcript's code page once, when it is set, and keeps it in two forms:
 * UTF-8 for a window title and 16-bit for drawing. Paint picks the form by the window's style. The
 * code page is looked up during the conversion, so a later change of transcript language shows
 * only after another SetText.
 */
#include "app/toolkit/widgets/transcriptcaption.h"

#include "framework/base/zwbasedata.h"
#include "platform/system/codepage.h"
#include "platform/window/gdi.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The transcript's code page: the library's transcript language, Cyrillic without one.
unsigned TranscriptCodePage() {
    const ZWBaseData* data = GetPZWBaseData();
    const TranscriptData* transcript = data ? data->GetTranscriptData() : nullptr;
    // Missing base data, missing transcript data and an inactive transcript all end in 1251.
    return transcript && transcript->IsTranscript() ? transcript->GetCodePage() : 1251;
}

// The text in 16-bit Unicode, from the transcript's code page.
std::u16string TranscriptToWide(const SString& text) {
    const int length = static_cast<int>(text.Len());
    if (length == 0)
        return std::u16string();
    std::vector<char16_t> wide(static_cast<std::size_t>(length) + 1);
    const int wideLength = plat::MultiByteToWideChar(TranscriptCodePage(), text.GetStr(), length,
                                                     wide.data(), length + 1);
    // A failed conversion gives an empty text, which Paint then ignores.
    return wideLength > 0 ? std::u16string(wide.data(), static_cast<std::size_t>(wideLength))
                          : std::u16string();
}

std::string WideToUtf8(const std::u16string& wide) {
    const int wideLength = static_cast<int>(wide.size());
    if (wideLength == 0)
        return std::string();
    // The first call only measures, the second fills the string: seven Cyrillic letters need 14
    // bytes.
    const int size = plat::WideCharToMultiByte(plat::CP_UTF8, wide.data(), wideLength, nullptr, 0);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    plat::WideCharToMultiByte(plat::CP_UTF8, wide.data(), wideLength, utf8.data(), size);
    return utf8;
}

// The height of a caption bar: the desktop draws it, so the layer's title-bar height.
constexpr int kCaptionBarHeight = 20;

} // namespace

TranscriptCaption::TranscriptCaption(plat::HWND window, const SString& text) : window(window) {
    SetText(text);
    // Measured once, so the font keeps its height when the window is resized later. A caption bar
    // gives 20 - 2 = 18; a null window gives -2 and no font is created.
    fontHeight = StripHeight() - 2;
    if (fontHeight > 0) {
        plat::LOGFONT description;
        description.lfHeight = fontHeight;
        std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", "Arial");
        font.CreateFontIndirect(&description);
    }
}

void TranscriptCaption::SetText(const SString& text) {
    wideText = TranscriptToWide(text);
    unicodeText = WideToUtf8(wideText);
}

bool TranscriptCaption::HasCaption() const {
    // WS_CAPTION combines two style bits, one of them WS_BORDER, so the whole mask is compared; a
    // window with just a border does not count.
    return (plat::GetWindowStyle(window) & plat::WS_CAPTION) == plat::WS_CAPTION;
}

int TranscriptCaption::StripHeight() const {
    if (!window)
        return 0;
    if (HasCaption())
        return kCaptionBarHeight;
    plat::RECT client{};
    plat::GetClientRect(window, &client);
    return client.bottom - client.top;
}

void TranscriptCaption::Paint() const {
    if (!window || wideText.empty())
        return;
    // This comes before the font check because a title needs no font of ours.
    if (HasCaption()) {
        plat::SetWindowText(window, unicodeText);
        return;
    }
    if (!font.GetSafeHandle())
        return;
    plat::HDC dc = plat::GetDC(window);
    if (!dc)
        return;
    const plat::HGDIOBJ previousFont = plat::SelectObject(dc, font.GetSafeHandle());
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(dc, plat::GetSysColor(plat::COLOR_WINDOWTEXT));
    // Row 1 leaves one pixel free above the text, as the font is two pixels lower than the strip.
    plat::TextOutW(dc, 0, 1, wideText.data(), static_cast<int>(wideText.size()));
    // The device context gets its former font back before release, so that ours is no longer
    // selected when it is deleted.
    plat::SelectObject(dc, previousFont);
    plat::ReleaseDC(window, dc);
}
