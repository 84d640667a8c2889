#include "app/shell/frames/treemenus.h"

#include "app/core/texts/messagecatalog.h"
#include "app/shell/frames/symbolmenus.h"

namespace {

// Appends the item with the flags (greyed, checked) set on it.
void AppendWithFlags(RZPopupMenu& menu, plat::UINT command, const SString& text, plat::UINT flags) {
    menu.AppendItem(command, text);
    if (flags)
        menu.SetItemFlags(menu.GetMenuItemCount() - 1, flags);
}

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
        marksSubMenu = marks.get();
        evalsSubMenu = evals.get();
        AddSubMenu(std::move(marks), MarksMenu::kTitle);
        AddSubMenu(std::move(evals), EvalsMenu::kTitle);
    }
    const plat::UINT flags = GreyedUnless(annotate);
    AppendWithFlags(*this, 501, GetUiMessageText(475), flags);
    AppendWithFlags(*this, 502, GetUiMessageText(427), flags);
    AppendWithFlags(*this, 503, GetMessageText(937), flags);
    AddSeparator();
    AppendWithFlags(*this, 504, GetUiMessageText(476), flags);
    AppendWithFlags(*this, 505, GetUiMessageText(428), flags);
}

TreeMenu::TreeMenu(bool editable, bool optionChecked, bool firstItemEnabled) {
    AppendWithFlags(*this, 701, GetUiMessageText(411), GreyedUnless(firstItemEnabled));
    auto sort = std::make_unique<TreeSortMenu>();
    sortSubMenu = sort.get();
    AddSubMenu(std::move(sort), GetUiMessageText(529));
    AddSeparator();
    const plat::UINT editing = GreyedUnless(editable);
    AppendWithFlags(*this, 702, GetUiMessageText(410), editing);
    AppendWithFlags(*this, 703, GetUiMessageText(618), editing);
    AppendWithFlags(*this, 704, GetUiMessageText(50235), editing);
    AddSeparator();
    AppendWithFlags(*this, 707, GetMessageText(734),
                    editing | (optionChecked ? plat::MF_CHECKED : 0));
    AddSeparator();
    AppendItem(706, GetUiMessageText(409));
    AppendItem(708, GetUiMessageText(86));
    AddSeparator();
    AppendItem(709, GetUiMessageText(781));
    AppendItem(710, GetUiMessageText(2, true));
}
