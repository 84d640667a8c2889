#pragma once
// Dialogs whose caption may hold transcribed text: Cyrillic or Greek letters kept in their
// own code page. Such a caption is shown through a TranscriptCaption, which hands the window
// its text in Unicode; other captions become the window text as they are.
#include "app/dialogs/rzdialog.h"
#include "app/toolkit/widgets/transcriptcaption.h"

#include <memory>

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
