#pragma once
// ItemSourceRegistry: remembers, for at most 20 item windows, where their item came from (a
// database list window, a page that links items, or nowhere in particular) and which item
// they show, so that the next and previous item can be loaded into them: the neighbour in the
// list's order, the one the page names, or the neighbouring number of the database.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class DBListFrameWnd;
class Database;
class GameSearchMask;
class RZItemFrameWnd;

// A page that links stored items (an HTML view): it names the item before or after the one
// its text points at.
class ItemNeighbourSource {
public:
    virtual ~ItemNeighbourSource() = default;
    // The number of the next (previous) item from the source text; below 1 for none.
    virtual int GetNeighbourItem(const SString& sourceText, bool next) = 0;
};

// One registered item window and where its item came from; at most one of list window and
// source is set.
struct ItemSourceEntry {
    DBListFrameWnd* listWindow = nullptr;
    ItemNeighbourSource* source = nullptr;
    SString sourceText;
    RZItemFrameWnd* itemWindow = nullptr;
    int itemNumber = 0;
};

class ItemSourceRegistry {
public:
    // Most item windows remembered.
    static constexpr int kMaxEntries = 20;
    // The application event broadcast after a game frame stepped to another game of its list.
    static constexpr std::int32_t kEventItemStepped = 527;
    // Texts of the main window's title after a step: the word before the number and the
    // item word.
    static constexpr std::int32_t kMsgTitleWord = 773;
    static constexpr std::int32_t kMsgItemWord = 7;

    // Registers the item window as opened from the list window.
    void RegisterFromList(DBListFrameWnd* listWindow, RZItemFrameWnd* itemWindow);
    // The ply at which game n of the database meets the search; 0 when it does not or cannot
    // be loaded.
    static int SearchHitPly(Database& database, int number, GameSearchMask& mask);
    // Registers the item window as opened from a link of the source with its text.
    void RegisterFromSource(RZItemFrameWnd* itemWindow, ItemNeighbourSource* source,
                            const SString& sourceText);
    // The index of the window's entry; -1 when it has none.
    int IndexOf(const RZItemFrameWnd* itemWindow) const;
    // The entry's list window, else its source; null for a window without entry.
    const void* GetSource(const RZItemFrameWnd* itemWindow) const;
    // Stores the number in the window's entry; its index, or -1.
    int SetItemNumber(int number, const RZItemFrameWnd* itemWindow);
    // The item numbers of every entry of the list window become 0 (the list changed).
    void ForgetItemNumbers(const DBListFrameWnd* listWindow);
    // Detaches the list window from its entries; entries left without list and item window go.
    void ListWindowClosed(const DBListFrameWnd* listWindow);
    // Detaches the item window from its entry (its window is gone); an entry left without list
    // and item window goes.
    void ItemWindowClosed(const RZItemFrameWnd* itemWindow);
    // The number of the next (previous) item of the window: from its list window or source,
    // else the neighbouring number in its database (wrapping round with a beep). 0 without a
    // database.
    int GetNeighbourNumber(RZItemFrameWnd* itemWindow, bool next);
    // Loads the neighbouring item: a game into a game frame (other item windows close and a new
    // game frame opens), a text into a new editor frame. The window that shows it, or null; then
    // the window keeps its place, so that a step past a list's end can be stepped back.
    RZItemFrameWnd* LoadNeighbour(RZItemFrameWnd* itemWindow, bool next);
    // The neighbour of the current number in the list: the next one, wrapping to the first
    // with a beep; the previous one, wrapping to the last without. -1 when the number is not
    // listed.
    static int NeighbourInSortedList(const std::vector<int>& list, int current, bool next);

    int GetCount() const { return int(entries.size()); }
    const ItemSourceEntry& GetEntry(int index) const { return entries[std::size_t(index)]; }

private:
    void Register(DBListFrameWnd* listWindow, ItemNeighbourSource* source,
                  const SString& sourceText, RZItemFrameWnd* itemWindow);
    void RemoveUnused();
    ItemSourceEntry* FindEntry(const RZItemFrameWnd* itemWindow);
    // Finds the neighbour and shows it; null when there is none or it did not load.
    RZItemFrameWnd* OpenNeighbour(RZItemFrameWnd* itemWindow, bool next);

    std::vector<ItemSourceEntry> entries;
};

// The registry of the process.
ItemSourceRegistry& GetItemSourceRegistry();
