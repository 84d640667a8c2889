// The lobby manager's construction and life cycle, its events, and the receive and send paths
// through the lobby's message window.
#include "app/online/lobby/lobbymanager.h"

#include "app/core/data/reservoir.h"
#include "app/core/dates/packeddate.h"
#include "app/core/events/pumpingwait.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyadministrationhostadapter.h"
#include "app/online/lobby/lobbychallengehostadapter.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbyconnectionhostadapter.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbyeventhostadapter.h"
#include "app/online/lobby/lobbygameshostadapter.h"
#include "app/online/lobby/lobbymailhostadapter.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/lobbymediahostadapter.h"
#include "app/online/lobby/lobbypeerlinkerhostadapter.h"
#include "app/online/lobby/lobbyroomshostadapter.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/watchsession.h"
#include "app/online/peer/peersessionlinker.h"
#include "app/settings/frameparams.h"
#include "platform/system/message.h"
#include "platform/system/messagequeue.h"
#include "platform/system/sysinfo.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// The data-buffer pool the manager makes when none exists.
constexpr std::int32_t kReservoirGranularity = 1;
constexpr std::int32_t kReservoirMaximum = 2000;

// The peer manager's way to the lobby: the lobby's sending, its user id and the local address
// of its server connection (empty while it has none).
PeerConnectionManager::Host PeerHostOf(LobbyManager& lobby) {
    return {[&lobby](const SocketsMessage& message) { return lobby.Send(message); },
            [&lobby] { return lobby.GetOwnId(); },
            [&lobby] {
                const LobbyClientConnection* connection = lobby.GetConnection();
                return connection ? connection->GetLocalAddress() : SocketAddress();
            }};
}

// The managers whose hook is installed: records posted for any other manager are freed unread.
std::set<LobbyManager*>& HookedManagers() {
    static std::set<LobbyManager*> managers;
    return managers;
}

plat::UINT ReceiveMessage() {
    static const plat::UINT number = plat::RegisterWindowMessage("RZLobbyReceiveSockMsg");
    return number;
}

plat::UINT SendMessageNumber() {
    static const plat::UINT number = plat::RegisterWindowMessage("RZLobbySendSockMsg");
    return number;
}

plat::UINT OutputMessage() {
    static const plat::UINT number = plat::RegisterWindowMessage("RZLobbyOutputLineMsg");
    return number;
}

plat::UINT ThreadCallMessage() {
    static const plat::UINT number = plat::RegisterWindowMessage("RZLobbyThreadCallMsg");
    return number;
}

// A call posted from another thread for the manager, and an output line.
struct PostedCall {
    LobbyManager* manager;
    std::uint64_t serial;
    std::function<void(LobbyManager&)> call;
};

struct PostedLine {
    LobbyManager* manager;
    std::uint64_t serial;
    SString text;
};

// The serial number of the next manager.
std::atomic<std::uint64_t> nextSerial{1};

// The managers whose reading resumes when the message window's timer of that id comes.
struct ResumeWaiter {
    LobbyManager* manager;
    std::uint64_t serial;
};

std::map<plat::UINT_PTR, ResumeWaiter>& ResumeWaiters() {
    static std::map<plat::UINT_PTR, ResumeWaiter> waiters;
    return waiters;
}

plat::UINT_PTR nextResumeTimer = 1;

plat::LRESULT LobbyWindowProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                              plat::LPARAM lParam) {
    return LobbyManager::HookCallback(window, message, wParam, lParam);
}

// The hidden window of the user-interface thread that the posted records travel to.
plat::HWND LobbyWindow() {
    static plat::HWND window = nullptr;
    if (!window || !plat::IsWindow(window))
        window = plat::CreateMessageWindow(&LobbyWindowProc);
    return window;
}

// Opens a web address with the installed opener, else the desktop's.
bool OpenWebAddress(const std::string& address) {
    if (const auto& opener = LobbyDialogs::Get().openAddress)
        return opener(address);
    plat::StartDetachedProcess("xdg-open", {address});
    return true;
}

