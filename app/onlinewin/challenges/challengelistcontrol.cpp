/*
 * Carries out the commands of the challenge pane's list and supplies its row menu and tool tips. A
 * command enters through OnCommand, which records it and hands it to RunCommand; numbers unknown
 * there go on to ItemListControl. The static tests CanAccept, CanCounter and IsOwn decide both
 * which menu entries appear and whether an action reaches the lobby manager. Photo tips take two
 * steps: GetCellToolTip shows a waiting picture and requests the photo, and UpdatePhotoTooltip
 * later puts the result into the tip. The two halves share photoArrived_ and photoUserId_.
 */
#include "app/onlinewin/challenges/challengelistcontrol.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/photoiconmanager.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/challenges/challengelistitems.h"
#include "app/onlinewin/challenges/directchallengeswin.h"
#include "app/toolkit/widgets/closemenu.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/bitmap.h"
#include "framework/window/rzlistctrl.h"
#include "framework/window/tooltip.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/sound.h"

#include <vector>

namespace {

// These hooks are shared by all controls of the program. An empty recorder is skipped, because
// calling an empty std::function would throw.
ChallengeListControl::ActionRecorder actionRecorder;
ChallengeListControl::SettingTest settingTest = nullptr;
ChallengeListControl::Beeper beeper;

// Menu texts of the row menu's commands.
constexpr std::int32_t kMsgAccept = 1152;
constexpr std::int32_t kMsgDecline = 1153;
constexpr std::int32_t kMsgWithdraw = 1154;
constexpr std::int32_t kMsgCounter = 1155;
constexpr std::int32_t kMsgPlayer = 502;
constexpr std::int32_t kMsgRatings = 1947;
constexpr std::int32_t kMsgDescribe = 1158;
// The placeholder of the photo tip: five lines the tip draws its picture over.
constexpr const char* kPhotoBlock = "@..............\r\n...............\r\n...............\r\n"
                                    "...............\r\n...............\r\n";

bool IsSettingOn(const char* name) {
    // Until a test is installed, or after a null one is set, a setting counts as on.
    return !settingTest || settingTest(name);
}

// States in which a challenge can be countered and described.
bool IsOpenState(std::int16_t state) {
    return state == 0 || state == ChallengeItem::kReplyState || state == 6;
}

void Beep() {
    if (beeper)
        beeper();
    else
        plat::MessageBeep(plat::MB_ICONWARNING);
}

// An entry that is not enabled still appears, but grayed, so the menu shows that the command
// exists.
void AppendEntry(RZPopupMenu& menu, unsigned long command, std::int32_t text, bool enabled) {
    menu.AppendMenu(enabled ? 0 : plat::MF_GRAYED, static_cast<plat::UINT>(command),
                    GetUiMessageText(text, true).GetStr());
}

} // namespace

// The control keeps references to both, so the window and the items must outlive it; the pane's
// destructor deletes the control before the items.
ChallengeListControl::ChallengeListControl(DirectChallengesWin& window, ChallengeListItems& items)
    : ItemListControl(&window, items), window_(window), items_(items) {}

ChallengeListControl::~ChallengeListControl() = default;

void ChallengeListControl::SetActionRecorder(ActionRecorder recorder) {
    actionRecorder = std::move(recorder);
}

void ChallengeListControl::SetSettingTest(SettingTest test) {
    settingTest = test;
}

// Setting an empty beeper brings back the system's warning sound.
void ChallengeListControl::SetBeeper(Beeper newBeeper) {
    beeper = std::move(newBeeper);
}

bool ChallengeListControl::CanAccept(const ChallengeItem* challenge, std::int32_t ownId) {
    // With own id 7, a challenge from 9 to 7 passes, and so does an open seek of 9; the user's own
    // open seek fails the second test. A null challenge gives false, so callers need no check of
    // their own.
    return challenge && (challenge->targetId == ownId ||
                         (challenge->IsOpenSeek() && challenge->challengerId != ownId));
}

