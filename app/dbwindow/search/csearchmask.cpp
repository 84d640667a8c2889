/*
 * Runs a tabbed dialog over a private copy of a search mask and hands the result back only on OK.
 * The pages hold the criteria, while checkValues holds whether a group is on; it is changed by
 * clicks on the boxes and by pages through SetGroupOn. On OK the boxes and controls are read, the
 * working mask is cleared and refilled by the pages, the group flags are set, and the mask is
 * copied to the caller. The end of the code connects this and other dialogs to the questions they
 * answer.
 */
#include "app/dbwindow/search/csearchmask.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/db/manager/copyrangequestion.h"
#include "app/db/manager/copytodiskquestion.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/search/asksearchboosterupdate.h"
#include "app/db/search/searchmaskquestion.h"
#include "app/dbwindow/search/cannomaskdialog.h"
#include "app/dbwindow/search/ccgichoicedia.h"
#include "app/dbwindow/search/cclassifyallkeysdia.h"
#include "app/dbwindow/search/ccopygameoptionsdia.h"
#include "app/dbwindow/search/ccopytoharddiskdia.h"
#include "app/dbwindow/search/cgamedatadialog.h"
#include "app/dbwindow/search/cpositiondialog.h"
#include "app/dbwindow/search/csearchmedalsdialog.h"
#include "app/dbwindow/search/ctimecontroldialog.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "app/dbwindow/search/selectdatabasedialog.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/tabcontrol.h"

#include <algorithm>

namespace {

// The labels whose catalog texts replace the description's.
constexpr std::array<searchpage::Label, 3> kMaskLabels = {{
    {CSearchMask::kCheckGameData, 459, false},
    {CSearchMask::kCheckAnnotations, 222, false},
    {CSearchMask::kResetAll, 915, false},
}};
// The boxes of groups without a page: never shown (the medals box without medals).
constexpr std::array<int, 2> kHiddenChecks = {CSearchMask::kCheckMaterial,
                                              CSearchMask::kCheckManoeuvre};

} // namespace

// The working copy is made before the pages, which receive it in their constructors. A group
// starts checked only if its flag is set and it has criteria: a mask with positionOn set but an
// empty pattern opens with the position box clear.
CSearchMask::CSearchMask(plat::CWnd* parent, GameSearchMask& mask, const SString& title,
                         bool medals)
    : RZTabbedDialog(kTemplate, parent), callerMask(mask), working(mask), title(title),
      medals(medals) {
    gameData = std::make_unique<CGameDataDialog>(*this, working);
    positionPage = std::make_unique<CPositionDialog>(*this, working);
    annotations = std::make_unique<CAnnoMaskDialog>(*this, working, medals);
    if (medals)
        medalsPage = std::make_unique<CSearchMedalsDialog>(*this, working);
    timeControl = std::make_unique<CTimeControlDialog>(*this, working);
    CheckValue(kCheckMedals) = medals && mask.medalsOn && mask.annotations.medals != 0;
    CheckValue(kCheckGameData) = mask.HasHeaderCriteria() && mask.gameDataOn;
    // UpdateActive runs on a copy, so that finding out whether the annotations are active alters
    // neither the caller's mask nor the working one.
    GameSearchMask probe(mask);
    probe.annotations.UpdateActive();
    CheckValue(kCheckAnnotations) = mask.annotationsOn && probe.annotations.IsActive();
    CheckValue(kCheckTimeControl) = mask.timeControlOn && mask.timeControl.IsActive();
    CheckValue(kCheckPosition) = mask.positionOn && mask.position.HasPattern();
}

// The body of a destructor runs before the members are destroyed, so the page objects still exist
// while their windows are closed. Pages without a window, or whose window is already gone, are
// skipped.
CSearchMask::~CSearchMask() {
    for (plat::CDialog* page : Pages())
        if (page->m_hWnd && plat::IsWindow(page->m_hWnd))
            plat::DestroyWindow(page->m_hWnd);
}

// The value shares its index with the id in kChecks; kCheckPosition is the sixth entry and so uses
// index 5. The id must be one of kChecks.
std::uint32_t& CSearchMask::CheckValue(int check) {
    const auto at = std::find(kChecks.begin(), kChecks.end(), check);
    return checkValues[static_cast<std::size_t>(at - kChecks.begin())];
}