// The folder of the lobby's files: the client folder of the running program, else the
// current folder.
std::filesystem::path ClientFolder() {
    const SystemInfo* info = GetSystemInfo();
    return info ? std::filesystem::path(info->GetClientFolder().GetFull().GetStr())
                : std::filesystem::path();
}

} // namespace

// One posted message: the manager, a copy of the message, the send flag.
struct LobbyManager::PostedRecord {
    LobbyManager* manager;
    std::uint64_t serial;
    SocketsMessage message;
    std::int32_t sendFlag;
};

bool LobbyManager::IsLiving(LobbyManager* manager, std::uint64_t serial) {
    // A manager made later at the address of a gone one is not its addressee.
    return HookedManagers().count(manager) != 0 && manager->serial_ == serial;
}

LobbyManager::LobbyManager(const LogonIdentity& identity, LobbyManagerWinLink* winLink)
    : winLink_(winLink), connectionHost_(std::make_unique<ConnectionHostAdapter>(*this)),
      connectionHandler_(*connectionHost_),
      challengeHost_(std::make_unique<ChallengeHostAdapter>(*this)),
      challengeHandler_(*challengeHost_, connectionHandler_), identity_(identity),
      eventHost_(std::make_unique<EventHostAdapter>(*this)), eventHandler_(*eventHost_),
      mailHost_(std::make_unique<MailHostAdapter>(*this)),
      mail_(*mailHost_, std::make_unique<MailStore>()),
      administrationHost_(std::make_unique<AdministrationHostAdapter>(*this)),
      administration_(*administrationHost_), mediaHost_(std::make_unique<MediaHostAdapter>(*this)),
      media_(*mediaHost_), roomsHost_(std::make_unique<RoomsHostAdapter>(*this)),
      rooms_(*roomsHost_, challengeHandler_, administration_),
      gamesHost_(std::make_unique<GamesHostAdapter>(*this)),
      gamesHandler_(*gamesHost_, challengeHandler_, connectionHandler_), serial_(nextSerial++) {
    LobbyClock& clock = LobbyClock::Get();
    createdAt_ = clock.Now();
    lastTimeLine_ = createdAt_;
    lastTraffic_ = createdAt_;
    if (!Reservoir::Get()) {
        Reservoir::Create(kReservoirGranularity, kReservoirMaximum);
        ownsReservoir_ = true;
    }
    static LobbyManagerWinLink plainLink;
    if (!winLink_)
        winLink_ = &plainLink;
    ownPlayer_ = winLink_->CreateLocalPlayerItem(identity_);
    // Made here, on the user-interface thread; other threads only post to it.
    messageWindow_ = LobbyWindow();
    if (!messageWindow_)
        ShowErrorBox("The network could not be prepared.");
    players_ = std::make_unique<PlayerItemList>();
    sessions_ = std::make_unique<LobbySessionAssistant>(this);
    watchHost_ = std::make_unique<LobbySessionHost>(*this);
    sessions_->SetWatchFactory([this](const RZStartGameData& start, bool multiBoard) {
        return OpenWatchSessionFromStart(start, multiBoard);
    });
    HookedManagers().insert(this);
    peers_ = std::make_unique<PeerConnectionManager>(PeerHostOf(*this));
    peerLinkerHost_ = std::make_unique<PeerLinkerHostAdapter>(*this);
    peerLinker_ = std::make_unique<PeerSessionLinker>(*peerLinkerHost_);
    tournament_ = TournamentAssistant::Make(*this);
    chatHost_ = std::make_unique<LobbyChatHost>(*this);
    chat_ = std::make_unique<ChatAssistant>(*chatHost_);
    payments_ = std::make_unique<PaymentsManager>(PaymentsManager::Links{
        [this](const SocketsMessage& message) { return Send(message); },
        [this] { return GetOwnId(); }, [this] { return ownPlayer_->GetName(); },
        [this](std::int32_t userId) { return GetUserName(userId); }, [this] { return IsGuest(); },
        [this](const SString& text) { ShowInfoBox(text); },
        [this](const SString& text, std::int16_t colour, std::int16_t weight) {
            AddOutputLine(text, colour, weight);
        },
        &OpenWebAddress,
        [this](bool on) {
            const bool was = modalGuard_;
            modalGuard_ = on;
            return was;
        },
        &FrameParams::GetRegisteredUser,
        [this] { return "http://" + std::string(serverAddress_.GetHostText().GetStr()); }});
    streaming_ = std::make_unique<StreamingHelper>(this);
    geoData_ = std::make_unique<GeoDataManager>(*this);
    premiumThalers_ = std::make_unique<PremiumThalersHelper>(PremiumThalersHelper::Links{
        [this](const SocketsMessage& message) { return Send(message); },
        [this] { return GetOwnId(); }, [this] { return ownPlayer_->GetName(); },
        [this](const SString& question) { return AskYesNoDefaultNo(question); },
        [this](const SString& text, std::int16_t colour, std::int16_t weight) {
            AddOutputLine(text, colour, weight);
        }});
    const std::filesystem::path clientFolder = ClientFolder();
    playerIds_ = std::make_unique<PlayerIdCache>(clientFolder);
    friendsFoes_ = std::make_unique<FriendsFoes>(clientFolder);
    friendsFoes_->SetSaveFailedHandler([this](const std::filesystem::path& file) {
        SString text = "The file could not be written: ";
        text += file.string().c_str();
        AddOutputLine(text, kColourAlert, kBold);
    });
    // The hops arrive on the tracing thread: their lines and reports travel to this one.
    traceRoute_ = std::make_unique<RZTraceRoute>(RZTraceRoute::Links{
        [this](const SString& line) { PostTraceLine(line); },
        [this](const SocketsMessage& message) {
            if (std::this_thread::get_id() == uiThread_)
                Send(message);
            else
                PostToUiThread([message](LobbyManager& manager) { manager.Send(message); });
        },
        [this] { return ownIdForThreads_.load(); }});
    // A mail file that could not be read whole is said once; its readable slots are kept. It is
    // said once the user-interface thread runs again, when the lobby's panes made after the
    // manager listen to its lines.
    if (const SString error = mail_.GetStore()->GetError(); error.Len() != 0)
        PostToUiThread(
            [error](LobbyManager& manager) { manager.AddOutputLine(error, kColourAlert, kBold); });
}

