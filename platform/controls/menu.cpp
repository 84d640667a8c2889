/*
 * Keeps menus as trees of items that own their drop-downs, fills them from a line-based text or
 * item by item, and shows them. To show one, TrackMenu copies the tree into a temporary pop-up
 * menu, tracks that copy, and turns the outcome into a return value or a WM_COMMAND. A single
 * TrackState, shared by all menus, holds the current message filter and the flag by which EndMenu
 * cancels a choice.
 */
#include "platform/controls/menu.h"

#include "platform/system/messagequeue.h"
#include "platform/system/resources.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

namespace plat {

// InsertMenu sets id to 0 and adds MF_POPUP when popup is given, so an item is either a command or
// a drop-down.
struct CMenu::Item {
    std::string text;
    UINT id = 0;
    UINT flags = 0;
    std::unique_ptr<CMenu> popup;
};

CMenu::CMenu() = default;

CMenu::~CMenu() = default;

namespace {

// Reads a quoted text ("" for none); false when the quotes are missing.
bool ReadQuoted(std::istringstream& line, std::string& text) {
    line >> std::ws;
    if (line.get() != '"')
        return false;
    // getline stops at the closing quote without touching the end of the line, so eof afterwards
    // means that the quote was never found.
    std::getline(line, text, '"');
    if (line.eof()) // no closing quote
        return false;
    std::string tab = "\\t";
    for (std::size_t at = text.find(tab); at != std::string::npos; at = text.find(tab, at))
        text.replace(at, tab.size(), "\t");
    return true;
}

// The flags of the words after a command number.
bool ReadFlags(std::istringstream& line, UINT& flags) {
    std::string word;
    while (line >> word) {
        if (word == ",")
            continue;
        // A comma may stand alone or lead its word: ", CHECKED" and ",CHECKED" both set
        // MF_CHECKED. An unknown word refuses the line.
        if (!word.empty() && word.front() == ',')
            word.erase(0, 1);
        if (word == "CHECKED")
            flags |= MF_CHECKED;
        else if (word == "GRAYED")
            flags |= MF_GRAYED;
        else if (word == "RADIO")
            flags |= MFT_RADIOCHECK;
        else if (!word.empty())
            return false;
    }
    return true;
}

// How deep pop-ups may nest in a description. Real menus nest two or three levels; the cap
// keeps a damaged or hostile file from recursing once per line until the stack runs out.
constexpr int MaxPopupDepth = 32;

// Parses lines into the menu up to its END (or the text's end at the top); false when
// malformed or nested deeper than MaxPopupDepth. `depth` is 0 at the top.
bool ParseItems(std::istream& input, CMenu& menu, int depth) {
    const bool nested = depth > 0;
    std::string raw;
    while (std::getline(input, raw)) {
        std::istringstream line(raw);
        std::string keyword;
        if (!(line >> keyword) || keyword.front() == '#')
            continue;
        // END closes a drop-down but is an error at the top; running out of text is fine at the
        // top but an error inside an open POPUP.
        if (keyword == "END")
            return nested;
        std::string text;
        if (keyword == "POPUP") {
            auto popup = std::make_unique<CMenu>();
            // The nested call reads on from the same stream and uses up the lines through the
            // matching END, so this loop resumes after them. The drop-down joins the menu only
            // once it has parsed in full.
            if (depth == MaxPopupDepth || !ReadQuoted(line, text) ||
                !ParseItems(input, *popup, depth + 1))
                return false;
            menu.AppendMenu(MF_POPUP, 0, text, std::move(popup));
        } else if (keyword == "MENUITEM") {
            std::streamoff at = line.tellg();
            if (at < 0)
                return false;
            std::string restText = line.str().substr(std::size_t(at));
            std::istringstream rest(restText);
            std::string word;
            if (rest >> word && word == "SEPARATOR") {
                menu.AppendMenu(MF_SEPARATOR, 0, "");
                continue;
            }
            // Looking for SEPARATOR has already consumed the first word, so the item is parsed
            // from a fresh stream over the same text.
            std::istringstream item(restText);
            long id = 0;
            char comma = 0;
            UINT flags = MF_STRING;
            // An id runs from 1 to 65535; 0 is refused, as TrackMenu reads 0 as nothing chosen.
            // The rest "Open", 101, CHECKED gives id 101 with MF_STRING | MF_CHECKED.
            if (!ReadQuoted(item, text) || !(item >> comma) || comma != ',' || !(item >> id) ||
                id <= 0 || id > 0xFFFF || !ReadFlags(item, flags))
                return false;
            menu.AppendMenu(flags, UINT(id), text);
        } else {
            return false;
        }
    }
    return !nested;
}

struct TrackState {
    MenuFilter filter;
    bool ended = false;
};

TrackState& Tracking() {
    static TrackState state;
    return state;
}

// Which menu each pop-up menu of a tracking was built from.
using PopupSources = std::vector<std::pair<HMENU, CMenu*>>;

// A pop-up menu of the layer holding the menu's items with their grey and check states, its
// drop-downs as submenus; each pop-up made is recorded with its menu.
HMENU BuildPopup(CMenu& menu, PopupSources& sources) {
    HMENU popup = CreatePopupMenu();
    sources.emplace_back(popup, &menu);
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        UINT flags = menu.GetMenuState(UINT(position), MF_BYPOSITION);
        std::string text = menu.GetMenuString(UINT(position), MF_BYPOSITION);
        const UINT state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        if (CMenu* subMenu = menu.GetSubMenu(position)) {
            AppendMenu(popup, MF_POPUP | state,
                       reinterpret_cast<UINT_PTR>(BuildPopup(*subMenu, sources)), text.c_str());
            continue;
        }
        int id = menu.GetMenuItemID(position);
        AppendMenu(popup, (flags & MF_SEPARATOR) ? MF_SEPARATOR : (MF_STRING | state), UINT_PTR(id),
                   text.c_str());
    }
    return popup;
}

// The filter while a menu is tracked: a selection names the menu it was built from, as the
// filter's owner knows it, in place of the pop-up shown.
MenuFilter SelectionNamingFilter(MenuFilter filter, const PopupSources& sources) {
    // sources is captured by reference, so this filter must be gone before that list is; TrackMenu
    // puts the outer filter back before it returns.
    return [filter = std::move(filter), &sources](MSG& message) {
        if (!filter)
            return false;
        if (message.message != WM_MENUSELECT)
            return filter(message);
        MSG named = message;
        for (const auto& [popup, source] : sources)
            if (reinterpret_cast<LPARAM>(popup) == message.lParam)
                named.lParam = reinterpret_cast<LPARAM>(source);
        return filter(named);
    };
}

} // namespace

