/*
 * Runs one game session between the host that sends and receives, the window with its game kernel,
 * and the observer lists. Incoming actions pass from HandleGameMessage to ApplyGameAction and on
 * to the kernel's cursor; the user's own leave through SendKernelAction and then go directly or by
 * way of the delay queue to the host. Both directions record where the cursor ended, so the next
 * incoming change is made at that place. The host and the window link may be missing, and the code
 * tests for them before use. Gaining or losing focus switches display flags and kernel control
 * together.
 */
#include "app/online/models/gamesession.h"

#include "app/chess/gamecursor.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/models/clockstaterecord.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/sessionobserverlistener.h"
#include "app/online/models/sessionpubpointdata.h"
#include "app/online/playerstatusrecord.h"

#include <algorithm>

// A chairman starts with the focus and in the analysis. SetHost makes the delay queue, so it is
// needed even though the host is already known here.
GameSession::GameSession(SessionHost* host, const RZStartGameData* start, bool chairman)
    : id(-1), hasFocus_(chairman), chairman_(chairman), analysisOpen_(chairman) {
    SetStartData(start);
    SetHost(host);
}

// Only the session id of the start record is filled in, yet the record counts as present, so
// MarkFinished works on it.
GameSession::GameSession(std::int32_t id) : id(id), hasStart_(true) {
    start.sessionId = id;
}

GameSession::GameSession(const RZStartGameData& start) : id(start.sessionId), start(start) {
    hasStart_ = true;
}

GameSession::GameSession(const SString& title) : id(0), title_(title) {}

GameSession::~GameSession() {
    // A copy: a list told may leave the session.
    const std::vector<SessionObserverListener*> listeners = observerListeners_;
    for (SessionObserverListener* listener : listeners)
        listener->OnSessionGone();
    winLink_.reset();
    // The queue's entries are dropped unsent.
    delayQueue_.reset();
}

// The same host again changes nothing once there is a queue. For a new host the waiting messages
// are flushed before host_ changes, because the queue sends through SendMessage, which uses host_;
// the other way round they would go to the new host.
void GameSession::SetHost(SessionHost* host) {
    if (host == host_ && delayQueue_)
        return;
    if (delayQueue_)
        delayQueue_->Flush();
    delayQueue_.reset();
    host_ = host;
    MakeDelayQueue();
}

// The queue is built on a reference to the host and a callback holding this session, so it has to
// be remade for each host and must not outlive the session.
void GameSession::MakeDelayQueue() {
    if (!host_)
        return;
    delayQueue_ = std::make_unique<ActionDelayQueue>(
        *host_, [this](SocketsMessage& message) { SendMessage(message); });
}

// The record is copied. Without one it is reset and the id becomes -1.
void GameSession::SetStartData(const RZStartGameData* data) {
    hasStart_ = data != nullptr;
    start = data ? *data : RZStartGameData();
    id = data ? data->sessionId : -1;
}

std::int32_t GameSession::GetOwnId() const {
    return host_ ? host_->GetOwnId() : 0;
}

SString GameSession::GetOwnName() const {
    return host_ ? host_->GetOwnName() : SString();
}

// A title given at construction wins; otherwise it is made of the players' names, as in "Anna -
// Ben".
SString GameSession::GetTitle() const {
    if (title_.Len() > 0)
        return title_;
    return start.firstPlayerName + SString(" - ") + start.secondPlayerName;
}

// ---- window ----

void GameSession::SetWinLink(std::unique_ptr<GameSessionWinLink> link) {
    winLink_ = std::move(link);
}

// Looked up through the window link on each call and not stored, so closing the window cannot
// leave an old pointer in the session.
SessionGameKernel* GameSession::GetKernel() const {
    return winLink_ ? winLink_->GetKernel() : nullptr;
}

int GameSession::GetVariant() const {
    SessionGameKernel* kernel = GetKernel();
    return kernel ? kernel->GetVariant() : 0;
}

void GameSession::ShowText(const SString& text) {
    if (winLink_)
        winLink_->ShowText(text);
}

