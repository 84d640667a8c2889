/*
 * Builds and runs the lobby window, a grid of panes around a central tab window, on top of a lobby
 * manager. windows_ owns the pane windows by kind, while panes and visible, indexed by slot, tell
 * which of them stand in the grid; a window absent from panes may still live as a tab. InitPanes
 * creates the layout and starts a timer, from which the connection is made. Tab callbacks set
 * keyTarget_, the receiver of key input, and those of the two lists also set the list interest,
 * which another timer reports to the server.
 */
#include "app/onlinewin/lobbywin/lobbywin.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/onlinewin/calendar/eventcalendarwin.h"
#include "app/onlinewin/lobbywin/lobbymanagerlobbywinlink.h"
#include "app/onlinewin/streaming/streamingtabwin.h"
#include "app/panegrid/panes/htmlbrowseringridwin.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/settings/gameserverparams.h"
#include "app/settings/rzconfig.h"
#include "platform/system/resources.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The world map's drawing kind, shared by every lobby window.
std::int32_t worldMapKind = 0;

void ShowLobbyError(const char* text) {
    // Without a feedback manager the text is shown nowhere.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

// Runs one creation step; a failure is reported with the step's text and the next step runs.
template <typename Step> void RunStep(const char* failureText, Step step) {
    // Only std::exception and classes derived from it are caught. What the step had built before
    // it threw stays in place.
    try {
        step();
    } catch (const std::exception&) {
        ShowLobbyError(failureText);
    }
}

// The share of the grid a pixel extent takes, in thousandths.
int Thousandths(int pixels, int whole) {
    // The division drops the remainder: 400 of 1200 pixels gives 333, so three such thirds add up
    // to 999. A whole of 0 gives 0 instead of a division by zero.
    return whole > 0 ? pixels * 1000 / whole : 0;
}

// A tab callback of the lobby window.
Link::Function Tab(long (LobbyWin::*callback)(void*)) {
    // The cast holds because the resulting Link is given a LobbyWin as its object; the function
    // must not be paired with an object of another class.
    return static_cast<Link::Function>(callback);
}

// Sizes are in thousandths of the grid, so both extents must lie from 1 to 1000; 0 or 1001 in
// either one fails.
bool IsWithinGrid(const Size& size) {
    return size.Width() > 0 && size.Width() <= 1000 && size.Height() > 0 && size.Height() <= 1000;
}

} // namespace

LobbyWin::LobbyWin(Window* parent, CFrameWnd* frame)
    : GridParentWindow(parent, 0, SString("Lobby"), frame) {
    interestTimer_.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&LobbyWin::OnListViewTimer)));
    mapKindTimer_.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&LobbyWin::OnMapKindTimer)));
    connectTimer_.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&LobbyWin::OnConnect)));
    // Remembering the shared kind lets OnAppEvent tell later whether this window's map is out of
    // date.
    mapKind_ = worldMapKind;
}

LobbyWin::~LobbyWin() {
    calendar_ = nullptr;
    // The timers stop before the window is taken apart, because their handlers use its manager and
    // panes.
    interestTimer_.Stop();
    mapKindTimer_.Stop();
    connectTimer_.Stop();
    // Taking the tabs apart may change the selected tab; with the callbacks cleared, no handler
    // runs on a half-destroyed window.
    if (TabWindow* tabs = GetCentralTabs())
        tabs->ClearCallbacks();
    // The panes go before the manager they may still ask.
    for (LobbyPaneKind kind :
         {LobbyPaneKind::Streaming, LobbyPaneKind::Encoder, LobbyPaneKind::Rooms,
          LobbyPaneKind::PlayerList, LobbyPaneKind::WorldMap, LobbyPaneKind::GameList,
          LobbyPaneKind::Tournament, LobbyPaneKind::Challenges, LobbyPaneKind::InfoBrowser,
          LobbyPaneKind::Chat})
        windows_[static_cast<int>(kind)].reset();
    // These are plain pointers to windows that were just destroyed, so they are emptied before the
    // base class destructor runs.
    panes.fill(nullptr);
    central_.reset();
    // The manager was given a pointer to the link, so it has to go before the link does.
    ownManager_.reset();
    link_.reset();
}

// ---- The lobby manager ----

void LobbyWin::CreateLobbyManager(const LogonIdentity& identity) {
    try {
        // The link comes first because the manager's constructor takes it. If either step throws,
        // no own manager remains and creationError_ keeps the reason; success clears it.
        link_ = CreateWinLink();
        ownManager_ = MakeLobbyManager(identity, *link_);
        creationError_ = SString();
    } catch (const std::exception& error) {
        ownManager_.reset();
        creationError_ = SString("Create LobbyManager Exception: ") + SString(error.what());
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(creationError_);
    }
}

std::unique_ptr<LobbyManager> LobbyWin::MakeLobbyManager(const LogonIdentity& identity,
                                                         LobbyManagerWinLink& link) {
    return std::make_unique<LobbyManager>(identity, &link);
}

std::unique_ptr<LobbyManagerWinLink> LobbyWin::CreateWinLink() {
    return std::make_unique<LobbyManagerLobbyWinLink>(this);
}

// ---- The grid ----

