/*
 * Steps an item window to the next or previous item, using entries that tie the window to its
 * source and current number. LoadNeighbour drives a step: GetNeighbourNumber moves the number on,
 * OpenNeighbour shows the item, and the old number is put back when nothing was shown. The place
 * comes from the list window, else from the linking page, else from the plain numbers of the
 * database. Entries hold window pointers without owning them, so a closing window must be reported
 * through ListWindowClosed or ItemWindowClosed before its pointer goes stale.
 */
#include "app/shell/itemsourceregistry.h"

#include "app/chess/rzgame.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/search/gamesearchmask.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frames/laterframes.h"
#include "platform/system/sound.h"
#include "platform/window/window.h"

#include <algorithm>

namespace {

// Item kinds of the stored headers.
constexpr int kKindGame = 1;
constexpr int kKindText = 3;

void Beep() {
    plat::MessageBeep(plat::MB_OK);
}

// The neighbouring number of the database's plain order: wrapping round with a beep.
int NeighbourInDatabase(int current, int count, bool next) {
    // A number below 0 counts as 0, from where next gives 1. With 10 items, next from 10 beeps and
    // gives 1, and previous from 1 beeps and gives 10.
    current = std::max(current, 0);
    if (next) {
        if (current + 1 <= count)
            return current + 1;
        Beep();
        return 1;
    }
    if (current >= 2)
        return current - 1;
    Beep();
    return count;
}

// The main window's title after a step names the item's number.
void TitleWithItemNumber(int number) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback)
        return;
    SString title = GetMessageText(ItemSourceRegistry::kMsgTitleWord);
    title += ": ";
    title += GetPlainMessageText(ItemSourceRegistry::kMsgItemWord);
    title += " #";
    title += SString(number);
    feedback->SetMainWindowTitle(title);
}

} // namespace

ItemSourceRegistry& GetItemSourceRegistry() {
    static ItemSourceRegistry registry;
    return registry;
}

void ItemSourceRegistry::RegisterFromList(DBListFrameWnd* listWindow, RZItemFrameWnd* itemWindow) {
    Register(listWindow, nullptr, SString(), itemWindow);
}

void ItemSourceRegistry::RegisterFromSource(RZItemFrameWnd* itemWindow, ItemNeighbourSource* source,
                                            const SString& sourceText) {
    Register(nullptr, source, sourceText, itemWindow);
}

void ItemSourceRegistry::Register(DBListFrameWnd* listWindow, ItemNeighbourSource* source,
                                  const SString& sourceText, RZItemFrameWnd* itemWindow) {
    // One agreeing pointer is enough, and the first such entry is reused. Null arguments are left
    // out of the comparison, as they would otherwise match any entry lacking that pointer.
    auto matches = [&](const ItemSourceEntry& entry) {
        return (itemWindow && entry.itemWindow == itemWindow) ||
               (listWindow && entry.listWindow == listWindow) || (source && entry.source == source);
    };
    auto found = std::find_if(entries.begin(), entries.end(), matches);
    if (found == entries.end()) {
        // Reached only when no entry matched: a full registry silently ignores a new window but
        // still updates the entries it has.
        if (GetCount() >= kMaxEntries)
            return;
        found = entries.insert(entries.end(), ItemSourceEntry{});
    }
    // Every field is overwritten, nulls included, so a window that changes from a list to a page
    // loses its list window and never has both.
    found->listWindow = listWindow;
    found->source = source;
    found->sourceText = sourceText;
    found->itemWindow = itemWindow;
    found->itemNumber = itemWindow ? itemWindow->GetItemNumber() : 0;
}

int ItemSourceRegistry::IndexOf(const RZItemFrameWnd* itemWindow) const {
    // Searches from the back, so if several entries name the same window the one with the highest
    // index counts.
    for (int index = GetCount() - 1; index >= 0; --index)
        if (entries[std::size_t(index)].itemWindow == itemWindow)
            return index;
    return -1;
}

ItemSourceEntry* ItemSourceRegistry::FindEntry(const RZItemFrameWnd* itemWindow) {
    // Null is refused before the search because an entry whose item window has closed holds null
    // and would match. The returned pointer is valid only until an entry is added or removed.
    const int index = itemWindow ? IndexOf(itemWindow) : -1;
    return index < 0 ? nullptr : &entries[std::size_t(index)];
}

const void* ItemSourceRegistry::GetSource(const RZItemFrameWnd* itemWindow) const {
    const int index = itemWindow ? IndexOf(itemWindow) : -1;
    if (index < 0)
        return nullptr;
    const ItemSourceEntry& entry = entries[std::size_t(index)];
    if (entry.listWindow)
        return entry.listWindow;
    return entry.source;
}

int ItemSourceRegistry::SetItemNumber(int number, const RZItemFrameWnd* itemWindow) {
    ItemSourceEntry* entry = FindEntry(itemWindow);
    if (!entry)
        return -1;
    entry->itemNumber = number;
    return IndexOf(itemWindow);
}

void ItemSourceRegistry::ForgetItemNumbers(const DBListFrameWnd* listWindow) {
    for (ItemSourceEntry& entry : entries)
        if (entry.listWindow == listWindow)
            entry.itemNumber = 0;
}

void ItemSourceRegistry::ListWindowClosed(const DBListFrameWnd* listWindow) {
    // An entry whose item window is still open survives this and from then on steps by the
    // database's numbers, as it has neither list nor source.
    for (ItemSourceEntry& entry : entries)
        if (entry.listWindow == listWindow)
            entry.listWindow = nullptr;
    RemoveUnused();
}

