/*
 * Builds the window of a session's game and keeps window, session and kernel joined, whichever
 * goes first. The constructor gives the session a GameSessionGameWinLink, through which the
 * session drives the window; when that link is destroyed, the window forgets the session. The
 * streaming pane, the encoder pane and the focus dialog come on demand, the encoder pane only
 * after a request is answered by a lobby event. The window owns its session panes and takes them
 * out of the grid before deleting them. A factory at the end picks the window class from the types
 * of frame and session.
 */
#include "app/playwindow/sessionwin/sessiongamewin.h"

#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"

#include "app/clocks/windows/windowclocktimer.h"
#include "app/dialogs/askdialogs.h"
#include "app/gamewindow/mediapanes/servermediaencoderwin.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionpubpointdata.h"
#include "app/online/robot/robotgamesession.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"
#include "app/playwindow/sessionwin/analysisfocusdia.h"
#include "app/playwindow/sessionwin/observerpaneset.h"
#include "app/playwindow/sessionwin/playservercommands.h"
#include "app/playwindow/sessionwin/playservergamewin.h"
#include "app/playwindow/sessionwin/robotgamewin.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "app/playwindow/sessionwin/tacticcommands.h"
#include "app/playwindow/sessionwin/tacticgamewin.h"
#include "app/playwindow/sessionwin/watchgamewin.h"
#include "app/playwindow/tacticwin/displayresultvariables.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/playserverframewnd.h"
#include "app/shell/frames/sessiongamefirstchildwin.h"
#include "app/shell/frames/tacticframewnd.h"
#include "app/shell/frames/watchgameframewnd.h"
#include "platform/system/messagequeue.h"
#include "platform/window/window.h"

#include <algorithm>

// ---- the links ----

SessionGameKernelGameWinLink::SessionGameKernelGameWinLink(SessionGameWin* window)
    : PlayGameKernelGameWinLink(window), sessionWindow_(window) {}

GameKernelSession* SessionGameKernelGameWinLink::GetSession() {
    return GetGameSession();
}

GameSession* SessionGameKernelGameWinLink::GetGameSession() const {
    return sessionWindow_ ? sessionWindow_->GetSession() : nullptr;
}

void SessionGameKernelGameWinLink::SignalOpponent(bool on) {
    (void)on;
}

GameSessionGameWinLink::~GameSessionGameWinLink() {
    // This is how the window learns that the session has let go of it: session_ becomes null and
    // is not left dangling.
    window_.ForgetSession();
}

void GameSessionGameWinLink::SetFlipped(bool flipped) {
    window_.SetBoardFlipped(flipped);
}

void GameSessionGameWinLink::SetDisplayFlags(std::uint32_t flags) {
    window_.SetDisplayFlags(flags);
}

std::uint32_t GameSessionGameWinLink::GetDisplayFlags() const {
    return window_.GetDisplayFlags();
}

SessionGameKernel* GameSessionGameWinLink::GetKernel() const {
    return window_.GetSessionKernel();
}

void GameSessionGameWinLink::BringToTop() {
    if (window_.GetHWND())
        plat::SetFocus(window_.GetHWND());
}

void GameSessionGameWinLink::ShowText(const SString& text) {
    // The session's lines stand in the chat as the played game's do: plain weight, colour 14.
    constexpr std::int16_t kTextWeight = 400;
    constexpr std::int16_t kTextColour = 14;
    ObserverPaneSet* panes = window_.GetObserverPanes();
    // Without observer panes or a chat pane the text is dropped.
    if (SessionChatWin* chat = panes ? panes->GetChatPane() : nullptr)
        chat->AddLine(text, kTextWeight, kTextColour);
}

void GameSessionGameWinLink::HideClockPane() {
    // CreateKernelLink makes a link derived from PlayGameKernelGameWinLink, so the cast succeeds
    // for it; with no link or one of another kind nothing happens.
    if (auto* link = dynamic_cast<PlayGameKernelGameWinLink*>(window_.GetKernelLink()))
        link->HideClockPane();
}

