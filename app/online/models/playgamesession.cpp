/*
 * Plays the user's own game against one opponent over the server, with an optional direct peer
 * link beside it. Requests and moves from either way meet in TakeRequestFrom and OnMoveRecord,
 * which drop the second copy, then drive the attached kernel that holds the board, clock and
 * result. A game runs through board ready, handshake, BeginPlay, moves and SetFinished, which
 * sends the game report; a reconnection replaces the handshake by a hello and loads the server's
 * game. Waiting is done with timers polled by OnTimerTick, so nothing falls due unless that tick
 * keeps coming. Reset clears the state of one game, so the same session, kernel and window can
 * carry the next.
 */
#include "app/online/models/playgamesession.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/online/accounts/playerprofile.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/cheatingscoretask.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/gamereport.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"
#include "app/online/playerstatusrecord.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Minutes from which a game without increment is no longer blitz.
constexpr std::int32_t kBlitzMinutes = 3;
// Expected seconds from which a game is slow whatever its clock.
constexpr std::int32_t kSlowSeconds = 600;
// The open result of a game.
constexpr int kOpen = 3;
// Execution flag of a move that the record marks (flags bit 1).
constexpr std::int32_t kMarkedExecution = 128;
// Start flags of the next game of the same players, whatever the old game's state.
constexpr std::uint32_t kNextGameFlags = RZStartGameData::kTournament | RZStartGameData::kSimul;

// One opener serves all sessions. While it is null, CreateFrame returns false and opens nothing.
PlayGameSession::FrameOpener frameOpener = nullptr;

// The codes below kResigned double as game results: TakeRequestFrom hands them to the kernel as
// they are. The other codes listed end the game without being results themselves, so they must not
// reach SetResult.
bool IsFinishingCode(std::int32_t code) {
    return code < PlayGameSession::kResigned || code == PlayGameSession::kResigned ||
           code == PlayGameSession::kDrawAccepted || code == PlayGameSession::kServerFinish ||
           code == PlayGameSession::kServerFinishB;
}

// The move record of a game action's server move: the same record either way travels.
SessionMoveRecord PlayRecordOf(const ServerMoveRecord& move) {
    SessionMoveRecord read;
    // SendUserMove writes the ply as an unsigned 16-bit number and here it becomes signed: 65535
    // turns into -1, which OnMoveRecord drops in a fresh game, where expectedPly_ is -1.
    read.moveIndex = static_cast<std::int16_t>(move.moveIndex);
    read.moveFlags = move.flags;
    read.timeHundredths = move.clockTime;
    read.sessionId = move.sessionNumber;
    read.evaluation = move.engineEval;
    read.fromSquare = move.from;
    read.toSquare = move.to;
    read.promotionPiece = move.promotion;
    return read;
}

SString Text(std::int32_t id) {
    return GetMessageText(id);
}

} // namespace

PlayGameSession::PlayGameSession(const RZStartGameData& start) : GameSession(start) {
    own = true;
    Reset(start);
}

PlayGameSession::PlayGameSession(std::int32_t id) : GameSession(id) {
    own = true;
    // No start record is passed in here, so this is the member the base class holds, while the
    // other constructor resets from its parameter.
    Reset(start);
}

PlayGameSession::~PlayGameSession() {
    // The activity count stops before anything else is taken apart. Then kernel_ is emptied before
    // the kernel is told, so that a kernel calling back from OnSessionGone finds none attached,
    // and its attachedTo_ is cleared so that its own destructor does not reach for this session.
    activity_->Stop();
    // A session closed with the lobby can go before its window's kernel.
    if (PlaySessionKernelLink* kernel = std::exchange(kernel_, nullptr)) {
        kernel->attachedTo_ = nullptr;
        kernel->OnSessionGone();
    }
}

std::unique_ptr<PlayGameSession> PlayGameSession::Create(LobbyManager* manager,
                                                         const RZStartGameData& start) {
    auto session = std::make_unique<PlayGameSession>(start);
    // The manager is set after the constructor, so the Reset that runs inside the constructor
    // works without it.
    session->manager = manager;
    return session;
}

std::unique_ptr<PlayGameSession> PlayGameSession::CreateForWindow(const WinLinkMaker& makeLink,
                                                                  LobbyManager* manager,
                                                                  const RZStartGameData& start) {
    // The session must exist before its window link, because the link maker takes it by reference.
    // An empty maker leaves the session without a window link.
    std::unique_ptr<PlayGameSession> session = Create(manager, start);
    if (makeLink)
        session->SetWinLink(makeLink(*session));
    return session;
}

// Brings every per-game field back to its start value. The constructors call it, and StartNextGame
// calls it again on a living session, so a new per-game field has to be cleared here too. The
// kernel, the board's readiness and the peer link outlast it.
void PlayGameSession::Reset(const RZStartGameData& data) {
    finished_ = running_ = moveMade_ = handshakeDone_ = aborted_ = false;
    opponentGone_ = reconnectAnnounced_ = false;
    // The value -1 lets the move of ply 0 pass the "not above expectedPly_" test in OnMoveRecord;
    // 0 would drop the first move.
    expectedPly_ = -1;
    abortOfferPly_ = 0;
    // An own id of 0 in the record means the id the base class knows. With own id 7, first player
    // 9 and second player 7, userFirst_ is false, opponentId_ is 9 and userWhite_ is false; with
    // the two players exchanged, userFirst_ is true, opponentId_ is still 9 and userWhite_ is
    // true.
    const std::int32_t ownId = data.ownId != 0 ? data.ownId : GameSession::GetOwnId();
    userFirst_ = ownId == data.firstPlayerId;
    opponentId_ = userFirst_ ? data.secondPlayerId : data.firstPlayerId;
    // The first player of a start record plays White.
    userWhite_ = opponentId_ != data.firstPlayerId;
    ClearOffers();
    // A report of the previous game still waiting goes now.
    SendPendingReport(0);
    // The report went out just above with score 0. A score of the old game that still arrived
    // would find no pending report and send nothing.
    scoring_.reset();
    GameReport::ResetFrameSwitches();
    activity_->Stop();
    activity_->Reset();
    missedDeadlines_ = 0;
    retry_ = watchdog_ = deadline_ = peerStart_ = SessionTimer{};
    // A link that is already open counts as used for the new game as well. Dropping it later does
    // not take this back, so the report tells that a link existed at some time in the game.
    peerUsed_ = peer_ != nullptr;
    peerPingAsked_ = false;
}

// ---- the frame ----

void PlayGameSession::SetFrameOpener(FrameOpener opener) {
    frameOpener = opener;
}

bool PlayGameSession::CreateFrame() {
    return frameOpener && frameOpener(*this);
}

// ---- the kernel ----

PlaySessionKernelLink::~PlaySessionKernelLink() {
    // Detaches only while the session still points back at this kernel. A session that has taken
    // another kernel meanwhile keeps that one.
    if (attachedTo_ && attachedTo_->GetPlayKernel() == this)
        attachedTo_->AttachKernel(nullptr, Link());
}