void LobbyWin::InitPanes() {
    try {
        // If either call throws, the error is shown and the window carries on with the panes that
        // were made.
        Init();
        GridParentWindow::InitPanes();
    } catch (const std::exception&) {
        ShowLobbyError("LobbyWin Construction Exception");
    }
    if (TabWindow* tabs = GetCentralTabs(); tabs && tabs->GetTabCount() > 0)
        tabs->SetCurSel(0);
    // The Info page says that the lobby connects until the room's page comes; the browser
    // shows web pages only, so the program's page is shown as its HTML.
    if (HTMLBrowserInGridWin* browser = GetBrowser())
        RunStep("Browser Error", [browser] {
            // A file that is missing or cannot be opened yields an empty string, which leads to
            // the blank page below. Binary mode keeps the page's bytes unchanged.
            std::ifstream file(plat::GetResourceFolder() + kConnectingPage, std::ios::binary);
            const std::string page{std::istreambuf_iterator<char>(file), {}};
            if (page.empty())
                browser->Navigate(SString("about:blank"));
            else
                browser->ShowHtml(
                    SString(page.c_str(), 0, static_cast<unsigned>(page.size()), true));
        });
    // The connect step runs once the message loop takes over, and never after the window went.
    connectTimer_.Start(1);
}

// Handler of connectTimer_. It does nothing without a manager or when manager_ is set. RunStep
// turns an exception from the connect into an error message, so that it does not escape into the
// timer.
long LobbyWin::OnConnect(void*) {
    LobbyManager* manager = GetLobbyManager();
    if (!manager || manager_)
        return 0;
    RunStep("LobbyWin Connect Exception", [this, manager] {
        Invalidate();
        manager->ConnectCurrentServer();
    });
    return 0;
}

void LobbyWin::CreatePanes() {
    // The tab container has to exist before the steps below, because AddTab does nothing without
    // it. Each pane is made in a step of its own, so one that fails does not keep the others from
    // being made.
    central_ = std::make_unique<TabInGridWindow>(this, SString());
    // The Info step runs before the other tabs are added, because ShowInfoPage brings the page to
    // the front by selecting index 0.
    if (settings_ && settings_->publish)
        RunStep("Create HTML Window - Exception", [this] {
            auto browser = LobbyPaneFactory::Make(LobbyPaneKind::InfoBrowser, *this, SString());
            if (!browser)
                return;
            windows_[static_cast<int>(LobbyPaneKind::InfoBrowser)] = std::move(browser);
            AddTab(GetPaneWindow(LobbyPaneKind::InfoBrowser), SString("Info"),
                   Tab(&LobbyWin::OnInfoTabSelected));
        });
    RunStep("Create Player List - Exception", [this] {
        const SString title = GetPlainMessageText(kMsgPlayers);
        windows_[static_cast<int>(LobbyPaneKind::PlayerList)] =
            LobbyPaneFactory::Make(LobbyPaneKind::PlayerList, *this, title);
        // The player list receives the keys until a tab callback names another pane.
        keyTarget_ = GetPaneWindow(LobbyPaneKind::PlayerList);
        AddTab(keyTarget_, title, Tab(&LobbyWin::OnPlayerListTabSelected));
    });
    RunStep("Create Challenges - Exception", [this] {
        CreatePaneOfKind(LobbyPaneKind::Challenges, kMsgChallenges, kChallengesPane, "Challenges");
    });
    RunStep("Create Game List - Exception", [this] {
        const SString title = GetPlainMessageText(kMsgGames);
        windows_[static_cast<int>(LobbyPaneKind::GameList)] =
            LobbyPaneFactory::Make(LobbyPaneKind::GameList, *this, title);
        AddTab(GetPaneWindow(LobbyPaneKind::GameList), title,
               Tab(&LobbyWin::OnGameListTabSelected));
    });
    RunStep("Create World Map - Exception", [this] { CreateWorldMap(); });
    RunStep("Create Chat - Exception",
            [this] { CreatePaneOfKind(LobbyPaneKind::Chat, kMsgChat, kChatPane, "Chat"); });
    RunStep("Create Room Win - Exception",
            [this] { CreatePaneOfKind(LobbyPaneKind::Rooms, kMsgRooms, kRoomsPane, "Rooms"); });
}

// Makes a pane that stands in the grid from the start and not in the tabs. The key names the
// slot's recipe, and other recipes refer to it by that name, as SetDefaultLayout does with Chat
// and Challenges.
void LobbyWin::CreatePaneOfKind(LobbyPaneKind kind, std::int32_t title, int slot, const char* key) {
    std::unique_ptr<Window>& window = windows_[static_cast<int>(kind)];
    window = LobbyPaneFactory::Make(kind, *this, GetPlainMessageText(title));
    SetPane(window.get(), slot);
    recipes[static_cast<std::size_t>(slot)].Init(GridOrientHorizontal, SString(key));
}

void LobbyWin::AddTab(Window* window, const SString& caption, Link::Function callback) {
    TabWindow* tabs = GetCentralTabs();
    if (!tabs || !window)
        return;
    // The handler is stored under the index that AddTab returned, so a negative index must not get
    // that far. A null callback, as CallbackOfSlot gives for some slots, leaves the tab without a
    // handler.
    const int index = tabs->AddTab(window, caption);
    if (index >= 0 && callback)
        tabs->OnTabShown[static_cast<std::size_t>(index)] = Link(this, callback);
}