void GameSession::CloseWindow() {
    if (winLink_)
        winLink_->CloseFrame(GetId());
}

// ---- the session's operations ----

void GameSession::Close() {
    // The delayed actions go out ahead of the leave request; behind it they would concern a
    // session already left.
    if (delayQueue_)
        delayQueue_->Flush();
    SendLeave();
    // Comes last because the host may let go of the session in this call; no member is touched
    // afterwards.
    if (host_)
        host_->RemoveSession(*this);
}

// Only ends the wait that RequestGame began; the game itself is not used here.
bool GameSession::LoadGame(const GameRecord& game) {
    (void)game;
    gameRequested_ = false;
    return true;
}

// The result tells whether the record was meant for this session, not whether it was applied: it
// is true even without a kernel or after a refused action.
bool GameSession::HandleGameMessage(const SessionGameActionData& record) {
    if (record.sessionId != GetId())
        return false;
    if (GetKernel())
        ApplyGameAction(record);
    return true;
}

bool GameSession::HandleSessionRequest(const SocketsMessage& request) {
    (void)request;
    return false;
}

// MayTalkToPlayers reads this flag, so finishing the game is what opens the talk to everyone.
void GameSession::MarkFinished() {
    if (hasStart_)
        start.flags |= kFinishedFlag;
}

void GameSession::OnSent(int error) {
    // A socket that would block counts as sent. With any other error sentOk_ stays false, as
    // SendMessage left it, and the user is asked about reconnecting.
    if (error == 0 || error == kWouldBlock) {
        sentOk_ = true;
        return;
    }
    AskReconnect();
}

void GameSession::AskReconnect() {
    if (host_ && host_->AskYesNo(GetMessageText(kMsgReconnect)))
        host_->Reconnect();
}

void GameSession::PostInfo(const SString& text) {
    if (host_)
        host_->PostInfo(text);
}

// Any one of three grounds is enough: being sysop, a finished game, or the bit in the user's own
// status. The second holds even without a host.
bool GameSession::MayTalkToPlayers() const {
    if (host_ && host_->IsSysop())
        return true;
    if (hasStart_ && (start.flags & kFinishedFlag) != 0)
        return true;
    return host_ && (host_->GetOwnStatus() & kTalkToPlayersStatus) != 0;
}

// Following is required of the chairman too, so TakeControl takes either kind of user out of the
// analysis until ResumeFollowing.
bool GameSession::IsInAnalysis() const {
    return (analysisOpen_ || chairman_) && following_;
}

// Leaves hasFocus_ alone; that one changes in GainFocus and LoseFocus.
void GameSession::SetExclusiveFocus(bool on, bool extra) {
    (void)extra;
    chairman_ = on;
    if (SessionGameKernel* kernel = GetKernel())
        kernel->SetSessionControl(on);
    if (winLink_)
        winLink_->SetDisplayFlags(on ? kFocusFlags : kWatchFlags);
}

// False means nothing was applied, for whatever reason. failedCount_ grows only when the cursor
// refused the action, not when the session was not following or had nothing to do.
bool GameSession::ApplyGameAction(const SessionGameActionData& record) {
    SessionGameKernel* kernel = GetKernel();
    if (!following_ || !kernel || !record.action)
        return false;
    const GameAction& action = *record.action;
    BeforeGameAction(action);
    GameCursor& cursor = kernel->GetCursor();
    // The user may have browsed elsewhere since the last action. If that action ended at index 12
    // and the cursor now stands at 5, it returns to 12 before the change is made; otherwise a move
    // would be added in the wrong place.
    if (action.ChangesGame()) {
        // The tree index is a walk from the start: it is asked only when the cursor left the
        // place the last action left it at.
        if (!IsAtLastPlace(cursor) && cursor.GetTreeIndex() != treeIndex_)
            cursor.GotoTreeIndex(treeIndex_, true);
    } else if (action.GetKind() == GameAction::kGotoIndex &&
               cursor.GetTreeIndex() == action.GetValue()) {
        // The cursor already stands where the action leads, so this is no failure and the kernel
        // is not told a second time.
        return false;
    }
    // The kernel must not report the incoming action back to the session.
    const bool control = kernel->HasSessionControl();
    kernel->SetSessionControl(false);
    const bool applied = action.ApplyChecked(cursor, Move(record.referenceMove));
    // Restored before the result is tested, so a refused action does not cost the user the
    // control.
    kernel->SetSessionControl(control);
    if (!applied) {
        ++failedCount_;
        return false;
    }
    // Index and place are stored together and only after success; after a refusal the next change
    // still starts from the last good place.
    treeIndex_ = cursor.GetTreeIndex();
    RememberPlace(cursor);
    kernel->OnSessionAction(action);
    return true;
}

