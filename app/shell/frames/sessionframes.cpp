#include "app/shell/frames/sessionframes.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/shell/commandmanager.h"
#include "app/shell/frames/playservertoolbar.h"
#include "app/toolkit/widgets/rzrebar.h"
#include "platform/controls/menu.h"
#include "platform/window/screen.h"

namespace {

// The items the watch frame's menu hook takes away.
constexpr unsigned kManyBoardsTestItem = 40273;
constexpr unsigned kManyBoardsOptionsItem = 40011;
constexpr unsigned kManyBoardsPublishPgnItem = 40535;
constexpr unsigned kManyBoardsFlipItem = 32931;
constexpr unsigned kManyBoardsToolBarsItem = 40002;
constexpr unsigned kManyBoardsManualClockItem = 40417;
constexpr unsigned kManyBoardsMaximizeItem = 40367;
constexpr unsigned kManyBoardsRefreshItem = 40343;
constexpr unsigned kManyBoardsTransmitPgnItem = 40347;
constexpr unsigned kManyBoardsAddTransmissionsItem = 40518;
constexpr unsigned kManyBoardsEditHeaderItem = 33035;
constexpr unsigned kManyBoardsNotationItem = 32888;
constexpr unsigned kManyBoardsChatItem = 40066;
constexpr unsigned kManyBoardsCopyGameItem = 32973;
constexpr unsigned kManyBoardsCopyPositionItem = 33068;

bool IsManyBoardsSeparatorAt(const plat::CMenu& menu, int position) {
    return menu.GetMenuItemID(position) == 0 && menu.GetSubMenu(position) == nullptr;
}

// Removes the items of the command numbers (drop-downs are left alone).
void RemoveManyBoardsItems(plat::CMenu& menu, std::initializer_list<unsigned> ids) {
    for (int position = menu.GetMenuItemCount() - 1; position >= 0; --position)
        for (unsigned id : ids)
            if (menu.GetSubMenu(position) == nullptr &&
                unsigned(menu.GetMenuItemID(position)) == id) {
                menu.RemoveMenu(position);
                break;
            }
}

void RemoveManyBoardsDoubleSeparators(plat::CMenu& menu) {
    for (int position = menu.GetMenuItemCount() - 1; position > 0; --position)
        if (IsManyBoardsSeparatorAt(menu, position) && IsManyBoardsSeparatorAt(menu, position - 1))
            menu.RemoveMenu(position);
}

void RemoveManyBoardsTrailingSeparator(plat::CMenu& menu) {
    const int last = menu.GetMenuItemCount() - 1;
    if (last >= 0 && IsManyBoardsSeparatorAt(menu, last))
        menu.RemoveMenu(last);
}

bool ManyBoardsPopupStartsWith(const plat::CMenu& menu, unsigned id) {
    return menu.GetMenuItemCount() > 0 && unsigned(menu.GetMenuItemID(0)) == id;
}

} // namespace

// ---- the frames ----

ManyBoardsWindow* MultiWatchFrameWnd::GetManyBoardsWin() const {
    auto* client = dynamic_cast<FrameFactoryFirstChildWin*>(GetClientWindow());
    return client ? dynamic_cast<ManyBoardsWindow*>(client->GetContent()) : nullptr;
}

bool MultiWatchFrameWnd::AddSession(GameSession& session) {
    ManyBoardsWindow* window = GetManyBoardsWin();
    return window && window->AddSession(session);
}

bool MultiWatchFrameWnd::CanAddBoard() const {
    const ManyBoardsWindow* window = GetManyBoardsWin();
    return window && window->CanAddBoard();
}

CRectangle MultiWatchFrameWnd::GetFrameRect(bool& maximize) const {
    maximize = false;
    plat::RECT area{0, 0, 1024, 768};
    plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0);
    return CRectangle(area.left, area.top, area.right, area.bottom);
}

bool MultiWatchFrameWnd::ShowOptions() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("Not implemented yet"));
    return false;
}

std::unique_ptr<CommandManager> MultiWatchFrameWnd::CreateCommandManager() {
    return Commands() ? Commands()() : FrameFactoryWnd::CreateCommandManager();
}

void MultiWatchFrameWnd::AdjustPopup(plat::CMenu* menu) {
    FrameFactoryWnd::AdjustPopup(menu);
    if (!menu)
        return;
    if (KeepsBroadcastItems() && !gameDone_) {
        // The broadcaster keeps the game popup's transmissions, the header and the clock.
        gameDone_ = true;
        editDone_ = true;
    }
    if (KeepsBroadcastItems() && !viewDone_ &&
        ManyBoardsPopupStartsWith(*menu, kManyBoardsFlipItem)) {
        viewDone_ = true;
        RemoveManyBoardsItems(*menu, {kManyBoardsToolBarsItem});
    }
    if (!toolsDone_ && ManyBoardsPopupStartsWith(*menu, kManyBoardsTestItem)) {
        toolsDone_ = true;
        RemoveManyBoardsItems(*menu, {kManyBoardsTestItem, kManyBoardsOptionsItem});
        RemoveManyBoardsTrailingSeparator(*menu);
        if (IsManyBoardsSeparatorAt(*menu, 0))
            menu->RemoveMenu(0);
    }
    RemoveManyBoardsItems(*menu, {kManyBoardsPublishPgnItem});
    if (!viewDone_ && ManyBoardsPopupStartsWith(*menu, kManyBoardsFlipItem)) {
        viewDone_ = true;
        RemoveManyBoardsItems(*menu, {kManyBoardsToolBarsItem, kManyBoardsManualClockItem});
        RemoveManyBoardsDoubleSeparators(*menu);
    }
    if (!gameDone_ && ManyBoardsPopupStartsWith(*menu, kManyBoardsMaximizeItem)) {
        gameDone_ = true;
        RemoveManyBoardsItems(*menu, {kManyBoardsRefreshItem, kManyBoardsTransmitPgnItem,
                                      kManyBoardsAddTransmissionsItem});
        RemoveManyBoardsTrailingSeparator(*menu);
    }
    const int count = menu->GetMenuItemCount();
    if (!editDone_ && count > 0 && menu->GetSubMenu(count - 1) == nullptr &&
        unsigned(menu->GetMenuItemID(count - 1)) == kManyBoardsEditHeaderItem) {
        editDone_ = true;
        menu->RemoveMenu(count - 1);
        RemoveManyBoardsTrailingSeparator(*menu);
    }
}