LobbyManager::~LobbyManager() {
    if (traceThread_.joinable())
        traceThread_.join();
    CloseAllGamesWatch();
    StopTimers();
    attemptEndTimer_.Stop();
    HookedManagers().erase(this);
    helperWindow_ = nullptr;
    premiumThalers_.reset();
    geoData_.reset();
    payments_.reset();
    chat_.reset();
    connection_.reset();
    // The sessions let go of their peer links while the peer manager and the linker still stand.
    sessions_.reset();
    peerLinker_.reset();
    peers_.reset();
    sessions_.reset();
    players_.reset();
    queue_.RemoveAll();
    queueHead_ = 0;
    tournament_.reset();
    ownPlayer_.reset();
    if (ownsReservoir_)
        Reservoir::Destroy();
}

// --- events ---

void LobbyManager::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    if (!event || !event->IsLobbyEvent() || sendingEvent_)
        return;
    if (event->lobbyKind != LobbyEvent::kSetAway || event->secondValue != GetOwnId() || !loggedOn_)
        return;
    SetAway(event->data != nullptr);
}

void LobbyManager::Broadcast(LobbyEvent& event) {
    const bool saved = sendingEvent_;
    sendingEvent_ = true;
    event.sender = this;
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(event, this);
    sendingEvent_ = saved;
}

void LobbyManager::AddPlayerListener(LobbyPlayerListener& listener) {
    if (std::find(playerListeners_.begin(), playerListeners_.end(), &listener) ==
        playerListeners_.end())
        playerListeners_.push_back(&listener);
}

void LobbyManager::RemovePlayerListener(LobbyPlayerListener& listener) {
    playerListeners_.erase(std::remove(playerListeners_.begin(), playerListeners_.end(), &listener),
                           playerListeners_.end());
}

