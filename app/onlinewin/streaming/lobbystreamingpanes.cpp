/*
 * Builds the lobby's playing and recording panes and wires them to the manager's streaming helper.
 * A pane is constructed bare; CreateTabs then has the base class add the media tab and the log,
 * and appends the pane's own third tab. Registration with the helper happens while the tabs are
 * made and is undone in the destructors, so the helper must still be alive then. A session pane
 * comes from ForSession, which adjusts the members before CreateTabs reads them.
 */
#include "app/onlinewin/streaming/lobbystreamingpanes.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/onlinewin/streaming/servermediaplayerview.h"
#include "app/panegrid/panes/tabwindow.h"
#include "framework/window/toolbar.h"

namespace {

StreamingHelper* HelperOf(LobbyManager* manager) {
    return manager ? manager->GetStreamingHelper() : nullptr;
}

// The video area of a media tab.
std::unique_ptr<Window> MakeVideoArea(Window* parent) {
    return std::make_unique<Window>(parent, 0, 0);
}

// The maker is a function-local static, built at the first call, so it can be installed whatever
// the order in which other static objects are set up.
LobbyEncoderTabWin::RecorderMaker& InstalledRecorderMaker() {
    static LobbyEncoderTabWin::RecorderMaker maker;
    return maker;
}

} // namespace

void LobbyEncoderTabWin::SetRecorderMaker(RecorderMaker maker) {
    InstalledRecorderMaker() = std::move(maker);
}

LobbyStreamingTabWin::LobbyStreamingTabWin(Window* parent, LobbyManager* manager)
    : StreamingTabWin(parent, SString()), parent_(parent), manager_(manager),
      helper_(HelperOf(manager)) {}

std::unique_ptr<LobbyStreamingTabWin> LobbyStreamingTabWin::ForSession(Window* parent,
                                                                       LobbyManager* manager) {
    auto pane = std::make_unique<LobbyStreamingTabWin>(parent, manager);
    // The constructor took the lobby's helper from the manager. Dropping it here keeps CreateTabs
    // from registering this pane for pictures and the destructor from clearing the lobby pane's
    // registration.
    pane->helper_ = nullptr;
    pane->sessionPlayer_ = std::make_unique<ServerMediaPlayerWin>();
    pane->sessionPlayer_->SetLobbyManager(manager);
    pane->sessionPlayer_->SetWithChannelList(false);
    return pane;
}

// Members are destroyed in reverse order of declaration, so sessionPlayer_ would go before media_,
// whose view holds a reference to it; the explicit reset of media_ at the end puts the view first.
LobbyStreamingTabWin::~LobbyStreamingTabWin() {
    // A non-null streaming_ tells that CreateTabs ran and registered this pane.
    if (helper_ && streaming_)
        helper_->SetPicturePane(nullptr);
    // A session's player that still plays tells the server that its viewer left.
    if (sessionPlayer_ && sessionPlayer_->IsPlaying())
        sessionPlayer_->Stop();
    // The lobby's player outlives the pane and its tool bar.
    if (ServerMediaPlayerWin* player = GetPlayer())
        player->SetToolBar(nullptr);
    // The view leaves its player before the player goes.
    media_.reset();
}

ServerMediaPlayerWin* LobbyStreamingTabWin::GetPlayer() const {
    if (sessionPlayer_)
        return sessionPlayer_.get();
    return helper_ ? &helper_->player : nullptr;
}

void LobbyStreamingTabWin::CreatePlayer() {
    if (ServerMediaPlayerWin* player = GetPlayer()) {
        media_ = std::make_unique<ServerMediaPlayerView>(parent_, *player);
        // The player's texts go to the pane's tool bar, when the pane has one.
        player->SetToolBar([this](unsigned command, const SString& text) {
            // The bar is looked up for each text, so the lambda holds no pointer to a bar that may
            // come or go later.
            if (ToolBar* bar = GetToolBar())
                bar->ChangeButtonText(command, text);
        });
    } else {
        media_ = MakeVideoArea(parent_);
    }
    AddPaneTab(media_.get(), SString(kMediaCaption));
}

void LobbyStreamingTabWin::CreateTabs() {
    StreamingTabWin::CreateTabs();
    const SString caption = GetUiMessageText(kMsgStreams);
    streaming_ = std::make_unique<StreamingWin>(parent_);
    AddPaneTab(streaming_.get(), caption);
    if (helper_)
        helper_->SetPicturePane(this);
}

// A notice that comes before CreateTabs is dropped.
void LobbyStreamingTabWin::ShowPicture(const SString& url, const SString& caption) {
    if (!streaming_)
        return;
    streaming_->ShowPicture(url, caption);
    if (TabWindow* tabs = GetTabWindow()) {
        // The index rests on the order of adding: media 0, log 1, streams 2.
        tabs->SetCurSel(kPictureTab);
        tabs->SelectTab(kPictureTab);
    }
}

void LobbyStreamingTabWin::ChangeBackgroundTexture(const Texture& texture) {
    StreamingTabWin::ChangeBackgroundTexture(texture);
    if (streaming_)
        streaming_->ChangeBackgroundTexture(texture);
}

bool LobbyStreamingTabWin::IsMediaRunning() const {
    const ServerMediaPlayerWin* player = GetPlayer();
    return player && player->IsPlaying();
}

void LobbyStreamingTabWin::StopMedia() {
    if (ServerMediaPlayerWin* player = GetPlayer())
        player->Stop();
}

LobbyEncoderTabWin::LobbyEncoderTabWin(Window* parent, LobbyManager* manager)
    : EncoderTabWin(parent, SString()), parent_(parent), lobby_(parent), helper_(HelperOf(manager)),
      manager_(manager) {}

std::unique_ptr<LobbyEncoderTabWin> LobbyEncoderTabWin::ForSession(Window* parent,
                                                                   LobbyManager* manager) {
    auto pane = std::make_unique<LobbyEncoderTabWin>(parent, manager);
    // CreateMediaTab hands this null to the maker, so it must be set before CreateTabs.
    pane->lobby_ = nullptr;
    return pane;
}

LobbyEncoderTabWin::~LobbyEncoderTabWin() {
    if (helper_ && recorder_.recorder)
        helper_->SetRecorderPane(nullptr);
}

void LobbyEncoderTabWin::CreateMediaTab() {
    // Calling an empty std::function throws, hence the test.
    if (InstalledRecorderMaker())
        recorder_ = InstalledRecorderMaker()(parent_, manager_, lobby_);
    // A media tab is added even without a recorder window, so the log stays at index 1 and the
    // encoder window at 2.
    if (!recorder_.window)
        recorder_.window = MakeVideoArea(parent_);
    if (helper_ && recorder_.recorder)
        helper_->SetRecorderPane(recorder_.recorder);
    AddPaneTab(recorder_.window.get(), SString(kMediaCaption));
}

void LobbyEncoderTabWin::CreateTabs() {
    EncoderTabWin::CreateTabs();
    encoderWin_ = std::make_unique<EncoderWin>(parent_, helper_, manager_);
    AddPaneTab(encoderWin_.get(), GetUiMessageText(LobbyStreamingTabWin::kMsgStreams));
}

void LobbyEncoderTabWin::ChangeBackgroundTexture(const Texture& texture) {
    EncoderTabWin::ChangeBackgroundTexture(texture);
    if (encoderWin_)
        encoderWin_->ChangeBackgroundTexture(texture);
}

bool LobbyEncoderTabWin::IsMediaRunning() const {
    return recorder_.recorder && recorder_.recorder->IsRecording();
}
