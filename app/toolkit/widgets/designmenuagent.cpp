/*
 * Inserts a design popup once into a menu that it recognises by its commands. The menu takes
 * ownership while the agent keeps a plain pointer, by which it later recognises the popup for its
 * title. Derived agents change the popup by overriding CreateMenu.
 */
#include "app/toolkit/widgets/designmenuagent.h"

#include "app/core/texts/messagecatalog.h"
#include "app/toolkit/widgets/designmenu.h"
#include "platform/controls/menu.h"

namespace {

// Whether the entry at the position is a plain separator (no submenu).
bool IsPlainSeparator(plat::CMenu* menu, int position) {
    const plat::UINT state = menu->GetMenuState(plat::UINT(position), plat::MF_BYPOSITION);
    // For a submenu Windows reports the item count in the high byte, so 8 entries set 0x800, the
    // same bit as MF_SEPARATOR; the popup flag tells the two apart.
    return (state & plat::MF_SEPARATOR) && !(state & plat::MF_POPUP);
}

} // namespace

DesignMenuAgent::DesignMenuAgent(int insertPosition, int anchorCommand)
    : insertPosition(insertPosition), anchorCommand(anchorCommand) {}

// The popup belongs to the menu it was inserted into, which deletes it.
DesignMenuAgent::~DesignMenuAgent() = default;

bool DesignMenuAgent::IsTargetMenu(plat::CMenu* menu) {
    if (!menu)
        return false;
    const int count = menu->GetMenuItemCount();
    for (int position = 0; position < count; ++position)
        if (menu->GetMenuItemID(position) == kOptionsCommand)
            return true;
    // Failing the options command, the last entry must be the anchor command.
    return count > 0 && menu->GetMenuItemID(count - 1) == anchorCommand;
}

std::unique_ptr<RZPopupMenu> DesignMenuAgent::CreateMenu() {
    return std::make_unique<DesignMenu>();
}

bool DesignMenuAgent::InsertInto(plat::CMenu* menu) {
    if (popup || !IsTargetMenu(menu))
        return false;
    std::unique_ptr<RZPopupMenu> made = CreateMenu();
    // The pointer is taken before the move below empties the unique_ptr.
    popup = made.get();
    int at = insertPosition;
    const int count = menu->GetMenuItemCount();
    for (int position = 1; position < count; ++position) {
        // Two neighbouring separators mark the preferred place: with separators at 3 and 4 the
        // popup goes in at 4, between them. Without such a pair insertPosition holds.
        if (IsPlainSeparator(menu, position - 1) && IsPlainSeparator(menu, position)) {
            at = position;
            break;
        }
    }
    menu->InsertMenu(at, plat::MF_POPUP | plat::MF_BYPOSITION, 0,
                     GetUiMessageText(kDesignTitleText).GetStr(), std::move(made));
    return true;
}

SString DesignMenuAgent::GetPopupTitle(unsigned firstCommand) {
    // Reads the popup through the plain pointer, so the menu that owns it must still exist.
    if (popup && popup->GetMenuItemCount() > 0 &&
        static_cast<unsigned>(popup->GetMenuItemID(0)) == firstCommand)
        return GetUiMessageText(kDesignTitleText);
    return SString();
}

std::unique_ptr<RZPopupMenu> ChessDesignMenuAgent::CreateMenu() {
    return std::make_unique<ChessDesignMenu>();
}