bool ChallengeListControl::CanCounter(const ChallengeItem* challenge, std::int32_t ownId) {
    // Stricter than CanAccept: another player's open seek can be accepted, but countered only if
    // its target is the user.
    return challenge && challenge->targetId == ownId && IsOpenState(challenge->GetState());
}

bool ChallengeListControl::IsOwn(const ChallengeItem* challenge, std::int32_t ownId) {
    return challenge && challenge->challengerId == ownId;
}

LobbyManager* ChallengeListControl::GetLobbyManager() const {
    return window_.GetLobbyManager();
}

std::int32_t ChallengeListControl::GetOwnId() const {
    const LobbyManager* manager = GetLobbyManager();
    // Without a lobby manager the id is 0.
    return manager ? manager->GetOwnId() : 0;
}

ChallengeItem* ChallengeListControl::GetSelectedChallenge() {
    const std::vector<std::int32_t>& selected = GetSelection();
    // Only the first selected row counts. The pointer leads into the pane's list, so it must not
    // be kept across a refill.
    return selected.empty() ? nullptr : items_.GetChallenge(selected.front());
}

ChallengeItem* ChallengeListControl::GetChosenChallenge() {
    if (ChallengeItem* selected = GetSelectedChallenge())
        return selected;
    // One row and no selection gives that row; two rows and no selection give null, since the
    // choice would be ambiguous.
    return items_.GetItemCount() == 1 ? items_.GetChallenge(0) : nullptr;
}

bool ChallengeListControl::KeyInput(const KeyEvent& event) {
    // While the feedback manager is not ready, keys are reported as handled and so do nothing.
    if (FeedBackManager* feedback = GetFeedBackManager(); feedback && !feedback->IsReady())
        return true;
    // The base class is named explicitly: the pane's own KeyInput forwards to this control, and a
    // plain virtual call would recurse without end.
    return ItemListControl::KeyInput(event) || window_.ListParentInGridWin::KeyInput(event);
}

bool ChallengeListControl::OnCommand(unsigned long command) {
    // Recorded before it runs, so a command that is refused or unknown leaves its trace too;
    // Accept gives "Challenges_1012".
    if (actionRecorder)
        actionRecorder(SString("Challenges_") + SString(static_cast<long>(command)));
    return RunCommand(command) || ItemListControl::ProcessMenuCommand(command);
}

// True means that the number is known here, even if the command did nothing, and keeps it from
// ItemListControl.
bool ChallengeListControl::RunCommand(unsigned long command) {
    LobbyManager* manager = GetLobbyManager();
    ChallengeItem* selected = GetSelectedChallenge();
    switch (command) {
    case kCmdClose:
        window_.Close();
        return true;
    case kCmdNothing:
        return true;
    case kCmdAccept:
        Accept();
        return true;
    case kCmdDecline:
        Decline();
        return true;
    case kCmdWithdraw:
        // IsOwn is false for null, so the selection is dereferenced only when there is one. The
        // manager gets a copy, independent of the list that a change of the challenges refills.
        if (manager && IsOwn(selected, GetOwnId()))
            manager->WithdrawChallenge(ChallengeItem(*selected));
        return true;
    case kCmdCounter:
        Counter();
        return true;
    case kCmdSeek:
        if (manager)
            manager->CreateSeek();
        return true;
    case kCmdFormula:
        if (manager)
            manager->EditChallengeFilter();
        return true;
    case kCmdRatings:
        if (manager && selected && IsOpenState(selected->GetState())) {
            // The player of interest is the other side: in the reply state that is the target,
            // otherwise the challenger. For a challenge from 7 to 9, states 0 and 6 give 7 and the
            // reply state gives 9.
            const std::int32_t id = selected->GetState() == ChallengeItem::kReplyState
                                        ? selected->targetId
                                        : selected->challengerId;
            manager->ShowPlayerRatings(id, manager->GetUserName(id));
        }
        return true;
    case kCmdDescribe:
        if (selected)
            window_.DescribeChallenge(*selected);
        return true;
    case kCmdPlayer:
        if (manager && selected) {
            const std::int16_t state = selected->GetState();
            // Same choice of player as for the ratings; in other states nothing is queried.
            if (state == 0 || state == 6)
                manager->QueryPlayerById(selected->challengerId);
            else if (state == ChallengeItem::kReplyState)
                manager->QueryPlayerById(selected->targetId);
        }
        return true;
    default:
        return false;
    }
}