// Keeps the two pointers, kernel_ and attachedTo_, in agreement; nothing else should set them to a
// kernel. A null kernel detaches and also empties the move receiver, so later moves are not
// delivered to a board that has gone.
void PlayGameSession::AttachKernel(PlaySessionKernelLink* kernel, const Link& moveReceiver) {
    if (kernel_ && kernel_ != kernel)
        kernel_->attachedTo_ = nullptr;
    if (kernel)
        kernel->attachedTo_ = this;
    kernel_ = kernel;
    moveReceiver_ = kernel ? moveReceiver : Link();
    // The spacing of disconnect claims counts from here too, so the first claim has to wait
    // kClaimSpacingMs after the kernel was attached.
    lastClaimTick_ = Now();
}

// ---- names and players ----

SString PlayGameSession::GetOwnName() const {
    if (userFirst_)
        return start.firstPlayerName;
    // Reached when the user was not the first player. The second name is taken only when the id
    // agrees, otherwise a fixed text stands in for the name.
    const std::int32_t ownId = start.ownId != 0 ? start.ownId : GameSession::GetOwnId();
    if (ownId == start.secondPlayerId)
        return start.secondPlayerName;
    return "My name unknown";
}

SString PlayGameSession::GetOpponentName() const {
    if (opponentId_ == start.firstPlayerId)
        return start.firstPlayerName;
    if (opponentId_ == start.secondPlayerId)
        return start.secondPlayerName;
    // After a reconnection the opponent can have an id that the start record lacks. Then the
    // room's name for that id is used, and the fixed text only when the room has none.
    if (const SessionHost* host = GetHost()) {
        const SString known = host->GetUserName(opponentId_);
        if (known.Len() > 0)
            return known;
    }
    return "OppName unknown";
}

void PlayGameSession::GetOwnPlayer(RZPlayer& player) const {
    player = RZPlayer(GetOwnName());
}

void PlayGameSession::GetOpponentPlayer(RZPlayer& player) const {
    player = RZPlayer(GetOpponentName());
}

void PlayGameSession::FillGameHeader(GameHeader& header) const {
    // The header starts with the open result.
    header.SetResult(kOpen);
    RZPlayer own;
    RZPlayer opponent;
    GetOwnPlayer(own);
    GetOpponentPlayer(opponent);
    header.whitePlayer = userWhite_ ? own : opponent;
    header.blackPlayer = userWhite_ ? opponent : own;
    start.FillTournamentHeader(header.tournament, serverName);
}

bool PlayGameSession::IsUserComputer() const {
    // The flags follow the colour: kOwnEngine is read when the user has White, kOpponentEngine
    // when he has Black.
    return userWhite_ ? (start.flags & RZStartGameData::kOwnEngine) != 0
                      : (start.flags & RZStartGameData::kOpponentEngine) != 0;
}

// ---- questions ----

bool PlayGameSession::MayOfferAbort() const {
    // Without a finished handshake there is no opponent to ask, and a decided or already aborted
    // game has nothing left to abort.
    return kernel_ && kernel_->GetResult() == kOpen && handshakeDone_ && !aborted_;
}

bool PlayGameSession::MayAbortAtOnce() const {
    if (!MayOfferAbort())
        return false;
    const int plies = kernel_->GetPlyCount();
    // No consent is needed before the user's opponent has invested a move: with no ply played
    // either side may abort, and with one ply on the board only White, who made it, may. moveMade_
    // stays set after a takeback, so a board taken back to zero plies does not qualify again.
    return (!moveMade_ && plies == 0) || (plies == 1 && userWhite_);
}

bool PlayGameSession::MayCloseQuietly() const {
    // One of these conditions is enough. Only a running game with a working connection and a
    // present opponent makes closing a matter to ask about.
    return finished_ || !running_ || !IsSentOk() || opponentGone_ || reconnectAnnounced_;
}

bool PlayGameSession::MayOfferDraw() const {
    // ownDrawOffer_ bars a second offer while the first stands; RefreshMoveMade and ClearOffers
    // lift the bar.
    return kernel_ && kernel_->IsDrawOfferAllowed() && !ownDrawOffer_ && !aborted_;
}

bool PlayGameSession::MayTakeBack() const {
    // A takeback removes two plies, the opponent's reply and the user's move before it, so it is
    // open only while the user is to move, and only in unrated games.
    return kernel_ && kernel_->IsUserToMove() && (start.flags & RZStartGameData::kRated) == 0;
}

bool PlayGameSession::IsSlowGame() const {
    const ClockParams& clock = start.clock;
    // All three tests must hold for a fast game. The minutes matter only to a clock with an
    // increment: 5 minutes plus 2 seconds is slow at once, 2 minutes plus 1 second can still be
    // fast, and 5 minutes without increment is left to the expected seconds. An untimed game is
    // slow.
    const bool fast = (start.flags & RZStartGameData::kTimed) &&
                      (clock.incrementSeconds <= 0 || clock.minutes < kBlitzMinutes) &&
                      clock.ExpectedSeconds() < kSlowSeconds;
    return !fast;
}

bool PlayGameSession::CanConnectElectronicBoard() const {
    return kernel_ && kernel_->OffersElectronicBoard();
}

void PlayGameSession::ConnectElectronicBoard() {
    if (kernel_)
        kernel_->ConnectElectronicBoard();
}

bool PlayGameSession::IsInAnalysisMode() const {
    if (kernel_ && finished_)
        return true;
    // A set-up game counts as analysis until its first ply, also before a kernel is attached, so
    // that the position can be arranged.
    return (start.flags & kSetUpGame) != 0 && (!kernel_ || kernel_->GetPlyCount() == 0);
}

// ---- sending ----

void PlayGameSession::SendRequest(std::int32_t code) {
    SocketsMessage message = SessionRequest(code, GetId(), GameSession::GetOwnId()).ToMessage();
    SendMessageWithValue(message, opponentId_);
    if (peer_)
        WriteToPeer(message, false);
}

// Goes through the host only and does not touch the peer link. The handshake answers and the
// reconnection codes travel this way, which is why IsSecondCopy expects no second copy of them; a
// code newly sent by this method has to be listed there too. Without a host nothing is sent.
void PlayGameSession::SendStraight(std::int32_t code, std::int32_t value) {
    SessionHost* host = GetHost();
    if (!host)
        return;
    SocketsMessage message = SessionRequest(code, GetId(), GameSession::GetOwnId()).ToMessage();
    message.userId = GameSession::GetOwnId();
    message.value = value;
    host->Send(message, 0);
}

// The result is sent before SetFinished, so that it leaves ahead of the game report. A value
// outside the range of results is sent but does not finish the game.
void PlayGameSession::SendResult(int result) {
    SendRequest(result);
    // The side that tells the result knows the game is over, as the side that receives it.
    if (result >= kBlackWins && result <= kAborted)
        SetFinished(true);
}

void PlayGameSession::Say(const SString& text) {
    if (playLink_)
        playLink_->ShowText(text);
    else
        ShowText(text);
}

// Unlike Say, which falls back to the base class's text display, a comment goes to the kernel
// alone and is lost while none is attached.
void PlayGameSession::Comment(const SString& text) {
    if (kernel_)
        kernel_->ShowMessage(text);
}

// ---- time ----

