#include "app/onlinewin/chatwin/chatedit.h"

#include "app/onlinewin/chatwin/chatwin.h"
#include "platform/system/clock.h"

ChatEdit::ChatEdit(ChatWin& chatWindow, Window* parent)
    : SingleLineEdit(parent, kStyle), chatWindow_(chatWindow) {
    SetEnterHdl(Link(this, static_cast<Link::Function>(&ChatEdit::OnEnter)));
    SetModifyHdl(Link(this, static_cast<Link::Function>(&ChatEdit::OnModify)));
}

void ChatEdit::OnLoseFocus() {
    lastFocusLoss_ = plat::GetTickCount();
    SingleLineEdit::OnLoseFocus();
}

long ChatEdit::OnEnter(void*) {
    chatWindow_.Send();
    return 0;
}

long ChatEdit::OnModify(void*) {
    chatWindow_.OnInputChanged();
    return 0;
}