void ItemSourceRegistry::ItemWindowClosed(const RZItemFrameWnd* itemWindow) {
    for (ItemSourceEntry& entry : entries)
        if (entry.itemWindow == itemWindow)
            entry.itemWindow = nullptr;
    RemoveUnused();
}

void ItemSourceRegistry::RemoveUnused() {
    // The source does not count: an entry with a linking page but no window is dropped too.
    std::erase_if(entries, [](const ItemSourceEntry& entry) {
        return !entry.listWindow && !entry.itemWindow;
    });
}

int ItemSourceRegistry::GetNeighbourNumber(RZItemFrameWnd* itemWindow, bool next) {
    if (!itemWindow)
        return 0;
    DatabaseRef database(itemWindow->GetItemDatabasePath().GetFull());
    if (ItemSourceEntry* entry = FindEntry(itemWindow)) {
        if (entry->listWindow) {
            // The entry moves on before anything is loaded, so a caller that then fails to show
            // the item has to restore the number, as LoadNeighbour does.
            entry->itemNumber = entry->listWindow->GetNeighbourNumber(entry->itemNumber, next);
            return entry->itemNumber;
        }
        if (entry->source) {
            entry->itemNumber = entry->source->GetNeighbourItem(entry->sourceText, next);
            return entry->itemNumber;
        }
    }
    if (!database.Get())
        return 0;
    // The plain order starts from the number the window itself reports and leaves any entry
    // unchanged.
    return NeighbourInDatabase(itemWindow->GetItemNumber(), database.Get()->GetGameCount(), next);
}

int ItemSourceRegistry::SearchHitPly(Database& database, int number, GameSearchMask& mask) {
    RZGame game;
    if (database.LoadGame(number, &game, 1) != 0)
        return 0;
    const int ply = mask.MatchesGame(game);
    // A game without a match gets the same ply, 0, as a step without a search.
    return ply == kNoMatchPly ? 0 : ply;
}

RZItemFrameWnd* ItemSourceRegistry::LoadNeighbour(RZItemFrameWnd* itemWindow, bool next) {
    const ItemSourceEntry* stepping = FindEntry(itemWindow);
    // Copied before the step, which overwrites it. Opening an item can also add or remove entries,
    // so the entry is looked up again below instead of reusing this pointer.
    const int current = stepping ? stepping->itemNumber : 0;
    RZItemFrameWnd* shown = OpenNeighbour(itemWindow, next);
    if (shown)
        TitleWithItemNumber(shown->GetItemNumber());
    else if (ItemSourceEntry* kept = FindEntry(itemWindow))
        kept->itemNumber = current; // no neighbour, or a changed game kept by Cancel
    return shown;
}

RZItemFrameWnd* ItemSourceRegistry::OpenNeighbour(RZItemFrameWnd* itemWindow, bool next) {
    const int number = GetNeighbourNumber(itemWindow, next);
    GeneralFunctions* functions = GetGeneralFunctions();
    // A null item window has given number 0 and leaves here, so the code below may use the
    // pointer.
    if (number < 1 || !functions)
        return nullptr;
    const ItemSourceEntry* entry = FindEntry(itemWindow);
    DBListFrameWnd* listWindow = entry ? entry->listWindow : nullptr;
    Database* listed = listWindow ? listWindow->GetDatabase() : nullptr;
    // A number from a list refers to that list's database, so its path comes before the item
    // window's own.
    DatabaseRef database(listed ? listed->path : itemWindow->GetItemDatabasePath().GetFull());
    Database* db = database.Get();
    if (!db)
        return nullptr;
    RZItemFrameWnd* shown = nullptr;
    const int kind = db->GetItemKind(number);
    if (kind == kKindGame) {
        if (auto* gameFrame = dynamic_cast<CGameFrameWnd*>(itemWindow)) {
            GameSearchMask* mask = listWindow ? listWindow->GetSearchMask() : nullptr;
            // Matching loads the game an extra time, so it is done only for a list whose search
            // has criteria.
            const int ply = mask && mask->HasCriteria() ? SearchHitPly(*db, number, *mask) : 0;
            shown = functions->OpenGameInWindow(number, db, gameFrame, ply, false);
            if (shown && listWindow) {
                listWindow->GotoLine(number);
                // Has to follow the opening: Register copies the number the frame reports at that
                // moment into the entry.
                RegisterFromList(listWindow, gameFrame);
            }
            AppEvent stepped(kEventItemStepped);
            BroadcastAppEvent(stepped);
        } else {
            // The message is posted, not sent, so this call returns before the window handles it
            // and the pointer can still be used for the rest of the step.
            plat::PostMessage(itemWindow->GetHwnd(), plat::WM_CLOSE, 0, 0);
            shown = functions->OpenGameInWindow(number, db, nullptr, 0, false);
        }
    } else if (kind == kKindText) {
        shown = functions->OpenTextOfDatabase(db, number, true);
    }
    // Still null for an item of any other kind, which makes LoadNeighbour restore the old number.
    return shown;
}

int ItemSourceRegistry::NeighbourInSortedList(const std::vector<int>& list, int current,
                                              bool next) {
    // The search is by value and needs no sorted order; of equal numbers the first counts. In 4,
    // 9, 12, next from 12 beeps and gives 4, previous from 4 gives 12 silently, and 7 gives -1. An
    // empty list also ends in -1, before its front or back is read.
    const auto found = std::find(list.begin(), list.end(), current);
    if (found == list.end())
        return -1;
    if (next) {
        if (found + 1 == list.end()) {
            Beep();
            return list.front();
        }
        return *(found + 1);
    }
    if (found == list.begin())
        return list.back();
    return *(found - 1);
}
