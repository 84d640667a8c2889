#include "app/toolkit/widgets/cstatictranscript.h"

#include "framework/base/sstring.h"

void CStaticTranscript::SetText(const char* text) {
    caption.reset();
    const SString value(text ? text : "");
    if (value.IsTranscript()) {
        caption = std::make_unique<TranscriptCaption>(m_hWnd, value);
        // The control's own text gives way to the painter's Unicode form.
        plat::SetWindowText(m_hWnd, "");
        caption->Paint();
    } else if (m_hWnd) {
        plat::SetWindowText(m_hWnd, value.GetStr());
    }
}
