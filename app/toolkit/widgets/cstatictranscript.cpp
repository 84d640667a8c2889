/*
 * Switches a label between a caption painter for transcribed text and the ordinary window text.
 * While a painter exists, WM_PAINT runs the control's own painting first and the painter on top.
 */
#include "app/toolkit/widgets/cstatictranscript.h"

#include "framework/base/sstring.h"
#include "platform/controls/controlwnd.h"

void CStaticTranscript::SetText(const char* text) {
    // Dropping the old painter first lets plain text return to the control's normal painting.
    caption.reset();
    const SString value(text ? text : "");
    if (value.IsTranscript()) {
        caption = std::make_unique<TranscriptCaption>(m_hWnd, value);
        if (!subclassed)
            subclassed = plat::SubclassWindowObject(*this);
        // The control's own text gives way to the painter's Unicode form.
        plat::SetWindowText(m_hWnd, "");
        caption->Paint();
    } else if (m_hWnd) {
        plat::SetWindowText(m_hWnd, value.GetStr());
    }
}

plat::BOOL CStaticTranscript::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                       plat::LRESULT* result) {
    // Answering 0 leaves the message to the usual handling.
    if (message != plat::WM_PAINT || !caption)
        return 0;
    *result = plat::CallControlClassProc(m_hWnd, message, wParam, lParam);
    caption->Paint();
    return 1;
}