// Only the low 16 bits of id pick the file: 65637 reads menus/101.menu. The old items go first, so
// a failed load leaves the menu empty.
bool CMenu::LoadMenu(unsigned id) {
    DestroyMenu();
    std::string folder = GetResourceFolder();
    if (folder.empty())
        return false;
    std::ifstream file(folder + "/menus/" + std::to_string(id & 0xFFFF) + ".menu");
    if (!file)
        return false;
    std::stringstream content;
    content << file.rdbuf();
    return LoadFromText(content.str());
}

bool CMenu::LoadFromText(const std::string& text) {
    DestroyMenu();
    std::istringstream input(text);
    if (ParseItems(input, *this, 0))
        return true;
    DestroyMenu();
    return false;
}

void CMenu::DestroyMenu() {
    items.clear();
}

void CMenu::AppendMenu(UINT flags, UINT id, const std::string& text, std::unique_ptr<CMenu> popup) {
    InsertMenu(GetMenuItemCount(), flags, id, text, std::move(popup));
}

// Takes over popup. The position is clamped: in a menu of 3 items, -1 inserts at the front and 9
// appends. MF_POPUP is set or cleared to match popup, whatever flags says.
void CMenu::InsertMenu(int position, UINT flags, UINT id, const std::string& text,
                       std::unique_ptr<CMenu> popup) {
    Item item;
    item.text = text;
    item.id = popup ? 0 : id;
    item.flags = popup ? (flags | MF_POPUP) : (flags & ~MF_POPUP);
    item.popup = std::move(popup);
    const auto at = std::size_t(std::clamp(position, 0, GetMenuItemCount()));
    items.insert(items.begin() + std::ptrdiff_t(at), std::move(item));
}

int CMenu::GetMenuItemCount() const {
    return int(items.size());
}

CMenu* CMenu::GetSubMenu(int position) const {
    if (position < 0 || position >= GetMenuItemCount())
        return nullptr;
    return items[std::size_t(position)].popup.get();
}

int CMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= GetMenuItemCount())
        return -1;
    return int(items[std::size_t(position)].id);
}

// By position it looks at this level only, and a negative int cast to UINT lies past the end and
// finds nothing. By command it searches depth first and returns the first match, passing over
// separators and the drop-down items themselves. The pointer holds only until the items change.
const CMenu::Item* CMenu::Find(UINT item, UINT flags) const {
    if (flags & MF_BYPOSITION)
        return item < items.size() ? &items[item] : nullptr;
    for (const Item& entry : items) {
        if (entry.popup) {
            if (const Item* found = entry.popup->Find(item, flags))
                return found;
        } else if (entry.id == item && !(entry.flags & MF_SEPARATOR)) {
            return &entry;
        }
    }
    return nullptr;
}

std::string CMenu::GetMenuString(UINT item, UINT flags) const {
    const Item* found = Find(item, flags);
    return found ? found->text : std::string();
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    const Item* found = Find(item, flags);
    return found ? found->flags : MenuStateNone;
}

bool CMenu::ModifyMenu(int position, UINT flags, const std::string& text) {
    if (position < 0 || position >= GetMenuItemCount())
        return false;
    Item& item = items[std::size_t(position)];
    item.text = text;
    item.flags = item.popup ? (flags | MF_POPUP) : flags;
    return true;
}

// Replaces the flags rather than adding to them: to check a greyed item, pass MF_GRAYED |
// MF_CHECKED.
bool CMenu::SetItemFlags(int position, UINT flags) {
    if (position < 0 || position >= GetMenuItemCount())
        return false;
    Item& item = items[std::size_t(position)];
    item.flags = item.popup ? (flags | MF_POPUP) : (flags & ~MF_POPUP);
    return true;
}

bool CMenu::RemoveMenu(int position) {
    if (position < 0 || position >= GetMenuItemCount())
        return false;
    items.erase(items.begin() + position);
    return true;
}

// With TPM_RETURNCMD the result is the chosen id; without it, choosing 101 posts WM_COMMAND 101 to
// the owner, if there is one, and returns 1. Either way 0 means that nothing was chosen or that
// EndMenu was called meanwhile.
int TrackMenu(CMenu* menu, UINT flags, int x, int y, HWND owner, const RECT* exclude) {
    if (menu == nullptr)
        return 0;
    Tracking().ended = false;
    // Sent before the copy is built, so items the owner greys or checks in reply show up; later
    // changes to the menu do not reach the pop-up.
    if (owner != nullptr)
        SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    PopupSources sources;
    HMENU popup = BuildPopup(*menu, sources);
    MenuFilter outer = Tracking().filter;
    Tracking().filter = SelectionNamingFilter(outer, sources);
    // TPM_RETURNCMD is added in every case, so the choice comes back here to be dropped or
    // delivered below.
    int chosen = TrackPopupMenu(popup, flags | TPM_RETURNCMD, x, y, 0, owner, exclude);
    // The caller's own filter comes back.
    Tracking().filter = outer;
    DestroyMenu(popup);
    if (std::exchange(Tracking().ended, false))
        chosen = 0;
    if (flags & TPM_RETURNCMD)
        return chosen;
    if (chosen != 0 && owner != nullptr)
        PostMessage(owner, WM_COMMAND, WPARAM(chosen), 0);
    return chosen != 0 ? 1 : 0;
}

COLORREF GetMenuSysColor(int index) {
    if (index == COLOR_MENUHILIGHT)
        return GetSysColor(COLOR_HIGHLIGHT);
    return GetSysColor(index);
}

// Only raises the flag. TrackMenu clears it on starting, so a call made while no menu is open does
// not cancel the next one.
void EndMenu() {
    Tracking().ended = true;
}

bool IsMenuEnded() {
    return Tracking().ended;
}

// An empty filter removes the current one and gives 0. One set while TrackMenu is tracking lasts
// only until it restores the earlier filter.
UINT_PTR SetMenuFilter(MenuFilter filter) {
    bool installing = bool(filter);
    Tracking().filter = std::move(filter);
    return installing ? 1 : 0;
}

bool CallMenuFilter(MSG& message) {
    return Tracking().filter && Tracking().filter(message);
}

} // namespace plat