void LobbyWin::AfterCreatePanes() {
    // The layout is computed once the panes exist, since the width of the central column depends
    // on their tool rows.
    SetDefaultLayout();
}

void LobbyWin::CreateWorldMap() {
    const SString title = GetPlainMessageText(kMsgWorldMap);
    windows_[static_cast<int>(LobbyPaneKind::WorldMap)] =
        LobbyPaneFactory::Make(LobbyPaneKind::WorldMap, *this, title);
    AddTab(GetPaneWindow(LobbyPaneKind::WorldMap), title, Tab(&LobbyWin::OnWorldMapTabSelected));
}

// The default layout: only the chat, rooms and challenges panes are shown; every recipe is
// given its preferred size (here in thousandths of the work area), its neighbours and its
// minimum size.
void LobbyWin::SetDefaultLayout() {
    // This relies on chat, rooms and challenges having the lowest slot numbers; a slot numbered
    // after kChallengesPane starts hidden.
    for (int slot = 0; slot < kLobbyPanes; ++slot)
        visible[static_cast<std::size_t>(slot)] = slot <= kChallengesPane;
    BuildDefaultLayout();
    const Size area = GetWorkAreaClientSize();
    // With an area of 1200 by 900 and a central column of 400, wide is 800. Chat then gets 800 by
    // 600 pixels, or 666 by 666 thousandths, and rooms 800 by 300, or 666 by 333. Challenges gets
    // 400 by 180, or 333 by 200, and the free space 400 by 720, or 333 by 800.
    const int w = area.Width();
    const int h = area.Height();
    const int central = GetCentralColumnWidth(w);
    const int wide = w - central;
    struct Entry {
        int slot;
        const char* key;
        int width;
        int height;
        std::vector<std::pair<const char*, const char*>> places;
        Size minimum;
    };
    const std::vector<std::pair<const char*, const char*>> beside = {
        {"GFS", "L"}, {"Challenges", "L"}, {"Chat", "U"}};
    // A null key marks a recipe that CreatePaneOfKind has already named. The height of challenges
    // is written as h - 4 * (h / 5) so that it takes the pixels lost in the division: an h of 903
    // gives 720 for the four fifths and 183 for challenges.
    const std::vector<Entry> entries = {
        {kChatPane, nullptr, wide, 2 * (h / 3), {{"GFS", "L"}}, Size(100, 140)},
        {kRoomsPane, nullptr, wide, h / 3, {{"GFS", "L"}, {"Chat", "U"}}, Size(100, 140)},
        {kChallengesPane, nullptr, central, h - 4 * (h / 5), {{"GFS", "U"}}, Size(100, 140)},
        {kPlayersPane,
         "Players",
         static_cast<int>(0.7 * wide),
         4 * (h / 5),
         {{"GFS", "U"}},
         Size(100, 140)},
        {kGamesPane,
         "Games",
         wide,
         2 * (h / 5),
         {{"GFS", "L"}, {"Players", "U"}, {"Challenges", "L"}, {"Chat", "U"}},
         Size(100, 140)},
        {kWorldMapPane, "Worldmap", wide, 4 * (h / 5), beside, Size(100, 140)},
        {kNetMeetingPane, "NetMeeting", wide, 2 * (h / 3), beside, Size(300, 240)},
        {kTournamentPane,
         "Tournament",
         wide,
         2 * (h / 5),
         {{"GFS", "L"}, {"Players", "U"}, {"Challenges", "L"}, {"Chat", "U"}},
         Size(100, 140)},
        {kStreamingPane, "Streaming", wide, 2 * (h / 3), beside, Size(200, 200)},
        {kEncoderPane, "Streaming", wide, 2 * (h / 3), beside, Size(200, 200)},
        {kExtraChatPane, "Streaming", wide, h / 3, beside, Size(200, 200)},
    };
    for (const Entry& entry : entries) {
        GridLayoutRecipe& recipe = recipes[static_cast<std::size_t>(entry.slot)];
        if (entry.key)
            recipe.Init(GridOrientHorizontal, SString(entry.key));
        recipe.Begin(GridOrientHorizontal,
                     Size(Thousandths(entry.width, w), Thousandths(entry.height, h)));
        for (const auto& [neighbour, side] : entry.places)
            recipe.Place(SString(neighbour), SString(side));
        recipe.minSize = entry.minimum;
    }
    // The free space takes the four fifths that challenges leaves over, so in pixels the two
    // heights add up to h.
    freeSpaceSize = Size(Thousandths(central, w), Thousandths(4 * (h / 5), h));
}

int LobbyWin::GetCentralColumnWidth(int areaWidth) const {
    // A third of the area, wider where a list of the column (the central tabs' lists and the
    // challenges below them) needs it for all the buttons of its tool row, up to half the area.
    constexpr int kTabBorders = 8;
    // For an area of 1200 the start is 400. A tool row of 500 widens it to 508, while one of 700
    // would ask for 708 and is held at 600. Kinds whose window is absent or is no InGridWindow do
    // not count.
    int width = areaWidth / 3;
    for (const LobbyPaneKind kind :
         {LobbyPaneKind::PlayerList, LobbyPaneKind::GameList, LobbyPaneKind::Challenges})
        if (auto* pane = dynamic_cast<InGridWindow*>(GetPaneWindow(kind)))
            width = std::max(width, pane->GetToolRowMinWidth() + kTabBorders);
    return std::min(width, areaWidth / 2);
}

