#pragma once
// MessagingItemList: the list model of a mailbox pane, five columns over copies of the messages
// of one chain of the mail store (the inbox or the outbox) that belong to the current user;
// each copy's name is its subject, its id its store id and its picture its state (unread,
// read, read receipt, outbox). With the pane's operations on the store: marking a message
// read, proposing an answer and deleting messages.
#include "app/online/mail/mailstore.h"
#include "app/online/mail/messagingitem.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"

#include <cstdint>
#include <functional>
#include <vector>

class MessagingItemList : public ItemList {
public:
    static constexpr int kColumns = 5;
    // Modes: the inbox and the outbox.
    static constexpr std::int32_t kInbox = 0;
    static constexpr std::int32_t kOutbox = 1;
    // Entry states (also the pictures).
    static constexpr std::int16_t kUnread = 0;
    static constexpr std::int16_t kRead = 1;
    static constexpr std::int16_t kReceipt = 2;
    static constexpr std::int16_t kSent = 3;

    MessagingItemList();
    ~MessagingItemList() override;

    // The messages of the mode's chain whose recipient (inbox) or sender (outbox) is the user,
    // ignoring case, in chain order.
    void Fill(const MailStore& store, std::int32_t mode, const SString& ownName);
    std::int32_t GetCount() const { return static_cast<std::int32_t>(items_.size()); }
    // The entry of the row; null outside the list.
    const MessagingItem* GetEntry(int row) const;

    // Marks an unread inbox entry read, in the list and in the store; false when nothing
    // changed.
    bool MarkRead(int row, MailStore& store);
    // The answer to the row's message: sender and recipient swapped, "Re: " and the subject,
    // its text; false for a receipt or no entry. The stored message of the same sender and time
    // word wins.
    bool ProposeAnswer(int row, const MailStore& store, MessagingItem& answer) const;
    // Removes the rows' messages from the mode's chain of the store.
    void DeleteRows(const std::vector<int>& rows, MailStore& store) const;

    MinListItem* GetItem(int row) override;
    RZListBase* GetItems() override { return &rows_; }
    SString GetColumnTitle(int column) override;
    int GetDefaultColumnWidth(int column) override;
    SString GetCellText(int row, int column) override;
    // Subject, recipient, date and time, and text length; the sender column has no order.
    bool Sort(int column, bool toggle) override;
    // A row became selected: the select link hears it.
    void OnSelect(int row) override;

    // Told the row the user selected.
    std::function<void(int)> selectLink;

private:
    void RebuildRows();

    std::int32_t mode_ = kInbox;
    std::vector<MessagingItem> items_;
    PointerList<ListItem> rows_{16, false};
};

// Where a mailbox pane puts its list and its viewer: below a client height of 147 the list
// fills the pane and the viewer is hidden; otherwise the list takes the upper half and the
// viewer's border the lower one, 6 pixels in.
struct MailboxLayout {
    static constexpr int kViewerHeight = 147;
    static MailboxLayout For(int x, int y, int width, int height);

    int listX, listY, listWidth, listHeight;
    bool viewerShown;
    int borderX, borderY, borderWidth, borderHeight;
};
