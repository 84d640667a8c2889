/*
 * Runs one mailbox pane, with a message list above a rich text viewer, both fed from the lobby
 * manager's mail store. Manager and store are looked up anew for each operation, and an operation
 * that finds none does nothing. List and menu commands travel through the command link to
 * RunCommand, which writes, answers or deletes and then lists the store again. A selection comes
 * back through the item model's link, streams the text into the viewer and marks the message read.
 * Mailbox events only start a timer, whose end does the refresh.
 */
#include "app/onlinewin/mailwin/mailboxwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/localplayeritem.h"
#include "framework/window/richedit.h"
#include "platform/controls/richeditcontrol.h"

#include <cstring>

namespace {

constexpr std::int32_t kMailboxEvent = 27;

// The text is borrowed, not owned: it must outlive the streaming. The position at runs from 0 to
// size.
struct ViewerSource {
    const char* text;
    std::size_t size;
    std::size_t at;
};

// The rich edit control calls this again and again until it gets 0 bytes. With a 4096-byte buffer,
// a text of 10000 bytes goes over as 4096, 4096, 1808 and then 0. The return value 0 means no
// error.
plat::DWORD ReadViewerText(plat::UINT_PTR cookie, plat::BYTE* buffer, plat::LONG size,
                           plat::LONG* done) {
    auto* source = reinterpret_cast<ViewerSource*>(cookie);
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(size), source->size - source->at);
    std::memcpy(buffer, source->text + source->at, count);
    source->at += count;
    *done = static_cast<plat::LONG>(count);
    return 0;
}

} // namespace

MessageListControl::MessageListControl(Window* parent, MessagingItemList& model)
    : ItemListControl(parent, model) {}

bool MessageListControl::OnCommand(unsigned long command) {
    if (command != kCmdDelete && command != kCmdReply && command != kCmdWrite)
        return false;
    // The three commands count as handled even when no link is set, so they never fall through to
    // the plain list.
    if (commandLink)
        commandLink(command);
    return true;
}

bool MessageListControl::ProcessMenuCommand(unsigned long command) {
    return OnCommand(command) || ItemListControl::ProcessMenuCommand(command);
}

// The list control is built on items_, which is declared before it and so exists first and is
// destroyed later. Both links capture this, which is sound because their holders are members of
// the pane.
MailboxWin::MailboxWin(Window* parent, std::int32_t mode,
                       std::function<LobbyManager*()> lobbyManager)
    : ListParentInGridWin(
          parent,
          GetUiMessageText(mode == MessagingItemList::kInbox ? kMsgInboxTitle : kMsgOutboxTitle)),
      mode_(mode), lobbyManager_(std::move(lobbyManager)),
      list_(std::make_unique<MessageListControl>(this, items_)) {
    list_->commandLink = [this](unsigned long command) { RunCommand(command); };
    items_.selectLink = [this](int) { ShowSelected(); };
    GetListSlot() = list_.get();
    GetItemsSlot() = &items_;
    // The window class has to be registered before a control of that class can be created.
    plat::RegisterRichEditClass();
    viewer_ = std::make_unique<RichEdit>(this, 2048 | 8192, 0);
    // ECOOP_OR adds these options to those already set instead of replacing them.
    viewer_->SetOptions(plat::ECOOP_OR, 192);
    viewer_->SetReadOnly();
    // The list's columns and its showing: without them no message is seen.
    list_->Fill();
    UpdateList();
    ViewReport();
}

// The base class holds plain pointers to the list and the items, which are destroyed before its
// own destructor runs. The slots are emptied so that it finds null there and not dead objects.
MailboxWin::~MailboxWin() {
    batchTimer_.Stop();
    GetListSlot() = nullptr;
    GetItemsSlot() = nullptr;
}

MailStore* MailboxWin::Store() {
    LobbyManager* manager = lobbyManager_ ? lobbyManager_() : nullptr;
    return manager ? manager->GetMailStore() : nullptr;
}

void MailboxWin::FillItems() {
    LobbyManager* manager = lobbyManager_ ? lobbyManager_() : nullptr;
    MailStore* store = Store();
    // Without a store or a local player Fill is not called, so the entries of the last listing
    // stay.
    if (store && manager && manager->GetLocalPlayer())
        items_.Fill(*store, mode_, manager->GetLocalPlayer()->GetName());
}

void MailboxWin::Refresh() {
    UpdateList();
    // After a new listing a row number may stand for another message, so the old selection and the
    // text shown for it are both dropped.
    ClearSelection();
    viewer_->SetText(SString());
}

