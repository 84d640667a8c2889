#pragma once
// TranscriptCaption: shows a transcribed text (Cyrillic or Greek letters kept in their own
// code page) of a window in Unicode; dialogs use it for their captions, CStaticTranscript for
// its text.
#include "framework/base/sstring.h"
#include "platform/window/font.h"
#include "platform/window/window.h"

#include <string>

// Draws a transcribed text of a window in Unicode, in an "Arial" font two pixels lower than
// the strip it fills. A window with a caption has its title bar drawn by the desktop, which
// shows the window's title: there the caption becomes the title. Any other window gets the
// text drawn at (0, 1) of its client area in the window-text colour, over what is there.
class TranscriptCaption {
public:
    // A painter of the text for the window (not owned); the font follows the strip's height.
    TranscriptCaption(plat::HWND window, const SString& text);
    // Takes a new text, converted from the transcript's code page.
    void SetText(const SString& text);
    // Shows the text; nothing for an empty text or without a font.
    void Paint() const;
    // The text in UTF-8.
    const std::string& GetUnicodeText() const { return unicodeText; }
    // The font's height in pixels.
    int GetFontHeight() const { return fontHeight; }

private:
    bool HasCaption() const;
    // The strip the text fills: the caption bar of a window with a caption, else the client
    // area.
    int StripHeight() const;

    plat::HWND window;
    std::string unicodeText;
    std::u16string wideText;
    plat::CFont font;
    int fontHeight = 0;
};
