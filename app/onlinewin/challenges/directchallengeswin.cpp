/*
 * Builds the challenge pane from a list, a tool bar and a check box, and keeps it in step with the
 * lobby. Lobby events arrive in OnAppEvent, which refills the list, swaps the formula button's
 * picture or sets the check box. Keys, menu commands and double clicks go to the list control,
 * which uses the pane in turn to reach the lobby manager and the descriptions. The manager comes
 * from the enclosing lobby window and may be null, so the methods test for it.
 */
#include "app/onlinewin/challenges/directchallengeswin.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connectionquality.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/ratings/ratingcategory.h"
#include "app/onlinewin/challenges/challengelistcontrol.h"
#include "app/onlinewin/challenges/challengelistitems.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"
#include "framework/window/button.h"
#include "framework/window/commandids.h"
#include "framework/window/toolbar.h"

#include <algorithm>
#include <optional>

namespace {

// The lobby window the pane stands in, also inside a tab pane; null outside a lobby.
LobbyWin* FindLobbyWindow(Window* window) {
    // Climbs the parents until one is a lobby window; if none is, the loop ends with null and the
    // cast below returns null too.
    while (window && !dynamic_cast<LobbyWin*>(window))
        window = window->GetParent();
    return dynamic_cast<LobbyWin*>(window);
}

// A button's command, the message number of its text, its bitmap number and the message number of
// its tip.
struct ToolButton {
    unsigned long command;
    std::int32_t text;
    unsigned picture;
    std::int32_t tip;
};

// The order is the order of the ids in the bar, and kFormulaButton is an index into it, so it must
// follow when an entry is moved or put before the formula.
constexpr ToolButton kButtons[] = {
    {ChallengeListControl::kCmdAccept, 1152, 5017, 2641},
    {ChallengeListControl::kCmdDecline, 53, 5018, 2642},
    {ChallengeListControl::kCmdCounter, 1155, 5019, 2643},
    {ChallengeListControl::kCmdSeek, 2073, 5133, 2644},
    {ChallengeListControl::kCmdFormula, 2074, 5131, 2645},
};

// The formula button's place in kButtons.
constexpr int kFormulaButton = 4;

// The largest width, in pixels; ArrangeClient narrows the box in a smaller pane.
constexpr int kCheckBoxWidth = 120;

// A challenge's key across refills: its two ids.
std::int64_t KeyOf(const ChallengeItem& challenge) {
    return (static_cast<std::int64_t>(challenge.challengerId) << 16) |
           static_cast<std::uint32_t>(challenge.targetId);
}

// A signed change in brackets: 8 gives " (+8)", -8 gives " (-8)" and 0 gives " (0)". Only the plus
// must be added, as the number brings its own minus.
SString Difference(std::int32_t difference) {
    SString text(" (");
    if (difference > 0)
        text += "+";
    text += SString(static_cast<int>(difference));
    text += ")";
    return text;
}

} // namespace

