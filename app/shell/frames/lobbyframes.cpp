#include "app/shell/frames/lobbyframes.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/dbmanager.h"
#include "app/db/database/variantbookkinds.h"
#include "app/editor/rzbasetextitem.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/online/chatstreamdata.h"
#include "app/online/lobby/lobbyevent.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/challengeitemlist.h"
#include "app/onlinewin/chatwin/chatsettings.h"
#include "app/onlinewin/playerlist/currentplayerlistwin.h"
#include "app/onlinewin/playerlist/lobbyplayerlistcontrol.h"
#include "app/onlinewin/playerlist/lobbyplayerlistkernel.h"
#include "app/onlinewin/rooms/groupselectorwin.h"
#include "app/shell/chessapp.h"
#include "app/shell/command.h"
#include "app/shell/framemgr/chessframewinmgr.h"
#include "app/shell/itemsourceregistry.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/shellversion.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "framework/draw/color.h"
#include "platform/controls/menu.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

namespace {

// "Challenge", the word the question about a challenge begins with.
constexpr std::int32_t kChallengeText = 2096;
constexpr std::int32_t kFromText = 1118;

// A line of the output pane: the chat line, drawn by itself.
class LobbyOutputEntry : public ListWindowEntry {
public:
    explicit LobbyOutputEntry(const ClientChatData& line) : line_(line) {}
    void Draw(const Point& point, OutputDevice& device) override { line_.Draw(point, device); }
    SString GetText() const override { return line_.GetDisplayText(); }
    SString GetSortText() const override { return line_.GetDisplayText(); }

private:
    ClientChatData line_;
};

} // namespace

LobbyOutputPane::LobbyOutputPane(Window* parent)
    : GenericListWindow(parent, Font(SString("Arial"), kFontHeight), false) {
    // The chat colours of the lines (white, yellow, green, red) are made for a dark ground.
    SetBackgroundColor(Color(ColorBlack));
    if (ChessApp* app = GetChessApp())
        BindChatSettings(app->GetGameServerParams());
    chatPane_ = std::make_unique<LobbyChatWin>(this, [this] { return manager_; });
    chatPane_->CreateChildren();
    chatPane_->Show();
    SetRightWindow(chatPane_.get(), kChatPaneWidth);
}

LobbyOutputPane::~LobbyOutputPane() {
    SetRightWindow(nullptr, 0);
}

void LobbyOutputPane::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    if (!event || !event->IsLobbyEvent() || event->lobbyKind != LobbyEvent::kOutputLine)
        return;
    const auto* line = static_cast<const ClientChatData*>(event->data);
    while (entries.GetCount() >= kMaxLines)
        entries.RemoveAt(0);
    AddEntry(new LobbyOutputEntry(*line));
    GoToEnd();
    UpdateView(1);
}

std::vector<std::string> LobbyOutputPane::GetLines() const {
    std::vector<std::string> lines;
    for (int k = 0; k < entries.GetCount(); ++k)
        lines.emplace_back(entries[k]->GetText().GetStr());
    return lines;
}

LobbyRoomWindow::LobbyRoomWindow(Window* parent)
    : LobbyWin(parent), output_(std::make_unique<LobbyOutputPane>(this)) {
    output_->Show();
}

LobbyRoomWindow::~LobbyRoomWindow() = default;

void LobbyRoomWindow::SetLobbyManager(LobbyManager* manager) {
    players_.reset();
    rooms_.reset();
    LobbyWin::SetLobbyManager(manager);
    if (!manager)
        return;
    // The lobby's commands leave their texts in the program's action trail.
    LobbyPlayerListControl::SetActionRecorder(&Command::SetCurrentText);
    GroupSelectorWin::SetActionRecorder(&Command::SetCurrentText);
    std::unique_ptr<LobbyPlayerListKernel> kernel = manager->CreatePlayerListKernel();
    players_ =
        std::make_unique<CurrentPlayerListWin>(this, *kernel, GetPlainMessageText(kMsgPlayers));
    players_->Show();
    rooms_ = std::make_unique<GroupSelectorWin>(this, manager);
    rooms_->Show();
    Resize();
}

void LobbyRoomWindow::Resize() {
    const Size size = GetOutputSizePixel();
    const int upper = static_cast<int>(kPlayerListShare * size.Height());
    const int tree = rooms_ ? kRoomTreeWidth : 0;
    if (players_)
        players_->SetPosSizePixel(Point(0, 0), Size(size.Width() - tree, upper));
    if (rooms_)
        rooms_->SetPosSizePixel(Point(size.Width() - tree, 0), Size(tree, upper));
    output_->SetPosSizePixel(Point(0, upper), Size(size.Width(), size.Height() - upper));
}

void LobbyFrameLink::ShowPage(const SString& page, bool) {
    shown_ = page;
    // A file or an address of a page is for a page pane; a text is the room's welcome.
    const std::string text = page.GetStr();
    const bool isPlace = text.empty() || text.front() == '/' ||
                         text.find("://") != std::string::npos ||
                         text.find(".htm") != std::string::npos;
    if (!isPlace && manager_)
        manager_->AddOutputLine(page, LobbyManager::kColourConnect, LobbyManager::kNormal);
}

