/*
 * Keeps a spectator's board, or a chairman's transmitting board, in step with a game on the
 * server. A full game record goes through TakeGame and LoadGame into the kernel, and single
 * actions go through ApplyGameAction, which either queues them until that record is loaded or
 * applies them at once. The shared state is serverTreeIndex_, the place in the game tree where the
 * server stands; the local cursor may be elsewhere, so it is put back there before an action
 * changes the game. Failures counted in failed_ lead to a new request for the whole game. Dialogs,
 * live control and transmissions come from one process-wide set of optional callbacks.
 */
#include "app/online/models/watchsession.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"
#include "app/play/gameclocktimes.h"
#include "app/textexport/gamestarthtml.h"
#include "app/textexport/htmlpage.h"

#include <filesystem>

#include <cctype>
#include <utility>

namespace {

// One set serves all sessions and is built on first use. Its callbacks are empty until SetServices
// fills them, so callers test a callback before using it; calling an empty std::function would
// throw.
WatchSessionServices& Services() {
    static WatchSessionServices services;
    return services;
}

// The prefixes are written in lower case, so folding only the address makes the match independent
// of case.
bool IsHttpOrFtp(const std::string& address) {
    const auto starts = [&](const char* scheme) {
        const std::string prefix(scheme);
        // Without this length test the loop would read past the end of a short address.
        if (address.size() < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i])
                return false;
        return true;
    };
    return starts("http://") || starts("https://") || starts("ftp://") || starts("ftps://");
}

// Only the last four characters count: a name ending in ".PGN" passes, while an address that goes
// on after ".pgn", for instance with a query, does not.
bool HasPgnExtension(const std::string& address) {
    // With fewer than four characters the unsigned subtraction below would wrap round and substr
    // would throw.
    if (address.size() < 4)
        return false;
    std::string tail = address.substr(address.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".pgn";
}

} // namespace

// This is the one constructor that sets joined_, which makes Open skip the join request and
// ApplyGameAction apply actions without queueing them.
WatchSession::WatchSession(std::int32_t id) : GameSession(id), joined_(true) {}

WatchSession::WatchSession(const RZStartGameData& start, bool multiBoard)
    : GameSession(start), multiBoard(multiBoard) {}

WatchSession::WatchSession(SessionHost* host, const RZStartGameData& start, bool chairman)
    : GameSession(host, &start, chairman) {}

std::unique_ptr<WatchSession> WatchSession::CreateOwnBroadcast(SessionHost* host) {
    auto session = std::make_unique<WatchSession>(host, RZStartGameData(), true);
    session->multiBoard = true;
    return session;
}

// The board choice is stored before the opener runs, so the opener sees it on the session too. An
// empty opener counts as success and the session comes back without a frame.
std::unique_ptr<WatchSession> WatchSession::CreateForGame(SessionHost* host,
                                                          const RZStartGameData& start,
                                                          bool multiBoard,
                                                          const FrameOpener& open) {
    auto session = std::make_unique<WatchSession>(host, start, false);
    session->multiBoard = multiBoard;
    if (open && !open(*session, multiBoard))
        return nullptr;
    return session;
}

// The session is built as chairman from the four values that the broadcast and start records
// share. The names follow through TakeBroadcastRecord before the frame opens, so the opener
// already finds them. If the opener fails, the session is dropped and its destructor sends nothing
// to the server.
std::unique_ptr<WatchSession> WatchSession::CreateForBroadcast(SessionHost* host,
                                                               const RZStartBroadcastData& record,
                                                               const FrameOpener& open) {
    RZStartGameData start;
    start.sessionId = record.sessionId;
    start.roomId = record.roomId;
    start.flags = record.flags;
    start.clock = record.clock;
    auto session = std::make_unique<WatchSession>(host, start, true);
    session->TakeBroadcastRecord(record);
    if (open && !open(*session, false))
        return nullptr;
    if (host && host->WantsElectronicBoard() && Services().openElectronicBoard)
        Services().openElectronicBoard(*session);
    // A record that asks for the whole game: the game the server holds comes first.
    if (record.broadcastKind != 0) {
        session->RequestGame();
        // Open reads this flag and then does not send the local board with RefreshBroadcast, since
        // the server's game is on its way. LoadGame reads it to resume a file transmission.
        session->announcedBroadcast_ = true;
    }
    return session;
}