MultiGameFrameWnd::MultiGameFrameWnd(std::unique_ptr<FrameFactory> factory, Simul& simul)
    : FrameFactoryWnd(std::move(factory)), simul_(simul) {}

MultiGameFrameWnd::~MultiGameFrameWnd() {
    toolBar_.reset();
}

std::unique_ptr<Window> MultiGameFrameWnd::CreateFirstChild(Window* parent) {
    std::unique_ptr<Window> client = FrameFactoryWnd::CreateFirstChild(parent);
    RZReBar* rebar = GetReBar();
    if (client && rebar && rebar->m_hWnd) {
        // Its buttons run the frame's commands, as the menu's items do.
        toolBar_ = std::make_unique<PlayServerToolBar>(client.get(), true);
        toolBar_->ChangeSizePixel(toolBar_->GetMaxSize());
        plat::SetParent(toolBar_->GetHWND(), rebar->m_hWnd);
        rebar->AddToolBar(toolBar_->GetPCToolBarCtrl(), plat::RBBS_GRIPPERALWAYS);
        toolBar_->Show();
    }
    return client;
}

Window* MultiGameFrameWnd::GetSimulWin() const {
    auto* client = dynamic_cast<FrameFactoryFirstChildWin*>(GetClientWindow());
    return client ? client->GetContent() : nullptr;
}

CRectangle MultiGameFrameWnd::GetFrameRect(bool& maximize) const {
    maximize = false;
    plat::RECT area{0, 0, 1024, 768};
    plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0);
    return CRectangle(area.left, area.top, area.right, area.bottom);
}

bool MultiGameFrameWnd::ShowOptions() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("Not implemented yet"));
    return false;
}

std::unique_ptr<CommandManager> MultiGameFrameWnd::CreateCommandManager() {
    return Commands() ? Commands()() : FrameFactoryWnd::CreateCommandManager();
}

void MultiGameFrameWnd::AdjustPopup(plat::CMenu* menu) {
    if (!menu || menuAdjusted_ || !ManyBoardsPopupStartsWith(*menu, kExtrasFirstItem))
        return;
    menuAdjusted_ = true;
    RemoveManyBoardsItems(*menu, {kTestItem, kOptionsItem});
}

// ---- the factories ----

std::unique_ptr<Window> MultiWatchFrameFactory::CreateContent(Window* parent, void*) {
    MultiWatchFrameWnd::ContentMaker maker = MultiWatchFrameWnd::GetContentMaker();
    return maker ? maker(parent, session_) : nullptr;
}

void MultiWatchFrameFactory::FillMenuBarTitles(
    std::array<SString, RZFrameWnd::kMaxMenuBarTitles>& titles) {
    for (std::size_t index = 0; index < kMenuBarTitles.size(); ++index)
        titles[index] = GetUiMessageText(kMenuBarTitles[index]);
}

SString MultiWatchFrameFactory::GetPopupTitle(unsigned firstItemId) const {
    SString title = FrameFactory::GetPopupTitle(firstItemId);
    if (title.Len() > 0)
        return title;
    if (firstItemId == kManyBoardsNotationItem || firstItemId == kManyBoardsChatItem)
        return GetUiMessageText(kMsgPanesTitle);
    if (firstItemId == kManyBoardsCopyGameItem || firstItemId == kManyBoardsCopyPositionItem)
        return GetUiMessageText(kMsgCopyTitle);
    return SString();
}

RZFrameWnd* MultiWatchFrameFactory::CreateFrameWindow() {
    return new MultiWatchFrameWnd(std::make_unique<MultiWatchFrameFactory>(GetSession()));
}

RZFrameWnd* MultiBroadcastFrameFactory::CreateFrameWindow() {
    return new MultiBroadcastFrameWnd(std::make_unique<MultiBroadcastFrameFactory>(GetSession()));
}

std::unique_ptr<Window> MultiGameFrameFactory::CreateContent(Window* parent, void*) {
    MultiGameFrameWnd::ContentMaker maker = MultiGameFrameWnd::GetContentMaker();
    return maker ? maker(parent, simul_) : std::make_unique<Window>(parent, 0, WinKindChild);
}

void MultiGameFrameFactory::FillMenuBarTitles(
    std::array<SString, RZFrameWnd::kMaxMenuBarTitles>& titles) {
    for (std::size_t index = 0; index < kMenuBarTitles.size(); ++index)
        titles[index] = GetUiMessageText(kMenuBarTitles[index]);
}

SString MultiGameFrameFactory::GetPopupTitle(unsigned firstItemId) const {
    SString title = FrameFactory::GetPopupTitle(firstItemId);
    if (title.Len() == 0 && firstItemId == kPanesFirstItem)
        return GetUiMessageText(kMsgPanesTitle);
    return title;
}

RZFrameWnd* MultiGameFrameFactory::CreateFrameWindow() {
    return new MultiGameFrameWnd(std::make_unique<MultiGameFrameFactory>(simul_), simul_);
}
