#pragma once
// CHistory: the text items the editor has shown, walked with Back, Forward and Home like a
// browser's history. Each entry keeps the scroll position its view had when the user left the
// item; the first entry that holds an item owns it and deletes it with itself.
#include <cstdint>
#include <memory>
#include <vector>

class RZBaseTextItem;

// One shown item with the view's scroll position on leaving it.
struct HistoryListElm {
    RZBaseTextItem* item = nullptr;
    std::int32_t first = 0;
    std::int32_t second = 0;
    // Set when this entry owns the item (no earlier entry holds it).
    bool ownsItem = false;

    HistoryListElm(RZBaseTextItem* shown, bool owns) : item(shown), ownsItem(owns) {}
    ~HistoryListElm();
    HistoryListElm(const HistoryListElm&) = delete;
    HistoryListElm& operator=(const HistoryListElm&) = delete;
};

class CHistory {
public:
    CHistory() = default;
    virtual ~CHistory() = default;
    CHistory(const CHistory&) = delete;
    CHistory& operator=(const CHistory&) = delete;

    // Records that the item is about to be shown, the view of the item being left having the
    // scroll values first and second. Entries after the current one are cut off. Ignored once
    // after Back, Forward or Home, whose item is shown next.
    void Push(RZBaseTextItem* item, std::int32_t first, std::int32_t second);
    // Move the position and answer the item of the new current entry; null when the move is
    // not possible (Back and Home need a position above 1, Forward one below the length).
    RZBaseTextItem* Back();
    RZBaseTextItem* Forward();
    RZBaseTextItem* Home();
    // Stores the scroll values in the current entry.
    void SetScroll(std::int32_t first, std::int32_t second);

    // The 1-based position of the current entry; 0 when empty.
    int GetPosition() const { return position; }
    // The number of entries that count.
    int GetLength() const { return length; }
    bool CanGoBack() const { return position > 1; }
    bool CanGoForward() const { return position < length; }
    // The entry at the 1-based position, null outside 1 to the length.
    const HistoryListElm* GetEntry(int at) const;
    // The item of the current entry; null when empty.
    RZBaseTextItem* GetCurrentItem() const;

private:
    // Moves to the 1-based position and answers its item; the next Push is then ignored.
    RZBaseTextItem* MoveTo(int at);
    // True when an entry before `end` already holds the item.
    bool HoldsItem(const RZBaseTextItem* item, std::size_t end) const;

    std::vector<std::unique_ptr<HistoryListElm>> entries;
    int position = 0;
    int length = 0;
    bool navigating = false;
};