DirectChallengesWin::DirectChallengesWin(Window* parent, int)
    : ListParentInGridWin(parent, GetPlainMessageText(kMsgTitle)),
      lobbyWindow_(FindLobbyWindow(parent)) {
    // The items come first because the control keeps a reference to them, and both go into the
    // base class's slots before the first refill.
    items_ = std::make_unique<ChallengeListItems>();
    items_->onActivate = [this](int) { ActivateChallenge(); };
    // The row is looked up again at the click, since the list may have been refilled since the
    // callback was set.
    items_->onDescribe = [this](int row) {
        if (const ChallengeItem* challenge = items_->GetChallenge(row))
            DescribeChallenge(*challenge);
    };
    listControl_ = std::make_unique<ChallengeListControl>(*this, *items_);
    GetListSlot() = listControl_.get();
    GetItemsSlot() = items_.get();
    auto* bar = new ToolBar(this, 0);
    CommandIds ids;
    for (const ToolButton& button : kButtons)
        ids.Add(static_cast<unsigned>(button.command), GetPlainMessageText(button.text),
                Bitmap(button.picture), GetMessageText(button.tip));
    bar->AddCommandIds(ids);
    // Without its pictures the button keeps none: a picture number the bar does not hold
    // would widen the button by an empty picture's room.
    formulaPlainImage_ = ids.GetBitmapId(kFormulaButton);
    formulaImage_ = formulaPlainImage_;
    // If either picture is lacking, the reserve index equals the plain one, so UpdateFormulaButton
    // can swap the two without a special case.
    const Bitmap reserve(kFormulaReservePicture);
    formulaReserveImage_ = formulaPlainImage_ >= 0 && reserve.GetSize().Width() > 0
                               ? bar->AddReserveBitmap(reserve) - 1
                               : formulaPlainImage_;
    // In a pane too narrow for the buttons those that do not fit go behind a chevron.
    bar->EnableChevron();
    SetToolBar(bar);
    checkBox_ = std::make_unique<CheckBox>(this, 0);
    checkBox_->SetText(GetPlainMessageText(kMsgCheckBox));
    checkBox_->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&DirectChallengesWin::OnCheckBoxClicked)));
    checkBox_->Show();
    listControl_->Fill();
    listControl_->EnableToolTips(ChallengeListControl::kToolTipDelay);
    listControl_->ViewReport();
    listControl_->SetShowSelAlways(true);
    Refill();
    // The manager is remembered so that the destructor unregisters from the same one, whatever the
    // lobby window returns by then.
    listenedManager_ = GetLobbyManager();
    if (listenedManager_)
        listenedManager_->GetMediaHandler().AddPhotoListener(*this);
}

// The order matters: first the photo listener and the click handler are cut off, so no call
// reaches a half-destroyed pane. Then the base class's slots are cleared, so they do not point to
// deleted objects, and the control goes before the items it refers to.
DirectChallengesWin::~DirectChallengesWin() {
    if (listenedManager_)
        listenedManager_->GetMediaHandler().RemovePhotoListener(*this);
    checkBox_->ChangeClickHdl(Link());
    checkBox_.reset();
    GetListSlot() = nullptr;
    GetItemsSlot() = nullptr;
    listControl_.reset();
    items_.reset();
}

void DirectChallengesWin::OnPhotoSettled() {
    // Also right when no photo was found: UpdatePhotoTooltip then picks the picture for that case.
    listControl_->UpdatePhotoTooltip();
}

LobbyManager* DirectChallengesWin::GetLobbyManager() const {
    return lobbyWindow_ ? lobbyWindow_->GetLobbyManager() : nullptr;
}

// Without a manager the list is emptied. The rows are rebuilt in both cases, because they point to
// the challenges just replaced.
void DirectChallengesWin::FillItems() {
    ChallengeItemList& challenges = items_->GetChallenges();
    if (LobbyManager* manager = GetLobbyManager())
        manager->CopyChallengeList(challenges);
    else
        challenges.Clear();
    items_->RebuildRows();
}

// The selection is carried over by key, since neither row numbers nor pointers hold across the
// update. If the challenge has gone, nothing is selected again.
void DirectChallengesWin::Refill() {
    std::optional<std::int64_t> key;
    if (const ChallengeItem* selected = listControl_->GetSelectedChallenge())
        key = KeyOf(*selected);
    UpdateList();
    listControl_->Invalidate();
    if (!key)
        return;
    for (int row = 0; row < items_->GetItemCount(); ++row)
        if (KeyOf(*items_->GetChallenge(row)) == *key) {
            listControl_->Select(row, true);
            break;
        }
}