Window* LobbyWin::GetMainPane() {
    return central_.get();
}

void LobbyWin::ReadLayout(RZConfig& config) {
    // The base class reads the file first; the checks and settings below then override what it
    // stored.
    GridParentWindow::ReadLayout(config);
    // A layout whose sizes cannot be the grid's (a damaged or foreign file) is not used.
    bool usable = IsWithinGrid(freeSpaceSize);
    // Only visible slots are checked, so a hidden one may hold a size outside the range without
    // the layout being rejected.
    for (int slot = 0; slot < kLobbyPanes; ++slot)
        if (visible[static_cast<std::size_t>(slot)] &&
            !IsWithinGrid(recipes[static_cast<std::size_t>(slot)].size))
            usable = false;
    if (!usable)
        SetDefaultLayout();
    // Whatever the file says, chat is shown and the two lists go back to the central tabs: their
    // flags are cleared, and PlaceWindowsAfterLoad moves a list that still stands in panes.
    visible[kChatPane] = true;
    visible[kPlayersPane] = false;
    visible[kGamesPane] = false;
    PlaceWindowsAfterLoad();
    // The encoder pane is not brought back by a stored layout; it has to be opened anew.
    visible[kEncoderPane] = false;
}

void LobbyWin::PlaceWindowsAfterLoad() {
    for (int slot : {kGamesPane, kPlayersPane})
        if (panes[static_cast<std::size_t>(slot)])
            MovePaneToTab(slot);
}

// Answers whether the window may close, and has effects even when the answer is no: streaming is
// stopped and hidden before a running recording can refuse. The watch sessions are closed only
// after the manager has agreed to it.
bool LobbyWin::QueryClose() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ProcessPendingMessages();
    if (IsPaneShown(kStreamingPane)) {
        if (MediaTabPane* player = MediaPane(kStreamingPane); player && player->IsMediaRunning())
            player->StopMedia();
        HidePane(kStreamingPane, true, true);
    }
    if (IsPaneShown(kEncoderPane)) {
        if (MediaTabPane* encoder = MediaPane(kEncoderPane); encoder && encoder->IsMediaRunning()) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowInfo(SString("Stop recording before logging off"));
            return false;
        }
        HidePane(kEncoderPane, true, true);
    }
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return true;
    if (!manager->WatchSessionsMayClose())
        return false;
    manager->CloseWatchSessions();
    // Asked again after the close, because a session that stays open keeps the lobby window open
    // too.
    return !manager->HasWatchSessions();
}

// The tab callbacks go first, so that tab changes during the shutdown no longer reach their
// handlers. The media panes are hidden before the layout is written, so it is stored with them
// closed. Without a bag no layout is stored, but the connection still ends.
void LobbyWin::SaveLayout(const DirEntry& path) {
    if (TabWindow* tabs = GetCentralTabs())
        tabs->ClearCallbacks();
    LobbyManager* manager = GetLobbyManager();
    if (manager)
        manager->DropConnection();
    // The pane is shown here, so the toggle takes its hiding branch, where the argument plays no
    // part.
    if (IsPaneShown(kStreamingPane))
        ToggleStreamingPane(false);
    if (IsPaneShown(kEncoderPane))
        ToggleEncoderPane();
    if (GetBag()) {
        FeedBackManager* feedback = GetFeedBackManager();
        if (feedback)
            feedback->ShowHourGlass(true);
        GridParentWindow::SaveLayout(path);
        if (feedback)
            feedback->ShowHourGlass(false);
    }
    // The manager is used at both ends: DropConnection ran before the panes were put away,
    // Disconnect runs after the layout was stored.
    if (manager)
        manager->Disconnect();
}

// The order of the tests counts. A termination request passes at once, then the base class and the
// manager may refuse, and the user is asked only while logged on. An OK is kept in
// closeConfirmed_, so a further call does not ask again; after a Cancel it stays false and the
// question returns.
bool LobbyWin::CanClosePanes() {
    // A program told to end (SIGTERM, SIGINT) leaves the server without a question.
    if (FeedBackManager::IsTerminationRequested())
        return true;
    if (!GridParentWindow::CanClosePanes())
        return false;
    LobbyManager* manager = GetLobbyManager();
    if (manager && !manager->CanClose())
        return false;
    if (!manager || !manager->IsLoggedOn() || closeWithoutAsking_ || closeConfirmed_)
        return true;
    closeConfirmed_ = AskOkCancel(GetMessageText(kMsgCloseQuestion));
    return closeConfirmed_;
}

void LobbyWin::Resize() {
    GridParentWindow::Resize();
    Invalidate();
}

bool LobbyWin::KeyInput(const KeyEvent& event) {
    return keyTarget_ && keyTarget_->KeyInput(event);
}

bool LobbyWin::MouseWheel(const MouseEvent& event) {
    TabWindow* tabs = GetCentralTabs();
    return tabs && tabs->MouseWheel(event);
}