void LobbyManager::TellPlayerAdded(const PlayerItem& player) {
    // A copy: a window told may close and remove itself.
    const std::vector<LobbyPlayerListener*> listeners = playerListeners_;
    for (LobbyPlayerListener* listener : listeners)
        listener->OnPlayerAdded(player);
    LobbyEvent event(LobbyEvent::kPlayerAdded, GetOwnId());
    Broadcast(event);
}

void LobbyManager::TellPlayerRefreshed(const PlayerItem& player) {
    const std::vector<LobbyPlayerListener*> listeners = playerListeners_;
    for (LobbyPlayerListener* listener : listeners)
        listener->OnPlayerRefreshed(player);
    // The bus hears that a player changed, not who: the windows that need him listen.
    LobbyEvent event(LobbyEvent::kPlayerRefreshed, GetOwnId());
    Broadcast(event);
}

void LobbyManager::TellPlayersLeft(const std::vector<std::int32_t>& userIds) {
    const std::vector<LobbyPlayerListener*> listeners = playerListeners_;
    for (LobbyPlayerListener* listener : listeners)
        listener->OnPlayersLeft(userIds);
    // The bus hears that players left, not who: the windows that need them listen.
    LobbyEvent event(LobbyEvent::kPlayersLeft, GetOwnId());
    Broadcast(event);
}

// --- life cycle ---

bool LobbyManager::CanClose() {
    if (streaming_)
        streaming_->CloseWindows();
    return pendingOperations_ <= 0 && busyGuard_ == 0;
}

void LobbyManager::ResetHelpers() {
    if (chat_)
        chat_->Reset();
    playerIds_->Clear();
    markedIds_.clear();
    media_.GetPhotoCache().ClearCache();
}

void LobbyManager::Disconnect() {
    BusyGuard guard(*this);
    // The posted writes go out first, for at most 4 seconds by the lobby's clock or by the time
    // actually waited, whichever passes first.
    LobbyClock& clock = LobbyClock::Get();
    const std::uint32_t start = clock.Now();
    std::uint32_t waited = 0;
    while (pendingSends_ > 0 && clock.Now() - start <= kDisconnectWait && waited <= kDisconnectWait)
        waited += std::max<std::uint32_t>(1, WaitPumpingMessages(10, false));
    // The streaming helper stays until the manager goes: the lobby window's media panes and
    // the player's view use it until they go, after the disconnection.
    HookedManagers().erase(this);
}

void LobbyManager::OpenAllGamesWatch() {
    if (!IsSysop())
        return;
    if (!allGamesWatch_)
        allGamesWatch_ = std::make_unique<AllGamesWatcher>(gamesHandler_.GetGames());
    ++allGamesWatch_->users;
}

void LobbyManager::CloseAllGamesWatch() {
    if (allGamesWatch_ && --allGamesWatch_->users <= 0)
        allGamesWatch_.reset();
}

void LobbyManager::OpenWatchSession(std::int32_t sessionId) {
    JoinSession(sessionId);
}

WatchSession* LobbyManager::OpenWatchSessionFor(const RZStartBroadcastData& record) {
    if (!connectionHandler_.AreSessionsAllowed())
        return nullptr;
    RZStartGameData start;
    start.sessionId = record.sessionId;
    start.roomId = record.roomId;
    start.flags = record.flags;
    start.clock = record.clock;
    auto made = std::make_unique<WatchSession>(watchHost_.get(), start, false);
    made->TakeBroadcastRecord(record);
    if (winLink_)
        winLink_->OpenSessionWindow(*made);
    auto* session = static_cast<WatchSession*>(sessions_->AddSession(std::move(made)));
    session->Open();
    return session;
}

