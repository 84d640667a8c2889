/*
 * Drops the previous caption painter, then gives transcribed text a new one or writes other text
 * straight to an existing window.
 */
#include "app/dialogs/rzdialogtranscript.h"

void RZDialogTranscript::SetCaption(const SString& text) {
    caption.reset();
    if (text.IsTranscript()) {
        caption = std::make_unique<TranscriptCaption>(m_hWnd, text);
        caption->Paint();
    } else if (m_hWnd) {
        plat::SetWindowText(m_hWnd, text.GetStr());
    }
}