GameSession::CursorPlace GameSession::PlaceOf(GameCursor& cursor) {
    // At ply 0 there is no move to ask for, and an empty one stands in.
    const Move last = cursor.GetPly() > 0 ? Move(cursor.GetMove(cursor.GetPly())) : Move();
    return {cursor.GetPly(), cursor.GetDepth(), cursor.GetLineLength(), last.from, last.to};
}

void GameSession::RememberPlace(GameCursor& cursor) {
    lastPlace_ = PlaceOf(cursor);
    hasLastPlace_ = true;
}

bool GameSession::IsAtLastPlace(GameCursor& cursor) const {
    // Before the first remembered place the answer is false, which sends ApplyGameAction to the
    // slower comparison of tree indexes.
    if (!hasLastPlace_)
        return false;
    const CursorPlace now = PlaceOf(cursor);
    return now.ply == lastPlace_.ply && now.depth == lastPlace_.depth &&
           now.lineLength == lastPlace_.lineLength && now.from == lastPlace_.from &&
           now.to == lastPlace_.to;
}

void GameSession::BeforeGameAction(const GameAction& action) {
    if (SessionGameKernel* kernel = GetKernel())
        kernel->BeforeSessionAction(action);
}

// ---- sending ----

int GameSession::SendMessage(SocketsMessage& message) {
    // Each message is stamped here with the user and the session, also those coming out of the
    // delay queue. The header value is left as the caller set it.
    message.userId = GetOwnId();
    message.aux2 = GetId();
    lastSent_ = message;
    // Cleared before the send, so that a report arriving through OnSent during it is not
    // overwritten.
    sentOk_ = false;
    return host_ ? host_->Send(message, GetId()) : 0;
}

// Flushes first, so a message sent at once cannot overtake actions still waiting. The queue
// empties itself through SendMessage and not through this method, which keeps the two from calling
// each other.
int GameSession::SendMessageWithValue(SocketsMessage& message, std::int32_t value) {
    if (delayQueue_)
        delayQueue_->Flush();
    message.value = value;
    return SendMessage(message);
}

// Sending and recording are independent: an action kept back by the flag, or by a variant the host
// does not allow, is still recorded in the kernel.
void GameSession::SendGameAction(const SessionGameActionData& record, std::int32_t value,
                                 bool send) {
    if (send && host_ && host_->IsVariantAllowed(GetVariant()))
        SendActionRecord(record, value);
    if (SessionGameKernel* kernel = GetKernel(); kernel && record.action)
        kernel->RecordGameAction(*record.action);
}

void GameSession::SendActionRecord(const SessionGameActionData& record, std::int32_t value) {
    // The number of entries here is the index of the next record, so the first one sent has index
    // 0.
    sentActions_.push_back(record);
    UserDataMessage message(GetActionSubType());
    record.Write(message.GetStream());
    message.aux2 = record.sessionId;
    // With no queue, or a delay below 1, the message goes out directly.
    if (!delayQueue_ || delayQueue_->GetDelay() < 1) {
        SendMessageWithValue(message, value);
        return;
    }
    // Has to be set before queueing, since the queue's callback passes no value on.
    message.value = value;
    message.userId = GetOwnId();
    delayQueue_->Enqueue(message);
}