std::unique_ptr<WatchSession> LobbyManager::OpenWatchSessionFromStart(const RZStartGameData& start,
                                                                      bool multiBoard) {
    // A game put on many boards goes to the many-boards window, which opens the session itself
    // (or a single watch frame when that window is full). On a board of its own the session
    // asks for the whole game and joins.
    std::unique_ptr<WatchSession> session = WatchSession::CreateForGame(
        watchHost_.get(), start, multiBoard, [this](WatchSession& made, bool) {
            if (winLink_)
                winLink_->OpenSessionWindow(made);
            return true;
        });
    if (session && winLink_ && !multiBoard)
        session->Open();
    return session;
}

WatchSession* LobbyManager::OpenWatchSessionAndAdd(const RZStartGameData& start, bool multiBoard) {
    std::unique_ptr<WatchSession> session = OpenWatchSessionFromStart(start, multiBoard);
    if (!session)
        return nullptr;
    return static_cast<WatchSession*>(sessions_->AddSession(std::move(session)));
}

LobbySession* LobbyManager::FindSession(std::int32_t sessionId) {
    return sessions_ ? sessions_->Find(sessionId) : nullptr;
}

// --- receive and send paths ---

bool LobbyManager::IsIgnoredMessage(const SocketsMessage& message) {
    return message.Type() == MessageType::Ignored;
}

std::size_t LobbyManager::UnhandledBytesOf(const SocketsMessage& message) {
    const std::int32_t payload =
        message.HasPayload() ? const_cast<SocketsMessage&>(message).GetStream().GetDataLength() : 0;
    return sizeof(PostedRecord) + static_cast<std::size_t>(std::max(payload, 0));
}

bool LobbyManager::OnReceive(const SocketsMessage& message) {
    // Dropped where it is read: a flood of them costs no memory.
    if (IsIgnoredMessage(message))
        return true;
    auto* record = new PostedRecord{this, serial_, message, 0};
    if (!plat::PostMessage(static_cast<plat::HWND>(messageWindow_), ReceiveMessage(), 0,
                           reinterpret_cast<plat::LPARAM>(record))) {
        delete record;
        return true;
    }
    unhandledReceiveBytes_ += UnhandledBytesOf(message);
    if (!receivePaused_ && unhandledReceiveBytes_ > kMaxUnhandledReceiveBytes && connection_) {
        receivePaused_ = true;
        connection_->PauseReading(true);
    }
    return true;
}

void LobbyManager::NoteReceivedHandled(const SocketsMessage& message) {
    // The ignored messages were never counted (the room change runs its held queue with one).
    if (IsIgnoredMessage(message))
        return;
    const std::size_t bytes = UnhandledBytesOf(message);
    unhandledReceiveBytes_ = unhandledReceiveBytes_ > bytes ? unhandledReceiveBytes_ - bytes : 0;
    if (receivePaused_ && !resumeArmed_ && unhandledReceiveBytes_ < kResumeReceiveBytes)
        ArmResume();
}

void LobbyManager::ArmResume() {
    const plat::UINT_PTR id = nextResumeTimer++;
    if (plat::SetTimer(static_cast<plat::HWND>(messageWindow_), id, 0, nullptr) == 0) {
        ResumeReading();
        return;
    }
    ResumeWaiters()[id] = {this, serial_};
    resumeArmed_ = true;
}

void LobbyManager::ResumeReading() {
    resumeArmed_ = false;
    if (!receivePaused_)
        return;
    receivePaused_ = false;
    if (connection_)
        connection_->PauseReading(false);
}

int LobbyManager::Send(const SocketsMessage& message, std::int32_t sendFlag) {
    roomHelper_.NoteRequestSent(message);
    auto* record = new PostedRecord{this, serial_, message, sendFlag};
    const int posted =
        plat::PostMessage(static_cast<plat::HWND>(messageWindow_), SendMessageNumber(), 0,
                          reinterpret_cast<plat::LPARAM>(record));
    if (!posted) {
        delete record;
        return 0;
    }
    ++pendingSends_;
    return posted;
}

