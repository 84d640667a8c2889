/*
 * Keeps a room tree and its player counts in step with the lobby manager, and turns the refresh
 * command into a count request. Room lists, count reports and room texts arrive as listener calls
 * between constructor and destructor; they change the data behind the tree, and changed counts are
 * redrawn node by node. Server reports and the own room's delayed count both end in OnRoomCounts,
 * which also renews the online total. Application events drive the selection, the delayed count
 * and the background, while inquiries are answered from the tree's rooms and the manager.
 */
#include "app/onlinewin/rooms/groupselectorwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/countlist.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/online/roomlistdata.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/bitmap.h"
#include "framework/window/commandids.h"
#include "framework/window/sound.h"
#include "framework/window/toolbar.h"

#include <set>
#include <string>

namespace {

constexpr int kTitleFontHeight = 13;
constexpr std::int16_t kBold = 700;
constexpr const char* kTitleFontFace = "Sans Serif";
constexpr int kBorder = 2;
constexpr const char* kOnline = " online";

// The function-local static is built on first use, so a beeper can be set at any point of the
// program's start.
std::function<void()>& Beeper() {
    static std::function<void()> beeper;
    return beeper;
}

// One recorder is shared by all panes; while it is null, commands are not recorded.
GroupSelectorWin::ActionRecorder actionRecorder = nullptr;

void Beep() {
    if (Beeper())
        Beeper()();
    else
        Sound::Beep(SoundDefault);
}

} // namespace

// The children are built before TakeWindowBackground, which reaches into both the text and the
// tree. Listening starts last, so news from the manager meets a finished pane.
GroupSelectorWin::GroupSelectorWin(Window* parent, LobbyManager* lobbyManager)
    : InGridWindow(parent, SString(), 0), lobbyManager(lobbyManager),
      treeData(std::make_unique<GroupTreeControlData>(lobbyManager)),
      tree(std::make_unique<GroupTreeControl>(this)),
      onlineText(std::make_unique<FixedText>(this, 0)),
      titleFont(SString(kTitleFontFace), kTitleFontHeight) {
    tree->Create(this, treeData.get(), 0);
    auto* bar = new ToolBar(this, 0);
    CommandIds ids;
    ids.Add(static_cast<unsigned>(kCmdRefreshCounts), GetPlainMessageText(kMsgRefresh),
            Bitmap(kRefreshPicture), SString());
    bar->AddCommandIds(ids);
    SetToolBar(bar);
    titleFont.ChangeWeight(kBold);
    titleFont.ChangeTransparent(true);
    onlineText->ChangeFont(titleFont);
    onlineText->SetStyles(plat::DT_RIGHT);
    tree->Show();
    onlineText->Show();
    TakeWindowBackground();
    if (lobbyManager)
        lobbyManager->GetRoomsHandler().AddListener(*this);
}

// Listening ends before anything is torn down, so no room list can reach a half-destroyed pane.
// The tree goes before treeData because the control keeps a plain pointer to that data.
GroupSelectorWin::~GroupSelectorWin() {
    if (lobbyManager)
        lobbyManager->GetRoomsHandler().RemoveListener(*this);
    countTimer.Stop();
    onlineText.reset();
    tree.reset();
    treeData.reset();
}

void GroupSelectorWin::SetBeeper(std::function<void()> beeper) {
    Beeper() = std::move(beeper);
}

// With a client of 300 by 300 at origin 0,0 the text is 150 by 19 at 148,2, and the tree is 296 by
// 275 at 2,23. The lower bound of 0 keeps a tiny pane from giving the tree a negative size.
void GroupSelectorWin::Layout() {
    const Point origin = GetClientOrigin();
    const Size client = GetClientSize();
    const int textHeight = kTitleFontHeight + 6;
    const int textWidth = client.Width() / 2;
    onlineText->SetPosSizePixel(
        Point(origin.X() + client.Width() - textWidth - kBorder, origin.Y() + kBorder),
        Size(textWidth, textHeight));
    const int treeTop = textHeight + 2 * kBorder;
    tree->SetPosSizePixel(Point(origin.X() + kBorder, origin.Y() + treeTop),
                          Size(std::max(0, client.Width() - 2 * kBorder),
                               std::max(0, client.Height() - treeTop - kBorder)));
}

void GroupSelectorWin::ChangeBackgroundTexture(const Texture& texture) {
    InGridWindow::ChangeBackgroundTexture(texture);
    // The text gets the plain colour only, while the tree gets the whole texture.
    onlineText->ChangeBackgroundTexture(Texture(texture.GetColor()));
    tree->ChangeBackgroundTexture(texture);
    Invalidate();
}