std::uint32_t PlayGameSession::Now() const {
    const SessionHost* host = GetHost();
    // Without a host the time stands at 0, so a timer armed then with an ordinary period does not
    // fall due.
    return host ? host->Now() : 0;
}

// Arming an armed timer starts its period anew; the earlier due time is forgotten.
void PlayGameSession::Arm(SessionTimer& timer, std::uint32_t period) {
    timer.armed = true;
    timer.period = period;
    timer.due = Now() + period;
}

bool PlayGameSession::Due(const SessionTimer& timer, std::uint32_t now) {
    // The signed difference keeps the test right when the 32-bit tick count wraps. With due 0x10
    // and now 0xFFFFFFF0 the difference is -32, not yet due; at now 0x14 it is 4, due. This holds
    // for periods below 2^31 milliseconds, about 24 days.
    return timer.armed && static_cast<std::int32_t>(now - timer.due) >= 0;
}

void PlayGameSession::OnTimerTick() {
    const std::uint32_t now = Now();
    if (Due(retry_, now)) {
        // Each timer is disarmed before its action runs, because the action may arm it again:
        // AskRetryStart can lead to StartHandshake, which arms retry_. Disarming afterwards would
        // cancel the new wait.
        retry_.armed = false;
        AskRetryStart();
    }
    if (Due(watchdog_, now)) {
        watchdog_.armed = false;
        ClaimFlagAutomatically();
    }
    if (Due(deadline_, now)) {
        deadline_.armed = false;
        ++missedDeadlines_;
        Comment(GetOwnName() + SString(" did not move in time"));
    }
    if (Due(peerStart_, now)) {
        peerStart_.armed = false;
        StartPeerPing();
    }
    if (Due(reportWait_, now))
        SendPendingReport(0);
}

// ---- the start ----

void PlayGameSession::OnBoardReady(bool ready) {
    SetAutoFlag(ready ? 1 : 0);
    if (!ready)
        return;
    // The opponent's handshake may have come before the board was ready. OnHandshake then only
    // noted it, and the start it left out is made up for here. A continued game goes to the
    // reconnection instead, whatever the handshake's state.
    boardReady_ = true;
    if (continued_)
        AnnounceReconnect();
    else if (!handshakeDone_)
        StartHandshake();
    else if (userWhite_)
        StartAsWhite();
    else
        StartAsBlack();
}

void PlayGameSession::StartHandshake() {
    if (kernel_)
        kernel_->ShowClockText("WAIT");
    // Both sides announce themselves, but only White waits with a timer and asks the user about
    // another try. Black sends once and then depends on White's request or answer.
    if (userWhite_) {
        SendRequest(kHandshakeWhite);
        Arm(retry_, kHandshakeRetryMs);
    } else {
        SendRequest(kHandshakeBlack);
    }
}

// The code alone tells the side to start. White's kHandshakeWhite reaches Black, who answers with
// kHandshakeWhiteAnswer and starts as Black; that answer starts White. Black's kHandshakeBlack
// works the same way round. Whichever exchange gets through first counts, and handshakeDone_ makes
// the later one do nothing.
void PlayGameSession::OnHandshake(std::int32_t code) {
    if (handshakeDone_)
        return;
    if (code == kHandshakeWhite)
        SendStraight(kHandshakeWhiteAnswer, opponentId_);
    else if (code == kHandshakeBlack)
        SendStraight(kHandshakeBlackAnswer, opponentId_);
    handshakeDone_ = true;
    if (userWhite_)
        retry_.armed = false;
    // The answer is already on its way, so the opponent can start. This side's start waits for
    // OnBoardReady.
    if (!boardReady_)
        return;
    if (code == kHandshakeWhiteAnswer || code == kHandshakeBlack)
        StartAsWhite();
    else
        StartAsBlack();
}

void PlayGameSession::AskRetryStart() {
    SessionHost* host = GetHost();
    if (host && host->AskYesNo(Text(kMsgNoStartAnswer) + SString(" retry?"))) {
        if (continued_)
            AnnounceReconnect();
        else
            StartHandshake();
        return;
    }
    // The user declined, or there is no host to ask him: the game ends as aborted with an open
    // result. SetFinished acts once, so its second call inside EndAborted changes nothing.
    if (kernel_)
        kernel_->SetResult(kOpen);
    SetFinished(true);
    EndAborted();
}

void PlayGameSession::StartAsWhite() {
    // BeginPlay returns true when it has dealt with the start itself; starting the kernel again
    // here would run the clock of a finished game or of a position still being arranged.
    if (!BeginPlay() && kernel_)
        kernel_->BeginRunning();
    if (!peerPingAsked_)
        StartPeerPing();
}

void PlayGameSession::StartAsBlack() {
    if (!BeginPlay() && kernel_)
        kernel_->BeginRunning();
    // White pings over the peer link at once, Black only after kPeerStartMs. BeginPlay may just
    // have shown a finished game, which needs no ping.
    if (!finished_ && !peerPingAsked_)
        Arm(peerStart_, kPeerStartMs);
}

// Sorts out the special starts: finished, resumed and set-up games. False means an ordinary game,
// whose kernel the caller has to start.
bool PlayGameSession::BeginPlay() {
    if ((start.flags & kFinishedFlag) != 0) {
        ShowFinished();
        return true;
    }
    // Set only after the finished case, so that a finished game is not taken as running by the
    // checks on finishing requests and flag claims.
    running_ = true;
    if ((start.flags & kResumedGame) != 0) {
        Comment("Game resumed");
        SendStart();
        if (kernel_)
            kernel_->BeginRunning();
        return true;
    }
    if ((start.flags & kSetUpGame) != 0) {
        // The first player arranges the position and starts with the start command; the
        // second waits for request 404.
        if (userFirst_) {
            PostInfo(Text(kMsgSetUpPosition));
            if (kernel_)
                kernel_->WaitForManualStart();
        } else if (kernel_) {
            kernel_->WaitForOpponentStart();
        }
        return true;
    }
    return false;
}

void PlayGameSession::ShowFinished() {
    SetAutoFlag(1);
    // Set directly and not through SetFinished, since a game that was over before it was shown
    // must not send a report or run OnGameOver again.
    finished_ = true;
    if (kernel_)
        kernel_->EndPlay();
    if (GameSessionWinLink* link = GetWinLink())
        link->ToggleFocusDialog();
}

void PlayGameSession::SendStart() {
    SendRequest(kGameStarted);
}

void PlayGameSession::SendResumeReport() {
    UserDataMessage report(kResumeReportSubType);
    // The names are written White first whichever side the user has, then the clock. The reader
    // depends on this order.
    report.GetStream().WriteString(userWhite_ ? GetOwnName() : GetOpponentName());
    report.GetStream().WriteString(userWhite_ ? GetOpponentName() : GetOwnName());
    start.clock.Write(report.GetStream());
    SendMessageWithValue(report, 1);
}

// Runs on the opponent's start command. In a set-up game this is what ends the second player's
// wait begun in BeginPlay.
void PlayGameSession::OnGameStarted() {
    running_ = true;
    if ((start.flags & kResumedGame) != 0)
        SendResumeReport();
    else
        PostInfo(Text(kMsgGameStarted));
    if (kernel_)
        kernel_->BeginRunning();
}

