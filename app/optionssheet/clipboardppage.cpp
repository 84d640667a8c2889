/*
 * Shows the clipboard settings as three radio groups and a check box and writes them back on Apply
 * or OK. Opening the page copies the settings into its own fields, clicks change only those fields
 * and the buttons, and Apply reads the buttons back into the settings object. The PGN form buttons
 * follow the game type, so their state is refreshed after the game type buttons have been set.
 */
#include "app/optionssheet/clipboardppage.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/clipboardparams.h"

#include <utility>

namespace {

// Catalog texts.
constexpr std::int32_t kClipboardText = 2567;

// Each pair is a control id and the catalog number of its text. One text may serve two controls:
// 2570 labels both 5113 and 5121.
constexpr std::array<OptionsPage::Caption, 11> kClipboardCaptions = {{
    {5112, 2571},
    {5113, 2570},
    {5117, 2573},
    {5116, 2574},
    {5120, 2572},
    {5121, 2570},
    {5122, 2575},
    {5115, 2571},
    {5118, 2568},
    {5119, 2569},
    {CClipboardPPage::kWithHtml, 3204},
}};

} // namespace

CClipboardPPage::CClipboardPPage(ClipboardParams& clipboard)
    : OptionsPage(kTemplate), clipboard(clipboard) {
    SetHelpContext(kHelpContext);
    SetTitle(GetUiMessageText(kClipboardText, true));
}

plat::BOOL CClipboardPPage::OnInitDialog() {
    OptionsPage::OnInitDialog();
    SetUiCaptions(kClipboardCaptions);
    gameType = clipboard.GameType;
    pgnType = clipboard.PgnType;
    positionType = clipboard.PosType;
    CheckIndex(kGameTypes, gameType);
    CheckIndex(kPgnTypes, pgnType);
    CheckIndex(kPositionTypes, positionType);
    SetChecked(kWithHtml, clipboard.WithHTML);
    // Reads the game type buttons, so it has to come after CheckIndex has set them.
    EnablePgnTypes();
    return 1;
}

void CClipboardPPage::EnablePgnTypes() {
    const plat::BOOL pgn = IsChecked(kGameTypes[0]) ? 1 : 0;
    for (int id : kPgnTypes)
        plat::EnableWindow(GetDlgItem(id), pgn);
}

bool CClipboardPPage::Apply() {
    // A page whose window was never made has nothing of the user's to store.
    if (!m_hWnd)
        return true;
    // A group without a checked button keeps its setting.
    const std::array<std::pair<std::span<const int>, int*>, 3> groups = {
        {{kGameTypes, &clipboard.GameType},
         {kPgnTypes, &clipboard.PgnType},
         {kPositionTypes, &clipboard.PosType}}};
    // The value stored is the place of the checked button in its array, so reordering an array
    // changes the meaning of saved settings: button 5121 checked gives PosType 1.
    for (const auto& [buttons, setting] : groups)
        if (const int index = CheckedIndex(buttons); index >= 0)
            *setting = index;
    clipboard.WithHTML = IsChecked(kWithHtml);
    return true;
}

void CClipboardPPage::StoreOnOk() {
    Apply();
}

plat::BOOL CClipboardPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return OptionsPage::OnCommand(wParam, lParam);
    const int id = CommandId(wParam);
    // Automatic radio buttons clear the page's other groups: each group shows its choice.
    const std::array<RadioGroup, 3> groups = {
        {{kGameTypes, &gameType}, {kPgnTypes, &pgnType}, {kPositionTypes, &positionType}}};
    if (!SelectRadio(groups, id))
        return OptionsPage::OnCommand(wParam, lParam);
    if (id == kGameTypes[0] || id == kGameTypes[1]) {
        EnableApply();
        // Comes after SelectRadio, since it looks at the buttons and not at gameType.
        EnablePgnTypes();
    }
    return 1;
}