void GameSessionGameWinLink::ShowClockPane() {
    if (auto* link = dynamic_cast<PlayGameKernelGameWinLink*>(window_.GetKernelLink()))
        link->ShowClockPane();
}

void GameSessionGameWinLink::OnFocusGranted() {
    // With no dialog open the news is not stored. ToggleFocusDialog makes up for it by asking the
    // session for HasFocus when it opens one.
    if (CAnalysisFocusDia* dialog = window_.GetFocusDialog())
        dialog->ShowFocusGranted();
}

void GameSessionGameWinLink::OnFocusLost() {
    if (CAnalysisFocusDia* dialog = window_.GetFocusDialog())
        dialog->ShowFocusEnded();
}

void GameSessionGameWinLink::ShowFocusHolder(const SString& name) {
    if (CAnalysisFocusDia* dialog = window_.GetFocusDialog())
        dialog->ShowFocusRequested(name);
}

void GameSessionGameWinLink::ShowFocusNotice(const SString& name) {
    if (CAnalysisFocusDia* dialog = window_.GetFocusDialog())
        dialog->ShowFocusFree(name);
}

bool GameSessionGameWinLink::IsFocusDialogOpen() const {
    return window_.GetFocusDialog() != nullptr;
}

void GameSessionGameWinLink::ToggleFocusDialog() {
    window_.ToggleFocusDialog();
}

void GameSessionGameWinLink::CloseFrame(std::int32_t sessionId) {
    (void)sessionId;
    // Posted and not sent, so the frame closes after the session's current call has returned, not
    // in the middle of it. The window, and with it this link, may be destroyed by that close.
    if (CGameFrameWnd* frame = window_.GetFrame(); frame && frame->GetHwnd())
        plat::PostMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
}

bool GameSessionGameWinLink::CanCloseFrame() {
    CGameFrameWnd* frame = window_.GetFrame();
    // With no frame there is nothing to object, so closing is allowed.
    return !frame || frame->CanClose();
}

bool GameSessionGameWinLink::IsStreamingPaneVisible() const {
    return window_.IsSessionStreamingPaneVisible();
}

void GameSessionGameWinLink::ShowStreamingPane() {
    window_.ShowSessionStreamingPane();
}

void GameSessionGameWinLink::OpenStream(const SessionPubPointData& point) {
    window_.OpenSessionStream(point);
}

void GameSessionGameWinLink::StopStream() {
    if (LobbyStreamingTabWin* pane = window_.GetSessionStreamingPane())
        pane->StopMedia();
}

bool GameSessionGameWinLink::PlayStream() {
    LobbyStreamingTabWin* pane = window_.GetSessionStreamingPane();
    // Playing does not create the pane; false tells the session that there is no player to start.
    if (!pane || !pane->GetPlayer())
        return false;
    pane->GetPlayer()->Play();
    return true;
}

SString GameSessionGameWinLink::GetStreamText() const {
    LobbyStreamingTabWin* pane = window_.GetSessionStreamingPane();
    const ServerMediaPlayerWin* player = pane ? pane->GetPlayer() : nullptr;
    return player ? player->GetOpenedAddress() : SString();
}

bool GameSessionGameWinLink::IsStreamPlaying() const {
    LobbyStreamingTabWin* pane = window_.GetSessionStreamingPane();
    return pane && pane->IsMediaRunning();
}

void GameSessionGameWinLink::ShowEncoderPane() {
    // A missing pane is only requested here and appears once the grant arrives. A pane that exists
    // but is hidden is shown at once.
    if (!window_.GetSessionEncoderPane())
        window_.RequestEncoderPane();
    else if (!window_.IsPaneVisible(ClockedGameWin::kEncoderSlot))
        window_.ShowPane(ClockedGameWin::kEncoderSlot, true);
}

