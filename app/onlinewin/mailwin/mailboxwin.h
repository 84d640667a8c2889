#pragma once
// MailboxWin: a mailbox pane of the lobby's chat tabs, the inbox (mode 0) or the outbox
// (mode 1). It lists the current user's messages of that chain of the mail store, shows the
// selected one's text in a read-only rich text viewer below the list, and writes new mail,
// answers (inbox) and deletes from its tool bar. The store is the lobby manager's, found
// through the provider each time (none while offline).
#include "app/onlinewin/mailwin/messagingitemlist.h"
#include "app/panegrid/panes/listparentingridwin.h"
#include "app/toolkit/lists/itemlistcontrol.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <functional>
#include <memory>

class LobbyManager;
class RichEdit;

// The mailbox list: its commands (delete, answer, write) go to the pane.
class MessageListControl : public ItemListControl {
public:
    static constexpr unsigned long kCmdDelete = 1197;
    static constexpr unsigned long kCmdReply = 1198;
    static constexpr unsigned long kCmdWrite = 1199;

    MessageListControl(Window* parent, MessagingItemList& model);
    // The pane's commands go to the command link; the others to the list.
    bool OnCommand(unsigned long command);
    bool ProcessMenuCommand(unsigned long command) override;

    std::function<void(unsigned long)> commandLink;
};

class MailboxWin : public ListParentInGridWin {
public:
    static constexpr std::int32_t kMsgInboxTitle = 2272;
    static constexpr std::int32_t kMsgOutboxTitle = 2342;
    // The mailbox events that come within this time are listed together.
    static constexpr unsigned long kBatchDelay = 250;

    // The pane of the mode over the parent; the lobby manager comes from the provider.
    MailboxWin(Window* parent, std::int32_t mode, std::function<LobbyManager*()> lobbyManager);
    ~MailboxWin() override;

    // The list anew from the store: the chain's messages of the current user.
    void Refresh();
    // The selected entry's text into the viewer, then marked read.
    void ShowSelected();
    void MarkSelectedRead();
    // Answers the selected message (inbox), writes a new one, deletes the selected ones.
    void Reply();
    void WriteNew();
    void DeleteSelected();
    // The inbox's first showing tells the server once.
    void OnFirstShow();

    MessagingItemList& GetItems() { return items_; }
    MessageListControl& GetListControl() { return *list_; }
    RichEdit& GetViewer() { return *viewer_; }

    // ---- ListParentInGridWin ----
    void FillItems() override;
    // Below 147 pixels the list fills the pane; otherwise it takes the upper half and the
    // viewer the lower one.
    void ArrangeClient() override;
    // The lobby's mailbox event (27) refreshes the list a quarter of a second after the first
    // of such events, once for all that come meanwhile.
    void OnAppEvent(AppEvent& event) override;
    bool IsBatchWaiting() const { return batchTimer_.IsActive(); }
    long OnBatchTimer(void* = nullptr);

private:
    MailStore* Store();
    void RunCommand(unsigned long command);

    std::int32_t mode_;
    std::function<LobbyManager*()> lobbyManager_;
    MessagingItemList items_;
    std::unique_ptr<MessageListControl> list_;
    std::unique_ptr<RichEdit> viewer_;
    bool mailRequested_ = false;
    Timer batchTimer_;
};