void LobbyWin::OnAppEvent(AppEvent& event) {
    GridParentWindow::OnAppEvent(event);
    // The event also reaches windows whose map already has the shared kind, and the comparison
    // keeps them from rebuilding. Two quick toggles take the kind from 0 to 1 and back to 0, and
    // then no map is rebuilt.
    if (event.kind == kWorldMapKindEvent && mapKind_ != worldMapKind)
        RebuildWorldMap();
    if (IsLobbyEventOf(event, kShowTournamentEvent))
        if (TabWindow* tabs = GetCentralTabs()) {
            // As long as no tournament window exists, the player list is brought to the front
            // instead.
            Window* tournament = GetPaneWindow(LobbyPaneKind::Tournament);
            tabs->SetCurSel(
                tabs->IndexOf(tournament ? tournament : GetPaneWindow(LobbyPaneKind::PlayerList)));
        }
}

// ---- Panes and tabs ----

Window* LobbyWin::GetPaneWindow(LobbyPaneKind kind) const {
    // Null until the pane of the kind has been made, and again once its window was destroyed.
    // windows_ keeps the ownership.
    return windows_[static_cast<int>(kind)].get();
}

TabWindow* LobbyWin::GetCentralTabs() const {
    return central_ ? central_->GetTabWindow() : nullptr;
}

HTMLBrowserInGridWin* LobbyWin::GetBrowser() const {
    return dynamic_cast<HTMLBrowserInGridWin*>(GetPaneWindow(LobbyPaneKind::InfoBrowser));
}

MediaTabPane* LobbyWin::MediaPane(int slot) const {
    return dynamic_cast<MediaTabPane*>(GetPaneWindow(KindOfSlot(slot)));
}

bool LobbyWin::IsPaneShown(int slot) {
    // Both tests are needed: SetDefaultLayout marks slots visible whether or not a window was made
    // for them, and a slot can hold a window that is hidden.
    return panes[static_cast<std::size_t>(slot)] && visible[static_cast<std::size_t>(slot)];
}

LobbyPaneKind LobbyWin::KindOfSlot(int slot) {
    switch (slot) {
    case kChatPane:
        return LobbyPaneKind::Chat;
    case kRoomsPane:
        return LobbyPaneKind::Rooms;
    case kChallengesPane:
        return LobbyPaneKind::Challenges;
    case kPlayersPane:
        return LobbyPaneKind::PlayerList;
    case kGamesPane:
        return LobbyPaneKind::GameList;
    case kWorldMapPane:
        return LobbyPaneKind::WorldMap;
    case kTournamentPane:
        return LobbyPaneKind::Tournament;
    case kStreamingPane:
        return LobbyPaneKind::Streaming;
    // The encoder slot ends up here, and so do kNetMeetingPane and kExtraChatPane, which have no
    // kind of their own. A new slot needs its own case, or it is taken for the encoder.
    default:
        return LobbyPaneKind::Encoder;
    }
}

Link::Function LobbyWin::CallbackOfSlot(int slot) const {
    switch (slot) {
    case kPlayersPane:
        return static_cast<Link::Function>(&LobbyWin::OnPlayerListTabSelected);
    case kGamesPane:
        return static_cast<Link::Function>(&LobbyWin::OnGameListTabSelected);
    case kWorldMapPane:
        return static_cast<Link::Function>(&LobbyWin::OnWorldMapTabSelected);
    case kTournamentPane:
        return static_cast<Link::Function>(&LobbyWin::OnTournamentTabSelected);
    default:
        return nullptr;
    }
}

void LobbyWin::TogglePaneOrTab(int slot) {
    // The state is read before the change, so a shown pane becomes a tab and a tab becomes a pane.
    ShowPaneOrTab(slot, !IsPaneShown(slot));
    // As a tab the games list asks for its data in its callback. A pane has no such callback, so
    // the request is made here.
    if (slot == kGamesPane && IsPaneShown(kGamesPane))
        if (LobbyManager* manager = GetLobbyManager())
            manager->RequestRoomData(false);
}

void LobbyWin::ShowPaneOrTab(int slot, bool asPane) {
    if (!asPane) {
        MovePaneToTab(slot);
        return;
    }
    Window* window = GetPaneWindow(KindOfSlot(slot));
    TabWindow* tabs = GetCentralTabs();
    if (!window || !tabs || IsPaneShown(slot))
        return;
    // The window leaves the tabs before it gets its new parent and slot, so it is not held in both
    // places. windows_ owns it throughout.
    tabs->RemoveTab(window);
    window->ChangeParent(this);
    SetPane(window, slot);
    ShowPane(slot, true);
    window->Resize();
}

void LobbyWin::MovePaneToTab(int slot) {
    Window* window = panes[static_cast<std::size_t>(slot)];
    if (!window)
        return;
    GridLayoutRecipe& recipe = recipes[static_cast<std::size_t>(slot)];
    // The placement is recorded while the window is still part of the layout, so the recipe can
    // put it back there later. Only then are the layout entry, the flag and the slot pointer
    // cleared; the window itself lives on in windows_ and becomes a tab.
    RecordPlacement(window, recipe);
    RemoveFromLayout(window);
    visible[static_cast<std::size_t>(slot)] = false;
    panes[static_cast<std::size_t>(slot)] = nullptr;
    AddTab(window, window->GetText(), CallbackOfSlot(slot));
    RefreshLayout();
    // The front tab becomes index 0 and not the tab just added.
    if (TabWindow* tabs = GetCentralTabs())
        tabs->SetCurSel(0);
}