// ---- the window ----

SessionGameWin::SessionGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session,
                               const SString& gridName)
    : PlayGameWin(parent, frame, gridName), session_(session) {
    // Made in the constructor, so a derived CreatePanes can use the set, as PlayServerRobotGameWin
    // does for the robot's engine.
    CreateEnginePaneSet(std::make_unique<SessionGameWinEngineWinLink>(this));
    if (session_)
        session_->SetWinLink(std::make_unique<GameSessionGameWinLink>(*this));
}

SessionGameWin::~SessionGameWin() {
    // A still open focus window goes without calling the session back.
    DestroyQuietly(focusDialog_);
    // This dialog still waits for its posted WM_CLOSE. Left alone, it would report its end to a
    // window that no longer exists.
    DestroyQuietly(closingFocusDialog_);
    // The session panes leave the grid before they go.
    if (encoderPane_) {
        SetPane(nullptr, kEncoderSlot);
        encoderPane_.reset();
    }
    if (streamingPane_) {
        SetPane(nullptr, kMediaSlot);
        streamingPane_.reset();
    }
    if (observerPanes_) {
        SetPane(nullptr, kChatPane);
        SetPane(nullptr, kObserverPane);
        observerPanes_.reset();
    }
    // A local copy is needed, because dropping the link runs ForgetSession, which sets session_ to
    // null. If the session went earlier, the pointer is already null and there is nothing to
    // close.
    GameSession* session = session_;
    if (!session)
        return;
    // The link goes first, so that the closing session no longer reaches this window.
    session->SetWinLink(nullptr);
    // The kernel was made with this session and still exists here, so its pointer is cut before
    // the session closes.
    if (SessionGameKernel* kernel = GetSessionKernel())
        kernel->SetSession(nullptr);
    session->Close();
}

void SessionGameWin::ReplaceSessionLink(std::unique_ptr<GameSessionGameWinLink> link) {
    GameSession* session = session_;
    if (!session)
        return;
    // The link it replaces forgets the session as it goes: the window keeps it.
    session->SetWinLink(std::move(link));
    session_ = session;
    // ForgetSession has just given the panes a null session, so they must be told of the kept one
    // again.
    if (observerPanes_)
        observerPanes_->SetSession(session);
}

void SessionGameWin::ForgetSession() {
    session_ = nullptr;
    if (observerPanes_)
        observerPanes_->SetSession(nullptr);
}

LobbyManager* SessionGameWin::GetLobbyManager() const {
    // The manager is reachable only through a LobbySessionHost. A session with another host gives
    // null, as does a window without a session.
    auto* host = session_ ? dynamic_cast<LobbySessionHost*>(session_->GetHost()) : nullptr;
    return host ? &host->GetManager() : nullptr;
}

void SessionGameWin::CreatePanes() {
    // The observer panes must exist before AfterCreatePanes, which gives chat and watchers their
    // places only if it finds the set.
    CreateObserverPanes();
    PlayGameWin::CreatePanes();
}

void SessionGameWin::AddBookTab() {
    PlayGameWin::AddBookTab();
    TabInGridWindow* notation = GetNotationPane();
    TabWindow* strip = notation ? notation->GetTabWindow() : nullptr;
    // Selecting the tab shows its window, which the strip otherwise keeps hidden.
    if (strip && strip->GetTabCount() > 0)
        strip->SetCurSel(std::max(strip->GetCurSel(), 0));
}

void SessionGameWin::CreateObserverPanes() {
    if (observerPanes_)
        return;
    observerPanes_ = std::make_unique<ObserverPaneSet>(
        std::make_unique<ObserverWinLinkTempl<SessionGameWin>>(*this));
    // The grid gets bare pointers while observerPanes_ keeps the ownership, so the slots must be
    // emptied before the set is reset.
    SetPane(observerPanes_->GetChatPane(), kChatPane);
    SetPane(observerPanes_->GetObserverList(), kObserverPane);
}