void MailboxWin::ShowSelected() {
    const std::vector<std::int32_t>& selection = list_->GetSelection();
    const MessagingItem* entry = selection.empty() ? nullptr : items_.GetEntry(selection.front());
    if (!entry)
        return;
    // The source lives on the stack and points into the entry's text. That is enough because
    // StreamIn reads everything through the callback before it returns.
    ViewerSource source{entry->text.GetStr(), entry->text.Len(), 0};
    plat::EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<plat::UINT_PTR>(&source);
    stream.pfnCallback = &ReadViewerText;
    viewer_->StreamIn(static_cast<int>(plat::SF_RTF), stream);
    MarkSelectedRead();
}

void MailboxWin::MarkSelectedRead() {
    MailStore* store = Store();
    const std::vector<std::int32_t>& selection = list_->GetSelection();
    // MarkRead answers false for the outbox and for a message already read, and then the row needs
    // no repainting.
    if (store && !selection.empty() && items_.MarkRead(selection.front(), *store))
        list_->InvalidateItem(selection.front());
}

void MailboxWin::Reply() {
    LobbyManager* manager = lobbyManager_ ? lobbyManager_() : nullptr;
    MailStore* store = Store();
    const std::vector<std::int32_t>& selection = list_->GetSelection();
    if (mode_ != MessagingItemList::kInbox || !manager || !store || selection.empty())
        return;
    MessagingItem answer;
    // Permission is asked only once there is an answer to send; an automatic receipt ends here.
    if (!items_.ProposeAnswer(selection.front(), *store, answer) || !manager->MayUseMessaging())
        return;
    manager->PostMessageItem(answer);
    Refresh();
}

void MailboxWin::WriteNew() {
    LobbyManager* manager = lobbyManager_ ? lobbyManager_() : nullptr;
    if (!manager || !manager->MayUseMessaging())
        return;
    MessagingItem mail;
    manager->PostMessageItem(mail);
    Refresh();
}

void MailboxWin::DeleteSelected() {
    MailStore* store = Store();
    if (!store)
        return;
    // The rows are copied because Refresh clears the selection they come from.
    const std::vector<int> rows(list_->GetSelection().begin(), list_->GetSelection().end());
    items_.DeleteRows(rows, *store);
    Refresh();
    if (items_.GetCount() > 0) {
        list_->Select(0, true);
        // Showing the new first message also marks it read when this is the inbox.
        ShowSelected();
    }
}

void MailboxWin::OnFirstShow() {
    LobbyManager* manager = lobbyManager_ ? lobbyManager_() : nullptr;
    if (mailRequested_ || mode_ != MessagingItemList::kInbox || !manager)
        return;
    // The flag is set only once a manager is there, so a first showing while offline does not use
    // up the single notice.
    mailRequested_ = true;
    manager->SendMailboxOpened();
}

void MailboxWin::RunCommand(unsigned long command) {
    switch (command) {
    case MessageListControl::kCmdDelete:
        DeleteSelected();
        break;
    case MessageListControl::kCmdReply:
        Reply();
        break;
    case MessageListControl::kCmdWrite:
        WriteNew();
        break;
    default:
        break;
    }
}

void MailboxWin::ArrangeClient() {
    // Below the pane's title, as every list pane's list.
    const Point origin = GetClientOrigin();
    const Size size = GetClientSize();
    const MailboxLayout layout =
        MailboxLayout::For(origin.X(), origin.Y(), size.Width(), size.Height());
    list_->SetPosSizePixel(Point(layout.listX, layout.listY),
                           Size(layout.listWidth, layout.listHeight));
    if (!layout.viewerShown) {
        viewer_->Hide();
        return;
    }
    // The viewer sits 2 pixels inside its border on every side: a border of 200 by 100 leaves it
    // 196 by 96.
    viewer_->SetPosSizePixel(Point(layout.borderX + 2, layout.borderY + 2),
                             Size(layout.borderWidth - 4, layout.borderHeight - 4));
    viewer_->Show();
}

long MailboxWin::OnBatchTimer(void*) {
    // Stopped first, so the next mailbox event finds the timer idle and starts a new wait.
    batchTimer_.Stop();
    Refresh();
    return 0;
}

void MailboxWin::OnAppEvent(AppEvent& event) {
    auto* lobby = dynamic_cast<LobbyEvent*>(&event);
    // A running timer is not restarted, so the wait counts from the first event: events at 0, 100
    // and 200 ms lead to one refresh at about 250 ms.
    if (lobby && lobby->lobbyKind == kMailboxEvent) {
        // A server that sends mail after mail gets one listing for them all.
        if (!batchTimer_.IsActive())
            batchTimer_.Start(Link(this, static_cast<Link::Function>(&MailboxWin::OnBatchTimer)),
                              kBatchDelay);
        return;
    }
    ListParentInGridWin::OnAppEvent(event);
}