void LobbyWin::ToggleStreamingPane(bool askForStream) {
    if (IsPaneShown(kStreamingPane)) {
        HidePane(kStreamingPane, true, true);
        return;
    }
    // Built at the first opening and kept while hidden, so a later opening shows the same window
    // again.
    if (!GetPaneWindow(LobbyPaneKind::Streaming))
        CreateStreamingPane();
    ShowPane(kStreamingPane, true);
    if (askForStream)
        AskForStream();
}

void LobbyWin::CreateStreamingPane() {
    std::unique_ptr<Window>& window = windows_[static_cast<int>(LobbyPaneKind::Streaming)];
    window = LobbyPaneFactory::Make(LobbyPaneKind::Streaming, *this, SString());
    SetPane(window.get(), kStreamingPane);
    window->Resize();
}

void LobbyWin::ToggleEncoderPane() {
    if (IsPaneShown(kEncoderPane)) {
        HidePane(kEncoderPane, true, true);
        return;
    }
    // An existing encoder window is just shown again. Without one only a request goes to the
    // server; the window is made in ShowEncoderPane, which the window link calls from ShowEncoder.
    if (GetPaneWindow(LobbyPaneKind::Encoder)) {
        ShowPane(kEncoderPane, true);
        AskForStream();
        return;
    }
    RequestEncoder();
}

void LobbyWin::RequestEncoder() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return;
    SocketsMessage request(kEncoderRequestMessage, manager->GetOwnId(), 1);
    manager->Send(request, 0);
}

void LobbyWin::ToggleExtraChat(int slot) {
    ShowExtraChat(slot, !IsPaneShown(slot));
}

void LobbyWin::ShowExtraChat(int slot, bool asPane) {
    // The chat pane of this program has one chat window: there is no second one to move.
    if (slot != kExtraChatPane || !panes[static_cast<std::size_t>(slot)])
        return;
    if (asPane)
        ShowPane(slot, true);
    else
        HidePane(slot, true, true);
    if (settings_)
        settings_->chat2InTab = !asPane;
}

void LobbyWin::ShowEncoderPane() {
    // A repeated call while the pane is shown changes nothing and asks for no streams.
    if (IsPaneShown(kEncoderPane))
        return;
    if (!GetPaneWindow(LobbyPaneKind::Encoder))
        CreateEncoderPane();
    AskForStream();
    ShowPane(kEncoderPane, true);
}

void LobbyWin::CreateEncoderPane() {
    std::unique_ptr<Window>& window = windows_[static_cast<int>(LobbyPaneKind::Encoder)];
    window = LobbyPaneFactory::Make(LobbyPaneKind::Encoder, *this, SString());
    SetPane(window.get(), kEncoderPane);
    window->Resize();
}

// The room's stream is asked for when the current room carries one.
void LobbyWin::AskForStream() {
    // The streaming helper asks for the current room's channels, when the room has media.
    LobbyManager* manager = GetLobbyManager();
    if (StreamingHelper* streaming = manager ? manager->GetStreamingHelper() : nullptr)
        streaming->RequestRoomStreams();
}

// Sorts the text into two paths. Plain text goes to the chat output and, wrapped by TextPage, to
// the browser; bringToFront is not looked at there. HTML, files and addresses go to the browser
// alone, and the Info tab comes to the front only if that was asked for and MayShowInfoTab agrees.
void LobbyWin::ShowInfoPage(const SString& text, bool bringToFront) {
    HTMLBrowserInGridWin* browser = GetBrowser();
    if (!IsPagePlace(text)) {
        // A room's welcome text is read in the chat, where the user looks, once: the room
        // list's text of the room entered and the server's page of that room say it twice.
        if (text == welcomeText_)
            return;
        // Only the latest text is remembered: A, A is printed once, while A, B, A is printed three
        // times. It is stored even when there is no manager to print it.
        welcomeText_ = text;
        if (LobbyManager* manager = GetLobbyManager())
            manager->AddOutputLine(text, LobbyManager::kColourConnect, LobbyManager::kNormal);
        // The Info page shows the room's text too, as a page of its own.
        if (browser && text.Len() > 0)
            browser->ShowHtml(TextPage(text));
        return;
    }
    if (!browser)
        return;
    // A page's HTML is shown as it is; a file or an address is gone to.
    if (text.GetStr()[0] == '<')
        browser->ShowHtml(text);
    else
        browser->Navigate(text);
    if (bringToFront && MayShowInfoTab())
        if (TabWindow* tabs = GetCentralTabs())
            tabs->SetCurSel(0);
}

// Wraps plain text as a small HTML page, with the markup characters escaped so that the browser
// shows them as text. The text is made UTF-8 first, to match the declared charset. Going byte by
// byte is sound there, since the bytes of a multi-byte UTF-8 character never equal an ASCII
// character.
SString LobbyWin::TextPage(const SString& text) {
    std::string escaped;
    for (const char c : std::string(text.AnsiToUTF8().GetStr())) {
        if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '&')
            escaped += "&amp;";
        else
            escaped += c;
    }
    const std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>" +
                             escaped + "</p></body></html>";
    return SString(page.c_str(), 0, static_cast<unsigned>(page.size()), true);
}

bool LobbyWin::IsPagePlace(const SString& page) {
    // A file or an address of a page, or a page's HTML, not a text of its own.
    const std::string text = page.GetStr();
    // For example, /home/page, info.html and an HTML text count as places, while "Welcome to the
    // main room" does not. An empty string counts as a place too, so it is never printed as a
    // welcome text.
    return text.empty() || text.front() == '/' || text.front() == '<' ||
           text.find("://") != std::string::npos || text.find(".htm") != std::string::npos;
}