// Without layout settings the present background stays.
void GroupSelectorWin::TakeWindowBackground() {
    if (const LayoutParams* layout = GetLayoutSettings())
        ChangeBackgroundTexture(layout->backgroundTexture);
}

bool GroupSelectorWin::ProcessCommandMsg(unsigned long command) {
    return OnCommand(command) || InGridWindow::ProcessCommandMsg(command);
}

bool GroupSelectorWin::ProcessMenuCommand(unsigned long command) {
    return OnCommand(command) || InGridWindow::ProcessMenuCommand(command);
}

void GroupSelectorWin::SetActionRecorder(ActionRecorder recorder) {
    actionRecorder = recorder;
}

bool GroupSelectorWin::OnCommand(unsigned long command) {
    // Recording comes before the check, so commands that are then left to the base class are
    // recorded too; a refresh gives "Groups_1031".
    if (actionRecorder)
        actionRecorder(SString(("Groups_" + std::to_string(command)).c_str()));
    if (command != kCmdRefreshCounts)
        return false;
    RequestCounts();
    return true;
}

void GroupSelectorWin::RequestCounts() {
    // A refused request returns before the guard is started again, so the 5000 run from the last
    // accepted one: after a request at 0, one at 3000 beeps and does not prolong the wait.
    if (refreshGuard.IsSet()) {
        Beep();
        return;
    }
    refreshGuard.Start();
    if (lobbyManager) {
        SocketsMessage request(kCountRequest, lobbyManager->GetOwnId(), 1);
        lobbyManager->Send(request);
    }
    // The counts are cleared even without a manager; after a request, the server's report fills
    // them in through OnRoomCounts.
    treeData->ClearCounts();
    for (std::int32_t index = 0; index < treeData->items.GetCount(); ++index)
        RedrawItem(*treeData->items[index]);
}

void GroupSelectorWin::SelectRoom(std::int32_t roomId) {
    const GroupTreeItem* item = treeData->FindRoomItem(roomId);
    if (!item)
        return;
    tree->Select(item->node);
    tree->EnsureVisible(item->node);
    if (RZTreeCtrl* platformTree = tree->GetPCTreeCtrl())
        platformTree->Expand(item->node, plat::TVE_EXPAND);
}

// Parent id 0 and an id not in the tree both leave parent null, so the list becomes the new top
// level, and an empty one empties the tree. Under a known parent nothing is deleted first.
void GroupSelectorWin::OnRoomList(std::int32_t parentId, const GroupItemList& rooms) {
    GroupTreeItem* parent = parentId != 0 ? treeData->FindRoomItem(parentId) : nullptr;
    if (!parent)
        treeData->DeleteAll();
    const TreeItem parentNode = parent ? parent->node : nullptr;
    for (std::int32_t index = 0; index < rooms.GetCount(); ++index)
        treeData->InsertRoom(parentNode, parent, *rooms[index]);
    if (!parentNode)
        return;
    tree->Select(parentNode);
    tree->EnsureVisible(parentNode);
    if (RZTreeCtrl* platformTree = tree->GetPCTreeCtrl())
        platformTree->Expand(parentNode, plat::TVE_EXPAND);
}

// Every item starts as unlisted and leaves the set when an entry names it. The inner loop runs on
// after a match, so all nodes with the same room id get the count; if an id is reported twice, the
// later entry wins.
void GroupSelectorWin::OnRoomCounts(const std::vector<RoomCount>& counts) {
    std::set<const GroupTreeItem*> unlisted;
    for (std::int32_t index = 0; index < treeData->items.GetCount(); ++index)
        unlisted.insert(treeData->items[index]);
    for (const RoomCount& count : counts)
        for (std::int32_t index = 0; index < treeData->items.GetCount(); ++index) {
            GroupTreeItem* item = treeData->items[index];
            if (item->room->roomId != count.roomId)
                continue;
            item->room->userCount = count.count;
            RedrawItem(*item);
            unlisted.erase(item);
        }
    // The entries are counted, not the matches. In a tree of rooms 1 to 4, a report on 1, 2 and 3
    // sets room 4 to 0, while a report on 1 and 2 leaves 3 and 4 as they were.
    if (static_cast<std::int32_t>(counts.size()) > kPartialReportLimit)
        for (const GroupTreeItem* item : unlisted) {
            item->room->userCount = 0;
            RedrawItem(*item);
        }
    onlineText->SetText(SString(std::to_string(treeData->GetTotalCount()).c_str()) + kOnline);
}

void GroupSelectorWin::ScheduleOwnRoomCount() {
    countTimer.Start(
        Link(this, static_cast<Link::Function>(&GroupSelectorWin::OnOwnRoomCountTimer)),
        kOwnRoomCountDelay);
}