void GameSession::SendKernelAction(const GameAction& action, const Move& referenceMove, bool send) {
    SessionGameActionData record;
    record.index = static_cast<std::int32_t>(sentActions_.size());
    record.sessionId = GetId();
    record.referenceMove = CompactMove(referenceMove.from, referenceMove.to, referenceMove.special,
                                       referenceMove.promotion);
    // The record owns a copy, because it is kept in sentActions_ beyond the life of the caller's
    // action.
    record.action = std::make_unique<GameAction>(action);
    SendGameAction(record, GetActionValue(), send);
    // The user's own action moved the cursor as well. Without this step the next incoming change
    // would first jump back to the place of the previous one. It happens even when nothing was
    // sent.
    if (SessionGameKernel* kernel = GetKernel()) {
        treeIndex_ = kernel->GetCursor().GetTreeIndex();
        RememberPlace(kernel->GetCursor());
    }
}

// Setting 0 sends what is waiting before the delay is switched off; any other number leaves the
// waiting entries in the queue.
void GameSession::SetSendDelay(std::int32_t seconds) {
    if (!delayQueue_)
        return;
    if (seconds != 0) {
        delayQueue_->SetDelay(seconds);
        return;
    }
    delayQueue_->Flush();
    delayQueue_->SetDelay(0);
}

namespace {

// These requests are handed to the host directly and not through SendMessage, so they carry their
// own user id, do not flush the queue and leave lastSent_ and sentOk_ untouched.
SocketsMessage MakeSessionRequest(std::int32_t code, std::int32_t sessionId, std::int32_t ownId) {
    SocketsMessage message = SessionRequest(code, sessionId, ownId).ToMessage();
    message.userId = ownId;
    message.value = 1;
    return message;
}

} // namespace

void GameSession::SendLeave() {
    if (host_)
        host_->Send(MakeSessionRequest(kLeaveRequest, GetId(), GetOwnId()), 0);
}

void GameSession::RequestObservers() {
    if (host_)
        host_->Send(MakeSessionRequest(kObserversRequest, GetId(), GetOwnId()), 0);
}

void GameSession::RequestGame() {
    // Stays set until LoadGame clears it, and is set even when there is no host to ask.
    gameRequested_ = true;
    if (host_)
        host_->Send(MakeSessionRequest(kGameRequest, GetId(), GetOwnId()), 0);
}

void GameSession::SendClockState(std::int32_t white, std::int32_t black, bool side) {
    ClockStateRecord record;
    record.whiteTime = white;
    record.blackTime = black;
    record.flags = side ? ClockStateRecord::kSideFlag : 0;
    UserDataMessage message(ClockStateRecord::kSubType);
    record.Write(message.GetStream());
    SendMessageWithValue(message, 1);
}

void GameSession::ApplyClockState(const ClockStateRecord& record) {
    if (SessionGameKernel* kernel = GetKernel())
        kernel->SetClockTimes(record.whiteTime, record.blackTime);
}

void GameSession::ApplyClockCorrection(const ClockCorrectionRecord& record) {
    SessionGameKernel* kernel = GetKernel();
    if (!kernel)
        return;
    // Corrections of other kinds are ignored. The two numbers are added to the running clocks,
    // whereas ApplyClockState replaces the times.
    if (record.kind == ClockCorrectionRecord::kAddTimes)
        kernel->AddTimeToSides(record.first, record.second);
}

// ---- focus ----

SessionAction GameSession::MakeAction(SessionActionType type, std::int32_t target) const {
    // value1 names the sender, which is where HandleSessionAction takes the name to show from;
    // value3 names the user the action is aimed at.
    SessionAction action;
    action.actionType = type;
    action.value1 = GetOwnId();
    action.value3 = target;
    return action;
}

void GameSession::SendAction(const SessionAction& action, std::int32_t value) {
    SocketsMessage message;
    action.ToMessage(message);
    SendMessageWithValue(message, value);
}

void GameSession::ClaimFocus() {
    SendAction(MakeAction(SessionActionType::kClaimFocus, 0), 1);
    CloseFocusDialog();
}

void GameSession::RequestFocus() {
    // Forgets the holder shown so far; the flag is set again when a message names the current one.
    focusHolderShown_ = false;
    SessionAction action;
    action.actionType = SessionActionType::kRequestFocus;
    SendAction(action, 1);
}