// Accepts what the user may accept and sends the rest through the counter command, so it is
// recorded. Since a challenge that cannot be accepted cannot be countered either, that ends in the
// beep: with own id 7, a double click on his challenge to 9 only warns. Without a selection or a
// manager, Counter returns silently.
void DirectChallengesWin::ActivateChallenge() {
    LobbyManager* manager = GetLobbyManager();
    const ChallengeItem* selected = listControl_->GetSelectedChallenge();
    if (manager && ChallengeListControl::CanAccept(selected, manager->GetOwnId()))
        manager->AcceptChallenge(ChallengeItem(*selected));
    else
        listControl_->OnCommand(ChallengeListControl::kCmdCounter);
}

void DirectChallengesWin::DescribeChallenge(const ChallengeItem& challenge) {
    // Tells the other windows which user to show; the sender marks the event as this pane's.
    LobbyEvent shown(kShowUser, nullptr, challenge.challengerId);
    shown.sender = this;
    BroadcastAppEvent(shown);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(GetLongDescription(challenge));
}

SString DirectChallengesWin::GetShortText(const ChallengeItem& challenge) const {
    LobbyManager* manager = GetLobbyManager();
    const PlayerItem* challenger =
        manager ? manager->GetPlayerList()->FindById(challenge.challengerId) : nullptr;
    // A challenger missing from the player list has no known connection, so the text is empty.
    if (!challenger)
        return SString();
    return SString("[Lag ") + ConnectionQuality(challenger->connection).GetLagText() + SString("]");
}

SString DirectChallengesWin::GetLongDescription(const ChallengeItem& challenge) const {
    // An unrated challenge has no rating change to forecast, so the lag text is all there is.
    if (!challenge.IsRated())
        return GetShortText(challenge);
    LobbyManager* manager = GetLobbyManager();
    if (!manager || !manager->GetLocalPlayer())
        return SString();
    // The challenge's flags choose the rating category, and both players' ratings are read from
    // that same one.
    const auto category = static_cast<std::uint32_t>(challenge.ratingFlags);
    const std::int32_t own = manager->GetLocalPlayer()->data.ratings.Get(category);
    // An own rating of 0 gives no forecast.
    if (own == 0)
        return SString();
    const std::int32_t opponent = challenge.ratings.Get(category);
    // The three results differ only in the score passed: 1.0, 0.5 and 0.0. With an own rating of
    // 1500 and a computed win of 1508, the text shows 1508 (+8).
    const std::int32_t win = RoundRating(NewRating(own, kRatedGames, opponent, 1.0, category));
    const std::int32_t draw = RoundRating(NewRating(own, kRatedGames, opponent, 0.5, category));
    const std::int32_t loss = RoundRating(NewRating(own, kRatedGames, opponent, 0.0, category));
    SString text = manager->GetUserName(challenge.challengerId);
    text += SString(" => ") + GetMessageText(kMsgRatingWord) + SString(": ");
    text += GetMessageText(kMsgWinWord) + SString(" = ") + SString(static_cast<int>(win)) +
            Difference(win - own) + SString(", ");
    text += GetMessageText(kMsgDrawWord) + SString(" = ") + SString(static_cast<int>(draw)) +
            Difference(draw - own) + SString(", ");
    text += GetMessageText(kMsgLossWord) + SString(" = ") + SString(static_cast<int>(loss)) +
            Difference(loss - own) + SString("   ");
    text += GetShortText(challenge);
    // The stakes are added only when the challenge carries them, after the lag text.
    if (challenge.challengeFlags & ChallengeItem::kStakes) {
        SString winStake;
        SString drawStake;
        SString lossStake;
        challenge.GetRatingStakes().GetOutcomeTexts(winStake, drawStake, lossStake, true);
        text += SString(",  ") + GetMessageText(kMsgStakesWord) + SString(": ");
        text += GetMessageText(kMsgWinWord) + SString(": ") + winStake + SString(", ");
        text += GetMessageText(kMsgDrawWord) + SString(": ") + drawStake + SString(", ");
        text += GetMessageText(kMsgLossWord) + SString(": ") + lossStake + SString(".");
    }
    return text;
}