void LobbyWin::RefreshInfoPage() {
    HTMLBrowserInGridWin* browser = GetBrowser();
    if (!browser)
        return;
    browser->Refresh();
    if (MayShowInfoTab())
        GetCentralTabs()->SetCurSel(0);
}

SString LobbyWin::GetBrowserLocation() const {
    HTMLBrowserInGridWin* browser = GetBrowser();
    return browser ? browser->GetLocationURL() : SString();
}

bool LobbyWin::MayShowInfoTab() const {
    LobbyManager* manager = GetLobbyManager();
    if (!manager)
        return true;
    const LocalPlayerItem* own = manager->GetLocalPlayer();
    const TournamentAssistant* tournament = manager->GetTournamentAssistant();
    // The Info page must not cover the other tabs while the tournament assistant has an event or
    // the own player's state has the bit of value 4: a state of 6 has it, a state of 3 does not.
    return !(tournament && tournament->HasAnyEvent()) && !(own && (own->GetState() & 4));
}

void LobbyWin::ShowOwnTitle() {
    ClosePanelAndRepaint();
    record.Note("ShowOwnTitle");
}

void LobbyWin::ClosePanelAndRepaint() {
    Invalidate();
    record.Note("ClosePanelAndRepaint");
}

Window* LobbyWin::ShowTournamentTab() {
    std::unique_ptr<Window>& window = windows_[static_cast<int>(LobbyPaneKind::Tournament)];
    TabWindow* tabs = GetCentralTabs();
    // The first call makes the window and its tab; later calls only select the tab and return the
    // same window, which this object still owns.
    if (!window) {
        const SString title = GetPlainMessageText(kMsgTournament);
        window = LobbyPaneFactory::Make(LobbyPaneKind::Tournament, *this, title);
        AddTab(window.get(), title, Tab(&LobbyWin::OnTournamentTabSelected));
    }
    if (tabs)
        tabs->SetCurSel(tabs->IndexOf(window.get()));
    return window.get();
}

void LobbyWin::CloseTournamentTab() {
    std::unique_ptr<Window>& window = windows_[static_cast<int>(LobbyPaneKind::Tournament)];
    if (!window)
        return;
    // The window may stand as a tab or as a pane, so it is taken out of both places before it is
    // destroyed. The slot pointer is cleared as well, because panes does not own the window.
    if (TabWindow* tabs = GetCentralTabs())
        tabs->RemoveTab(window.get());
    if (panes[kTournamentPane] == window.get())
        HidePaneWindow(window.get());
    panes[kTournamentPane] = nullptr;
    window.reset();
}

void LobbyWin::ShowEventCalendar(const SocketsMessage& message) {
    if (!calendar_)
        return;
    // The parameter is const, so the calendar is handed a local copy to read from.
    SocketsMessage copy = message;
    calendar_->OnCalendarMessage(copy);
}

void LobbyWin::AuthoriseEventCalendar() {
    if (calendar_)
        calendar_->SetAuthorised(true);
}

void LobbyWin::SelectChatFirstTab() {
    record.Note("SelectChatFirstTab");
}

void LobbyWin::SelectWorldMapAt(const GeoPosition& position) {
    // The tab is selected even if the window is only an empty pane; the position goes on only to a
    // window that is a LobbyMapPane.
    if (TabWindow* tabs = GetCentralTabs())
        if (Window* map = GetPaneWindow(LobbyPaneKind::WorldMap))
            tabs->SetCurSel(tabs->IndexOf(map));
    if (auto* map = dynamic_cast<LobbyMapPane*>(GetPaneWindow(LobbyPaneKind::WorldMap)))
        map->ShowPlayerLocation(position);
    char text[64];
    // A latitude of 10.5 and a longitude of -3.25 give "SelectWorldMapAt 10.5000 -3.2500".
    // snprintf cuts a longer text to the buffer, so it cannot overflow.
    std::snprintf(text, sizeof text, "SelectWorldMapAt %.4f %.4f", position.latitude,
                  position.longitude);
    record.Note(text);
}

// Answers whether a world map window exists and leaves the tabs and panes as they are.
bool LobbyWin::ShowWorldMapWindow() {
    return GetPaneWindow(LobbyPaneKind::WorldMap) != nullptr;
}

void LobbyWin::ToggleWorldMapKind() {
    worldMapKind = worldMapKind == 0 ? 1 : 0;
    // A timer that is already running is left alone, so several toggles within the delay share the
    // broadcast that is due, and it finds the latest kind.
    if (!mapKindTimer_.IsActive())
        mapKindTimer_.Start(kMapEventDelay);
}

std::int32_t LobbyWin::GetWorldMapKind() {
    return worldMapKind;
}

long LobbyWin::OnMapKindTimer(void*) {
    AppEvent event(kWorldMapKindEvent);
    // The change travels over the bus even for the window where it was made, so each lobby window
    // decides in its own OnAppEvent whether to rebuild.
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(event, nullptr);
    return 0;
}