// The focus is given up locally right after the message, without waiting for an answer.
void GameSession::ReleaseFocus() {
    SessionAction action;
    action.actionType = SessionActionType::kReleaseFocus;
    SendAction(action, 1);
    LoseFocus();
}

void GameSession::OfferFocus(std::int32_t userId) {
    SessionAction action = MakeAction(SessionActionType::kFocusOffer, userId);
    // Bit 0 tells the other side whether this window is in watch mode; AnswerFocusOffer reads it
    // from there.
    action.value5 = winLink_ && winLink_->IsWatchMode() ? 1 : 0;
    SendAction(action, 1);
}

// Each user gets a message of their own. An empty list still opens the dialog.
void GameSession::InviteObservers(const std::vector<std::int32_t>& ids) {
    OpenFocusDialog();
    for (const std::int32_t userId : ids)
        SendAction(MakeAction(SessionActionType::kInvite, userId), 1);
}

void GameSession::DismissObservers(const std::vector<std::int32_t>& ids) {
    for (const std::int32_t userId : ids)
        SendAction(MakeAction(SessionActionType::kDismiss, userId), 1);
}

void GameSession::KickObservers(const std::vector<std::int32_t>& ids) {
    for (const std::int32_t userId : ids)
        SendAction(MakeAction(SessionActionType::kKick, userId), 1);
}

void GameSession::OpenFocusDialog() {
    // The window link offers only a toggle, so the state is tested first; a second call would
    // otherwise close the dialog again. CloseFocusDialog mirrors this.
    if (winLink_ && !winLink_->IsFocusDialogOpen())
        winLink_->ToggleFocusDialog();
}

void GameSession::CloseFocusDialog() {
    if (winLink_ && winLink_->IsFocusDialogOpen())
        winLink_->ToggleFocusDialog();
}

void GameSession::GainFocus() {
    SessionGameKernel* kernel = GetKernel();
    if (winLink_) {
        winLink_->OnFocusGranted();
        // Saved before the focus flags replace them, since LoseFocus rebuilds the display from
        // this value.
        savedDisplayFlags_ = winLink_->GetDisplayFlags();
        winLink_->SetDisplayFlags(kFocusFlags);
    }
    if (kernel)
        kernel->SetSessionControl(true);
    hasFocus_ = true;
    // Reported last, when the kernel has control and the session counts as having the focus.
    if (kernel)
        kernel->ReportPosition();
}

void GameSession::LoseFocus() {
    if (winLink_) {
        // Returns to the flags from before the focus, with the focus bits removed and the watch
        // bits added, even if the saved value had them otherwise.
        winLink_->SetDisplayFlags((savedDisplayFlags_ & ~kFocusFlags) | kWatchFlags);
        winLink_->OnFocusLost();
    }
    focusHolderShown_ = false;
    if (SessionGameKernel* kernel = GetKernel())
        kernel->SetSessionControl(false);
    hasFocus_ = false;
}

// A chairman does not lose the focus by closing the dialog but claims it again; anyone else
// releases it.
void GameSession::OnFocusDialogClosed() {
    if (chairman_) {
        if (host_)
            host_->ShowInfo("Chairman has exclusive focus");
        ClaimFocus();
        return;
    }
    ReleaseFocus();
}

// From here on ApplyGameAction drops incoming actions, so the user can move freely on the board.
void GameSession::TakeControl() {
    if (winLink_)
        winLink_->SetDisplayFlags(kFocusFlags);
    following_ = false;
}

void GameSession::ResumeFollowing() {
    following_ = true;
    // Actions that arrived in the meantime were dropped, so the whole game is asked for instead of
    // carrying on from a gap.
    RequestGame();
}

void GameSession::AnswerFocusOffer(const SessionAction& offer) {
    // Without a host nobody can be asked, which counts as declining.
    const bool yes = host_ && host_->AskYesNo(GetMessageText(kMsgFocusOffered));
    if (yes)
        SetExclusiveFocus(true, (offer.value5 & 1) != 0);
    SessionAction answer = MakeAction(
        yes ? SessionActionType::kOfferAccepted : SessionActionType::kOfferDeclined, offer.value3);
    SendAction(answer, offer.value3);
}