std::unique_ptr<SessionChatWin> SessionGameWin::CreateChatPane() {
    auto pane = std::make_unique<SessionChatWin>(
        std::make_unique<SessionChatWinLinkTempl<SessionGameWin>>(*this), this);
    // CreateChildren is virtual and has to run on the finished object, so it is called here and
    // not from the pane's constructor.
    pane->CreateChildren();
    return pane;
}

void SessionGameWin::CopyAllObservers(std::vector<std::int32_t>& ids) const {
    if (!observerPanes_ || !observerPanes_->GetObserverList())
        return;
    PlayerItemList observers;
    observerPanes_->GetObserverList()->CopyAllPlayers(observers);
    const std::vector<std::int32_t> copied = observers.CollectIds();
    // Appended, so ids the caller already holds stay in front. A caller that wants the observers
    // alone passes an empty vector.
    ids.insert(ids.end(), copied.begin(), copied.end());
}

void SessionGameWin::CopySelectedObservers(std::vector<std::int32_t>& ids) const {
    if (!observerPanes_ || !observerPanes_->GetObserverList())
        return;
    PlayerItemList observers;
    observerPanes_->GetObserverList()->CopySelectedPlayers(observers);
    const std::vector<std::int32_t> copied = observers.CollectIds();
    ids.insert(ids.end(), copied.begin(), copied.end());
}

void SessionGameWin::ToggleFocusDialog() {
    if (focusDialog_) {
        // The close is posted: the toggle may run inside the window's own handlers.
        DestroyQuietly(closingFocusDialog_);
        // focusDialog_ is emptied at once, so the dialog already counts as closed while its
        // message waits, and the next toggle can open a new one. At most one dialog waits at a
        // time, since an earlier one was destroyed just above.
        closingFocusDialog_ = focusDialog_;
        focusDialog_ = nullptr;
        plat::PostMessage(closingFocusDialog_->m_hWnd, plat::WM_CLOSE, 0, 0);
        return;
    }
    // Asked only when opening: the branch above closes a dialog even after the session has left
    // the analysis.
    if (!session_ || !session_->IsInAnalysis())
        return;
    focusDialog_ = OpenAnalysisFocusWindow(*this);
    if (!focusDialog_)
        return;
    if (observerPanes_ && observerPanes_->GetObserverList())
        observerPanes_->GetObserverList()->UpdateList();
    // The focus may have been granted before there was a dialog to show it.
    if (session_->HasFocus())
        focusDialog_->ShowFocusGranted();
}

void SessionGameWin::OnFocusDialogDestroyed(CAnalysisFocusDia* dialog) {
    // The dialog may be the open one or the one waiting to close, so both pointers are compared.
    // One ended by DestroyQuietly has forgotten the window and does not report here.
    if (focusDialog_ == dialog)
        focusDialog_ = nullptr;
    if (closingFocusDialog_ == dialog)
        closingFocusDialog_ = nullptr;
    if (session_)
        session_->OnFocusDialogClosed();
}

void SessionGameWin::DestroyQuietly(CAnalysisFocusDia*& dialog) {
    if (!dialog)
        return;
    CAnalysisFocusDia* going = dialog;
    // The caller's pointer is cleared before the destruction, so handlers that run during it find
    // no dialog. ForgetWindow must also come first, because DestroyWindow runs the dialog's
    // destroy handling before it returns.
    dialog = nullptr;
    going->ForgetWindow();
    // The dialog deletes itself with its window.
    plat::DestroyWindow(going->m_hWnd);
}

bool SessionGameWin::IsCloseBlocked() {
    if (!focusDialog_)
        return PlayGameWin::IsCloseBlocked();
    // With the dialog open, the first attempt to close destroys just the dialog, answers blocked
    // and posts a new WM_CLOSE. The second attempt finds no dialog and leaves the decision to the
    // play window.
    DestroyQuietly(focusDialog_);
    if (CGameFrameWnd* frame = GetFrame(); frame && frame->GetHwnd())
        plat::PostMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
    return true;
}

