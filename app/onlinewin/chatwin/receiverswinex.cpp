/*
 * Translates between the entries of the drop list and the recipients of the chat window, in both
 * directions. The chat window puts entries in and selects them through methods that change only
 * the list. A pick by the user arrives through the select link at OnSelect, which calls back into
 * the chat window according to the entry's kind. Entries are matched by exact text, or by kind
 * where the first of that kind is enough.
 */
#include "app/onlinewin/chatwin/receiverswinex.h"

#include "app/core/texts/messagecatalog.h"
#include "app/onlinewin/chatwin/chatwin.h"

ReceiversWinEx::ReceiversWinEx(ChatWin& chatWindow, Window* parent, const Font& font,
                               bool withToolTip)
    : Window(parent, 0, WinKindChild), chatWindow_(chatWindow),
      dropList_(std::make_unique<ReceiversDropList>(this)) {
    dropList_->ChangeFont(Font(Font(font).GetName(), kFontSize));
    dropList_->ChangeSelectHdl(
        Link(this, static_cast<Link::Function>(&ReceiversWinEx::OnSelectLink)));
    if (withToolTip)
        dropList_->SetToolTip(GetMessageText(kMsgToolTip));
    dropList_->Show();
}

ReceiversWinEx::~ReceiversWinEx() = default;

void ReceiversWinEx::SetEntry(const ReceiversItem& item) {
    if (item.kind == ReceiversItem::kPlayerList) {
        // The former list entry goes before the text is looked up, so the lookup can only find an
        // entry of another kind. If the old list entry read "Anna, Boris" and the new one does
        // too, it is removed and added afresh instead of being taken for an existing person.
        dropList_->RemoveKind(ReceiversItem::kPlayerList);
        if (dropList_->FindStringExact(item.text) >= 0) {
            SelectText(item.text);
            return;
        }
        dropList_->AddItem(item);
        dropList_->SelectKind(ReceiversItem::kPlayerList);
        return;
    }
    // The entry of the text is selected, the new one too: selecting the first entry of its
    // kind would show an older person while the line goes to the new one.
    if (dropList_->FindStringExact(item.text) < 0)
        dropList_->AddItem(item);
    SelectText(item.text);
}

void ReceiversWinEx::PromoteListEntry() {
    const ReceiversItem* selected = dropList_->GetSelectedItem();
    if (!selected || selected->kind != ReceiversItem::kPlayerList)
        return;
    // Copied because RemoveKind deletes the selected item, and its text is still needed for the
    // person entry.
    const SString text = selected->text;
    dropList_->RemoveKind(ReceiversItem::kPlayerList);
    if (dropList_->FindStringExact(text) < 0) {
        dropList_->AddItem(ReceiversItem(text, ReceiversItem::kPerson));
        SelectText(text);
    }
}

void ReceiversWinEx::SelectChannel(const SString& channelName) {
    if (dropList_->FindStringExact(channelName) < 0)
        dropList_->AddItem(ReceiversItem(channelName, ReceiversItem::kChannel));
    SelectText(channelName);
}

bool ReceiversWinEx::SelectRoomEntry() {
    if (!dropList_->HasKind(ReceiversItem::kRoom))
        return false;
    dropList_->SelectKind(ReceiversItem::kRoom);
    return true;
}

// Without such an entry the selection stays as it is, and unlike SelectRoomEntry the caller is not
// told.
void ReceiversWinEx::SelectObserversEntry() {
    dropList_->SelectKind(ReceiversItem::kObservers);
}

void ReceiversWinEx::SelectObserversAndPlayersEntry() {
    dropList_->SelectKind(ReceiversItem::kObserversAndPlayers);
}

void ReceiversWinEx::AddRoomEntry() {
    if (!dropList_->HasKind(ReceiversItem::kRoom))
        dropList_->AddItem(ReceiversItem(GetMessageText(kMsgRoomEntry), ReceiversItem::kRoom));
}

void ReceiversWinEx::ShowRoomEntry(bool show) {
    if (show)
        AddRoomEntry();
    else
        dropList_->RemoveKind(ReceiversItem::kRoom);
}

void ReceiversWinEx::RenameKind(const SString& text, std::int32_t kind) {
    if (kind == 0)
        return;
    if (const ReceiversItem* item = dropList_->FindKind(kind))
        dropList_->RenameEntry(SString(item->text), text);
}

void ReceiversWinEx::OnSelect() {
    const ReceiversItem* item = dropList_->GetSelectedItem();
    if (!item)
        return;
    // A copy, because the chat window can change the drop list during the calls below, and
    // removing an entry deletes its item.
    const ReceiversItem picked = *item;
    chatWindow_.StopTypingNotice();
    switch (picked.kind) {
    case ReceiversItem::kPerson:
    case ReceiversItem::kPlayerList:
        chatWindow_.SelectRecipientsByText(picked.text);
        break;
    case ReceiversItem::kChannel:
        chatWindow_.SelectChannelByName(picked.text);
        break;
    case ReceiversItem::kObserversAndPlayers:
        chatWindow_.SetMode(ChatWin::kModeObserversAndPlayers);
        break;
    case ReceiversItem::kObservers:
        chatWindow_.SetMode(ChatWin::kModeObservers);
        break;
    case ReceiversItem::kRoom:
        // The right to write room lines is asked again at the moment of the pick, since the entry
        // may have been added earlier. When it is refused the chat window keeps its recipients,
        // but the input still gets the focus.
        if (chatWindow_.CanSendRoomLine())
            chatWindow_.ChooseRoom(true);
        break;
    // An entry of an unknown kind changes no recipient and leaves the focus where it is.
    default:
        return;
    }
    chatWindow_.FocusInput();
}

void ReceiversWinEx::Resize() {
    // The box fills the chooser; its list drops below it by its own rows (up to 15 entries).
    dropList_->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
}

void ReceiversWinEx::OnSetFocus() {
    // The chooser does not keep the focus for itself but hands it on to the chat window.
    chatWindow_.GrabFocus();
}

void ReceiversWinEx::ChangeBackgroundTexture(const Texture& texture) {
    Window::ChangeBackgroundTexture(texture);
    dropList_->ChangeBackgroundTexture(texture);
}

long ReceiversWinEx::OnSelectLink(void*) {
    OnSelect();
    return 0;
}

void ReceiversWinEx::SelectText(const SString& text) {
    // A text without an entry leaves the current selection alone.
    if (const int index = dropList_->FindStringExact(text); index >= 0)
        dropList_->SetCurSel(index);
}