void ChallengeListControl::Accept() {
    ChallengeItem* chosen = GetChosenChallenge();
    if (!chosen)
        return;
    // The only challenge, unselected, counts only while it waits for an answer.
    const bool unselectedOnly = GetSelectedChallenge() == nullptr;
    LobbyManager* manager = GetLobbyManager();
    if (manager && CanAccept(chosen, GetOwnId()) && (!unselectedOnly || chosen->GetState() == 0))
        manager->AcceptChallenge(ChallengeItem(*chosen));
    else
        Beep();
}

// One command serves both directions: a challenge the user could accept is declined, his own is
// withdrawn, and another gives the beep. Unlike Accept, it takes the only unselected row in
// whatever state it is.
void ChallengeListControl::Decline() {
    ChallengeItem* chosen = GetChosenChallenge();
    LobbyManager* manager = GetLobbyManager();
    if (!chosen || !manager)
        return;
    const ChallengeItem copy = *chosen;
    if (CanAccept(&copy, GetOwnId()))
        manager->DeclineChallenge(copy);
    else if (IsOwn(&copy, GetOwnId()))
        manager->WithdrawChallenge(copy);
    else
        Beep();
}

void ChallengeListControl::Counter() {
    // Needs a real selection; the only row of the list is not taken in its place.
    ChallengeItem* selected = GetSelectedChallenge();
    LobbyManager* manager = GetLobbyManager();
    if (!selected || !manager)
        return;
    if (!CanCounter(selected, GetOwnId())) {
        Beep();
        return;
    }
    const ChallengeItem original = *selected;
    // The dialog edits this second copy, because the manager needs the untouched original beside
    // the counter offer.
    ChallengeItem counter = original;
    const auto& dialog = LobbyDialogs::Get().challenge;
    const std::int16_t rank =
        manager->GetLocalPlayer() ? manager->GetLocalPlayer()->GetMemberRank() : 0;
    // Without an installed dialog, or when it returns false, nothing is sent.
    if (dialog && dialog(counter, rank))
        manager->CounterChallenge(original, counter);
}

SString ChallengeListControl::GetToolTipText(int row) {
    // The row and column come from the tip's last hit point, not from the parameter. The hit
    // column counts visible columns only, so it is translated to the model column before use.
    const plat::POINT& last = GetPCListCtrl()->GetLastToolHit();
    const int shown = GetColumnOfXPos(row, last.x);
    const int shownRow = GetRowOfYPos(last.y);
    if (shown < 0 || shownRow < 0)
        return SString();
    return GetCellToolTip(shownRow, GetColumnStates().ColumnOfVisible(shown));
}

SString ChallengeListControl::GetCellToolTip(int row, int column) {
    try {
        const ChallengeItem* challenge = items_.GetChallenge(row);
        LobbyManager* manager = GetLobbyManager();
        if (challenge && column == 0 && IsSettingOn("V_PHOTOICONS") && manager &&
            !manager->IsGuest()) {
            // The flag lets one query pass without touching the picture, so the photo that
            // UpdatePhotoTooltip just set stays in the tip.
            if (photoArrived_) {
                photoArrived_ = false;
            } else {
                ShowTipPicture(kPhotoPendingPicture);
                if (challenge->challengerId != photoUserId_) {
                    // The id is remembered so that repeated queries for the same challenger send
                    // no further request. Both fields are set before the call, so an answer
                    // arriving during it would not be overwritten.
                    photoUserId_ = challenge->challengerId;
                    photoArrived_ = false;
                    manager->RequestPhoto(photoUserId_);
                }
            }
            tipUserId_ = challenge->challengerId;
            return SString(kPhotoBlock);
        }
        // Turns the picture off, as a photo shown earlier would otherwise cover the lag text.
        if (ToolTip* tip = GetPToolTip())
            tip->EnableDrawBitmap(false);
        return challenge ? window_.GetShortText(*challenge) : SString();
    } catch (...) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("Exception in DirectChallengesWin::GetToolTipText"));
        return SString("?");
    }
}