// ---- the encoder pane and the send delay ----

namespace {

constexpr std::int32_t kMostSendDelay = 25;

SessionGameWin::SendDelayQuestion& SendDelayAsker() {
    // Returned by reference, so SetSendDelayQuestion can exchange the function that later calls of
    // AskSendDelay use.
    static SessionGameWin::SendDelayQuestion question = &AskNumberInPlace;
    return question;
}

} // namespace

bool SessionGameWin::RequestEncoderPane() {
    LobbyManager* manager = GetLobbyManager();
    // False when the pane already exists or no lobby manager can be reached. True means just that
    // the request went out, not that a pane is there.
    if (encoderPane_ || !manager)
        return false;
    // A media host answers with the pane (lobby event 38).
    manager->Send(SocketsMessage(MessageType::EncoderPaneRequest, manager->GetOwnId(), 1), 0);
    // From here on OnAppEvent takes the next media host event as the answer; without the flag such
    // events go to the play window.
    encoderRequested_ = true;
    return true;
}

void SessionGameWin::OnEncoderGranted() {
    // The role is tested when the answer comes, as it may differ from the time of the request. For
    // anyone but the chairman no pane is made, yet the request still counts as answered.
    if (session_ && session_->IsChairman()) {
        if (!encoderPane_) {
            encoderPane_ = LobbyEncoderTabWin::ForSession(this, GetLobbyManager());
            encoderPane_->CreateTabs();
            if (LayoutParams* layout = GetLayoutSettings())
                encoderPane_->ChangeBackgroundTexture(layout->backgroundTexture);
            if (auto* encoder = dynamic_cast<ServerMediaEncoderWin*>(encoderPane_->GetRecorder())) {
                encoder->SetSessionId(session_->GetId());
                encoder->SetPlayKernel(dynamic_cast<GameDocument::GameKernel*>(GetKernel()));
            }
            SetPane(encoderPane_.get(), kEncoderSlot);
        }
        // The stored delay is applied only when the pane comes into view, so a grant for a visible
        // pane leaves the session's present delay alone. Without settings the delay is 0.
        if (!IsPaneVisible(kEncoderSlot)) {
            ShowPane(kEncoderSlot, true);
            const ChessParams* chess = GetChessSettings();
            session_->SetSendDelay(chess ? chess->SendActionDelay : 0);
        }
    }
    encoderRequested_ = false;
}

bool SessionGameWin::RecorderAllowed() {
    return session_ && session_->IsChairman();
}

bool SessionGameWin::ShowRecorderPane() {
    if (!RecorderAllowed())
        return false;
    if (!encoderPane_)
        return RequestEncoderPane();
    // True covers three outcomes of this method: the pane was visible, it has now been shown, or
    // its request has been sent.
    return IsPaneVisible(kEncoderSlot) || ShowPane(kEncoderSlot, true);
}

// ---- the streaming pane ----

void SessionGameWin::ShowSessionStreamingPane() {
    if (!streamingPane_) {
        streamingPane_ = LobbyStreamingTabWin::ForSession(this, GetLobbyManager());
        streamingPane_->CreateTabs();
        if (LayoutParams* layout = GetLayoutSettings())
            streamingPane_->ChangeBackgroundTexture(layout->backgroundTexture);
        streamingPane_->GetPlayer()->SetGameKernel(
            dynamic_cast<GameDocument::GameKernel*>(GetKernel()));
        // The slot holds a bare pointer; streamingPane_ owns the pane, which is why the destructor
        // empties the slot first.
        SetPane(streamingPane_.get(), kMediaSlot);
    }
    // Kept outside the creation step, so a pane that was made earlier and then hidden comes back
    // too.
    if (!IsPaneVisible(kMediaSlot))
        ShowPane(kMediaSlot, true);
}