void GameSession::HandleSessionAction(SocketsMessage& message) {
    SessionAction action;
    if (!action.Read(message))
        return;
    const SString name = host_ ? host_->GetUserName(action.value1) : SString();
    switch (action.actionType) {
    case SessionActionType::kInvite:
        // A chairman's place in the analysis does not depend on others, so invitations and
        // dismissals have no effect on one.
        if (chairman_)
            return;
        // In the analysis first: the focus window opens only for a session in it.
        analysisOpen_ = true;
        OpenFocusDialog();
        break;
    case SessionActionType::kDismiss:
        if (chairman_)
            return;
        CloseFocusDialog();
        analysisOpen_ = false;
        break;
    case SessionActionType::kFocusHolder:
        focusHolderShown_ = true;
        if (winLink_)
            winLink_->ShowFocusHolder(name);
        break;
    case SessionActionType::kFocusGranted:
        GainFocus();
        break;
    case SessionActionType::kFocusNotice:
        if (winLink_)
            winLink_->ShowFocusNotice(action.value1 != 0 ? name
                                                         : GetMessageText(kMsgFocusNoticeNobody));
        // Asks again only when the focus is free, the notice does not carry the user's own id in
        // value2, and the dialog is still open.
        if (reRequestFocus && action.value1 == 0 && action.value2 != GetOwnId() && winLink_ &&
            winLink_->IsFocusDialogOpen())
            RequestFocus();
        break;
    case SessionActionType::kFocusOffer:
        AnswerFocusOffer(action);
        break;
    case SessionActionType::kOfferDeclined:
        if (host_)
            host_->ShowInfo(name + " " + GetMessageText(kMsgFocusDeclined) + ".");
        break;
    case SessionActionType::kOfferAccepted:
        if (host_)
            host_->ShowInfo(name + " " + GetMessageText(kMsgFocusAccepted) + ".");
        // Must come before the dialog closes: OnFocusDialogClosed claims the focus back for as
        // long as chairman_ is set, which would undo the handover.
        SetExclusiveFocus(false, false);
        ReleaseFocus();
        CloseFocusDialog();
        if (SessionGameKernel* kernel = GetKernel())
            kernel->Refresh(false, true);
        break;
    default:
        break;
    }
}

// ---- observers ----

void GameSession::AddObserverListener(SessionObserverListener& listener) {
    // Each listener is kept once, so it hears of an event once. The pointers are not owned, and a
    // listener has to be removed before it is destroyed.
    if (std::find(observerListeners_.begin(), observerListeners_.end(), &listener) ==
        observerListeners_.end())
        observerListeners_.push_back(&listener);
}

void GameSession::RemoveObserverListener(SessionObserverListener& listener) {
    std::erase(observerListeners_, &listener);
}

// The old entries are gone before the new list is requested, so the answer fills an empty one.
void GameSession::ClearObservers() {
    observers_.Reset();
    // A copy: a list told may leave the session.
    const std::vector<SessionObserverListener*> listeners = observerListeners_;
    for (SessionObserverListener* listener : listeners)
        listener->OnObserversCleared();
    RequestObservers();
}

void GameSession::AddObserver(std::int32_t userId) {
    PurgeLeftObservers();
    const PlayerItem* player = host_ ? host_->FindPlayer(userId) : nullptr;
    // A user the host does not know is passed over without a word to the listeners.
    if (!player)
        return;
    // Someone who comes back replaces the old entry, so an id appears once and with fresh data.
    observers_.RemoveById(userId);
    observers_.Append(std::make_unique<PlayerItem>(*player));
    TellObserverAdded(*observers_.FindById(userId));
}

// Only passes the player on to the listeners; the session's own observer list is not changed.
void GameSession::TakeListedPlayer(const PlayerItem& player) {
    TellObserverAdded(player);
}