bool CSearchMask::IsGroupOn(int check) const {
    // The cast lets the const method share the lookup; the value is only read.
    return const_cast<CSearchMask*>(this)->CheckValue(check) != 0;
}

plat::BOOL CSearchMask::OnInitDialog() {
    RZTabbedDialog::OnInitDialog();
    tabs.SubclassWindow(GetDlgItem(kTabs));
    // The tab control has to be attached before pages are added, and the labels set before their
    // texts are read as tab captions.
    SetTabControl(&tabs);
    // The tabs carry the texts of their groups' check boxes.
    searchpage::SetLabels(*this, kMaskLabels);
    AddPage(CGameDataDialog::kTemplate, gameData.get(), GetDlgItemText(kCheckGameData));
    AddPage(CPositionDialog::kTemplate, positionPage.get(), GetDlgItemText(kCheckPosition));
    AddPage(CAnnoMaskDialog::kTemplate, annotations.get(), GetDlgItemText(kCheckAnnotations));
    if (medalsPage)
        AddPage(CSearchMedalsDialog::kTemplate, medalsPage.get(), GetDlgItemText(kCheckMedals));
    AddPage(CTimeControlDialog::kTemplate, timeControl.get(), GetDlgItemText(kCheckTimeControl));
    CenterPages();
    for (const int check : kHiddenChecks)
        plat::ShowWindow(GetDlgItem(check), plat::SW_HIDE);
    // Without a medals page its box would have nothing to switch, so it is hidden too.
    if (!medalsPage)
        plat::ShowWindow(GetDlgItem(kCheckMedals), plat::SW_HIDE);
    CheckValue(kCheckIncludeLines) = working.includeLines;
    ShowPage(gameData.get());
    plat::SetFocus(gameData->GetDlgItem(CGameDataDialog::kWhiteLast));
    // Without a title the description's caption stays.
    if (title.Len() != 0)
        plat::SetWindowText(m_hWnd, title.GetStr());
    ShowFirstActivePage();
    RefreshChecks();
    // Zero tells Windows that the focus has been set here; a nonzero result would let it move the
    // focus to its default control.
    return 0;
}

// Follows the order of the tabs. With position off and both annotations and time control on, the
// annotations page is shown. Game data needs no call because OnInitDialog has already shown it,
// and it also stays in front when no group is on.
void CSearchMask::ShowFirstActivePage() {
    if (CheckValue(kCheckGameData))
        return;
    if (CheckValue(kCheckPosition))
        ShowPage(positionPage.get());
    else if (CheckValue(kCheckAnnotations))
        ShowPage(annotations.get());
    else if (medalsPage && CheckValue(kCheckMedals))
        ShowPage(medalsPage.get());
    else if (CheckValue(kCheckTimeControl))
        ShowPage(timeControl.get());
}

// The medals page is left out when it does not exist, so callers can use the pointers without a
// null test.
std::vector<plat::CDialog*> CSearchMask::Pages() const {
    if (medalsPage)
        return {gameData.get(), positionPage.get(), annotations.get(), medalsPage.get(),
                timeControl.get()};
    return {gameData.get(), positionPage.get(), annotations.get(), timeControl.get()};
}

// The medals box also gives null when there is no medals page. OnCommand relies on null to pass
// other controls on to the base class.
plat::CDialog* CSearchMask::PageOfCheck(int check) const {
    if (check == kCheckGameData)
        return gameData.get();
    if (check == kCheckAnnotations)
        return annotations.get();
    if (check == kCheckTimeControl)
        return timeControl.get();
    if (check == kCheckMedals)
        return medalsPage.get();
    if (check == kCheckPosition)
        return positionPage.get();
    return nullptr;
}

// Before the window exists the values stay in checkValues, and the last step of OnInitDialog
// brings them to the boxes.
void CSearchMask::RefreshChecks() {
    if (!m_hWnd)
        return;
    for (std::size_t index = 0; index < kChecks.size(); ++index)
        searchpage::SetChecked(*this, kChecks[index], checkValues[index] != 0);
}

void CSearchMask::ReadChecks() {
    for (std::size_t index = 0; index < kChecks.size(); ++index)
        checkValues[index] = searchpage::IsChecked(*this, kChecks[index]) ? 1 : 0;
}

// Called by the pages when their contents change. Unlike a click on the box, it does not bring a
// page to the front.
void CSearchMask::SetGroupOn(int check, bool on) {
    CheckValue(check) = on ? 1 : 0;
    RefreshChecks();
}

