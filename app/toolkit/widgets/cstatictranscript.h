#pragma once
// CStaticTranscript: a label that can hold transcribed text (Cyrillic or Greek
// letters kept in their own code page); such a text is shown in Unicode through a
// TranscriptCaption, any other text as it is.
#include "app/toolkit/widgets/transcriptcaption.h"
#include "platform/controls/staticcontrol.h"

#include <memory>

class CStaticTranscript : public plat::CStatic {
public:
    // Replaces the caption: a transcribed text gets a caption painter, which shows it in
    // Unicode; any other text becomes the window text.
    virtual void SetText(const char* text);
    // The caption painter; null when the text is plain.
    const TranscriptCaption* GetCaption() const { return caption.get(); }
    // After the control's own painting (its text is empty then), the caption draws the text.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    std::unique_ptr<TranscriptCaption> caption;
    bool subclassed = false;
};
