#include "app/toolkit/widgets/transcriptcaption.h"

#include "framework/base/zwbasedata.h"
#include "platform/system/codepage.h"

#include <algorithm>
#include <vector>

namespace {

// The transcript's code page: the library's transcript language, Cyrillic without one.
unsigned TranscriptCodePage() {
    const ZWBaseData* data = GetPZWBaseData();
    const TranscriptData* transcript = data ? data->GetTranscriptData() : nullptr;
    return transcript && transcript->IsTranscript() ? transcript->GetCodePage() : 1251;
}

std::string TranscriptToUtf8(const SString& text) {
    const int length = static_cast<int>(text.Len());
    if (length == 0)
        return std::string();
    const unsigned codePage = TranscriptCodePage();
    std::vector<char16_t> wide(static_cast<std::size_t>(length) + 1);
    const int wideLength =
        plat::MultiByteToWideChar(codePage, text.GetStr(), length, wide.data(), length + 1);
    if (wideLength <= 0)
        return std::string();
    const int size = plat::WideCharToMultiByte(plat::CP_UTF8, wide.data(), wideLength, nullptr, 0);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    plat::WideCharToMultiByte(plat::CP_UTF8, wide.data(), wideLength, utf8.data(), size);
    return utf8;
}

} // namespace

TranscriptCaption::TranscriptCaption(plat::HWND window, const SString& text)
    : window(window), unicodeText(TranscriptToUtf8(text)) {}

void TranscriptCaption::Paint() const {
    if (window)
        plat::SetWindowText(window, unicodeText);
}