void PlayGameSession::OnMoveDeadline(std::int32_t seconds) {
    // The time left comes in seconds and the timers count milliseconds. SendUserMove and the end
    // of the game disarm this timer; if it runs out, OnTimerTick adds to missedDeadlines_.
    Arm(deadline_, static_cast<std::uint32_t>(seconds) * 1000u);
    if (GameSessionWinLink* link = GetWinLink())
        link->Alert();
}

// ---- requests ----

bool PlayGameSession::HandleSessionRequest(const SocketsMessage& request) {
    // Reading a request needs a message that may be changed, so a copy is read and the caller's
    // message stays as it was.
    SocketsMessage copy = request;
    SessionRequest read;
    if (!read.FromMessage(copy))
        return false;
    return TakeRequest(read);
}

void PlayGameSession::OnGameStatus(const RZGameStatusChange& change) {
    if (!TakeRequest(change))
        GameSession::OnGameStatus(change);
}

bool PlayGameSession::TakeRequest(const SessionRequest& request) {
    return TakeRequestFrom(request, false);
}

// Returns false when the request is not meant for this game or comes from a stranger, so that the
// caller can offer it elsewhere. True means taken, even if it was a second copy or no kernel could
// run it.
bool PlayGameSession::TakeRequestFrom(const SessionRequest& request, bool overPeer) {
    if (request.value != GetId())
        return false;
    const std::int32_t sender = request.userId;
    // The peer link speaks for the opponent alone; not even the server's id is accepted over it.
    if (overPeer && sender != opponentId_)
        return false;
    // Through the server the opponent and the server itself may speak. A reconnect hello is let
    // through from others because the opponent may have returned under a new id; OnReconnectHello
    // then looks at the name.
    if (sender != opponentId_ && sender != kServerId && request.code != kReconnectHello)
        return false;
    // Asked before the kernel check, because the call also records the code: skipping it would
    // leave the other way's copy unmatched.
    if (sender == opponentId_ && IsSecondCopy(request.code, overPeer))
        return true;
    if (!kernel_)
        return true;
    // An accepted request shows that the connection is alive, so a pending automatic flag claim is
    // called off. The answer to a flag ping arms the watchdog again in RunRequest.
    watchdog_.armed = false;
    if (IsFinishingCode(request.code) && running_) {
        // A result the kernel already has stands; the code only fills an open one.
        if (kernel_->GetResult() == kOpen && request.code < kResigned)
            kernel_->SetResult(request.code);
        // The opponent's resignation and his acceptance of the draw set the result as they
        // run: the game ends after them, so that it is stored with its result.
        if (request.code == kResigned || request.code == kDrawAccepted) {
            RunRequest(request);
            SetFinished(true);
            return true;
        }
        SetFinished(true);
    }
    RunRequest(request);
    return true;
}

// Needs an attached kernel, which TakeRequestFrom has checked; the cases use it without a test of
// their own.
void PlayGameSession::RunRequest(const SessionRequest& request) {
    switch (request.code) {
    case kAborted:
        OnAborted();
        break;
    case kResigned:
        ClearOffers();
        kernel_->OnOpponentResigned();
        break;
    case kLostOnTime:
        kernel_->OnOpponentLostOnTime();
        break;
    case kFlagPing:
        AnswerFlagPing();
        break;
    case kFlagClaimByServer:
        ClaimFlagAutomatically();
        break;
    case kFlagPingAnswer:
        // The opponent is there, so he gets a fresh wait of his average lag plus
        // kFlagWaitAfterAnswerMs. If neither a move nor another request arrives in that time, the
        // flag is claimed.
        Arm(watchdog_,
            static_cast<std::uint32_t>(kernel_->GetLagAverage()) + kFlagWaitAfterAnswerMs);
        break;
    case kMoveDeadline:
        OnMoveDeadline(request.extra);
        break;
    case kDeadlineClaim:
        OnDeadlineClaim();
        break;
    case kDrawOffer:
        SetOpponentDrawOffer(true);
        kernel_->OnOpponentDrawOffer();
        break;
    case kDrawAccepted:
        kernel_->OnOpponentAcceptedDraw();
        break;
    case kDrawDeclined:
        ClearOffers();
        kernel_->OnDrawDeclined();
        break;
    case kOffersWithdrawn:
        ClearOffers();
        break;
    case kTakebackRequest:
        // The kernel decides, and its answer goes back at once as a granted or refused takeback.
        SendRequest(kernel_->OnTakebackRequest() ? kTakebackGranted : kTakebackRefused);
        break;
    case kTakebackGranted:
        kernel_->OnTakebackGranted();
        break;
    case kTakebackRefused:
        kernel_->OnTakebackRefused();
        break;
    case kAbortOffer:
        OnAbortOffer();
        break;
    case kAbortAccepted:
        aborted_ = true;
        ClearOffers();
        break;
    case kAbortDeclined:
        PostInfo(GetOpponentName() + SString("\n") + Text(kMsgAbortDeclined) + SString("."));
        break;
    case kServerAbort:
        EndAborted();
        break;
    case kOpponentGone:
        opponentGone_ = true;
        break;
    case kHandshakeWhite:
    case kHandshakeWhiteAnswer:
    case kHandshakeBlack:
    case kHandshakeBlackAnswer:
        OnHandshake(request.code);
        break;
    case kReconnectHello:
        OnReconnectHello(request.userId);
        break;
    case kReconnectAnswer:
        reconnectAnnounced_ = false;
        break;
    case kGameStarted:
        OnGameStarted();
        break;
    case kOpponentLeft:
        Say(Text(kMsgOpponentLeft));
        DropPeerLink();
        watchdog_.armed = false;
        break;
    case kServerNotice:
        // The server's notice of the game is its adjournment.
        Say(Text(kMsgGameAdjourned));
        break;
    case kSimulReconnect:
        AnnounceReconnect();
        break;
    default:
        break;
    }
}

void PlayGameSession::AnswerFlagPing() {
    SendRequest(kFlagPingAnswer);
    Comment(userWhite_ ? "." : "'");
}

void PlayGameSession::OnDeadlineClaim() {
    // Two missed deadlines are needed. A move made in time disarms the timer but does not lower
    // the count; only Reset sets it to zero.
    if (missedDeadlines_ >= 2)
        kernel_->ResignForUser();
}

// ---- reconnection ----

void PlayGameSession::AnnounceReconnect() {
    reconnectAnnounced_ = true;
    DropPeerLink();
    SendStraight(kReconnectHello, opponentId_);
    if (kernel_)
        kernel_->StopClock();
    RequestGame();
    // The hello takes the place of the handshake, so handshake requests arriving from now on are
    // ignored.
    handshakeDone_ = true;
}

void PlayGameSession::OnReconnectHello(std::int32_t sender) {
    // A reconnected opponent comes back under a new id; another member of the room who names
    // himself so is not taken for him.
    if (sender != opponentId_) {
        const SessionHost* host = GetHost();
        const SString known = host ? host->GetUserName(sender) : SString();
        if (known.Len() > 0 && !known.NoCaseEqual(GetOpponentName()))
            return;
    }
    retry_.armed = false;
    // The link goes before opponentId_ changes: when there is no link, DropPeerLink reports the
    // opponent's id, and it must be the old one.
    DropPeerLink();
    opponentId_ = sender;
    SendStraight(kReconnectAnswer, opponentId_);
    handshakeDone_ = true;
    reconnectAnnounced_ = false;
}