// The old transmission stops in either case. A new one starts only if the broadcast list names a
// file that exists, yet the result is true once the record has been taken.
bool WatchSession::UpdateBroadcastData(const RZStartBroadcastData& record) {
    if (!isBroadcast_)
        return false;
    TakeBroadcastRecord(record);
    transmission_.reset();
    const SString target =
        Services().broadcastTarget ? Services().broadcastTarget(GetId()) : SString();
    if (target.Len() > 0 && std::filesystem::exists(target.GetStr()))
        StartPgnTransmission(target, SString(), SString());
    return true;
}

// Only the two names pass into the start data. Id, room, flags and clock are copied by
// CreateForBroadcast alone, so a later update leaves them as they were.
void WatchSession::TakeBroadcastRecord(const RZStartBroadcastData& record) {
    broadcast_ = record;
    isBroadcast_ = true;
    start.firstPlayerName = record.firstPlayerName;
    start.secondPlayerName = record.secondPlayerName;
}

WatchSession::~WatchSession() {
    // The end of watching went with Close: a session deleted with the lobby sends nothing.
    transmission_.reset();
    // Both helpers were made with a reference to this session, so they are released here while its
    // members still exist.
    liveControl_.reset();
    // The kernel may outlive the session, and clearing its pointer keeps it from calling a deleted
    // object.
    if (watchSessionKernel_)
        watchSessionKernel_->SetSession(nullptr);
}

// The whole set is replaced, so a callback left out of the new set is empty afterwards. Existing
// sessions see the change at their next lookup.
void WatchSession::SetServices(WatchSessionServices services) {
    Services() = std::move(services);
}

bool WatchSession::HasPlayer(std::int32_t userId) const {
    // The zero test matters because a relayed game has 0 as its second player, which would
    // otherwise match user id 0.
    return userId != 0 && gonePlayers.count(userId) == 0 &&
           (userId == start.firstPlayerId || userId == start.secondPlayerId);
}

void WatchSession::MarkPlayerGone(std::int32_t userId) {
    gonePlayers.insert(userId);
    Note("MarkPlayerGone " + std::to_string(userId));
    if (const PlayerItem* player = GetHost() ? GetHost()->FindPlayer(userId) : nullptr)
        TellObserverLeft(*player);
}

void WatchSession::OnGameGone() {
    finished = true;
    GameSession::OnGameGone();
}

// Made on first need. Without a factory, or when the factory returns none, the result is null and
// the next call tries again, so callers must test it.
WatchLiveControlLink* WatchSession::GetLiveControl() {
    if (!liveControl_ && Services().makeLiveControl)
        liveControl_ = Services().makeLiveControl(*this);
    return liveControl_.get();
}

// ---- requests ----

void WatchSession::SendRequest(std::int32_t code, std::int32_t extra) {
    if (!GetHost())
        return;
    SessionRequest request(code, GetId(), GetOwnId());
    request.extra = extra;
    SocketsMessage message = request.ToMessage();
    message.userId = GetOwnId();
    message.value = 1;
    GetHost()->Send(message, 0);
}

void WatchSession::SendJoin() {
    SendRequest(kJoinRequest, 0);
}

void WatchSession::SendResult(int result) {
    constexpr int kWhiteWon = 2;
    // Only 0, 1 and 2 go out. HandleStatusRequest accepts a wider range of result codes when
    // receiving.
    if (IsChairman() && result >= 0 && result <= kWhiteWon)
        SendRequest(result, 0);
}

void WatchSession::LeaveWatching() {
    // Without a host the sent mark stays unset, so a later call can still send the message.
    if (leaveSent_ || !GetHost())
        return;
    leaveSent_ = true;
    if (IsChairman()) {
        UserDataMessage stop(kStopBroadcastSubType);
        stop.userId = GetOwnId();
        stop.value = 1;
        stop.aux2 = GetId();
        GetHost()->SendAndPump(stop);
        return;
    }
    // The session is going away: the request is written at once.
    SessionRequest request(kStopRequest, GetId(), GetOwnId());
    SocketsMessage message = request.ToMessage();
    message.userId = GetOwnId();
    message.value = 1;
    GetHost()->SendAndPump(message);
}