// Clears the working mask and the pages but not the caller's mask, so Cancel after a reset still
// keeps the original criteria.
void CSearchMask::ResetAll() {
    working.Reset();
    working.includeLines = 0;
    gameData->Reset();
    positionPage->Reset();
    annotations->Reset();
    if (medalsPage)
        medalsPage->Reset();
    timeControl->Reset();
    // Comes after the pages' resets, since a page may report its group through SetGroupOn while it
    // resets, as the position page does.
    checkValues.fill(0);
    CheckValue(kCheckIncludeLines) = working.includeLines;
    RefreshChecks();
}

plat::BOOL CSearchMask::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code == plat::BN_CLICKED && id == kResetAll) {
        ResetAll();
        return 1;
    }
    if (code == plat::BN_CLICKED) {
        if (plat::CDialog* page = PageOfCheck(id)) {
            // The new state is stored at once. Checking a box opens its page; unchecking it leaves
            // the shown page and its contents alone, so checking it again brings the same criteria
            // back into use.
            CheckValue(id) = searchpage::IsChecked(*this, id) ? 1 : 0;
            if (CheckValue(id))
                ShowPage(page);
            return 1;
        }
    }
    return RZTabbedDialog::OnCommand(wParam, lParam);
}

plat::BOOL CSearchMask::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result) {
    const auto* header = reinterpret_cast<const plat::NMHDR*>(lParam);
    if (header && header->idFrom == kTabs && header->code == plat::TCN_SELCHANGE) {
        ShowSelectedPage();
        *result = 0;
        return 1;
    }
    return RZTabbedDialog::OnNotify(wParam, lParam, result);
}

// The order matters. Controls are read into the pages before the mask is cleared, and the pages
// then write into an empty mask, so no earlier criteria survive beside the new ones.
void CSearchMask::OnOK() {
    ReadChecks();
    gameData->ReadControls();
    positionPage->ReadControls();
    annotations->ReadControls();
    if (medalsPage)
        medalsPage->ReadControls();
    timeControl->ReadControls();
    working.Reset();
    gameData->WriteMask(working);
    positionPage->WriteMask(working);
    annotations->WriteMask(working);
    if (medalsPage)
        medalsPage->WriteMask(working);
    timeControl->WriteMask(working);
    // The flags follow the pages' writes because a page may set its own:
    // CPositionDialog::WriteMask sets positionOn when a pattern is drawn. If the user has cleared
    // the box, the flag ends as 0 although the pattern stays in the mask.
    working.gameDataOn = CheckValue(kCheckGameData) != 0;
    working.medalsOn = CheckValue(kCheckMedals) != 0;
    working.annotationsOn = CheckValue(kCheckAnnotations) != 0;
    working.positionOn = CheckValue(kCheckPosition) != 0;
    working.timeControlOn = CheckValue(kCheckTimeControl) != 0;
    working.includeLines = CheckValue(kCheckIncludeLines) != 0;
    // Runs once criteria and flags are final, and before the copy, so the caller receives the
    // updated state.
    working.UpdateCombined();
    callerMask = working;
    EndDialog(plat::IDOK);
}

// The mask is changed only when this returns true. Without an active frame the dialog gets no
// parent.
bool RunSearchMaskDialog(GameSearchMask& mask, int medals, const SString& title) {
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    CSearchMask dialog(frame.m_hWnd ? &frame : nullptr, mask, title, medals != 0);
    return dialog.DoModal() == plat::IDOK;
}

// Has to run before the questions are asked, as it registers the functions that answer them.
void InstallSearchDialogs() {
    InstallFileSelectionDialogs();
    SearchMaskQuestion::SetAnswerer(&RunSearchMaskDialog);
    SetSearchBoosterAnswerer(&RunSearchBoosterQuestion);
    CopyRangeQuestion::SetAnswerer(&AskCopyGameOptions);
    CopyToDiskQuestion::SetAnswerer(&AskCopyToHardDisk);
    // The 64-bit set carries two 32-bit halves, the low one passed first: 0x0000000500000003
    // becomes 3 and 5. An empty choice returns false, the same as no answer.
    KeyKindChoice::SetAnswerer([](std::uint64_t offered, std::uint64_t& chosen) {
        chosen = AskKeyKindsToClassify(static_cast<std::uint32_t>(offered),
                                       static_cast<std::uint32_t>(offered >> 32));
        return chosen != 0;
    });
}
