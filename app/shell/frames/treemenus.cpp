/*
 * Fills the opening tree's popup menus entirely in their constructors, where the bools passed in
 * become grey and check flags on numbered commands. A command that does not apply stays in place
 * greyed, so the order of the commands is fixed; only the symbol submenus of the move menu are
 * left out. Each submenu is built first, its raw pointer is kept for the caller, and its ownership
 * then moves into the parent menu. The bools are not stored, so a menu shows the state at the time
 * it was made.
 */
#include "app/shell/frames/treemenus.h"

#include "app/core/texts/messagecatalog.h"
#include "app/shell/frames/symbolmenus.h"

namespace {

// Catalog texts.
constexpr std::int32_t kCloseText = 2;
constexpr std::int32_t kFontText = 86;
constexpr std::int32_t kOptionsText = 409;
constexpr std::int32_t kAddGameText = 410;
constexpr std::int32_t kBackText = 411;
constexpr std::int32_t kLowerMoveText = 427;
constexpr std::int32_t kDeleteSubtreeText = 428;
constexpr std::int32_t kPromoteMoveText = 475;
constexpr std::int32_t kDeleteMoveText = 476;
constexpr std::int32_t kSortText = 529;
constexpr std::int32_t kDeleteLineText = 618;
constexpr std::int32_t kLockTreeText = 734;
constexpr std::int32_t kCloseBookText = 781;
constexpr std::int32_t kSetWeightText = 937;
constexpr std::int32_t kTreeOptionsText = 50235;

// Appends the item with the flags (greyed, checked) set on it.
void AppendWithFlags(RZPopupMenu& menu, plat::UINT command, const SString& text, plat::UINT flags) {
    menu.AppendItem(command, text);
    // Flags are set by position, and the item just appended is the last one: as the fifth item it
    // sits at position 4.
    if (flags)
        menu.SetItemFlags(menu.GetMenuItemCount() - 1, flags);
}

// An enabled item gives 0, which makes AppendWithFlags skip its flag call and lets a caller OR
// other flags onto the result.
plat::UINT GreyedUnless(bool enabled) {
    return enabled ? 0 : plat::MF_GRAYED | plat::MF_DISABLED;
}

} // namespace

TreeSortMenu::TreeSortMenu() {
    AppendItem(801, "N");
    AppendItem(802, "%");
    AppendItem(803, "Elo Av");
    AppendItem(804, "Perform");
}

TreeMoveMenu::TreeMoveMenu(bool annotate) {
    if (annotate) {
        auto marks = std::make_unique<MarksMenu>();
        auto evals = std::make_unique<EvalsMenu>();
        // The raw pointers must be taken before the moves below, since a moved-from unique_ptr
        // gives null.
        marksSubMenu = marks.get();
        evalsSubMenu = evals.get();
        AddSubMenu(std::move(marks), MarksMenu::kTitle);
        AddSubMenu(std::move(evals), EvalsMenu::kTitle);
    }
    const plat::UINT flags = GreyedUnless(annotate);
    AppendWithFlags(*this, 501, GetUiMessageText(kPromoteMoveText), flags);
    AppendWithFlags(*this, 502, GetUiMessageText(kLowerMoveText), flags);
    AppendWithFlags(*this, 503, GetMessageText(kSetWeightText), flags);
    AddSeparator();
    AppendWithFlags(*this, 504, GetUiMessageText(kDeleteMoveText), flags);
    AppendWithFlags(*this, 505, GetUiMessageText(kDeleteSubtreeText), flags);
}

TreeMenu::TreeMenu(bool editable, bool optionChecked, bool firstItemEnabled) {
    AppendWithFlags(*this, 701, GetUiMessageText(kBackText), GreyedUnless(firstItemEnabled));
    auto sort = std::make_unique<TreeSortMenu>();
    sortSubMenu = sort.get();
    AddSubMenu(std::move(sort), GetUiMessageText(kSortText));
    AddSeparator();
    const plat::UINT editing = GreyedUnless(editable);
    AppendWithFlags(*this, 702, GetUiMessageText(kAddGameText), editing);
    AppendWithFlags(*this, 703, GetUiMessageText(kDeleteLineText), editing);
    AppendWithFlags(*this, 704, GetUiMessageText(kTreeOptionsText), editing);
    AddSeparator();
    // The check mark is combined with the editing flags, so a tree that cannot be edited still
    // shows the option as checked, only greyed.
    AppendWithFlags(*this, 707, GetMessageText(kLockTreeText),
                    editing | (optionChecked ? plat::MF_CHECKED : 0));
    AddSeparator();
    // None of the three bools touches the remaining items, so they are appended without flags.
    AppendItem(706, GetUiMessageText(kOptionsText));
    AppendItem(708, GetUiMessageText(kFontText));
    AddSeparator();
    AppendItem(709, GetUiMessageText(kCloseBookText));
    AppendItem(710, GetUiMessageText(kCloseText, true));
}