// The end of watching has to go out before the base closes the session.
void WatchSession::Close() {
    LeaveWatching();
    GameSession::Close();
}

void WatchSession::Open() {
    if (joined_) {
        // A shared session joined by invitation: its moves follow at once.
        RequestObservers();
        // ApplyGameAction does not queue for a joined session, so actions arriving before this
        // record are applied to the board as it stands.
        RequestGame();
        return;
    }
    if (!IsChairman()) {
        // The game is asked for before joining, so that actions which follow the join and arrive
        // ahead of the record are queued instead of being applied to an incomplete game.
        RequestGame();
        if (GameSessionWinLink* link = GetWinLink()) {
            if (IsClocked())
                link->ShowClockPane();
            else
                link->HideClockPane();
        }
        SendJoin();
    } else if (!announcedBroadcast_) {
        RefreshBroadcast();
    }
    RequestObservers();
}

// ---- the whole game and the actions ----

void WatchSession::TakeGame(const GameRecord& game) {
    GameSession::TakeGame(game);
    // The base sees every record, but only one with this session's id and a game in it is loaded.
    if (game.value1 == GetId() && game.game)
        LoadGame(game);
}

bool WatchSession::LoadGame(const GameRecord& game) {
    GameSession::LoadGame(game);
    SessionGameKernel* kernel = GetKernel();
    if (!kernel || !game.game || game.value1 != GetId())
        return false;
    // Session control is off while the game is replaced, so the kernel does not report the load as
    // the user's own action. The former value is restored afterwards, since it may have been off
    // already.
    const bool control = kernel->HasSessionControl();
    kernel->SetSessionControl(false);
    kernel->SetGameAndCursor(*game.game);
    TakeClockFromTimeControl();
    kernel->SetSessionControl(control);
    // In a game that had already finished the spectator gets the board to himself. firstRecord_
    // limits this to the first record, so a reload does not take control again.
    if (HasStartData() && (start.flags & kFinishedFlag) != 0 && !IsChairman() && firstRecord_)
        TakeControl();
    failed_ = 0;
    firstRecord_ = false;
    // The loaded cursor becomes the server's place. This must be set before the replay, because
    // queued actions start from it.
    serverTreeIndex_ = kernel->GetCursor().GetTreeIndex();
    ReplayQueuedActions();
    if (WatchLiveControlLink* live = GetLiveControl())
        live->Reset();
    ApplyEngineRestriction();
    if (GameSessionWinLink* link = GetWinLink())
        link->RefreshTitle();
    // A system operator's announced broadcast resumes the transmission of its listed file.
    if (IsChairman() && announcedBroadcast_ && !transmission_ && GetHost() &&
        GetHost()->IsSysop() && Services().broadcastTarget) {
        const SString target = Services().broadcastTarget(GetId());
        if (target.Len() > 0 && std::filesystem::exists(target.GetStr()))
            StartPgnTransmission(target, SString(), SString());
    }
    return true;
}

// Without a kernel or a usable time control it returns false and leaves the session's present
// clock unchanged.
bool WatchSession::TakeClockFromTimeControl() {
    SessionGameKernel* kernel = GetKernel();
    TimeControlPeriods periods;
    if (!kernel || !GetGameTimeControl(kernel->GetGame(), periods) || periods.IsEmpty())
        return false;
    start.clock = ClockParams::FromClock(periods);
    ApplyGameClockTimes(*kernel, kernel->GetGame());
    return true;
}

void WatchSession::QueueAction(const SessionGameActionData& record) {
    queued_.push_back(record);
}

void WatchSession::ReplayQueuedActions() {
    // The queue is emptied before the replay, so the loop runs over a list that nothing else can
    // change.
    std::vector<SessionGameActionData> replay = std::move(queued_);
    queued_.clear();
    for (const SessionGameActionData& record : replay) {
        ApplyToKernel(record);
        // Failures during the replay are not counted. An action already contained in the record
        // may fail here, and that must not cause another request for the whole game.
        failed_ = 0;
    }
}