// Stopping the timer first makes this run once per start. Room and players are read now, not when
// the count was scheduled, so after a quick change of rooms the current one is counted.
long GroupSelectorWin::OnOwnRoomCountTimer(void*) {
    countTimer.Stop();
    if (!lobbyManager)
        return 0;
    RoomCount own;
    own.roomId = lobbyManager->GetCurrentRoom().roomId;
    own.count = lobbyManager->CountPlayers();
    // A single entry stays within kPartialReportLimit, so the other rooms keep their counts.
    OnRoomCounts({own});
    return 0;
}

void GroupSelectorWin::SetRoomDescription(std::int32_t roomId, const SString& text) {
    if (GroupItem* room = FindRoom(roomId))
        room->extraText = text;
}

// The caller does not own the room and should not keep the pointer, since a later room list can
// replace the whole tree.
GroupItem* GroupSelectorWin::FindRoom(std::int32_t roomId) const {
    const GroupTreeItem* item = treeData->FindRoomItem(roomId);
    return item ? item->room.get() : nullptr;
}

void GroupSelectorWin::RedrawItem(const GroupTreeItem& item) {
    if (RZTreeCtrl* platformTree = tree->GetPCTreeCtrl())
        platformTree->UpdateItem(item.node);
}

std::vector<GroupSelectorWin::RoomCount> GroupSelectorWin::ReadRoomCounts(SocketsMessage& message) {
    std::vector<RoomCount> counts;
    // An empty result counts as a partial report: OnRoomCounts then changes no room and only
    // rewrites the total.
    if (!message.HasPayload())
        return counts;
    CountList list;
    list.Read(message.GetReadStream());
    return RoomCountsOf(list);
}

std::vector<GroupSelectorWin::RoomCount> GroupSelectorWin::RoomCountsOf(const CountList& list) {
    std::vector<RoomCount> counts;
    // The values are taken by position, so the field order of RoomCount matters: an entry 7, 12, 0
    // means room 7 with 12 players.
    for (const CountList::Entry& entry : list.entries)
        counts.push_back({entry[0], entry[1], entry[2]});
    return counts;
}

// The list's first word serves as the parent id.
void GroupSelectorWin::OnRoomListArrived(const RoomListData& list) {
    OnRoomList(list.firstWord, list.GetRooms());
}

void GroupSelectorWin::OnRoomCountsArrived(const CountList& counts) {
    OnRoomCounts(RoomCountsOf(counts));
}

void GroupSelectorWin::OnAppEvent(AppEvent& event) {
    if (event.kind == kDesignChangeKind && (event.word & kWindowDesignChanged) != 0)
        TakeWindowBackground();
    auto* lobby = dynamic_cast<LobbyEvent*>(&event);
    // Events of another lobby, told by secondValue, go to the base class. A design change does not
    // return above, so it passes through this check as well.
    if (!lobby || !lobby->IsLobbyEvent() || !lobbyManager ||
        lobby->secondValue != lobbyManager->GetOwnId()) {
        InGridWindow::OnAppEvent(event);
        return;
    }
    switch (lobby->lobbyKind) {
    case LobbyEvent::kRoomEntered:
        SelectRoom(lobby->value);
        return;
    // The own room's count follows its player list: the list of the room entered, each
    // arrival and each departure (the count the tree was sent with is older).
    case LobbyEvent::kPlayersListed:
    case LobbyEvent::kPlayerAdded:
    case LobbyEvent::kPlayersLeft:
    case kPlayerLeftEvent:
        ScheduleOwnRoomCount();
        return;
    default:
        InGridWindow::OnAppEvent(event);
    }
}

// The query must point to a GlobalInquiry, as the cast is unchecked. A value of 0 is accepted by
// every pane with a manager, any other value only by the one whose own id it is.
std::int32_t GroupSelectorWin::AnswerInquiry(void* query) {
    auto* inquiry = static_cast<GlobalInquiry*>(query);
    if (!inquiry || inquiry->inquiryClass != LobbyInquiry::kInquiryClass || !lobbyManager)
        return NoAnswer;
    if (inquiry->value != lobbyManager->GetOwnId() && inquiry->value != 0)
        return NoAnswer;
    switch (inquiry->kind) {
    case kInquiryRoomById:
        // An unknown id is still a final answer, with a null room.
        inquiry->answer = FindRoom(inquiry->argument);
        return FinalAnswer;
    case kInquiryCurrentRoom:
        inquiry->answer = &lobbyManager->GetCurrentRoom();
        return FinalAnswer;
    default:
        return NoAnswer;
    }
}
