/*
 * Keeps the messages of one mailbox as the model of its list. Fill copies a chain of the mail
 * store into items_, and rows_ holds pointers to those copies in the order shown, so a change of
 * items_ has to be followed by RebuildRows. A row number is an index into items_, and through the
 * entry's id it leads back to the stored message. Deleting changes the store alone; the rows stay
 * until the next Fill. The split of the pane between list and viewer is worked out here too.
 */
#include "app/onlinewin/mailwin/messagingitemlist.h"

#include "app/core/texts/messagecatalog.h"

#include <algorithm>

namespace {

// Both tables go by column number, in the order GetCellText uses: subject, sender, recipient, date
// with time, and text length.
constexpr std::int32_t kMailColumnTexts[MessagingItemList::kColumns] = {2511, 1118, 2627, 80, 532};
constexpr int kMailColumnWidths[MessagingItemList::kColumns] = {100, 80, 80, 80, 80};
constexpr int kMailOtherWidth = 100;

// Names match whatever their case: "Tester" and "TESTER" are the same user.
bool SameName(const SString& a, const SString& b) {
    return a.Lower() == b.Lower();
}

// The order of the checks matters: in the outbox everything is sent, and in the inbox an automatic
// receipt counts as unread until it has been read.
std::int16_t StateOf(const MessagingItem& item, std::int32_t mode) {
    if (mode == MessagingItemList::kOutbox)
        return MessagingItemList::kSent;
    if (item.read == 0)
        return MessagingItemList::kUnread;
    return item.autoReceipt != 0 ? MessagingItemList::kReceipt : MessagingItemList::kRead;
}

} // namespace

MessagingItemList::MessagingItemList() : ItemList(kColumns) {
    name = "MessagingItems";
}

MessagingItemList::~MessagingItemList() = default;

void MessagingItemList::Fill(const MailStore& store, std::int32_t mode, const SString& ownName) {
    mode_ = mode;
    items_.clear();
    for (const std::int32_t id :
         store.ChainIds(mode == kInbox ? store.inboxHead : store.outboxHead)) {
        MessagingItem item;
        store.Get(item, id);
        // The inbox goes by the recipient and the outbox by the sender, so messages of other users
        // in the same store are left out.
        if (!SameName(mode == kInbox ? item.recipient : item.sender, ownName))
            continue;
        item.SetState(StateOf(item, mode));
        item.SetName(item.subject);
        items_.push_back(item);
    }
    RebuildRows();
}

// rows_ points straight at the elements of items_. Adding elements can move them in memory, so the
// pointers are taken only when the vector is complete.
void MessagingItemList::RebuildRows() {
    rows_.RemoveAll();
    for (MessagingItem& item : items_)
        rows_.Append(&item);
}

const MessagingItem* MessagingItemList::GetEntry(int row) const {
    return row >= 0 && row < GetCount() ? &items_[static_cast<std::size_t>(row)] : nullptr;
}

// True means that the entry really changed. The listed copy and the store are both updated, so the
// new state shows without another Fill.
bool MessagingItemList::MarkRead(int row, MailStore& store) {
    if (mode_ != kInbox || row < 0 || row >= GetCount())
        return false;
    MessagingItem& entry = items_[static_cast<std::size_t>(row)];
    if (entry.read != 0)
        return false;
    entry.read = 1;
    entry.SetState(entry.autoReceipt != 0 ? kReceipt : kRead);
    std::int32_t head = store.inboxHead;
    store.MarkRead(entry.id, head);
    return true;
}

bool MessagingItemList::ProposeAnswer(int row, const MailStore& store,
                                      MessagingItem& answer) const {
    const MessagingItem* entry = GetEntry(row);
    if (!entry || entry->autoReceipt != 0)
        return false;
    for (const std::int32_t id : store.ChainIds(store.inboxHead)) {
        MessagingItem stored;
        store.Get(stored, id);
        if (stored.sender != entry->sender || stored.time.GetWord() != entry->time.GetWord())
            continue;
        // Sender and recipient change places, and the original text goes along under a subject
        // such as "Re: Lunch".
        answer.sender = stored.recipient;
        answer.recipient = stored.sender;
        answer.subject = "Re: " + stored.subject;
        answer.text = stored.text;
    }
    return true;
}