// A false result has two meanings: the action was not tried, or it was tried and failed. Only the
// second raises failed_, so callers must judge by the counter and not by the result.
bool WatchSession::ApplyToKernel(const SessionGameActionData& record) {
    SessionGameKernel* kernel = GetKernel();
    if (!IsFollowing() || !kernel || !record.action)
        return false;
    const GameAction& action = *record.action;
    BeforeGameAction(action);
    GameCursor& cursor = kernel->GetCursor();
    if (action.ChangesGame()) {
        // The user may have browsed elsewhere. If the server stands at index 40 and the local
        // cursor at 12, the cursor goes to 40 first, so that a move is added where the server
        // added it.
        if (cursor.GetTreeIndex() != serverTreeIndex_)
            cursor.GotoTreeIndex(serverTreeIndex_, true);
    } else if (action.GetKind() == GameAction::kGotoIndex &&
               cursor.GetTreeIndex() == action.GetValue()) {
        // The board already shows this place, so nothing is applied. With the cursor at 12, a
        // request to go to 12 ends here and does not count as a failure.
        return false;
    }
    // The kernel must not report the incoming action back to the server.
    const bool control = kernel->HasSessionControl();
    kernel->SetSessionControl(false);
    const bool applied = action.ApplyChecked(cursor, Move(record.referenceMove));
    kernel->SetSessionControl(control);
    if (!applied) {
        ++failed_;
        return false;
    }
    // Updated only after success, so a failed action leaves the last agreed place for the next
    // one.
    serverTreeIndex_ = cursor.GetTreeIndex();
    kernel->OnSessionAction(action);
    // A new game object or an annotation with the clocks brings its time control.
    if (action.GetKind() == GameAction::kSetGame) {
        TakeClockFromTimeControl();
        if (GameSessionWinLink* link = GetWinLink())
            link->RefreshTitle();
    } else if (action.GetKind() == GameAction::kAnnotation) {
        TakeClockFromTimeControl();
    }
    return true;
}

bool WatchSession::ApplyGameAction(const SessionGameActionData& record) {
    if (GameSessionWinLink* link = GetWinLink())
        link->ShowActionMove(record);
    // The live control hears of an action when it arrives, even if it is queued below. The replay
    // calls ApplyToKernel directly and so does not report it twice.
    if (record.action && IsFollowing())
        if (WatchLiveControlLink* live = GetLiveControl())
            live->OnGameAction(*record.action);
    if (IsGameRequested() && !joined_) {
        QueueAction(record);
        return false;
    }
    const bool applied = ApplyToKernel(record);
    // The fifth failure since the last reset triggers a request. The first five such rounds raise
    // resynchronisations_ from 0 to 5; the next one finds 5 above the limit of 4 and closes the
    // window. LoadGame clears failed_ but not this count, so the limit holds until SwitchToGame
    // resets it.
    if (failed_ > kMostFailedActions) {
        if (resynchronisations_ > kMostResynchronisations) {
            if (GetHost())
                GetHost()->ShowInfo(GetMessageText(kMsgResynchronisationFailed));
            CloseWindow();
        } else {
            failed_ = 0;
            RequestGame();
            ++resynchronisations_;
        }
    }
    return applied;
}

// ---- the server's session requests ----

bool WatchSession::HandleSessionRequest(const SocketsMessage& request) {
    // Parsing works on a copy, so the caller's message stays as it was.
    SocketsMessage copy = request;
    SessionRequest change;
    return change.FromMessage(copy) && HandleStatusRequest(change);
}

void WatchSession::OnGameStatus(const RZGameStatusChange& change) {
    GameSession::OnGameStatus(change);
    HandleStatusRequest(change);
}

bool WatchSession::HandleStatusRequest(const SessionRequest& request) {
    if (request.value != GetId())
        return false;
    // Handled before the following test, so the flag stays current even while the user browses on
    // his own.
    if (request.code == kNoEnginesRequest || request.code == kEnginesRequest) {
        if (request.code == kNoEnginesRequest)
            start.flags |= kNoEnginesFlag;
        else
            start.flags &= ~kNoEnginesFlag;
        ApplyEngineRestriction();
        return true;
    }
    if (!IsFollowing())
        return false;
    // Codes from 0 to 259 count as results. A code that fits no branch, such as 300, changes
    // nothing but still returns true while following.
    if (request.code >= 0 && request.code < kResultCodeLimit) {
        SessionGameKernel* kernel = GetKernel();
        // The two finished marks keep a repeated result from stopping the clock, informing the
        // live control and printing the line again.
        if (kernel && !finished && (start.flags & kFinishedFlag) == 0) {
            kernel->SetGameResult(request.code);
            kernel->StopClock();
            MarkFinished();
            if (WatchLiveControlLink* live = GetLiveControl())
                live->OnResult();
            ShowResultLine(request.code);
        }
    } else if (request.code == kStreamOnRequest) {
        ShowText(SString("Requesting Streaming info"));
    } else if (request.code == kStreamOffRequest) {
        ShowText(SString("Switching Streaming off"));
    }
    return true;
}