void LobbyManager::SendNow(const SocketsMessage& message, std::int32_t sendFlag) {
    ++pendingSends_;
    WriteMessage(message, sendFlag);
    // The writes posted meanwhile go next, as long as they are the next waiting messages
    // (socket events arrive outside the message queue here).
    plat::MSG next;
    while (plat::PeekMessage(&next, nullptr, 0, 0, plat::PM_NOREMOVE) &&
           next.message == SendMessageNumber() &&
           plat::PeekMessage(&next, nullptr, SendMessageNumber(), SendMessageNumber(),
                             plat::PM_REMOVE))
        plat::DispatchMessage(&next);
}

int LobbyManager::HookCallback(void* window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) {
    if (message == plat::WM_TIMER) {
        const auto waiting = ResumeWaiters().find(static_cast<plat::UINT_PTR>(wParam));
        if (waiting == ResumeWaiters().end())
            return 0;
        plat::KillTimer(static_cast<plat::HWND>(window), waiting->first);
        const ResumeWaiter waiter = waiting->second;
        ResumeWaiters().erase(waiting);
        if (IsLiving(waiter.manager, waiter.serial))
            waiter.manager->ResumeReading();
        return 1;
    }
    if (message == OutputMessage()) {
        std::unique_ptr<PostedLine> line(reinterpret_cast<PostedLine*>(lParam));
        if (IsLiving(line->manager, line->serial))
            line->manager->AddOutputLine(line->text, kColourSystem, kBold);
        return 1;
    }
    if (message == ThreadCallMessage()) {
        std::unique_ptr<PostedCall> posted(reinterpret_cast<PostedCall*>(lParam));
        if (IsLiving(posted->manager, posted->serial))
            posted->call(*posted->manager);
        return 1;
    }
    if (message != ReceiveMessage() && message != SendMessageNumber())
        return 0;
    std::unique_ptr<PostedRecord> record(reinterpret_cast<PostedRecord*>(lParam));
    if (!record || !IsLiving(record->manager, record->serial))
        return 1;
    if (message == ReceiveMessage())
        record->manager->RunReceiveQueue(record->message);
    else
        record->manager->WriteMessage(record->message, record->sendFlag);
    return 1;
}

void LobbyManager::RunReceiveQueue(const SocketsMessage& message) {
    if (closing_) {
        NoteReceivedHandled(message);
        return;
    }
    if ((busy_ && !modalGuard_) || hold_) {
        queue_.Append(new SocketsMessage(message));
        return;
    }
    busy_ = true;
    std::uint16_t type = message.type;
    try {
        if (GetQueuedCount() > 0) {
            queue_.Append(new SocketsMessage(message));
            while (!closing_ && GetQueuedCount() > 0) {
                // The queue hands its message over instead of a copy.
                std::unique_ptr<SocketsMessage> next(queue_[queueHead_]);
                queue_.SetAt(queueHead_, nullptr);
                DropQueuedHead();
                type = next->type;
                NoteReceivedHandled(*next);
                Dispatch(*next);
            }
        } else {
            SocketsMessage direct(message);
            NoteReceivedHandled(direct);
            Dispatch(direct);
        }
    } catch (...) {
        busy_ = false;
        ReportHandlerError(type);
        return;
    }
    busy_ = false;
    // What arrived during the handling waits for the next message; with the reading paused no
    // message comes, so one that only runs the queue is posted.
    if (receivePaused_ && GetQueuedCount() > 0)
        PostToUiThread([](LobbyManager& manager) {
            if (!manager.busy_ && manager.GetQueuedCount() > 0)
                manager.RunReceiveQueue(SocketsMessage(MessageType::Ignored, 1, 0));
        });
}

void LobbyManager::DropQueuedHead() {
    // The queue is read from its head; the messages read are removed in runs, so that a long
    // queue is not moved up once for every message.
    ++queueHead_;
    if (queueHead_ == queue_.GetCount()) {
        queue_.RemoveAll();
        queueHead_ = 0;
    } else if (queueHead_ >= kQueueCompaction) {
        queue_.RemoveRange(0, queueHead_ - 1);
        queueHead_ = 0;
    }
}