void PlayGameSession::TakeOpponentIdOf(const RZStartGameData& other, const SString& name) {
    const std::int32_t ownId = other.ownId != 0 ? other.ownId : GameSession::GetOwnId();
    const bool userFirst = other.firstPlayerId == ownId;
    // A record that has the user in neither seat says nothing about his opponent, so the known id
    // stays.
    if (!userFirst && other.secondPlayerId != ownId)
        return;
    const std::int32_t named = userFirst ? other.secondPlayerId : other.firstPlayerId;
    const SString& namedName = userFirst ? other.secondPlayerName : other.firstPlayerName;
    // The record names the same opponent (or nobody by name): his id as the server knows it now.
    if (named != 0 && (namedName.Len() == 0 || namedName.NoCaseEqual(name)))
        opponentId_ = named;
}

void PlayGameSession::OnRestartGame(const RZStartGameData& other) {
    Note("Resume " + std::to_string(other.sessionId));
    watchdog_.armed = false;
    // These three values are read before start is overwritten: the old record's names are what
    // GetOpponentName reads, and the name is needed to recognise the opponent in the new record.
    const bool wasFinished = finished_ || (other.flags & kFinishedFlag) != 0;
    const std::int32_t opponent = opponentId_;
    const SString opponentName = GetOpponentName();
    start = other;
    opponentId_ = opponent;
    TakeOpponentIdOf(other, opponentName);
    continued_ = true;
    if (wasFinished) {
        CloseFocusDialog();
        AnnounceReconnect();
        return;
    }
    // Results 0 to 2 are decided and 3 is open; -1 stands for no kernel and leads to the
    // reconnection like an open game.
    const int result = kernel_ ? kernel_->GetResult() : -1;
    if (result >= 0 && result < kOpen) {
        // The user's flag fell while he was away: the game is decided already.
        SendResult(result);
        Comment(GetOwnName() + SString(": Flag while disconnected"));
        return;
    }
    AnnounceReconnect();
}

void PlayGameSession::TakeGame(const GameRecord& game) {
    GameSession::TakeGame(game);
    LoadGame(game);
}

bool PlayGameSession::LoadGame(const GameRecord& game) {
    if (game.value1 != GetId() || !kernel_)
        return false;
    // The server's game is put on the board only after a reconnection or in a set-up game without
    // moves. In an ordinary running game the board is ahead of the server or level with it, so the
    // record is refused.
    const bool setUp = (start.flags & kSetUpGame) != 0 && !moveMade_;
    if (!continued_ && !setUp)
        return false;
    GameSession::LoadGame(game);
    kernel_->LoadServerGame(game);
    if ((start.flags & kFinishedFlag) != 0) {
        ShowFinished();
        return true;
    }
    running_ = true;
    const int plies = kernel_->GetPlyCount();
    // A move that came while the game was not running was only stored by OnMoveRecord. It is
    // played now if it is the very next ply: with 12 plies loaded, numbered 0 to 11, a stored move
    // 12 is played and a stored move 11 is on the board already. Equal squares mean that no move
    // was stored.
    if (lastRecord_.fromSquare != lastRecord_.toSquare && lastRecord_.moveIndex == plies)
        moveReceiver_.Call(&lastRecord_);
    if (continued_)
        Comment(GetOwnName() + SString(" reconnected."));
    // The plies are counted again, because the stored move may just have been added.
    if (kernel_->GetPlyCount() > 0)
        moveMade_ = true;
    kernel_->BeginRunning();
    return true;
}

void PlayGameSession::OnManualRestart(const RZStartGameData& other, const GameRecord& game) {
    Note("ResumeManually " + std::to_string(other.sessionId) + " " + std::to_string(game.value1));
    watchdog_.armed = false;
    if (kernel_)
        kernel_->StopClock();
    StartNextGame(other);
    if (!kernel_)
        return;
    // The game is loaded after StartNextGame, whose Reset and StartNewGame would otherwise wipe
    // it. For the same reason running_ and moveMade_ are set again below.
    kernel_->LoadServerGame(game);
    Comment(userWhite_ ? "White restart ok." : "Black restart ok.");
    running_ = true;
    if (kernel_->GetPlyCount() > 0)
        moveMade_ = true;
    kernel_->BeginRunning();
}

// ---- the next game ----

bool PlayGameSession::MatchesStartData(const RZStartGameData& other) const {
    // Used to tell whether a start record belongs to this session's pair of players; the seats may
    // have changed, since the user is looked up in both.
    const std::int32_t ownId = start.ownId != 0 ? start.ownId : GameSession::GetOwnId();
    const bool userFirst = other.firstPlayerId == ownId;
    if (!userFirst && other.secondPlayerId != ownId)
        return false;
    const std::int32_t otherOpponent = userFirst ? other.secondPlayerId : other.firstPlayerId;
    const SString& otherName = userFirst ? other.secondPlayerName : other.firstPlayerName;
    // A log-on hands out new ids: the opponent is the same player by his name when the record
    // names him (another user may hold his old id now), else by his id.
    const SString opponentName = GetOpponentName();
    const bool sameOpponent = otherName.Len() > 0
                                  ? otherName.Len() == opponentName.Len() &&
                                        otherName.ICompare(opponentName) == CompareEqual
                                  : otherOpponent == opponentId_;
    if (!sameOpponent)
        return false;
    // A game with fewer than two plies counts as over, so a new record for the same opponent
    // replaces it. From two plies on an unfinished game gives way only to a tournament or simul
    // record.
    const bool oldGameOver = finished_ || !kernel_ || kernel_->GetPlyCount() < 2;
    return oldGameOver || (other.flags & kNextGameFlags) != 0;
}

// Reuses the session for another game of the same two players. The order matters: the peer link
// goes while opponentId_ is still the old one, the new record is stored before Reset, and the
// kernel starts its new game only after the session's state is clean.
void PlayGameSession::StartNextGame(const RZStartGameData& other) {
    Note("Restart " + std::to_string(other.sessionId));
    DropPeerLink();
    if (playLink_)
        playLink_->ApplyPlayDisplayFlags();
    CloseFocusDialog();
    SetStartData(&other);
    // Left set, this flag would make OnBoardReady announce a reconnection and LoadGame accept the
    // server's game.
    continued_ = false;
    Reset(other);
    if (kernel_)
        kernel_->StartNewGame();
    if (GameSessionWinLink* link = GetWinLink())
        link->SetFlipped(IsUserBlack());
    if (playLink_)
        playLink_->OnNextGame();
    // The board usually stays ready from the previous game, so no new OnBoardReady can be counted
    // on and the handshake begins here. A board not ready yet begins it later.
    if (boardReady_)
        StartHandshake();
    ClearObservers();
}

// ---- moves ----

