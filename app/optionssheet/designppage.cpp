/*
 * Lets the user choose backgrounds, toolbar size, pane titles, gradients, text quality and
 * splitter width, and tells the program what changed. Controls are filled from the layout and
 * board settings when the page opens; each change by the user collects a bit. Apply stores the
 * control values, then sends the collected bits as one design event and clears them. The pickers
 * for an own colour or picture run as soon as their list entry is chosen, before Apply. List
 * positions and stored background codes differ, and CodeAt and PositionOf translate between them.
 */
#include "app/optionssheet/designppage.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/layoutparams.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// Catalog texts.
constexpr std::int32_t kBackgroundsText = 619;
constexpr std::int32_t kOwnColoursText = 745;
constexpr std::int32_t kDesignText = 987;
constexpr std::int32_t kPictureFilesText = 2045;

// The list positions after the library's backgrounds: a colour, then a picture.
constexpr int kOwnColourCode = 100;
// One above the colour code, because FillList adds the picture entry right after the colour entry;
// the two orders must stay the same.
constexpr int kOwnPictureCode = 101;

constexpr std::array<OptionsPage::Caption, 5> kDesignCaptions = {
    {{CDesignPPage::kSystemColours, 552},
     {1640, 732},
     {1672, 733},
     {CDesignPPage::kBoardColours, 693},
     {CDesignPPage::kBoard3DOptions, 2461}}};
constexpr std::array<OptionsPage::Caption, 5> kDesignUiCaptions = {{
    {1641, 6},
    {CDesignPPage::kLargeToolBar, 763},
    {CDesignPPage::kPaneTitles, 2206},
    {CDesignPPage::kGradients, 2965},
    {CDesignPPage::kHighQualityText, 3436},
}};

// The check boxes and what each changes.
constexpr std::array<std::pair<int, std::uint32_t>, 5> kDesignChecks = {{
    {CDesignPPage::kSystemColours, CDesignPPage::kSystemColoursBit},
    {CDesignPPage::kLargeToolBar, CDesignPPage::kLargeToolBarBit},
    {CDesignPPage::kPaneTitles, CDesignPPage::kPaneTitlesBit},
    {CDesignPPage::kGradients, CDesignPPage::kGradientsBits},
    {CDesignPPage::kHighQualityText, CDesignPPage::kHighQualityTextBit},
}};

} // namespace

// The callbacks in backgrounds may be empty; each is tested before it is called.
CDesignPPage::CDesignPPage(LayoutParams& layout, BoardParams& board, Backgrounds backgrounds)
    : OptionsPage(kTemplate), layout(layout), board(board), backgrounds(std::move(backgrounds)) {
    SetHelpContext(kHelpContext);
    SetTitle(GetPlainMessageText(kDesignText));
}

// With two library backgrounds, positions 0 and 1 are their own codes, position 2 gives 100 (own
// colour) and 3 gives 101 (own picture). The fixed codes keep their meaning when the library
// grows.
int CDesignPPage::CodeAt(int position, int libraryCount) {
    return position < libraryCount ? position : kOwnColourCode + position - libraryCount;
}

// The reverse of CodeAt: with two library backgrounds code 101 gives position 3. A library code
// beyond the list comes back unchanged, so FillList has to limit it.
int CDesignPPage::PositionOf(int code, int libraryCount) {
    return code >= kOwnColourCode ? libraryCount + code - kOwnColourCode : code;
}

// Text without a leading number reads as 0 and ends up at the minimum. The limits are applied to
// the long value, before it is narrowed to int.
int CDesignPPage::SplitterWidth(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(
        std::clamp<long>(value, LayoutParams::kMinSplitter, LayoutParams::kMaxSplitter));
}

void CDesignPPage::FillList(int list, const std::vector<SString>& names, int code) {
    const plat::HWND box = GetDlgItem(list);
    std::vector<SString> entries = names;
    entries.push_back(GetMessageText(kOwnColoursText));
    entries.push_back(GetMessageText(kPictureFilesText) + "...");
    for (const SString& entry : entries)
        plat::SendMessage(box, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(entry.GetStr()));
    const int count = static_cast<int>(names.size());
    // A damaged settings file may hold any code: the list shows one of its entries.
    const int position =
        std::clamp(PositionOf(code, count), 0, static_cast<int>(entries.size()) - 1);
    plat::SendMessage(box, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(position), 0);
}

plat::BOOL CDesignPPage::OnInitDialog() {
    OptionsPage::OnInitDialog();
    // Setting the splitter text below raises the same change notice as typing does. The flag keeps
    // it from being marked as a change by the user.
    filling = true;
    FillList(kWindowBackgrounds, backgrounds.windows, layout.backgroundType);
    FillList(kBoardBackgrounds, backgrounds.boards, board.backgroundKind);
    SetCaptions(kDesignCaptions);
    SetUiCaptions(kDesignUiCaptions);
    SetDlgItemText(1639, GetPlainMessageText(kBackgroundsText).GetStr());
    plat::SendMessage(GetDlgItem(kSplitterSpin), plat::UDM_SETRANGE32, 3, 14);
    SetChecked(kSystemColours, layout.windowColors);
    SetChecked(kLargeToolBar, layout.largeToolBar);
    SetChecked(kPaneTitles, layout.paneTitles);
    SetChecked(kGradients, layout.gradients);
    SetChecked(kHighQualityText, layout.highQualityText);
    // The saved width takes the same path as typed text, so a value out of range is shown already
    // limited.
    SetDlgItemText(kSplitter, std::to_string(SplitterWidth(std::to_string(layout.splitter))));
    filling = false;
    return 1;
}