// The listed entries are not touched, so row numbers keep their meaning during the loop: rows 0
// and 2 are the first and third message as shown, even after the first has left the store.
void MessagingItemList::DeleteRows(const std::vector<int>& rows, MailStore& store) const {
    for (const int row : rows) {
        const MessagingItem* entry = GetEntry(row);
        if (!entry)
            continue;
        std::int32_t& head = mode_ == kInbox ? store.inboxHead : store.outboxHead;
        std::int32_t changed = head;
        store.Remove(entry->id, changed);
        // Removing a message can change where the chain starts, so the head is written back before
        // the next row is handled.
        head = changed;
    }
}

MinListItem* MessagingItemList::GetItem(int row) {
    return row >= 0 && row < GetCount() ? &items_[static_cast<std::size_t>(row)] : nullptr;
}

SString MessagingItemList::GetColumnTitle(int column) {
    if (column < 0 || column >= kColumns)
        return SString("??");
    // The plain titles are words that other texts use inside sentences ("from"): a column
    // title starts with a capital.
    return column == 0 ? GetUiMessageText(kMailColumnTexts[0])
                       : GetPlainMessageText(kMailColumnTexts[column], 2);
}

int MessagingItemList::GetDefaultColumnWidth(int column) {
    return column >= 0 && column < kColumns ? kMailColumnWidths[column] : kMailOtherWidth;
}

SString MessagingItemList::GetCellText(int row, int column) {
    const MessagingItem* entry = GetEntry(row);
    if (!entry)
        return SString();
    switch (column) {
    case 0:
        return entry->subject;
    case 1:
        return entry->sender;
    case 2:
        return entry->recipient;
    case 3:
        return entry->date.ToText() + " " + entry->time.ToText(0, false);
    case 4:
        return SString(static_cast<int>(entry->text.Len()));
    default:
        return SString("??");
    }
}

bool MessagingItemList::Sort(int column, bool toggle) {
    // The sender column cannot be sorted. False also tells the caller that the order is unchanged.
    if (column < 0 || column >= kColumns || column == 1 || items_.empty())
        return false;
    if (toggle)
        SetSortDescending(column, !IsSortDescending(column));
    const bool descending = IsSortDescending(column);
    auto less = [column](const MessagingItem& a, const MessagingItem& b) {
        switch (column) {
        case 0:
            return a.subject < b.subject;
        case 2:
            return a.recipient < b.recipient;
        case 3:
            // The time decides only between messages of the same date.
            return a.date.GetWord() != b.date.GetWord() ? a.date.GetWord() < b.date.GetWord()
                                                        : a.time.GetWord() < b.time.GetWord();
        default:
            return a.text.Len() < b.text.Len();
        }
    };
    // Descending order swaps the arguments and does not negate the result, which would break the
    // strict ordering the sort needs. Equal entries keep their order either way: lengths 5, 3, 5
    // become 3, 5, 5 or 5, 5, 3, with the first 5 still ahead of the second.
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const MessagingItem& a, const MessagingItem& b) {
                         return descending ? less(b, a) : less(a, b);
                     });
    RebuildRows();
    return true;
}

void MessagingItemList::OnSelect(int row) {
    if (selectLink)
        selectLink(row);
}

// For a pane of 400 by 300 at (0, 0), half is 150: the list takes 400 by 150 and the border starts
// at (6, 156) with 388 by 142, ending 2 pixels above the bottom. A pane that is too low gets no
// viewer, and its border values are all 0.
MailboxLayout MailboxLayout::For(int x, int y, int width, int height) {
    if (height < kViewerHeight)
        return {x, y, width, height, false, 0, 0, 0, 0};
    const int half = height / 2;
    return {x, y, width, half, true, x + 6, y + half + 6, width - 12, half - 8};
}