void SessionGameWin::OpenSessionStream(const SessionPubPointData& point) {
    ShowSessionStreamingPane();
    // The call above has made sure that streamingPane_ exists. Session and point are set before
    // SelectedChannelUrl is read, so the address is taken with the new point in place.
    ServerMediaPlayerWin* player = streamingPane_->GetPlayer();
    player->SetGameSession(point.sessionId);
    player->SetPoint(point.pubPoint);
    player->OpenMediaFile(player->SelectedChannelUrl());
    player->Play();
}

bool SessionGameWin::MediaPlayerAllowed() {
    // While the streaming pane holds kMediaSlot, the window's own media player is refused.
    return !streamingPane_ && PlayGameWin::MediaPlayerAllowed();
}

void SessionGameWin::OnAppEvent(AppEvent& event) {
    // The event is used up here only while a request is pending; OnEncoderGranted then clears the
    // flag, so later ones pass to the play window again.
    if (encoderRequested_ && IsLobbyEventOf(event, StreamingHelper::kMediaHostEvent)) {
        OnEncoderGranted();
        return;
    }
    PlayGameWin::OnAppEvent(event);
}

void SessionGameWin::SetSendDelayQuestion(SendDelayQuestion question) {
    // Null brings back the built-in question.
    SendDelayAsker() = question ? question : &AskNumberInPlace;
}

bool SessionGameWin::AskSendDelay() {
    ChessParams* chess = GetChessSettings();
    // Goes in as the suggested number and comes back as the answer, within 0 to 25. If the
    // question returns false, neither the settings nor the session change.
    long seconds = chess ? chess->SendActionDelay : 0;
    if (!SendDelayAsker()(SString("Set Move Delay [s]"), seconds, 0, kMostSendDelay))
        return false;
    if (chess)
        chess->SendActionDelay = static_cast<std::int32_t>(seconds);
    // Independent of the settings: a session gets the new delay even when there is nowhere to
    // store it.
    if (session_)
        session_->SetSendDelay(static_cast<std::int32_t>(seconds));
    return true;
}

SessionPaneLayout DefaultSessionLayout(int width, int height, int mainWidth) {
    constexpr int kMostShare = 240;
    constexpr int kLeastRightColumn = 320;
    SessionPaneLayout layout{};
    // A third of the height, capped at 240: a height of 600 gives 200, one of 900 gives 240.
    layout.share = std::min(height / 3, kMostShare);
    layout.chatWidth = mainWidth;
    layout.watchersWidth = width - mainWidth;
    // Four tenths of the width, but at least 320: a width of 1000 gives 400, one of 700 would give
    // 280 and is raised to 320.
    layout.rightColumn = std::max(static_cast<int>(0.4 * width), kLeastRightColumn);
    return layout;
}

void SessionGameWin::AfterCreatePanes() {
    PlayGameWin::AfterCreatePanes();
    if (!observerPanes_)
        return;
    const Size usable = GetWorkAreaClientSize();
    const int side = SidePaneWidth(usable);
    const SessionPaneLayout layout =
        DefaultSessionLayout(usable.Width(), usable.Height(), usable.Width() - side);
    // Turns pixels into thousandths of the usable area. In an area of 1200 by 800 with a side
    // width of 300 the share is 240, so the size becomes 250 by 300. The lower bound of 1 prevents
    // a division by zero when the area is empty.
    const auto thousandths = [&usable](int width, int height) {
        return Size(width * 1000 / std::max(1, usable.Width()),
                    height * 1000 / std::max(1, usable.Height()));
    };
    GridLayoutRecipe& chat = recipes[kChatPane];
    chat.Init(GridOrientHorizontal, SString("Chat"));
    chat.size = thousandths(side, layout.share);
    chat.minSize = Size(200, 120);
    // The chat and the watchers stand in the play window's right column below the notation.
    chat.Place(SString("GFS"), SString("L"));
    chat.Place(SString("Nota"), SString("U"));
    chat.Place(SString("Clock"), SString("U"));
    chat.Place(SString("Opponent"), SString("U"));
    // The two recipes refer to each other: chat names Watchers with D, watchers names Chat with U.
    // Change them together, and keep the texts equal to the names given to Init.
    chat.Place(SString("Watchers"), SString("D"));
    visible[kChatPane] = true;
    GridLayoutRecipe& watchers = recipes[kObserverPane];
    watchers.Init(GridOrientHorizontal, SString("Watchers"));
    watchers.size = thousandths(side, layout.share);
    watchers.minSize = Size(200, 120);
    watchers.Place(SString("GFS"), SString("L"));
    watchers.Place(SString("Clock"), SString("U"));
    watchers.Place(SString("Opponent"), SString("U"));
    watchers.Place(SString("Nota"), SString("U"));
    watchers.Place(SString("Chat"), SString("U"));
    visible[kObserverPane] = true;
}