int CDesignPPage::Selection(int list) const {
    return static_cast<int>(plat::SendMessage(GetDlgItem(list), plat::CB_GETCURSEL, 0, 0));
}

void CDesignPPage::ChooseWindowBackground() {
    const int code =
        CodeAt(Selection(kWindowBackgrounds), static_cast<int>(backgrounds.windows.size()));
    if (code == kOwnColourCode && backgrounds.pickColour)
        backgrounds.pickColour(layout.backgroundColor);
    // The picker works on a copy, and the setting takes the new path only when the picker returns
    // true.
    DirEntry picture(layout.userBitmap);
    if (code == kOwnPictureCode && backgrounds.pickPicture && backgrounds.pickPicture(picture))
        layout.userBitmap = picture.GetFull();
    // Marked even when a picker was cancelled, since the list selection has changed. The code
    // itself is written later, by Store.
    MarkChanged(kWindowBackgroundBit);
}

void CDesignPPage::ChooseBoardBackground() {
    const int code =
        CodeAt(Selection(kBoardBackgrounds), static_cast<int>(backgrounds.boards.size()));
    if (code == kOwnColourCode && backgrounds.pickColour)
        backgrounds.pickColour(board.backgroundColor);
    if (code == kOwnPictureCode && backgrounds.pickPicture)
        backgrounds.pickPicture(board.userBackground);
    MarkChanged(kBoardBackgroundBit);
}

void CDesignPPage::RunBoard3DOptions() {
    if (backgrounds.board3DOptions)
        backgrounds.board3DOptions(board);
}

void CDesignPPage::RunBoardColours() {
    if (backgrounds.boardColours)
        backgrounds.boardColours(board);
    // Brings the page and then its sheet back to the front after the colour dialog has run.
    plat::BringWindowToTop(m_hWnd);
    if (const plat::HWND sheet = plat::GetParent(m_hWnd))
        plat::BringWindowToTop(sheet);
}

void CDesignPPage::Store() {
    // A page whose window was never made has nothing of the user's to store.
    if (!m_hWnd)
        return;
    layout.windowColors = IsChecked(kSystemColours);
    // The codes follow the lists as they were filled, so that a list left alone stores the
    // code it showed.
    layout.backgroundType =
        CodeAt(Selection(kWindowBackgrounds), static_cast<int>(backgrounds.windows.size()));
    // Needs the new backgroundType, so it must follow that assignment; UpdateBackground below
    // depends on backgroundKind in the same way.
    layout.UpdateBackgroundTexture();
    board.backgroundKind =
        CodeAt(Selection(kBoardBackgrounds), static_cast<int>(backgrounds.boards.size()));
    layout.splitter = SplitterWidth(GetDlgItemText(kSplitter));
    layout.largeToolBar = IsChecked(kLargeToolBar);
    // Uses windowColors as stored above: the system's window text colour when it is set, else the
    // user's own text colour.
    layout.textColor =
        layout.windowColors ? Color(ColorName(kWindowTextColour)) : layout.userTextColor;
    layout.paneTitles = IsChecked(kPaneTitles);
    layout.gradients = IsChecked(kGradients);
    layout.highQualityText = IsChecked(kHighQualityText);
    board.UpdateBackground();
}

bool CDesignPPage::Apply() {
    // Comes before the event so that receivers read the new settings. It runs even when no bit is
    // set.
    Store();
    if (const std::uint32_t bits = GetChangeBits(); bits != 0) {
        DesignChangeEvent design(static_cast<std::int32_t>(bits));
        // Without an event bus the settings are still stored and the bits still cleared; only the
        // notice is left out.
        if (GetAppEventBus())
            BroadcastAppEvent(design);
        if ((bits & kWindowBackgroundBit) != 0 && backgrounds.drawControlsOwn)
            backgrounds.drawControlsOwn();
        // A second Apply without new changes sends nothing, which also holds for OK pressed after
        // Apply.
        ClearChangeBits();
    }
    return true;
}

void CDesignPPage::StoreOnOk() {
    Apply();
}

plat::BOOL CDesignPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (code == plat::CBN_SELCHANGE && id == kWindowBackgrounds) {
        ChooseWindowBackground();
        return 1;
    }
    if (code == plat::CBN_SELCHANGE && id == kBoardBackgrounds) {
        ChooseBoardBackground();
        return 1;
    }
    if (code == plat::EN_CHANGE && id == kSplitter) {
        // The notice is used up either way, but only an edit made after the page was filled counts
        // as a change.
        if (!filling)
            MarkChanged(kSplitterBit);
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kBoardColours) {
        RunBoardColours();
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kBoard3DOptions) {
        RunBoard3DOptions();
        return 1;
    }
    // A check box click only collects its bits; Store reads the box itself later. Clicks on other
    // buttons fall through to the base page.
    if (code == plat::BN_CLICKED)
        for (const auto& [box, bits] : kDesignChecks)
            if (box == id) {
                MarkChanged(bits);
                return 1;
            }
    return OptionsPage::OnCommand(wParam, lParam);
}
