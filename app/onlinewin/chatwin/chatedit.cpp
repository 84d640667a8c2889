/*
 * Passes Enter and text changes on to the chat window through links, and sends Ctrl and Alt
 * combinations up the parent chain before the edit line itself gets them.
 */
#include "app/onlinewin/chatwin/chatedit.h"

#include "app/onlinewin/chatwin/chatwin.h"
#include "platform/system/clock.h"

ChatEdit::ChatEdit(ChatWin& chatWindow, Window* parent)
    : SingleLineEdit(parent, kStyle), chatWindow_(chatWindow) {
    SetEnterHdl(Link(this, static_cast<Link::Function>(&ChatEdit::OnEnter)));
    SetModifyHdl(Link(this, static_cast<Link::Function>(&ChatEdit::OnModify)));
}

void ChatEdit::OnLoseFocus() {
    // Noted before the base reacts, so whatever runs from there already reads the new time.
    lastFocusLoss_ = plat::GetTickCount();
    SingleLineEdit::OnLoseFocus();
}

bool ChatEdit::KeyInput(const KeyEvent& event) {
    const KeyCode& code = event.GetKeyCode();
    if ((code.IsMod1() || code.IsMod2()) && !IsClipboardKey(code) && OfferToOutermostWindow(event))
        return true;
    return SingleLineEdit::KeyInput(event);
}

bool ChatEdit::IsClipboardKey(const KeyCode& code) {
    if (!code.IsCtrl())
        return false;
    // The letter keys run from KEY_A in the alphabet's order.
    const int letter = code.GetCode() - KEY_A;
    // Compares distances from A, so Ctrl+V arrives as 21 and stays with the line.
    return letter == 'A' - 'A' || letter == 'C' - 'A' || letter == 'V' - 'A' || letter == 'X' - 'A';
}

bool ChatEdit::OfferToOutermostWindow(const KeyEvent& event) {
    Window* outermost = GetParent();
    // When the outermost window hands the key back, this returns false and KeyInput gives it to
    // the base, which ends the round trip.
    if (offering_ || outermost == nullptr)
        return false;
    while (outermost->GetParent() != nullptr)
        outermost = outermost->GetParent();
    offering_ = true;
    bool taken = false;
    try {
        taken = outermost->KeyInput(event);
    } catch (...) {
        // If the flag stayed set after an exception, no later combination would be offered to the
        // frame.
        offering_ = false;
        throw;
    }
    offering_ = false;
    return taken;
}

long ChatEdit::OnEnter(void*) {
    chatWindow_.Send();
    return 0;
}

long ChatEdit::OnModify(void*) {
    chatWindow_.OnInputChanged();
    return 0;
}