void ChallengeListControl::ShowTipPicture(unsigned picture) {
    if (ToolTip* tip = GetPToolTip()) {
        tip->SetBitmap(Bitmap(picture), false);
        tip->EnableDrawBitmap(true);
    }
}

void ChallengeListControl::OnPopToolTip() {
    ItemListControl::OnPopToolTip();
    // Puts the waiting picture back, so the next tip does not begin with the photo of an earlier
    // challenger.
    ShowTipPicture(kPhotoPendingPicture);
}

void ChallengeListControl::UpdatePhotoTooltip() {
    try {
        // Set before ForceUpdate: if the update queries the text again, GetCellToolTip must find
        // the flag or it would bring back the waiting picture.
        photoArrived_ = true;
        LobbyManager* manager = GetLobbyManager();
        PhotoIconManager* photos = manager ? manager->GetPhotoIcons() : nullptr;
        ToolTip* tip = GetPToolTip();
        if (!photos || !tip)
            return;
        Bitmap photo;
        const std::vector<std::uint8_t> bytes =
            photos->HasPhoto() ? photos->LoadPhoto() : std::vector<std::uint8_t>();
        if (!bytes.empty())
            photo.ConstructFromJPEGData(bytes.data(), static_cast<int>(bytes.size()));
        // The bitmap stays empty when there is no photo or its data cannot be decoded; a width of
        // 0 therefore selects the picture for no photo.
        if (photo.GetSize().Width() > 0)
            tip->SetBitmap(photo, false);
        else
            tip->SetBitmap(Bitmap(kNoPhotoPicture), false);
        tip->EnableDrawBitmap(true);
        tip->ForceUpdate();
    } catch (...) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("Exception in ChallengeListControl::UpdatePhotoTooltip"));
    }
}

void ChallengeListControl::CreateImages() {
    CreateImageLists();
    for (const unsigned picture : kPictures)
        AddMaskedBitmap(Bitmap(picture));
}

// Built from the selection, not from the column; without a selection the menu stays empty.
std::unique_ptr<RZPopupMenu> ChallengeListControl::CreateRowMenu(int) {
    auto menu = std::make_unique<RZPopupMenu>();
    const ChallengeItem* selected = GetSelectedChallenge();
    const std::int32_t own = GetOwnId();
    const bool accept = CanAccept(selected, own);
    const bool isOwn = IsOwn(selected, own);
    if (accept) {
        AppendEntry(*menu, kCmdAccept, kMsgAccept, true);
        AppendEntry(*menu, kCmdDecline, kMsgDecline, true);
        // Grayed for an open seek of another player, which passes CanAccept but is not addressed
        // to the user.
        AppendEntry(*menu, kCmdCounter, kMsgCounter, CanCounter(selected, own));
    }
    if (isOwn)
        AppendEntry(*menu, kCmdWithdraw, kMsgWithdraw, true);
    if (selected && IsOpenState(selected->GetState())) {
        menu->AddSeparator();
        AppendEntry(*menu, kCmdPlayer, kMsgPlayer, true);
        AppendEntry(*menu, kCmdRatings, kMsgRatings, true);
        AppendEntry(*menu, kCmdDescribe, kMsgDescribe, true);
    }
    return menu;
}

std::unique_ptr<RZPopupMenu> ChallengeListControl::CreateBackgroundMenu(int) {
    return std::make_unique<CloseMenu>();
}