void GameSession::TellObserverAdded(const PlayerItem& player) {
    const std::vector<SessionObserverListener*> listeners = observerListeners_;
    for (SessionObserverListener* listener : listeners)
        listener->OnObserverAdded(player);
}

void GameSession::TellObserverLeft(const PlayerItem& player) {
    const std::vector<SessionObserverListener*> listeners = observerListeners_;
    for (SessionObserverListener* listener : listeners)
        listener->OnObserverLeft(player);
}

void GameSession::PurgeLeftObservers() {
    // Runs from the last row down, because a removal moves the rows behind it: after removing row
    // 3, rows 2 to 0 are still where they were.
    for (std::int32_t row = observers_.GetCount() - 1; row >= 0; --row) {
        const PlayerItem* observer = observers_.GetItem(row);
        if (observer && (observer->state & PlayerItem::kLeft) != 0)
            observers_.RemoveById(observer->userId);
    }
}

// The caller's list is emptied and filled with copies, so it stays valid when the session's own
// entries change.
void GameSession::FillObserverList(PlayerItemList& list) {
    PurgeLeftObservers();
    list.Reset();
    for (std::int32_t row = 0; row < observers_.GetCount(); ++row)
        if (const PlayerItem* observer = observers_.GetItem(row))
            list.Append(std::make_unique<PlayerItem>(*observer));
}

bool GameSession::MarkObserverLeft(std::int32_t userId) {
    PlayerItem* observer = observers_.FindById(userId);
    if (!observer)
        return false;
    // The entry is only marked, so listeners can still be given its data. It disappears with the
    // next purge, in AddObserver or FillObserverList.
    observer->state |= PlayerItem::kLeft;
    TellObserverLeft(*observer);
    return true;
}

// Changes the entry without telling the listeners; false means the user is not among the
// observers.
bool GameSession::UpdateObserverStatus(std::int32_t userId, std::uint32_t status) {
    PlayerItem* observer = observers_.FindById(userId);
    if (!observer)
        return false;
    observer->ApplyStatusRecord(PlayerStatusRecord(status));
    return true;
}

// ---- streaming ----

void GameSession::OpenStream(const SessionPubPointData& point) {
    if (!winLink_)
        return;
    // The pane is made visible before the stream is opened in it.
    if (!winLink_->IsStreamingPaneVisible())
        winLink_->ShowStreamingPane();
    winLink_->OpenStream(point);
}

void GameSession::SetStreamFollow(bool on) {
    if (winLink_)
        winLink_->SetStreamFollow(on);
}

void GameSession::StopStream() {
    if (winLink_)
        winLink_->StopStream();
}

std::int32_t GameSession::GetStreamPosition(std::int32_t seconds) const {
    return winLink_ ? winLink_->GetStreamPosition(seconds) : 0;
}

bool GameSession::PlayStream() {
    return winLink_ && winLink_->PlayStream();
}

SString GameSession::GetStreamText() const {
    return winLink_ ? winLink_->GetStreamText() : SString();
}

bool GameSession::IsStreamPlaying() const {
    return winLink_ && winLink_->IsStreamPlaying();
}

// ---- the lobby's calls ----

void GameSession::OnGameStatus(const RZGameStatusChange& change) {
    // This and the other lobby calls below mostly leave a note; what a kind of session does beyond
    // that is up to its own class.
    Note("OnGameStatus " + std::to_string(change.code));
}

void GameSession::Refresh() {
    Note("Refresh");
}

// Closes the window only: unlike Close it sends no leave request and does not take the session
// from the host.
void GameSession::OnGameGone() {
    Note("OnGameGone");
    CloseWindow();
}

void GameSession::BringForward() {
    Note("BringForward");
    if (winLink_)
        winLink_->BringToTop();
}

void GameSession::PlayMedia(const std::vector<std::uint8_t>& media) {
    Note("PlayMedia " + std::to_string(media.size()));
}

void GameSession::TakeGame(const GameRecord& game) {
    // Only two of the record's numbers are noted; the game is neither read nor kept.
    Note("TakeGame " + std::to_string(game.value1) + " " + std::to_string(game.value3));
}