void WatchSession::ShowResultLine(std::int32_t result) {
    static const char* const kResults[] = {"0-1", "1/2-1/2", "1-0"};
    // Code 1 gives "1/2-1/2". A code beyond 2, such as 7, has no score text and shows as "*".
    const SString text = result >= 0 && result <= 2 ? SString(kResults[result]) : SString("*");
    ShowText(start.firstPlayerName + SString("-") + start.secondPlayerName + SString(", ") +
             GetMessageText(kMsgResult) + SString(" = ") + text);
}

void WatchSession::ApplyEngineRestriction() {
    // Acts only when a restriction is in force; lifting it does not open the engines again.
    if (IsFollowing() && AreEnginesRestricted() && closeEngines)
        closeEngines();
}

void WatchSession::SetExclusiveFocus(bool on, bool extra) {
    GameSession::SetExclusiveFocus(on, extra);
    if (GameSessionWinLink* link = GetWinLink())
        link->SetWatchMode(on && extra);
}

// ---- switching games ----

void WatchSession::SwitchToGame(const RZStartGameData& next, bool forced) {
    if (HasStartData() && next.sessionId == GetId())
        return;
    // A single next game is kept, so a later one replaces it until following resumes.
    if (!IsFollowing() && !forced) {
        pending_ = next;
        return;
    }
    // SendRequest takes the id from GetId, so the stop for the old game must go out before the
    // start data is replaced.
    if (HasStartData())
        SendRequest(kStopRequest, 0);
    SetStartData(&next);
    finished = false;
    // Gone players, the request count and the first-record mark belong to the old game. Kept on,
    // they could hide a player of the new one or close its window too early.
    gonePlayers.clear();
    resynchronisations_ = 0;
    firstRecord_ = true;
    ResumeFollowing();
    SendJoin();
    ClearObservers();
    Note("SwitchToGame " + std::to_string(next.sessionId));
}

void WatchSession::ResumeFollowing() {
    if (pending_.sessionId != 0) {
        const RZStartGameData next = std::move(pending_);
        // Emptied before the switch, because SwitchToGame calls this method again. Only with no
        // game waiting does that second call reach the base and resume following.
        pending_ = RZStartGameData();
        SwitchToGame(next, true);
        return;
    }
    GameSession::ResumeFollowing();
}

// ---- the spectator's requests ----

bool WatchSession::HasRelayUser() const {
    return HasStartData() && !IsChairman() && start.firstPlayerId != 0 &&
           start.firstPlayerId != 1 && start.secondPlayerId == 0;
}

bool WatchSession::IsPlayer(std::int32_t userId) const {
    return HasStartData() && userId != 0 && (userId == GetWhiteId() || userId == GetBlackId());
}

void WatchSession::SendApplause(std::int32_t userId, int mark) {
    if (!GetHost())
        return;
    // The conduct vote (1000/402): the player's name, then seven 16-bit marks.
    UserDataMessage vote(kConductVoteSubType);
    vote.userId = GetOwnId();
    vote.value = 1;
    DataBuffer& buffer = vote.GetStream();
    buffer.WriteString(GetHost()->GetUserName(userId));
    // One mark is 1 and the rest are 0: for mark 4 the stream gets 0, 0, 0, 0, 1, 0, 0.
    for (int each = 0; each < kConductVoteMarks; ++each)
        buffer.WriteShort(each == mark ? 1 : 0);
    GetHost()->Send(vote, 0);
}

void WatchSession::ApplaudWhite() {
    SendApplause(GetWhiteId(), kPlayerApplauseMark);
}

void WatchSession::ApplaudBlack() {
    SendApplause(GetBlackId(), kPlayerApplauseMark);
}