SessionGameKernel* SessionGameWin::GetSessionKernel() const {
    // Null while there is no kernel or when it is of another kind, so callers must test the
    // result.
    return dynamic_cast<SessionGameKernel*>(GetKernel());
}

std::unique_ptr<GameKernelGameWinLink> SessionGameWin::CreateKernelLink() {
    return std::make_unique<SessionGameKernelGameWinLink>(this);
}

std::unique_ptr<GameDocument::GameKernel>
SessionGameWin::CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    // The kernel takes the session as it stands at this moment; the window's destructor undoes the
    // tie with SetSession(nullptr). It also gets the link by address, so the link has to outlive
    // it.
    return std::make_unique<SessionGameKernel>(game, ownsGame, &link, ClockTicks(), session_,
                                               std::make_unique<WindowClockTimer>());
}

// ---- the factory ----

namespace {

// The factory that was installed before this one; it serves the windows that have no session.
GameWinFactory otherGameWins = nullptr;

std::unique_ptr<GameWin> MakeSessionOrOtherGameWin(Window* parent, CGameFrameWnd* frame) {
    // The session frame's first child names the session whose window it hosts.
    auto* client = dynamic_cast<SessionGameFirstChildWin*>(parent);
    GameSession* session = client ? client->GetSession() : nullptr;
    // Reached for a parent of another kind as well as for a first child without a session. With no
    // earlier factory the result is null.
    if (!session)
        return otherGameWins ? otherGameWins(parent, frame) : nullptr;
    // Must stand before the plain server test, which accepts the same frame and would otherwise
    // take the robot's sessions too.
    if (dynamic_cast<PlayServerFrameWnd*>(frame) && dynamic_cast<RobotGameSession*>(session))
        return std::make_unique<PlayServerRobotGameWin>(parent, frame, session);
    if (dynamic_cast<PlayServerFrameWnd*>(frame))
        return std::make_unique<PlayServerGameWin>(parent, frame, session);
    if (dynamic_cast<TacticFrameWnd*>(frame))
        return std::make_unique<TacticGameWin>(parent, frame, session);
    if (dynamic_cast<WatchGameFrameWnd*>(frame))
        return std::make_unique<WatchGameWin>(parent, frame, session);
    // A session in a frame of none of these kinds gets the general session window.
    return std::make_unique<SessionGameWin>(parent, frame, session);
}

} // namespace

void InstallSessionGameWinFactory() {
    InstallPlayServerGameCommands();
    InstallPlayServerFrameOpener();
    // Guards a repeated installation: without the test otherGameWins would become this very
    // factory, which would then call itself without end for a window that has no session.
    if (GetGameWinFactory() != &MakeSessionOrOtherGameWin)
        otherGameWins = GetGameWinFactory();
    SetGameWinFactory(&MakeSessionOrOtherGameWin);
    TacticFrameWnd::InstallFrameOpener();
    InstallTacticGameCommands();
    InstallTacticResultsPage();
}