bool PlayGameSession::HandleGameMessage(const SessionGameActionData& record) {
    if (record.sessionId != GetId())
        return false;
    // Without a kernel the record is dropped but still counts as taken, since it belongs to this
    // session.
    if (kernel_)
        ApplyGameAction(record);
    return true;
}

bool PlayGameSession::ApplyGameAction(const SessionGameActionData& record) {
    watchdog_.armed = false;
    // An action in the game is a sign of life from the opponent, so an earlier notice that he was
    // gone no longer holds.
    opponentGone_ = false;
    if (record.action && record.action->GetKind() == GameAction::kServerMove &&
        record.action->GetServerMove()) {
        OnMoveRecord(PlayRecordOf(*record.action->GetServerMove()));
        return true;
    }
    return GameSession::ApplyGameAction(record);
}

// Moves from the server and from the peer link meet here. If ply 11 comes over the link first,
// expectedPly_ becomes 11 and the server's copy, not above it, is dropped.
void PlayGameSession::OnMoveRecord(const SessionMoveRecord& record) {
    watchdog_.armed = false;
    if (record.sessionId != GetId() || record.moveIndex <= expectedPly_)
        return;
    // A ply the board holds already (the whole game the server sends again after a
    // reconnection, the user's own moves among it) is not played a second time.
    if (kernel_ && record.moveIndex < kernel_->GetPlyCount())
        return;
    moveMade_ = true;
    // Stored even when the game is not running, so that LoadGame can play it later. expectedPly_
    // is left alone in that case, so the move is not yet counted as seen.
    lastRecord_ = record;
    if (!running_)
        return;
    ApplyMoveRecord(record);
    OnMoveApplied(record);
}

void PlayGameSession::ApplyMoveRecord(SessionMoveRecord record) {
    // Activity is counted in intervals between moves: each move, received or sent, closes one and
    // opens the next.
    activity_->Stop();
    // Raised before the move is delivered, so that a second copy arriving during the delivery is
    // already dropped.
    expectedPly_ = record.moveIndex;
    if (record.timeHundredths < 0 && (start.flags & RZStartGameData::kTimed) != 0) {
        Say("Opponent sent illegal time !?");
        record.timeHundredths = start.clock.ExpectedSeconds() / 40;
    }
    moveReceiver_.Call(&record);
    activity_->Start();
    RefreshMoveMade();
}

void PlayGameSession::RefreshMoveMade() {
    moveMade_ = true;
    if (!kernel_)
        return;
    const int plies = kernel_->GetPlyCount();
    // An offer made at ply 20 still stands at 21 and ends at 22. An opponent's offer ends sooner:
    // if the user has no offer of his own and is no longer to move, he has answered it by moving.
    if (drawOfferPly_ + 1 < plies || (!ownDrawOffer_ && !kernel_->IsUserToMove()))
        ClearOffers();
}

void PlayGameSession::SendUserMove(const Move& move, std::int32_t plyIndex,
                                   std::int32_t thinkingTime, std::int32_t executionFlags) {
    // Moving in time meets the server's deadline, so it no longer counts as missed.
    deadline_.armed = false;
    activity_->Stop();
    ServerMoveRecord record;
    record.moveIndex = static_cast<std::uint16_t>(plyIndex);
    record.clockTime = thinkingTime;
    record.sessionNumber = GetId();
    record.from = move.from;
    record.to = move.to;
    record.promotion = move.promotion;
    if ((executionFlags & kMarkedExecution) != 0)
        record.flags = SessionMoveRecord::kMarked;
    std::int32_t info = 0;
    if (SendsEngineInfo() && GetEngineInfo(info))
        record.engineEval = info;
    // The server carries every move below; the link only brings a quicker copy, which is why a
    // failure here does not stop the sending. The move of ply 0 goes through the server alone.
    if (plyIndex > 0 && peer_)
        SendToPeer(PlayRecordOf(record));
    SessionGameActionData data;
    data.sessionId = GetId();
    data.index = -1;
    // The move before this one: a spectator's board takes the move only where it follows it.
    if (SessionGameKernel* kernel = GetKernel()) {
        const Move before = kernel->GetLastMove(1);
        data.referenceMove = CompactMove(before.from, before.to, before.special, before.promotion);
    }
    data.action = std::make_unique<GameAction>(GameAction::MakeServerMove(record));
    SendGameAction(data, opponentId_, true);
    if (GameSessionWinLink* link = GetWinLink())
        link->ActivateFrameLater();
    RefreshMoveMade();
    activity_->Start();
}

// ---- offers ----

void PlayGameSession::ClearOffers() {
    // The opponent's offers are withdrawn through their setters, because these also switch off the
    // signals in the play window.
    SetOpponentDrawOffer(false);
    SetOpponentAbortOffer(false);
    ownDrawOffer_ = false;
    ownAbortOffer_ = false;
}

void PlayGameSession::SetOpponentDrawOffer(bool on) {
    opponentDrawOffer_ = on;
    if (on) {
        drawOfferPly_ = kernel_ ? kernel_->GetPlyCount() : 0;
        Say(GetOpponentName() + SString(" ") + Text(kMsgOffersDraw));
        // One draw offer stands at a time: the opponent's replaces the user's. drawOfferPly_
        // serves both, so it always dates the latest.
        ownDrawOffer_ = false;
    } else {
        drawOfferPly_ = 0;
    }
    if (playLink_)
        playLink_->SignalOpponent(on);
}

void PlayGameSession::SetOpponentAbortOffer(bool on) {
    opponentAbortOffer_ = on;
    if (on) {
        // The ply of the last abort offer stays when the offers are withdrawn: a new offer of
        // either side needs more than ten plies since it.
        abortOfferPly_ = kernel_ ? kernel_->GetPlyCount() : 0;
        Say(GetOpponentName() + SString(" Offers to abort"));
        ownAbortOffer_ = false;
    }
    if (playLink_)
        playLink_->SignalClock(on);
}

void PlayGameSession::OfferDraw() {
    ownDrawOffer_ = true;
    drawOfferPly_ = kernel_ ? kernel_->GetPlyCount() : 0;
    SendRequest(kDrawOffer);
}

void PlayGameSession::AcceptDraw() {
    SendRequest(kDrawAccepted);
    ClearOffers();
}

void PlayGameSession::DeclineOffer() {
    // Both flags are read first, since ClearOffers wipes them. If a draw and an abort were offered
    // together, both are declined.
    const bool draw = opponentDrawOffer_;
    const bool abort = opponentAbortOffer_;
    ClearOffers();
    if (draw)
        SendRequest(kDrawDeclined);
    if (abort)
        SendRequest(kAbortDeclined);
}

void PlayGameSession::Resign() {
    ClearOffers();
    SendRequest(kResigned);
}

void PlayGameSession::RequestTakeback() {
    SendRequest(kTakebackRequest);
    // The two plies will be played anew and must pass OnMoveRecord again. After an opponent's move
    // 11, expectedPly_ falls to 9, so his new move 11 is accepted; at 11 it would be dropped. If
    // the takeback is refused, the ply count of the board still keeps out old copies.
    expectedPly_ -= 2;
}

// ---- abort ----

