#pragma once
// TranscriptCaption: shows a transcribed text (Cyrillic or Greek letters kept in their own
// code page) of a window in Unicode; dialogs use it for their captions, CStaticTranscript for
// its text.
#include "framework/base/sstring.h"
#include "platform/window/window.h"

#include <string>

// Shows a transcribed caption of a window in Unicode. The windows' captions are drawn by
// the desktop from the window's title, so painting the caption means giving the window the
// text converted from the transcript's code page.
class TranscriptCaption {
public:
    // A painter of the text for the window (not owned).
    TranscriptCaption(plat::HWND window, const SString& text);
    // Shows the caption.
    void Paint() const;
    // The caption in UTF-8.
    const std::string& GetUnicodeText() const { return unicodeText; }

private:
    plat::HWND window;
    std::string unicodeText;
};
