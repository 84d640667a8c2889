#pragma once
// Dialogs whose caption may hold transcribed text: Cyrillic or Greek letters kept in their
// own code page. Such a caption is shown through a TranscriptCaption, which hands the window
// its text in Unicode; other captions become the window text as they are.
#include "app/dialogs/rzdialog.h"

#include <memory>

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

class RZDialogTranscript : public RZDialog {
public:
    RZDialogTranscript(unsigned templateId, plat::CWnd* parent) : RZDialog(templateId, parent) {}
    // A transcribed text gets a caption painter; any other text becomes the window text.
    virtual void SetCaption(const SString& text);
    // The caption painter; null when the caption is plain text.
    const TranscriptCaption* GetCaptionPainter() const { return caption.get(); }

private:
    std::unique_ptr<TranscriptCaption> caption;
};
