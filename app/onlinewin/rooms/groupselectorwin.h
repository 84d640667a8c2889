#pragma once
// The lobby's room selector: the server's rooms as a tree with their player counts, the number
// of players online at the top right, and one tool-bar button that asks the server for fresh
// counts. A click on a room enters it; opening a folder whose rooms are not loaded asks the
// server for them. The pane listens to its lobby manager's room lists, count reports and rooms'
// welcome texts, and answers the inquiries for a room by id and for the current room.
#include "app/core/events/inquirylist.h"
#include "app/core/window/deferredcall.h"
#include "app/online/connection/messagekind.h"
#include "app/online/lobby/lobbyroomlistener.h"
#include "app/onlinewin/rooms/grouptreecontrol.h"
#include "app/onlinewin/rooms/grouptreecontroldata.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/window/fixedtext.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CountList;
class LobbyManager;
class RoomListData;

class GroupSelectorWin : public InGridWindow, public InquiryResponder, public LobbyRoomListener {
public:
    // The tool bar's refresh button and its caption.
    static constexpr unsigned long kCmdRefreshCounts = 1031;
    static constexpr std::int32_t kMsgRefresh = 2209;
    static constexpr int kRefreshPicture = 5090;
    // A second refresh within this time only beeps.
    static constexpr std::uint32_t kRefreshGuard = 5000;
    // The own room's count follows arrivals and departures after this time.
    static constexpr std::uint32_t kOwnRoomCountDelay = 1000;
    // A lobby event kind the pane takes beside the players' and the room entry's.
    static constexpr std::int32_t kPlayerLeftEvent = 20;
    // Inquiry codes: a room by id, the current room.
    static constexpr std::int32_t kInquiryRoomById = 4;
    static constexpr std::int32_t kInquiryCurrentRoom = 5;
    // The window-design bit of the design change event (kind 17).
    static constexpr std::int32_t kWindowDesignChanged = 0x2;
    // The server's count request.
    static constexpr std::uint16_t kCountRequest = Wire(MessageType::RoomCountsRequest);
    // A count report of more triples than this is a full report.
    static constexpr std::int32_t kPartialReportLimit = 2;

    // One room's count: room id, players, a word carried along.
    struct RoomCount {
        std::int32_t roomId = 0;
        std::int32_t count = 0;
        std::int32_t word = 0;
    };

    // The pane listens to the manager (which outlives it) from its start; none without one.
    GroupSelectorWin(Window* parent, LobbyManager* lobbyManager);
    ~GroupSelectorWin() override;

    void ArrangeClient() override { Layout(); }
    // The tree fills the pane within its margin; the online text sits at the top right.
    void Layout();
    void ChangeBackgroundTexture(const Texture& texture) override;
    // The window design's background; the pane takes it itself when the design changes, since
    // a plain parent hands no texture on.
    void TakeWindowBackground();
    bool ProcessCommandMsg(unsigned long command) override;
    bool ProcessMenuCommand(unsigned long command) override;
    // 1031 asks for counts; other commands are not the pane's.
    bool OnCommand(unsigned long command);
    // Once within the guard time: the count request, every count 0. A second time: a beep.
    void RequestCounts();
    // The room's node is selected, shown and opened; nothing for an unknown id.
    void SelectRoom(std::int32_t roomId);
    // The rooms under the loaded folder of the parent id; for any other parent id the tree
    // is replaced by the rooms.
    void OnRoomList(std::int32_t parentId, const GroupItemList& rooms);
    // The counts of the rooms named; a full report (more than two) zeroes the others. Then
    // the online text shows the total.
    void OnRoomCounts(const std::vector<RoomCount>& counts);
    // The manager's news: a room list, a count report, a room's welcome text.
    void OnRoomListArrived(const RoomListData& list) override;
    void OnRoomCountsArrived(const CountList& counts) override;
    void OnRoomDescriptionArrived(std::int32_t roomId, const SString& text) override {
        SetRoomDescription(roomId, text);
    }
    // The own room's count follows the lobby's player list a second after the last change.
    void ScheduleOwnRoomCount();
    void SetRoomDescription(std::int32_t roomId, const SString& text);
    // The room's copy in the tree, or null.
    GroupItem* FindRoom(std::int32_t roomId) const;

    void OnAppEvent(AppEvent& event) override;
    std::int32_t Answer(void* query) override { return AnswerInquiry(query); }
    std::int32_t AnswerInquiry(void* query);

    // Where the pane's commands record themselves ("Groups_" and the number) as the user's
    // latest action; none records nothing.
    using ActionRecorder = void (*)(const SString& action);
    static void SetActionRecorder(ActionRecorder recorder);
    // The beep of a refused refresh (the system's alert; tests count it).
    static void SetBeeper(std::function<void()> beeper);

    GroupTreeControl& GetTree() const { return *tree; }
    GroupTreeControlData& GetTreeData() const { return *treeData; }
    SString GetOnlineText() const { return onlineText->GetText(); }

    // The count report of a lobby message (114): n, then n triples; null payloads give none.
    static std::vector<RoomCount> ReadRoomCounts(class SocketsMessage& message);
    // The rooms' counts of a count report read.
    static std::vector<RoomCount> RoomCountsOf(const CountList& list);

private:
    long OnOwnRoomCountTimer(void*);
    void RedrawItem(const GroupTreeItem& item);

    LobbyManager* lobbyManager = nullptr;
    std::unique_ptr<GroupTreeControlData> treeData;
    std::unique_ptr<GroupTreeControl> tree;
    std::unique_ptr<FixedText> onlineText;
    TimeoutFlag refreshGuard{kRefreshGuard};
    Timer countTimer;
    Font titleFont;
};