bool PlayGameSession::AbortAtOnce() {
    // True tells the caller that the game is over and nothing more is to be done, as in OfferAbort
    // and ClaimWinOnDisconnect.
    if (!MayAbortAtOnce())
        return false;
    SendResult(kAborted);
    EndAborted();
    return true;
}

void PlayGameSession::EndAborted() {
    if (kernel_)
        kernel_->SetResult(kOpen);
    SetFinished(true);
    if (!aborted_)
        Comment(Text(kMsgGameAborted));
    if (kernel_)
        kernel_->EndPlay();
    // Set last, because the test above uses it to show the abort text only once.
    aborted_ = true;
}

void PlayGameSession::OfferAbort() {
    // Three outcomes are tried in turn: abort without consent, accept the opponent's standing
    // offer, or make an offer of one's own.
    if (aborted_ || AbortAtOnce())
        return;
    if (opponentAbortOffer_) {
        // Accepting the opponent's offer ends the game on this side too.
        SendRequest(kAbortAccepted);
        SendResult(kAborted);
        SetOpponentAbortOffer(false);
        EndAborted();
        return;
    }
    const int plies = kernel_ ? kernel_->GetPlyCount() : 0;
    // Counted from the last abort offer of either side. With a spacing of ten plies the first
    // offer is possible from ply 11, and after an offer at 11 the next from ply 22; before that
    // nothing is sent.
    if (plies > abortOfferPly_ + kAbortOfferPlies) {
        SendRequest(kAbortOffer);
        abortOfferPly_ = plies;
        ownAbortOffer_ = true;
    }
}

void PlayGameSession::OnAbortOffer() {
    if (ownAbortOffer_) {
        // Both offered at once: the game is aborted on both sides.
        ClearOffers();
        SendResult(kAborted);
        EndAborted();
        return;
    }
    SetOpponentAbortOffer(true);
}

void PlayGameSession::OnAborted() {
    if (aborted_)
        return;
    if (SessionHost* host = GetHost())
        host->ShowInfo(Text(kMsgAborted));
    Say(Text(kMsgGameAborted));
    aborted_ = true;
    // The opponent's abort ends the game here too: the clock stops.
    if (kernel_)
        kernel_->EndPlay();
}

// ---- claims and flags ----

void PlayGameSession::ClaimWinOnDisconnect() {
    // A game young enough to be aborted is aborted instead of claimed.
    if (AbortAtOnce() || finished_)
        return;
    const std::uint32_t now = Now();
    if (now - lastClaimTick_ <= kClaimSpacingMs) {
        Say(Text(kMsgClaimTooSoon));
        return;
    }
    lastClaimTick_ = now;
    SendRequest(kDisconnectClaim);
}

// Starts the automatic flag claim: the watchdog waits the average lag plus kFlagWaitMs. An answer
// arms it again with a different wait, a move or another request calls it off, and if it runs out
// ClaimFlagAutomatically runs.
void PlayGameSession::PingForFlag() {
    SendRequest(kFlagPing);
    const std::int32_t lag = kernel_ ? kernel_->GetLagAverage() : 0;
    Arm(watchdog_, static_cast<std::uint32_t>(lag) + kFlagWaitMs);
}

void PlayGameSession::ClaimFlagAutomatically() {
    // Checked again when the watchdog fires, since the game may have ended meanwhile. A user whose
    // own connection fails must not claim against an opponent he cannot hear.
    if (finished_ || !running_ || !IsSentOk() || !kernel_)
        return;
    Comment(GetOwnName() + SString(" claims flag (automatic)."));
    // The claim comes first, because the result sent next is read from the kernel after it.
    kernel_->ClaimFlag();
    SendResult(kernel_->GetResult());
}

void PlayGameSession::LoseOnTime() {
    SendResult(kernel_ ? kernel_->GetResult() : kOpen);
    SendRequest(kLostOnTime);
}

// ---- the end ----

void PlayGameSession::SetFinished(bool finished) {
    // Works in one direction and once per game: false is ignored, and only Reset opens the game
    // again.
    if (!finished || finished_)
        return;
    // Set before the report and OnGameOver, so that a call coming back from either of them ends at
    // the test above.
    finished_ = true;
    SendGameReport();
    OnGameOver();
}

void PlayGameSession::SendGameReport() {
    // The interval the game ended in is judged with the others.
    activity_->Stop();
    GameReport report;
    report.frameSwitches = GameReport::ReadFrameSwitches();
    report.activityCount = activity_->GetCount();
    report.peerLinkUsed = peerUsed_;
    const GameReport::CheatingScorer scorer = GameReport::GetCheatingScorer();
    // The scorer gets a copy of the game, since the kernel's own may change or go while the score
    // is worked out. Without a scorer, a kernel or a copy the report leaves at once, unscored.
    std::unique_ptr<RZGame> game = scorer && kernel_ ? kernel_->CopyGameForReport() : nullptr;
    const int side = userWhite_ ? 0 : 1;
    if (!game) {
        SendReport(report);
        return;
    }
    if (!GetAsyncCaller()) {
        // Without the asynchronous caller nothing could hand the score back.
        report.cheatingScore = scorer(*game, side);
        SendReport(report);
        return;
    }
    // The report and its timer are in place before the task is made, because the task's callback
    // sends only what it finds in pendingReport_. If no score comes within kReportWaitMs, the
    // timer sends the report with 0.
    pendingReport_ = std::make_unique<GameReport>(report);
    Arm(reportWait_, kReportWaitMs);
    scoring_ = std::make_unique<CheatingScoreTask>(
        std::move(game), side, scorer, [this](std::int32_t score) { SendPendingReport(score); });
}

// Called by the score, the timer, Reset and Close. The first to come sends the report; moving it
// out of pendingReport_ before sending makes the others find nothing.
void PlayGameSession::SendPendingReport(std::int32_t cheatingScore) {
    reportWait_.armed = false;
    if (!pendingReport_)
        return;
    const std::unique_ptr<GameReport> report = std::move(pendingReport_);
    report->cheatingScore = cheatingScore;
    SendReport(*report);
}

void PlayGameSession::SendReport(const GameReport& report) {
    SocketsMessage message = report.ToMessage();
    ++reportsSent_;
    SendMessageWithValue(message, message.value);
}

void PlayGameSession::OnGameOver() {
    deadline_.armed = false;
    running_ = false;
    if (!kernel_)
        return;
    kernel_->ShowLagSummary();
    kernel_->OnGameOver();
}

void PlayGameSession::MarkFinished() {
    GameSession::MarkFinished();
    if (privateChat)
        privateChat(opponentId_, "Analysis started");
}

void PlayGameSession::OnSent(int error) {
    GameSession::OnSent(error);
    // kWouldBlock means only that the socket cannot take more just now. Another error means the
    // connection has failed, so a flag claim based on the opponent's silence is called off.
    if (error != 0 && error != kWouldBlock) {
        watchdog_.armed = false;
        DropPeerLink();
    }
}

void PlayGameSession::Close() {
    // A report still waiting for its score goes before the session leaves.
    SendPendingReport(0);
    GameSession::Close();
    DropPeerLink();
}

// ---- the peer link ----