long DirectChallengesWin::OnCheckBoxClicked(void*) {
    LobbyManager* manager = GetLobbyManager();
    const std::int32_t own = manager ? manager->GetOwnId() : 0;
    // The state travels in the event's data pointer itself, as 0 or 1; it is not an address and
    // must not be dereferenced.
    const std::uintptr_t state = checkBox_ && checkBox_->GetCheck() ? 1 : 0;
    LobbyEvent event(kCheckState, reinterpret_cast<void*>(state), own);
    event.sender = this;
    BroadcastAppEvent(event);
    return 0;
}

void DirectChallengesWin::UpdateFormulaButton() {
    LobbyManager* manager = GetLobbyManager();
    // The active picture needs a local player who is not a guest and whose formula is active;
    // otherwise the plain one returns.
    const bool active = manager && manager->GetLocalPlayer() && !manager->IsGuest() &&
                        manager->GetLocalPlayer()->modeSettings.formula.IsActive();
    formulaImage_ = active ? formulaReserveImage_ : formulaPlainImage_;
    if (ToolBar* bar = GetToolBar()) {
        bar->ChangeImageIndex(static_cast<unsigned>(ChallengeListControl::kCmdFormula),
                              formulaImage_);
        // The button's width may change with its picture: the tool row follows.
        Resize();
    }
}

bool DirectChallengesWin::KeyInput(const KeyEvent& event) {
    // The control passes keys it does not use to this pane's base class, so the base is not called
    // here.
    return listControl_->KeyInput(event);
}

bool DirectChallengesWin::ProcessMenuCommand(unsigned long command) {
    return listControl_->OnCommand(command);
}

void DirectChallengesWin::OnAppEvent(AppEvent& appEvent) {
    try {
        const LobbyEvent* event = AsLobbyEvent(appEvent);
        LobbyManager* manager = GetLobbyManager();
        const std::int32_t own = manager ? manager->GetOwnId() : 0;
        // Events from outside the lobby concern only the base class.
        if (!event) {
            ListParentInGridWin::OnAppEvent(appEvent);
            return;
        }
        if (event->lobbyKind == kChallengesChanged) {
            Refill();
            return;
        }
        // Another user's formula does not affect this button, so the own id is compared; the base
        // class still gets the event.
        if (event->lobbyKind == kFormulaChanged && event->secondValue == own) {
            UpdateFormulaButton();
            ListParentInGridWin::OnAppEvent(appEvent);
            return;
        }
        // The pane's own broadcast comes back here too and is left out by its sender. Another
        // pane's event for the same user sets the box, so the boxes stay equal.
        if (event->lobbyKind == kCheckState && event->secondValue == own && event->sender != this) {
            const bool checked = reinterpret_cast<std::uintptr_t>(event->data) != 0;
            if (checkBox_ && checkBox_->GetCheck() != checked)
                checkBox_->SetCheck(checked);
            return;
        }
        ListParentInGridWin::OnAppEvent(appEvent);
    } catch (...) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("Exception in DirectChallengesWin::AppEventProc"));
    }
}

void DirectChallengesWin::ArrangeClient() {
    // The base class goes first, because the box takes its height and top from the bar's final
    // place.
    ListParentInGridWin::ArrangeClient();
    // At the top of the tool bar's row, its right edge at the pane's width.
    if (ToolBar* bar = GetToolBar(); bar && checkBox_) {
        const Size barSize = bar->GetOutputSizePixel();
        const int paneWidth = GetOutputSizePixel().Width();
        // A pane 300 wide puts the box at x 180 with width 120; a pane 80 wide puts it at x 0 with
        // width 80. The minimum keeps x from going negative.
        const int width = std::min(kCheckBoxWidth, paneWidth);
        checkBox_->SetPosSizePixel(Point(paneWidth - width, bar->GetPosPixel().Y()),
                                   Size(width, std::max(barSize.Height(), 1)));
    }
}