void LobbyManager::ReportHandlerError(std::uint16_t type) {
    // The text of the program's fatal-error report; the program goes on with the next message,
    // so the report is an error box and a log line instead of ending the program.
    SString text = "Server message runtime error: ";
    text += static_cast<int>(type);
    LogAdd(text);
    ShowErrorBox(text);
}

int LobbyManager::WriteMessage(const SocketsMessage& message, std::int32_t sendFlag) {
    const std::int32_t length =
        message.HasPayload() ? const_cast<SocketsMessage&>(message).GetStream().GetDataLength() : 0;
    if (length > kMaxPayload) {
        if (!IsSysop()) {
            SString text = "Sorry, cannot send oversized message ";
            text += length;
            AddOutputLine(text, kColourAlert, kBold);
        }
        --pendingSends_;
        return 0;
    }
    int result = 0;
    if (connection_) {
        result = connection_->Write(message);
        if (result != 0 && result != 10035) {
            PackedTime now;
            now.SetNow();
            AddOutputLine(GetMessageText(kMsgConnectionLost) + SString(", ") + now.ToText(0, false),
                          kColourAlert, kBold);
            OnLostConnection();
        }
        if (sendFlag == -1 && result != 0 && result != 10035)
            Reconnect();
        if (sendFlag > 0)
            if (LobbySession* session = FindSession(sendFlag))
                session->OnSent(result);
    }
    --pendingSends_;
    return result;
}

bool LobbyManager::RunModal(const std::function<bool()>& dialog) {
    ModalGuard guard(*this);
    return dialog && dialog();
}

void LobbyManager::PostOutputFromThread(const SString& text) {
    auto* line = new PostedLine{this, serial_, text};
    if (!plat::PostMessage(static_cast<plat::HWND>(messageWindow_), OutputMessage(), 0,
                           reinterpret_cast<plat::LPARAM>(line)))
        delete line;
}

void LobbyManager::PostToUiThread(std::function<void(LobbyManager&)> call) {
    auto* posted = new PostedCall{this, serial_, std::move(call)};
    if (!plat::PostMessage(static_cast<plat::HWND>(messageWindow_), ThreadCallMessage(), 0,
                           reinterpret_cast<plat::LPARAM>(posted)))
        delete posted;
}

void LobbyManager::PostTraceLine(const SString& line) {
    PostOutputFromThread(line);
}

void LobbyManager::PostRoutePoint(const GeoPosition& position) {
    PostToUiThread([position](LobbyManager& manager) { manager.DeliverRoutePoint(position); });
}

void LobbyManager::DeliverRoutePoint(const GeoPosition& position) {
    winLink_->AddTraceHop(position);
}

void LobbyManager::ShowErrorBox(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(text);
}

void LobbyManager::ShowInfoBox(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}

bool LobbyManager::AskYesNoDefaultNo(const SString& question) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback)
        return false;
    ModalGuard guard(*this);
    return feedback->AskQuestion(question, SString("Ardenix"),
                                 plat::MB_YESNO | plat::MB_DEFBUTTON2) == plat::IDYES;
}

bool LobbyManager::AskYesNo(const SString& question) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback)
        return false;
    ModalGuard guard(*this);
    return feedback->AskQuestion(question, SString("Ardenix"), plat::MB_YESNO) == plat::IDYES;
}

void LobbyManager::CounterChallenge(const ChallengeItem& challenge, const ChallengeItem& edited) {
    ChallengeItem reply = edited;
    reply.MakeReply(GetOwnId());
    challengeHandler_.GetChallenges().RemoveSame(challenge);
    AddOwnChallenge(reply);
    LobbyEvent event(LobbyEvent::kChallengesChanged, GetOwnId());
    Broadcast(event);
}

bool LobbyManager::MayBroadcastChat() const {
    constexpr std::uint32_t kRoomLines = 0x2;
    constexpr std::int16_t kAnyRoomRank = 6;
    const std::int16_t rank = ownPlayer_ ? ownPlayer_->GetMemberRank() : 0;
    return ((currentRoom_.flags & kRoomLines) != 0 && rank != 0) || rank > kAnyRoomRank;
}