void LobbyChallengeAsker::OnAppEvent(AppEvent& appEvent) {
    auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
    if (!event || !event->IsLobbyEvent() || event->lobbyKind != LobbyEvent::kChallengesChanged)
        return;
    const ChallengeItemList& challenges = *manager_.GetChallengeList();
    std::set<std::int32_t> waiting;
    for (std::int32_t row = 0; row < challenges.GetCount(); ++row) {
        const ChallengeItem& challenge = *challenges.GetItem(row);
        // A challenge of another player to the user, not yet answered.
        if (challenge.GetState() != 0 || challenge.challengerId == manager_.GetOwnId() ||
            challenge.IsOpenSeek())
            continue;
        waiting.insert(challenge.challengerId);
        if (asked_.insert(challenge.challengerId).second) {
            const ChallengeItem copy = challenge;
            manager_.PostToUiThread([this, copy](LobbyManager&) { Ask(copy); });
        }
    }
    // A challenger whose challenge went may challenge again.
    std::erase_if(asked_, [&](std::int32_t id) { return waiting.count(id) == 0; });
}

void LobbyChallengeAsker::Ask(const ChallengeItem& challenge) {
    const ChallengeItem* stored =
        manager_.GetChallengeList()->FindByChallenger(challenge.challengerId);
    if (!stored || stored->GetState() != 0)
        return;
    const ChallengeItem current = *stored;
    SString question = GetMessageText(kChallengeText);
    question += ": ";
    SString summary = current.GetSummary();
    question += summary.EraseTrailingChars(' ');
    question += " ";
    question += GetMessageText(kFromText);
    question += " ";
    question += manager_.GetUserName(current.challengerId);
    question += ". Accept?";
    if (manager_.AskYesNo(question))
        manager_.AcceptChallenge(current);
    else
        manager_.DeclineChallenge(current);
}

void LobbyFrameLink::OpenSessionWindow(GameSession& session) {
    if (ChessFrameWinMgr* frames = GetChessFrameWinMgr())
        frames->OpenWatchGameFrame(&session);
}

namespace {

LobbyRoomWindow* RoomWindowOf(const QuarnLobbyFrameWnd& frame) {
    auto* client = dynamic_cast<FrameFactoryFirstChildWin*>(frame.GetClientWindow());
    return client ? dynamic_cast<LobbyRoomWindow*>(client->GetContent()) : nullptr;
}

} // namespace

QuarnLobbyFrameWnd::QuarnLobbyFrameWnd(std::unique_ptr<FrameFactory> factory, const SString& user)
    : LobbyFrameWnd(std::move(factory)), user_(user) {}

QuarnLobbyFrameWnd::~QuarnLobbyFrameWnd() {
    LeaveServer();
}

void QuarnLobbyFrameWnd::GoOnline(const LogonIdentity& identity,
                                  std::vector<LobbyServerEntry> servers, const SString& trustFile) {
    if (manager_)
        return;
    SystemLobbyClock::SetUserIdleSource([] {
        const RZApp* app = GetRZApp();
        return app ? app->GetUserIdleSeconds() : 0;
    });
    // The manager's lines reach the pane as events; the link's notifications wait for the lobby
    // window proper.
    link_ = std::make_unique<LobbyFrameLink>();
    manager_ = std::make_unique<QuarnLobbyManager>(identity, link_.get());
    link_->SetManager(manager_.get());
    asker_ = std::make_unique<LobbyChallengeAsker>(*manager_);
    if (LobbyRoomWindow* room = RoomWindowOf(*this))
        room->SetLobbyManager(manager_.get());
    manager_->SetServerList(std::move(servers));
    manager_->SetTrustFile(trustFile);
    if (LobbyOutputPane* pane = GetOutputPane())
        pane->SetLobbyManager(manager_.get());
    manager_->ConnectCurrentServer();
}

LobbyOutputPane* QuarnLobbyFrameWnd::GetOutputPane() const {
    LobbyRoomWindow* room = RoomWindowOf(*this);
    return room ? &room->GetOutputPane() : nullptr;
}

CurrentPlayerListWin* QuarnLobbyFrameWnd::GetPlayerList() const {
    LobbyRoomWindow* room = RoomWindowOf(*this);
    return room ? room->GetPlayerList() : nullptr;
}

bool QuarnLobbyFrameWnd::CanClose() {
    return LobbyFrameWnd::CanClose() && (!manager_ || manager_->CanClose());
}

void QuarnLobbyFrameWnd::OnBeforeRemove() {
    LeaveServer();
}

namespace {

bool (*optionsRunner)() = nullptr;

} // namespace

void QuarnLobbyFrameWnd::SetOptionsRunner(bool (*runner)()) {
    optionsRunner = runner;
}

bool QuarnLobbyFrameWnd::ShowOptions() {
    return optionsRunner && optionsRunner();
}

void QuarnLobbyFrameWnd::LeaveServer() {
    if (!manager_)
        return;
    if (LobbyRoomWindow* room = RoomWindowOf(*this))
        room->SetLobbyManager(nullptr);
    asker_.reset();
    manager_->Disconnect();
    manager_->DropConnection();
    if (LobbyOutputPane* pane = GetOutputPane())
        pane->SetLobbyManager(nullptr);
    link_->SetManager(nullptr);
    manager_.reset();
    link_.reset();
}