void WatchSession::ApplaudRelayUser() {
    SendApplause(start.firstPlayerId, kRelayApplauseMark);
}

// ---- the chairman's functions ----

void WatchSession::SendLiveTime(std::int32_t hours) {
    // Both limits are allowed, so 0 and 96 are sent; a value outside them is dropped without
    // notice.
    if (hours < 0 || hours > kMostLiveTimeHours)
        return;
    SessionRequest request(kLiveTimeRequest, GetId(), GetOwnId());
    request.extra = hours;
    SocketsMessage message = request.ToMessage();
    SendMessageWithValue(message, 1);
}

void WatchSession::SendChatPermission(std::int32_t minimumRank) {
    SessionRequest request(kChatPermissionRequest, GetId(), GetOwnId());
    request.extra = minimumRank;
    SocketsMessage message = request.ToMessage();
    SendMessageWithValue(message, 1);
}

bool WatchSession::RefreshBroadcast() {
    SessionGameKernel* kernel = GetKernel();
    return IsChairman() && kernel && kernel->SendWholeGame(true);
}

bool WatchSession::MaySetRoomMoves() const {
    return GetHost() && GetHost()->MaySetRoomMoves();
}

// This works on the kernel's own game, not on a copy, so the board loses the stripped annotations
// and ends at the last position. The room's text is sent only after the moves went out.
bool WatchSession::SetRoomMoves() {
    SessionGameKernel* kernel = GetKernel();
    if (!kernel || !GetHost())
        return false;
    kernel->RemoveAnnotations(kRoomMovesStrippedAnnotations);
    kernel->GotoEnd();
    if (!GetHost()->SendRoomMoves(kernel->GetGame()))
        return false;
    StringPair page;
    page.first = "<h3>Thematic Games Room</h3>\r\n";
    WriteThematicStartHtml(page, kernel->GetGame());
    // The colour has to be in the page data before BuildHtmlPageStart turns it into text.
    SetHtmlDefaultBgColor(page);
    GetHost()->SendRoomText(SString(BuildHtmlPageStart(page).c_str()));
    return true;
}

bool WatchSession::StartPgnTransmission(const SString& target, const SString& user,
                                        const SString& password) {
    if (!Services().makeTransmission)
        return false;
    // The new transmission is made before the assignment destroys the old one, so both exist for a
    // moment; callers that must avoid this reset first. If the factory returns none, the old one
    // is gone as well.
    transmission_ = Services().makeTransmission(*this, target, user, password);
    return transmission_ != nullptr;
}

void WatchSession::StopPgnTransmission() {
    transmission_.reset();
}

bool WatchSession::TogglePgnTransmission() {
    if (transmission_) {
        transmission_.reset();
        return true;
    }
    const WatchSessionServices& services = Services();
    const int kind = services.askTargetKind ? services.askTargetKind() : 0;
    SString target;
    SString user;
    SString password;
    if (kind == 1) {
        if (!services.askFile || !services.askFile(target))
            return false;
    } else if (kind == 2) {
        // Asks until the address passes or the user cancels. Target and user name keep their last
        // values between rounds, so a mistake can be corrected without typing them again.
        for (;;) {
            password = SString(); // typed anew at every question, never offered
            if (!services.askInternetAddress ||
                !services.askInternetAddress(target, user, password))
                return false;
            const std::string address = target.GetStr();
            // The scheme is tested first, so an address wrong in both respects reports only that
            // error.
            const std::int32_t error = !IsHttpOrFtp(address)       ? kMsgTargetNotInternet
                                       : !HasPgnExtension(address) ? kMsgTargetNotPgn
                                                                   : 0;
            if (error == 0)
                break;
            if (services.showError)
                services.showError(error);
        }
    } else {
        return false;
    }
    return StartPgnTransmission(target, user, password);
}

void WatchSession::SendPgnHeader() {
    if (transmission_)
        transmission_->SendHeader();
}

void WatchSession::FillGameHeader(GameHeader& header) const {
    header.whitePlayer = RZPlayer(start.firstPlayerName);
    header.blackPlayer = RZPlayer(start.secondPlayerName);
    // A watched game leaves the header's annotator untouched, since only the chairman comments on
    // his own board.
    if (IsChairman())
        header.annotator = RZAnnotator(GetOwnName());
}