// Replaces the map window by one made for the current shared kind. The old window is first taken
// out of the tabs, the grid, its slot and keyTarget_, because the assignment of the new one
// destroys it. The new map always starts as a tab, even if the old one stood as a pane.
void LobbyWin::RebuildWorldMap() {
    std::unique_ptr<Window>& map = windows_[static_cast<int>(LobbyPaneKind::WorldMap)];
    TabWindow* tabs = GetCentralTabs();
    if (map && tabs)
        tabs->RemoveTab(map.get());
    // The test of map itself matters: an empty slot and a missing map are both null and would
    // compare equal.
    if (panes[kWorldMapPane] == map.get() && map)
        HidePaneWindow(map.get());
    panes[kWorldMapPane] = nullptr;
    if (keyTarget_ == map.get())
        keyTarget_ = nullptr;
    const SString title = GetPlainMessageText(kMsgWorldMap);
    map = LobbyPaneFactory::Make(LobbyPaneKind::WorldMap, *this, title);
    // Set after the new window was made, so if the maker throws, the window still counts as out of
    // date and the next map event tries again.
    mapKind_ = worldMapKind;
    AddTab(map.get(), title, Tab(&LobbyWin::OnWorldMapTabSelected));
    if (tabs)
        tabs->SetCurSel(tabs->IndexOf(map.get()));
    record.Note("RebuildWorldMap");
}

bool LobbyWin::IsSelectedTab(LobbyPaneKind kind) {
    TabWindow* tabs = GetCentralTabs();
    Window* window = GetPaneWindow(kind);
    return tabs && window && tabs->GetSelectedWindow() == window;
}

// A list counts as seen when it stands as a shown pane or is the front tab. With neither, the
// stored word becomes 0 and no timer is started; a timer still running then sends nothing, because
// OnListViewTimer skips 0.
void LobbyWin::OnFrameActivated() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager || !manager->IsLoggedOn())
        return;
    std::int32_t word = 0;
    if (IsPaneShown(kPlayersPane) || IsSelectedTab(LobbyPaneKind::PlayerList))
        word |= kPlayersShown;
    if (IsSelectedTab(LobbyPaneKind::GameList) || IsPaneShown(kGamesPane))
        word |= kGamesShown;
    listInterest_ = word;
    if (word != 0)
        interestTimer_.Start(kActivatedDelay);
}

void LobbyWin::OnFrameDeactivated() {
    LobbyManager* manager = GetLobbyManager();
    if (!manager || !manager->IsLoggedOn())
        return;
    SetInterest(ListInterestBits() + kPlayersHidden, kDeactivatedDelay);
}

// ---- The list interest ----

void LobbyWin::SetInterest(std::int32_t word, unsigned long delay) {
    // Nothing is sent here. The word in place when the timer fires is the one reported, so quick
    // changes of tab can end in a single message.
    listInterest_ = word;
    interestTimer_.Start(delay);
}

long LobbyWin::OnListViewTimer(void*) {
    LobbyManager* manager = GetLobbyManager();
    // A word that equals the last one reported is not sent again: after A was sent, a change to B
    // and back to A before the timer fires sends nothing. The login is checked here too, since it
    // may have ended during the delay.
    if (!manager || !manager->IsLoggedOn() || listInterest_ == 0 || listInterest_ == lastReported_)
        return 0;
    SocketsMessage message(kListInterestMessage, manager->GetOwnId(), 1);
    message.GetStream().WriteInt(listInterest_);
    manager->Send(message, 0);
    // Noted only after the send, so a word held back by the test above does not count as reported.
    lastReported_ = listInterest_;
    return 0;
}

long LobbyWin::OnInfoTabSelected(void*) {
    keyTarget_ = GetPaneWindow(LobbyPaneKind::InfoBrowser);
    return 0;
}

long LobbyWin::OnPlayerListTabSelected(void*) {
    std::int32_t word = kPlayersShown;
    // With the games list as a pane the word holds kPlayersShown alone; otherwise the bits of
    // ListInterestBits are added.
    if (!IsPaneShown(kGamesPane))
        word += ListInterestBits();
    SetInterest(word, kPlayerTabDelay);
    keyTarget_ = GetPaneWindow(LobbyPaneKind::PlayerList);
    return 0;
}

long LobbyWin::OnGameListTabSelected(void*) {
    if (LobbyManager* manager = GetLobbyManager())
        manager->RequestRoomData(false);
    std::int32_t word = kGamesShown;
    // Selecting the games tab covers the player list if that is a tab too, so it is reported as
    // hidden unless it stands as a pane of its own.
    if (!IsPaneShown(kPlayersPane))
        word += kPlayersHidden;
    SetInterest(word, kGameTabDelay);
    keyTarget_ = GetPaneWindow(LobbyPaneKind::GameList);
    return 0;
}

long LobbyWin::OnWorldMapTabSelected(void*) {
    keyTarget_ = GetPaneWindow(LobbyPaneKind::WorldMap);
    // An EmptyLobbyPane is no LobbyMapPane, so it skips the map's own layout step but still takes
    // the keys and is repainted.
    if (auto* map = dynamic_cast<LobbyMapPane*>(keyTarget_))
        map->OnTabSelected();
    if (keyTarget_)
        keyTarget_->Invalidate();
    return 0;
}

long LobbyWin::OnTournamentTabSelected(void*) {
    // Null if the tournament window is absent; KeyInput tests for that.
    keyTarget_ = GetPaneWindow(LobbyPaneKind::Tournament);
    return 0;
}