void PlayGameSession::SetPeerLink(std::unique_ptr<PlayPeerLink> link) {
    if (peer_)
        DropPeerLink();
    peer_ = std::move(link);
    // Codes noted for an earlier link cannot be matched by a new one, so both queues start empty.
    peerAhead_.clear();
    serverAhead_.clear();
    if (!peer_)
        return;
    peerUsed_ = true;
    peer_->received = [this](SocketsMessage& message) { return OnPeerMessage(message); };
}

void PlayGameSession::DropPeerLink() {
    // The link is forgotten before it goes, so that nothing it still reports reaches the
    // session.
    std::unique_ptr<PlayPeerLink> dropped = std::move(peer_);
    // A code left here would make a later, genuine request look like a second copy and be dropped.
    peerAhead_.clear();
    serverAhead_.clear();
    if (dropped) {
        dropped->received = nullptr;
        dropped->Drop();
    } else if (peerReleased) {
        peerReleased(opponentId_);
    }
}

bool PlayGameSession::WriteToPeer(const SocketsMessage& message, bool tell) {
    if (!peer_)
        return false;
    const int error = peer_->Write(message);
    if (error == 0)
        return true;
    // A full socket keeps its link; any other error drops it. The error text is read before the
    // drop, since the link is gone afterwards.
    if (error == kWouldBlock)
        return false;
    if (tell)
        Say(SString("Peer: ") + peer_->GetErrorText());
    DropPeerLink();
    return false;
}

bool PlayGameSession::SendToPeer(const SessionMoveRecord& record) {
    SocketsMessage message;
    if (!peer_ || !record.ToMessage(message))
        return false;
    return WriteToPeer(message, true);
}

bool PlayGameSession::OnPeerMessage(SocketsMessage& message) {
    // True means that the message was dealt with, even when its record was damaged or its request
    // refused; false leaves message kinds unknown here to the link.
    if (message.Type() != MessageType::UserData)
        return false;
    if (message.Routed() == RoutedType::PeerMove) {
        // A damaged record is refused; the server's copy of the move still comes.
        SessionMoveRecord record;
        if (record.Read(message))
            OnMoveRecord(record);
        return true;
    }
    if (message.Routed() == RoutedType::GameStatus) {
        SessionRequest read;
        if (read.FromMessage(message))
            TakeRequestFrom(read, true);
        return true;
    }
    return false;
}

bool PlayGameSession::IsSecondCopy(std::int32_t code, bool overPeer) {
    // The requests the opponent sends straight never travel over the peer link.
    if (code == kHandshakeWhiteAnswer || code == kHandshakeBlackAnswer || code == kReconnectHello ||
        code == kReconnectAnswer || code == kGameStarted)
        return false;
    // Each way has a queue of codes whose twin is still to come. A draw offer from the server
    // finds nothing in peerAhead_, is noted in serverAhead_ and runs; the peer's copy finds it
    // there, removes it and is dropped. Since one entry is removed at a time, two real offers need
    // two twins.
    std::deque<std::int32_t>& other = overPeer ? serverAhead_ : peerAhead_;
    const auto found = std::find(other.begin(), other.end(), code);
    if (found != other.end()) {
        other.erase(found);
        return true;
    }
    // Without a link no second copy follows.
    if (!peer_)
        return false;
    std::deque<std::int32_t>& ahead = overPeer ? peerAhead_ : serverAhead_;
    ahead.push_back(code);
    // Codes whose twin was lost would pile up, so the oldest is given up beyond kMaxRequestsAhead.
    if (ahead.size() > kMaxRequestsAhead)
        ahead.pop_front();
    return false;
}

void PlayGameSession::StartPeerPing() {
    // One ping per game; Reset allows the next.
    if (!peer_ || peerPingAsked_)
        return;
    peerPingAsked_ = true;
    peer_->Ping([this](std::int32_t milliseconds) { ShowPeerPing(milliseconds); });
}

void PlayGameSession::ShowPeerPing(std::int32_t milliseconds) {
    char seconds[32];
    // A ping of 1234 milliseconds is shown as 1.23s.
    std::snprintf(seconds, sizeof seconds, "%.2fs", milliseconds / 1000.0);
    Say(GetOpponentName() + SString(" ") + Text(kMsgPing) + SString(" = ") + SString(seconds));
}

bool PlayGameSession::UpdateRatingEstimate() {
    if (!kernel_ || (start.flags & RZStartGameData::kRated) == 0)
        return false;
    const int result = kernel_->GetResult();
    // Only a decided game, result 0 to 2, with at least four plies changes the estimate. The
    // return value tells that it qualifies, whether or not ratingChanged is set.
    if (result < 0 || result >= kOpen || kernel_->GetPlyCount() <= 3)
        return false;
    if (ratingChanged)
        ratingChanged(result, userWhite_);
    return true;
}

bool PlayGameSession::OfferRematch() {
    if (playLink_)
        playLink_->SetDisplayFlags(GetPlayDisplayFlags());
    return rematchSender && rematchSender(*this);
}

void PlayGameSession::MakeRematchChallenge(ChallengeItem& challenge) const {
    const std::int32_t ownId = start.ownId != 0 ? start.ownId : GameSession::GetOwnId();
    challenge.SetOwnerId(ownId);
    challenge.targetId = opponentId_;
    challenge.clock = start.clock;
    challenge.SetState(1);
    challenge.challengeFlags = 0;
    if ((start.flags & RZStartGameData::kRated) != 0)
        challenge.challengeFlags |= ChallengeItem::kRated;
    if ((start.flags & RZStartGameData::kTimed) != 0)
        challenge.challengeFlags |= ChallengeItem::kTimed;
    // The stakes are adjusted on a copy, so the running game's own record stays as it is.
    RatingStakes stakes = start.stakes;
    stakes.AdjustForViewer(ownId);
    challenge.SetStakes(stakes);
    challenge.colour = userWhite_ ? 2 : 1;
    challenge.SetName(GetOpponentName());
}

void PlayGameSession::PingOpponent() {
    SessionHost* host = GetHost();
    if (!host)
        return;
    SocketsMessage message(kPlayerPingType, GameSession::GetOwnId(), opponentId_);
    host->Send(message, GetId());
}

void PlayGameSession::RequestOpponentInfo(const Link& requester) {
    // Kept even when no query can be sent, and a later request replaces an earlier one: a single
    // requester waits at a time.
    infoRequester_ = requester;
    SessionHost* host = GetHost();
    const PlayerItem* opponent = host ? host->FindPlayer(opponentId_) : nullptr;
    if (!opponent || opponent->data.rank.code == 0)
        return;
    SocketsMessage query(kPlayerQueryType, GameSession::GetOwnId(), 1);
    query.GetStream().WriteString(GetOpponentName());
    host->Send(query, 0);
}

bool PlayGameSession::OnPlayerInfo(const PlayerProfile& profile) {
    if (!infoRequester_.IsSet() || !profile.name.NoCaseEqual(GetOpponentName()))
        return false;
    // The requester is copied and cleared before the call, so each request is answered once and a
    // new request made during the call is not wiped. The profile remains the caller's; the cast is
    // there only because Call takes a pointer that is not const.
    const Link requester = infoRequester_;
    infoRequester_ = Link();
    requester.Call(const_cast<PlayerProfile*>(&profile));
    return true;
}
